// Handing the classification back to the host: the accounting header
// written into the document and the checked lines in a CContaFin.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"
#include "ferulon/CQVTabCtrl.h"
#include "pelmora/QVTrataErro.h"
#include "ui/classification/DlgClassificacao.h"
#include "ui/classification/DlgClassificacaoMensagens.h"

namespace {

constexpr char PAGINA_CLASSIFICACAO[] = "Classificação";
// The same codes as TRANSACOES_SEM_LINHAS in DlgClassificacaoControles.cpp. The line fields are
// disabled for them there, so demanding lines here would block the entry; keep both lists equal.
constexpr WORD TRANSACOES_SEM_CONFERENCIA[] = {6, 7, 24, 31, 32, 34};

bool SemConferencia(WORD transacao)
{
  for (const WORD sem : TRANSACOES_SEM_CONFERENCIA)
    if (transacao == sem) return true;
  return false;
}

// These overloads let the DevolveDados template load either kind of record with one call.
void Documento(DocumentoClassificacao& documento, const tagREG_RECPAGPS& titulo) { documento.SetTitulo(titulo); }
void Documento(DocumentoClassificacao& documento, const tagREG_TESOURARIAPS& lancamento)
{
  documento.SetLancamento(lancamento);
}

}  // namespace

BOOL CDlgClassificacao::GetDados(tagREG_RECPAGPS* titulo, CContaFin& conta, BOOL adicionaLinhaUnica)
{
  return titulo != nullptr ? DevolveDados(*titulo, conta, adicionaLinhaUnica != FALSE) : FALSE;
}

BOOL CDlgClassificacao::GetDados(tagREG_TESOURARIAPS* lancamento, const CString&, CContaFin& conta)
{
  return lancamento != nullptr ? DevolveDados(*lancamento, conta, false) : FALSE;
}

// Works on a copy of the record in a fixed order: header, lines, check, and last the copy back.
// conta may already be filled when the result is FALSE, so the caller must look at the result
// before using it.
template <class Registro>
BOOL CDlgClassificacao::DevolveDados(Registro& registro, CContaFin& conta, bool adicionaLinhaUnica)
{
  conta.Inicializa(0, 0);
  // In a mode above 1 the record keeps its template, but its accounting number and date become 0
  // and no line is collected or checked. The mode then drops to 0, so the next call takes the full
  // path below.
  if (m_modo > 1) {
    DocumentoClassificacao::GravaCabecalho(registro, registro.gradeContabil, 0, 0);
    m_modo = 0;
    return TRUE;
  }
  // The caller's record changes only when the classification is accepted.
  Registro copia = registro;
  DocumentoClassificacao documento;
  WORD grade = 0;
  m_grade.GetGrade(grade);
  Documento(documento, copia);
  // A forecast title loses its template, whatever the control shows. In other cases an empty
  // control (0) falls back to the template already in the record.
  if (!documento.EhLancamento() && documento.Previsao())
    grade = 0;
  else if (grade == 0)
    grade = copia.gradeContabil;
  UpdateData(TRUE);
  // An empty or non-numeric text gives 0 through atol, which stands for no accounting number.
  DocumentoClassificacao::GravaCabecalho(copia, grade, std::atol(m_documentoContabil), m_data.GetDataComoNumero());
  // DocumentoClassificacao holds its own copy of the record, so it is loaded again to see the
  // header just written.
  Documento(documento, copia);

  if (documento.ContaUnica() != 0) {
    if (!DevolveLinhaUnica(documento, conta, adicionaLinhaUnica)) return FALSE;
  } else {
    DevolveLinhas(documento, conta);
  }
  if (!ConfereLinhas(documento, conta)) return FALSE;
  registro = copia;
  return TRUE;
}

