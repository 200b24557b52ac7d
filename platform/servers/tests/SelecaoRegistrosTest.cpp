// A selection's records read back into a caller's buffer: a read that fails
// half-way leaves the buffer as the caller handed it, zeroed or not.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "servers/SelecaoRegistros.h"
#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/store/FalhaArmazem.h"

namespace {

constexpr LONG QUANTIDADE = 5;

// Keys run from 1 to QUANTIDADE in order, so a full read must put title i + 1 at index i.
SelecaoRegistros Selecao()
{
  SelecaoRegistros selecao;
  std::vector<REG_PONTEIRO_PS> chaves(QUANTIDADE);
  for (LONG i = 0; i < QUANTIDADE; ++i)
    chaves[static_cast<std::size_t>(i)].numero = i + 1;
  selecao.Substitui(std::move(chaves));
  return selecao;
}

// Reads titles by number; the number `falha` fails as a damaged store does.
auto Leitor(LONG falha)
{
  return [falha](REG_PONTEIRO_PS chave) -> std::optional<tagREG_RECPAGPS> {
    // No key is 0, so Leitor(0) never throws; Leitor(3) throws on the middle one of the five keys,
    // with good titles on both sides of it.
    if (chave.numero == falha)
      throw FalhaArmazem(SQLITE_CORRUPT);
    return NovoTitulo(chave.numero, 'R', DataCompacta(1, 2, 2026), 100 * chave.numero);
  };
}

TEST(SelecaoRegistros, LeituraCompletaPreencheOBufferZeradoOuNao)
{
  for (const int preenchimento : {0, 0x5A}) {
    SCOPED_TRACE(preenchimento);
    std::vector<tagREG_RECPAGPS> titulos(QUANTIDADE);
    std::memset(static_cast<void*>(titulos.data()), preenchimento, titulos.size() * sizeof(tagREG_RECPAGPS));
    EXPECT_EQ(Selecao().CopiaRegistros(QUANTIDADE, nullptr, titulos.data(), Leitor(0)), S_OK);
    for (LONG i = 0; i < QUANTIDADE; ++i) {
      const tagREG_RECPAGPS esperado = NovoTitulo(i + 1, 'R', DataCompacta(1, 2, 2026), 100 * (i + 1));
      // The whole record is compared byte by byte, so any byte of the 0x5A fill that the copy
      // failed to overwrite shows up in the second round.
      EXPECT_EQ(std::memcmp(&titulos[static_cast<std::size_t>(i)], &esperado, sizeof esperado), 0) << i;
    }
  }
}

TEST(SelecaoRegistros, FalhaNoMeioDeixaOBufferComoVeio)
{
  for (const int preenchimento : {0, 0x5A}) {
    SCOPED_TRACE(preenchimento);
    std::vector<tagREG_RECPAGPS> titulos(QUANTIDADE);
    std::memset(static_cast<void*>(titulos.data()), preenchimento, titulos.size() * sizeof(tagREG_RECPAGPS));
    // Taken after the fill and before the call, so it holds the exact bytes the buffer must still
    // have after the throw.
    const std::vector<tagREG_RECPAGPS> antes = titulos;
    EXPECT_THROW(Selecao().CopiaRegistros(QUANTIDADE, nullptr, titulos.data(), Leitor(3)), FalhaArmazem);
    // The exception alone proves too little: titles 1 and 2 can be read without error, and neither
    // may have reached the buffer.
    EXPECT_EQ(std::memcmp(titulos.data(), antes.data(), titulos.size() * sizeof(tagREG_RECPAGPS)), 0);
  }
}

}  // namespace
