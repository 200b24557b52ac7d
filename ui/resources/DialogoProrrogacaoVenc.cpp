// The template of "Prorrogação de Vencimento" (recording or browsing the
// due-date extensions of a title).
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

// Describes one form used both to record a due-date extension and to step through recorded ones.
// The check box on top is followed by the dates and the description, then a row with the browsing
// buttons, a centred text and the delete button, and finally OK and Cancel. Nothing here links
// these parts: enabling, filling and browsing are left to the code that owns the window.
ModeloDialogo DialogoProrrogacaoVenc()
{
  constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  // The original and previous due dates add WS_DISABLED to this style, so the user cannot edit or
  // reach them by Tab, though code can still set their text.
  constexpr DWORD EDIT = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  constexpr DWORD BOTAO = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD MARCA = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD ROTULO = WS_VISIBLE;
  // The browsing row is read from left to right as 2141, 2142, the text 2140, 2145 and 2146. The
  // ids have gaps and 2143 is the delete button, so handle them one by one and not as a range.
  return {IDD_PRORROGACAO_VENC, "Prorrogação de Vencimento", 0, 0, 290, 164, MODAL, 0, "MS Shell Dlg", 8,
          {
              {2131, "Button", "Gravar prorrogação de vencimento", 7, 7, 160, 10, MARCA},
              {0xFFFF, "Static", "Data da Ocorrência:", 7, 25, 78, 8, ROTULO},
              {2132, "Edit", "", 88, 23, 50, 12, EDIT},
              {0xFFFF, "Static", "Descrição:", 7, 41, 78, 8, ROTULO},
              {2133, "Edit", "", 88, 39, 195, 12, EDIT},
              {0xFFFF, "Static", "Vencimento Original:", 7, 57, 78, 8, ROTULO},
              {2134, "Edit", "", 88, 55, 50, 12, EDIT | WS_DISABLED},
              {0xFFFF, "Static", "Vencimento Anterior:", 148, 57, 80, 8, ROTULO},
              {2135, "Edit", "", 233, 55, 50, 12, EDIT | WS_DISABLED},
              {0xFFFF, "Static", "Novo Vencimento", 7, 73, 78, 8, ROTULO},
              {2136, "Edit", "", 88, 71, 50, 12, EDIT},
              {0xFFFF, "Static", "Juros a partir de:", 7, 89, 78, 8, ROTULO},
              {2137, "Edit", "", 88, 87, 50, 12, EDIT},
              {0xFFFF, "Static", "Multa a partir de:", 148, 89, 80, 8, ROTULO},
              {2138, "Edit", "", 233, 87, 50, 12, EDIT},
              {2558, "Button", "Limpar dados de cobrança emitida (Ex: N/Número)", 7, 105, 220, 10, MARCA},
              {2141, "Button", "<<", 7, 121, 18, 14, BOTAO},
              {2142, "Button", "<", 27, 121, 18, 14, BOTAO},
              {2140, "Static", "", 47, 124, 50, 8, ROTULO | SS_CENTER},
              {2145, "Button", ">", 99, 121, 18, 14, BOTAO},
              {2146, "Button", ">>", 119, 121, 18, 14, BOTAO},
              {2143, "Button", "Excluir", 143, 121, 50, 14, BOTAO},
              {IDOK, "Button", "OK", 179, 143, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
              {IDCANCEL, "Button", "Cancelar", 233, 143, 50, 14, BOTAO},
          }};
}
