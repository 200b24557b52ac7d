// The auxiliary journal's rows in key order: branch, date and account
// breaks with their headings and totals, the running balance of each
// account, and the journal line of each posting or settlement.
#include "reportserver/accounting/CDiarioAuxiliar.h"

#include <optional>

#include "com/BstrPtr.h"
#include "framework/CTimer.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "framework/Historico.h"
#include "framework/ValoresTitulo.h"
#include "servers/store/TextoCampo.h"

namespace {

// Prints the gathered rows in one pass and detects the breaks by comparing each row with the
// branch, day and account currently open. A break closes from the inside out, account, then day,
// then branch summary, and opens the other way round, because each total line uses what the inner
// one has summed. Each row is first added to its account's balance and to m_totais, then printed
// column by column, so its balance column already includes it. The rows must arrive sorted by key;
// out of order, the same day or account would be opened and totalled several times.
constexpr WORD BAIXA = 1;
// Stands for "no day open": while dataAtual holds it, a new date opens without closing a previous
// one.
constexpr WORD DATA_INICIAL = 1;
constexpr BYTE QUEBRA_PAGINA = 1;

CString Data(WORD data)
{
  char texto[16] = {};
  DataParaString(data, texto, FALSE);
  return texto;
}

// "0326-000042": month/year without the slash and the number.
CString Identificacao(WORD mesAno, LONG numero)
{
  char texto[16] = {};
  MesAnoParaString(mesAno, texto, FALSE);
  CString identificacao;
  // The number is padded to six digits but never cut, so 1234567 prints all seven.
  identificacao.Format("%s-%06d", texto, numero);
  identificacao.Replace("/", "");
  return identificacao;
}

}  // namespace

// Shared by the row and the heading lines, so both skip the same columns and their cells stay
// aligned. Width 0 means the code is unknown and gets no cell; a new column needs a width here as
// well as its text in TextoColuna.
WORD CDiarioAuxiliar::LarguraColuna(WORD coluna) const
{
  switch (coluna) {
    case 101:
    case 102:
    case 105:
    case 107:
      return 128;
    case 103:
      return 4;
    case 104:
      return 512;
    case 106:
    case 108:
    case 109:
    case 110:
    case 111:
    case 112:
      return 16;
    default:
      return 0;
  }
}

