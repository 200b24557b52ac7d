// The template of "Tabela Progressiva para Cálculo do IRRF" (the editor of
// the progressive income-tax table).
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

// Builds an editor with a list of brackets on top and, below it, one set of fields for the bracket
// being worked on. Three buttons beside the fields add, change and remove, while OK and Cancelar
// stand apart at the bottom for the dialog as a whole. The template only sets up the controls;
// moving values between list and fields is left to the code that owns the dialog.
ModeloDialogo DialogoTabelaProgressiva()
{
  constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  constexpr DWORD EDIT = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  constexpr DWORD VALOR = EDIT | ES_RIGHT;
  constexpr DWORD ROTULO = WS_VISIBLE;
  constexpr DWORD BOTAO = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  // LVS_SINGLESEL limits the selection to one row, matching the single set of fields, and
  // LVS_SHOWSELALWAYS keeps that row marked while the focus is in an edit. The ampersands set the
  // access keys Alt+A, Alt+L and Alt+R; Alterar uses its second letter because Adicionar already
  // has the A. The buttons come after the fields in the list, so Tab passes through the values
  // before it reaches them.
  return {IDD_TABELA_PROGRESSIVA, "Tabela Progressiva para Cálculo do IRRF", 0, 0, 330, 232, MODAL, 0, "MS Shell Dlg", 8,
          {
              {2534, "SysListView32", "", 7, 7, 316, 108,
               WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS},
              {0xFFFF, "Static", "Início Vigência:", 7, 124, 68, 8, ROTULO},
              {2419, "Edit", "", 77, 122, 48, 12, EDIT},
              {0xFFFF, "Static", "Fim Vigência:", 133, 124, 74, 8, ROTULO},
              {2422, "Edit", "", 209, 122, 54, 12, EDIT},
              {0xFFFF, "Static", "Valor Inicial:", 7, 142, 68, 8, ROTULO},
              {2420, "Edit", "", 77, 140, 52, 12, VALOR},
              {0xFFFF, "Static", "Valor Final:", 133, 142, 74, 8, ROTULO},
              {2423, "Edit", "", 209, 140, 54, 12, VALOR},
              {0xFFFF, "Static", "Alíquota:", 7, 160, 68, 8, ROTULO},
              {2421, "Edit", "", 77, 158, 38, 12, VALOR},
              {0xFFFF, "Static", "%", 117, 160, 8, 8, ROTULO},
              {0xFFFF, "Static", "Parcela a Deduzir:", 133, 160, 74, 8, ROTULO},
              {2424, "Edit", "", 209, 158, 54, 12, VALOR},
              {0xFFFF, "Static", "Dedução por Dependente:", 7, 178, 100, 8, ROTULO},
              {2533, "Edit", "", 109, 176, 50, 12, VALOR},
              {2427, "Button", "&Adicionar", 268, 121, 55, 14, BOTAO},
              {2426, "Button", "A&lterar", 268, 139, 55, 14, BOTAO},
              {2425, "Button", "&Remover", 268, 157, 55, 14, BOTAO},
              {IDOK, "Button", "OK", 212, 211, 53, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
              {IDCANCEL, "Button", "Cancelar", 270, 211, 53, 14, BOTAO},
          }};
}
