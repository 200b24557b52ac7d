/*
 * Records one extension of a title's due date, or browses the extensions already recorded.
 * SetDados must come before DoModal, since the new due date it receives selects the mode. In entry
 * mode OnInitDialog proposes the dates and OnOK turns the fields into m_ocorrencia, whose
 * description belongs to the dialog until GetOcorrencia hands it out. In browse mode the
 * navigation handlers move m_indice over the host's list, PulaExcluidas steps over deleted entries
 * and AtualizaDados shows the result; m_vivas counts the entries not deleted.
 */
#include "ui/titles/DlgProrrogacaoVenc.h"

#include <cstring>

#include "ferulon/InicializaFerulon.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/DataHoraAtual.h"
#include "framework/Datas.h"
#include "framework/ui/Ajuda.h"
#include "mfc/CDataExchange.h"
#include "mfc/CWinThread.h"
#include "win32/MessageBox.h"
#include "ui/titles/MensagensTitulos.h"
#include "ui/titles/TextoBstr.h"

namespace {

// Message 128's words when the message file lacks them.
constexpr char TEXTO_VENCIMENTO_ANTERIOR[] = "O novo vencimento não pode ser anterior à data mínima permitida.";

}  // namespace

BEGIN_MESSAGE_MAP(CDlgProrrogacaoVenc, CDialog)
  ON_BN_CLICKED(IDC_NV_PRIMEIRO, OnBtNvPrimeiro)
  ON_BN_CLICKED(IDC_NV_ANTERIOR, OnBtNvAnterior)
  ON_BN_CLICKED(IDC_NV_PROXIMO, OnBtNvProximo)
  ON_BN_CLICKED(IDC_NV_ULTIMO, OnBtNvUltimo)
  ON_BN_CLICKED(IDC_EXCLUIR, OnExcluir)
  ON_BN_CLICKED(IDC_GRAVAR, OnCheckGravarProrrogacao)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CDlgProrrogacaoVenc::CDlgProrrogacaoVenc(CWnd* pai) : CDialog(IDD, pai) { InicializaFerulon(); }

// Frees a description that OnOK made and no caller collected.
CDlgProrrogacaoVenc::~CDlgProrrogacaoVenc() { LiberaDescricaoPropria(); }

void CDlgProrrogacaoVenc::SetDados(CString empresa, WORD /*usuario*/, LONG /*sessao*/, tagREG_RECPAGPS titulo,
                                   LISTA_PRORROGACOES* prorrogacoes, WORD menorVencimento, WORD novoVencimento)
{
  // The old description must go before the record is zeroed, or its pointer would be lost.
  LiberaDescricaoPropria();
  std::memset(&m_ocorrencia, 0, sizeof m_ocorrencia);
  m_empresa = empresa;
  m_titulo = titulo;
  m_prorrogacoes = prorrogacoes;
  m_menorVencimento = menorVencimento;
  m_novoVencimento = novoVencimento;
  // A list shown before may hold deletions already: those are not live.
  m_vivas = 0;
  for (WORD i = 0; i < Quantidade(); ++i)
    if (!Excluida(i)) ++m_vivas;
}

// Clearing the flag passes the description to the caller. The record keeps its pointer, so a
// second call returns the same description, which must still be freed only once.
tagREG_OCORRENCIA_PS CDlgProrrogacaoVenc::GetOcorrencia()
{
  m_descricaoPropria = false;
  return m_ocorrencia;
}

void CDlgProrrogacaoVenc::LiberaDescricaoPropria()
{
  if (m_descricaoPropria) m_ocorrencia.descricao.Libera();
  m_descricaoPropria = false;
}

// Zero both without a list and with a list that has no items, so callers can test the count alone
// before using an index.
WORD CDlgProrrogacaoVenc::Quantidade() const
{
  return Prorrogacoes() != nullptr ? m_prorrogacoes->quantidade : 0;
}

tagREG_OCORRENCIA_PS* CDlgProrrogacaoVenc::Prorrogacoes() const
{
  return m_prorrogacoes != nullptr ? m_prorrogacoes->itens.Resolve() : nullptr;
}

// The index must be below Quantidade(): the list is read without a null check.
bool CDlgProrrogacaoVenc::Excluida(WORD indice) const { return Prorrogacoes()[indice].excluida == 'S'; }

void CDlgProrrogacaoVenc::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_MULTA_DESDE, m_multaDesde);
  DDX_Control(pDX, IDC_VENCIMENTO_ORIGINAL, m_vencimentoOriginal);
  DDX_Control(pDX, IDC_VENCIMENTO_ANTERIOR, m_vencimentoAnterior);
  DDX_Control(pDX, IDC_NOVO_VENCIMENTO, m_novo);
  DDX_Control(pDX, IDC_JUROS_DESDE, m_jurosDesde);
  DDX_Control(pDX, IDC_DATA_OCORRENCIA, m_dataOcorrencia);
  DDX_Text(pDX, IDC_DESCRICAO, m_descricao);
  DDV_MaxChars(pDX, m_descricao, MAXIMO_DESCRICAO);
  DDX_Check(pDX, IDC_GRAVAR, m_gravar);
  DDX_Check(pDX, IDC_LIMPAR_COBRANCA, m_limparCobranca);
}

