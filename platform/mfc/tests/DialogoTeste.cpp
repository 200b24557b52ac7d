/*
 * Supplies the templates and handlers of the scripted test dialogs. DoModal creates the controls
 * from the table; OnInitDialog fills the combo, lets the base class exchange the data, then fills
 * the list. While the dialog runs, the message map leads to the handlers: the timer and the
 * worker's answer change labels, and the idle pass updates the details button. OK runs the
 * exchange again, from controls to members.
 */
#include "DialogoTeste.h"

#include "mfc/AfxMensagem.h"
#include "mfc/CCmdUI.h"

namespace teste {

const TabelaRecursos& RecursosDeTeste()
{
  constexpr DWORD edit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  // The order of the controls is the Tab order: from ID_MARCA, Tab goes to ID_CALCULA while
  // ID_DETALHES is disabled, as it is at the start.
  static const TabelaRecursos tabela{
      "teste.dll",
      {
          ModeloDialogo{IDD_TESTE, "Diálogo de Teste", 0, 0, 260, 170, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, "MS Shell Dlg", 8,
                        {
                            {0, "Static", "Nome:", 7, 9, 40, 8, WS_VISIBLE},
                            {ID_NOME, "Edit", "", 50, 7, 120, 12, edit},
                            {0, "Static", "Quantidade:", 7, 25, 44, 8, WS_VISIBLE},
                            {ID_QUANTIDADE, "Edit", "", 50, 23, 50, 12, edit | ES_NUMBER},
                            {0, "Static", "Tipo:", 7, 41, 40, 8, WS_VISIBLE},
                            {ID_TIPO, "ComboBox", "", 50, 39, 120, 60, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL},
                            {ID_LISTA, "SysListView32", "", 7, 56, 180, 60, WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS},
                            {ID_GRUPO, "Button", "Opções", 192, 52, 62, 66, WS_VISIBLE | BS_GROUPBOX},
                            {ID_MARCA, "Button", "Com detalhes", 194, 64, 60, 10, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
                            {ID_DETALHES, "Button", "Detalhes...", 197, 80, 52, 14, WS_VISIBLE | WS_TABSTOP | WS_DISABLED},
                            {ID_CALCULA, "Button", "Calcula", 197, 98, 52, 14, WS_VISIBLE | WS_TABSTOP},
                            {ID_TEMPO, "Static", "", 7, 122, 120, 8, WS_VISIBLE},
                            {ID_RESULTADO, "Static", "", 7, 134, 120, 8, WS_VISIBLE | SS_RIGHT},
                            {IDOK, "Button", "OK", 146, 150, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
                            {IDCANCEL, "Button", "Cancelar", 203, 150, 50, 14, WS_VISIBLE | WS_TABSTOP},
                        }},
          ModeloDialogo{IDD_INTERNO, "Observação", 20, 20, 160, 50, WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, "MS Shell Dlg", 8,
                        {
                            {ID_OBSERVACAO, "Edit", "", 7, 7, 146, 12, edit},
                            {IDOK, "Button", "OK", 50, 28, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
                            {IDCANCEL, "Button", "Cancelar", 103, 28, 50, 14, WS_VISIBLE | WS_TABSTOP},
                        }},
      },
      {},
      {},
      {}};
  return tabela;
}

void CDlgInterno::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, ID_OBSERVACAO, m_observacao);
}

BEGIN_MESSAGE_MAP(CDlgTeste, CDialog)
  ON_EN_KILLFOCUS(ID_QUANTIDADE, OnKillFocusQuantidade)
  ON_BN_CLICKED(ID_DETALHES, OnDetalhes)
  ON_BN_CLICKED(ID_CALCULA, OnCalcula)
  ON_UPDATE_COMMAND_UI(ID_DETALHES, OnUpdateDetalhes)
  ON_NOTIFY(LVN_ITEMCHANGED, ID_LISTA, OnItemChanged)
  ON_MESSAGE(WM_RESULTADO, OnResultado)
  ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CDlgTeste::~CDlgTeste()
{
  // Destroying a std::thread that is still joinable ends the program, and the worker uses this
  // object's semaphore.
  if (m_trabalhador.joinable()) m_trabalhador.join();
}

// One list of calls serves both directions. When saving, the first failure ends the exchange: a
// blank quantity leaves m_nome already read, but m_tipo and m_marcado as they were.
void CDlgTeste::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, ID_LISTA, m_lista);
  DDX_Text(pDX, ID_NOME, m_nome);
  // A check must directly follow the exchange of its field, whose control gets the focus back on
  // failure.
  DDV_MaxChars(pDX, m_nome, 20);
  DDX_Text(pDX, ID_QUANTIDADE, m_quantidade);
  DDV_MinMaxInt(pDX, m_quantidade, 0, 100);
  DDX_CBIndex(pDX, ID_TIPO, m_tipo);
  DDX_Check(pDX, ID_MARCA, m_marcado);
}

