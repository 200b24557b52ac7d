/*
 * Tests a cheque against a filter by reading both records at fixed byte offsets. The tests are
 * joined with &&, so the first one that fails ends the check. Each helper takes a zero or empty
 * criterion as no restriction, so a filter of zeros accepts every cheque.
 */
#include "servers/FiltroCheques.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "servers/CamposRegistro.h"

namespace {

// Byte offsets within the filter, except QUANTIDADE_SITUACOES, which is a number of entries.
constexpr std::size_t VALOR_INICIAL = 0;
constexpr std::size_t VALOR_FINAL = 8;
constexpr std::size_t FORNECEDOR = 20;
constexpr std::size_t EMISSAO_INICIAL = 24;
constexpr std::size_t EMISSAO_FINAL = 26;
constexpr std::size_t VENCIMENTO_INICIAL = 28;
constexpr std::size_t VENCIMENTO_FINAL = 30;
constexpr std::size_t BANCO = 34;
constexpr std::size_t CPF_CNPJ = 36;
constexpr std::size_t NUMERO = 52;
constexpr std::size_t SITUACOES = 64;
constexpr std::size_t QUANTIDADE_SITUACOES = 10;
constexpr std::size_t CLIENTE = 100;

// A zero-ended text of at most `tamanho` bytes inside a record.
std::string_view TextoEm(const void* registro, std::size_t posicao, std::size_t tamanho)
{
  // The length is bounded by the field, so a text that fills it with no ending zero does not run
  // into the next field.
  const char* const inicio = static_cast<const char*>(registro) + posicao;
  return std::string_view(inicio, strnlen(inicio, tamanho));
}

template <class Campo>
bool Igual(const void* filtro, std::size_t noFiltro, const void* cheque, std::size_t noCheque)
{
  const Campo pedido = LeCampo<Campo>(filtro, noFiltro);
  // Since zero means "not asked", a filter cannot select just the cheques whose own field is zero.
  return pedido == 0 || LeCampo<Campo>(cheque, noCheque) == pedido;
}

bool DataEntre(const void* filtro, std::size_t inicial, std::size_t final, WORD data)
{
  const WORD de = LeCampo<WORD>(filtro, inicial);
  const WORD ate = LeCampo<WORD>(filtro, final);
  // Both ends are included, and the dates are compared as plain numbers. A cheque with date 0
  // fails any lower limit but passes when only an upper one is given.
  return (de == 0 || data >= de) && (ate == 0 || data <= ate);
}

bool TextoIgual(const void* filtro, std::size_t noFiltro, std::size_t tamanhoFiltro, const void* cheque,
                std::size_t noCheque, std::size_t tamanhoCheque)
{
  const std::string_view pedido = TextoEm(filtro, noFiltro, tamanhoFiltro);
  return pedido.empty() || TextoEm(cheque, noCheque, tamanhoCheque) == pedido;
}

bool SituacaoAceita(const REG_FILTRO_CHEQUES& filtro, BYTE situacao)
{
  const BYTE* const lista = reinterpret_cast<const BYTE*>(&filtro) + SITUACOES;
  // The list ends at the first zero byte or after ten entries: with 1, 3, 0, 5 only 1 and 3 are
  // accepted. A cheque whose situation is 0 therefore passes only when the list is empty.
  const BYTE* const fim = std::find(lista, lista + QUANTIDADE_SITUACOES, BYTE{0});
  return fim == lista || std::find(lista, fim, situacao) != fim;
}

}  // namespace

bool ChequeAtende(const REG_FILTRO_CHEQUES& filtro, const tagREG_CHEQUE_3PS& cheque)
{
  const LONGLONG valorInicial = LeCampo<LONGLONG>(&filtro, VALOR_INICIAL);
  const LONGLONG valorFinal = LeCampo<LONGLONG>(&filtro, VALOR_FINAL);
  // The widths of the filter's texts come from the offset of the field that follows: 52 - 36 = 16
  // bytes for CPF_CNPJ and 64 - 52 = 12 for NUMERO. Changing one of these offsets also changes a
  // width.
  return (valorInicial == 0 || cheque.valor.int64 >= valorInicial) && (valorFinal == 0 || cheque.valor.int64 <= valorFinal) &&
         Igual<LONG>(&filtro, FORNECEDOR, &cheque, CampoCheque::FORNECEDOR) &&
         DataEntre(&filtro, EMISSAO_INICIAL, EMISSAO_FINAL, LeCampo<WORD>(&cheque, CampoCheque::EMISSAO)) &&
         DataEntre(&filtro, VENCIMENTO_INICIAL, VENCIMENTO_FINAL, cheque.vencimento) &&
         Igual<WORD>(&filtro, BANCO, &cheque, CampoCheque::BANCO) &&
         TextoIgual(&filtro, CPF_CNPJ, NUMERO - CPF_CNPJ, &cheque, CampoCheque::CPF_CNPJ,
                    CampoCheque::TAMANHO_CPF_CNPJ) &&
         TextoIgual(&filtro, NUMERO, SITUACOES - NUMERO, &cheque, CampoCheque::NUMERO, CampoCheque::TAMANHO_NUMERO) &&
         SituacaoAceita(filtro, cheque.situacao) && Igual<LONG>(&filtro, CLIENTE, &cheque, CampoCheque::CLIENTE);
}
