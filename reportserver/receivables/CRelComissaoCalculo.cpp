/*
 * Turns titles, with their settlements and commission entries, into commission lines and picks out
 * one representative's lines for output. CarregaLinhas walks the titles once and fills
 * m_linhasPorRepresentante through LinhaDoTitulo. CarregaInfoComissaoRepresentante then copies one
 * representative's lines into m_linhas, and Classifica makes the named, sorted copy
 * m_linhasOrdenadas. The load must therefore come before the first selection. Amounts are CY
 * values, integers in ten-thousandths: 1.00 is held as 10000.
 */
#include <algorithm>
#include <cstring>

#include "framework/Conversoes.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Juros.h"
#include "reportserver/receivables/CRelComissao.h"
#include "reportserver/receivables/CRelComissaoRegistros.h"

namespace {

// Both ends belong to the period, so a title issued on the last day still counts.
bool NoPeriodo(WORD data, WORD inicio, WORD fim) { return data >= inicio && data <= fim; }

bool Positivo(CY valor) { return valor.int64 > 0; }

// Whether any commission entry of the title is the representative's.
bool TemComissaoDo(CRecPagTes& recPagTes, LONG indice, LONG representante)
{
  for (WORD c = 0, quantidade = recPagTes.GetQuantidadeComissoes(indice); c < quantidade; ++c)
    if (recPagTes.GetComissao(indice, c).clienteFornecedor == representante)
      return true;
  return false;
}

// What the settlements of a title bring to its line.
struct BaixasDoPeriodo {
  bool algumaNoPeriodo = false;
  int contadas = 0;
};

}  // namespace

LONG CRelComissao::NumeroRepresentante(const CString& codigo)
{
  LONG representante = 0;
  ConverteParaLong(codigo, &representante);
  return representante;
}

LONG CRelComissao::CarregaLinhas(const REG_SELECAO_TITULOS& selecao, const std::vector<LONG>& representantes)
{
  CTimerAuto rastreio(&m_timer, "CRelComissao::CarregaLinhas");
  m_linhasPorRepresentante.clear();
  // Indexing creates an empty entry for each requested representative. The walk below goes over
  // these entries, so a number requested twice still gets its lines once.
  for (const LONG representante : representantes)
    m_linhasPorRepresentante[representante];
  LONG titulos = 0;
  m_recPagTes.PercorreTitulos(selecao, TITULOS_POR_BLOCO, [&]() -> HRESULT {
    // Indices restart at 0 on each call of this callback, since they count within the titles held
    // at that moment; only titulos runs on across calls. It counts titles read, not lines: one
    // title may give lines to several representatives or to none.
    for (LONG indice = 0, quantidade = m_recPagTes.GetQuantidadeTitulos(); indice < quantidade; ++indice) {
      ++titulos;
      for (auto& [representante, linhas] : m_linhasPorRepresentante) {
        // LinhaDoTitulo adds onto the line and may return false with it half filled, so each title
        // and representative pair needs a fresh zeroed one.
        REG_LINHA_COMISSAO linha{};
        if (LinhaDoTitulo(indice, representante, linha))
          linhas.push_back(linha);
      }
    }
    return S_OK;
  });
  return titulos;
}

