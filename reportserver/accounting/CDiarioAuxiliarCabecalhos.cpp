// The auxiliary journal's headings (branch, date, account), the separator
// of postings and settlements, a settlement's value lines and the account
// and day totals.
#include "reportserver/accounting/CDiarioAuxiliar.h"

#include <cstddef>
#include <cstring>

#include "framework/CTimer.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "servers/store/TextoCampo.h"

namespace {

// Writes the journal's lines that are not rows: branch, day and account headings, the separator
// between postings and settlements, the amounts that make up a settlement, and the account and day
// totals. Every text line goes through AdicionaLinhaColunas, which walks the chosen columns and
// asks a callback for each text, so a text is placed either by its position in the choice or by
// its column code. Balances come from m_saldos and sums from m_totais, which the row loop updates
// between calls. The two total methods zero the sums they print, so each must run once, after the
// last row it covers.
constexpr char MARCA[] = "\xF1";
constexpr BYTE LINHA_SEPARADORA = 100;
constexpr BYTE ABRE_CABECALHO = 250;
constexpr BYTE FECHA_CABECALHO = 251;
constexpr WORD PRIMEIRA_POSICAO = 0;
constexpr WORD TERCEIRA_POSICAO = 2;
// The register's second name and name, as the journal keeps them.
constexpr int TAMANHO_SEGUNDO_NOME = 19;
constexpr int TAMANHO_NOME = 51;

CString Data(WORD data)
{
  char texto[16] = {};
  DataParaString(data, texto, FALSE);
  return texto;
}

CString Marcado(const CString& texto) { return CString(MARCA) + texto; }

// Zero gives an empty cell instead of a formatted zero. The account total uses this for its entry
// and exit columns, while the day total always shows them.
CString ValorSeNaoZero(const CY& valor) { return valor.int64 != 0 ? FormataValor(valor) : CString(); }

// A text field of a register cut to `tamanho` characters.
template <std::size_t N>
std::string Cortado(const char (&campo)[N], int tamanho)
{
  // substr stops at the end of a shorter text, so only names longer than the limit lose
  // characters.
  return std::string(TextoDoCampo(campo).substr(0, static_cast<std::size_t>(tamanho)));
}

}  // namespace

// A column that LarguraColuna does not know has width 0 and gets no cell, but it still counts as a
// position. Positions are therefore indexes in the whole choice, not in the printed cells: with an
// unknown code at position 1, the second printed cell is position 2. m_wCampoAtual is left at the
// last chosen column.
void CDiarioAuxiliar::AdicionaLinhaColunas(const TextoDaColuna& textoDaColuna, bool primeiro)
{
  m_pMontaRelatorio->InicializaLinha();
  m_bPrimeiraLinha = primeiro ? 1 : 0;
  for (WORD posicao = 0; posicao < m_wQtdeCamposEscolhidos; ++posicao) {
    m_pMontaRelatorio->GetCampoEscolhido(posicao, &m_wCampoAtual);
    const WORD largura = LarguraColuna(m_wCampoAtual);
    if (largura != 0)
      AdicionaString(textoDaColuna(posicao, m_wCampoAtual), largura, false, "");
  }
  m_pMontaRelatorio->FinalizaLinha();
  // The flag is cleared here because ImprimeLinha adds its cells without setting it; left on, the
  // next row would declare the columns again.
  m_bPrimeiraLinha = 0;
}

// The branch record is read before the heading is opened, so a failed read returns without leaving
// an opened heading unclosed.
HRESULT CDiarioAuxiliar::ImprimeFilial(WORD filial, bool primeiro)
{
  CTimerAuto rastreio(&m_timer, "CDiarioAuxiliar::ImprimeFilial");
  REG_FILIAL registro{};
  if (const HRESULT hr = GetDadosFilial(filial, &registro); FAILED(hr))
    return hr;
  m_pMontaRelatorio->AdicionaLinhaEspecial(ABRE_CABECALHO);
  CString codigo;
  codigo.Format("Código da Filial: %d", registro.codigo);
  CString nome;
  nome.Format("Nome da Filial: %s", std::string(TextoDoCampo(registro.nome)).c_str());
  // Code and name take one line each, and only the code line may declare the columns; otherwise
  // the first branch would declare them twice.
  for (const CString* texto : {&codigo, &nome}) {
    AdicionaLinhaColunas(
        [&](WORD posicao, WORD) { return posicao == PRIMEIRA_POSICAO ? Marcado(*texto) : CString(); },
        primeiro && texto == &codigo);
  }
  m_pMontaRelatorio->AdicionaLinhaEspecial(FECHA_CABECALHO);
  return S_OK;
}

