// The template of "Baixa de Adiantamentos" (the advance settlement).
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

// Positions and sizes are in dialog units, which scale with the font. The order of the controls is
// also the tab order: grid, advance value, "Marcar", OK, Cancelar.
ModeloDialogo DialogoAdiantamentos()
{
  // DS_SETFONT makes the font name and size given below take effect.
  constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  constexpr DWORD VALOR = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT;
  // Disabled and without a tab stop: the user cannot type in these amounts, but code can still set
  // their text.
  constexpr DWORD MOSTRA = WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT | WS_DISABLED;
  constexpr DWORD BOTAO = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  // Labels with 0xFFFF share that id, so code cannot look them up singly; 2155 has its own. 2158
  // lacks WS_VISIBLE and starts hidden. "GXWND" is no system class, so it must be registered
  // before the dialog is created.
  return {IDD_ADIANTAMENTOS, "Baixa de Adiantamentos", 0, 0, 480, 250, MODAL, 0, "MS Shell Dlg", 8,
          {
              {2155, "Static", "Fornecedor", 7, 7, 466, 8, WS_VISIBLE},
              {0xFFFF, "Static", "Saldo de adiantamentos:", 7, 22, 100, 8, WS_VISIBLE},
              {2156, "Edit", "", 130, 20, 70, 12, MOSTRA},
              {0xFFFF, "Button", "Adiantamentos:", 7, 36, 466, 122, WS_VISIBLE | BS_GROUPBOX},
              {2529, "GXWND", "", 13, 47, 454, 104, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
              {2158, "Static", "", 7, 162, 4, 8, 0},
              {0xFFFF, "Static", "Valor Líquido da Baixa:", 7, 166, 120, 8, WS_VISIBLE},
              {2159, "Edit", "", 130, 164, 70, 12, MOSTRA},
              {0xFFFF, "Static", "Demais Acréscimos/Decréscimos:", 7, 182, 120, 8, WS_VISIBLE},
              {2161, "Edit", "", 130, 180, 70, 12, MOSTRA},
              {0xFFFF, "Static", "Total Marcado:", 7, 198, 120, 8, WS_VISIBLE},
              {2160, "Edit", "", 130, 196, 70, 12, MOSTRA},
              {0xFFFF, "Static", "Total a Pagar:", 7, 214, 120, 8, WS_VISIBLE},
              {2162, "Edit", "", 130, 212, 70, 12, MOSTRA},
              {0xFFFF, "Static", "Valor do Adiantamento:", 260, 166, 90, 8, WS_VISIBLE},
              {2163, "Edit", "", 350, 164, 70, 12, VALOR},
              {2164, "Button", "Marcar", 423, 163, 50, 14, BOTAO},
              {IDOK, "Button", "OK", 369, 229, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
              {IDCANCEL, "Button", "Cancelar", 423, 229, 50, 14, BOTAO},
          }};
}
