// The general position's walk over the title items and its vertical
// output: group lines per band, collection kind and bearer, band totals,
// the ranking of each band, section and grand totals, and the totals by
// bearer and by due month.
#include "reportserver/receivables/CRelPosicaoGeral.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/Arredondamento.h"
#include "framework/CTimer.h"
#include "framework/CurrencyOperadores.h"
#include "framework/DataHoraAtual.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"

namespace {

constexpr char TITULO_VENCIDOS[] = "TÍTULOS VENCIDOS";
constexpr char TITULO_A_VENCER[] = "TÍTULOS A VENCER";
// Indented like the ranking names of AcumulaRanking, so that it lines up beneath them.
constexpr char OUTROS[] = "          Outros";

// Sizes handed to the builder.
constexpr WORD TAMANHO_LEGENDA = 64;
constexpr WORD TAMANHO_PERCENTUAL = 9;
constexpr WORD TAMANHO_NOME = 20;
constexpr int TAMANHO_TEXTO_MAPA = 63;

bool Positivo(CY valor) { return valor.int64 > 0; }

}  // namespace

bool CRelPosicaoGeral::TextoMenor(const CString& a, const CString& b)
{
  // memcmp covers only the common length and compares bytes as unsigned, so accented letters come
  // after the plain ones. When one text begins the other the shorter goes first: "Ana" before "Ana
  // Maria".
  const int comum = std::min(a.GetLength(), b.GetLength());
  const int ordem = std::memcmp(static_cast<const char*>(a), static_cast<const char*>(b), static_cast<std::size_t>(comum));
  return ordem != 0 ? ordem < 0 : a.GetLength() < b.GetLength();
}

void CRelPosicaoGeral::CalculaPercentual(CY base, CY valor, CString& textoValor, CString& textoPercentual)
{
  // A base of zero or less gives 0% instead of a division; 25 on a base of 200 gives 12.5%.
  const CY percentual = Positivo(base) ? ArredondaCurrency(valor / base * 100.0, 2) : CY{};
  textoPercentual = FormataValorDecimais(percentual, 2) + "%";
  textoValor = FormataValorDecimais(valor, 2);
}

void CRelPosicaoGeral::CabecalhoAdicional()
{
  // The open amounts are today's whatever the position date (only the
  // settlement window is dated): said so when no window is given.
  m_pMontaRelatorio->SetCabecalhoAdicional("Data da posição: " + TextoDataDeslocada(m_wDataPosicao, 0));
  if (m_regVEDROLPS.iDataOcorreInicial == 0 && m_regVEDROLPS.iDataOcorreFinal == 0)
    m_pMontaRelatorio->SetCabecalhoAdicional("Valores em aberto na data de hoje (" + GetDataAtual(FALSE) + ")");
  CString cabecalho;
  // A collection kind or bearer chosen in the request is named here once; AdicionaColunaVertical
  // then leaves its column blank on the lines.
  if (m_wTipoCobranca != 0)
    cabecalho = "Tipo de Cobrança: " + GetNomeCobranca(m_wTipoCobranca) + "  ";
  if (m_wPortador != 0)
    cabecalho += "Portador: " + GetNomePortador(m_wPortador);
  if (!cabecalho.IsEmpty())
    m_pMontaRelatorio->SetCabecalhoAdicional(cabecalho);
}

