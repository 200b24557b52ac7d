/*
 * Turns a query row into texts, using its status to choose which records to read and which one of
 * the three amount columns to fill. The balance and the history are common to the three kinds and
 * are added after the switch.
 */
#include "ui/controls/CamposConsultaAdiantamento.h"

#include "framework/CodigoMensal.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "ui/controls/CamposCompensacao.h"

namespace {

CString CodigoDoLancamento(const tagREG_TESOURARIAPS& lancamento)
{
  return FormataCodigoMensal(
      MontaCodigoMensal(DataParaMesAno(lancamento.dataLancamento), static_cast<DWORD>(lancamento.numero)));
}

}  // namespace

CamposConsultaAdiantamento MontaCamposConsultaAdiantamento(const CItemConsultaAdiantamento& linha)
{
  CamposConsultaAdiantamento campos;
  switch (linha.GetStatus()) {
  case CItemConsultaAdiantamento::STATUS_ADIANTAMENTO: {
    const tagREG_TESOURARIAPS lancamento = linha.GetTesouraria();
    campos[CAMPO_ADTO_CODIGO] = CodigoDoLancamento(lancamento);
    campos[CAMPO_ADTO_DATA] = DataCurta(lancamento.dataLancamento);
    campos[CAMPO_ADTO_VALOR] = FormataValor(CyDe(lancamento.valor.int64));
    break;
  }
  case CItemConsultaAdiantamento::STATUS_BAIXA: {
    const tagREG_BAIXAPS baixa = linha.GetBaixa();
    // A settlement brings its own month/year, so its code does not depend on the settlement date,
    // unlike CodigoDoLancamento, which derives the month from the entry's date.
    campos[CAMPO_ADTO_CODIGO] = FormataCodigoMensal(MontaCodigoMensal(baixa.mesAno, static_cast<DWORD>(baixa.numeroTitulo)));
    campos[CAMPO_ADTO_DATA] = DataCurta(baixa.dataBaixa);
    // The amount comes from the advance's line, not from the settlement record.
    campos[CAMPO_ADTO_BAIXADO] = FormataValor(CyDe(linha.GetAdiantamento().valor.int64));
    break;
  }
  case CItemConsultaAdiantamento::STATUS_ESTORNO: {
    const tagREG_TESOURARIAPS lancamento = linha.GetTesouraria();
    campos[CAMPO_ADTO_CODIGO] = CodigoDoLancamento(lancamento);
    campos[CAMPO_ADTO_DATA] = DataCurta(lancamento.dataLancamento);
    campos[CAMPO_ADTO_ESTORNADO] = FormataValor(CyDe(linha.GetAdiantamento().valor.int64));
    break;
  }
  // An empty row leaves here with every field blank, even if a balance or history was set.
  default: return campos;
  }
  if (linha.GetSaldo().int64 > 0) campos[CAMPO_ADTO_SALDO] = FormataValorDecimais(linha.GetSaldo(), 2);
  campos[CAMPO_ADTO_HISTORICO] = linha.GetHistorico();
  return campos;
}