BOOL CDlgProrrogacaoVenc::OnInitDialog()
{
  CDialog::OnInitDialog();
  if (m_titulo.tipo == 'P') GetDlgItem(IDC_LIMPAR_COBRANCA)->ShowWindow(SW_HIDE);
  m_indice = 0;

  const WORD quantidade = Quantidade();
  const tagREG_OCORRENCIA_PS* prorrogacoes = Prorrogacoes();
  if (ModoInclusao()) {
    // A title tied to another record always records its extension.
    if (m_titulo.referencia266 > 0 && m_titulo.numero > 0) GetDlgItem(IDC_GRAVAR)->EnableWindow(FALSE);
    // An extension's `data` is the due date it replaced, so the first extension holds the title's
    // original one. Without extensions the title's own due date is the original.
    m_vencimentoOriginal.SetData(quantidade > 0 ? prorrogacoes[0].data : m_titulo.vencimento);
    for (const int id : {int{IDC_NV_PRIMEIRO}, int{IDC_NV_ANTERIOR}, int{IDC_POSICAO}, int{IDC_NV_PROXIMO},
                         int{IDC_NV_ULTIMO}, int{IDC_EXCLUIR}})
      GetDlgItem(id)->ShowWindow(SW_HIDE);
    m_gravar = 1;
    m_excluiu = FALSE;
    m_dataOcorrencia.SetData(GetDataAtualComoNumero(FALSE));
    m_descricao.Empty();
    m_vencimentoAnterior.SetData(m_titulo.vencimento);
    m_novo.SetData(m_novoVencimento);
    // Interest goes on from the start date of the last extension in the list; without one it
    // starts the day after the due date, as dates are day numbers.
    m_jurosDesde.SetData(quantidade > 0 ? prorrogacoes[quantidade - 1].inicioJuros
                                        : static_cast<WORD>(m_titulo.vencimento + 1));
    m_multaDesde.SetData(m_titulo.inicioVigMulta);
  } else {
    m_gravar = 0;
    for (const int id : {int{IDC_GRAVAR}, int{IDC_DATA_OCORRENCIA}, int{IDC_DESCRICAO}, int{IDC_NOVO_VENCIMENTO},
                         int{IDC_JUROS_DESDE}, int{IDC_MULTA_DESDE}, int{IDC_LIMPAR_COBRANCA}})
      GetDlgItem(id)->EnableWindow(FALSE);
    AtualizaDados();
  }
  m_limparCobranca = static_cast<int>(AfxGetApp()->GetProfileInt(SECAO_PERFIL, VALOR_LIMPAR, 0));
  // Carries the check boxes and the description to the screen; the date controls were set
  // directly.
  UpdateData(FALSE);
  return TRUE;
}

void CDlgProrrogacaoVenc::AtualizaDados()
{
  const tagREG_OCORRENCIA_PS* prorrogacoes = Prorrogacoes();
  if (prorrogacoes == nullptr || m_indice >= Quantidade()) return;
  // The position counts live entries only. With four entries of which the second is deleted, index
  // 2 has one live entry before it and is shown as "2 de 3".
  WORD vivasAntes = 0;
  for (WORD i = 0; i < m_indice; ++i)
    if (!Excluida(i)) ++vivasAntes;
  CString posicao;
  posicao.Format("%i de %i", vivasAntes + 1, static_cast<int>(m_vivas));
  SetDlgItemText(IDC_POSICAO, posicao);

  const tagREG_OCORRENCIA_PS& atual = prorrogacoes[m_indice];
  m_dataOcorrencia.SetData(atual.dataOcorrencia);
  m_novo.SetData(atual.novoVencimento);
  m_jurosDesde.SetData(atual.inicioJuros);
  m_multaDesde.SetData(atual.inicioMulta);
  m_vencimentoAnterior.SetData(atual.data);
  m_descricao = TextoDoBstr(atual.descricao.Resolve());
  m_vencimentoOriginal.SetData(prorrogacoes[0].data);
  UpdateData(FALSE);
}

void CDlgProrrogacaoVenc::PulaExcluidas(bool paraFrente)
{
  const WORD quantidade = Quantidade();
  // The step limit ends the loop after one full round, and m_vivas stops it from starting when
  // nothing live is left. With three entries and the middle one deleted, a forward move from index
  // 0 lands on 1 and is carried on to 2.
  for (WORD passos = 0; m_vivas > 0 && passos < quantidade && Excluida(m_indice); ++passos) {
    if (paraFrente)
      m_indice = m_indice + 1 < quantidade ? m_indice + 1 : 0;
    else
      m_indice = m_indice > 0 ? m_indice - 1 : quantidade - 1;
  }
}

