// The templates of "Substituição de Títulos" and "Consulta de Substituição".
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

namespace {

// Describes two dialogs that share one set of style constants: the large form that replaces titles
// with new ones, and a small prompt for the number of a substitution group. Each function returns
// a complete template by value and keeps no state. In the large form the order of the list follows
// the work: totals being replaced, data of the new titles, the list of them, then the difference
// and the buttons. A change to a constant here reaches both dialogs wherever they use it.
constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD VISIVEL = WS_VISIBLE;
constexpr DWORD EDIT = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// Only aligns the text to the right. It does not restrict typing to digits, so the content still
// has to be checked by whoever reads the field.
constexpr DWORD NUMERO = EDIT | ES_RIGHT;
// WS_DISABLED takes the field out of mouse and keyboard reach altogether, so unlike an ES_READONLY
// edit it can't be focused for copying.
constexpr DWORD SO_LEITURA = WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT | WS_DISABLED;
// The automatic style makes the box toggle itself on a click, with no handler needed to change its
// state.
constexpr DWORD MARCA = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD BOTAO = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// The button that Enter triggers; a dialog should have just one, here IDOK in both templates.
constexpr DWORD PADRAO = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
// A group box is only a frame and gets no tab stop. The controls drawn inside it are still
// children of the dialog, with positions counted from the dialog's corner.
constexpr DWORD GRUPO = WS_VISIBLE | BS_GROUPBOX;

}  // namespace

ModeloDialogo DialogoSubstituicao()
{
  // The frame spans 56 to 56 + 170 = 226, and its last control, the button 2189, ends at 208 + 14
  // = 222; the list 2173 then starts at 230. A new row inside the frame therefore shifts all that
  // follows. The combo box's height of 80 includes its dropped list, which is why it looks larger
  // than the 16-unit rows. Its entries are found by position, so reordering them changes what a
  // stored or compared index means.
  return {IDD_SUBSTITUICAO, "Substituição de Títulos", 0, 0, 400, 318, MODAL, 0, "MS Shell Dlg", 8,
          {
              {0xFFFF, "Static", "Quantidade de títulos a substituir:", 7, 9, 145, 8, VISIVEL},
              {2168, "Edit", "", 155, 7, 40, 12, SO_LEITURA},
              {0xFFFF, "Static", "Valor dos Títulos:", 207, 9, 83, 8, VISIVEL},
              {2169, "Edit", "", 293, 7, 100, 12, SO_LEITURA},
              {0xFFFF, "Static", "Valor total a substituir:", 7, 25, 145, 8, VISIVEL},
              {2170, "Edit", "", 155, 23, 45, 12, SO_LEITURA},
              {0xFFFF, "Static", "Data da Ocorrência:", 207, 25, 83, 8, VISIVEL},
              {2171, "Edit", "", 293, 23, 50, 12, EDIT},
              {0xFFFF, "Static", "Descrição:", 7, 41, 60, 8, VISIVEL},
              {2172, "Edit", "", 70, 39, 323, 12, EDIT},
              {0xFFFF, "Button", "Grupo Substitutos (Novos)", 7, 56, 386, 170, GRUPO},
              {2224, "Static", "Sacado:", 14, 70, 50, 8, VISIVEL},
              {2178, "Edit", "", 100, 68, 70, 12, EDIT},
              {2190, "Static", "", 175, 70, 210, 8, VISIVEL},
              {0xFFFF, "Static", "Filial:", 14, 86, 70, 8, VISIVEL},
              {2177, "Edit", "", 100, 84, 30, 12, EDIT},
              {2120, "Static", "", 135, 86, 250, 8, VISIVEL},
              {0xFFFF, "Static", "Tipo Documento:", 14, 102, 70, 8, VISIVEL},
              {2197, "Edit", "", 100, 100, 30, 12, EDIT},
              {0xFFFF, "Static", "Emissão:", 165, 102, 35, 8, VISIVEL},
              {2180, "Edit", "", 210, 100, 50, 12, EDIT},
              {0xFFFF, "Static", "Entrada:", 280, 102, 35, 8, VISIVEL},
              {2184, "Edit", "", 317, 100, 50, 12, EDIT},
              {0xFFFF, "Static", "Número de Parcelas:", 14, 118, 84, 8, VISIVEL},
              {2175, "Edit", "", 100, 116, 30, 12, NUMERO},
              {0xFFFF, "Static", "Intervalo:", 165, 118, 42, 8, VISIVEL},
              {2185, "Edit", "", 210, 116, 30, 12, NUMERO},
              {2187, "ComboBox", "", 245, 116, 70, 80, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 0,
               {"Dia(s)", "Dezena(s)", "Quinzena(s)", "Mês(es)", "Ano(s)"}},
              {2193, "Static", "1º Vencimento:", 14, 134, 84, 8, VISIVEL},
              {2176, "Edit", "", 100, 132, 50, 12, EDIT},
              {2192, "Static", "Valor 1ª Parcela:", 165, 134, 75, 8, VISIVEL},
              {2186, "Edit", "", 245, 132, 65, 12, NUMERO},
              {2194, "Static", "1º Número Documento:", 14, 150, 84, 8, VISIVEL},
              {2179, "Edit", "", 100, 148, 60, 12, EDIT},
              {2174, "Button", "Incrementar número documento", 165, 149, 225, 10, MARCA},
              {2182, "Button", "Incrementar diferenciador de parcelas (1/3, 2/3, ...)", 165, 162, 225, 10, MARCA},
              {0xFFFF, "Static", "Histórico:", 14, 178, 70, 8, VISIVEL},
              {2181, "Edit", "", 100, 176, 30, 12, EDIT},
              {2183, "Edit", "", 135, 176, 250, 12, EDIT},
              {2222, "Static", "Grade Contábil:", 14, 194, 84, 8, VISIVEL},
              {2200, "Edit", "", 100, 192, 30, 12, EDIT},
              {2201, "Static", "", 135, 194, 110, 8, VISIVEL},
              {2223, "Static", "Documento Contábil:", 250, 194, 70, 8, VISIVEL},
              {2202, "Edit", "", 322, 192, 63, 12, NUMERO},
              {2189, "Button", "Adicionar", 335, 208, 50, 14, BOTAO},
              {2173, "SysListView32", "", 7, 230, 386, 60, WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS},
              {0xFFFF, "Static", "Variação de substituição (originais - novos):", 7, 299, 190, 8, VISIVEL},
              {2195, "Edit", "", 200, 297, 65, 12, SO_LEITURA},
              {IDOK, "Button", "OK", 289, 297, 50, 14, PADRAO},
              {IDCANCEL, "Button", "Cancelar", 343, 297, 50, 14, BOTAO},
          }};
}

ModeloDialogo DialogoConsultaSubstituicao()
{
  // The field and the Cancelar button both end at 179, 7 units short of the width of 186: 125 + 54
  // and 129 + 50.
  return {IDD_CONSULTA_SUBSTITUICAO, "Consulta de Substituição", 0, 0, 186, 50, MODAL, 0, "MS Shell Dlg", 8,
          {
              {0xFFFF, "Static", "Número do grupo de substituição:", 7, 9, 115, 8, VISIVEL},
              {2198, "Edit", "", 125, 7, 54, 12, NUMERO},
              {IDOK, "Button", "OK", 75, 29, 50, 14, PADRAO},
              {IDCANCEL, "Button", "Cancelar", 129, 29, 50, 14, BOTAO},
          }};
}
