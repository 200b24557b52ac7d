#include "servers/interfaces/LoteCadastro.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "servers/store/TextoCampo.h"

namespace {

constexpr std::size_t DIGITOS_CPF = 11;
constexpr std::size_t DIGITOS_CNPJ = 14;
constexpr BYTE NIBBLE_VAZIO = 10;

std::string SoDigitos(std::string_view texto)
{
  std::string digitos;
  std::copy_if(texto.begin(), texto.end(), std::back_inserter(digitos), [](char c) { return c >= '0' && c <= '9'; });
  return digitos;
}

// Two digits to a byte, high nibble first; nibbles past the text are empty.
void CompactaDigitos(std::string_view digitos, BYTE* saida, std::size_t bytes)
{
  const auto nibble = [&](std::size_t i) {
    return i < digitos.size() ? static_cast<BYTE>(digitos[i] & 0x0F) : NIBBLE_VAZIO;
  };
  for (std::size_t i = 0; i < bytes; ++i)
    saida[i] = static_cast<BYTE>(nibble(2 * i) << 4 | nibble(2 * i + 1));
}

bool TemLetra(std::string_view texto)
{
  return std::any_of(texto.begin(), texto.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The base digits packed and the check digits of a CPF or CNPJ; any other
// document is packed whole (at most 12 digits) without check digits. No
// document packs as empty nibbles, which read back as an empty text; so
// does a CNPJ whose base holds letters, which packed digits cannot carry
// (the person's records keep its text).
void PoeDocumento(REG_CFRT_CABECALHO_LOTE& cabecalho, std::string_view documento)
{
  const std::string digitos = TemLetra(documento) ? std::string() : SoDigitos(documento);
  const bool comVerificadores = digitos.size() == DIGITOS_CPF || digitos.size() == DIGITOS_CNPJ;
  const std::size_t base = comVerificadores ? digitos.size() - 2 : digitos.size();
  CompactaDigitos(std::string_view(digitos).substr(0, base), cabecalho.documento, sizeof cabecalho.documento);
  if (comVerificadores)
    std::memcpy(cabecalho.digitos, digitos.data() + base, 2);
}

}  // namespace

REG_CFRT_LOTE MontaItemLote(LONG codigo, const PessoaCadastro& pessoa, const std::optional<_RegContaPS>& conta)
{
  REG_CFRT_LOTE item{};
  REG_CFRT_CABECALHO_LOTE& cabecalho = item.cabecalho;
  cabecalho.codigoCadastro = static_cast<WORD>(codigo);
  if (conta) {
    cabecalho.numeroConta = static_cast<WORD>(conta->numero);
    PoeTexto(cabecalho.nome, TextoDoCampo(conta->nome));
    PoeTexto(cabecalho.classificacao, TextoDoCampo(conta->classificacao));
    PoeTexto(cabecalho.codigo, TextoDoCampo(conta->codigo));
    cabecalho.byte132 = conta->tipo;
    cabecalho.byte142 = conta->byte111;
    PoeDocumento(cabecalho, TextoDoCampo(conta->documento));
  } else {
    cabecalho.numeroConta = static_cast<WORD>(codigo);
    PoeTexto(cabecalho.nome, TextoDoCampo(pessoa.principal.nome));
    PoeTexto(cabecalho.codigo, TextoDoCampo(pessoa.principal.chave));
    cabecalho.byte132 = pessoa.principal.byte220;
    cabecalho.byte142 = pessoa.principal.byte221;
    PoeDocumento(cabecalho, TextoDoCampo(pessoa.principal.documento));
  }
  item.principal = pessoa.principal;
  item.empresa = pessoa.empresa;
  item.pessoa = pessoa.pessoa;
  item.pessoa2 = pessoa.pessoa2;
  item.endereco = pessoa.endereco;
  item.textos = pessoa.textos;
  item.registro23 = pessoa.registro23;
  item.registro29 = pessoa.registro29;
  return item;
}
