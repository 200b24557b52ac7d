// The general position's ageing: the open amount of a title, its band, and
// what each remaining title adds to the bands, the ranking, the bearer and
// month totals and the payables kept apart.
#include "reportserver/receivables/CRelPosicaoGeral.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <tuple>

#include "framework/CTimer.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"
#include "reportserver/core/TextoCampo.h"

namespace {

// What a vertical ranking name has before the name.
constexpr char RECUO_RANKING[] = "          ";
constexpr int TAMANHO_NOME = 70;

// Upper limits in days of the bands after the first three (91-120 ...
// 181-360); beyond the last, band 7 (overdue) or 16.
constexpr int LIMITES_LONGOS[] = {120, 150, 180, 360};

// Expects a day count that is not negative; `primeira` is 0 for the overdue half and 9 for the
// half to fall due. With long bands, 130 days to fall due passes 120, stops at 150 with i = 1 and
// gives 9 + 3 + 1 = 13; without them it gives 16.
WORD FaixaPorDias(int dias, WORD primeira, bool faixasLongas)
{
  if (dias <= 30)
    return primeira;
  if (dias <= 60)
    return primeira + 1;
  if (dias <= 90)
    return primeira + 2;
  // With short bands the rows 3-6 and 12-15 get no title, and whatever is over 90 days goes to the
  // last band.
  if (faixasLongas)
    for (WORD i = 0; i < std::size(LIMITES_LONGOS); ++i)
      if (dias <= LIMITES_LONGOS[i])
        return static_cast<WORD>(primeira + 3 + i);
  return primeira + 7;
}

// Days from and to of bands 0-6 (and 9-15).
constexpr int INTERVALOS[7][2] = {{1, 30}, {31, 60}, {61, 90}, {91, 120}, {121, 150}, {151, 180}, {181, 360}};

}  // namespace

CString TextoDataDeslocada(WORD data, int dias)
{
  WORD dia = 0;
  WORD mes = 0;
  WORD ano = 0;
  DesmontaData(data, &dia, &mes, &ano);
  const std::chrono::year_month_day inicio{std::chrono::year{ano}, std::chrono::month{mes}, std::chrono::day{dia}};
  char texto[TAMANHO_TEXTO_DATA];
  // The validity test has to come before the day arithmetic, which has no defined result for an
  // impossible calendar day.
  if (data == 0 || !inicio.ok()) {
    DataParaString(0, texto, FALSE);
    return texto;
  }
  // Going through sys_days lets the calendar settle month lengths and leap years: 30 days after
  // 15/02/2025 is 17/03/2025.
  const std::chrono::year_month_day alvo{std::chrono::sys_days{inicio} + std::chrono::days{dias}};
  FormataData(static_cast<WORD>(static_cast<unsigned>(alvo.day())), static_cast<WORD>(static_cast<unsigned>(alvo.month())),
              static_cast<WORD>(static_cast<int>(alvo.year())), texto, FALSE);
  return texto;
}

WORD FaixaDoTitulo(WORD vencimento, WORD dataPosicao, BYTE regraVencimento, bool faixasLongas)
{
  // Tested before the date, so a title with such a code lands in band 9 even when its date is 200
  // days past.
  if (regraVencimento > 1)
    return FAIXA_PRIMEIRA_A_VENCER;
  // Signed, because compact dates are unsigned. Due 45 days before the position gives -45 and band
  // 1; due on the position date itself gives 0 and band 9, not overdue.
  const int dias = static_cast<int>(vencimento) - static_cast<int>(dataPosicao);
  if (dias < 0)
    return FaixaPorDias(-dias, 0, faixasLongas);
  return FaixaPorDias(dias, FAIXA_PRIMEIRA_A_VENCER, faixasLongas);
}

CString LegendaDaFaixa(WORD faixa, WORD dataPosicao, bool faixasLongas)
{
  if (faixa == FAIXA_TOTAL_VENCIDOS)
    return "TOTAL VENCIDOS";
  if (faixa == FAIXA_TOTAL_A_VENCER)
    return "TOTAL A VENCER";
  const bool vencida = faixa < FAIXA_TOTAL_VENCIDOS;
  const WORD posicao = vencida ? faixa : static_cast<WORD>(faixa - FAIXA_PRIMEIRA_A_VENCER);
  // The last band of each half has no upper limit and no row in INTERVALOS, so it must return
  // before the table is indexed.
  if (posicao == 7)
    return faixasLongas ? "(Acima de 360 dias)" : "(Acima de 90 dias)";
  // Overdue bands count back from the position date: band 1 runs from 31 to 60 days before it,
  // band 10 from 31 to 60 days after it.
  const int sinal = vencida ? -1 : 1;
  const auto [de, ate] = std::tuple(INTERVALOS[posicao][0], INTERVALOS[posicao][1]);
  CString legenda;
  legenda.Format("De %s a %s (%d a %d dias)", static_cast<const char*>(TextoDataDeslocada(dataPosicao, sinal * de)),
                 static_cast<const char*>(TextoDataDeslocada(dataPosicao, sinal * ate)), de, ate);
  return legenda;
}