void CRelPosicaoGeral::PreparaRanking()
{
  // Ascending bands are what the binary search of LinhasDoRanking relies on; within a band the
  // largest amounts come first, so the cut below keeps the leaders.
  std::stable_sort(m_ranking.begin(), m_ranking.end(), [](const EntradaParte& a, const EntradaParte& b) {
    if (a.faixaOuSecao != b.faixaOuSecao)
      return a.faixaOuSecao < b.faixaOuSecao;
    return a.valor.int64 > b.valor.int64;
  });
  // The horizontal variant needs every party, since its lines and section totals are built from
  // these entries.
  if (m_bHorizontal)
    return;
  // Past the first iOrdenacao entries of a band, one "Outros" entry sums the rest.
  const std::size_t limite = m_regVEDROLPS.iOrdenacao;
  std::vector<EntradaParte> mantidas;
  mantidas.reserve(m_ranking.size());
  std::size_t naFaixa = 0;
  for (std::size_t i = 0; i < m_ranking.size(); ++i) {
    const EntradaParte& entrada = m_ranking[i];
    // Zero-based place within the band, starting again when the band changes. It compares entries
    // of m_ranking, which stays unaltered while `mantidas` grows.
    naFaixa = i > 0 && m_ranking[i - 1].faixaOuSecao == entrada.faixaOuSecao ? naFaixa + 1 : 0;
    if (naFaixa < limite) {
      mantidas.push_back(entrada);
    } else if (naFaixa == limite) {
      // The first entry past the limit becomes "Outros" with its own amount as the opening sum.
      // With a limit of 3, amounts 90, 50, 30, 20 and 10 leave 90, 50, 30 and "Outros" 30. A limit
      // of 0 puts the whole band in it.
      mantidas.push_back(entrada);
      // A code that is not empty marks a ranking line, so ValorPagarDaLinha shows no payables
      // amount beside it.
      mantidas.back().codigo = "1";
      mantidas.back().nome = OUTROS;
    } else {
      // The last kept entry is the "Outros" of this same band, because nothing else is pushed
      // between it and the band's end.
      mantidas.back().valor += entrada.valor;
    }
  }
  m_ranking = std::move(mantidas);
}

void CRelPosicaoGeral::LinhasDoRanking(WORD faixa)
{
  // Needs m_ranking sorted by band, as PreparaRanking leaves it. The percentages are shares of the
  // band's total, not of the section's.
  const auto primeira = std::lower_bound(m_ranking.begin(), m_ranking.end(), faixa,
                                         [](const EntradaParte& entrada, WORD f) { return entrada.faixaOuSecao < f; });
  for (auto entrada = primeira; entrada != m_ranking.end() && entrada->faixaOuSecao == faixa; ++entrada)
    LinhaDetalhe(-1, entrada->nome, entrada->valor, m_faixas[faixa].total, entrada->codigo, faixa, entrada->posicao);
  if (!m_bHorizontal)
    m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
}

// The group line of the run that ends, and when the band ends with it its
// total line (unless the run was the whole band) and its ranking.
void CRelPosicaoGeral::FechaFaixa(LONG item, const CString& legenda, CY soma, WORD faixa)
{
  LinhaDetalhe(item, legenda, soma, m_cyBase, CString(), faixa, 0);
  // `soma` covers only the last run. With runs of 100 and 50 in a band it is 50 against 150, so
  // the total line follows; a single run already equals the total and would only repeat it.
  if (soma != m_faixas[faixa].total) {
    CString minusculas = m_faixas[faixa].legenda;
    minusculas.MakeLower();
    LinhaDetalhe(-1, "Total " + minusculas, m_faixas[faixa].total, m_cyBase, CString(), faixa, 0);
  }
  if (m_bRanking)
    LinhasDoRanking(faixa);
}