// Needs at least one row, because the closing steps after the loop run unconditionally and would
// total account 0 on the initial date. A failure returns at once, leaving the lines already
// written in the report.
HRESULT CDiarioAuxiliar::ImprimeLinhas()
{
  CTimerAuto rastreio(&m_timer, "CDiarioAuxiliar::ImprimeLinhas");
  WORD filialAtual = 0;
  bool filialAberta = false;
  WORD dataAtual = DATA_INICIAL;
  LONG contaAtual = 0;
  // The columns are declared by the first heading line of the journal: the branch heading when
  // separated, otherwise the first date. Clearing the flag there keeps later headings from
  // declaring them again.
  bool primeiro = true;
  const LinhaDiario* anterior = nullptr;
  for (const LinhaDiario& linha : m_linhas) {
    // The detailed variants announce each run of postings or settlements, so a change of kind asks
    // for a separator. Closing a day or an account below asks for one too, even if the kind stays
    // the same.
    bool separador = Detalhado() && (anterior == nullptr || anterior->tipo != linha.tipo);
    if (m_bSeparaFilial && (!filialAberta || linha.filial != filialAtual)) {
      if (filialAberta) {
        FechaConta(contaAtual, filialAtual);
        ImprimeTotalDia(dataAtual);
        ImprimeResumoPeriodo(filialAtual);
        // Back to the initial state, so that the date test below opens the new branch's first day
        // without closing the old branch's account and day a second time.
        contaAtual = 0;
        dataAtual = DATA_INICIAL;
        // Clears every total, so it must come after the old branch's summary and before the new
        // branch's opening amounts are set.
        m_totais.Zera();
        m_pMontaRelatorio->AdicionaLinhaEspecial(QUEBRA_PAGINA);
      }
      filialAtual = linha.filial;
      filialAberta = true;
      // A branch with nothing before the period has no entry in the map; the lookup creates one
      // with zero.
      m_totais[SALDO_ANTERIOR] = m_anteriorFilial[filialAtual];
      m_totais[SALDO_ADIANTAMENTOS] = m_adiantamentosFilial[filialAtual];
      if (const HRESULT hr = ImprimeFilial(filialAtual, primeiro); FAILED(hr))
        return hr;
      primeiro = false;
    }
    // A new day closes and reopens the account even if it is the same one, so each day shows its
    // own heading and total. contaAtual is set here as well, so the account test is not needed for
    // this row.
    if (linha.data != dataAtual) {
      if (dataAtual != DATA_INICIAL) {
        FechaConta(contaAtual, filialAtual);
        separador = separador || Detalhado();
        ImprimeTotalDia(dataAtual);
      }
      dataAtual = linha.data;
      contaAtual = linha.conta;
      ImprimeData(dataAtual, primeiro);
      primeiro = false;
      if (const HRESULT hr = ImprimeConta(contaAtual, linha.filial); FAILED(hr))
        return hr;
    } else if (linha.conta != contaAtual) {
      FechaConta(contaAtual, filialAtual);
      separador = separador || Detalhado();
      contaAtual = linha.conta;
      if (const HRESULT hr = ImprimeConta(contaAtual, linha.filial); FAILED(hr))
        return hr;
    }

    // Taken after the headings, so ImprimeConta has shown the balance without this row and
    // ImprimeLinha will show it with the row included.
    CY& saldo = m_saldos[Chave(linha.conta, linha.filial).Codigo()];
    SomaLinha(linha, saldo);
    if (separador)
      ImprimeSeparador(linha.tipo);
    // Every row needs a valid title index, and a settlement row a valid settlement index too. Both
    // default to -1, which the cast would turn into an enormous position.
    const tagREG_RECPAGPS titulo = m_titulos.Registro(static_cast<std::size_t>(linha.indiceTitulo));
    std::optional<tagREG_BAIXAPS> baixa;
    if (linha.tipo == BAIXA)
      baixa = m_baixas.Registro(static_cast<std::size_t>(linha.indiceBaixa));
    if (const HRESULT hr = ImprimeLinha(linha, titulo, baixa ? &*baixa : nullptr, saldo); FAILED(hr))
      return hr;
    if (Detalhado() && baixa)
      ImprimeValores(*baixa);
    anterior = &linha;
  }
  FechaConta(contaAtual, filialAtual);
  ImprimeTotalDia(dataAtual);
  // Branch 0 stands for the whole journal when it is not separated.
  ImprimeResumoPeriodo(m_bSeparaFilial ? filialAtual : WORD{0});
  return S_OK;
}

// A posting raises the balance and the day's movement, and a settlement lowers both, while the
// posted and settled totals only gather amounts as they come. From a balance of 100, a posting of
// 50 and a settlement of 30 leave a balance of 120, a movement of 20, 50 posted and 30 settled.
void CDiarioAuxiliar::SomaLinha(const LinhaDiario& linha, CY& saldo)
{
  if (linha.tipo == BAIXA) {
    saldo -= linha.valor;
    m_totais[MOVIMENTO_DIA] -= linha.valor;
    for (const IndiceTotalDiario indice : {TOTAL_BAIXADO, BAIXADO_DIA, BAIXADO_CONTA})
      m_totais[indice] += linha.valor;
  } else {
    saldo += linha.valor;
    for (const IndiceTotalDiario indice : {TOTAL_LANCADO, MOVIMENTO_DIA, LANCADO_DIA, LANCADO_CONTA})
      m_totais[indice] += linha.valor;
  }
  // The side comes from the account's plan marks, not from the kind of row, so postings and
  // settlements add to the same side total. A row without a side adds to neither.
  if (linha.lado == 'E') {
    m_totais[ENTRADA_DIA] += linha.valor;
    m_totais[ENTRADA_CONTA] += linha.valor;
  } else if (linha.lado == 'S') {
    m_totais[SAIDA_DIA] += linha.valor;
    m_totais[SAIDA_CONTA] += linha.valor;
  }
}