void CDiarioAuxiliar::ImprimeCabecalho(WORD posicao, const CString& texto, std::initializer_list<ValorDoCampo> valores,
                                       bool primeiro)
{
  m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
  AdicionaLinhaColunas(
      [&](WORD coluna, WORD campo) {
        // The heading text wins over a value: if the column at `posicao` is also listed in
        // `valores`, its amount is not printed. Values whose column was not chosen are dropped
        // without notice.
        if (coluna == posicao)
          return Marcado(texto);
        for (const ValorDoCampo& valor : valores)
          if (valor.first == campo)
            return valor.second;
        return CString();
      },
      primeiro);
}

void CDiarioAuxiliar::ImprimeData(WORD data, bool primeiro)
{
  CTimerAuto rastreio(&m_timer, "CDiarioAuxiliar::ImprimeData");
  CString texto;
  texto.Format("*** DATA: %s ***", static_cast<const char*>(Data(data)));
  ImprimeCabecalho(TERCEIRA_POSICAO, texto, {}, primeiro);
}

// Reads the balance before ImprimeLinhas adds the current row, so the amount under column 106 is
// what the account brings into the day. In the classification variants the text comes from the
// plan record kept while gathering; in the others the person's register is read the first time and
// kept in m_nomes.
HRESULT CDiarioAuxiliar::ImprimeConta(LONG conta, WORD filial)
{
  CTimerAuto rastreio(&m_timer, "CDiarioAuxiliar::ImprimeConta");
  const CY saldo = m_saldos[Chave(conta, filial).Codigo()];
  NomesConta& registro = m_nomes[Chave(conta, filial).Codigo()];
  CString texto;
  if (Contabil()) {
    const _RegContaPS* const plano = PlanoConhecido(conta);
    const std::string classificacao = plano != nullptr ? std::string(TextoDoCampo(plano->classificacao)) : "";
    // A missing plan record also ends up here with an empty classification, so `plano` is
    // dereferenced only in the branch where it is known not to be null.
    if (classificacao.empty())
      texto.Format("Conta Inexistente: %d", conta);
    else
      texto.Format("%s - %s", classificacao.c_str(), std::string(TextoDoCampo(plano->nome)).c_str());
  } else {
    // An empty name means not read yet. A person whose register has an empty name is therefore
    // read again at each heading.
    if (registro.nome.empty()) {
      QVCFRT cadastro{};
      if (const HRESULT hr = LeCFRT(conta, &cadastro); FAILED(hr))
        return hr;
      registro.nome = Cortado(cadastro.nome, TAMANHO_NOME);
      if (cadastro.tipo != 0)
        registro.segundoNome = Cortado(cadastro.documento, TAMANHO_SEGUNDO_NOME);
    }
    // Types 2 and 5 took the other branch, so only 0, 1, 3 and 4 arrive here, and up to 1 means
    // receivables.
    const char* const papel = m_cTipoRelatorio <= 1 ? "Sacado" : "Cedente";
    if (registro.segundoNome.empty())
      texto.Format("%s: %s", papel, registro.nome.c_str());
    else
      texto.Format("%s: %s - %s", papel, registro.nome.c_str(), registro.segundoNome.c_str());
  }
  ImprimeCabecalho(PRIMEIRA_POSICAO, texto, {{106, FormataValor(saldo)}});
  return S_OK;
}

void CDiarioAuxiliar::ImprimeSeparador(WORD tipo)
{
  const CString texto = tipo == 0 ? "Lançamentos" : "Baixas";
  AdicionaLinhaColunas([&](WORD posicao, WORD) { return posicao == TERCEIRA_POSICAO ? texto : CString(); });
}

