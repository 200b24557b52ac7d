/*
 * Keeps the items of a tree view in a map by handle and carries out selection, expansion and
 * keyboard movement on them. Mouse messages, scripted picks and keys reach the window procedure,
 * which finds the item through the flattened list of shown rows and hands it to the selection or
 * expansion function. Those two ask the parent first, change the state bits if it agrees, then
 * notify it and request a repaint. The parent's handler runs in between and may alter the tree, so
 * items are looked up again by handle after the question.
 */
#include "mfc/ControleArvore.h"

#include <algorithm>

#include "mfc/ControlesPadrao.h"
#include "mfc/Cursor.h"

ItemArvore* ModeloArvore::Item(HTREEITEM item)
{
  // The pointer leads into the map's own entry, so it stays valid while other items are added but
  // dangles once this item is erased.
  const auto it = itens.find(item);
  return it != itens.end() ? &it->second : nullptr;
}

const ItemArvore* ModeloArvore::Item(HTREEITEM item) const
{
  const auto it = itens.find(item);
  return it != itens.end() ? &it->second : nullptr;
}

std::vector<HTREEITEM>* ModeloArvore::Filhos(HTREEITEM item)
{
  if (item == nullptr || item == TVI_ROOT) return &raizes;
  ItemArvore* i = Item(item);
  return i != nullptr ? &i->filhos : nullptr;
}

namespace {

// Walks depth first, so a parent comes just before its shown children: root A expanded with child
// B, then root C, gives A at 0, B at 1, C at 0. Handles in the lists must have an entry in the
// map, since `i` is used unchecked.
void AcrescentaLinhas(const ModeloArvore& arvore, const std::vector<HTREEITEM>& itens, int nivel, std::vector<LinhaArvore>& linhas)
{
  for (HTREEITEM item : itens) {
    linhas.push_back({item, nivel});
    const ItemArvore* i = arvore.Item(item);
    if ((i->estado & TVIS_EXPANDED) != 0) AcrescentaLinhas(arvore, i->filhos, nivel + 1, linhas);
  }
}

// With a null or unknown handle, data and state stay 0 from the defaults of TVITEM, which is how
// "no item" appears in a notification.
TVITEM ItemDaNotificacao(const ModeloArvore& arvore, HTREEITEM item)
{
  TVITEM tv;
  tv.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
  tv.hItem = item;
  if (const ItemArvore* i = arvore.Item(item)) {
    tv.lParam = i->dados;
    tv.state = i->estado;
  }
  return tv;
}

HTREEITEM ItemNaLinha(const ModeloArvore& arvore, LONG linha)
{
  const std::vector<LinhaArvore> linhas = arvore.Linhas();
  return linha >= 0 && linha < static_cast<LONG>(linhas.size()) ? linhas[static_cast<std::size_t>(linha)].item : nullptr;
}

// Up and down move the selection along the rows shown; right and left
// expand and collapse the selected item.
void Teclado(HWND janela, ModeloArvore& arvore, UINT tecla)
{
  if (arvore.selecionado == nullptr) return;
  if (tecla == VK_RIGHT || tecla == VK_LEFT) {
    const ItemArvore* i = arvore.Item(arvore.selecionado);
    const bool aberto = (i->estado & TVIS_EXPANDED) != 0;
    // Right acts only on a closed item and Left only on an open one; otherwise the key is consumed
    // without effect, as it is for an item with no children.
    if (!i->filhos.empty() && aberto == (tecla == VK_LEFT))
      ExpandeItemArvore(janela, arvore.selecionado, tecla == VK_RIGHT ? TVE_EXPAND : TVE_COLLAPSE);
    return;
  }
  const std::vector<LinhaArvore> linhas = arvore.Linhas();
  const auto atual = std::find_if(linhas.begin(), linhas.end(), [&](const LinhaArvore& l) { return l.item == arvore.selecionado; });
  // A selected item under a collapsed ancestor has no row, so there is nothing to move from.
  if (atual == linhas.end()) return;
  if (tecla == VK_DOWN && atual + 1 != linhas.end()) SelecionaItemArvore(janela, (atual + 1)->item, TVC_BYKEYBOARD);
  if (tecla == VK_UP && atual != linhas.begin()) SelecionaItemArvore(janela, (atual - 1)->item, TVC_BYKEYBOARD);
}

LRESULT ProcedimentoArvore(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  ModeloArvore& arvore = *ModeloDe<ModeloArvore>(janela);
  switch (mensagem) {
    case WM_LBUTTONDOWN: MudaFoco(janela); return 0;
    case WM_ESCOLHA_USUARIO: {
      const HTREEITEM item = ItemNaLinha(arvore, static_cast<LONG>(wParam));
      if (item != nullptr) SelecionaItemArvore(janela, item, TVC_BYMOUSE);
      NMHDR nm;
      NotificaPaiComum(janela, nm, NM_CLICK);
      return 0;
    }
    // With rows 16 pixels high, y from 1 to 16 gives row 0 and y = 17 gives row 1. The test for y
    // >= 1 matters because integer division would turn y = 0 into row 0 as well.
    case WM_RBUTTONDOWN: {
      const CPoint ponto = PontoDoParametro(lParam);
      MudaFoco(janela);
      // Rows start inside the one-pixel border.
      if (const HTREEITEM item = ponto.y >= 1 ? ItemNaLinha(arvore, (ponto.y - 1) / ALTURA_ITEM_ARVORE) : nullptr)
        SelecionaItemArvore(janela, item, TVC_BYMOUSE);
      const CPoint naTela = ClienteNaTela(janela);
      SetCursorPos(naTela.x + ponto.x, naTela.y + ponto.y);
      NMHDR nm;
      NotificaPaiComum(janela, nm, NM_RCLICK);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      NMHDR nm;
      NotificaPaiComum(janela, nm, NM_DBLCLK);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_LEFT || wParam == VK_RIGHT) {
        Teclado(janela, arvore, static_cast<UINT>(wParam));
        return 0;
      }
      return DefWindowProc(janela, mensagem, wParam, lParam);
    case WM_SETFOCUS: NotificaPaiSoCodigo(janela, NM_SETFOCUS); return 0;
    case WM_KILLFOCUS: NotificaPaiSoCodigo(janela, NM_KILLFOCUS); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default: return DefWindowProc(janela, mensagem, wParam, lParam);
  }
}

std::unique_ptr<ModeloControle> NovoModelo() { return std::make_unique<ModeloArvore>(); }

}  // namespace