// Call once per account and day, before ImprimeTotalDia: a second call would count the balance
// twice in the day's sum. The synthetic variants print no account line but still need the balance
// added.
void CDiarioAuxiliar::FechaConta(LONG conta, WORD filial)
{
  m_totais[SALDOS_DO_DIA] += m_saldos[Chave(conta, filial).Codigo()];
  if (!Sintetico())
    ImprimeTotalConta(conta, filial);
}

// A column that fails does not stop the line: the remaining cells are added and the line is
// finished, so the builder is not left with an open line. The first failure is kept and returned.
HRESULT CDiarioAuxiliar::ImprimeLinha(const LinhaDiario& linha, const tagREG_RECPAGPS& titulo,
                                      const tagREG_BAIXAPS* baixa, CY saldo)
{
  HRESULT falha = S_OK;
  m_pMontaRelatorio->InicializaLinha();
  for (WORD posicao = 0; posicao < m_wQtdeCamposEscolhidos; ++posicao) {
    m_pMontaRelatorio->GetCampoEscolhido(posicao, &m_wCampoAtual);
    const WORD largura = LarguraColuna(m_wCampoAtual);
    if (largura == 0)
      continue;
    CString texto;
    if (const HRESULT hr = TextoColuna(m_wCampoAtual, linha, titulo, baixa, saldo, texto);
        FAILED(hr) && SUCCEEDED(falha))
      falha = hr;
    AdicionaString(texto, largura, false, "");
  }
  m_pMontaRelatorio->FinalizaLinha();
  return falha;
}

// `baixa` is null for a posting, and that decides most columns. In the classification variants a
// settlement row is identified by its title, so columns 101 and 104 treat it like a posting.
HRESULT CDiarioAuxiliar::TextoColuna(WORD coluna, const LinhaDiario& linha, const tagREG_RECPAGPS& titulo,
                                     const tagREG_BAIXAPS* baixa, CY saldo, CString& texto)
{
  const CY valorTitulo = titulo.valorTitulo;
  const CY liquido = baixa != nullptr ? CalculaValorLiquidoBaixa(*baixa, titulo.tipo) : CY{};
  switch (coluna) {
    case 101:
      texto = baixa != nullptr && !Contabil() ? Identificacao(DataParaMesAno(baixa->dataBaixa), baixa->numeroTitulo)
                                              : Identificacao(DataParaMesAno(titulo.emissao), titulo.numero);
      return S_OK;
    case 102: {
      CString documento;
      if (const HRESULT hr = NomeDocumento(titulo.tipoDocumento, documento); FAILED(hr))
        return hr;
      const std::string numero(TextoDoCampo(titulo.numeroTitulo));
      // The due date and amount are put here because in these variants column 104 holds the
      // history even for settlements, instead of the title's dates and amount.
      if (Contabil())
        texto.Format("%s %s - Vcto: %s - Vlr: %s", static_cast<const char*>(documento), numero.c_str(),
                     static_cast<const char*>(Data(titulo.vencimento)),
                     static_cast<const char*>(FormataValor(valorTitulo)));
      else
        texto.Format("%s %s", static_cast<const char*>(documento), numero.c_str());
      return S_OK;
    }
    case 103: {
      REG_FILIAL filial{};
      if (const HRESULT hr = GetDadosFilial(titulo.filial, &filial); FAILED(hr))
        return hr;
      // Prints the code from the branch record, not the number the title carries.
      texto.Format("%d", filial.codigo);
      return S_OK;
    }
    case 104:
      if (baixa != nullptr && !Contabil()) {
        texto.Format("Emissão: %s - Vcto: %s - Vlr: %s", static_cast<const char*>(Data(titulo.emissao)),
                     static_cast<const char*>(Data(titulo.vencimento)),
                     static_cast<const char*>(FormataValor(valorTitulo)));
        return S_OK;
      }
      return TextoHistorico(titulo, texto);
    case 105: {
      QVCFRT cadastro{};
      const LONG codigo = baixa != nullptr ? baixa->clienteFornecedor : titulo.clienteFornecedor;
      if (const HRESULT hr = LeCFRT(codigo, &cadastro); FAILED(hr))
        return hr;
      texto = CString(std::string(TextoDoCampo(cadastro.nome)).c_str());
      return S_OK;
    }
    case 106:
      texto = FormataValor(saldo);
      return S_OK;
    case 107:
      texto = baixa != nullptr ? "BAIXA" : "LCTO.";
      return S_OK;
    case 108:
      // A settlement lowers the balance, so its net amount goes in parentheses.
      texto = baixa != nullptr ? "(" + FormataValor(liquido) + ")" : FormataValor(valorTitulo);
      return S_OK;
    case 109:
      texto = baixa != nullptr ? FormataValor(liquido) : CString();
      return S_OK;
    case 110:
      // A row whose account has neither plan mark shows "Tipo Inválido" in the entry column; an
      // exit row leaves it blank.
      texto = linha.lado == 'E' ? FormataValor(linha.valor) : linha.lado == 'S' ? CString() : CString("Tipo Inválido");
      return S_OK;
    case 111:
      texto = baixa != nullptr ? CString() : FormataValor(valorTitulo);
      return S_OK;
    case 112:
      texto = linha.lado == 'E' ? CString() : FormataValor(linha.valor);
      return S_OK;
    default:
      return S_OK;
  }
}

