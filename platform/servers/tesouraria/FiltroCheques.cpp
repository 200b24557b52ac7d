#include "servers/tesouraria/FiltroCheques.h"

#include <algorithm>
#include <string_view>

#include "servers/store/TextoCampo.h"

namespace {

template <class Campo>
bool Igual(Campo pedido, Campo valor)
{
  return pedido == 0 || valor == pedido;
}

bool DataEntre(WORD de, WORD ate, WORD data)
{
  return (de == 0 || data >= de) && (ate == 0 || data <= ate);
}

// The cheque's text is measured only when the filter names one.
template <std::size_t N, std::size_t M>
bool TextoIgual(const char (&pedido)[N], const char (&valor)[M])
{
  const std::string_view pedida = TextoDoCampo(pedido);
  return pedida.empty() || TextoDoCampo(valor) == pedida;
}

bool SituacaoAceita(const REG_FILTRO_CHEQUES& filtro, BYTE situacao)
{
  const BYTE* const lista = filtro.situacoes;
  const BYTE* const fim = std::find(lista, lista + sizeof filtro.situacoes, BYTE{0});
  return fim == lista || std::find(lista, fim, situacao) != fim;
}

}  // namespace

bool ChequeAtende(const REG_FILTRO_CHEQUES& filtro, const tagREG_CHEQUE_3PS& cheque)
{
  // Fields of packed records are copied before use: no reference binds to them.
  const LONGLONG valor = cheque.valor.int64;
  const LONGLONG valorInicial = filtro.valorInicial.int64;
  const LONGLONG valorFinal = filtro.valorFinal.int64;
  // The situation first: it leaves out most of a company's cheques.
  return SituacaoAceita(filtro, cheque.situacao) && (valorInicial == 0 || valor >= valorInicial) &&
         (valorFinal == 0 || valor <= valorFinal) && Igual<LONG>(filtro.fornecedor, cheque.fornecedor) &&
         DataEntre(filtro.emissaoInicial, filtro.emissaoFinal, cheque.emissao) &&
         DataEntre(filtro.vencimentoInicial, filtro.vencimentoFinal, cheque.vencimento) &&
         Igual<WORD>(filtro.banco, cheque.banco) && TextoIgual(filtro.cpfCnpj, cheque.cpfCnpj) &&
         TextoIgual(filtro.numeroCheque, cheque.numeroCheque) &&
         Igual<LONG>(filtro.cliente, cheque.cliente);
}
