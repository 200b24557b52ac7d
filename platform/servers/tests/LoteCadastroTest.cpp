// The document in the head of a batch item: packed digits the client
// unpacks, or empty nibbles when the digits cannot say it.
#include "servers/interfaces/LoteCadastro.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "servers/store/TextoCampo.h"

namespace {

constexpr BYTE VAZIO = 0xAA;  // two empty nibbles

TEST(LoteCadastro, DocumentoDoCabecalhoCompactadoOuVazio)
{
  const struct {
    const char* documento;
    std::array<BYTE, 6> compactado;
    const char* verificadores;
  } casos[] = {
      {"11.222.333/0001-81", {0x11, 0x22, 0x23, 0x33, 0x00, 0x01}, "81"},
      {"123.456.789-09", {0x12, 0x34, 0x56, 0x78, 0x9A, VAZIO}, "09"},
      // No document: nothing the client would unpack as zeros.
      {"", {VAZIO, VAZIO, VAZIO, VAZIO, VAZIO, VAZIO}, ""},
      // A CNPJ whose base holds letters: packed digits cannot carry it, and
      // its digits alone would be another document.
      {"12.ABC.345/01DE-35", {VAZIO, VAZIO, VAZIO, VAZIO, VAZIO, VAZIO}, ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.documento);
    PessoaCadastro pessoa;
    PoeTexto(pessoa.principal.documento, caso.documento);
    const REG_CFRT_LOTE item = MontaItemLote(15, pessoa, std::nullopt);
    EXPECT_EQ(std::memcmp(item.cabecalho.documento, caso.compactado.data(), caso.compactado.size()), 0);
    EXPECT_EQ(std::string(item.cabecalho.digitos, strnlen(item.cabecalho.digitos, 2)), caso.verificadores);
    // The person's own record keeps the text as written.
    EXPECT_EQ(TextoDoCampo(item.principal.documento), caso.documento);
  }
}

}  // namespace
