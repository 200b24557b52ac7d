// The template of the error log of a batch operation (the headline, and
// "Detalhes..." for the page of the failed records).
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

ModeloDialogo DialogoLogErro()
{
  constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  return {IDD_LOG_ERRO, "Sarvo Financeiro", 0, 0, 302, 68, MODAL, 0, "MS Shell Dlg", 8,
          {
              {IDOK, "Button", "OK", 191, 47, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
              {2070, "Button", "Detalhes...", 245, 47, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
              {2210, "Static", "", 35, 7, 242, 35, WS_VISIBLE},
              {2071, "Static", "", 7, 7, 21, 20, WS_VISIBLE | SS_ICON},
          }};
}
