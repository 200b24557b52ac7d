/*
 * Builds zeroed bank records and files them with their branches in one write transaction, which
 * the destructor commits when no new exception is unwinding the scope.
 */
#include "servers/FixtureContasBancarias.h"

#include <exception>
#include <stdexcept>

#include "servers/TextoCampo.h"

_REG_BANCO_ps NovaContaBancaria(std::string_view codigo, std::string_view nome, LONGLONG saldo)
{
  _REG_BANCO_ps registro{};
  PoeTexto(registro.codigo, codigo);
  PoeTexto(registro.nome, nome);
  // CY counts ten-thousandths: 150000000 is a balance of 15000.0000.
  registro.saldo.int64 = saldo;
  return registro;
}

FixtureContasBancarias::FixtureContasBancarias(const std::string& caminho, std::string empresa)
    : armazem_(caminho), contas_(armazem_.Db(), std::move(empresa)),
      transacao_(armazem_.Db(), SqliteTransaction::Tipo::Escrita), excecoesAoCriar_(std::uncaught_exceptions())
{
  if (!armazem_.Aberto() || !transacao_.Started())
    throw std::runtime_error("fixture: the store refused to open");
}

FixtureContasBancarias::~FixtureContasBancarias()
{
  // The result of this commit is dropped; a caller that must know whether it succeeded calls
  // Conclui.
  if (transacao_.Started() && std::uncaught_exceptions() == excecoesAoCriar_)
    transacao_.Commit();
}

bool FixtureContasBancarias::Conclui() { return transacao_.Commit(); }

void FixtureContasBancarias::Conta(WORD numero, const _REG_BANCO_ps& registro, std::span<const WORD> filiais)
{
  if (!contas_.GravaConta(numero, registro, filiais))
    throw std::runtime_error("fixture: the store refused a bank account");
}
