/*
 * Turns a report request into the treasury server's entry filter, and tests an entry's date
 * against a period by the same period letter. The filter is built in two layers: the period part
 * serves on its own, and the full version adds the forecast and history selections to it.
 */
#include "reportserver/treasury/FiltroLancamentosTesouraria.h"

#include <cstddef>
#include <cstring>

namespace {

// Where the history selection goes in the filter's unnamed bytes.
constexpr std::size_t HISTORICO_EXCLUIDO = 60;
constexpr std::size_t HISTORICO_INCLUIDO = 62;
constexpr std::size_t TIPO_TITULO_EXCLUIDO = 90;
constexpr std::size_t TIPO_TITULO_INCLUIDO = 94;

// Copies bytes because the target has no named member and may be misaligned: offset 90 is not a
// multiple of 4, as a DWORD would need. The position plus the value's size must stay inside the
// record.
template <class Valor>
void PoeNoFiltro(REG_FILTRO_TESOURARIA& filtro, std::size_t posicao, const Valor& valor)
{
  std::memcpy(reinterpret_cast<BYTE*>(&filtro) + posicao, &valor, sizeof valor);
}

}  // namespace

REG_FILTRO_TESOURARIA FiltroDoPeriodo(const REG_VEDROLPS& pedido)
{
  REG_FILTRO_TESOURARIA filtro{};
  filtro.dataInicial = pedido.iDataInicial;
  filtro.dataFinal = pedido.iDataFinal;
  filtro.tipoData = static_cast<char>(pedido.cTipoPeriodo);
  filtro.formaPagamento = pedido.cPonteiroFormaPagamento;
  return filtro;
}

REG_FILTRO_TESOURARIA FiltroLancamentosDoPedido(const REG_VEDROLPS& pedido)
{
  REG_FILTRO_TESOURARIA filtro = FiltroDoPeriodo(pedido);
  filtro.previsao = static_cast<char>(pedido.cPrevisao);
  const WORD historico = pedido.iPonteiroHistorico;
  const DWORD tipoTitulo = pedido.bsTipoTitulo.Handle();  // the handle, not the text
  if (pedido.cIncluirHistorico == 0 || pedido.cIncluirHistorico == 1) {
    const bool incluido = pedido.cIncluirHistorico == 1;
    PoeNoFiltro(filtro, incluido ? HISTORICO_INCLUIDO : HISTORICO_EXCLUIDO, historico);
    PoeNoFiltro(filtro, incluido ? TIPO_TITULO_INCLUIDO : TIPO_TITULO_EXCLUIDO, tipoTitulo);
  }
  return filtro;
}

bool DataDoPeriodo(const tagREG_TESOURARIAPS& lancamento, BYTE tipoPeriodo, WORD& data)
{
  // An unknown letter leaves `data` untouched, so callers must check the result before using it.
  switch (tipoPeriodo) {
    case 'D': data = lancamento.dataDisponibilidade; return true;
    case 'E': data = lancamento.dataLancamento; return true;
    case 'V': data = lancamento.dataVencimento; return true;
    default: return false;
  }
}

bool DentroDoPeriodo(const tagREG_TESOURARIAPS& lancamento, BYTE tipoPeriodo, WORD inicio, WORD fim)
{
  WORD data = 0;
  if (!DataDoPeriodo(lancamento, tipoPeriodo, data))
    return true;
  // Both limits are inclusive. With inicio 100 and fim 0, date 99 fails while 100 and 5000 pass; a
  // date of 0 fails whenever inicio is set.
  return !(inicio != 0 && data < inicio) && !(fim != 0 && data > fim);
}