// Needs at least one item, sorted by OrdenaLista, with the totals of AcumulaTotais in place. It
// walks the items once, closing a group at each change of key, and both variants share that walk:
// LinhaDetalhe decides whether a line is printed or recorded.
HRESULT CRelPosicaoGeral::GeraRelatorio()
{
  CTimerAuto rastreio(&m_timer, "CRelPosicaoGeral::GeraRelatorio");
  // A builder that failed in SetDados is reported here, before anything uses it.
  if (m_hrMontador != S_OK || !m_pMontaRelatorio)
    return m_hrMontador;
  CabecalhoAdicional();
  if (m_bRanking)
    PreparaRanking();

  const CY vencidos = m_faixas[FAIXA_TOTAL_VENCIDOS].total;
  const CY aVencer = m_faixas[FAIXA_TOTAL_A_VENCER].total;
  m_strTituloSecao = Positivo(vencidos) ? TITULO_VENCIDOS : TITULO_A_VENCER;
  m_bCabecalhoPendente = true;
  // With nothing overdue the first section is the one to fall due: its lines
  // are shares of its total, as after an overdue section (not of 0).
  if (!Positivo(vencidos) && !m_bPercentualNoTotal)
    m_cyBase = aVencer;

  // Starting from the first item's own keys keeps the first pass from closing an empty group.
  WORD faixa = m_itens.front().faixa;
  WORD cobranca = m_itens.front().cobranca;
  WORD portador = m_itens.front().portador;
  CY soma{};
  CString legenda = m_faixas[faixa].legenda;
  bool totalVencidosImpresso = false;
  for (std::size_t i = 0; i < m_itens.size(); ++i) {
    const ItemTitulo& item = m_itens[i];
    // The last item of the run that ends; its collection kind and bearer name the group line. On
    // the first pass it is -1 but unused, as no key has changed yet.
    const LONG anterior = static_cast<LONG>(i) - 1;
    if (item.faixa != faixa) {
      // Must run before the keys, caption and sum are replaced, as it prints those of the band
      // that ends.
      FechaFaixa(anterior, legenda, soma, faixa);
      faixa = item.faixa;
      legenda = m_faixas[faixa].legenda;
      cobranca = item.cobranca;
      portador = item.portador;
      soma = CY{};
    } else if (item.cobranca != cobranca || item.portador != portador) {
      LinhaDetalhe(anterior, legenda, soma, m_cyBase, CString(), faixa, 0);
      // Only the first group line of a band carries the caption; the following ones differ by
      // collection kind or bearer.
      legenda.Empty();
      cobranca = item.cobranca;
      portador = item.portador;
      soma = CY{};
    }
    // Reached at the first title to fall due, after the last overdue band was closed above. The
    // flag keeps the overdue total from being printed again on the later items.
    if (item.faixa >= FAIXA_PRIMEIRA_A_VENCER && Positivo(vencidos) && !totalVencidosImpresso) {
      // Printed while the section title and the base are still those of the overdue section; both
      // change just below.
      LinhaDetalhe(-1, m_faixas[FAIXA_TOTAL_VENCIDOS].legenda, vencidos, m_cyBase, CString(), FAIXA_TOTAL_VENCIDOS, 0);
      if (!m_bHorizontal)
        m_pMontaRelatorio->AdicionaLinha("");
      m_strTituloSecao = TITULO_A_VENCER;
      m_bCabecalhoPendente = true;
      if (!m_bPercentualNoTotal)
        m_cyBase = aVencer;
      totalVencidosImpresso = true;
    }
    soma += item.valor;
  }
  // No item follows to trigger the close of the last group, so it is closed here, then the total
  // of the section it belongs to.
  FechaFaixa(static_cast<LONG>(m_itens.size()) - 1, legenda, soma, faixa);
  const WORD totalDaSecao = faixa >= FAIXA_PRIMEIRA_A_VENCER ? FAIXA_TOTAL_A_VENCER : FAIXA_TOTAL_VENCIDOS;
  LinhaDetalhe(-1, m_faixas[totalDaSecao].legenda, m_faixas[totalDaSecao].total, m_cyBase, CString(), totalDaSecao,
               0);
  if (!m_bHorizontal) {
    m_pMontaRelatorio->AdicionaLinha("");
    m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_FECHA_CABECALHO);
  }

  // From here on shares are of the whole: 300 overdue and 700 to fall due now show 30% and 70%,
  // where each section total showed 100% of itself.
  if (!m_bPercentualNoTotal)
    m_cyBase = vencidos + aVencer;
  // At this point the base is the sum of both sections in either mode, so it serves as the amount
  // as well. In the horizontal variant these total lines have neither item nor code and are not
  // recorded; ProcessaPosicaoHorizontal prints its own.
  LinhaDetalhe(-1, "TOTAL DE TÍTULOS EM ABERTO", m_cyBase, m_cyBase, CString(), FAIXA_TOTAL_A_VENCER, 0);
  if (!m_bPercentualNoTotal) {
    LinhaDetalhe(-1, "TOTAL DE TÍTULOS VENCIDOS", vencidos, m_cyBase, CString(), FAIXA_TOTAL_VENCIDOS, 0);
    LinhaDetalhe(-1, "TOTAL DE TÍTULOS A VENCER", aVencer, m_cyBase, CString(), FAIXA_TOTAL_A_VENCER, 0);
  }

  if (m_bHorizontal) {
    ProcessaPosicaoHorizontal();
  } else {
    m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_ABRE_CABECALHO);
    if (m_regVEDROLPS.cTotalizar == 1)
      ProcessaMap(0, m_mapPortadores);
    if (m_regVEDROLPS.cCorrigirValores == 1)
      ProcessaMap(1, m_mapMeses);
  }

  // The builder's failure is the report's (not "nothing to print").
  const HRESULT resultado = m_pMontaRelatorio->GeraRelatorio();
  m_pMontaRelatorio->Finaliza();
  m_pMontaRelatorio.reset();
  return resultado;
}

