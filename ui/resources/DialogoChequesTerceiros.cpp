// The templates of the cheques received from customers: the list where they
// are typed, queried or chosen ("Cheques de Terceiros") and the report
// filter ("Relatório – Tesouraria – Relação de Cheques de Terceiros").
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

namespace {

// Both dialogs in this group start from this frame; the cheque list adds a sizing border to it.
constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD VISIVEL = WS_VISIBLE;
// ES_AUTOHSCROLL lets the text grow beyond the visible width; amounts add ES_RIGHT where they are
// used.
constexpr DWORD EDIT = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// CBS_DROPDOWNLIST accepts only entries of the list, no free text. The height given for such a
// combo box includes its opened list, which is why it is 40 to 120 units against 12 for an edit.
constexpr DWORD LISTA = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;
// A group box only draws a frame. It takes no tab stop, and the controls inside it remain children
// of the dialog.
constexpr DWORD GRUPO = WS_VISIBLE | BS_GROUPBOX;
// Enter presses the default button, so each dialog gives this style to a single button, its OK.
constexpr DWORD PADRAO = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD BOTAO = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

}  // namespace

// Lays out the filter from general to specific: period and value ranges side by side, then the
// cheque's own data, the parties, and the grouping. Tabbing follows the order of the list, so a
// new control belongs where the user should reach it, not at the end.
ModeloDialogo DialogoFiltroChequeTerceiro()
{
  // Same as LISTA but without WS_VISIBLE. The grouping frame 2524, its labels 2525 and 2527 and
  // both lists start hidden, so code that offers grouping has to show all five.
  constexpr DWORD OCULTO_LISTA = WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;
  // The empty statics 2333, 2112 and 2190 sit beside the bank, customer and supplier edits and
  // have ids, so text can be put in them at run time. The "CPF:" label 2291 has one too, unlike
  // the other captions, which share 0xFFFF.
  return {IDD_FILTRO_CHEQUE_TERCEIRO, "Relatório – Tesouraria – Relação de Cheques de Terceiros", 0, 0, 330, 262,
          MODAL, 0, "MS Shell Dlg", 8,
          {
              {0xFFFF, "Button", "Período", 7, 5, 154, 50, GRUPO},
              {2328, "ComboBox", "", 14, 17, 70, 60, LISTA},
              {2326, "Edit", "", 14, 35, 64, 12, EDIT},
              {0xFFFF, "Static", "a", 82, 37, 8, 8, VISIVEL},
              {2327, "Edit", "", 91, 35, 64, 12, EDIT},
              {0xFFFF, "Button", "Valor", 169, 5, 154, 50, GRUPO},
              {0xFFFF, "Static", "De:", 176, 19, 24, 8, VISIVEL},
              {2329, "Edit", "", 204, 17, 70, 12, EDIT | ES_RIGHT},
              {0xFFFF, "Static", "Até:", 176, 37, 24, 8, VISIVEL},
              {2330, "Edit", "", 204, 35, 70, 12, EDIT | ES_RIGHT},
              {0xFFFF, "Static", "Banda Magnética:", 7, 64, 64, 8, VISIVEL},
              {2292, "Edit", "", 72, 62, 44, 12, EDIT},
              {2293, "Edit", "", 119, 62, 52, 12, EDIT},
              {2294, "Edit", "", 174, 62, 60, 12, EDIT},
              {0xFFFF, "Static", "Banco:", 7, 82, 62, 8, VISIVEL},
              {2295, "Edit", "", 72, 80, 40, 12, EDIT},
              {2333, "Static", "", 116, 82, 207, 8, VISIVEL},
              {0xFFFF, "Static", "Agência:", 7, 100, 62, 8, VISIVEL},
              {2296, "Edit", "", 72, 98, 60, 12, EDIT},
              {0xFFFF, "Static", "Número Cheque:", 150, 100, 58, 8, VISIVEL},
              {2297, "Edit", "", 210, 98, 64, 12, EDIT},
              {0xFFFF, "Static", "Tipo Pessoa:", 7, 118, 62, 8, VISIVEL},
              {2301, "ComboBox", "", 72, 116, 60, 60, LISTA},
              {2291, "Static", "CPF:", 150, 118, 58, 8, VISIVEL},
              {2299, "Edit", "", 210, 116, 90, 12, EDIT},
              {0xFFFF, "Static", "Situação:", 7, 136, 62, 8, VISIVEL},
              {2332, "ComboBox", "", 72, 134, 90, 120, LISTA},
              {0xFFFF, "Static", "Cliente:", 7, 154, 62, 8, VISIVEL},
              {2359, "Edit", "", 72, 152, 60, 12, EDIT},
              {2112, "Static", "", 136, 154, 187, 8, VISIVEL},
              {0xFFFF, "Static", "Fornecedor:", 7, 172, 62, 8, VISIVEL},
              {2523, "Edit", "", 72, 170, 60, 12, EDIT},
              {2190, "Static", "", 136, 172, 187, 8, VISIVEL},
              {2524, "Button", "Agrupamento", 7, 190, 316, 32, BS_GROUPBOX},
              {2525, "Static", "1º:", 14, 205, 14, 8, 0},
              {2526, "ComboBox", "", 30, 203, 90, 50, OCULTO_LISTA},
              {2527, "Static", "2º:", 140, 205, 14, 8, 0},
              {2528, "ComboBox", "", 156, 203, 90, 50, OCULTO_LISTA},
              {IDOK, "Button", "OK", 219, 238, 50, 14, PADRAO},
              {IDCANCEL, "Button", "Cancelar", 273, 238, 50, 14, BOTAO},
          }};
}

