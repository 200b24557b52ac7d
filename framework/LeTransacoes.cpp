/*
 * Each query goes to a CTransacao made for that call, so nothing is kept between calls. Lookups
 * given code 0 or an empty description skip the query, zero the record and answer false.
 */
#include "framework/ExecutaModulo.h"

#include <cstring>

namespace {

// Answers false so that a lookup can clear the record and return in one statement.
bool Zera(REG_TRANSACAO& transacao)
{
  std::memset(&transacao, 0, sizeof transacao);
  return false;
}

}  // namespace

bool LeQuantidadeTransacoes(WORD& quantidade)
{
  quantidade = CTransacao().GetQtdeTransacoes();
  return quantidade > 0;
}

bool LeTransacoes(WORD quantidade, REG_TRANSACAO* transacoes)
{
  const CTransacao transacao;
  // With no transactions the caller's array is left untouched.
  if (transacao.GetQtdeTransacoes() == 0)
    return false;
  transacao.GetTransacoes(quantidade, transacoes);
  return true;
}

bool LeTransacao(WORD codigo, REG_TRANSACAO& transacao)
{
  if (codigo == 0)
    return Zera(transacao);
  return CTransacao().GetTransacao(codigo, transacao) != FALSE;
}

bool LeTransacaoPelaDescricao(const char* descricao, REG_TRANSACAO& transacao)
{
  if (descricao == nullptr || *descricao == '\0')
    return Zera(transacao);
  return CTransacao().GetTransacaoPelaDescricao(CString(descricao), transacao) != FALSE;
}
