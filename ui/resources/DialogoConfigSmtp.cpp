// The template of "Configuração do servidor SMTP" (the e-mail settings).
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

// Builds the fixed layout of the SMTP settings window and returns it by value: a frame, a font and
// a flat list of controls, with no behaviour attached. Account fields come first, login fields
// second and the closing buttons last. That list order is also the Tab order, so moving a row
// changes keyboard navigation as well.
ModeloDialogo DialogoConfigSmtp()
{
  constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  constexpr DWORD EDIT = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  constexpr DWORD MARCA = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD GRUPO = WS_VISIBLE | BS_GROUPBOX;
  // Coordinates are dialog units, which scale with the font named here, so a change of font
  // resizes the whole layout. The height of 60 on combo 4404 includes its dropped list; cutting it
  // to the 12 of an edit would leave no room for the choices.
  return {4399, "Configuração do servidor SMTP", 0, 0, 262, 206, MODAL, 0, "MS Shell Dlg", 8,
          {
              {0xFFFF, "Button", "Configuração da Conta", 7, 5, 248, 104, GRUPO},
              {4406, "Button", "Utilizar conta do Outlook Express", 14, 17, 200, 10, MARCA},
              {0xFFFF, "Static", "Conta:", 14, 33, 56, 8, WS_VISIBLE},
              {4404, "ComboBox", "", 72, 31, 176, 60, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL},
              {0xFFFF, "Static", "E-mail:", 14, 49, 56, 8, WS_VISIBLE},
              {4407, "Edit", "", 72, 47, 176, 12, EDIT},
              {0xFFFF, "Static", "Servidor SMTP:", 14, 65, 56, 8, WS_VISIBLE},
              {4408, "Edit", "", 72, 63, 176, 12, EDIT},
              {4400, "Button", "Meu servidor de saída de e-mails exige autenticação", 14, 80, 234, 10, MARCA},
              {4405, "Button", "Solicitar confirmação de leitura dos e-mails", 14, 94, 234, 10, MARCA},
              {0xFFFF, "Button", "Autenticação no Servidor", 7, 113, 248, 68, GRUPO},
              {0xFFFF, "Static", "Usuário:", 14, 127, 56, 8, WS_VISIBLE},
              {4401, "Edit", "", 72, 125, 176, 12, EDIT},
              {0xFFFF, "Static", "Senha:", 14, 143, 56, 8, WS_VISIBLE},
              {4402, "Edit", "", 72, 141, 176, 12, EDIT | ES_PASSWORD},
              {4403, "Button", "Utilizar codificação Base64", 14, 160, 200, 10, MARCA},
              {IDOK, "Button", "OK", 151, 186, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
              {IDCANCEL, "Button", "Cancelar", 205, 186, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
          }};
}
