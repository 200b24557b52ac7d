/*
 * Builds a dialog from an in-memory resource table and attaches the caller's edit object to its
 * ID_EDICAO control, then drives that edit with window messages. The constructor creates and shows
 * the dialog before subclassing, because the control must exist first, and then ties the edit to
 * its label. The edit is held by reference, so it must outlive the host.
 */
#include "HospedeEdicao.h"

#include <gtest/gtest.h>

#include "mfc/ControlesPadrao.h"

namespace teste {

namespace {

const TabelaRecursos& Recursos()
{
  constexpr DWORD EDIT = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  static const TabelaRecursos tabela{
      "Teste.dll",
      {{IDD_EDICAO, "Edição", 0, 0, 220, 40, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 0, "MS Shell Dlg", 8,
        {
            {0xFFFF, "Static", "Código:", 7, 8, 30, 8, WS_VISIBLE},
            {ID_EDICAO, "Edit", "", 40, 6, 50, 12, EDIT},
            {ID_ROTULO, "Static", "", 96, 8, 117, 8, WS_VISIBLE},
            {ID_OUTRO, "Edit", "", 40, 22, 50, 12, EDIT},
        }}},
      {},
      {},
      {}};
  return tabela;
}

}  // namespace

HospedeEdicao::HospedeEdicao(CBaseEditExPQ& edit) : m_recursos(Recursos()), m_edit(edit)
{
  EXPECT_TRUE(m_dialogo.Create(IDD_EDICAO));
  m_dialogo.ShowWindow(SW_SHOW);
  EXPECT_TRUE(m_edit.SubclassDlgItem(ID_EDICAO, &m_dialogo));
  m_edit.SetStatic(ID_ROTULO);
}

void HospedeEdicao::Digita(const char* texto)
{
  if (CWnd::GetFocus() == nullptr || CWnd::GetFocus()->m_hWnd != m_edit.m_hWnd) m_edit.SetFocus();
  // The cast keeps accented characters between 128 and 255; a signed char would reach WPARAM
  // sign-extended.
  for (const char* c = texto; *c != '\0'; ++c) m_edit.SendMessage(WM_CHAR, static_cast<unsigned char>(*c), 1);
}

void HospedeEdicao::Tecla(UINT tecla)
{
  m_edit.SendMessage(WM_KEYDOWN, tecla, 1);
  // Bits 30 and 31 mark a key that was down and is now released, with a repeat count of 1.
  m_edit.SendMessage(WM_KEYUP, tecla, static_cast<LPARAM>(0xC0000001u));
}

CPoint PontoDaLinha(int linha) { return CPoint(10, ALTURA_CABECALHO_LISTA + linha * ALTURA_ITEM_LISTA + ALTURA_ITEM_LISTA / 2); }

void HospedeEdicao::SaiDoCampo() { m_dialogo.GetDlgItem(ID_OUTRO)->SetFocus(); }

CString HospedeEdicao::Rotulo() const
{
  CString texto;
  m_dialogo.GetDlgItemText(ID_ROTULO, texto);
  return texto;
}

}  // namespace teste
