// The template of "Relação de títulos que estão bloqueados para exclusão",
// a resizable list of titles with their reasons.
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

ModeloDialogo DialogoTitulosExclusao()
{
  constexpr DWORD REDIMENSIONAVEL = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_SETFONT;
  constexpr DWORD LISTA = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
  return {IDD_TITULOS_EXCLUSAO, "Relação de títulos que estão bloqueados para exclusão", 0, 0, 420, 170, REDIMENSIONAVEL, 0,
          "MS Shell Dlg", 8,
          {
              {2002, "SysListView32", "", 7, 7, 406, 128, LISTA},
              {IDOK, "Button", "OK", 358, 145, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
          }};
}
