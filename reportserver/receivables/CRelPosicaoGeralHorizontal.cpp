// The general position's horizontal variant: the walk records the band
// totals and each customer's or supplier's amount per band and section;
// at the end one line per customer or supplier and section, with a column
// per band of the section, then the section and grand totals.
#include "reportserver/receivables/CRelPosicaoGeral.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "framework/Arredondamento.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Formatacao.h"
#include "framework/Juros.h"

namespace {

// The section values also index the totals and captions below, with TOTAL_GERAL as the third
// caption, so their order must match those arrays.
constexpr BYTE SECAO_VENCIDOS = 0;
constexpr BYTE SECAO_A_VENCER = 1;
constexpr int TOTAL_GERAL = 2;

constexpr WORD PRIMEIRO_CAMPO_FAIXA = 106;
constexpr WORD ULTIMO_CAMPO_FAIXA = 113;

// Width of each field of the horizontal layouts.
WORD LarguraDoCampo(WORD campo)
{
  switch (campo) {
    case 101: return 32;
    case 102: return 64;
    case 105: return 8;
    default: return 16;
  }
}

BYTE SecaoDaFaixa(WORD faixa) { return faixa >= FAIXA_PRIMEIRA_A_VENCER ? SECAO_A_VENCER : SECAO_VENCIDOS; }

// The band a field 106-113 shows in a section.
WORD FaixaDoCampo(WORD campo, BYTE secao)
{
  // Field 108 is the third column: band 2 in the overdue section, 11 in the other.
  return static_cast<WORD>(campo - PRIMEIRO_CAMPO_FAIXA + (secao == SECAO_A_VENCER ? FAIXA_PRIMEIRA_A_VENCER : 0));
}

bool EhCampoDeFaixa(WORD campo) { return campo >= PRIMEIRO_CAMPO_FAIXA && campo <= ULTIMO_CAMPO_FAIXA; }

CString Percentual(CY total, CY valor) { return FormataValor(::CalculaPercentual(total, valor, 2)) + "%"; }

}  // namespace

// Takes the lines of the vertical walk and records them instead of printing. A group line has an
// item and feeds the band totals, a ranking line has a code and feeds the parties; total lines
// have neither and leave nothing behind.
void CRelPosicaoGeral::LinhaDetalheHorizontal(LONG item, const CString& legenda, CY valor, const CString& codigo,
                                              WORD faixa, LONG posicao)
{
  // Scaling comes before any sum, so section totals add the rounded figures that the lines show.
  // With scale 1, 1234567.89 becomes 1234.57.
  if (m_bEscala == 1)
    valor = ArredondaCurrency(valor / 1000.0, 2);
  else if (m_bEscala == 2)
    valor = ArredondaCurrency(valor, 0);
  // Assigned, not added, so the figure counts on a single group line per band.
  if (item >= 0)
    m_totaisHorizontais[faixa] = valor;
  if (codigo.IsEmpty())
    return;
  m_mapValoresPartes[{posicao, faixa}] = valor;
  const BYTE secao = SecaoDaFaixa(faixa);
  // One line per party and section: 100 in band 0 and 50 in band 2 become one overdue line of 150,
  // while the amounts per band stay in m_mapValoresPartes for the columns.
  const auto [achado, nova] = m_mapPartes.try_emplace({posicao, secao}, m_partes.size());
  if (nova)
    m_partes.push_back(EntradaParte{posicao, secao, codigo, legenda, valor});
  else
    m_partes[achado->second].valor += valor;
}

void CRelPosicaoGeral::ImprimeLinhaParte(const EntradaParte& parte, CY totalDaSecao, CY outraSecao)
{
  m_pMontaRelatorio->InicializaLinha();
  for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
    m_pMontaRelatorio->GetCampoEscolhido(i, &m_wCampoAtual);
    const WORD campo = m_wCampoAtual;
    CString texto;
    if (campo == 101) {
      texto = parte.codigo;
    } else if (campo == 102) {
      texto = parte.nome;
    } else if (campo == 103) {
      // The party's total over both sections, the same on its overdue line and on its line to fall
      // due.
      texto = FormataValor(parte.valor + outraSecao);
    } else if (campo == 104) {
      texto = FormataValor(parte.valor);
    } else if (campo == 105) {
      texto = Percentual(totalDaSecao, parte.valor);
    } else if (EhCampoDeFaixa(campo)) {
      // Looked up with find, so a band in which the party has nothing prints zero without adding
      // an entry to the map.
      const auto achado = m_mapValoresPartes.find({parte.posicao, FaixaDoCampo(campo, parte.faixaOuSecao)});
      texto = FormataValor(achado != m_mapValoresPartes.end() ? achado->second : CY{});
    }
    AdicionaString(texto, LarguraDoCampo(campo), false, CString());
  }
  m_pMontaRelatorio->FinalizaLinha();
  m_bPrimeiraLinha = 0;
}

