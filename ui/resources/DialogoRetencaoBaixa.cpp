// The templates of the withholdings and charges of a settlement: the kind
// of withholding, the composition of the withholdings at settlement and
// the apportionment of a settlement charge.
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

namespace {

// Holds the styles for three independent windows and builds each as plain data: a prompt for the
// kind of withholding, a form with the withholding amounts of a settlement, and an editor that
// spreads a charge over accounts. The amounts are plain edits and the totals plain text or
// read-only fields; no sum is made here, so code must refresh the totals after a change.
constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD ROTULO = WS_VISIBLE;
constexpr DWORD VALOR = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT;
constexpr DWORD BOTAO = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD PADRAO = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;

}  // namespace

ModeloDialogo DialogoTipoRetencao()
{
  // The combo's height of 44 takes in its dropped list. From y = 22 it reaches 66, across the
  // buttons at 49, but it covers them only while it is open.
  return {IDD_TIPO_RETENCAO, "Tipo de Retenção:", 0, 0, 186, 70, MODAL, 0, "MS Shell Dlg", 8,
          {
              {2249, "Static", "", 7, 7, 21, 20, WS_VISIBLE | SS_ICON},
              {0xFFFF, "Static", "Informe o tipo da retenção:", 35, 9, 144, 8, ROTULO},
              {2250, "ComboBox", "", 35, 22, 144, 44, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL},
              {IDOK, "Button", "OK", 74, 49, 50, 14, PADRAO},
              {IDCANCEL, "Button", "Cancelar", 129, 49, 50, 14, BOTAO},
          }};
}

// The six amounts are rows 16 units apart, from 37 to 117. Their ids do not quite follow the
// screen: IRRF is 2308 and comes before the other withholdings, 2307.
ModeloDialogo DialogoComposicaoRetencao()
{
  // The total 2312 is a right-aligned static and not an edit, so it cannot be typed in; its right
  // edge at 180 matches that of the edits above.
  return {IDD_COMPOSICAO_RETENCAO, "Composição da Retenção na Baixa", 0, 0, 262, 188, MODAL, 0, "MS Shell Dlg", 8,
          {
              {2310, "Static", "", 7, 7, 248, 8, ROTULO},
              {2311, "Static", "", 7, 19, 248, 8, ROTULO},
              {0xFFFF, "Static", "PIS/COFINS/CSLL:", 7, 39, 90, 8, ROTULO},
              {2303, "Edit", "", 100, 37, 80, 12, VALOR},
              {0xFFFF, "Static", "PIS:", 7, 55, 90, 8, ROTULO},
              {2304, "Edit", "", 100, 53, 80, 12, VALOR},
              {0xFFFF, "Static", "COFINS:", 7, 71, 90, 8, ROTULO},
              {2305, "Edit", "", 100, 69, 80, 12, VALOR},
              {0xFFFF, "Static", "CSLL:", 7, 87, 90, 8, ROTULO},
              {2306, "Edit", "", 100, 85, 80, 12, VALOR},
              {0xFFFF, "Static", "IRRF:", 7, 103, 90, 8, ROTULO},
              {2308, "Edit", "", 100, 101, 80, 12, VALOR},
              {0xFFFF, "Static", "Outras Retenções:", 7, 119, 90, 8, ROTULO},
              {2307, "Edit", "", 100, 117, 80, 12, VALOR},
              {0xFFFF, "Static", "Retenções na Baixa:", 7, 139, 90, 8, ROTULO},
              {2312, "Static", "", 100, 139, 80, 8, ROTULO | SS_RIGHT},
              {2309, "Button", "Retenções NF", 7, 167, 60, 14, BOTAO},
              {2335, "Button", "Pagamentos", 72, 167, 60, 14, BOTAO},
              {IDOK, "Button", "OK", 150, 167, 50, 14, PADRAO},
              {IDCANCEL, "Button", "Cancelar", 205, 167, 50, 14, BOTAO},
          }};
}

// The grid 2484 needs the GXWND window class registered before the dialog is created.
ModeloDialogo DialogoEncargoBaixaEdit()
{
  // The caption ends in a space so that a name can be appended to it at run time; keep that space.
  // The total 2490 adds ES_READONLY to VALOR and so keeps WS_TABSTOP: Tab still stops there,
  // though nothing can be typed.
  return {IDD_ENCARGO_BAIXA_EDIT, "Rateio de ", 0, 0, 330, 200, MODAL, 0, "MS Shell Dlg", 8,
          {
              {0xFFFF, "Button", "Classificações", 7, 7, 316, 110, WS_VISIBLE | BS_GROUPBOX},
              {2484, "GXWND", "", 13, 18, 304, 93, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
              {0xFFFF, "Static", "Conta:", 7, 125, 62, 8, ROTULO},
              {2485, "Edit", "", 72, 123, 60, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
              {2487, "Static", "", 137, 125, 186, 8, ROTULO},
              {0xFFFF, "Static", "Valor Utilizado:", 7, 142, 62, 8, ROTULO},
              {2486, "Edit", "", 72, 140, 70, 12, VALOR},
              {2488, "Button", "Adicionar", 150, 139, 50, 14, BOTAO},
              {2522, "Button", "Remover", 205, 139, 50, 14, BOTAO},
              {0xFFFF, "Static", "Total Utilizado:", 7, 161, 62, 8, ROTULO},
              {2490, "Edit", "", 72, 159, 70, 12, VALOR | ES_READONLY},
              {IDOK, "Button", "OK", 218, 179, 50, 14, PADRAO},
              {IDCANCEL, "Button", "Cancelar", 273, 179, 50, 14, BOTAO},
          }};
}
