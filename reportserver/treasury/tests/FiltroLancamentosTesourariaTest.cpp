// The entry filter of the statement reports: the request's period, date
// kind, payment form and forecast selection, and the history selection at
// the bytes `cIncluirHistorico` names.
#include "reportserver/treasury/FiltroLancamentosTesouraria.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Copies the bytes out with memcpy because offsets such as 90 and 94 are not aligned for a DWORD.
// Nothing checks bounds: the caller must pick a type of the field's exact width.
template <class Valor>
Valor NoFiltro(const REG_FILTRO_TESOURARIA& filtro, std::size_t posicao)
{
  Valor valor{};
  std::memcpy(&valor, reinterpret_cast<const BYTE*>(&filtro) + posicao, sizeof valor);
  return valor;
}

TEST(FiltroLancamentosTesourariaTest, PeriodoFormaEPrevisaoDoPedido)
{
  REG_VEDROLPS pedido{};
  pedido.iDataInicial = 65320;
  pedido.iDataFinal = 65349;
  pedido.cTipoPeriodo = 'V';
  pedido.cPonteiroFormaPagamento = 4;
  pedido.cPrevisao = 'N';
  const REG_FILTRO_TESOURARIA filtro = FiltroLancamentosDoPedido(pedido);
  // 65320 does not fit a signed 16-bit value; widened through one it would arrive here as -216.
  EXPECT_EQ(NoFiltro<LONG>(filtro, 64), 65320);
  EXPECT_EQ(NoFiltro<LONG>(filtro, 68), 65349);
  EXPECT_EQ(NoFiltro<char>(filtro, 106), 'V');
  EXPECT_EQ(NoFiltro<BYTE>(filtro, 108), 4);
  EXPECT_EQ(NoFiltro<char>(filtro, 112), 'N');
}

TEST(FiltroLancamentosTesourariaTest, HistoricoNasPosicoesDaEscolha)
{
  // Choice 0 puts 17 at offset 60 and the handle at 90, choice 1 uses 62 and 94, and choice 2
  // leaves all four zero.
  const struct {
    BYTE escolha;
    WORD historico60;
    WORD historico62;
    bool tipoEm90;
    bool tipoEm94;
  } casos[] = {{0, 17, 0, true, false}, {1, 0, 17, false, true}, {2, 0, 0, false, false}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(static_cast<int>(caso.escolha));
    REG_VEDROLPS pedido{};
    pedido.cIncluirHistorico = caso.escolha;
    pedido.iPonteiroHistorico = 17;
    pedido.bsTipoTitulo.Guarda(SysAllocString(u"NF"));
    // The filter must carry this same handle, not one for a copy of the text.
    const DWORD handle = pedido.bsTipoTitulo.Handle();
    const REG_FILTRO_TESOURARIA filtro = FiltroLancamentosDoPedido(pedido);
    EXPECT_EQ(NoFiltro<WORD>(filtro, 60), caso.historico60);
    EXPECT_EQ(NoFiltro<WORD>(filtro, 62), caso.historico62);
    EXPECT_EQ(NoFiltro<DWORD>(filtro, 90), caso.tipoEm90 ? handle : 0u);
    EXPECT_EQ(NoFiltro<DWORD>(filtro, 94), caso.tipoEm94 ? handle : 0u);
    // Freed once, through the request, and only after the checks, since the filter shares the
    // handle.
    pedido.bsTipoTitulo.Libera();
  }
}

}  // namespace
