/*
 * Drives the validation state and the query button of a lookup edit from its window messages.
 * Typing, Delete and paste mark the text A_VALIDAR; losing the focus then runs ValidaValor, which
 * asks Existe and calls MandaMensagem on refusal. F4 and the button both end in FazConsulta.
 * Derived classes take part only through the virtual methods, and setting VALIDADO is left to
 * them.
 */
#include "ferulon/CBaseEditExPQ.h"

#include <algorithm>

#include "mfc/AfxMensagem.h"

namespace {

constexpr UINT WM_COLAR = 0x0302;
constexpr int LARGURA_BOTAO = 16;

}  // namespace

BEGIN_MESSAGE_MAP(CBaseEditExPQ, CQVEditPQ)
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_KILLFOCUS()
  ON_WM_ENABLE()
  ON_MESSAGE(WM_COLAR, OnPaste)
END_MESSAGE_MAP()

void CBaseEditExPQ::PreSubclassWindow()
{
  CRect cliente;
  GetClientRect(&cliente);
  // An edit narrower than the button gives it its whole width: 100 wide puts the button at 84 to
  // 100, 10 wide at 0 to 10.
  const int largura = std::min(LARGURA_BOTAO, static_cast<int>(cliente.Width()));
  const CRect botao(cliente.right - largura, cliente.top, cliente.right, cliente.bottom);
  m_botaoConsulta.Create("Button", "...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, botao, this, ID_BOTAO_CONSULTA);
  // WM_ENABLE reports only later changes, so an edit that is already disabled passes its state on
  // here.
  if (!IsWindowEnabled()) m_botaoConsulta.EnableWindow(FALSE);
}

// Only stores the session. An empty company leaves Inicializado false.
bool CBaseEditExPQ::Inicializa(const char* empresa, WORD usuario, LONG sessao)
{
  m_empresa = empresa;
  m_usuario = usuario;
  m_sessao = sessao;
  return true;
}

CString CBaseEditExPQ::GetText() const
{
  CString texto;
  GetWindowText(texto);
  return texto;
}

void CBaseEditExPQ::SetText(const char* texto) { SetWindowText(texto); }

void CBaseEditExPQ::OnColar() { m_nEstado = A_VALIDAR; }

BOOL CBaseEditExPQ::ValidaValor()
{
  CString texto = GetText();
  // Success does not touch m_nEstado; an Existe that wants the text to count as validated must set
  // VALIDADO itself.
  if (Existe(&texto)) return TRUE;
  MandaMensagem();
  m_nEstado = A_VALIDAR;
  return FALSE;
}

void CBaseEditExPQ::MandaMensagem() { AfxMessageBox("Valor inválido.", MB_OK | MB_ICONEXCLAMATION); }

CString CBaseEditExPQ::GetStaticText() { return CString(); }

BOOL CBaseEditExPQ::Existe(CString*) { return TRUE; }

void CBaseEditExPQ::OnConsulta(CConsulta*) {}

void CBaseEditExPQ::OnEnableBtnConsulta(BOOL habilita)
{
  // The edit can be enabled or disabled before the button exists.
  if (m_botaoConsulta.m_hWnd != nullptr) m_botaoConsulta.EnableWindow(habilita);
}

void CBaseEditExPQ::FazConsulta(CConsulta* consulta)
{
  consulta->HabilitaInclusao(m_inclusao ? TRUE : FALSE);
  OnConsulta(consulta);
  // The label comes after OnConsulta, which may have changed the current item, and the focus
  // returns to the edit last.
  SetStaticText();
  SetFocus();
}

void CBaseEditExPQ::FazConsulta()
{
  CConsulta consulta;
  FazConsulta(&consulta);
}

void CBaseEditExPQ::SetStaticText()
{
  if (m_idStatic == 0 || GetParent() == nullptr) return;
  GetParent()->SetDlgItemText(static_cast<int>(m_idStatic), GetStaticText());
}

BOOL CBaseEditExPQ::OnCommand(WPARAM wParam, LPARAM lParam)
{
  // The button is a child of the edit, so its click arrives here and not at the dialog. It is
  // consumed even when the edit is read-only and no query runs.
  if (LOWORD(wParam) == ID_BOTAO_CONSULTA && HIWORD(wParam) == BN_CLICKED) {
    if (IsWindowEnabled() && (GetStyle() & ES_READONLY) == 0) FazConsulta();
    return TRUE;
  }
  return CQVEditPQ::OnCommand(wParam, lParam);
}

void CBaseEditExPQ::OnKeyDown(UINT tecla, UINT repeticoes, UINT flags)
{
  if (tecla == VK_F4) {
    if ((GetStyle() & ES_READONLY) == 0) FazConsulta();
    return;
  }
  // Delete produces no WM_CHAR, so OnChar would miss this change; Backspace does and is handled
  // there.
  if (tecla == VK_DELETE) m_nEstado = A_VALIDAR;
  CQVEditPQ::OnKeyDown(tecla, repeticoes, flags);
}

void CBaseEditExPQ::OnChar(UINT caractere, UINT repeticoes, UINT flags)
{
  // A read-only text cannot change by typing, so its validated state is kept.
  if ((GetStyle() & ES_READONLY) == 0) m_nEstado = A_VALIDAR;
  CQVEditPQ::OnChar(caractere, repeticoes, flags);
}

void CBaseEditExPQ::OnKillFocus(CWnd* novo)
{
  CQVEditPQ::OnKillFocus(novo);
  // The focus going to the query button is not leaving the field.
  if (novo != nullptr && novo->m_hWnd != nullptr && novo->m_hWnd == m_botaoConsulta.m_hWnd) return;
  // An emptied field is not validated and shows no message, but its label is still refreshed.
  if (m_nEstado != VALIDADO && !GetText().IsEmpty()) ValidaValor();
  SetStaticText();
}

void CBaseEditExPQ::OnEnable(BOOL habilitada)
{
  CQVEditPQ::OnEnable(habilitada);
  OnEnableBtnConsulta(habilitada);
}

LRESULT CBaseEditExPQ::OnPaste(WPARAM, LPARAM)
{
  // Marks the text first, then Default lets the edit control do the paste itself.
  OnColar();
  return Default();
}