// Joins the history's model text with the title's own complement, for which the title is read
// again; of that reading only the complement is used. A title with no history number keeps an
// empty model.
HRESULT CDiarioAuxiliar::TextoHistorico(const tagREG_RECPAGPS& titulo, CString& texto)
{
  REG_HISTORICO historico{};
  if (titulo.historico > 0)
    if (const HRESULT hr = LeDadosHistorico(titulo.historico, &historico); FAILED(hr))
      return hr;
  tagREG_RECPAGPS lido{};
  BSTR bruto = nullptr;
  const HRESULT hr = m_pRecPag->BuscaTitulo(titulo.numero, DataParaMesAno(titulo.emissao), &lido, &bruto);
  // The wrapper takes the string before the result is tested, so the early return below does not
  // leave it without an owner.
  const BstrPtr complementoBstr(bruto);
  if (FAILED(hr))
    return hr;
  CString complemento(complementoBstr.get());
  // With neither a model nor a complement there is nothing to assemble, and the column stays
  // empty.
  if (titulo.historico == 0 && complemento.IsEmpty()) {
    texto.Empty();
    return S_OK;
  }
  complemento.Replace("\r", "");
  const std::string modelo(TextoDoCampo(historico.modelo));
  texto = MontaHistorico(modelo.c_str(), complemento, nullptr, nullptr, nullptr, nullptr);
  return S_OK;
}

// Each document type is read once and kept for the rest of the journal. A failed read is not
// stored, so the next row of that type tries again.
HRESULT CDiarioAuxiliar::NomeDocumento(WORD tipo, CString& nome)
{
  auto achado = m_documentos.find(tipo);
  if (achado == m_documentos.end()) {
    tagREG_CADDOCPS registro{};
    if (const HRESULT hr = m_pDocumento->Le(tipo, &registro, 0); FAILED(hr))
      return hr;
    achado = m_documentos.emplace(tipo, registro).first;
  }
  nome = CString(std::string(TextoDoCampo(achado->second.nome)).c_str());
  return S_OK;
}