// The label goes to the third chosen position and the amount under column 109. If 109 is itself in
// the third position, the label takes the cell and the amount is not shown.
void CDiarioAuxiliar::Imprime(const CString& rotulo, CY valor)
{
  AdicionaLinhaColunas([&](WORD posicao, WORD coluna) {
    if (posicao == TERCEIRA_POSICAO)
      return rotulo;
    return coluna == 109 ? FormataValor(valor) : CString();
  });
}

// ImprimeLinhas calls this only for the detailed variants, right after the settlement's row. Each
// amount printed is also added to its period total, so a settlement must pass here once. The order
// of the calls is the order of the printed lines, which is why the positive amounts are split
// around the two variations, the only ones that may be negative.
void CDiarioAuxiliar::ImprimeValores(const tagREG_BAIXAPS& baixa)
{
  CTimerAuto rastreio(&m_timer, "CDiarioAuxiliar::ImprimeValores");
  struct ValorPositivo {
    const char* rotulo;
    std::size_t posicao;  // of the amount in the packed record
    IndiceTotalDiario total;
  };
  const auto imprimePositivos = [&](std::initializer_list<ValorPositivo> valores) {
    for (const ValorPositivo& valor : valores) {
      CY quantia{};
      // The amount is copied out by its offset because a field of a packed record may be
      // unaligned, and a CY pointer or reference to it could not be used portably.
      std::memcpy(&quantia, reinterpret_cast<const BYTE*>(&baixa) + valor.posicao, sizeof quantia);
      // Zero and negative amounts are left out of both the lines and the totals.
      if (quantia.int64 > 0) {
        Imprime(valor.rotulo, quantia);
        m_totais[valor.total] += quantia;
      }
    }
  };
  imprimePositivos({{"Juros", offsetof(tagREG_BAIXAPS, juros), JUROS},
                    {"Multa", offsetof(tagREG_BAIXAPS, multa), MULTAS},
                    {"Desconto", offsetof(tagREG_BAIXAPS, desconto), DESCONTOS},
                    {"Retenções", offsetof(tagREG_BAIXAPS, retencoes), RETENCOES},
                    {"Adiantamento", offsetof(tagREG_BAIXAPS, adiantamento), ADIANTAMENTOS_BAIXADOS},
                    {"Abatimentos", offsetof(tagREG_BAIXAPS, abatimentos), ABATIMENTOS},
                    {"Devoluções", offsetof(tagREG_BAIXAPS, devolucoes), DEVOLUCOES},
                    {"Inadimplência", offsetof(tagREG_BAIXAPS, inadimplencia), INADIMPLENCIA},
                    {"Comissão", offsetof(tagREG_BAIXAPS, comissao), COMISSOES}});
  ImprimeVariacao(baixa.variacaoMonetaria, "Variacao Monetária Ativa", "Variacao Monetária Passiva",
                  VARIACAO_MONETARIA, VARIACAO_MONETARIA_ATIVA, VARIACAO_MONETARIA_PASSIVA);
  ImprimeVariacao(baixa.variacaoCambial, "Variacao Cambial Ativa", "Variacao Cambial Passiva", VARIACAO_CAMBIAL,
                  VARIACAO_CAMBIAL_ATIVA, VARIACAO_CAMBIAL_PASSIVA);
  imprimePositivos({{"Despesa Cobrança", offsetof(tagREG_BAIXAPS, despesaCobranca), DESPESAS_COBRANCA},
                    {"Despesas Cartoriais", offsetof(tagREG_BAIXAPS, despesasCartoriais), DESPESAS_CARTORIAIS}});
  const CString primeira = LegendaOutros(false);
  const CString segunda = LegendaOutros(true);
  // Only types 1 and 4 get here, so anything other than 1 is a payable.
  const bool receber = m_cTipoRelatorio == 1;
  // ValorPositivo keeps only a pointer to its label, so the chosen captions are held in named
  // strings that live until the lines are printed.
  const std::string outros1 = primeira.IsEmpty() ? (receber ? "Valor Outros 3" : "Valor Outros 5") : primeira.Texto();
  const std::string outros2 = segunda.IsEmpty() ? (receber ? "Valor Outros 4" : "Valor Outros 6") : segunda.Texto();
  imprimePositivos({{outros1.c_str(), offsetof(tagREG_BAIXAPS, valorOutros1), OUTROS_PRIMEIRO},
                    {outros2.c_str(), offsetof(tagREG_BAIXAPS, valorOutros2), OUTROS_SEGUNDO},
                    {"Taxa Administrativa", offsetof(tagREG_BAIXAPS, taxaAdministrativa), TAXA_ADMINISTRATIVA}});
}

