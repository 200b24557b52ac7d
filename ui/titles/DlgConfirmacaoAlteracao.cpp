/*
 * Shows the user what changed between two versions of a title or treasury entry and turns the
 * answer into 1 or 0. Each Confirma builds the list of differences and passes it with its kind to
 * Mostra, which opens the modal window only when the list is not empty. The kind kept there later
 * decides where the check box is read from, in OnInitDialog, and where it is stored, in OnOK.
 * Inicializa comes first, since the comparison's name lookups work on m_dados.
 */
#include "ui/titles/DlgConfirmacaoAlteracao.h"

#include <memory>

#include "framework/ui/Ajuda.h"
#include "mfc/CDataExchange.h"
#include "mfc/CWinThread.h"
#include "mfc/Mensagens.h"
#include "ui/titles/NomesSarvo.h"

BEGIN_MESSAGE_MAP(CDlgConfirmacaoAlteracao, CDialog)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CDlgConfirmacaoAlteracao::CDlgConfirmacaoAlteracao(CWnd* pai) : CDialog(IDD, pai) {}

LONG CDlgConfirmacaoAlteracao::Inicializa(CString empresa, WORD usuario, LONG sessao)
{
  m_dados.Inicializa(empresa, usuario, sessao);
  return 0;
}

int CDlgConfirmacaoAlteracao::Confirma(tagREG_RECPAGPS antigo, tagREG_RECPAGPS novo)
{
  NomesSarvo nomes(m_dados);
  return Mostra(ComparaTitulos(antigo, novo, nomes), TITULOS);
}

int CDlgConfirmacaoAlteracao::Confirma(tagREG_TESOURARIAPS antigo, tagREG_TESOURARIAPS novo)
{
  NomesSarvo nomes(m_dados);
  return Mostra(ComparaLancamentos(antigo, novo, nomes), LANCAMENTOS);
}

int CDlgConfirmacaoAlteracao::Mostra(std::vector<Alteracao> alteracoes, Tipo tipo)
{
  m_alteracoes = std::move(alteracoes);
  m_tipo = tipo;
  // An empty list counts as confirmed. No window opens, so the stored preference is neither read
  // nor written.
  if (m_alteracoes.empty()) return 1;
  return DoModal() == IDOK ? 1 : 0;
}

void CDlgConfirmacaoAlteracao::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LISTA, m_lista);
  DDX_Check(pDX, IDC_PEDIR_CONFIRMACAO, m_pedirConfirmacao);
}

BOOL CDlgConfirmacaoAlteracao::OnInitDialog()
{
  CDialog::OnInitDialog();
  m_lista.SetExtendedStyle(m_lista.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
  m_lista.InsertColumn(0, "Campo Alterado", LVCFMT_LEFT, 90);
  m_lista.InsertColumn(1, "Informação Original", LVCFMT_LEFT, 200);
  m_lista.InsertColumn(2, "Informação Alterada", LVCFMT_LEFT, 200);
  // Each at the top: the last change found stands first.
  for (const Alteracao& alteracao : m_alteracoes) {
    m_lista.InsertItem(0, alteracao.campo);
    m_lista.SetItemText(0, 1, alteracao.original);
    m_lista.SetItemText(0, 2, alteracao.alterada);
  }
  LePreferencia();
  // The base OnInitDialog has already filled the check box from the earlier m_pedirConfirmacao;
  // this second transfer, after LePreferencia, puts the stored value in.
  UpdateData(FALSE);
  return TRUE;
}

void CDlgConfirmacaoAlteracao::LePreferencia()
{
  CWinApp* const aplicacao = AfxGetApp();
  if (m_tipo == LANCAMENTOS) {
    m_pedirConfirmacao = aplicacao->GetProfileInt(SECAO_PREFERENCIAS, VALOR_CONFIRMA_LANCAMENTOS, 1) != 0;
    return;
  }
  BYTE* lidos = nullptr;
  UINT tamanho = 0;
  aplicacao->GetProfileBinary(SECAO_PREFERENCIAS, VALOR_USUARIO, &lidos, &tamanho);
  // GetProfileBinary allocates the buffer with new[] and leaves it to the caller to free.
  const std::unique_ptr<BYTE[]> preferencias(lidos);
  // Without a well-formed record the titles' default holds: ask.
  m_pedirConfirmacao =
      preferencias == nullptr || tamanho != TAMANHO_PREFERENCIAS || preferencias[POSICAO_CONFIRMA_TITULOS] == 'S';
}

void CDlgConfirmacaoAlteracao::GravaPreferencia() const
{
  CWinApp* const aplicacao = AfxGetApp();
  if (m_tipo == LANCAMENTOS) {
    aplicacao->WriteProfileInt(SECAO_PREFERENCIAS, VALOR_CONFIRMA_LANCAMENTOS, m_pedirConfirmacao != 0 ? 1 : 0);
    return;
  }
  BYTE* lidos = nullptr;
  UINT tamanho = 0;
  aplicacao->GetProfileBinary(SECAO_PREFERENCIAS, VALOR_USUARIO, &lidos, &tamanho);
  const std::unique_ptr<BYTE[]> preferencias(lidos);
  // The record is made by the preferences' owner; none here means none to change.
  if (preferencias == nullptr || tamanho != TAMANHO_PREFERENCIAS) return;
  // Only byte 13 of the 24 changes. The others go back as just read, so the remaining preferences
  // in the record survive.
  preferencias[POSICAO_CONFIRMA_TITULOS] = m_pedirConfirmacao != 0 ? 'S' : 'N';
  aplicacao->WriteProfileBinary(SECAO_PREFERENCIAS, VALOR_USUARIO, preferencias.get(), TAMANHO_PREFERENCIAS);
}

void CDlgConfirmacaoAlteracao::OnOK()
{
  // The check box must reach m_pedirConfirmacao before it is stored. Cancelling does not pass
  // here, so a box changed before Cancel is forgotten.
  if (!UpdateData(TRUE)) return;
  GravaPreferencia();
  EndDialog(IDOK);
}

BOOL CDlgConfirmacaoAlteracao::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}
