// The templates of "Multiplicar Lançamento": the dialog with its tab
// control, and its two pages, the main one and the customers'/suppliers'.
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

namespace {

// Describes a window that holds nothing but a tab control, plus the two child dialogs meant to be
// shown inside it. The pages carry WS_CHILD, so the outer window has to exist first to be their
// parent. They also lack WS_VISIBLE, so a page stays hidden until code shows it. OK and Cancel sit
// on the pages, not on the outer window, so their clicks are sent to the page and have to be
// passed on from there.
constexpr DWORD PAGINA = WS_CHILD | DS_CONTROL | DS_SETFONT;
constexpr DWORD VISIVEL = WS_VISIBLE;
constexpr DWORD EDIT = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// ES_RIGHT only aligns the text. Without ES_NUMBER the edit also takes a sign or a decimal
// separator, which the +/- variation in 2095 needs, so the text has to be checked when it is read.
constexpr DWORD NUMERO = EDIT | ES_RIGHT;
constexpr DWORD COMBO = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr DWORD MARCA = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD BOTAO = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD PADRAO = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD LISTA = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;

// Shared by the due-date and issue-date combos. COMBO has no CBS_SORT, so this order is what gives
// each unit its position: 0 is days, 3 is months, 4 is years. Inserting a unit in the middle
// shifts those after it. The vector is built at program start-up, so the templates must not be
// requested from another file's static initializer.
const std::vector<const char*> UNIDADES = {"Dia(s)", "Dezena(s)", "Quinzena(s)", "Mês(es)", "Ano(s)"};

}  // namespace

ModeloDialogo DialogoDuplicar()
{
  constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  // The tab control is 253 by 166 and each page 247 by 150, which leaves 3 units at either side
  // and 16 in height for the tabs and the border. Resize the three together.
  return {IDD_DUPLICAR, "Multiplicar Lançamento", 0, 0, 267, 180, MODAL, 0, "MS Shell Dlg", 8,
          {
              {2115, "SysTabControl32", "", 7, 7, 253, 166, WS_VISIBLE | WS_TABSTOP},
          }};
}

ModeloDialogo DialogoDadosDuplicar()
{
  return {IDD_DADOS_DUPLICAR, "", 0, 0, 247, 150, PAGINA, 0, "MS Shell Dlg", 8,
          {
              {0xFFFF, "Static", "Multiplicar o lançamento:", 7, 9, 108, 8, VISIVEL},
              {2094, "Edit", "", 118, 7, 30, 12, NUMERO},
              {0xFFFF, "Static", "vezes", 153, 9, 30, 8, VISIVEL},
              {0xFFFF, "Static", "Variação (+/-):", 7, 25, 108, 8, VISIVEL},
              {2095, "Edit", "", 118, 23, 70, 12, NUMERO},
              {0xFFFF, "Static", "Intervalo para Vencimento:", 7, 41, 108, 8, VISIVEL},
              {2098, "Edit", "", 118, 39, 30, 12, NUMERO},
              {2096, "ComboBox", "", 153, 39, 70, 80, COMBO, 0, UNIDADES},
              {0xFFFF, "Static", "Intervalo para Emissão:", 7, 57, 108, 8, VISIVEL},
              {2099, "Edit", "", 118, 55, 30, 12, NUMERO},
              {2097, "ComboBox", "", 153, 55, 70, 80, COMBO, 0, UNIDADES},
              {2466, "Button", "Multiplicar utilizando o valor em moeda do lançamento", 7, 73, 233, 10, MARCA},
              {2100, "Button", "Diferenciar número de documento", 7, 86, 233, 10, MARCA},
              {2217, "Button", "Multiplicar como previsão", 7, 99, 233, 10, MARCA},
              {0xFFFF, "Static", "Grade Contábil:", 7, 115, 108, 8, VISIVEL},
              {2218, "Edit", "", 118, 113, 40, 12, EDIT},
              {2219, "Static", "", 163, 115, 77, 8, VISIVEL},
              {IDOK, "Button", "OK", 136, 131, 50, 14, PADRAO},
              {IDCANCEL, "Button", "Cancelar", 190, 131, 50, 14, BOTAO},
          }};
}

// OK and Cancel repeat the ids and the coordinates of the main page, so they stay in place when
// the user switches tabs.
ModeloDialogo DialogoDadosSacado()
{
  // LISTA has no LVS_SINGLESEL, so several rows of 2111 can be selected at once.
  return {IDD_DADOS_SACADO, "", 0, 0, 247, 150, PAGINA, 0, "MS Shell Dlg", 8,
          {
              {2111, "SysListView32", "", 7, 7, 233, 95, LISTA},
              {2112, "Static", "Sacado:", 7, 111, 40, 8, VISIVEL},
              {2113, "Edit", "", 50, 109, 70, 12, EDIT},
              {2114, "Button", "Adicionar", 125, 108, 50, 14, BOTAO},
              {IDOK, "Button", "OK", 136, 131, 50, 14, PADRAO},
              {IDCANCEL, "Button", "Cancelar", 190, 131, 50, 14, BOTAO},
          }};
}
