/*
 * Turns treasury entries into advance records, either for a person's open advances or for the
 * lines of one settlement. Both ways start from AdiantamentoDe, which fills key and balance, and
 * then set the state and the destined amount themselves.
 */
#include "servers/recpag/AdiantamentosAbertos.h"

#include "servers/recpag/PosicaoFinanceira.h"

namespace {

tagREG_ADIANTAMENTOSPS AdiantamentoDe(REG_PONTEIRO_PS chave, CY saldo)
{
  tagREG_ADIANTAMENTOSPS adiantamento{};
  adiantamento.saldo.int64 = saldo.int64;
  adiantamento.numero = chave.numero;
  adiantamento.mesAno = chave.mesAno;
  return adiantamento;
}

}  // namespace

// Month 5 and number 3 give 3 * 4096 + 5 = 12293. The month must fit in 12 bits or it runs into
// the number, and number bits above the low 20 are shifted out.
LONG CodigoMensalDe(WORD mesAno, LONG numero)
{
  return static_cast<LONG>((static_cast<DWORD>(numero) << 12) | mesAno);
}

std::vector<tagREG_ADIANTAMENTOSPS> AdiantamentosAbertos(const ArmazemTesouraria& tesouraria, LONG pessoa,
                                                         LONG codigoTitulo)
{
  std::vector<tagREG_ADIANTAMENTOSPS> abertos;
  for (const AdiantamentoComLinhas& lido : tesouraria.LeAdiantamentosComLinhas(pessoa, TRANSACAO_ADIANTAMENTO_TESOURARIA)) {
    const tagREG_TESOURARIAPS& lancamento = lido.lancamento;
    const REG_PONTEIRO_PS chave = ChaveDoLancamento(lancamento);
    const CY saldo = lido.Saldo();
    if (saldo.int64 <= 0)
      continue;
    tagREG_ADIANTAMENTOSPS adiantamento = AdiantamentoDe(chave, saldo);
    const LONG vinculado = lancamento.codigoMensalTitulo;
    // Zero means tied to no title, so it is tested before any comparison with codigoTitulo.
    if (vinculado == 0) {
      adiantamento.estado = ADIANTAMENTO_LIVRE;
    } else if (codigoTitulo != 0 && vinculado == codigoTitulo) {
      adiantamento.estado = ADIANTAMENTO_DO_TITULO;
      adiantamento.valor.int64 = saldo.int64;
    } else {
      adiantamento.estado = ADIANTAMENTO_DE_OUTRO_TITULO;
    }
    abertos.push_back(adiantamento);
  }
  return abertos;
}

std::vector<tagREG_ADIANTAMENTOSPS> AdiantamentosDaBaixa(const ArmazemTesouraria& tesouraria, WORD mesAno,
                                                         LONG numeroBaixa)
{
  std::vector<tagREG_ADIANTAMENTOSPS> usados;
  for (const auto& [chave, linha] : tesouraria.LeLinhasDaBaixa(mesAno, numeroBaixa)) {
    // When no balance is found for the key, zero stands as what is open, and the line is still
    // listed with the amount it used.
    tagREG_ADIANTAMENTOSPS adiantamento = AdiantamentoDe(chave, tesouraria.SaldoAdiantamento(chave).value_or(CY{}));
    adiantamento.valor.int64 = linha.valor.int64;
    adiantamento.estado = ADIANTAMENTO_DO_TITULO;
    usados.push_back(adiantamento);
  }
  return usados;
}