std::vector<LinhaArvore> ModeloArvore::Linhas() const
{
  std::vector<LinhaArvore> linhas;
  AcrescentaLinhas(*this, raizes, 0, linhas);
  return linhas;
}

void RegistraClasseArvore() { RegistraClasseJanela({"SysTreeView32", &ProcedimentoArvore, &NovoModelo}); }

bool SelecionaItemArvore(HWND arvore, HTREEITEM item, UINT acao)
{
  ModeloArvore* modelo = ModeloDe<ModeloArvore>(arvore);
  if (modelo == nullptr || (item != nullptr && modelo->Item(item) == nullptr)) return false;
  // Selecting the current item again succeeds without any notification.
  if (item == modelo->selecionado) return true;
  NMTREEVIEW nm;
  nm.action = acao;
  nm.itemOld = ItemDaNotificacao(*modelo, modelo->selecionado);
  nm.itemNew = ItemDaNotificacao(*modelo, item);
  if (NotificaPaiComum(arvore, nm.hdr, TVN_SELCHANGING) != 0) return false;
  // The parent's handler may have changed the tree.
  if (ItemArvore* anterior = modelo->Item(modelo->selecionado)) anterior->estado &= ~TVIS_SELECTED;
  if (item != nullptr && modelo->Item(item) == nullptr) return false;
  modelo->selecionado = item;
  if (ItemArvore* novo = modelo->Item(item)) novo->estado |= TVIS_SELECTED;
  // Filled in again so that TVN_SELCHANGED carries the state with TVIS_SELECTED set; itemOld keeps
  // the values from before the change.
  nm.itemNew = ItemDaNotificacao(*modelo, item);
  NotificaPaiComum(arvore, nm.hdr, TVN_SELCHANGED);
  PedePintura(arvore);
  return true;
}

bool ExpandeItemArvore(HWND arvore, HTREEITEM item, UINT acao)
{
  ModeloArvore* modelo = ModeloDe<ModeloArvore>(arvore);
  ItemArvore* alvo = modelo != nullptr ? modelo->Item(item) : nullptr;
  if (alvo == nullptr) return false;
  const bool aberto = (alvo->estado & TVIS_EXPANDED) != 0;
  // TVE_TOGGLE (3) contains the bits of both other actions, so it must be tested first and as a
  // whole; otherwise a toggle would read as an expand.
  const bool abrir = (acao & TVE_TOGGLE) == TVE_TOGGLE ? !aberto : (acao & TVE_EXPAND) != 0;
  if (abrir == aberto) return true;
  NMTREEVIEW nm;
  nm.action = abrir ? TVE_EXPAND : TVE_COLLAPSE;
  nm.itemNew = ItemDaNotificacao(*modelo, item);
  if (NotificaPaiComum(arvore, nm.hdr, TVN_ITEMEXPANDING) != 0) return false;
  // The handler may have removed the item, which would leave the earlier pointer dangling.
  alvo = modelo->Item(item);
  if (alvo == nullptr) return false;
  alvo->estado = abrir ? alvo->estado | TVIS_EXPANDED : alvo->estado & ~TVIS_EXPANDED;
  nm.itemNew = ItemDaNotificacao(*modelo, item);
  NotificaPaiComum(arvore, nm.hdr, TVN_ITEMEXPANDED);
  PedePintura(arvore);
  // A collapsed item's hidden child loses the selection to it, as on screen.
  if (!abrir) {
    // Climbs from the selection to the root looking for a step whose parent is the collapsed item.
    // With A > B > C and C selected, collapsing A passes C, stops at B and selects A. The parent
    // can still refuse that selection.
    for (HTREEITEM i = modelo->selecionado; i != nullptr; i = modelo->Item(i)->pai)
      if (modelo->Item(i)->pai == item) {
        SelecionaItemArvore(arvore, item, TVC_UNKNOWN);
        break;
      }
  }
  return true;
}
