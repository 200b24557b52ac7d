// The templates of the customers' credits from returns: the credit query
// "Consulta de Créditos por Devolução" and the credit settlement "Baixa de
// Créditos por Devolução".
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

namespace {

// Holds the control styles shared by two independent windows and then builds each window as plain
// data. The first filters credits by period and customer and shows them in a grid with three
// totals; the second shows a balance and a grid and takes an amount to mark. Both rely on the
// GXWND window class being registered before the dialog is created. A change to a style here
// reaches both templates.
constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD EDIT = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD VALOR = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT;
// Unlike VALOR it drops WS_TABSTOP, so Tab passes over the computed amounts, while ES_READONLY
// still lets the user select and copy them, which a disabled edit would not.
constexpr DWORD VALOR_LIDO = WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT | ES_READONLY;
constexpr DWORD GRUPO = WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD BOTAO = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD PADRAO = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD GRADE = WS_VISIBLE | WS_TABSTOP | WS_BORDER;
constexpr DWORD TOTAL = WS_VISIBLE | SS_RIGHT;

}  // namespace

// The totals share one row, with each value starting at or just after the end of its label: the
// first label runs from 14 to 72 and its value begins at 72. A longer caption therefore needs its
// value moved too, or the text is cut.
ModeloDialogo DialogoConsultaCredito()
{
  return {IDD_CONSULTA_CREDITO, "Consulta de Créditos por Devolução", 0, 0, 380, 254, MODAL, WS_EX_CONTEXTHELP,
          "MS Shell Dlg", 8,
          {
              {0xFFFF, "Button", "Período (Lançamentos e Baixa)", 7, 5, 170, 32, GRUPO},
              {0xFFFF, "Static", "Inicial:", 14, 19, 33, 8, WS_VISIBLE},
              {2541, "Edit", "", 48, 17, 45, 12, EDIT},
              {0xFFFF, "Static", "Final:", 101, 19, 26, 8, WS_VISIBLE},
              {2542, "Edit", "", 128, 17, 45, 12, EDIT},
              {0xFFFF, "Static", "Cliente:", 7, 46, 34, 8, WS_VISIBLE},
              {2543, "Edit", "", 44, 44, 80, 12, EDIT},
              {2549, "Static", "", 130, 46, 243, 8, WS_VISIBLE},
              {2545, "GXWND", "", 7, 62, 366, 132, GRADE},
              {0xFFFF, "Button", "Totais/Saldo", 7, 198, 366, 30, GRUPO},
              {0xFFFF, "Static", "Crédito Total:", 14, 212, 58, 8, WS_VISIBLE},
              {2546, "Static", "", 72, 212, 50, 8, TOTAL},
              {0xFFFF, "Static", "Crédito Utilizado:", 132, 212, 72, 8, WS_VISIBLE},
              {2547, "Static", "", 204, 212, 50, 8, TOTAL},
              {0xFFFF, "Static", "Saldo:", 266, 212, 30, 8, WS_VISIBLE},
              {2548, "Static", "", 300, 212, 55, 8, TOTAL},
              {2544, "Button", "Imprimir...", 269, 234, 50, 14, BOTAO},
              {IDCANCEL, "Button", "Cancelar", 323, 234, 50, 14, BOTAO},
          }};
}

// Of the four amount edits only 2555 accepts typing; 2551 to 2554 use VALOR_LIDO and have to be
// filled by code. The button 2556 follows 2555 in the list, so one Tab leads from the typed amount
// to marking it.
ModeloDialogo DialogoBaixaCredito()
{
  return {IDD_BAIXA_CREDITO, "Baixa de Créditos por Devolução", 0, 0, 430, 235, MODAL, WS_EX_CONTEXTHELP,
          "MS Shell Dlg", 8,
          {
              {2550, "Static", "Cliente", 7, 7, 416, 8, WS_VISIBLE},
              {0xFFFF, "Static", "Saldo de Crédito:", 7, 23, 92, 8, WS_VISIBLE},
              {2551, "Edit", "", 100, 21, 60, 12, VALOR_LIDO},
              {0xFFFF, "Button", "Créditos", 7, 38, 416, 120, GRUPO},
              {2557, "GXWND", "", 14, 50, 402, 100, GRADE},
              {0xFFFF, "Static", "Valor Líquido da Baixa:", 7, 166, 92, 8, WS_VISIBLE},
              {2552, "Edit", "", 100, 164, 60, 12, VALOR_LIDO},
              {0xFFFF, "Static", "Total Marcado:", 7, 182, 92, 8, WS_VISIBLE},
              {2553, "Edit", "", 100, 180, 60, 12, VALOR_LIDO},
              {0xFFFF, "Static", "Total a Receber:", 7, 198, 92, 8, WS_VISIBLE},
              {2554, "Edit", "", 100, 196, 60, 12, VALOR_LIDO},
              {0xFFFF, "Static", "Valor do Crédito:", 190, 166, 70, 8, WS_VISIBLE},
              {2555, "Edit", "", 262, 164, 60, 12, VALOR},
              {2556, "Button", "Marcar", 326, 163, 50, 14, BOTAO},
              {IDOK, "Button", "OK", 319, 214, 50, 14, PADRAO},
              {IDCANCEL, "Button", "Cancelar", 373, 214, 50, 14, BOTAO},
          }};
}
