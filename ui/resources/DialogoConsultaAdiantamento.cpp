// The template of "Consulta de Adiantamentos" (the advance query).
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

// Describes the advance query window from top to bottom: a period, a choice among three kinds of
// party, the party's code and name, a result grid and a band of totals. It returns plain data. The
// grid's window class GXWND is not a Windows one and has to be registered before a dialog is
// created from this template, or creation fails.
ModeloDialogo DialogoConsultaAdiantamento()
{
  // WS_THICKFRAME lets the user resize the window, but the coordinates below only fix the initial
  // layout; controls do not move or grow by themselves.
  constexpr DWORD REDIMENSIONAVEL = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_SETFONT;
  constexpr DWORD EDIT = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  // WS_TABSTOP is left out because the radio buttons form one keyboard stop. 2506 adds WS_TABSTOP
  // and WS_GROUP to open the group, and the WS_GROUP on edit 2509 closes it, so the automatic
  // unchecking covers 2506 to 2508.
  constexpr DWORD OPCAO = WS_VISIBLE | BS_AUTORADIOBUTTON;
  constexpr DWORD GRUPO = WS_VISIBLE | BS_GROUPBOX;
  constexpr DWORD BOTAO = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD TOTAL = WS_VISIBLE | SS_RIGHT;
  return {IDD_CONSULTA_ADIANTAMENTO, "Consulta de Adiantamentos", 0, 0, 440, 292, REDIMENSIONAVEL, WS_EX_CONTEXTHELP,
          "MS Shell Dlg", 8,
          {
              {0xFFFF, "Button", "Período (Lançamento e Baixa)", 7, 5, 170, 32, GRUPO},
              {0xFFFF, "Static", "Inicial:", 14, 19, 30, 8, WS_VISIBLE},
              {2504, "Edit", "", 44, 17, 45, 12, EDIT},
              {0xFFFF, "Static", "Final:", 96, 19, 26, 8, WS_VISIBLE},
              {2505, "Edit", "", 122, 17, 45, 12, EDIT},
              {2506, "Button", "Cliente", 190, 10, 60, 10, OPCAO | WS_GROUP | WS_TABSTOP},
              {2507, "Button", "Fornecedor", 190, 21, 60, 10, OPCAO},
              {2508, "Button", "Representante", 190, 32, 70, 10, OPCAO},
              {2509, "Edit", "", 7, 46, 80, 12, EDIT | WS_GROUP},
              {2510, "Static", "", 93, 48, 340, 8, WS_VISIBLE},
              {2511, "GXWND", "", 7, 64, 426, 166, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
              {2516, "Button", "Totais/Saldo", 7, 234, 426, 32, GRUPO},
              {2517, "Static", "Adiantamentos Lançados:", 14, 246, 100, 8, WS_VISIBLE},
              {2512, "Static", "", 116, 246, 60, 8, TOTAL},
              {2518, "Static", "Adiantamentos Baixados:", 230, 246, 100, 8, WS_VISIBLE},
              {2513, "Static", "", 332, 246, 60, 8, TOTAL},
              {2519, "Static", "Adiantamentos Estornados:", 14, 256, 100, 8, WS_VISIBLE},
              {2514, "Static", "", 116, 256, 60, 8, TOTAL},
              {2520, "Static", "Saldo:", 230, 256, 100, 8, WS_VISIBLE},
              {2515, "Static", "", 332, 256, 60, 8, TOTAL},
              {2503, "Button", "&Imprimir...", 329, 271, 50, 14, BOTAO},
              {IDCANCEL, "Button", "Cancelar", 383, 271, 50, 14, BOTAO},
          }};
}
