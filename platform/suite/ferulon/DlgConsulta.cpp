/*
 * Shows a query's rows in a modal list and reports the chosen one by index. OnInitDialog binds the
 * list control, fills it from the query object and selects the first row. OK and the double click
 * both end in Escolhe, which records the row before closing the dialog.
 */
#include "ferulon/DlgConsulta.h"

#include <cstddef>

#include "mfc/MapaMensagens.h"

namespace {

constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD LISTA = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL;
constexpr DWORD BOTAO = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD PADRAO = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;

const TabelaRecursos& TabelaFerulon()
{
  static const TabelaRecursos tabela{
      "Ferulon.dll",
      {{CDlgConsulta::IDD, "Consulta", 0, 0, 320, 170, MODAL, 0, "MS Shell Dlg", 8,
        {
            {CDlgConsulta::ID_LISTA, "SysListView32", "", 7, 7, 306, 136, LISTA},
            {IDOK, "Button", "OK", 209, 149, 50, 14, PADRAO},
            {IDCANCEL, "Button", "Cancelar", 263, 149, 50, 14, BOTAO},
        }}},
      {},
      {},
      {}};
  return tabela;
}

}  // namespace

RecursosFerulon::RecursosFerulon() : m_registro(TabelaFerulon()) {}

BEGIN_MESSAGE_MAP(CDlgConsulta, CDialog)
  ON_NOTIFY(NM_DBLCLK, CDlgConsulta::ID_LISTA, OnDuploClique)
END_MESSAGE_MAP()

BOOL CDlgConsulta::OnInitDialog()
{
  CDialog::OnInitDialog();
  SetWindowText(m_consulta.GetTitulo());
  // The binding comes first because the style, the filling and the selection all work through
  // m_lista's window.
  m_lista.SubclassDlgItem(ID_LISTA, this);
  m_lista.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  PreencheLista();
  if (m_lista.GetItemCount() > 0) m_lista.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  return TRUE;
}

void CDlgConsulta::PreencheLista()
{
  const auto& colunas = m_consulta.GetColunas();
  for (std::size_t c = 0; c < colunas.size(); ++c)
    m_lista.InsertColumn(static_cast<int>(c), colunas[c].titulo, LVCFMT_LEFT, colunas[c].largura);
  // Rows are appended in the order of GetChaves and the list has no sort style, so a row's index
  // is also its key's index there.
  for (const LONG chave : m_consulta.GetChaves()) {
    const std::vector<CString> textos = m_consulta.TextosDaLinha(chave);
    // A key without texts still gets a blank row, which keeps those indexes aligned.
    const int item = m_lista.InsertItem(m_lista.GetItemCount(), textos.empty() ? "" : static_cast<const char*>(textos[0]));
    for (std::size_t c = 1; c < textos.size(); ++c) m_lista.SetItemText(item, static_cast<int>(c), textos[c]);
  }
}

void CDlgConsulta::OnOK() { Escolhe(m_lista.GetNextItem(-1, LVIS_SELECTED)); }

void CDlgConsulta::OnDuploClique(NMHDR*, LRESULT* resultado)
{
  *resultado = 0;
  Escolhe(m_lista.GetNextItem(-1, LVIS_SELECTED));
}

void CDlgConsulta::Escolhe(int linha)
{
  // With no row selected, as in an empty list, GetNextItem gives -1 and the dialog stays open.
  if (linha < 0) return;
  m_escolhida = linha;
  EndDialog(IDOK);
}
