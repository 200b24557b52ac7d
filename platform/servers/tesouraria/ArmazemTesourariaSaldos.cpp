#include "servers/tesouraria/ArmazemTesouraria.h"

#include "servers/contasbancarias/ArmazemContasBancarias.h"
#include "servers/store/LeituraArmazem.h"

namespace {

// Only entries that happened move a balance; forecasts do not.
constexpr char EFETIVO = 'N';

// The entry's effect on the account: what came in less what went out (an
// entry between two sides of one account moves nothing).
LONGLONG MovimentoNaConta(const tagREG_TESOURARIAPS& lancamento, WORD conta)
{
  LONGLONG movimento = 0;
  if (lancamento.contaEntrada == conta)
    movimento += lancamento.valor.int64;
  if (lancamento.contaSaida == conta)
    movimento -= lancamento.valor.int64;
  return movimento;
}

}  // namespace

// The account's balance at its start date, plus the entries available from
// that date up to the end of the day asked for.
std::optional<CY> ArmazemTesouraria::SaldoConta(WORD conta, WORD data) const
{
  const std::optional<ContaBancariaGuardada> guardada = ArmazemContasBancarias(db_, empresa_).LeConta(conta);
  if (!guardada)
    return std::nullopt;
  const WORD inicio = guardada->registro.dataInicio;
  CY saldo = guardada->registro.saldo;
  Consulta consulta(db_, "SELECT imagem FROM lancamento WHERE empresa = ?1 AND (conta_entrada = ?2 OR conta_saida = ?2)",
                    empresa_, conta);
  while (consulta.Proxima()) {
    const tagREG_TESOURARIAPS lancamento = RegistroDaLinha<tagREG_TESOURARIAPS>(consulta);
    const WORD disponivel = lancamento.dataDisponibilidade;
    if (lancamento.previsao == EFETIVO && disponivel >= inicio && disponivel <= data)
      saldo.int64 += MovimentoNaConta(lancamento, conta);
  }
  return saldo;
}
