// The standard control classes and what each keeps: "Edit", "Button",
// "Static", "ComboBox", "SysListView32", "SysTabControl32", "SysTreeView32"
// (ControleArvore.h) and the dialog class "#32770". Their procedures do
// what a user's keys and clicks do to them and tell the parent as Windows
// does: EN_CHANGE, EN_SETFOCUS and EN_KILLFOCUS; BN_CLICKED (auto check
// boxes and radios change first); CBN_SELCHANGE and CBN_EDITCHANGE;
// LVN_ITEMCHANGING / LVN_ITEMCHANGED, NM_CLICK, NM_RCLICK and NM_DBLCLK;
// TCN_SELCHANGING / TCN_SELCHANGE. An edit pastes the clipboard's text
// on WM_PASTE (Ctrl+V), a single-line one its first line. A scripted user's pick in a list,
// combo or tab control arrives as WM_ESCOLHA_USUARIO.
//
//   ModeloCombo* combo = ModeloDe<ModeloCombo>(janela);
#pragma once

#include <vector>

#include "mfc/ArvoreJanelas.h"
#include "mfc/Mouse.h"

struct ModeloEdit : ModeloControle {
  int limite = 30000;
  int inicioSelecao = 0;
  int fimSelecao = 0;
};

struct ModeloBotao : ModeloControle {
  int marca = BST_UNCHECKED;
};

struct ItemCombo {
  CString texto;
  std::uintptr_t dados = 0;
};
struct ModeloCombo : ModeloControle {
  std::vector<ItemCombo> itens;
  int atual = CB_ERR;
};

class CImageList;

// A scripted user's drag of a list's column header (with
// LVS_EX_HEADERDRAGDROP): wParam is the screen position the column leaves,
// lParam the one it takes. The test driver posts it.
constexpr UINT WM_ARRASTO_USUARIO = 0x03F1;

// Where a list view draws its header and rows and finds a clicked one
// (Mouse.h RetanguloCabecalhoLista, RetanguloItemLista): inside its
// one-pixel border, the header and then the rows.
constexpr LONG BORDA_LISTA = 1;
constexpr LONG ALTURA_CABECALHO_LISTA = 20;
constexpr LONG ALTURA_ITEM_LISTA = 16;

struct ColunaLista {
  CString titulo;
  int formato = LVCFMT_LEFT;
  int largura = 0;
};
struct ItemLista {
  std::vector<CString> textos;  // one per column
  LPARAM dados = 0;
  UINT estado = 0;
  int imagem = 0;  // in the small image list; none when out of its range
};
struct ModeloLista : ModeloControle {
  std::vector<ColunaLista> colunas;
  std::vector<int> ordem;  // column order on screen
  std::vector<ItemLista> itens;
  DWORD estiloEstendido = 0;
  CImageList* imagensPequenas = nullptr;        // not owned
  int marcaSelecao = -1;                        // the item the user last selected
};

struct ModeloAbas : ModeloControle {
  std::vector<CString> abas;
  int atual = -1;
};

// Registers the classes (once per process).
void RegistraClassesPadrao();
// A wrapper object of the class library for a window of the class
// (CEdit for "Edit", ...; CWnd for others). The caller owns it.
CWnd* CriaObjetoDaClasse(HWND janela);
// Changes the state bits of a list item and tells the parent with
// LVN_ITEMCHANGING (the parent may refuse by answering TRUE) and
// LVN_ITEMCHANGED. False when refused or out of range.
bool MudaEstadoItemLista(HWND lista, int item, UINT estado, UINT mascara);
// The Windows notification to the parent: WM_COMMAND with the control's id.
void NotificaPai(HWND controle, WORD codigo);
// WM_NOTIFY to the parent with the header filled in.
LRESULT NotificaPaiComum(HWND controle, NMHDR& cabecalho, UINT codigo);
// The same with a bare header, for notifications that carry nothing else.
inline LRESULT NotificaPaiSoCodigo(HWND controle, UINT codigo)
{
  NMHDR cabecalho;
  return NotificaPaiComum(controle, cabecalho, codigo);
}
