// The template of "Confirmação de Alteração" (the fields of a title or an
// entry that an edit changed).
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

ModeloDialogo DialogoConfirmacaoAlteracao()
{
  constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  return {IDD_CONFIRMACAO_ALTERACAO, "Confirmação de Alteração", 0, 0, 353, 153, MODAL, 0, "MS Shell Dlg", 8,
          {
              {2408, "SysListView32", "", 7, 7, 339, 113,
               WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_NOSORTHEADER},
              {2482, "Button", "Pedir confirmação de alteração", 7, 128, 150, 10,
               WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
              {IDOK, "Button", "OK", 242, 132, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
              {IDCANCEL, "Button", "Cancelar", 296, 132, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
          }};
}