BOOL CDlgTeste::OnInitDialog()
{
  // The items go in before the base class runs the exchange, because DDX_CBIndex can select only a
  // row that exists. That exchange also attaches m_lista, so the list is filled after it.
  CComboBox* tipo = static_cast<CComboBox*>(GetDlgItem(ID_TIPO));
  for (const char* item : {"Pagar", "Receber", "Ambos"}) tipo->AddString(item);
  CDialog::OnInitDialog();
  m_lista.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  m_lista.InsertColumn(0, "Código", LVCFMT_LEFT, 80);
  m_lista.InsertColumn(1, "Valor", LVCFMT_RIGHT, 90);
  const char* linhas[][2] = {{"0310-000123", "1.234,56"}, {"0310-000124", "78,90"}, {"0410-000007", "5,00"}};
  for (const auto& linha : linhas) {
    const int i = m_lista.InsertItem(m_lista.GetItemCount(), linha[0]);
    m_lista.SetItemText(i, 1, linha[1]);
  }
  SetTimer(1, 300);
  return TRUE;
}

BOOL CDlgTeste::PreTranslateMessage(MSG* msg)
{
  // Enter in an edit moves to the next field, as Tab.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    CWnd* foco = CWnd::GetFocus();
    // Edits answer with DLGC_HASSETSEL and buttons don't, so Enter on a button keeps its usual
    // meaning. The message itself is changed, before the base class sees it.
    if (foco != nullptr && foco->GetDlgCtrlID() != IDOK && (foco->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL) != 0)
      msg->wParam = VK_TAB;
  }
  return CDialog::PreTranslateMessage(msg);
}

void CDlgTeste::OnKillFocusQuantidade()
{
  CString texto;
  GetDlgItemText(ID_QUANTIDADE, texto);
  ++m_validacoes;
  // 150 is refused and 100 passes. A blank field gives 0 here and is left to the exchange on OK.
  if (atoi(texto) > 100) {
    AfxMessageBox("Quantidade acima de 100.");
    GotoDlgCtrl(GetDlgItem(ID_QUANTIDADE));
  }
}

void CDlgTeste::OnDetalhes()
{
  CDlgInterno interno;
  interno.m_pParentWnd = this;
  if (interno.DoModal() == IDOK) m_observacao = interno.m_observacao;
}

void CDlgTeste::OnCalcula()
{
  const HWND janela = m_hWnd;
  if (m_trabalhador.joinable()) m_trabalhador.join();
  m_trabalhador = std::thread([this, janela] {
    // Taking and giving back makes this a gate: at count 1 the worker passes at once; if a test
    // holds it, the worker waits.
    m_respostaLiberada.acquire();
    m_respostaLiberada.release();
    // A local is enough, since SendMessage waits for OnResultado to read it; a posted message
    // would not.
    LONG valor = 4200;
    ::SendMessage(janela, WM_RESULTADO, 7, reinterpret_cast<LPARAM>(&valor));
  });
}

void CDlgTeste::OnUpdateDetalhes(CCmdUI* cmdUI)
{
  cmdUI->Enable(static_cast<CButton*>(GetDlgItem(ID_MARCA))->GetCheck() == BST_CHECKED);
}

void CDlgTeste::OnTimer(UINT_PTR id)
{
  // Makes the timer fire once; it would otherwise repeat every 300 ms.
  KillTimer(id);
  SetDlgItemText(ID_TEMPO, "Tempo esgotado");
}

void CDlgTeste::OnItemChanged(NMHDR* nm, LRESULT* resultado)
{
  const NMLISTVIEW* item = reinterpret_cast<const NMLISTVIEW*>(nm);
  // Going from row 0 to row 1 notifies twice: the first, with row 0 losing LVIS_SELECTED, is
  // skipped, and the second sets m_linha to 1.
  if ((item->uChanged & LVIF_STATE) != 0 && (item->uNewState & LVIS_SELECTED) != 0) m_linha = item->iItem;
  *resultado = 0;
}

LRESULT CDlgTeste::OnResultado(WPARAM wParam, LPARAM lParam)
{
  CString texto;
  texto.Format("%d: %d", static_cast<int>(wParam), *reinterpret_cast<const LONG*>(lParam));
  SetDlgItemText(ID_RESULTADO, texto);
  return 1;
}

LRESULT CDlgTeste::OnKickIdle(WPARAM, LPARAM)
{
  // FALSE leaves controls that have no update handler as they are.
  UpdateDialogControls(this, FALSE);
  return 0;
}

}  // namespace teste