// An `item` of -1 marks a line with no title behind it: a total or a ranking entry. Otherwise it
// is an index into m_itens.
void CRelPosicaoGeral::LinhaDetalhe(LONG item, const CString& legenda, CY valor, CY base, const CString& codigo,
                                    WORD faixa, LONG posicao)
{
  if (m_bHorizontal) {
    LinhaDetalheHorizontal(item, legenda, valor, codigo, faixa, posicao);
    return;
  }
  // The section header waits for the first line that needs it, so a change of section in
  // GeraRelatorio only sets the title and the flag.
  if (m_bCabecalhoPendente) {
    m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_FECHA_CABECALHO);
    m_pMontaRelatorio->AdicionaLinha(m_strTituloSecao);
    m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_ABRE_CABECALHO);
    m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
    m_bCabecalhoPendente = false;
  }
  m_pMontaRelatorio->InicializaLinha();
  for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
    m_pMontaRelatorio->GetCampoEscolhido(i, &m_wCampoAtual);
    AdicionaColunaVertical(m_wCampoAtual, item, legenda, valor, base, codigo, faixa);
  }
  m_pMontaRelatorio->FinalizaLinha();
  m_bPrimeiraLinha = 0;
}

void CRelPosicaoGeral::AdicionaColunaVertical(WORD campo, LONG item, const CString& legenda, CY valor, CY base,
                                              const CString& codigo, WORD faixa)
{
  // Each case adds exactly one column, blank if need be, so that the following fields stay in
  // their places.
  switch (campo) {
    case 101:
      AdicionaString(legenda, TAMANHO_LEGENDA, false, CString());
      break;
    case 102:
      AdicionaValor(valor, false);
      break;
    case 103:
      // With the payables kept apart this column carries their amount in place of the percentage.
      if (m_regVEDROLPS.iPonteiroCarteira == 2) {
        AdicionaValor(ValorPagarDaLinha(item, legenda, codigo, faixa), false);
      } else {
        CString textoValor;
        CString percentual;
        CalculaPercentual(base, valor, textoValor, percentual);
        AdicionaString(percentual, TAMANHO_PERCENTUAL, false, CString());
      }
      break;
    case 104:
      // The test on `item` also guards the index into m_itens, which total and ranking lines do
      // not have.
      AdicionaString(item >= 0 && m_wTipoCobranca == 0 ? GetNomeCobranca(m_itens[item].cobranca) : CString(),
                     TAMANHO_NOME, false, CString());
      break;
    case 105:
      AdicionaString(item >= 0 && m_wPortador == 0 ? GetNomePortador(m_itens[item].portador) : CString(), TAMANHO_NOME,
                     false, CString());
      break;
    default:
      AdicionaString(CString(), TAMANHO_NOME, false, CString());
      break;
  }
}