// The line of a document classified by one account, merged with what the
// host has stored; false when the data object refused it.
bool CDlgClassificacao::DevolveLinhaUnica(const DocumentoClassificacao& documento, CContaFin& conta,
                                          bool adicionaLinhaUnica)
{
  REG_ZR_CONTABIL linha{};
  linha.iConta = documento.ContaUnica();
  linha.vValor = documento.Valor();
  linha.cTipo = static_cast<BYTE>(m_tipo);
  if (!documento.EhLancamento()) linha.cContabilizaBaixa = 'N';
  linha.iFilial = documento.FilialContaUnica();
  const bool gerencialUnica = documento.ContaGerencialUnica() != 0;
  // A document stored with one line and at most one management line is rebuilt from its single
  // account, so lines left in the panel must not mix with it. With 1 and 2 stored, m_dados stays
  // as it is.
  if (documento.QtdeContabeisArmazenadas() == 1 && documento.QtdeGerenciaisArmazenadas() <= 1) m_dados.Limpa();

  HRESULT resultado = S_OK;
  bool substituida = false;
  bool hospedeiroSemLinhas = false;
  if (documento.Armazenado() && !gerencialUnica) {
    CContaFin doHospedeiro;
    PedeContasAoHospedeiro(doHospedeiro, documento.CodigoMensal());
    hospedeiroSemLinhas = doHospedeiro.GetQtdeContabeis() == 0;
    // The host's single line can be replaced by the new one if it has exactly one management line
    // or the document records none. With 1 line and 3 management lines the host's data is taken
    // over unchanged instead, unless the panel has already loaded its lines.
    if (doHospedeiro.GetQtdeContabeis() == 1 &&
        (doHospedeiro.GetQtdeGerenciais() == 1 || documento.QtdeGerenciaisArmazenadas() == 0)) {
      m_dados.SetContaFin(doHospedeiro);
      resultado = m_dados.AlteraConta(0, linha, documento.Emissao(), true, CString(), true);
      substituida = true;
    } else if (!m_linhasCarregadas) {
      m_dados.SetContaFin(doHospedeiro);
    }
  }
  // A new document, or one with a single management account, gets its line added. Otherwise a
  // stored entry gets one when the host returned no lines, and a stored title when nothing was
  // replaced and the caller asked for it.
  const bool adiciona = !documento.Armazenado() || gerencialUnica ||
                        (documento.EhLancamento() ? hospedeiroSemLinhas : !substituida && adicionaLinhaUnica);
  if (resultado == S_OK && adiciona) {
    // Must come before AdicionaConta, so that the line goes in with its other-basis amount filled.
    CalculaValorRateio(linha);
    resultado = m_dados.AdicionaConta(linha, m_dataDocumento, !gerencialUnica, CString(), true);
  }
  if (resultado == S_OK && gerencialUnica && m_dados.GetNumeroContas() > 0) {
    REG_ZR_GERENCIAL gerencial{};
    gerencial.iContaGerencial = documento.ContaGerencialUnica();
    gerencial.iConta = documento.ContaUnica();
    gerencial.vValor = documento.Valor();
    gerencial.lLinha = static_cast<signed char>(m_dados.GetNumeroContas());
    m_dados.GetConta(0).AdicionaGerencial(gerencial);
  }
  // A refused line leaves the classification without its only line: the
  // document is not accepted.
  if (!TrataResultadoLinha(resultado)) return false;
  m_dados.GetContaFin(conta);
  m_dados.Limpa();
  return true;
}

void CDlgClassificacao::DevolveLinhas(const DocumentoClassificacao& documento, CContaFin& conta)
{
  // The stored lines are looked up by m_documento, the document loaded into the panel; the
  // parameter just tells entry from title. The host is asked when the panel has not loaded the
  // lines itself, otherwise the lines in m_dados would be missing those already stored.
  const bool armazenado = documento.EhLancamento() ? m_documento.Armazenado()
                                                   : m_documento.Armazenado() || m_linhasSempreDoHospedeiro;
  if (!m_linhasCarregadas && m_documentoCarregado && armazenado)
    PedeContasAoHospedeiro(conta, m_documento.CodigoMensal());
  else
    m_dados.GetContaFin(conta);
  if (conta.GetQtdeGerenciais() == 0) return;
  conta.NumeraGerenciais();
  DesligaGerenciaisSemRelacionamento(conta);
}