void CDlgProrrogacaoVenc::OnBtNvPrimeiro()
{
  const WORD quantidade = Quantidade();
  if (quantidade == 0) return;
  m_indice = 0;
  // Forwards, but never round to the first again.
  while (m_vivas > 0 && Excluida(m_indice) && m_indice + 1 < quantidade) ++m_indice;
  AtualizaDados();
}

void CDlgProrrogacaoVenc::OnBtNvAnterior()
{
  if (Quantidade() == 0) return;
  // At the first entry the index stays where it is.
  if (m_indice > 0) --m_indice;
  PulaExcluidas(false);
  AtualizaDados();
}

void CDlgProrrogacaoVenc::OnBtNvProximo()
{
  const WORD quantidade = Quantidade();
  if (quantidade == 0) return;
  if (m_indice + 1 < quantidade) ++m_indice;
  PulaExcluidas(true);
  AtualizaDados();
}

void CDlgProrrogacaoVenc::OnBtNvUltimo()
{
  const WORD quantidade = Quantidade();
  if (quantidade == 0) return;
  m_indice = quantidade - 1;
  PulaExcluidas(true);
  AtualizaDados();
}

void CDlgProrrogacaoVenc::OnExcluir()
{
  if (m_indice >= Quantidade()) return;
  if (MessageBoxA(GetSafeHwnd(), "Deseja excluir a prorrogação selecionada?", "Prorrogação de vencimento",
                  MB_OKCANCEL) != IDOK)
    return;
  m_excluiu = TRUE;
  // The mark goes into the host's own list, so it outlives the dialog even when that is cancelled.
  Prorrogacoes()[m_indice].excluida = 'S';
  // m_vivas must be lowered before PulaExcluidas runs, which relies on it to know whether a live
  // entry remains.
  if (m_vivas > 0) --m_vivas;
  if (m_vivas > 0) {
    PulaExcluidas(true);
    AtualizaDados();
  }
}

void CDlgProrrogacaoVenc::OnCheckGravarProrrogacao()
{
  // m_gravar holds the last transferred state, so the tick just changed must be read first.
  UpdateData(TRUE);
  CWnd* const limpar = GetDlgItem(IDC_LIMPAR_COBRANCA);
  limpar->EnableWindow(m_gravar != 0);
  if (m_gravar == 0) {
    m_limparCobranca = 0;
    UpdateData(FALSE);
  }
}

void CDlgProrrogacaoVenc::OnOK()
{
  // A description over MAXIMO_DESCRICAO characters fails here and the dialog stays open.
  if (!UpdateData(TRUE)) return;
  // In browse mode, or with recording unticked, the dialog closes with IDOK and m_ocorrencia keeps
  // its former content, which is all zero after SetDados.
  if (ModoInclusao() && m_gravar != 0) {
    // Day numbers compare directly; a date equal to m_menorVencimento is accepted.
    const WORD novo = m_novo.GetDataComoNumero();
    // An empty or unreadable date is no due date either.
    if (novo == 0 || novo < m_menorVencimento) {
      MENSAGENS_TITULOS.Mostra(MENSAGEM_VENCIMENTO_ANTES_EMISSAO, TEXTO_VENCIMENTO_ANTERIOR);
      return;
    }
    // An earlier OK may have left a description that was not collected.
    LiberaDescricaoPropria();
    std::memset(&m_ocorrencia, 0, sizeof m_ocorrencia);
    m_ocorrencia.numero = m_titulo.numero;
    m_ocorrencia.mesAno = DataParaMesAno(m_titulo.emissao);
    m_ocorrencia.dataOcorrencia = m_dataOcorrencia.GetDataComoNumero();
    m_ocorrencia.novoVencimento = novo;
    m_ocorrencia.inicioMulta = m_multaDesde.GetDataComoNumero();
    m_ocorrencia.inicioJuros = m_jurosDesde.GetDataComoNumero();
    m_ocorrencia.data = m_vencimentoAnterior.GetDataComoNumero();
    // The flag on the next line must follow this call, as it makes the dialog answerable for
    // freeing the new string.
    m_ocorrencia.descricao.Guarda(ConverteParaBSTR(m_descricao));
    m_descricaoPropria = true;
    m_ocorrencia.marca = 1;
    // Stored only when an extension is recorded, so unticking the recording, which also clears
    // this option, does not overwrite the remembered choice.
    AfxGetApp()->WriteProfileInt(SECAO_PERFIL, VALOR_LIMPAR, m_limparCobranca);
  }
  EndDialog(IDOK);
}

BOOL CDlgProrrogacaoVenc::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}