// The payables kept apart: a group line or a band total shows its band's, a
// section or grand total the one its caption names, a ranking line none.
CY CRelPosicaoGeral::ValorPagarDaLinha(LONG item, const CString& legenda, const CString& codigo, WORD faixa) const
{
  if (!codigo.IsEmpty())
    return CY{};
  WORD chave = faixa;
  if (item < 0) {
    // The search is case-sensitive and the captions of the section and grand totals are in
    // capitals, whereas FechaFaixa puts a band total's in lower case. A band total therefore keeps
    // its band as the key.
    if (legenda.Find("VENCIDOS") >= 0)
      chave = PAGAR_VENCIDOS;
    if (legenda.Find("VENCER") >= 0)
      chave = PAGAR_A_VENCER;
    if (legenda.Find("ABERTO") >= 0)
      chave = PAGAR_EM_ABERTO;
  }
  // A band without payables has no entry in the map and shows zero.
  const auto achado = m_mapPagarPorFaixa.find(chave);
  return achado != m_mapPagarPorFaixa.end() ? achado->second : CY{};
}

void CRelPosicaoGeral::ProcessaMap(int tipo, const std::map<WORD, CY>& mapa)
{
  struct Entrada {
    WORD chave;
    CString texto;
    CY valor;
  };
  std::vector<Entrada> entradas;
  entradas.reserve(mapa.size());
  for (const auto& [chave, valor] : mapa) {
    CString texto;
    // Key 0 means no bearer and gets a fixed caption instead of a name lookup.
    if (tipo == 0)
      texto = chave == 0 ? CString("Carteira") : GetNomePortador(chave);
    else
      texto.Format("%u", static_cast<unsigned>(chave));
    entradas.push_back(Entrada{chave, texto.Left(TAMANHO_TEXTO_MAPA), valor});
  }
  // Bearers come out by name rather than by number. For months the sort text is the key's digits,
  // and the printed caption is made only in the loop below.
  std::stable_sort(entradas.begin(), entradas.end(),
                   [](const Entrada& a, const Entrada& b) { return TextoMenor(a.texto, b.texto); });

  m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
  m_pMontaRelatorio->AdicionaLinha(tipo == 0 ? "TOTALIZAÇÃO POR PORTADOR" : "TOTALIZAÇÃO POR MÊS DE VENCIMENTO");
  m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
  for (const Entrada& entrada : entradas) {
    CString texto = entrada.texto;
    if (tipo == 1) {
      // Keys up to 255 are the due-date rule codes that AdicionaNaLista files for titles without a
      // month; larger ones are months.
      if (entrada.chave > 255) {
        char mes[TAMANHO_TEXTO_DATA];
        MesAnoParaString(entrada.chave, mes, FALSE);
        texto = mes;
      } else {
        texto = GetNomeVencimento(static_cast<BYTE>(entrada.chave));
      }
    }
    ImprimeDados(texto, entrada.valor);
  }
  // The base is the grand total by now, because GeraRelatorio resets it before calling here;
  // called earlier, this line and the shares would refer to one section.
  ImprimeDados("Total", m_cyBase);
  m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_ABRE_CABECALHO);
}

void CRelPosicaoGeral::ImprimeDados(const CString& texto, CY valor)
{
  // With no base the share is 0, not a division by zero.
  const CY percentual = m_cyBase.int64 != 0 ? ArredondaCurrency(valor * 100.0 / m_cyBase, 2) : CY{};
  // Saved and put back at the end, so these lines leave the flag as they found it.
  const WORD primeiraLinha = m_bPrimeiraLinha;
  m_bPrimeiraLinha = 0;  // no declarations on these lines
  m_pMontaRelatorio->InicializaLinha();
  for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
    m_pMontaRelatorio->GetCampoEscolhido(i, &m_wCampoAtual);
    switch (m_wCampoAtual) {
      case 101: AdicionaString(texto, TAMANHO_LEGENDA, false, CString()); break;
      case 102: AdicionaValor(valor, false); break;
      case 103:
        // Under the payables kept apart the column holds amounts.
        if (m_regVEDROLPS.iPonteiroCarteira == 2)
          AdicionaValor(percentual, false);
        else
          AdicionaString(FormataValor(percentual) + "%", TAMANHO_PERCENTUAL, false, CString());
        break;
      default: AdicionaString(CString(), TAMANHO_NOME, false, CString()); break;
    }
  }
  m_pMontaRelatorio->FinalizaLinha();
  m_bPrimeiraLinha = static_cast<BYTE>(primeiraLinha);
}