// Unlike in the filter, every control here has an id of its own, captions included, so code can
// find, move or hide any of them. Keep that when adding a caption.
ModeloDialogo DialogoChequeTerceiro()
{
  // WS_THICKFRAME lets the user resize the window. The template fixes only the starting positions;
  // moving the controls afterwards is up to code.
  constexpr DWORD REDIMENSIONAVEL = MODAL | WS_THICKFRAME;
  // For the due date edit 2353. Its caption 2354 is hidden as well, so the two have to be shown
  // together.
  constexpr DWORD OCULTO_EDIT = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  // These four buttons start hidden. "&Remover" and "Marcar" occupy the same rectangle (307, 252,
  // 50 by 14), so only one of them may be visible at a time.
  constexpr DWORD OCULTO_BOTAO = WS_TABSTOP | BS_PUSHBUTTON;
  // The total 2274 is read-only rather than disabled, so it still takes the focus and its text can
  // be selected and copied. The "&" marks give Alt+A, Alt+L and Alt+R to the editing buttons; a
  // new caption should not reuse those letters.
  return {IDD_CHEQUE_TERCEIRO, "Cheques de Terceiros", 0, 0, 478, 275, REDIMENSIONAVEL, 0, "MS Shell Dlg", 8,
          {
              {2361, "Static", "Total Marcado para Pagamento com Cheques de Terceiros: ", 7, 5, 464, 8, VISIVEL},
              {2260, "GXWND", "", 7, 16, 464, 142, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
              {2336, "Static", "Banda Magnética:", 7, 166, 62, 8, VISIVEL},
              {2261, "Edit", "", 70, 164, 44, 12, EDIT},
              {2262, "Edit", "", 117, 164, 52, 12, EDIT},
              {2263, "Edit", "", 172, 164, 60, 12, EDIT},
              {2362, "Static", "Banco:", 7, 182, 60, 8, VISIVEL},
              {2264, "Edit", "", 70, 180, 40, 12, EDIT},
              {2363, "Static", "Agência:", 120, 182, 36, 8, VISIVEL},
              {2265, "Edit", "", 158, 180, 44, 12, EDIT},
              {2364, "Static", "Conta Corrente:", 212, 182, 56, 8, VISIVEL},
              {2266, "Edit", "", 270, 180, 60, 12, EDIT},
              {2365, "Static", "Dígito:", 340, 182, 26, 8, VISIVEL},
              {2267, "Edit", "", 368, 180, 20, 12, EDIT},
              {2366, "Static", "Número Cheque:", 7, 198, 60, 8, VISIVEL},
              {2268, "Edit", "", 70, 196, 60, 12, EDIT},
              {2367, "Static", "Valor:", 140, 198, 24, 8, VISIVEL},
              {2269, "Edit", "", 166, 196, 70, 12, EDIT | ES_RIGHT},
              {2354, "Static", "Vencimento do Cheque:", 246, 198, 82, 8, 0},
              {2353, "Edit", "", 330, 196, 58, 12, OCULTO_EDIT},
              {2368, "Static", "Tipo Pessoa:", 7, 214, 60, 8, VISIVEL},
              {2270, "ComboBox", "", 70, 212, 60, 40, LISTA},
              {2369, "Static", "CPF:", 140, 214, 24, 8, VISIVEL},
              {2271, "Edit", "", 166, 212, 90, 12, EDIT},
              {2370, "Static", "Correntista:", 264, 214, 44, 8, VISIVEL},
              {2272, "Edit", "", 310, 212, 161, 12, EDIT},
              {2371, "Static", "Observações:", 7, 230, 60, 8, VISIVEL},
              {2273, "Edit", "", 70, 228, 401, 12, EDIT},
              {2290, "Static", "Total Marcado:", 7, 254, 60, 8, VISIVEL},
              {2274, "Edit", "", 70, 252, 70, 12, EDIT | ES_RIGHT | ES_READONLY},
              {2358, "Button", "&Adicionar", 199, 252, 50, 14, OCULTO_BOTAO},
              {2357, "Button", "A&lterar", 253, 252, 50, 14, OCULTO_BOTAO},
              {2355, "Button", "&Remover", 307, 252, 50, 14, OCULTO_BOTAO},
              {2360, "Button", "Marcar", 307, 252, 50, 14, OCULTO_BOTAO},
              {IDOK, "Button", "OK", 367, 252, 50, 14, PADRAO},
              {IDCANCEL, "Button", "Cancelar", 421, 252, 50, 14, BOTAO},
          }};
}
