// The balance blocks of the cash bulletin, per account and over all of
// them, and the grouped tables of the opening and closing balances.
#include "reportserver/treasury/CBoletimDeCaixa.h"

#include <array>
#include <optional>

#include "framework/CurrencyOperadores.h"
#include "framework/Formatacao.h"

namespace {

constexpr BYTE LINHA_SEPARADORA = 100;
constexpr BYTE FIM_DE_TABELA = 250;
constexpr BYTE INICIO_DE_TABELA = 251;
constexpr char MARCA_ROTULO = '\xF1';

// ImprimeLinhaSaldo compares labels with these four constants to decide which figures a line
// shows, so they act as keys as well as printed text. Callers must pass the constants themselves.
constexpr char SALDO_ANTERIOR[] = "SALDO ANTERIOR";
constexpr char SALDO_ATUAL[] = "SALDO ATUAL";
constexpr char VALOR_TOTAL[] = "Valor Total Lançado";
constexpr char QUANTIDADE[] = "Quantidade de Lançamentos";

// One line of a balance block: its label and the two values (none: empty).
struct LinhaBloco {
  const char* rotulo;
  // An absent value prints a blank cell, while a present zero is formatted as an amount.
  std::optional<CY> entradas;
  std::optional<CY> saidas;
};

CString Quantidade(WORD quantidade)
{
  CString texto;
  texto.Format("%d", static_cast<int>(quantidade));
  return texto;
}

}  // namespace

// Adds the six statement figures only. The opening balance, entries and exits of the sum are left
// untouched, so the caller has to total those itself.
void CBoletimDeCaixa::SomaExtratos(const Saldos& conta, Saldos& soma)
{
  soma.extratoAnterior += conta.extratoAnterior;
  soma.entradasNaoConciliadasAntes += conta.entradasNaoConciliadasAntes;
  soma.saidasNaoConciliadasAntes += conta.saidasNaoConciliadasAntes;
  soma.extratoAtual += conta.extratoAtual;
  soma.entradasNaoConciliadasFim += conta.entradasNaoConciliadasFim;
  soma.saidasNaoConciliadasFim += conta.saidasNaoConciliadasFim;
}

void CBoletimDeCaixa::ImprimeBlocoSaldos(const Saldos& saldos)
{
  CTimerAuto rastreio(&m_timer, "CBoletimDeCaixa::ImprimeBlocoSaldos");
  // With an opening balance of 100, entries of 50 and exits of 30, the current balance is 120. The
  // TOTAL row then shows 150 on both sides, 100 + 50 and 30 + 120, which balance by construction.
  const CY atual = saldos.anterior + saldos.entradas - saldos.saidas;
  const std::array<LinhaBloco, 9> linhas = {{
      {"SALDO ANTERIOR:", saldos.anterior, std::nullopt},
      {"TOTAL ENTRADAS:", saldos.entradas, std::nullopt},
      {"TOTAL SAÍDAS:", std::nullopt, saldos.saidas},
      {"SALDO ATUAL:", std::nullopt, atual},
      {"TOTAL:", saldos.anterior + saldos.entradas, saldos.saidas + atual},
      {"SALDO ANTERIOR EXTRATO:", saldos.extratoAnterior, std::nullopt},
      {"LANÇAMENTOS NÃO CONCILIADOS ANTERIOR:", saldos.entradasNaoConciliadasAntes,
       saldos.saidasNaoConciliadasAntes},
      {"SALDO ATUAL EXTRATO:", std::nullopt, saldos.extratoAtual},
      {"LANÇAMENTOS NÃO CONCILIADOS ATUAL:", saldos.entradasNaoConciliadasFim, saldos.saidasNaoConciliadasFim},
  }};
  // The order of the rows matters: the first five are the cash figures and the rest, from index 5,
  // are statement figures printed only with reconciliation. A row inserted among the first five
  // means changing this 5, the separator test and the format test below.
  const std::size_t quantidade = m_conciliacao ? linhas.size() : 5;
  for (std::size_t k = 0; k < quantidade; ++k) {
    if (k == 5)
      m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
    const LinhaBloco& linha = linhas[k];
    const auto valor = [k](const std::optional<CY>& v) {
      if (!v)
        return CString();
      return k <= 4 ? FormataValorDecimais(*v, 2) : FormataValor(*v);
    };
    m_pMontaRelatorio->InicializaLinha();
    for (WORD posicao = 0; posicao < m_wQtdeCamposEscolhidos; ++posicao) {
      m_pMontaRelatorio->GetCampoEscolhido(posicao, &m_wCampoAtual);
      CString texto;
      // The label goes in field 103, and in 104 only when the layout has no 103, so it appears
      // once in a row.
      if (m_wCampoAtual == 103 || (m_wCampoAtual == 104 && !m_campo103))
        texto = linha.rotulo;
      else if (m_wCampoAtual == 107)
        texto = valor(linha.entradas);
      else if (m_wCampoAtual == 108)
        texto = valor(linha.saidas);
      AdicionaString(texto, LarguraCampoBoletim(m_wCampoAtual), false, "");
    }
    m_pMontaRelatorio->FinalizaLinha();
    m_bPrimeiraLinha = 0;
  }
}

