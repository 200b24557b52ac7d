// The auxiliary journal's period summary: the 26 lines of a customer or
// supplier journal (opening balance, posted, settled and each kind of
// settlement value, balances), or the movement of each accounting account
// with the general total and the result.
#include "reportserver/accounting/CDiarioAuxiliar.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "framework/CTimer.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Formatacao.h"
#include "servers/store/TextoCampo.h"

namespace {

// Goes in front of the caption in the first cell of the lines both summaries print; the amount
// cells carry no such mark.
constexpr char MARCA[] = "\xF1";
constexpr BYTE LINHA_SEPARADORA = 100;
constexpr WORD PRIMEIRA_POSICAO = 0;
constexpr char RESUMO[] = "RESUMO DO PERÍODO";
// Indexes into the flags of an account's plan: 172 - 164 = 8 for the entry side and 173 - 164 = 9
// for the exit side. An 'S' there puts the account on that side.
constexpr std::size_t MARCA_ENTRADA = 172 - 164;
constexpr std::size_t MARCA_SAIDA = 173 - 164;
// Captions of the "other values" in the company master record: the first
// and second of receivables, then of payables.
constexpr std::size_t LEGENDA_RECEBER = 518;
// Each pair lies end to end, 12 bytes a caption: receivables at 518 and 530, payables at 542 and
// 554.
constexpr std::size_t LEGENDA_PAGAR = 542;
constexpr std::size_t TAMANHO_LEGENDA = 12;

// How a line of the summary shows its amount.
enum class Parenteses { Nunca, Sempre, NoReceber, NoPagar };

// The test is on the formatted text, so a zero amount stays a bare "0,00" and does not become
// "(0,00)".
CString EntreParenteses(const CString& texto) { return texto == "0,00" ? texto : "(" + texto + ")"; }

}  // namespace

// Gives an empty text when the master record cannot be read. The pair is then left unset, so the
// next call tries the read again, and ImprimeResumoCadastros puts a fixed caption in its place.
CString CDiarioAuxiliar::LegendaOutros(bool segunda)
{
  // The master record is read once for the whole report.
  if (!m_legendasOutros) {
    REG_MESTRE_RECPAGPS mestre{};
    if (FAILED(GetMestre(&mestre)))
      return CString();
    const std::size_t inicio = m_cTipoRelatorio == 1 ? LEGENDA_RECEBER : LEGENDA_PAGAR;
    // A caption that fills its 12 bytes has no terminator, so strnlen stops the copy there and
    // keeps the neighbouring caption out of the text.
    const auto legenda = [&](std::size_t posicao) {
      const char* const texto = reinterpret_cast<const char*>(mestre.bytes + posicao);
      return CString(texto, static_cast<int>(strnlen(texto, TAMANHO_LEGENDA)));
    };
    m_legendasOutros = {legenda(inicio), legenda(inicio + TAMANHO_LEGENDA)};
  }
  return (*m_legendasOutros)[segunda ? 1 : 0];
}

void CDiarioAuxiliar::ImprimeResumoPeriodo(WORD filial)
{
  CTimerAuto rastreio(&m_timer, "CDiarioAuxiliar::ImprimeResumoPeriodo");
  m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
  if (Contabil())
    ImprimeResumoContabil(filial);
  else
    ImprimeResumoCadastros();
}

