// The template of "Retenção de INSS" (the INSS withheld from a natural
// person within the contribution ceiling).
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

// Builds the whole template by value: caption, size in dialog units, font and a list of controls
// laid out from top to bottom. Controls that code has to reach carry ids of their own, while the
// fixed labels share 0xFFFF. The labels run down the left, the amounts stand in one column on the
// right, and the two buttons close the list.
ModeloDialogo DialogoRetencaoINSS()
{
  constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  constexpr DWORD VALOR = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT;
  // Inherits WS_TABSTOP from VALOR, so the user can still tab to the field and copy its amount but
  // not type in it. Only 2414 and 2418 take input.
  constexpr DWORD CALCULADO = VALOR | ES_READONLY;
  constexpr DWORD ROTULO = WS_VISIBLE;
  // The amount column ends at 213 + 80 = 293, which leaves the 7-unit margin inside the width of
  // 300. 2418 stands before 2417 because list order, not id order, sets the tab order.
  return {IDD_RETENCAO_INSS, "Retenção de INSS", 0, 0, 300, 178, MODAL, 0, "MS Shell Dlg", 8,
          {
              {2410, "Static", "", 7, 7, 286, 8, ROTULO},
              {2411, "Static", "", 7, 19, 286, 8, ROTULO},
              {0xFFFF, "Static", "Mês:", 7, 33, 30, 8, ROTULO},
              {2412, "Static", "", 40, 33, 60, 8, ROTULO},
              {0xFFFF, "Static", "Limite Máximo do Salário de Contribuição:", 7, 51, 200, 8, ROTULO},
              {2413, "Edit", "", 213, 49, 80, 12, CALCULADO},
              {0xFFFF, "Static", "Salário de Contribuição pago por outras Empresas:", 7, 67, 200, 8, ROTULO},
              {2414, "Edit", "", 213, 65, 80, 12, VALOR},
              {0xFFFF, "Static", "Salário de Contribuição pago no Mês:", 7, 83, 200, 8, ROTULO},
              {2415, "Edit", "", 213, 81, 80, 12, CALCULADO},
              {0xFFFF, "Static", "Saldo Salário de Contribuição para Retenção no Mês:", 7, 99, 200, 8, ROTULO},
              {2416, "Edit", "", 213, 97, 80, 12, CALCULADO},
              {0xFFFF, "Static", "Percentual de Retenção:", 7, 115, 200, 8, ROTULO},
              {2418, "Edit", "", 213, 113, 80, 12, VALOR},
              {0xFFFF, "Static", "Valor INSS a reter neste Pagamento:", 7, 131, 200, 8, ROTULO},
              {2417, "Edit", "", 213, 129, 80, 12, CALCULADO},
              {IDOK, "Button", "OK", 186, 157, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
              {IDCANCEL, "Button", "Cancelar", 243, 157, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
          }};
}