// The net total keeps the sign, while the line and the gain or loss total take the absolute
// amount. For a payable (type 4) with a variation of -50, both sides of the comparison are false,
// so it is a gain: the net total falls by 50, the active label is printed with 50 and the gains
// rise by 50. The same -50 on a receivable is a loss.
void CDiarioAuxiliar::ImprimeVariacao(CY valor, const char* ativa, const char* passiva, IndiceTotalDiario liquido,
                                      IndiceTotalDiario ganhos, IndiceTotalDiario perdas)
{
  if (valor.int64 == 0)
    return;
  m_totais[liquido] += valor;
  // A gain of a receivable is a positive variation; of a payable, a negative one.
  const bool ganho = (m_cTipoRelatorio == 1) == (valor.int64 > 0);
  const CY quantia = valor.int64 > 0 ? valor : -valor;
  Imprime(ganho ? ativa : passiva, quantia);
  m_totais[ganho ? ganhos : perdas] += quantia;
}

// The name comes from what ImprimeConta stored in m_nomes, so the account's heading must have been
// printed first. The classification variants never fill that name and take it from the plan; an
// account without a plan record prints "Total" with no name.
void CDiarioAuxiliar::ImprimeTotalConta(LONG conta, WORD filial)
{
  CTimerAuto rastreio(&m_timer, "CDiarioAuxiliar::ImprimeTotalConta");
  const CY saldo = m_saldos[Chave(conta, filial).Codigo()];
  std::string nome = m_nomes[Chave(conta, filial).Codigo()].nome;
  if (Contabil()) {
    const _RegContaPS* const plano = PlanoConhecido(conta);
    nome = plano != nullptr ? std::string(TextoDoCampo(plano->nome)) : std::string();
  }
  CString texto;
  texto.Format("Total %s", nome.c_str());
  ImprimeCabecalho(PRIMEIRA_POSICAO, texto,
                   {{106, FormataValor(saldo)},
                    {109, FormataValor(m_totais[BAIXADO_CONTA])},
                    {110, ValorSeNaoZero(m_totais[ENTRADA_CONTA])},
                    {111, FormataValor(m_totais[LANCADO_CONTA])},
                    {112, ValorSeNaoZero(m_totais[SAIDA_CONTA])}});
  // Zeroed only after printing, so that the next account, or the same account on its next day,
  // starts from nothing. The balance in m_saldos is not touched and carries on.
  m_totais.Zera({BAIXADO_CONTA, ENTRADA_CONTA, LANCADO_CONTA, SAIDA_CONTA});
}

// Column 106 is the sum of the balances FechaConta added, so the day's last account must be closed
// before this runs. Accounts without rows on the day are not in it.
void CDiarioAuxiliar::ImprimeTotalDia(WORD data)
{
  CTimerAuto rastreio(&m_timer, "CDiarioAuxiliar::ImprimeTotalDia");
  CString texto;
  texto.Format("TOTAL DO DIA %s", static_cast<const char*>(Data(data)));
  CString movimento = FormataValor(m_totais[MOVIMENTO_DIA]);
  // A negative movement is shown in parentheses instead of with a minus sign, as settlements are
  // in column 108 of the rows: -80 appears as 80 in parentheses.
  if (movimento.Left(1) == "-")
    movimento = "(" + movimento.Mid(1) + ")";
  ImprimeCabecalho(PRIMEIRA_POSICAO, texto,
                   {{106, FormataValor(m_totais[SALDOS_DO_DIA])},
                    {108, movimento},
                    {109, FormataValor(m_totais[BAIXADO_DIA])},
                    {110, FormataValor(m_totais[ENTRADA_DIA])},
                    {111, FormataValor(m_totais[LANCADO_DIA])},
                    {112, FormataValor(m_totais[SAIDA_DIA])}});
  m_totais.Zera({MOVIMENTO_DIA, SALDOS_DO_DIA, LANCADO_DIA, BAIXADO_DIA, ENTRADA_DIA, SAIDA_DIA});
}