// The opening table uses balances known before the entries. The closing one reads saldoCorrente
// and m_agrupados, so both must already include the printed entries when moment 0 is requested.
HRESULT CBoletimDeCaixa::ImprimeSaldosAgrupados(BYTE momento, bool somenteComItens)
{
  CTimerAuto rastreio(&m_timer, "CBoletimDeCaixa::ImprimeSaldosAgrupados");
  const bool abertura = momento == 1;
  m_pMontaRelatorio->AdicionaLinhaEspecial(INICIO_DE_TABELA);
  if (!abertura) {
    // The zero amount is only a filler: for these two labels the figures come from m_agrupados.
    ImprimeLinhaSaldo(VALOR_TOTAL, CY{});
    ImprimeLinhaSaldo(QUANTIDADE, CY{});
    m_pMontaRelatorio->AdicionaLinhaEspecial(FIM_DE_TABELA);
    m_pMontaRelatorio->AdicionaLinha("");
  }
  ImprimeLinhaSaldo(abertura ? SALDO_ANTERIOR : SALDO_ATUAL, CY{});
  CY total{};
  // An empty account list means no filter, so all accounts pass, subject to the items test.
  const std::set<LONG> lista(m_listaContas.begin(), m_listaContas.end());
  for (const ContaBoletim& conta : m_contas) {
    if ((somenteComItens && !conta.temItens) || (!lista.empty() && !lista.contains(conta.codigo)))
      continue;
    const CY saldo = abertura ? conta.saldos.anterior : conta.saldoCorrente;
    ImprimeLinhaSaldo(conta.cabecalho, saldo);
    // Only accounts that pass the filters enter the grand total, and only with their cash balance;
    // the statement figures below are shown but not summed.
    total += saldo;
    if (m_conciliacao) {
      const Saldos& saldos = conta.saldos;
      ImprimeLinhaSaldo("          Saldo do Extrato Bancário", abertura ? saldos.extratoAnterior : saldos.extratoAtual);
      ImprimeLinhaSaldo("          Entradas Não Conciliadas",
                        abertura ? saldos.entradasNaoConciliadasAntes : saldos.entradasNaoConciliadasFim);
      ImprimeLinhaSaldo("          Saídas Não Conciliadas",
                        abertura ? saldos.saidasNaoConciliadasAntes : saldos.saidasNaoConciliadasFim);
      m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
    }
  }
  ImprimeLinhaSaldo("TOTAL GERAL", total);
  m_pMontaRelatorio->AdicionaLinhaEspecial(FIM_DE_TABELA);
  m_pMontaRelatorio->AdicionaLinha("");
  return S_OK;
}

// The label decides the cells. Heading lines carry no figures, the total and quantity lines fill
// both 107 and 108, and other lines show their amount in 108 alone. An account balance of 120
// therefore leaves 107 blank.
HRESULT CBoletimDeCaixa::ImprimeLinhaSaldo(const CString& rotulo, CY valor)
{
  CTimerAuto rastreio(&m_timer, "CBoletimDeCaixa::ImprimeLinhaSaldo");
  const bool cabecalho = rotulo == SALDO_ANTERIOR || rotulo == SALDO_ATUAL;
  const bool totalLancado = rotulo == VALOR_TOTAL;
  const bool quantidade = rotulo == QUANTIDADE;
  m_pMontaRelatorio->InicializaLinha();
  for (WORD posicao = 0; posicao < m_wQtdeCamposEscolhidos; ++posicao) {
    m_pMontaRelatorio->GetCampoEscolhido(posicao, &m_wCampoAtual);
    CString texto;
    if (m_wCampoAtual == 103 || (m_wCampoAtual == 104 && !m_campo103)) {
      texto = CString(MARCA_ROTULO) + rotulo;
    } else if (m_wCampoAtual == 107) {
      if (totalLancado)
        texto = FormataValor(m_agrupados.totalEntradas);
      else if (quantidade)
        texto = Quantidade(m_agrupados.entradas);
    } else if (m_wCampoAtual == 108 && !cabecalho) {
      texto = totalLancado ? FormataValor(m_agrupados.totalSaidas)
              : quantidade ? Quantidade(m_agrupados.saidas)
                           : FormataValor(valor);
    }
    AdicionaString(texto, LarguraCampoBoletim(m_wCampoAtual), false, "");
  }
  m_pMontaRelatorio->FinalizaLinha();
  m_bPrimeiraLinha = 0;
  return S_OK;
}
