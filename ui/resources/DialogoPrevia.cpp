// The template of "Prévia das Baixas Marcadas" (the settlement preview).
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

// Lays out a resizable preview: one wide list with two view options and the closing buttons
// beneath it. The options and Cancel are created without WS_VISIBLE, so at first only the list and
// OK appear, until code shows the others.
ModeloDialogo DialogoPrevia()
{
  constexpr DWORD REDIMENSIONAVEL = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_SETFONT;
  // LVS_NOSORTHEADER makes the column headers ignore clicks, so the header offers no sorting.
  constexpr DWORD LISTA = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
  constexpr DWORD OPCAO = WS_TABSTOP | BS_AUTORADIOBUTTON;
  return {IDD_PREVIA, "Prévia das Baixas Marcadas", 0, 0, 396, 166, REDIMENSIONAVEL, WS_EX_CONTEXTHELP, "MS Shell Dlg", 8,
          {
              {2067, "SysListView32", "", 7, 7, 382, 131, LISTA},
              {2068, "Button", "Sintética", 7, 147, 50, 10, OPCAO | WS_GROUP},
              {2069, "Button", "Analítica", 61, 147, 50, 10, OPCAO},
              {IDOK, "Button", "OK", 285, 145, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
              {IDCANCEL, "Button", "Cancelar", 339, 145, 50, 14, WS_TABSTOP | BS_PUSHBUTTON},
          }};
}