bool CRelComissao::LinhaDoTitulo(LONG indice, LONG representante, REG_LINHA_COMISSAO& linha)
{
  const char regra = RegraRecebimento(m_regMestre);
  // A title without an entry of the representative gives no line: its
  // settlements are not read.
  if (!TemComissaoDo(m_recPagTes, indice, representante))
    return false;
  const tagREG_RECPAGPS titulo = m_recPagTes.GetTitulo(indice);
  const bool emitidoNoPeriodo = NoPeriodo(titulo.emissao, m_iDataInicial, m_iDataFinal);

  BaixasDoPeriodo baixas;
  bool primeiraDevolucao = true;
  for (WORD b = 0, quantidade = m_recPagTes.GetQuantidadeBaixas(indice); b < quantidade; ++b) {
    const tagREG_BAIXAPS baixa = m_recPagTes.GetBaixa(indice, b);
    if (!NoPeriodo(DataQueConta(baixa, regra), m_iDataInicial, m_iDataFinal))
      continue;
    linha.vRecebido = SomaCy(linha.vRecebido, baixa.valorPrincipal);
    // Each counted settlement overwrites the dates, so the last one's remain. With more than one,
    // iDataBaixa is cleared after the loop and iVariasBaixas set instead.
    linha.iDataBaixa = baixa.dataBaixa;
    linha.iSegundaDataBaixa = baixa.disponibilidade != 0 ? baixa.disponibilidade : baixa.dataBaixa;
    baixas.algumaNoPeriodo = true;
    ++baixas.contadas;
    if (Positivo(baixa.devolucoes) || Positivo(baixa.abatimentos)) {
      linha.vDevolvido = SomaCy(linha.vDevolvido, SomaCy(baixa.devolucoes, baixa.abatimentos));
      // One settlement with a return keeps its date. A second one sets the date to 0 and raises
      // the flag, and further ones leave it so because primeiraDevolucao stays false.
      if (primeiraDevolucao) {
        linha.iDataDevolucao = baixa.dataBaixa;
        primeiraDevolucao = false;
      } else {
        linha.iDataDevolucao = 0;
        linha.iVariasDevolucoes = 1;
      }
    }
  }
  if (baixas.contadas > 1) {
    linha.iVariasBaixas = 1;
    linha.iDataBaixa = 0;
  }
  // Kept before vDevolvido can be emptied below: DeducaoDaLinha computes the commission deduction
  // from this amount.
  linha.vDevolvidoBruto = linha.vDevolvido;

  CY brutoRecebimento{};
  for (WORD c = 0, quantidade = m_recPagTes.GetQuantidadeComissoes(indice); c < quantidade; ++c) {
    const tagREG_RECPAGPS comissao = m_recPagTes.GetComissao(indice, c);
    if (comissao.clienteFornecedor != representante)
      continue;
    const char tipo = TipoComissao(comissao);
    // Mode 1 drops the receipt entries and mode 2 the invoicing entries; with other values both
    // kinds stay.
    if ((m_cComissao == 1 && tipo == COMISSAO_RECEBIMENTO) || (m_cComissao == 2 && tipo == COMISSAO_FATURAMENTO))
      continue;
    const CY valor = comissao.valorTitulo;
    const CY deducao = comissao.valorBaixado;
    const CY percentual = PercentualComissao(comissao);
    if (tipo == COMISSAO_RECEBIMENTO) {
      // The receipt commission counts only if some settlement fell in the period, while the
      // deductions add up regardless. brutoRecebimento leaves the deduction out because the rate
      // at the end is taken from the gross value.
      if (baixas.algumaNoPeriodo) {
        linha.vComissaoRecebimento += valor - deducao;
        brutoRecebimento += valor;
      }
      linha.vDeducoesRecebimento += deducao;
      // A stored percentage replaces what was gathered so far; without one, the entry's share of
      // the title is added. On a title of 1000.00, entries of 30.00 and 20.00 without a stored
      // percentage give 3 % + 2 % = 5 %.
      linha.vPercentualRecebimento = percentual.int64 != 0
                                         ? percentual
                                         : linha.vPercentualRecebimento + CalculaPercentual(titulo.valorTitulo, valor, -1);
    } else if (tipo == COMISSAO_FATURAMENTO) {
      if (emitidoNoPeriodo)
        linha.vComissaoFaturamento += valor - deducao;
      linha.vDeducoesFaturamento += deducao;
      linha.vPercentualFaturamento = percentual.int64 != 0
                                         ? percentual
                                         : linha.vPercentualFaturamento + CalculaPercentual(titulo.valorTitulo, valor, 2);
    }
  }
  const bool temDeducoes = Positivo(linha.vDeducoesFaturamento) || Positivo(linha.vDeducoesRecebimento);
  // A line without commission survives only when it has both a return in the period and a
  // deduction, so that the deduction still reaches the report.
  if (!Positivo(linha.vComissaoFaturamento) && !Positivo(linha.vComissaoRecebimento) &&
      !(Positivo(linha.vDevolvido) && temDeducoes))
    return false;

  linha.lCliente = titulo.clienteFornecedor;
  linha.lOrigem = titulo.referencia266;
  linha.bModuloOrigem = titulo.marcaNaoCopiada;
  std::memcpy(linha.szDocumento, titulo.numeroTitulo, sizeof linha.szDocumento);
  // The copy fills the whole field, so the terminator is forced; a number as long as the field
  // loses its last character.
  linha.szDocumento[sizeof linha.szDocumento - 1] = '\0';
  linha.iEmissao = titulo.emissao;
  linha.iVencimento = titulo.vencimento;
  linha.vValorTitulo = CY(titulo.valorTitulo);
  linha.vValorFaturado = linha.vValorTitulo;

  const bool fora = !emitidoNoPeriodo;
  // Received means net of returns and never goes below zero: 800.00 received with 1000.00 returned
  // gives 0, and the settlement date and flag are then cleared too.
  linha.vRecebido -= linha.vDevolvido;
  if (linha.vRecebido.int64 < 0)
    linha.vRecebido = CY{};
  if (linha.vRecebido.int64 == 0) {
    linha.iDataBaixa = 0;
    linha.iVariasBaixas = 0;
  }
  bool recebimentoFora = false;
  if (linha.iVariasBaixas == 0 && linha.iDataBaixa > 0) {
    const WORD conta = regra == 'B' ? linha.iDataBaixa : linha.iSegundaDataBaixa;
    if (!NoPeriodo(conta, m_iDataInicial, m_iDataFinal)) {
      linha.iDataBaixa = 0;
      linha.iVariasBaixas = 0;
      linha.vRecebido = CY{};
      recebimentoFora = true;
    }
  }
  // A return is dated by its settlement date, but outside rule 'B' the settlement was let in by
  // its second date. Settled on 30 January with a second date of 2 February, it counts for a
  // February period, yet its return is dropped here. vRecebido stays reduced by it. Several
  // returns have date 0 and skip this test.
  if (linha.iDataDevolucao > 0 && !NoPeriodo(linha.iDataDevolucao, m_iDataInicial, m_iDataFinal)) {
    linha.vDevolvido = CY{};
    linha.iDataDevolucao = 0;
    linha.iVariasDevolucoes = 0;
  }

  // The invoiced value appears only for a title issued in the period that earned invoicing
  // commission.
  if (fora || linha.vComissaoFaturamento.int64 == 0)
    linha.vValorFaturado = CY{};
  if (linha.vPercentualFaturamento.int64 == 0 || linha.vValorFaturado.int64 == 0 || fora)
    linha.vComissaoFaturamento = CY{};

  // The sum gathered above serves here only as a condition; the commission is recomputed on what
  // was really received. A title of 1000.00 with a gross commission of 50.00 gives 5 %, so 400.00
  // received yields 20.00.
  if (linha.vPercentualRecebimento.int64 != 0 && linha.vComissaoRecebimento.int64 != 0 &&
      linha.vRecebido.int64 != 0 && !recebimentoFora)
    linha.vComissaoRecebimento =
        CalculaValorPercentual(linha.vRecebido, CalculaPercentual(linha.vValorTitulo, brutoRecebimento, -1), 2);
  else
    linha.vComissaoRecebimento = CY{};
  return true;
}