// Builds the whole table of lines first, with the balances worked out from m_totais, then drops
// lines by their position in it according to the detail level and the report kind.
void CDiarioAuxiliar::ImprimeResumoCadastros()
{
  const bool receber = m_cTipoRelatorio == 1;
  const bool deReceber = m_cTipoRelatorio <= 1;
  const auto total = [this](IndiceTotalDiario indice) -> std::optional<CY> { return m_totais[indice]; };
  const auto outros = [this](bool segunda) {
    CString legenda = LegendaOutros(segunda);
    if (legenda.IsEmpty())
      legenda = m_cTipoRelatorio == 1 ? (segunda ? "OUTROS 4" : "OUTROS 3") : (segunda ? "OUTROS 6" : "OUTROS 5");
    legenda.MakeUpper();
    return "          TOTAL " + legenda + ":";
  };
  const TotaisDiario& t = m_totais;
  // The net starts from the settled total, takes off what reduced the payment and adds what
  // increased it: 100,00 settled with 5,00 of discounts and 2,00 of interest gives 97,00. The
  // variations enter as net totals here, while the table lists their active and passive parts
  // apart.
  const CY liquido = t[TOTAL_BAIXADO] - t[ABATIMENTOS] - t[ADIANTAMENTOS_BAIXADOS] - t[COMISSOES] - t[DESCONTOS] -
                     t[DESPESAS_COBRANCA] - t[DEVOLUCOES] - t[INADIMPLENCIA] - t[RETENCOES] + t[JUROS] + t[MULTAS] +
                     t[VARIACAO_CAMBIAL] + t[VARIACAO_MONETARIA] + t[OUTROS_PRIMEIRO] - t[OUTROS_SEGUNDO] -
                     t[TAXA_ADMINISTRATIVA];
  // The balance moves by the settled total, not by the net above: 1.000,00 + 300,00 posted -
  // 400,00 settled = 900,00. The last line of the table then takes off the advances, so 50,00 of
  // them leave 850,00.
  const CY atual = t[SALDO_ANTERIOR] + t[TOTAL_LANCADO] - t[TOTAL_BAIXADO];

  // A line without valor, such as the heading, prints an empty amount cell; zero is a real value
  // and is formatted.
  struct LinhaResumo {
    CString rotulo;
    std::optional<CY> valor;
    Parenteses parenteses = Parenteses::Nunca;
  };
  const auto rotulo = [](bool primeiro, const char* sim, const char* nao) { return CString(primeiro ? sim : nao); };
  // The order is fixed: the loop below picks lines by their index (0 is the heading, 25 the last
  // balance). A line inserted or moved here shifts the numbers tested there, which must change
  // with it.
  const LinhaResumo linhas[] = {
      {RESUMO, std::nullopt},
      {rotulo(deReceber, "SALDO ANTERIOR A RECEBER:", "SALDO ANTERIOR A PAGAR:"), total(SALDO_ANTERIOR)},
      {"          TOTAL LANÇADO:", total(TOTAL_LANCADO)},
      {"          TOTAL BAIXADO:", total(TOTAL_BAIXADO)},
      {rotulo(receber, "          JUROS RECEBIDOS:", "          JUROS PAGOS:"), total(JUROS)},
      {rotulo(receber, "          MULTAS RECEBIDAS:", "          MULTAS PAGAS:"), total(MULTAS)},
      {rotulo(receber, "          DESCONTOS CONCEDIDOS:", "          DESCONTOS RECEBIDOS:"), total(DESCONTOS),
       Parenteses::Sempre},
      {"          RETENÇÕES:", total(RETENCOES), Parenteses::Sempre},
      {"          ADIANTAMENTOS BAIXADOS:", total(ADIANTAMENTOS_BAIXADOS), Parenteses::Sempre},
      {"          ABATIMENTOS:", total(ABATIMENTOS), Parenteses::Sempre},
      {"          DEVOLUÇÕES:", total(DEVOLUCOES), Parenteses::Sempre},
      {"          INADIMPLÊNCIA:", total(INADIMPLENCIA), Parenteses::Sempre},
      {"          COMISSÕES RETIDAS:", total(COMISSOES), Parenteses::Sempre},
      {"          VARIAÇÕES MONETÁRIAS ATIVAS:", total(VARIACAO_MONETARIA_ATIVA), Parenteses::NoPagar},
      {"          VARIAÇÕES MONETÁRIAS PASSIVAS:", total(VARIACAO_MONETARIA_PASSIVA), Parenteses::NoReceber},
      {"          VARIAÇÕES CAMBIAIS ATIVAS:", total(VARIACAO_CAMBIAL_ATIVA), Parenteses::NoPagar},
      {"          VARIAÇÕES CAMBIAIS PASSIVAS:", total(VARIACAO_CAMBIAL_PASSIVA), Parenteses::NoReceber},
      {"          DESPESAS DE COBRANÇAS:", total(DESPESAS_COBRANCA), Parenteses::Sempre},
      {"          DESPESAS CARTORIAIS:", total(DESPESAS_CARTORIAIS)},
      {outros(false), total(OUTROS_PRIMEIRO)},
      {outros(true), total(OUTROS_SEGUNDO), Parenteses::Sempre},
      {"          TAXA ADMINISTRATIVA:", total(TAXA_ADMINISTRATIVA), Parenteses::Sempre},
      {rotulo(receber, "          TOTAL RECEBIDO:", "          TOTAL PAGO:"), liquido},
      {rotulo(deReceber, "SALDO ATUAL A RECEBER:", "SALDO ATUAL A PAGAR:"), atual},
      {"          SALDO DE ADIANTAMENTOS:", total(SALDO_ADIANTAMENTOS)},
      {rotulo(receber, "SALDO A RECEBER:", "SALDO A PAGAR:"), atual - t[SALDO_ADIANTAMENTOS]},
  };

  for (std::size_t numero = 0; numero < std::size(linhas); ++numero) {
    const LinhaResumo& linha = linhas[numero];
    // The short form keeps the heading, opening balance, posted and settled totals (0 to 3) and
    // the current balance (23).
    if (!Detalhado() && numero > 3 && numero != 23)
      continue;
    // Only the settlement kinds, 4 to 21, vanish when zero; totals and balances print even at
    // 0,00. The lower bound also keeps the heading, which has no value, from being dereferenced.
    if (Detalhado() && numero >= 4 && numero <= 21 && linha.valor->int64 == 0)
      continue;
    // Kind 4 has no lines for defaults (11), retained commissions (12), collection expenses (17)
    // and registry expenses (18). This hides the lines alone: the net was computed before the
    // loop.
    if (m_cTipoRelatorio == 4 && (numero == 11 || numero == 12 || numero == 17 || numero == 18))
      continue;
    CString valor;
    if (linha.valor) {
      valor = FormataValor(*linha.valor);
      // The variations depend on the side: passive ones are bracketed in kind 1 and active ones in
      // kind 4. Any other kind shows both bare.
      const bool parenteses = linha.parenteses == Parenteses::Sempre ||
                              (linha.parenteses == Parenteses::NoReceber && m_cTipoRelatorio == 1) ||
                              (linha.parenteses == Parenteses::NoPagar && m_cTipoRelatorio == 4);
      if (parenteses)
        valor = EntreParenteses(valor);
    }
    AdicionaLinhaColunas([&](WORD posicao, WORD coluna) {
      if (posicao == PRIMEIRA_POSICAO)
        return CString(MARCA) + linha.rotulo;
      return coluna == 106 ? valor : CString();
    });
  }
}

