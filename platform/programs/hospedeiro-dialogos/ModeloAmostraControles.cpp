// The templates of "Amostra de controles" and of its two pages, and the
// strip of the list's two situation images.
#include "AmostraControles.h"

#include "mfc/ControlesPadrao.h"
#include "mfc/Mensagens.h"

namespace {

using Dlg = CDlgAmostraControles;

constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
// Without WS_VISIBLE a page does not appear just by being created; it has to be shown. It has no
// caption or frame of its own, being a child.
constexpr DWORD PAGINA = WS_CHILD | DS_SETFONT;
// ES_AUTOHSCROLL lets a text run past the width of the box; without it the edit refuses characters
// once it is full.
constexpr DWORD EDIT = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD VALOR = EDIT | ES_RIGHT;
// Labels have no WS_TABSTOP, so Tab passes over them from edit to edit.
constexpr DWORD ROTULO = WS_VISIBLE;
// Shared by the captions that need no lookup; a label whose text is filled in later, such as
// IDC_NOME_BANCO, needs an ID of its own.
constexpr UINT SEM_ID = 0xFFFF;

// The order of the entries is the Tab order, and the scripted user relies on it: Tab from
// IDC_VALOR must land on IDC_PERCENTUAL. Positions and sizes are in dialog units, so they scale
// with the font. The rows on the left are 16 units apart, with each label 2 units below the top of
// its edit to line up the text. The height of 60 given to the combo includes its open list.
ModeloDialogo Amostra()
{
  return {Dlg::IDD, "Amostra de controles", 0, 0, 460, 250, MODAL, 0, "MS Shell Dlg", 8,
          {
              {SEM_ID, "Static", "Valor:", 7, 9, 50, 8, ROTULO},
              {Dlg::IDC_VALOR, "Edit", "", 60, 7, 80, 12, VALOR},
              {SEM_ID, "Static", "Percentual:", 7, 25, 50, 8, ROTULO},
              {Dlg::IDC_PERCENTUAL, "Edit", "", 60, 23, 80, 12, VALOR},
              {SEM_ID, "Static", "Saldo:", 7, 41, 50, 8, ROTULO},
              {Dlg::IDC_SALDO, "Edit", "", 60, 39, 80, 12, VALOR | ES_READONLY},
              {SEM_ID, "Static", "Data:", 7, 57, 50, 8, ROTULO},
              {Dlg::IDC_DATA, "Edit", "", 60, 55, 50, 12, EDIT},
              {SEM_ID, "Static", "Mês/ano:", 7, 73, 50, 8, ROTULO},
              {Dlg::IDC_MES_ANO, "Edit", "", 60, 71, 50, 12, EDIT},
              {SEM_ID, "Static", "Arquivo:", 7, 89, 50, 8, ROTULO},
              {Dlg::IDC_ARQUIVO, "Edit", "", 60, 87, 140, 12, EDIT},
              {SEM_ID, "Static", "Banco:", 7, 105, 50, 8, ROTULO},
              {Dlg::IDC_BANCO, "Edit", "", 60, 103, 40, 12, EDIT},
              {Dlg::IDC_NOME_BANCO, "Static", "", 104, 105, 96, 8, ROTULO},
              {SEM_ID, "Static", "Filial:", 7, 121, 50, 8, ROTULO},
              {Dlg::IDC_FILIAL, "Edit", "", 60, 119, 40, 12, EDIT},
              {Dlg::IDC_NOME_FILIAL, "Static", "", 104, 121, 96, 8, ROTULO},
              {SEM_ID, "Static", "Tipo:", 7, 137, 50, 8, ROTULO},
              {Dlg::IDC_TIPO, "ComboBox", "", 60, 135, 80, 60, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | WS_VSCROLL, 0,
               {"Duplicata", "Nota fiscal", "Recibo"}},
              {Dlg::IDC_PASTAS, "SysTabControl32", "", 207, 7, 123, 72, WS_VISIBLE | WS_TABSTOP},
              {Dlg::IDC_ARVORE, "SysTreeView32", "", 207, 84, 123, 64, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
              {Dlg::IDC_LISTA, "SysListView32", "", 337, 7, 116, 141,
               WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS},
              {Dlg::IDC_GRADE, "GXWND", "", 7, 155, 446, 68, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
              {Dlg::IDC_IMPRIMIR, "Button", "Imprimir", 7, 229, 50, 14, WS_VISIBLE | WS_TABSTOP},
              {Dlg::IDC_IMPRESSAO, "Static", "", 62, 232, 200, 8, ROTULO},
              {IDOK, "Button", "OK", 349, 229, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
              {IDCANCEL, "Button", "Cancelar", 403, 229, 50, 14, WS_VISIBLE | WS_TABSTOP},
          }};
}

// Both pages measure 115 by 44, less than the 123 by 72 of the tab control, which leaves room for
// the row of tabs and the border. A larger page needs a larger tab control.
ModeloDialogo PaginaDocumentos()
{
  return {Dlg::IDD_PAGINA_DOCUMENTOS, "", 0, 0, 115, 44, PAGINA, 0, "MS Shell Dlg", 8,
          {
              {SEM_ID, "Static", "CPF:", 4, 8, 22, 8, ROTULO},
              {Dlg::IDC_CPF, "Edit", "", 28, 6, 80, 12, EDIT},
              {SEM_ID, "Static", "CNPJ:", 4, 26, 22, 8, ROTULO},
              {Dlg::IDC_CNPJ, "Edit", "", 28, 24, 80, 12, EDIT},
          }};
}

// ES_WANTRETURN makes Enter start a new line in this edit; without it, Enter in a dialog goes to
// the default button.
ModeloDialogo PaginaObservacao()
{
  return {Dlg::IDD_PAGINA_OBSERVACAO, "", 0, 0, 115, 44, PAGINA, 0, "MS Shell Dlg", 8,
          {
              {Dlg::IDC_OBSERVACAO, "Edit", "", 4, 4, 107, 36,
               WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL},
          }};
}

// Two 12 × 12 images on white (the mask): a green disc (paid) and a red
// one (open).
ModeloBitmap Situacoes()
{
  // The side of one image; the strip is two of them wide, 24 by 12 pixels.
  constexpr int LADO = 12;
  const COLORREF cores[] = {RGB(0, 150, 60), RGB(200, 30, 30)};
  ModeloBitmap bitmap{Dlg::IDB_SITUACOES, 2 * LADO, LADO, {}};
  bitmap.pixels.assign(static_cast<std::size_t>(bitmap.largura * bitmap.altura), RGB(255, 255, 255));
  for (int imagem = 0; imagem < 2; ++imagem)
    for (int y = 0; y < LADO; ++y)
      for (int x = 0; x < LADO; ++x) {
        // Distances are doubled to stay in whole numbers, since the centre falls between pixels 5
        // and 6: dx runs over the odd values from -11 to 11. The limit is 10 * 10 = 100, so x = 0
        // (121) is out at any height, while x = 1, y = 5 (81 + 1) is in. That leaves a white
        // margin of one pixel around a disc ten pixels wide. In the strip, that same point of the
        // second image is at 5 * 24 + 12 + 1 = 133.
        const int dx = 2 * x + 1 - LADO;
        const int dy = 2 * y + 1 - LADO;
        if (dx * dx + dy * dy <= (LADO - 2) * (LADO - 2))
          bitmap.pixels[static_cast<std::size_t>(y * bitmap.largura + imagem * LADO + x)] = cores[imagem];
      }
  return bitmap;
}

}  // namespace

const TabelaRecursos& RecursosAmostra()
{
  // Built on the first call and kept until the program ends, so the reference stays good for
  // whoever registers the table.
  static const TabelaRecursos tabela{"hospedeiro-dialogos", {Amostra(), PaginaDocumentos(), PaginaObservacao()}, {}, {Situacoes()}, {}};
  return tabela;
}