int CRelComissao::CarregaInfoComissaoRepresentante(const CString& codigo)
{
  CTimerAuto rastreio(&m_timer, "CRelComissao::CarregaInfoComissaoRepresentante");
  // Uses find, since indexing would add an entry for an unknown representative. The lines are
  // copied, so the same representative can be selected again without a new load.
  const auto lidas = m_linhasPorRepresentante.find(NumeroRepresentante(codigo));
  m_linhas = lidas != m_linhasPorRepresentante.end() ? lidas->second : std::vector<REG_LINHA_COMISSAO>{};
  Classifica();
  // 1 means that the representative has no lines, 0 that there are some.
  return m_linhas.empty() ? 1 : 0;
}

void CRelComissao::Classifica()
{
  CTimerAuto rastreio(&m_timer, "CRelComissao::Classifica");
  m_linhasOrdenadas = m_linhas;
  for (REG_LINHA_COMISSAO& linha : m_linhasOrdenadas) {
    const CString nome = GetNomeCFRT(linha.lCliente);
    // Clearing the field and copying one byte less than its size keeps the name terminated. Longer
    // names are cut, and the sort compares the cut form.
    std::memset(linha.szNomeCliente, 0, sizeof linha.szNomeCliente);
    std::strncpy(linha.szNomeCliente, nome, sizeof linha.szNomeCliente - 1);
  }
  // Lines equal on every key keep the server's order.
  std::stable_sort(m_linhasOrdenadas.begin(), m_linhasOrdenadas.end(),
                   [](const REG_LINHA_COMISSAO& a, const REG_LINHA_COMISSAO& b) {
                     // Client name first, then issue date, then document number. The texts compare
                     // byte by byte, so document "10" comes before "9".
                     if (const int nomes = std::strcmp(a.szNomeCliente, b.szNomeCliente); nomes != 0)
                       return nomes < 0;
                     if (a.iEmissao != b.iEmissao)
                       return a.iEmissao < b.iEmissao;
                     return std::strcmp(a.szDocumento, b.szDocumento) < 0;
                   });
}
