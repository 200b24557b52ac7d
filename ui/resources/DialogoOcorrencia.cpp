// The template of the occurrences of a title (entry of one occurrence, or
// browsing of the recorded ones).
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

// Describes one window that serves both entry and browsing of occurrences. Every control, plain
// labels included, has an id of its own, so code can show, hide or enable each one to suit the
// mode. The date 2220 and the button 2345 start disabled, and the text 2521 has style 0, so it is
// created hidden until code shows it.
ModeloDialogo DialogoOcorrencia()
{
  constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  constexpr DWORD EDIT = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  constexpr DWORD BOTAO = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD ROTULO = WS_VISIBLE;
  // The browsing ids run against the screen order: 2257 is the first button and 2253 the last. In
  // the notes field ES_WANTRETURN makes Enter start a new line instead of pressing OK.
  return {IDD_OCORRENCIA, "", 0, 0, 262, 182, MODAL, 0, "MS Shell Dlg", 8,
          {
              {2258, "Static", "Tipo:", 7, 8, 26, 8, ROTULO},
              {2259, "Static", "", 36, 8, 219, 8, ROTULO},
              {2348, "Static", "Data:", 7, 24, 26, 8, ROTULO},
              {2220, "Edit", "", 36, 22, 50, 12, EDIT | WS_DISABLED},
              {2257, "Button", "<<", 125, 21, 18, 14, BOTAO},
              {2256, "Button", "<", 145, 21, 18, 14, BOTAO},
              {2255, "Static", "", 165, 24, 50, 8, ROTULO | SS_CENTER},
              {2254, "Button", ">", 217, 21, 18, 14, BOTAO},
              {2253, "Button", ">>", 237, 21, 18, 14, BOTAO},
              {2347, "Static", "Motivo:", 7, 42, 28, 8, ROTULO},
              {2221, "Edit", "", 36, 40, 219, 12, EDIT},
              {2345, "Button", "Detalhes", 205, 57, 50, 14, BOTAO | WS_DISABLED},
              {2481, "Static", "Anotações Gerais:", 7, 76, 80, 8, ROTULO},
              {2346, "Edit", "", 7, 87, 248, 68,
               WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN},
              {2521, "Static", "", 7, 164, 130, 8, 0},
              {IDOK, "Button", "OK", 151, 161, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
              {IDCANCEL, "Button", "Cancelar", 205, 161, 50, 14, BOTAO},
          }};
}