CY CRelPosicaoGeral::ValorEmAberto(const tagREG_RECPAGPS& titulo)
{
  const CY valorTitulo = titulo.valorTitulo;  // copies: the record is packed
  const CY baixado = titulo.valorBaixado;
  CY valor = valorTitulo - baixado;
  const BYTE tipoTitulo = m_regVEDROLPS.cTipoTitulo;
  // Charges apply only to the kind of title requested: with cTipoTitulo 1, a payable keeps its
  // plain open amount, title less settlements.
  const bool comEncargos = m_cConsiderarJuros == 'S' && (tipoTitulo == 0 || (tipoTitulo == 1 && titulo.tipo == 'R') ||
                                                         (tipoTitulo == 2 && titulo.tipo == 'P'));
  if (comEncargos)
    valor = valor + ValorJuros(&titulo, m_wDataPosicao) + ValorMulta(&titulo, m_wDataPosicao) -
            ValorDesconto(&titulo, m_wDataPosicao);
  return valor;
}

void CRelPosicaoGeral::AcumulaRanking(const tagREG_RECPAGPS& titulo, WORD faixa, CY valor)
{
  const LONG posicao = titulo.clienteFornecedor;
  // The size before the push_back is the index the new entry will have. These indexes hold only
  // until PreparaRanking reorders the vector, so every title must be added before that.
  const auto [achado, novo] = m_mapRanking.try_emplace({faixa, posicao}, m_ranking.size());
  if (!novo) {
    m_ranking[achado->second].valor += valor;
    return;
  }
  REG_DADOS_CFRT dados{};
  GetDadosCFRT(posicao, &dados);
  EntradaParte entrada;
  entrada.posicao = posicao;
  entrada.faixaOuSecao = static_cast<BYTE>(faixa);
  entrada.codigo = TextoCampo(dados.chave);
  // The horizontal variant prints and sorts by the bare name; the vertical one indents it under
  // its band. The cut to 70 characters comes afterwards and counts the indent.
  entrada.nome = m_bHorizontal ? GetNomeCFRT(posicao) : CString(RECUO_RANKING) + GetNomeCFRT(posicao);
  entrada.nome = entrada.nome.Left(TAMANHO_NOME);
  entrada.valor = valor;
  m_ranking.push_back(entrada);
}

void CRelPosicaoGeral::AdicionaNaLista(const tagREG_RECPAGPS& titulo)
{
  CTimerAuto rastreio(&m_timer, "CRelPosicaoGeral::AdicionaNaLista");
  CY valor = ValorEmAberto(titulo);
  // Byte 457: the due-date rule code.
  const BYTE regraVencimento = titulo.estadoCalculo;
  const WORD faixa = FaixaDoTitulo(titulo.vencimento, m_wDataPosicao, regraVencimento, m_bFaixasLongas);

  // Payables kept apart go to their own map, under the band, the section and the whole. The amount
  // then becomes zero but the title still joins the list, so its band gets its line in the walk.
  if (m_regVEDROLPS.iPonteiroCarteira == 2 && titulo.tipo == 'P') {
    m_mapPagarPorFaixa[faixa] += valor;
    m_mapPagarPorFaixa[faixa >= FAIXA_PRIMEIRA_A_VENCER ? PAGAR_A_VENCER : PAGAR_VENCIDOS] += valor;
    m_mapPagarPorFaixa[PAGAR_EM_ABERTO] += valor;
    valor = CY{};
  }

  m_faixas[faixa].total += valor;
  ItemTitulo item;
  item.valor = valor;
  item.faixa = faixa;
  // Left at 0 when the layout lacks the column, so that GeraRelatorio does not split a band by a
  // value nobody would see.
  if (m_bComCobranca)
    item.cobranca = static_cast<BYTE>(titulo.cobranca);
  if (m_bComPortador)
    item.portador = titulo.portador;
  m_itens.push_back(item);

  if (m_bRanking)
    AcumulaRanking(titulo, faixa, valor);
  if (m_regVEDROLPS.cTotalizar == 1)
    m_mapPortadores[titulo.portador] += valor;
  if (m_regVEDROLPS.cCorrigirValores == 1) {
    const WORD mes = DataParaMesAno(titulo.vencimento);
    // A title with no due month is filed under its rule code; ProcessaMap tells the two apart by
    // taking keys up to 255 as codes.
    m_mapMeses[mes != 0 ? mes : regraVencimento] += valor;
  }
}

// Runs after the last AdicionaNaLista and before GeraRelatorio, which reads both total rows and
// the base.
void CRelPosicaoGeral::AcumulaTotais()
{
  CY vencidos{};
  CY aVencer{};
  for (WORD faixa = 0; faixa < FAIXA_TOTAL_VENCIDOS; ++faixa)
    vencidos += m_faixas[faixa].total;
  for (WORD faixa = FAIXA_PRIMEIRA_A_VENCER; faixa < FAIXA_TOTAL_A_VENCER; ++faixa)
    aVencer += m_faixas[faixa].total;
  m_faixas[FAIXA_TOTAL_VENCIDOS].total = vencidos;
  m_faixas[FAIXA_TOTAL_A_VENCER].total = aVencer;
  // With 300 overdue and 700 to fall due the base is 1000, or 300 when each section has its own;
  // GeraRelatorio then moves it to 700 for the second section.
  m_cyBase = m_bPercentualNoTotal ? vencidos + aVencer : vencidos;
}

// GeraRelatorio closes a group whenever a key changes, so equal keys must be adjacent; unsorted,
// one band would be printed in several pieces.
void CRelPosicaoGeral::OrdenaLista()
{
  std::stable_sort(m_itens.begin(), m_itens.end(), [](const ItemTitulo& a, const ItemTitulo& b) {
    return std::tie(a.faixa, a.cobranca, a.portador) < std::tie(b.faixa, b.cobranca, b.portador);
  });
}
