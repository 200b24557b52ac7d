// The template of "Estorno de Adiantamentos" (the reversal of advances).
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

// Lays out the reversal of advances: party and balance on top, the list of advances in the middle,
// and below it the running amounts beside one entry field and its mark button. The template only
// places the controls; balance, rows and totals have to be supplied by code through the ids.
ModeloDialogo DialogoEstornoAdiantamentos()
{
  constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  constexpr DWORD VALOR = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT;
  // Shows computed amounts: the text can be selected and copied but not typed over, and Tab skips
  // it. Only 1179 uses the editable VALOR.
  constexpr DWORD VALOR_LIDO = WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT | ES_READONLY;
  // At most one row is selected at a time, and it stays highlighted while the focus is in the
  // amount edit or on the mark button.
  constexpr DWORD LISTA = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
  constexpr DWORD BOTAO = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  return {IDD_ESTORNO_ADIANTAMENTOS, "Estorno de Adiantamentos", 0, 0, 430, 228, MODAL, WS_EX_CONTEXTHELP,
          "MS Shell Dlg", 8,
          {
              {1173, "Static", "Fornecedor", 7, 7, 416, 8, WS_VISIBLE},
              {0xFFFF, "Static", "Saldo de Adiantamentos:", 7, 23, 88, 8, WS_VISIBLE},
              {1174, "Edit", "", 96, 21, 60, 12, VALOR_LIDO},
              {0xFFFF, "Button", "Adiantamentos", 7, 38, 416, 120, WS_VISIBLE | BS_GROUPBOX},
              {1175, "SysListView32", "", 14, 50, 402, 100, LISTA},
              {0xFFFF, "Static", "Valor do Estorno:", 7, 166, 88, 8, WS_VISIBLE},
              {1176, "Edit", "", 96, 164, 60, 12, VALOR_LIDO},
              {0xFFFF, "Static", "Total Marcado:", 7, 182, 88, 8, WS_VISIBLE},
              {1177, "Edit", "", 96, 180, 60, 12, VALOR_LIDO},
              {1178, "Static", "Valor a Estornar:", 190, 166, 70, 8, WS_VISIBLE},
              {1179, "Edit", "", 262, 164, 60, 12, VALOR},
              {1180, "Button", "Marcar", 326, 163, 50, 14, BOTAO},
              {IDOK, "Button", "OK", 319, 207, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
              {IDCANCEL, "Button", "Cancelar", 373, 207, 50, 14, BOTAO},
          }};
}
