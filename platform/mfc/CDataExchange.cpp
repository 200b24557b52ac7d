/*
 * Moves values between a dialog's controls and its members, in the direction m_bSaveAndValidate
 * gives. The DDX_ functions look their control up through PrepareCtrl or PrepareEditCtrl, which
 * record it as the last one. Fail and DDV_MaxChars work on that record, so a DDV_ call belongs
 * right after the DDX_ of the same control. A refused value shows its message first and then
 * throws from Fail, so the rest of the exchange does not run and members read before it keep their
 * new values.
 */
#include "mfc/CDataExchange.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "mfc/AfxMensagem.h"
#include "mfc/ArvoreJanelas.h"
#include "mfc/CWnd.h"
#include "mfc/Mensagens.h"
#include "mfc/TextosValidacao.h"

namespace {

CString TextoDoControle(HWND controle)
{
  CString texto;
  if (CWnd* c = CWnd::FromHandle(controle)) c->GetWindowText(texto);
  return texto;
}

void MostraTexto(HWND controle, const char* texto) { ::SendMessage(controle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(texto)); }

// Reads a whole decimal number within [minimo, maximo]; false for text
// that is not one.
bool LeInteiro(const CString& texto, long long minimo, long long maximo, long long& valor)
{
  CString limpo = texto;
  limpo.TrimLeft();
  limpo.TrimRight();
  if (limpo.IsEmpty()) return false;
  // strtoll sets errno on overflow but never clears it, so an old error would refuse a good
  // number.
  errno = 0;
  char* fim = nullptr;
  const long long lido = std::strtoll(limpo, &fim, 10);
  // The end pointer catches trailing text: "12a" stops at the "a" and is refused, while " 12 "
  // passes because it was trimmed.
  if (errno != 0 || *fim != '\0' || lido < minimo || lido > maximo) return false;
  valor = lido;
  return true;
}

// Serves int and UINT alike by working in long long, which holds the full range of both. On a
// refused text Fail throws, so the member keeps its former value.
template <class T>
void TrocaInteiro(CDataExchange* pDX, int id, T& valor, long long minimo, long long maximo, PromptValidacao erro)
{
  const HWND controle = pDX->PrepareEditCtrl(id);
  if (!pDX->m_bSaveAndValidate) {
    CString texto;
    texto.Format(minimo < 0 ? "%lld" : "%llu", static_cast<long long>(valor));
    MostraTexto(controle, texto);
    return;
  }
  long long lido = 0;
  if (!LeInteiro(TextoDoControle(controle), minimo, maximo, lido)) {
    AfxMessageBox(TextoValidacao(erro));
    pDX->Fail();
  }
  // The range check came first, so this narrowing loses nothing.
  valor = static_cast<T>(lido);
}

// Does not return, since Fail throws. Limits arrive as long long so that a UINT bound such as
// 4000000000 prints without turning negative.
void FalhaFaixa(CDataExchange* pDX, long long minimo, long long maximo)
{
  CString de;
  CString ate;
  de.Format("%lld", minimo);
  ate.Format("%lld", maximo);
  AfxMessageBox(TextoValidacao(PromptValidacao::InteiroNaFaixa, de, ate));
  pDX->Fail();
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int id)
{
  m_idLastControl = FilhoComId(m_pDlgWnd->m_hWnd, static_cast<UINT>(id));
  // Cleared for each control, so that Fail does not send a text selection to one that is not an
  // edit.
  m_bEditLastControl = FALSE;
  return m_idLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
  const HWND controle = PrepareCtrl(id);
  // Must follow PrepareCtrl, which clears the flag.
  m_bEditLastControl = TRUE;
  return controle;
}

void CDataExchange::Fail()
{
  // While filling the controls the focus is left alone and only the exception is thrown.
  if (m_bSaveAndValidate && m_idLastControl != nullptr) {
    if (CWnd* c = CWnd::FromHandle(m_idLastControl)) {
      c->SetFocus();
      if (m_bEditLastControl) c->SendMessage(EM_SETSEL, 0, -1);
    }
  }
  throw new CUserException;
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& controle)
{
  // An attached control is skipped, so the exchange can run many times and subclass the window
  // only once.
  if (controle.m_hWnd == nullptr) controle.SubclassWindow(pDX->PrepareCtrl(id));
}

void DDX_Text(CDataExchange* pDX, int id, CString& valor)
{
  const HWND controle = pDX->PrepareEditCtrl(id);
  if (pDX->m_bSaveAndValidate)
    valor = TextoDoControle(controle);
  else
    MostraTexto(controle, valor);
}

void DDX_Text(CDataExchange* pDX, int id, int& valor)
{
  TrocaInteiro(pDX, id, valor, INT_MIN, INT_MAX, PromptValidacao::Inteiro);
}

void DDX_Text(CDataExchange* pDX, int id, UINT& valor)
{
  TrocaInteiro(pDX, id, valor, 0, UINT_MAX, PromptValidacao::InteiroPositivo);
}

void DDX_Check(CDataExchange* pDX, int id, int& valor)
{
  const HWND controle = pDX->PrepareCtrl(id);
  if (pDX->m_bSaveAndValidate)
    valor = static_cast<int>(::SendMessage(controle, BM_GETCHECK, 0, 0));
  else
    ::SendMessage(controle, BM_SETCHECK, static_cast<WPARAM>(valor), 0);
}

// Walks the siblings in order from the first radio up to the next one with WS_GROUP. Other
// controls in between are not counted: with a radio, a label and a radio, the index 1 means the
// second radio.
void DDX_Radio(CDataExchange* pDX, int id, int& valor)
{
  const HWND primeiro = pDX->PrepareCtrl(id);
  // Stays -1 when the loop finds no radio checked.
  if (pDX->m_bSaveAndValidate) valor = -1;
  const std::vector<HWND> irmaos = FilhosDe(PaiDe(primeiro));
  int indice = 0;
  bool noGrupo = false;
  for (HWND j : irmaos) {
    // The first radio is exempt from the WS_GROUP test, as it normally carries that style itself
    // and would end the group at once.
    if (j == primeiro) noGrupo = true;
    else if (noGrupo && (EstiloDe(j) & WS_GROUP) != 0) break;
    if (!noGrupo) continue;
    const DWORD tipo = EstiloDe(j) & BS_TYPEMASK;
    if (ClasseDe(j) != "Button" || (tipo != BS_AUTORADIOBUTTON && tipo != BS_RADIOBUTTON)) continue;
    if (pDX->m_bSaveAndValidate) {
      if (::SendMessage(j, BM_GETCHECK, 0, 0) != 0) valor = indice;
    } else {
      ::SendMessage(j, BM_SETCHECK, indice == valor ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++indice;
  }
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& valor)
{
  const HWND controle = pDX->PrepareCtrl(id);
  if (pDX->m_bSaveAndValidate)
    valor = static_cast<int>(::SendMessage(controle, CB_GETCURSEL, 0, 0));
  else
    ::SendMessage(controle, CB_SETCURSEL, static_cast<WPARAM>(valor), 0);
}

void DDX_CBString(CDataExchange* pDX, int id, CString& valor)
{
  const HWND controle = pDX->PrepareCtrl(id);
  if (pDX->m_bSaveAndValidate) {
    valor = TextoDoControle(controle);
    return;
  }
  // The start index -1 makes the search begin at the first item.
  const bool achou = ::SendMessage(controle, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>(static_cast<const char*>(valor))) != CB_ERR;
  // A drop-down list shows only its items: a text none begins is not written.
  if (!achou && (EstiloDe(controle) & 0x3) != CBS_DROPDOWNLIST) MostraTexto(controle, valor);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& valor, int maximo)
{
  if (!pDX->m_bSaveAndValidate) {
    // Acts on the last prepared control, so it limits whichever one the preceding DDX_ call looked
    // up.
    if (pDX->m_idLastControl != nullptr) ::SendMessage(pDX->m_idLastControl, EM_LIMITTEXT, static_cast<WPARAM>(maximo), 0);
    return;
  }
  if (valor.GetLength() > maximo) {
    CString limite;
    limite.Format("%d", maximo);
    AfxMessageBox(TextoValidacao(PromptValidacao::MaximoCaracteres, limite));
    pDX->Fail();
  }
}

void DDV_MinMaxInt(CDataExchange* pDX, int valor, int minimo, int maximo)
{
  // Filling never checks the range, so a member outside it can still be shown.
  if (pDX->m_bSaveAndValidate && (valor < minimo || valor > maximo)) FalhaFaixa(pDX, minimo, maximo);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT valor, UINT minimo, UINT maximo)
{
  if (pDX->m_bSaveAndValidate && (valor < minimo || valor > maximo)) FalhaFaixa(pDX, minimo, maximo);
}
