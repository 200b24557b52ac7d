/*
 * Keeps one table of transaction records for the whole process and answers lookups on it.
 * DefineTabela puts a new table in place under a mutex; each reader takes a full copy under the
 * same mutex and then counts or searches that copy with the lock released. A replacement made
 * meanwhile therefore cannot disturb a running search, but two successive calls may see different
 * tables.
 */
#include "davrelio/CTransacao.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>

namespace {

class TabelaTransacoes {
 public:
  static TabelaTransacoes& DoProcesso()
  {
    static TabelaTransacoes tabela;
    return tabela;
  }
  void Define(std::vector<REG_TRANSACAO> transacoes)
  {
    const std::lock_guard trava(mutex_);
    transacoes_ = std::move(transacoes);
  }
  std::vector<REG_TRANSACAO> Copia() const
  {
    const std::lock_guard trava(mutex_);
    return transacoes_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<REG_TRANSACAO> transacoes_;
};

BOOL Procura(const std::function<bool(const REG_TRANSACAO&)>& procurada, REG_TRANSACAO& transacao)
{
  const std::vector<REG_TRANSACAO> transacoes = TabelaTransacoes::DoProcesso().Copia();
  const auto achada = std::find_if(transacoes.begin(), transacoes.end(), procurada);
  if (achada == transacoes.end()) {
    // Clears whatever the caller's record held, so a miss never leaves an older kind in it.
    std::memset(&transacao, 0, sizeof transacao);
    return FALSE;
  }
  transacao = *achada;
  return TRUE;
}

}  // namespace

REG_TRANSACAO MontaTransacao(WORD codigo, const char* descricao)
{
  REG_TRANSACAO transacao{};
  transacao.codigo = codigo;
  // The record starts zeroed and at most 53 bytes are copied, so the last byte stays the
  // terminator.
  if (descricao != nullptr)
    std::strncpy(transacao.descricao, descricao, sizeof transacao.descricao - 1);
  return transacao;
}

void CTransacao::DefineTabela(std::vector<REG_TRANSACAO> transacoes)
{
  TabelaTransacoes::DoProcesso().Define(std::move(transacoes));
}

WORD CTransacao::GetQtdeTransacoes() const
{
  const std::size_t quantidade = TabelaTransacoes::DoProcesso().Copia().size();
  // Clamped before the cast: 65536 records would otherwise wrap to 0.
  return static_cast<WORD>(std::min<std::size_t>(quantidade, std::numeric_limits<WORD>::max()));
}

WORD CTransacao::GetTransacoes(WORD quantidade, REG_TRANSACAO* destino) const
{
  if (destino == nullptr)
    return 0;
  const std::vector<REG_TRANSACAO> transacoes = TabelaTransacoes::DoProcesso().Copia();
  const std::size_t copiadas = std::min<std::size_t>(quantidade, transacoes.size());
  std::copy_n(transacoes.begin(), copiadas, destino);
  return static_cast<WORD>(copiadas);
}

BOOL CTransacao::GetTransacao(WORD codigo, REG_TRANSACAO& transacao) const
{
  return Procura([codigo](const REG_TRANSACAO& t) { return t.codigo == codigo; }, transacao);
}

BOOL CTransacao::GetTransacaoPelaDescricao(const CString& descricao, REG_TRANSACAO& transacao) const
{
  const char* procurada = descricao;
  return Procura(
      [procurada](const REG_TRANSACAO& t) {
        // The comparison stops after 54 bytes, so the length test rejects a searched text too long
        // to fit the field with its terminator.
        return std::strncmp(t.descricao, procurada, sizeof t.descricao) == 0 &&
               std::strlen(procurada) < sizeof t.descricao;
      },
      transacao);
}
