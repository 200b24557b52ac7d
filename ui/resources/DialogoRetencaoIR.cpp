// The template of "Retenção de IR" (the income tax withheld from a natural
// person in the month, from the progressive table).
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

// Builds the template as a worksheet read from top to bottom: payments of the month, deductions,
// then the tax base and the tax. Nearly all amounts are read-only results, and the user types just
// the alimony and the other deductions. The amounts share one column, placed by two constants, so
// that it can be moved or widened as a whole. Nothing is calculated here; the ids are the link to
// the code that fills the fields.
ModeloDialogo DialogoRetencaoIR()
{
  constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  constexpr DWORD VALOR = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT;
  // ES_READONLY blocks typing but, unlike WS_DISABLED, leaves the field focusable, so its amount
  // can be selected and copied.
  constexpr DWORD CALCULADO = VALOR | ES_READONLY;
  constexpr DWORD ROTULO = WS_VISIBLE;
  // Labels start at 7 and are 150 wide, so they end at 157; a smaller value than that would put
  // the edits on top of them.
  constexpr int X_VALOR = 160;
  // The Static 2445 is placed from this width too: 160 + 70 + 6 = 236, just right of the
  // dependants' amount. Widening the column pushes it along.
  constexpr int LARGURA_VALOR = 70;
  // Rows step 15 units within a block and 18 between blocks, as from 83 to 101 and from 161 to
  // 179. The month field 2431 has no WS_TABSTOP, so the first tab stop is the button 2428. A new
  // row means moving the rows below it, the buttons and the height of 262 together.
  return {IDD_RETENCAO_IR, "Retenção de IR", 0, 0, 300, 262, MODAL, 0, "MS Shell Dlg", 8,
          {
              {2429, "Static", "", 7, 7, 286, 8, ROTULO},
              {2430, "Static", "", 7, 19, 286, 8, ROTULO},
              {0xFFFF, "Static", "Mês:", 7, 35, 30, 8, ROTULO},
              {2431, "Edit", "", 40, 33, 40, 12, WS_VISIBLE | WS_BORDER | ES_READONLY},
              {2428, "Button", "Tabela IRRF", 236, 32, 57, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
              {0xFFFF, "Static", "Total pago pela empresa no mês:", 7, 55, 150, 8, ROTULO},
              {2433, "Edit", "", X_VALOR, 53, LARGURA_VALOR, 12, CALCULADO},
              {0xFFFF, "Static", "Serviço atual:", 7, 70, 150, 8, ROTULO},
              {2434, "Edit", "", X_VALOR, 68, LARGURA_VALOR, 12, CALCULADO},
              {0xFFFF, "Static", "Total do cedente no mês:", 7, 85, 150, 8, ROTULO},
              {2435, "Edit", "", X_VALOR, 83, LARGURA_VALOR, 12, CALCULADO},
              {0xFFFF, "Static", "INSS a deduzir:", 7, 103, 150, 8, ROTULO},
              {2437, "Edit", "", X_VALOR, 101, LARGURA_VALOR, 12, CALCULADO},
              {0xFFFF, "Static", "Dependentes:", 7, 118, 150, 8, ROTULO},
              {2438, "Edit", "", X_VALOR, 116, LARGURA_VALOR, 12, CALCULADO},
              {2445, "Static", "", X_VALOR + LARGURA_VALOR + 6, 118, 30, 8, ROTULO},
              {0xFFFF, "Static", "Pensão alimentícia:", 7, 133, 150, 8, ROTULO},
              {2439, "Edit", "", X_VALOR, 131, LARGURA_VALOR, 12, VALOR},
              {0xFFFF, "Static", "Outras deduções:", 7, 148, 150, 8, ROTULO},
              {2440, "Edit", "", X_VALOR, 146, LARGURA_VALOR, 12, VALOR},
              {0xFFFF, "Static", "Total Deduções:", 7, 163, 150, 8, ROTULO},
              {2441, "Edit", "", X_VALOR, 161, LARGURA_VALOR, 12, CALCULADO},
              {0xFFFF, "Static", "Base de cálculo IRRF:", 7, 181, 150, 8, ROTULO},
              {2442, "Edit", "", X_VALOR, 179, LARGURA_VALOR, 12, CALCULADO},
              {0xFFFF, "Static", "Total IRRF:", 7, 196, 150, 8, ROTULO},
              {2447, "Edit", "", X_VALOR, 194, LARGURA_VALOR, 12, CALCULADO},
              {0xFFFF, "Static", "IRRF retido pela empresa no mês:", 7, 211, 150, 8, ROTULO},
              {2443, "Edit", "", X_VALOR, 209, LARGURA_VALOR, 12, CALCULADO},
              {0xFFFF, "Static", "Valor IR a reter neste pagamento:", 7, 226, 150, 8, ROTULO},
              {2444, "Edit", "", X_VALOR, 224, LARGURA_VALOR, 12, CALCULADO},
              {IDOK, "Button", "OK", 186, 243, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
              {IDCANCEL, "Button", "Cancelar", 243, 243, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
          }};
}