// Management lines of an account without a management relationship for
// the line's branch at the document's date are dropped.
void CDlgClassificacao::DesligaGerenciaisSemRelacionamento(CContaFin& conta)
{
  CRelacionamento* const relacionamento = m_dadosSarvo.InicializaRelacionamento();
  REG_ZR_GERENCIAL* const gerenciais = conta.GetGerenciais();
  const WORD data = m_documento.Emissao();
  for (WORD i = 0; i < conta.GetQtdeContabeis(); ++i) {
    const REG_ZR_CONTABIL& linha = conta.GetContabeis()[i];
    _RegContaPS registro{};
    m_dadosSarvo.LeContaContabil(linha.iConta, &registro);
    // The field may fill its whole array without a terminator, so strnlen bounds the read.
    const CString classificacao(registro.classificacao,
                                static_cast<int>(strnlen(registro.classificacao, sizeof registro.classificacao)));
    // With no relationship object no account passes this test, and the management lines of all the
    // accounting lines are dropped.
    if (relacionamento != nullptr && relacionamento->VerificaRelacionamento(classificacao, linha.iFilial, data) != 0)
      continue;
    // lLinha counts from 1 while i counts from 0: lLinha 3 belongs to i = 2. Setting it to 0 marks
    // the management line for removal below.
    for (WORD g = 0; g < conta.GetQtdeGerenciais(); ++g)
      if (gerenciais[g].lLinha == i + 1) gerenciais[g].lLinha = 0;
  }
  std::vector<REG_ZR_GERENCIAL> ligadas;
  // Management lines that already came with lLinha 0 are left out here too.
  for (WORD g = 0; g < conta.GetQtdeGerenciais(); ++g)
    if (gerenciais[g].lLinha != 0) ligadas.push_back(gerenciais[g]);
  conta.SetGerenciais(static_cast<WORD>(ligadas.size()), ligadas.empty() ? nullptr : ligadas.data());
}

bool CDlgClassificacao::ConfereLinhas(const DocumentoClassificacao& documento, CContaFin& conta)
{
  // An entry is checked according to the panel's transaction code, a title according to
  // m_editavel. When the check does not apply, the lines are accepted as they are, even if there
  // are none.
  const bool confere = documento.EhLancamento() ? !SemConferencia(m_transacao) : m_editavel;
  if (!ClassificacaoAtiva() || !confere) return true;
  WORD mensagem = 0;
  if (conta.GetQtdeContabeis() == 0) {
    mensagem = MENSAGEM_SEM_LINHAS;
  } else {
    CY soma{};
    REG_ZR_CONTABIL* const linhas = conta.GetContabeis();
    for (WORD i = 0; i < conta.GetQtdeContabeis(); ++i) {
      // The lines of a stored title take its number and the month/year of its issue date, so that
      // they point to the document even if they were typed in the panel.
      if (documento.Armazenado() && !documento.EhLancamento()) {
        linhas[i].lNumero = documento.Numero();
        linhas[i].iMesAno = DataParaMesAno(documento.Emissao());
      }
      soma += linhas[i].vValor;
    }
    // CY holds whole ten-thousandths, so the comparison is exact and has no tolerance: lines of
    // 60.00 and 39.99 against a document of 100.00 are refused.
    if (soma != documento.Valor()) mensagem = MENSAGEM_DIFERENCA_VALOR;
  }
  if (mensagem == 0) return true;
  MENSAGENS_CLASSIFICACAO.Mostra(mensagem);
  // The parent need not be a tab control. When it is, the page is brought forward before the focus
  // goes to the account field.
  if (auto* const abas = dynamic_cast<CQVTabCtrl*>(GetParent())) abas->SelecionaPastaNome(PAGINA_CLASSIFICACAO);
  m_conta.SetFocus();
  return false;
}
