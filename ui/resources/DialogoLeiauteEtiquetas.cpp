// The template of "Impressão de Etiquetas" (the address labels).
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

// Lays out a compact window with one combo for the label layout and three buttons. There is no
// IDOK: the default button is 2154, so Enter in the combo triggers printing directly.
ModeloDialogo DialogoLeiauteEtiquetas()
{
  constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  constexpr DWORD BOTAO = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  // Control ids need to be unique only within one dialog; 2154 is also a check box in the
  // withholdings window.
  return {IDD_LEIAUTE_ETIQUETAS, "Impressão de Etiquetas", 0, 0, 226, 48, MODAL, 0, "MS Shell Dlg", 8,
          {
              {0xFFFF, "Static", "Leiaute das Etiquetas:", 7, 9, 90, 8, WS_VISIBLE},
              {2152, "ComboBox", "", 99, 7, 120, 40, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL},
              {2154, "Button", "&Imprimir", 59, 27, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
              {2153, "Button", "&Visualizar", 114, 27, 50, 14, BOTAO},
              {IDCANCEL, "Button", "Cancelar", 169, 27, 50, 14, BOTAO},
          }};
}
