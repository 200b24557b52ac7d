// Resources as C++ tables: dialog templates (geometry in dialog units,
// controls in tab order), menus, bitmaps and strings of a module. Modules
// join a chain while their RecursosDoModulo lives; a look-up searches the
// newest module first, as the class library searches its resource
// libraries.
//
//   static const TabelaRecursos tabela{"Calvimo.dll", {dialogo1547}, {}, {}, {{128, "Texto"}}};
//   RecursosDoModulo registro(tabela);
//   const ModeloDialogo* modelo = ProcuraDialogo(1547);
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "mfc/CString.h"
#include "mfc/Geometria.h"
#include "win32/Modulo.h"

struct ControleModelo {
  UINT id = 0;
  const char* classe = "Static";  // "Button", "Edit", "Static", "ComboBox", "SysListView32", "SysTabControl32", "GXWND"
  const char* texto = "";
  short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  DWORD estilo = 0;                    // WS_CHILD is added
  DWORD estiloEx = 0;
  // A combo box's items from the template (the dialog's initialisation
  // data), added by CDialog::OnInitDialog before the data exchange.
  std::vector<const char*> itens = {};
};

struct ModeloDialogo {
  UINT id = 0;
  const char* legenda = "";
  short x = 0, y = 0, cx = 0, cy = 0;  // dialog units; cx, cy is the client area
  DWORD estilo = 0;
  DWORD estiloEx = 0;
  const char* fonte = "MS Shell Dlg";
  WORD pontos = 8;
  std::vector<ControleModelo> controles;
};

struct ItemMenu {
  UINT id = 0;             // 0 with no text: a separator
  const char* texto = "";
  std::vector<ItemMenu> submenu;
};

struct ModeloMenu {
  UINT id = 0;
  std::vector<ItemMenu> itens;
};

// A bitmap: `largura` × `altura` pixels, rows from the top.
struct ModeloBitmap {
  UINT id = 0;
  int largura = 0;
  int altura = 0;
  std::vector<COLORREF> pixels;
};

struct TabelaRecursos {
  const char* modulo = "";
  std::vector<ModeloDialogo> dialogos;
  std::vector<ModeloMenu> menus;
  std::vector<ModeloBitmap> bitmaps;
  std::vector<std::pair<UINT, const char*>> textos;
};

// Puts a module's table in the chain for its lifetime.
class RecursosDoModulo {
public:
  explicit RecursosDoModulo(const TabelaRecursos& tabela);
  ~RecursosDoModulo();
  RecursosDoModulo(const RecursosDoModulo&) = delete;
  RecursosDoModulo& operator=(const RecursosDoModulo&) = delete;

private:
  const TabelaRecursos* m_tabela;
};

const ModeloDialogo* ProcuraDialogo(UINT id);
// The file name of the module whose table has the dialog ("" when none).
const char* ModuloDoDialogo(UINT id);
// The file name of the newest module in the chain ("" when none).
const char* ModuloMaisRecente();
const ModeloMenu* ProcuraMenu(UINT id);
const ModeloBitmap* ProcuraBitmap(UINT id);
// FALSE (and an empty text) when no module has the string.
BOOL CarregaTexto(UINT id, CString& texto);

// The resource handle of the class library: the module searched before the
// chain (null: the chain alone). A module's handle is found by its file
// name (without folder, any case); null when it is not in the chain.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE modulo);
HINSTANCE ModuloDeRecursos(const char* nome);

// Dialog units to pixels for the templates' font ("MS Shell Dlg" 8 at 96
// dpi: an average character 6 pixels wide and 13 high): x × 6 / 4, y × 13 / 8,
// rounded to the nearest pixel.
CRect UnidadesParaPixels(short x, short y, short cx, short cy);