// Lists the accounts of m_resumo that moved in the branch, adding up entries and exits on the way
// for the two closing lines. With no accounts it prints nothing, not even the heading.
void CDiarioAuxiliar::ImprimeResumoContabil(WORD filial)
{
  if (m_resumo.empty())
    return;
  // The order is that of the bytes, not of numbers, so "1.10" comes before "1.2". Accounts with
  // equal classifications keep the order they had in m_resumo.
  std::stable_sort(m_resumo.begin(), m_resumo.end(), [](const ContaResumo& a, const ContaResumo& b) {
    return std::strcmp(a.classificacao.c_str(), b.classificacao.c_str()) < 0;
  });
  // Entries go to column 110 and exits to 112; an empty text leaves its cell blank.
  const auto linhaDeTotais = [this](const CString& rotulo, const CString& entrada, const CString& saida) {
    AdicionaLinhaColunas([&](WORD posicao, WORD coluna) {
      if (posicao == PRIMEIRA_POSICAO)
        return CString(MARCA) + rotulo;
      return coluna == 110 ? entrada : coluna == 112 ? saida : CString();
    });
  };
  linhaDeTotais(RESUMO, CString(), CString());

  CY entradas{};
  CY saidas{};
  for (const ContaResumo& conta : m_resumo) {
    // The movement is kept by account and branch together. An account with no movement in this
    // branch counts as zero and gets no line.
    const auto movimento = m_movimentoContabil.find(Chave(conta.conta, filial));
    CY valor = movimento != m_movimentoContabil.end() ? movimento->second : CY{};
    if (valor.int64 == 0)
      continue;
    // An account missing from the plan works with a blank record: its empty classification leads
    // to the "Conta Inexistente" caption, and its flags choose no side.
    const _RegContaPS* const conhecido = PlanoConhecido(conta.conta);
    const _RegContaPS plano = conhecido != nullptr ? *conhecido : _RegContaPS{};
    char lado = 0;
    // With linked accounts the sign picks the side and is then removed: -25,00 becomes an exit of
    // 25,00. Otherwise the plan's flags decide, the entry flag being tested first, and the amount
    // keeps its sign.
    if (m_bVinculadas) {
      lado = valor.int64 > 0 ? 'E' : 'S';
      if (valor.int64 < 0)
        valor = -valor;
    } else if (plano.flags[MARCA_ENTRADA] == 'S') {
      lado = 'E';
    } else if (plano.flags[MARCA_SAIDA] == 'S') {
      lado = 'S';
    }
    const std::string classificacao(TextoDoCampo(plano.classificacao));
    CString rotulo;
    if (classificacao.empty())
      rotulo.Format("          Conta Inexistente: %d", conta.conta);
    else
      rotulo.Format("          %s - %s", classificacao.c_str(), std::string(TextoDoCampo(plano.nome)).c_str());
    const CString texto = FormataValor(valor);
    if (lado == 'E')
      entradas += valor;
    else if (lado == 'S')
      saidas += valor;
    // An account with no side shows "Tipo Inválido" in the entry column and its amount in the exit
    // column, but was added to neither total.
    linhaDeTotais(rotulo, lado == 'E' ? texto : lado == 'S' ? CString() : CString("Tipo Inválido"),
                  lado == 'E' ? CString() : texto);
  }
  linhaDeTotais("TOTAL GERAL", FormataValor(entradas), FormataValor(saidas));
  // Kind 2 takes the result from the entry side: 500,00 in and 300,00 out print 200,00 in the
  // entry column. The other kinds subtract the other way round and print -200,00 in the exit
  // column.
  if (m_cTipoRelatorio == 2)
    linhaDeTotais("RESULTADO", FormataValor(entradas - saidas), CString());
  else
    linhaDeTotais("RESULTADO", CString(), FormataValor(saidas - entradas));
}
