// The template of "Retenções da Nota Fiscal": the withholdings of an
// invoice, the block of its other withholdings and its other charges and
// discounts, each part in its group box.
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

namespace {

// Builds a tall window in three stacked frames, in stages instead of one literal. The first
// frame's controls are assigned to the list, then a helper appends nine rows of label, amount and
// check box for the second frame, and finally the third frame and the closing buttons are
// appended. The stages must keep this sequence, since the first one replaces the list's content
// and the list order sets the Tab order.
constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD ROTULO = WS_VISIBLE;
constexpr DWORD GRUPO = WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD GRADE = WS_VISIBLE | WS_TABSTOP | WS_BORDER;
constexpr DWORD TEXTO = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD VALOR = TEXTO | ES_RIGHT;
constexpr DWORD LISTA = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr DWORD MARCA = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
// With no WS_TABSTOP, Tab runs from one amount to the next without stopping at the small boxes
// between them.
constexpr DWORD MARCA_PEQUENA = WS_VISIBLE | BS_AUTOCHECKBOX;
constexpr DWORD BOTAO = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// One amount of the block: its label, edit and small check box in a row.
void ValorBloco(std::vector<ControleModelo>& controles, UINT rotulo, const char* texto, UINT valor, UINT marca, short x,
                short y)
{
  // The label sits 2 units below the edit's top so that their texts line up. The sum of a short
  // and an int is an int, which brace initialization will not narrow back by itself, hence the
  // casts.
  controles.push_back({rotulo, "Static", texto, x, static_cast<short>(y + 2), 40, 8, ROTULO});
  controles.push_back({valor, "Edit", "", static_cast<short>(x + 42), y, 62, 12, VALOR});
  // For x = 14 and y = 141 the label starts at 14,143, the edit covers 56 to 118 and the box
  // covers 122 to 132, so the row is 118 wide and fits the column step of 132.
  controles.push_back({marca, "Button", "", static_cast<short>(x + 108), static_cast<short>(y + 1), 10, 10, MARCA_PEQUENA});
}

}  // namespace

ModeloDialogo DialogoEncargos()
{
  ModeloDialogo modelo{IDD_ENCARGOS, "Retenções da Nota Fiscal", 0, 0, 420, 336, MODAL, 0, "MS Shell Dlg", 8, {}};
  // A reference, not a copy: whatever is added through it lands in the template that is returned.
  auto& c = modelo.controles;
  c = {
      {0xFFFF, "Button", "IRRF - PIS/COFINS/CSLL", 7, 4, 406, 122, GRUPO},
      {2233, "GXWND", "", 14, 15, 392, 52, GRADE},
      {0xFFFF, "Static", "Tipo de Retenção:", 14, 74, 72, 8, ROTULO},
      {2235, "ComboBox", "", 88, 72, 84, 80, LISTA},
      {0xFFFF, "Static", "Código:", 178, 74, 28, 8, ROTULO},
      {2237, "Edit", "", 208, 72, 42, 12, TEXTO},
      {2245, "Static", "Depend:", 262, 74, 30, 8, ROTULO},
      {2244, "Edit", "", 294, 72, 62, 12, VALOR},
      {0xFFFF, "Static", "Base de Cálculo:", 14, 90, 72, 8, ROTULO},
      {2236, "Edit", "", 88, 88, 64, 12, VALOR},
      {0xFFFF, "Static", "Percentual:", 158, 90, 48, 8, ROTULO},
      {2238, "Edit", "", 208, 88, 42, 12, VALOR},
      {0xFFFF, "Static", "Valor:", 262, 90, 30, 8, ROTULO},
      {2239, "Edit", "", 294, 88, 62, 12, VALOR},
      {2240, "Button", "Contabilizar na Baixa", 14, 107, 100, 10, MARCA},
      {2241, "Button", "Adicionar", 250, 105, 50, 14, BOTAO},
      {2242, "Button", "Alterar", 303, 105, 50, 14, BOTAO},
      {2243, "Button", "Remover", 356, 105, 50, 14, BOTAO},
      {0xFFFF, "Button", "Demais Retenções", 7, 130, 406, 58, GRUPO},
  };
  // Columns start at 14, 146 and 278, rows at 141, 156 and 171. The calls go down each column, and
  // so does Tab. The last row ends at 183, inside the frame that ends at 188, so a fourth row
  // would need a taller frame and everything below it moved. Edit and box ids follow no common
  // offset, so each pair has to be given explicitly.
  ValorBloco(c, 0xFFFF, "ISS:", 2036, 2147, 14, 141);
  ValorBloco(c, 0xFFFF, "INSS:", 2034, 2146, 14, 156);
  ValorBloco(c, 0xFFFF, "FUNRURAL:", 2037, 2154, 14, 171);
  ValorBloco(c, 0xFFFF, "Caução:", 2225, 2228, 146, 141);
  // This label and the next have ids of their own instead of 0xFFFF, so code can find them and
  // change their captions.
  ValorBloco(c, 2231, "Outros 1:", 2226, 2229, 146, 156);
  ValorBloco(c, 2232, "Outros 2:", 2227, 2230, 146, 171);
  ValorBloco(c, 0xFFFF, "IRPJ:", 2033, 2150, 278, 141);
  ValorBloco(c, 0xFFFF, "ICMS:", 2039, 2155, 278, 156);
  ValorBloco(c, 0xFFFF, "IPI:", 2049, 2156, 278, 171);
  // Combo 2048 uses CBS_DROPDOWN, so a field name can be typed as well as picked, whereas the
  // LISTA combos accept listed entries only.
  const std::vector<ControleModelo> encargos = {
      {0xFFFF, "Button", "Outros Destaques/Descontos", 7, 192, 406, 118, GRUPO},
      {2043, "GXWND", "", 14, 203, 392, 50, GRADE},
      {0xFFFF, "Static", "Nome do Campo:", 14, 260, 60, 8, ROTULO},
      {2048, "ComboBox", "", 76, 258, 108, 78, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | WS_VSCROLL},
      {0xFFFF, "Static", "Valor:", 194, 260, 22, 8, ROTULO},
      {2041, "Edit", "", 218, 258, 62, 12, VALOR},
      {0xFFFF, "Static", "Natureza:", 290, 260, 38, 8, ROTULO},
      {2066, "ComboBox", "", 330, 258, 30, 40, LISTA},
      {0xFFFF, "Static", "Conta Contábil:", 14, 276, 60, 8, ROTULO},
      {2042, "Edit", "", 76, 274, 70, 12, TEXTO},
      {2047, "Static", "", 152, 276, 254, 8, ROTULO},
      {2166, "Button", "Contabilizar na Baixa", 14, 293, 100, 10, MARCA},
      {2044, "Button", "&Adicionar", 250, 291, 50, 14, BOTAO},
      {2045, "Button", "Al&terar", 303, 291, 50, 14, BOTAO},
      {2046, "Button", "&Remover", 356, 291, 50, 14, BOTAO},
      {IDOK, "Button", "OK", 303, 316, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
      {IDCANCEL, "Button", "Cancelar", 356, 316, 50, 14, BOTAO},
  };
  // Appended last so that OK and Cancel end the Tab order.
  c.insert(c.end(), encargos.begin(), encargos.end());
  return modelo;
}
