// The templates of the cheques received from customers: the report filter
// ("Relatório – Tesouraria – Relação de Cheques de Terceiros").
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

namespace {

constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD VISIVEL = WS_VISIBLE;
constexpr DWORD EDIT = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD LISTA = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr DWORD GRUPO = WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD PADRAO = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD BOTAO = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

}  // namespace

ModeloDialogo DialogoFiltroChequeTerceiro()
{
  constexpr DWORD OCULTO_LISTA = WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;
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
              {0xFFFF, "Static", "Banda Magnética:", 7, 64, 62, 8, VISIVEL},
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
              {2526, "ComboBox", "", 30, 203, 90, 80, OCULTO_LISTA},
              {2527, "Static", "2º:", 140, 205, 14, 8, 0},
              {2528, "ComboBox", "", 156, 203, 90, 80, OCULTO_LISTA},
              {IDOK, "Button", "OK", 219, 238, 50, 14, PADRAO},
              {IDCANCEL, "Button", "Cancelar", 273, 238, 50, 14, BOTAO},
          }};
}
