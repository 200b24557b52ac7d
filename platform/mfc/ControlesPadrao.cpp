/*
 * Implements the window procedures of the edit, button, static, combo box, list view, tab and
 * dialog classes and registers them by class name, together with the tree's. A procedure changes
 * the model held for its window and reports to the parent: edits, buttons and combos with
 * WM_COMMAND, the list and tabs with WM_NOTIFY. A nonzero answer to a "changing" notification
 * stops that change. Text is stored with the window and not in the model, so the edit and combo
 * code updates the caret or current item along with it. Notifications are sent synchronously, so
 * handlers run before the procedure returns.
 */
#include "mfc/ControlesPadrao.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <string>
#include <strings.h>

#include "mfc/BotaoPadrao.h"
#include "mfc/CButton.h"
#include "mfc/CComboBox.h"
#include "mfc/CEdit.h"
#include "mfc/CListCtrl.h"
#include "mfc/CTabCtrl.h"
#include "mfc/CTreeCtrl.h"
#include "mfc/ControleArvore.h"
#include "mfc/CWnd.h"
#include "mfc/Cursor.h"
#include "mfc/Mouse.h"
#include "win32/Clipboard.h"

namespace {

// Supplies a plain function pointer that builds an M as its base type, as the class registration
// takes; classes with no model register nullptr instead.
template <class M>
std::unique_ptr<ModeloControle> Novo()
{
  return std::make_unique<M>();
}

int Tamanho(const CString& texto) { return texto.GetLength(); }

// ---- Edit ----

constexpr char CTRL_V = 0x16;

// Typing, deleting, Enter, pasting and EM_REPLACESEL all end here; a deletion is a replacement by
// the empty string. Read-only is checked by the callers, so EM_REPLACESEL works on a read-only
// edit too.
void SubstituiSelecao(HWND janela, ModeloEdit& edit, const CString& novo)
{
  const CString texto = TextoDe(janela);
  // EM_SETSEL stores the two ends as given, so the start may be greater than the end.
  const int inicio = std::min(edit.inicioSelecao, edit.fimSelecao);
  const int fim = std::max(edit.inicioSelecao, edit.fimSelecao);
  // The replaced characters free their room. With a limit of 10, a text of 8 and 3 selected, 10 -
  // (8 - 3) leaves 5 characters. The result is negative when the text already exceeds the limit,
  // hence the max with 0 below.
  const int cabe = edit.limite - (Tamanho(texto) - (fim - inicio));
  const CString inserido = novo.Left(std::max(0, cabe));
  if (inserido.GetLength() < novo.GetLength()) NotificaPai(janela, EN_MAXTEXT);
  // Nothing to insert and nothing to remove, as with a backspace at position 0: the parent gets no
  // EN_CHANGE.
  if (inserido.IsEmpty() && inicio == fim) return;
  GuardaTexto(janela, texto.Left(inicio) + inserido + texto.Mid(fim));
  // The selection collapses to a caret after the new text: 2 characters inserted at 3 leave it at
  // 5. This comes before EN_CHANGE, so the handler sees the new position.
  edit.inicioSelecao = edit.fimSelecao = inicio + inserido.GetLength();
  NotificaPai(janela, EN_CHANGE);
}

// The clipboard's text; a single-line edit takes its first line only.
CString TextoColado(HWND janela, DWORD estilo)
{
  const std::string texto = TextoDoClipboard(janela);
  if ((estilo & ES_MULTILINE) != 0) return CString(texto.c_str());
  // Without a line break the search gives npos and substr takes the whole text; "ab\r\ncd" gives
  // "ab".
  return CString(texto.substr(0, texto.find_first_of("\r\n")).c_str());
}

LRESULT ProcedimentoEdit(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  ModeloEdit& edit = *ModeloDe<ModeloEdit>(janela);
  const DWORD estilo = EstiloDe(janela);
  const int tamanho = TextoDe(janela).GetLength();
  switch (mensagem) {
    case WM_SETTEXT:
      GuardaTexto(janela, CString(reinterpret_cast<const char*>(lParam)));
      // Positions in the old text could lie beyond the end of the new one.
      edit.inicioSelecao = edit.fimSelecao = 0;
      NotificaPai(janela, EN_CHANGE);
      return TRUE;
    case WM_CHAR: {
      if ((estilo & ES_READONLY) != 0) return 0;
      const char c = static_cast<char>(wParam);
      if (c == '\b') {
        // With no selection, backspace first selects the character to the left: a caret at 4
        // becomes the selection 3 to 4, which the replacement then removes.
        if (edit.inicioSelecao == edit.fimSelecao && edit.inicioSelecao > 0) --edit.inicioSelecao;
        SubstituiSelecao(janela, edit, "");
        return 0;
      }
      // Ctrl+V arrives as a control character, so it must be caught before the next line drops
      // everything below 0x20.
      if (c == CTRL_V) return SendMessage(janela, WM_PASTE, 0, 0);
      if (static_cast<unsigned char>(c) < 0x20) return 0;
      // The cast to unsigned char is needed because isdigit and toupper are undefined for negative
      // values, which a char above 0x7F can have.
      if ((estilo & ES_NUMBER) != 0 && !std::isdigit(static_cast<unsigned char>(c))) return 0;
      const char digitado = (estilo & ES_UPPERCASE) != 0 ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      SubstituiSelecao(janela, edit, CString(digitado));
      return 0;
    }
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_DELETE:
          if ((estilo & ES_READONLY) != 0) return 0;
          // Mirrors backspace by selecting one character to the right; at the end of the text the
          // selection stays empty and nothing happens.
          if (edit.inicioSelecao == edit.fimSelecao && edit.fimSelecao < tamanho) ++edit.fimSelecao;
          SubstituiSelecao(janela, edit, "");
          return 0;
        // An arrow drops the selection and steps from its near edge: from 2 to 5, Left puts the
        // caret at 1 and Right puts it at 6, within the text.
        case VK_LEFT: edit.inicioSelecao = edit.fimSelecao = std::max(0, std::min(edit.inicioSelecao, edit.fimSelecao) - 1); return 0;
        case VK_RIGHT: edit.inicioSelecao = edit.fimSelecao = std::min(tamanho, std::max(edit.inicioSelecao, edit.fimSelecao) + 1); return 0;
        case VK_HOME: edit.inicioSelecao = edit.fimSelecao = 0; return 0;
        case VK_END: edit.inicioSelecao = edit.fimSelecao = tamanho; return 0;
        case VK_RETURN:
          // A multi-line edit takes Enter as a new line (a dialog leaves
          // Enter to it only with ES_WANTRETURN, see WM_GETDLGCODE).
          if ((estilo & ES_MULTILINE) == 0) return DefWindowProc(janela, mensagem, wParam, lParam);
          if ((estilo & ES_READONLY) == 0) SubstituiSelecao(janela, edit, "\r\n");
          return 0;
        default: return DefWindowProc(janela, mensagem, wParam, lParam);
      }
    case WM_LBUTTONDOWN: MudaFoco(janela); return 0;
    case WM_SETFOCUS: NotificaPai(janela, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: NotificaPai(janela, EN_KILLFOCUS); return 0;
    case EM_SETSEL: {
      const auto inicio = static_cast<int>(static_cast<std::intptr_t>(wParam));
      const auto fim = static_cast<int>(lParam);
      // In a text of 10 characters, 0 and -1 select 0 to 10, while a negative start places an
      // empty selection at 10 whatever the end is.
      edit.inicioSelecao = std::clamp(inicio < 0 ? tamanho : inicio, 0, tamanho);
      edit.fimSelecao = fim < 0 ? tamanho : std::clamp(fim, 0, tamanho);
      if (inicio < 0) edit.fimSelecao = edit.inicioSelecao;
      return 0;
    }
    case EM_GETSEL: return MAKELPARAM(static_cast<WORD>(edit.inicioSelecao), static_cast<WORD>(edit.fimSelecao));
    case WM_PASTE:
      if ((estilo & ES_READONLY) == 0) SubstituiSelecao(janela, edit, TextoColado(janela, estilo));
      return 0;
    case EM_REPLACESEL: SubstituiSelecao(janela, edit, CString(reinterpret_cast<const char*>(lParam))); return 0;
    // Zero asks for practically no limit. Text already in the edit is not cut; the limit applies
    // to later replacements.
    case EM_LIMITTEXT: edit.limite = wParam == 0 ? 0x7FFFFFFE : static_cast<int>(wParam); return 0;
    case EM_GETLIMITTEXT: return edit.limite;
    // The style is read afresh at each message, so the change takes effect from the next one.
    case EM_SETREADONLY: DefineEstilo(janela, wParam ? estilo | ES_READONLY : estilo & ~ES_READONLY); return TRUE;
    case WM_GETDLGCODE: {
      LRESULT codigo = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      // Both styles are required: only then does the dialog leave keys such as Enter to the edit
      // instead of acting on its default button.
      if ((estilo & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN)) codigo |= DLGC_WANTALLKEYS;
      return codigo;
    }
    default: return DefWindowProc(janela, mensagem, wParam, lParam);
  }
}

// ---- Button ----

bool EhRadio(HWND j)
{
  // Button types are numbers within the masked bits and not separate flags, so they are compared
  // by equality. The class is checked too, because the same bits mean something else in other
  // controls.
  const DWORD tipo = EstiloDe(j) & BS_TYPEMASK;
  return ClasseDe(j) == "Button" && (tipo == BS_AUTORADIOBUTTON || tipo == BS_RADIOBUTTON);
}

// Unchecks the other radios of the radio's group (WS_GROUP starts a group).
void DesmarcaGrupo(HWND radio)
{
  const std::vector<HWND> irmaos = FilhosDe(PaiDe(radio));
  const auto posicao = std::find(irmaos.begin(), irmaos.end(), radio);
  // Walks back to the sibling that starts the group, or to the first sibling. For A (WS_GROUP), B,
  // C, D (WS_GROUP), a click on C goes back to A, clears A and B, and stops at D.
  auto inicio = posicao;
  while (inicio != irmaos.begin() && (EstiloDe(*inicio) & WS_GROUP) == 0) --inicio;
  for (auto it = inicio; it != irmaos.end(); ++it) {
    // The starting sibling is exempt, since its own WS_GROUP would otherwise end the loop at once.
    if (it != inicio && (EstiloDe(*it) & WS_GROUP) != 0) break;
    if (*it != radio && EhRadio(*it)) ModeloDe<ModeloBotao>(*it)->marca = BST_UNCHECKED;
  }
}

// The mark changes before BN_CLICKED, so the handler reads the new state. Types outside the two
// automatic ones keep their mark and only notify; BM_SETCHECK can then set it.
void ClicaBotao(HWND janela)
{
  ModeloBotao& botao = *ModeloDe<ModeloBotao>(janela);
  switch (EstiloDe(janela) & BS_TYPEMASK) {
    case BS_AUTOCHECKBOX: botao.marca = botao.marca == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED; break;
    case BS_AUTORADIOBUTTON:
      botao.marca = BST_CHECKED;
      DesmarcaGrupo(janela);
      break;
    default: break;
  }
  NotificaPai(janela, BN_CLICKED);
}

LRESULT ProcedimentoBotao(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  ModeloBotao& botao = *ModeloDe<ModeloBotao>(janela);
  const DWORD tipo = EstiloDe(janela) & BS_TYPEMASK;
  switch (mensagem) {
    case WM_LBUTTONDOWN:
      if (tipo != BS_GROUPBOX) MudaFoco(janela);
      return 0;
    case WM_LBUTTONUP:
      // The click happens on release; a group box or a disabled button ignores it.
      if (tipo != BS_GROUPBOX && EstaHabilitada(janela)) ClicaBotao(janela);
      return 0;
    case BM_CLICK:
      if (!EstaHabilitada(janela)) return 0;
      // Going through the two mouse messages gives the same steps as a real click: focus first,
      // then the click.
      SendMessage(janela, WM_LBUTTONDOWN, 0, 0);
      SendMessage(janela, WM_LBUTTONUP, 0, 0);
      return 0;
    case WM_KEYDOWN:
      if (wParam != VK_SPACE) return DefWindowProc(janela, mensagem, wParam, lParam);
      ClicaBotao(janela);
      return 0;
    case BM_GETCHECK: return botao.marca;
    case BM_SETCHECK:
      botao.marca = static_cast<int>(wParam);
      return 0;
    // These codes tell the dialog's keyboard handling which button is the default one and which
    // are radios.
    case WM_GETDLGCODE:
      if (tipo == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (tipo == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (tipo == BS_AUTORADIOBUTTON || tipo == BS_RADIOBUTTON) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      return DLGC_BUTTON;
    default: return DefWindowProc(janela, mensagem, wParam, lParam);
  }
}

LRESULT ProcedimentoStatic(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  if (mensagem == WM_GETDLGCODE) return DLGC_STATIC;
  return DefWindowProc(janela, mensagem, wParam, lParam);
}

// ---- ComboBox ----

// The first item from `depoisDe` + 1, wrapping round, whose text begins
// with `prefixo` (whole text when `exato`), without regard to case.
int ProcuraItem(const ModeloCombo& combo, int depoisDe, const char* prefixo, bool exato)
{
  const int n = static_cast<int>(combo.itens.size());
  const std::size_t tamanho = std::strlen(prefixo);
  for (int passo = 1; passo <= n; ++passo) {
    // Any negative start counts as -1, so the search begins at item 0. With 3 items and a start of
    // 1 the order is 2, 0, 1: the starting item itself is tried last.
    const int i = ((depoisDe < 0 ? -1 : depoisDe) + passo) % n;
    const CString& texto = combo.itens[static_cast<std::size_t>(i)].texto;
    if (exato ? strcasecmp(texto, prefixo) == 0 : strncasecmp(texto, prefixo, tamanho) == 0) return i;
  }
  return CB_ERR;
}

// Keeps the current index and the window text in step. An index outside the list clears both,
// which is how CB_RESETCONTENT and a CB_SETCURSEL of -1 remove the selection.
void SelecionaItem(HWND janela, ModeloCombo& combo, int indice)
{
  combo.atual = indice >= 0 && indice < static_cast<int>(combo.itens.size()) ? indice : CB_ERR;
  GuardaTexto(janela, combo.atual >= 0 ? combo.itens[static_cast<std::size_t>(combo.atual)].texto : CString());
}

LRESULT ProcedimentoCombo(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  ModeloCombo& combo = *ModeloDe<ModeloCombo>(janela);
  const int n = static_cast<int>(combo.itens.size());
  // The signed step turns a WPARAM that holds -1 back into -1. `indice` and `texto` are read ahead
  // for all messages but mean something only in those that pass an index or a string.
  const int indice = static_cast<int>(static_cast<std::intptr_t>(wParam));
  const char* texto = reinterpret_cast<const char*>(lParam);
  const bool valido = indice >= 0 && indice < n;
  switch (mensagem) {
    case CB_ADDSTRING: {
      auto posicao = combo.itens.end();
      // Goes before the first item that is greater without regard to case, so equal texts stay in
      // the order they were added.
      if ((EstiloDe(janela) & CBS_SORT) != 0)
        posicao = std::find_if(combo.itens.begin(), combo.itens.end(),
                               [texto](const ItemCombo& i) { return strcasecmp(i.texto, texto) > 0; });
      const auto inserido = combo.itens.insert(posicao, ItemCombo{CString(texto), 0});
      return inserido - combo.itens.begin();
    }
    case CB_INSERTSTRING: {
      // A negative index, or one past the end, appends.
      const int onde = indice < 0 || indice > n ? n : indice;
      combo.itens.insert(combo.itens.begin() + onde, ItemCombo{CString(texto), 0});
      // Keeps the same item current: with item 2 current, an insertion at 1 makes it 3. With
      // nothing current, `atual` is -1 and `onde` is at least 0, so it stays as it is.
      if (combo.atual >= onde) ++combo.atual;
      return onde;
    }
    case CB_DELETESTRING:
      if (!valido) return CB_ERR;
      combo.itens.erase(combo.itens.begin() + indice);
      // Deleting the current item leaves none current; deleting an earlier one moves the index
      // down with its item.
      if (combo.atual == indice) combo.atual = CB_ERR;
      else if (combo.atual > indice) --combo.atual;
      // `n` was taken before the deletion, so this is the number of items left.
      return n - 1;
    case CB_RESETCONTENT:
      combo.itens.clear();
      SelecionaItem(janela, combo, CB_ERR);
      return 0;
    case CB_GETCOUNT: return n;
    case CB_GETCURSEL: return combo.atual;
    case CB_SETCURSEL:
      SelecionaItem(janela, combo, indice);
      return valido ? indice : CB_ERR;
    case CB_GETLBTEXTLEN: return valido ? combo.itens[static_cast<std::size_t>(indice)].texto.GetLength() : CB_ERR;
    case CB_GETLBTEXT: {
      if (!valido) return CB_ERR;
      const CString& t = combo.itens[static_cast<std::size_t>(indice)].texto;
      // Copies the terminating null too, so the caller's buffer must hold the length from
      // CB_GETLBTEXTLEN plus one.
      std::memcpy(reinterpret_cast<char*>(lParam), static_cast<const char*>(t), static_cast<std::size_t>(t.GetLength()) + 1);
      return t.GetLength();
    }
    case CB_GETITEMDATA: return valido ? static_cast<LRESULT>(combo.itens[static_cast<std::size_t>(indice)].dados) : CB_ERR;
    case CB_SETITEMDATA:
      if (!valido) return CB_ERR;
      combo.itens[static_cast<std::size_t>(indice)].dados = static_cast<std::uintptr_t>(lParam);
      return 0;
    case CB_FINDSTRING: return n == 0 ? CB_ERR : ProcuraItem(combo, indice, texto, false);
    case CB_FINDSTRINGEXACT: return n == 0 ? CB_ERR : ProcuraItem(combo, indice, texto, true);
    case CB_SELECTSTRING: {
      const int achado = n == 0 ? CB_ERR : ProcuraItem(combo, indice, texto, false);
      // When nothing matches, the current selection and text are left alone.
      if (achado != CB_ERR) SelecionaItem(janela, combo, achado);
      return achado;
    }
    case WM_LBUTTONDOWN:
      MudaFoco(janela);
      // Focus handlers run during the change and may move the focus elsewhere, so the list counts
      // as opened only if the combo really has it.
      if (FocoAtual() == janela) NotificaPai(janela, CBN_DROPDOWN);
      return 0;
    case WM_ESCOLHA_USUARIO:
      // The choice is stored before the notifications, so a handler that asks for the current item
      // or text gets the new one.
      SelecionaItem(janela, combo, indice);
      for (const WORD codigo : {CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}) NotificaPai(janela, codigo);
      return 0;
    case WM_KEYDOWN:
      if ((wParam == VK_DOWN || wParam == VK_UP) && n > 0) {
        // With nothing current (-1), both arrows give item 0: Down reaches 0 directly and Up is
        // clamped from -2. At either end the index does not change and no notification is sent.
        const int novo = std::clamp(combo.atual + (wParam == VK_DOWN ? 1 : -1), 0, n - 1);
        if (novo != combo.atual) {
          SelecionaItem(janela, combo, novo);
          NotificaPai(janela, CBN_SELCHANGE);
        }
      }
      return 0;
    case WM_CHAR: {
      // The edit part of a drop-down combo: typing changes its text, which
      // is then no item's.
      const auto c = static_cast<unsigned char>(wParam);
      const CString& atual = TextoDe(janela);
      // The low two style bits hold the combo's type. Control characters are dropped except
      // backspace, and that one only when there is text to shorten.
      if ((EstiloDe(janela) & 0x3) != CBS_DROPDOWN || (c < 0x20 && (c != '\b' || atual.IsEmpty()))) return 0;
      GuardaTexto(janela, c == '\b' ? atual.Left(atual.GetLength() - 1) : atual + static_cast<char>(c));
      combo.atual = CB_ERR;
      NotificaPai(janela, CBN_EDITCHANGE);
      return 0;
    }
    case WM_SETFOCUS: NotificaPai(janela, CBN_SETFOCUS); return 0;
    case WM_KILLFOCUS: NotificaPai(janela, CBN_KILLFOCUS); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default: return DefWindowProc(janela, mensagem, wParam, lParam);
  }
}

// ---- List view ----

void NotificaItem(HWND lista, UINT codigo, int item)
{
  // Only the item index is filled in besides the header. A click that hit no item is still
  // reported, with the index it was given.
  NMLISTVIEW nm;
  nm.iItem = item;
  NotificaPaiComum(lista, nm.hdr, codigo);
}

// A plain click: only the item is left selected and focused, and it becomes
// the selection mark.
void SelecionaSoEste(HWND janela, ModeloLista& lista, int item)
{
  const int n = static_cast<int>(lista.itens.size());
  // The other items lose their bits first, so the parent hears of the old selection going before
  // the new one arrives. An index outside the list clears every item the parent allows and leaves
  // the mark as it was.
  for (int i = 0; i < n; ++i)
    if (i != item && (lista.itens[static_cast<std::size_t>(i)].estado & (LVIS_SELECTED | LVIS_FOCUSED)) != 0)
      MudaEstadoItemLista(janela, i, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (item >= 0 && item < n) {
    lista.marcaSelecao = item;
    MudaEstadoItemLista(janela, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
}

// Moves the column shown at screen position `de` to position `para`.
void ArrastaCabecalho(HWND janela, ModeloLista& lista, int de, int para)
{
  const int n = static_cast<int>(lista.ordem.size());
  if ((lista.estiloEstendido & LVS_EX_HEADERDRAGDROP) == 0 || de < 0 || de >= n || para < 0 || para >= n || de == para) return;
  // `para` is the final position, counted after the removal: in the order 0, 1, 2, 3, moving 0 to
  // 2 first leaves 1, 2, 3 and then gives 1, 2, 0, 3.
  const int coluna = lista.ordem[static_cast<std::size_t>(de)];
  lista.ordem.erase(lista.ordem.begin() + de);
  lista.ordem.insert(lista.ordem.begin() + para, coluna);
  PedePintura(janela);
}

LRESULT ProcedimentoLista(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  ModeloLista& lista = *ModeloDe<ModeloLista>(janela);
  switch (mensagem) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      MudaFoco(janela);
      const CPoint ponto = PontoDoParametro(lParam);
      // A press on the header takes the focus but selects nothing and sends no click.
      if (NoCabecalhoDaLista(ponto)) return 0;
      const int item = ItemListaNoPonto(janela, ponto);
      if (mensagem == WM_LBUTTONDOWN) {
        SelecionaSoEste(janela, lista, item);
        NotificaItem(janela, NM_CLICK, item);
        return 0;
      }
      // The item under the mouse is selected first, and the cursor stays there.
      if (item >= 0) SelecionaSoEste(janela, lista, item);
      // The notification carries no point, so a handler that opens a menu at the cursor position
      // relies on the cursor being where the click was.
      const CPoint naTela = ClienteNaTela(janela);
      SetCursorPos(naTela.x + ponto.x, naTela.y + ponto.y);
      NotificaItem(janela, NM_RCLICK, item);
      return 0;
    }
    case WM_ESCOLHA_USUARIO: {
      const int item = static_cast<int>(wParam);
      SelecionaSoEste(janela, lista, item);
      NotificaItem(janela, NM_CLICK, item);
      return 0;
    }
    case WM_ARRASTO_USUARIO:
      ArrastaCabecalho(janela, lista, static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    case WM_LBUTTONDBLCLK:
      if (!NoCabecalhoDaLista(PontoDoParametro(lParam))) NotificaItem(janela, NM_DBLCLK, ItemListaNoPonto(janela, PontoDoParametro(lParam)));
      return 0;
    case WM_KEYDOWN: {
      // The parent hears of the key first, but its answer is ignored and default handling follows
      // in either case.
      NMLVKEYDOWN nm;
      nm.wVKey = static_cast<WORD>(wParam);
      NotificaPaiComum(janela, nm.hdr, LVN_KEYDOWN);
      return DefWindowProc(janela, mensagem, wParam, lParam);
    }
    case WM_SETFOCUS: NotificaPaiSoCodigo(janela, NM_SETFOCUS); return 0;
    case WM_KILLFOCUS: NotificaPaiSoCodigo(janela, NM_KILLFOCUS); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    default: return DefWindowProc(janela, mensagem, wParam, lParam);
  }
}

// ---- Tab control ----

LRESULT ProcedimentoAbas(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  ModeloAbas& abas = *ModeloDe<ModeloAbas>(janela);
  if (mensagem == WM_LBUTTONDOWN) {
    MudaFoco(janela);
    return 0;
  }
  if (mensagem == WM_ESCOLHA_USUARIO) {
    const int aba = static_cast<int>(wParam);
    // Picking the tab already shown, or one that does not exist, sends no notification.
    if (aba < 0 || aba >= static_cast<int>(abas.abas.size()) || aba == abas.atual) return 0;
    NMHDR nm;
    // The old tab is still current during TCN_SELCHANGING, so the handler can deal with the page
    // being left; a nonzero answer keeps it.
    if (NotificaPaiComum(janela, nm, TCN_SELCHANGING) != 0) return 0;
    abas.atual = aba;
    NotificaPaiComum(janela, nm, TCN_SELCHANGE);
    return 0;
  }
  if (mensagem == TCM_GETITEMCOUNT) return static_cast<LRESULT>(abas.abas.size());
  if (mensagem == WM_GETDLGCODE) return DLGC_WANTARROWS;
  return DefWindowProc(janela, mensagem, wParam, lParam);
}

// ---- Dialog ----

LRESULT ProcedimentoDialogo(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  switch (mensagem) {
    // Closing acts like a press of Cancel, so the dialog's IDCANCEL handling decides what happens;
    // nothing is destroyed here.
    case WM_CLOSE: return SendMessage(janela, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    case DM_GETDEFID: return IdPadraoDoDialogo(janela);
    case DM_SETDEFID: return DefineIdPadrao(janela, static_cast<UINT>(wParam));
    default: return DefWindowProc(janela, mensagem, wParam, lParam);
  }
}

}  // namespace

void RegistraClassesPadrao()
{
  // Repeated or concurrent calls register the classes once; later callers wait until the first has
  // finished.
  static std::once_flag feito;
  std::call_once(feito, [] {
    RegistraClasseJanela({"Edit", &ProcedimentoEdit, &Novo<ModeloEdit>});
    RegistraClasseJanela({"Button", &ProcedimentoBotao, &Novo<ModeloBotao>});
    RegistraClasseJanela({"Static", &ProcedimentoStatic, nullptr});
    RegistraClasseJanela({"ComboBox", &ProcedimentoCombo, &Novo<ModeloCombo>});
    RegistraClasseJanela({"SysListView32", &ProcedimentoLista, &Novo<ModeloLista>});
    RegistraClasseJanela({"SysTabControl32", &ProcedimentoAbas, &Novo<ModeloAbas>});
    RegistraClasseJanela({"#32770", &ProcedimentoDialogo, nullptr});
    RegistraClasseArvore();
  });
}

// Wraps an existing window in the C++ class that fits its window class, compared without regard to
// case, or in a plain CWnd when none fits. The object is allocated with new and handed to the
// caller, and no pointer to it is kept here.
CWnd* CriaObjetoDaClasse(HWND janela)
{
  const std::string& classe = ClasseDe(janela);
  CWnd* objeto = nullptr;
  if (strcasecmp(classe.c_str(), "Edit") == 0) objeto = new CEdit;
  else if (strcasecmp(classe.c_str(), "Button") == 0) objeto = new CButton;
  else if (strcasecmp(classe.c_str(), "Static") == 0) objeto = new CStatic;
  else if (strcasecmp(classe.c_str(), "ComboBox") == 0) objeto = new CComboBox;
  else if (strcasecmp(classe.c_str(), "SysListView32") == 0) objeto = new CListCtrl;
  else if (strcasecmp(classe.c_str(), "SysTabControl32") == 0) objeto = new CTabCtrl;
  else if (strcasecmp(classe.c_str(), "SysTreeView32") == 0) objeto = new CTreeCtrl;
  else objeto = new CWnd;
  objeto->m_hWnd = janela;
  return objeto;
}

// Returns false for a window without a model, an index outside the list or a refusal by the
// parent; a change that alters nothing returns true and sends no notification.
bool MudaEstadoItemLista(HWND lista, int item, UINT estado, UINT mascara)
{
  ModeloLista* modelo = ModeloDe<ModeloLista>(lista);
  if (modelo == nullptr || item < 0 || item >= static_cast<int>(modelo->itens.size())) return false;
  ItemLista& alvo = modelo->itens[static_cast<std::size_t>(item)];
  const UINT antigo = alvo.estado;
  // Only bits in the mask can change: with old state 3, `estado` 0 and mask 2, the result is 1.
  const UINT novo = (antigo & ~mascara) | (estado & mascara);
  if (novo == antigo) return true;
  NMLISTVIEW nm;
  nm.iItem = item;
  nm.uChanged = LVIF_STATE;
  nm.uOldState = antigo;
  nm.uNewState = novo;
  nm.lParam = alvo.dados;
  if (NotificaPaiComum(lista, nm.hdr, LVN_ITEMCHANGING) != 0) return false;
  // Indexed again instead of using `alvo`, since a handler that added items may have moved the
  // vector's storage.
  modelo->itens[static_cast<std::size_t>(item)].estado = novo;
  NotificaPaiComum(lista, nm.hdr, LVN_ITEMCHANGED);
  return true;
}

// Packs the control's id in the low word and the code in the high word, with the control's handle
// in lParam. A control without a parent notifies nobody.
void NotificaPai(HWND controle, WORD codigo)
{
  if (const HWND pai = PaiDe(controle))
    SendMessage(pai, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IdDe(controle)), codigo), reinterpret_cast<LPARAM>(controle));
}

// The parent receives the address of the header, so a larger structure such as NMTREEVIEW must
// have it as first member for the handler to reach the rest. Without a parent the answer is 0,
// which callers take as consent.
LRESULT NotificaPaiComum(HWND controle, NMHDR& cabecalho, UINT codigo)
{
  cabecalho.hwndFrom = controle;
  cabecalho.idFrom = IdDe(controle);
  cabecalho.code = codigo;
  const HWND pai = PaiDe(controle);
  return pai != nullptr ? SendMessage(pai, WM_NOTIFY, IdDe(controle), reinterpret_cast<LPARAM>(&cabecalho)) : 0;
}