void CRelPosicaoGeral::ProcessaPosicaoHorizontal()
{
  // Any other order value keeps the order of the walk. That runs through the overdue bands first,
  // so the sections are contiguous in that case too.
  if (m_bOrdemHorizontal == 0)
    std::stable_sort(m_partes.begin(), m_partes.end(), [](const EntradaParte& a, const EntradaParte& b) {
      // The section is compared first because the loop below opens a header at each change of
      // section; within it the largest amount leads.
      return a.faixaOuSecao != b.faixaOuSecao ? a.faixaOuSecao < b.faixaOuSecao : a.valor.int64 > b.valor.int64;
    });
  else if (m_bOrdemHorizontal == 1)
    std::stable_sort(m_partes.begin(), m_partes.end(), [](const EntradaParte& a, const EntradaParte& b) {
      return a.faixaOuSecao != b.faixaOuSecao ? a.faixaOuSecao < b.faixaOuSecao : TextoMenor(a.nome, b.nome);
    });

  // After the sort the lines are found by short code and section.
  std::map<std::pair<std::string, BYTE>, std::size_t> porCodigo;
  // Summed in a pass of their own, since the percentage on the very first line already needs the
  // whole section's total.
  CY totais[2]{};
  for (std::size_t i = 0; i < m_partes.size(); ++i) {
    // The indexes in m_mapPartes date from before the sort and no longer match, hence this second
    // index.
    porCodigo.try_emplace({std::string(m_partes[i].codigo), m_partes[i].faixaOuSecao}, i);
    totais[m_partes[i].faixaOuSecao] += m_partes[i].valor;
  }

  for (std::size_t i = 0; i < m_partes.size(); ++i) {
    const EntradaParte& parte = m_partes[i];
    const bool novaSecao = i == 0 || m_partes[i - 1].faixaOuSecao != parte.faixaOuSecao;
    if (novaSecao) {
      // The section that ends gets its total before the new header; the first section has none
      // before it.
      if (i > 0) {
        ImprimeTotal(m_partes[i - 1].faixaOuSecao, totais[m_partes[i - 1].faixaOuSecao]);
        m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
      }
      m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_FECHA_CABECALHO);
      m_pMontaRelatorio->AdicionaLinha(parte.faixaOuSecao == SECAO_VENCIDOS ? "TÍTULOS VENCIDOS" : "TÍTULOS A VENCER");
      m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_ABRE_CABECALHO);
      m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
    }
    // A customer with 100 overdue and 40 to fall due shows 140 in field 103 on both lines, and 100
    // and 40 in field 104.
    const BYTE outra = parte.faixaOuSecao == SECAO_VENCIDOS ? SECAO_A_VENCER : SECAO_VENCIDOS;
    const auto achada = porCodigo.find({std::string(parte.codigo), outra});
    ImprimeLinhaParte(parte, totais[parte.faixaOuSecao],
                      achada != porCodigo.end() ? m_partes[achada->second].valor : CY{});
  }
  // No change of section follows the last line, so its total is printed here; the test protects
  // back() on an empty list.
  if (!m_partes.empty())
    ImprimeTotal(m_partes.back().faixaOuSecao, totais[m_partes.back().faixaOuSecao]);
  ImprimeTotal(TOTAL_GERAL, totais[SECAO_VENCIDOS] + totais[SECAO_A_VENCER]);
}

void CRelPosicaoGeral::ImprimeTotal(int tipo, CY total)
{
  m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
  if (tipo == TOTAL_GERAL)
    m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_FECHA_CABECALHO);
  const char* const legendas[] = {"\xF0TOTAL VENCIDOS", "\xF0TOTAL A VENCER", "\xF0TOTAL DE TÍTULOS EM ABERTO"};
  // Two lines per total: first the caption and amounts, then the share of each band in `total`,
  // with the other columns blank.
  for (int linha = 0; linha < 2; ++linha) {
    const bool primeira = linha == 0;
    m_pMontaRelatorio->InicializaLinha();
    for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
      m_pMontaRelatorio->GetCampoEscolhido(i, &m_wCampoAtual);
      const WORD campo = m_wCampoAtual;
      CString texto;
      if (campo == 101 && primeira) {
        texto = legendas[tipo];
      } else if (campo == 104 && primeira) {
        texto = FormataValor(total);
      } else if (EhCampoDeFaixa(campo)) {
        // One column stands for a band of each section, so the grand total adds the pair: field
        // 108 sums bands 2 and 11. On the second line, a band of 60 in a total of 240 shows 25%.
        const CY vencidos = m_totaisHorizontais[FaixaDoCampo(campo, SECAO_VENCIDOS)];
        const CY aVencer = m_totaisHorizontais[FaixaDoCampo(campo, SECAO_A_VENCER)];
        const CY valor = tipo == SECAO_VENCIDOS ? vencidos : tipo == SECAO_A_VENCER ? aVencer : vencidos + aVencer;
        texto = primeira ? FormataValor(valor) : Percentual(total, valor);
      }
      AdicionaString(texto, LarguraDoCampo(campo), false, CString());
    }
    m_pMontaRelatorio->FinalizaLinha();
  }
  if (tipo == TOTAL_GERAL)
    m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_ABRE_CABECALHO);
}
