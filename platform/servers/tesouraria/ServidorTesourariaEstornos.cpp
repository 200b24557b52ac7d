/*
 * Records that an entry takes an amount from an advance, and reads the estornos lines of an
 * advance. The write checks both entries and the balance, then adds the use, all in one
 * transaction on its own connection, so the balance checked is the one the amount is taken from.
 * The read shares AtendeLinhasAdiantamento with the other line queries.
 */
#include "servers/ArgumentosServidor.h"
#include "servers/EntregaRegistros.h"
#include "servers/recpag/PosicaoFinanceira.h"
#include "servers/store/ArmazensAbertos.h"
#include "servers/tesouraria/ArmazemTesouraria.h"
#include "servers/tesouraria/ServidorTesouraria.h"

HRESULT ServidorTesouraria::GravaAdiantamento(CY valor, WORD mesAnoLinha, LONG numeroLinha, WORD mesAnoLancamento,
                                              LONG numeroLancamento, LONG valorPositivo)
{
  std::string argumentos = ArgumentosChamada("valor", valor.int64, "mesAnoLinha", mesAnoLinha, "numeroLinha",
                                             numeroLinha, "mesAnoLancamento", mesAnoLancamento, "numeroLancamento",
                                             numeroLancamento, "valorPositivo", valorPositivo);
  if (const HRESULT hr = sessao_.Entrada("GravaAdiantamento", std::move(argumentos)); hr != S_OK)
    return hr;
  // Only a positive amount, as its flag says, may be taken from an advance.
  if (valor.int64 <= 0 || valorPositivo == 0)
    return E_INVALIDARG;
  // The server reads in snapshots: the write goes through a connection of its own.
  const ArmazemAberto gravacao = ArmazensAbertos::DoProcesso().Abre(Armazem::CaminhoConfigurado(), ModoArmazem::Gravacao);
  if (!gravacao->Aberto())
    return gravacao->Estado();
  // This write runs outside Atende, so a store failure is turned into its HRESULT here.
  try {
    SqliteTransaction transacao(gravacao->Db(), SqliteTransaction::Tipo::Escrita);
    const ArmazemTesouraria dados(gravacao->Db(), sessao_.Empresa());
    const REG_PONTEIRO_PS adiantamento{mesAnoLinha, numeroLinha};
    const std::optional<tagREG_TESOURARIAPS> lido = dados.LeLancamento(adiantamento);
    // The line's key must name an existing entry that is itself an advance; the entry taking the
    // amount need only exist.
    if (!lido || lido->transacao != TRANSACAO_ADIANTAMENTO_TESOURARIA)
      return E_INVALIDARG;
    if (!dados.LeLancamento(REG_PONTEIRO_PS{mesAnoLancamento, numeroLancamento}))
      return E_INVALIDARG;
    // CY counts ten-thousandths: a balance of 50.00 is 500000, so a valor of 500000 passes and
    // 500001 is refused. No balance counts as zero, which refuses any amount.
    if (dados.SaldoAdiantamento(adiantamento).value_or(CY{}).int64 < valor.int64)
      return E_INVALIDARG;
    tagREG_ADIANTAMENTO_TESPS uso{};
    uso.valor.int64 = valor.int64;
    uso.numero = numeroLancamento;
    uso.mesAno = mesAnoLancamento;
    // The tables must exist before the use is added, so the order of the two calls matters.
    if (!ArmazemTesouraria::CriaTabelasAdiantamentos(gravacao->Db()) || !dados.AcrescentaUsoAdiantamento(adiantamento, uso))
      return E_FAIL;
    return transacao.Commit() ? S_OK : E_FAIL;
  } catch (const FalhaArmazem& falha) {
    return falha.Resultado();
  }
}

HRESULT ServidorTesouraria::BuscaEstornosAdiantamento(WORD mesAno, LONG numero,
                                                      BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>** bloco)
{
  return AtendeLinhasAdiantamento("BuscaEstornosAdiantamento", REG_PONTEIRO_PS{mesAno, numero},
                                  &AdiantamentoComLinhas::estornos, &ArmazemTesouraria::LeEstornosAdiantamento, bloco);
}
