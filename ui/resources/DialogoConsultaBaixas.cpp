// The template of "Consulta de baixas do título" (the settlements of a title).
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

// Lays out a small resizable picker: a prompt, a list of settlements and the two closing buttons.
// The template carries no list columns, so they have to be inserted at run time before rows can
// show in report view.
ModeloDialogo DialogoConsultaBaixas()
{
  constexpr DWORD REDIMENSIONAVEL = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_SETFONT;
  // LVS_SINGLESEL limits the choice to one row, and LVS_SHOWSELALWAYS keeps that row highlighted
  // when the focus moves on to OK.
  constexpr DWORD LISTA = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
  return {IDD_CONSULTA_BAIXAS, "Consulta de baixas do título", 0, 0, 300, 150, REDIMENSIONAVEL, WS_EX_CONTEXTHELP,
          "MS Shell Dlg", 8,
          {
              {0xFFFF, "Static", "Selecione a baixa desejada:", 7, 7, 200, 8, WS_VISIBLE},
              {2001, "SysListView32", "", 7, 18, 286, 105, LISTA},
              {IDOK, "Button", "OK", 189, 129, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
              {IDCANCEL, "Button", "Cancelar", 243, 129, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
          }};
}
