/*
 * Draws a picture of a window and its children from the window tree and the controls' models,
 * without a screen. Desenha paints one window, choosing the painter by its class or letting its
 * CWnd object draw itself, then calls itself for the children, which so lie over their parent. The
 * painters work in surface coordinates: `r` is where the window stands in the picture, not its
 * stored rectangle. The public functions at the end supply the surface, SVG or pixels, at the
 * window's size.
 */
#include "mfc/Retrato.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>
#include <strings.h>
#include <vector>

#include "mfc/ArvoreJanelas.h"
#include "mfc/CWnd.h"
#include "mfc/CImageList.h"
#include "mfc/ControleArvore.h"
#include "mfc/ControlesPadrao.h"
#include "mfc/Icones.h"
#include "mfc/Mouse.h"

namespace {

constexpr COLORREF FACE = RGB(240, 240, 240);
constexpr COLORREF BRANCO = RGB(255, 255, 255);
constexpr COLORREF PRETO = RGB(0, 0, 0);
constexpr COLORREF CINZA = RGB(109, 109, 109);
constexpr COLORREF BORDA = RGB(122, 122, 122);
constexpr COLORREF DESTAQUE = RGB(0, 120, 215);
constexpr COLORREF TITULO = RGB(0, 84, 166);
constexpr COLORREF FUNDO_DICA = RGB(255, 255, 225);
constexpr COLORREF SELECAO_INATIVA = RGB(205, 205, 205);
constexpr LONG ICONE = 32;
constexpr LONG ICONE_PEQUENO = 16;

// Rectangles that do not meet give one with its right before its left or its bottom above its top,
// so callers test IsRectEmpty before drawing.
CRect Intersecao(const CRect& a, const CRect& b)
{
  return CRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
}

// A window's own drawing, moved to where the window is and kept inside it.
class TelaDeslocada : public Tela {
public:
  // `origem` is added to what is drawn, while `limite` is already in the base surface's
  // coordinates. The base is held by reference and must outlive this object.
  TelaDeslocada(Tela& base, CPoint origem, const CRect& limite) : m_base(base), m_origem(origem), m_limite(limite) {}
  void PreencheRetangulo(const CRect& area, COLORREF cor) override
  {
    // Moved first and cut afterwards, since the limit is in the base's coordinates.
    const CRect r = Intersecao(Move(area), m_limite);
    if (!r.IsRectEmpty()) m_base.PreencheRetangulo(r, cor);
  }
  void Moldura(const CRect& area, COLORREF cor) override
  {
    const CRect r = Move(area);
    // The frame goes round the visible part, so an area that is cut off still shows a closed
    // border along the limit.
    if (!Intersecao(r, m_limite).IsRectEmpty()) m_base.Moldura(Intersecao(r, m_limite), cor);
  }
  void Linha(CPoint de, CPoint ate, COLORREF cor) override
  {
    m_base.Linha({de.x + m_origem.x, de.y + m_origem.y}, {ate.x + m_origem.x, ate.y + m_origem.y}, cor);
  }
  void Texto(const CRect& area, const CString& texto, COLORREF cor, UINT alinhamento, bool negrito) override
  {
    const CRect r = Move(area);
    const CRect visivel = Intersecao(r, m_limite);
    if (visivel.IsRectEmpty()) return;
    // Cut on the right only: the text keeps its alignment inside its own area.
    m_base.Texto(CRect(r.left, r.top, std::min(r.right, m_limite.right), r.bottom), texto, cor, alinhamento, negrito);
  }
  void Imagem(const CRect& destino, const ModeloBitmap& bitmap, const CRect& origem) override
  {
    m_base.Imagem(Move(destino), bitmap, origem);
  }

private:
  CRect Move(CRect r) const
  {
    r.OffsetRect(m_origem.x, m_origem.y);
    return r;
  }
  Tela& m_base;
  CPoint m_origem;
  CRect m_limite;
};

// Window class names are compared without regard to case, as Windows does.
bool Classe(HWND janela, const char* nome) { return strcasecmp(ClasseDe(janela).c_str(), nome) == 0; }

void Afundado(Tela& tela, const CRect& r, bool foco)
{
  tela.Moldura(r, foco ? DESTAQUE : BORDA);
}

// A caption as Windows shows it with keyboard cues hidden: "&" marks the
// mnemonic and is not drawn; "&&" is one "&".
CString SemPrefixo(const CString& legenda)
{
  std::string texto;
  const std::string_view origem = legenda.Texto();
  for (std::size_t i = 0; i < origem.size(); ++i) {
    // Steps over the "&" and lets the next character be copied, whatever it is: "Salvar && &Sair"
    // becomes "Salvar & Sair". A lone "&" at the end has nothing to mark and is dropped by the
    // branch below.
    if (origem[i] == '&' && i + 1 < origem.size()) ++i;
    else if (origem[i] == '&') continue;
    texto += origem[i];
  }
  return CString(std::string_view(texto));
}

void DesenhaBotao(HWND janela, Tela& tela, const CRect& r, bool habilitada, bool foco)
{
  // The button type is a number in the low bits, not a set of flags, so it is masked out and
  // compared for equality.
  const DWORD tipo = EstiloDe(janela) & BS_TYPEMASK;
  const CString texto = SemPrefixo(TextoDe(janela));
  const COLORREF corTexto = habilitada ? PRETO : CINZA;
  if (tipo == BS_GROUPBOX) {
    // The frame starts 6 pixels down so that its top line runs through the middle of the 13-pixel
    // caption. The fill after it wipes the line behind the caption, so the order matters.
    tela.Moldura(CRect(r.left, r.top + 6, r.right, r.bottom), BORDA);
    const CRect titulo(r.left + 8, r.top, r.left + 8 + LarguraTexto(texto) + 4, r.top + 13);
    tela.PreencheRetangulo(titulo, FACE);
    tela.Texto(CRect(titulo.left + 2, titulo.top, titulo.right, titulo.bottom), texto, corTexto, DT_LEFT);
    return;
  }
  const bool marca = tipo == BS_AUTOCHECKBOX || tipo == BS_CHECKBOX;
  const bool radio = tipo == BS_AUTORADIOBUTTON || tipo == BS_RADIOBUTTON;
  if (marca || radio) {
    // Centres the 13-pixel box in the height: a control 17 high leaves 2 pixels above it.
    const LONG topo = r.top + (r.Height() - 13) / 2;
    const CRect caixa(r.left, topo, r.left + 13, topo + 13);
    tela.PreencheRetangulo(caixa, habilitada ? BRANCO : FACE);
    tela.Moldura(caixa, BORDA);
    // A button without a model is drawn unmarked, and so is one in the indeterminate state, as
    // only BST_CHECKED counts.
    const bool marcado = ModeloDe<ModeloBotao>(janela) != nullptr && ModeloDe<ModeloBotao>(janela)->marca == BST_CHECKED;
    if (marcado && marca) {
      tela.Linha({caixa.left + 3, caixa.top + 6}, {caixa.left + 5, caixa.top + 9}, corTexto);
      tela.Linha({caixa.left + 5, caixa.top + 9}, {caixa.left + 10, caixa.top + 3}, corTexto);
    }
    // A 5-pixel square from 4 to 9, which leaves 4 pixels on each side of the 13-pixel box.
    if (marcado && radio) tela.PreencheRetangulo(CRect(caixa.left + 4, caixa.top + 4, caixa.left + 9, caixa.top + 9), corTexto);
    const CRect area(r.left + 17, r.top, r.right, r.bottom);
    tela.Texto(area, texto, corTexto, DT_LEFT);
    if (foco) tela.Moldura(CRect(area.left - 1, r.top, area.left + LarguraTexto(texto) + 2, r.bottom), BORDA);
    return;
  }
  tela.PreencheRetangulo(r, habilitada ? RGB(225, 225, 225) : FACE);
  // The default button carries the highlight border even without the focus; the inner frame below
  // tells the two apart.
  tela.Moldura(r, tipo == BS_DEFPUSHBUTTON || foco ? DESTAQUE : BORDA);
  tela.Texto(r, texto, corTexto, DT_CENTER);
  if (foco) tela.Moldura(CRect(r.left + 3, r.top + 3, r.right - 3, r.bottom - 3), PRETO);
}

// The lines of a multi-line text (CR LF between them) from the top of the
// area, as many as fit.
void DesenhaLinhas(Tela& tela, const CRect& area, const CString& texto, COLORREF cor, UINT alinhamento)
{
  LONG y = area.top;
  int inicio = 0;
  // Only whole lines are drawn; one that would pass the bottom ends the loop.
  while (y + ALTURA_TEXTO <= area.bottom) {
    // For "ab\r\ncd" the first break is at 2, giving "ab"; the search goes on from 4, finds none,
    // and the remaining 2 characters are the last line.
    const int fim = texto.Find("\r\n", inicio);
    tela.Texto(CRect(area.left, y, area.right, y + ALTURA_TEXTO), texto.Mid(inicio, fim < 0 ? texto.GetLength() - inicio : fim - inicio), cor,
               alinhamento);
    if (fim < 0) return;
    inicio = fim + 2;
    y += ALTURA_TEXTO;
  }
}

void DesenhaEdit(HWND janela, Tela& tela, const CRect& r, bool habilitada, bool foco)
{
  const DWORD estilo = EstiloDe(janela);
  const bool somenteLeitura = (estilo & ES_READONLY) != 0;
  // A read-only field gets the grey of a disabled one, but its text stays black while it is
  // enabled.
  tela.PreencheRetangulo(r, habilitada && !somenteLeitura ? BRANCO : FACE);
  Afundado(tela, r, foco);
  const CRect area(r.left + 3, r.top + 1, r.right - 3, r.bottom - 1);
  // A password field shows one asterisk per character.
  const CString texto = (estilo & ES_PASSWORD) != 0 ? CString('*', TextoDe(janela).GetLength()) : TextoDe(janela);
  const UINT alinhamento = (estilo & ES_RIGHT) != 0 ? DT_RIGHT : DT_LEFT;
  // Multi-line text leaves here, so it shows neither selection nor caret.
  if ((estilo & ES_MULTILINE) != 0) {
    DesenhaLinhas(tela, CRect(area.left, r.top + 2, area.right, r.bottom - 2), texto, habilitada ? PRETO : CINZA, alinhamento);
    return;
  }
  const ModeloEdit* edit = ModeloDe<ModeloEdit>(janela);
  // The selection is drawn only with the focus, when it is not empty and the text is left-aligned,
  // because its place is counted in characters from the left edge.
  if (foco && edit != nullptr && edit->inicioSelecao != edit->fimSelecao && alinhamento == DT_LEFT) {
    // The two ends may be stored in either order, depending on which way the selection was made.
    const int inicio = std::min(edit->inicioSelecao, edit->fimSelecao);
    const int fim = std::max(edit->inicioSelecao, edit->fimSelecao);
    const CRect selecao(area.left + LARGURA_CARACTERE * inicio, area.top, std::min(area.right, area.left + LARGURA_CARACTERE * fim), area.bottom);
    // Three layers, in this order: the whole text in black, the bar over the selected part, then
    // that part again in white on the bar. Filling later would hide the white text.
    tela.Texto(area, texto, PRETO, DT_LEFT);
    tela.PreencheRetangulo(selecao, DESTAQUE);
    tela.Texto(CRect(selecao.left, area.top, area.right, area.bottom), texto.Mid(inicio, fim - inicio), BRANCO, DT_LEFT);
    return;
  }
  tela.Texto(area, texto, habilitada ? PRETO : CINZA, alinhamento);
  if (foco && edit != nullptr) {
    // The caret stands before character `fimSelecao`, held at the last pixel of the area when the
    // text is longer than the field.
    const LONG x = std::min(area.right - 1, area.left + LARGURA_CARACTERE * edit->fimSelecao);
    tela.Linha({x, area.top + 1}, {x, area.bottom - 2}, PRETO);
  }
}

void DesenhaCombo(HWND janela, Tela& tela, const CRect& r, bool habilitada, bool foco)
{
  // A combo box's height can include its drop-down list, so no more than the top 21 pixels are
  // drawn as the closed box.
  const CRect caixa(r.left, r.top, r.right, r.top + std::min<LONG>(r.Height(), 21));
  tela.PreencheRetangulo(caixa, habilitada ? BRANCO : FACE);
  Afundado(tela, caixa, foco);
  const CRect botao(caixa.right - 17, caixa.top + 1, caixa.right - 1, caixa.bottom - 1);
  tela.PreencheRetangulo(botao, RGB(225, 225, 225));
  const LONG meio = botao.left + botao.Width() / 2;
  const LONG y = botao.top + botao.Height() / 2 - 1;
  // Four lines, each one pixel shorter at both ends, form the arrow: from `meio` - 3 to `meio` + 3
  // at the top, down to the single point `meio`.
  for (LONG i = 0; i < 4; ++i) tela.Linha({meio - 3 + i, y + i}, {meio + 3 - i, y + i}, habilitada ? PRETO : CINZA);
  const CRect area(caixa.left + 3, caixa.top + 1, botao.left - 1, caixa.bottom - 1);
  if (foco) tela.PreencheRetangulo(area, DESTAQUE);
  tela.Texto(area, TextoDe(janela), foco ? BRANCO : habilitada ? PRETO : CINZA, DT_LEFT);
}

void DesenhaLista(HWND janela, Tela& tela, const CRect& r, bool habilitada, bool foco)
{
  tela.PreencheRetangulo(r, habilitada ? BRANCO : FACE);
  Afundado(tela, r, foco);
  const ModeloLista* lista = ModeloDe<ModeloLista>(janela);
  if (lista == nullptr) return;
  // Without the focus a selection is shown only if the style asks for it, and then in the inactive
  // grey.
  const bool mostraSelecao = foco || (EstiloDe(janela) & LVS_SHOWSELALWAYS) != 0;
  // Header and rows stand where a click finds them (Mouse.h).
  const auto noRetrato = [&r](CRect area) {
    area.OffsetRect(r.left, r.top);
    return area;
  };
  std::vector<CRect> cabecalhos;
  // `ordem` lists column indexes in the order shown. `cabecalhos` is filled by shown position, so
  // the rows below find each cell's left edge by position and its text by column index.
  for (std::size_t posicao = 0; posicao < lista->ordem.size(); ++posicao) {
    const CRect cabecalho = noRetrato(RetanguloCabecalhoLista(janela, static_cast<int>(posicao)));
    const ColunaLista& c = lista->colunas[static_cast<std::size_t>(lista->ordem[posicao])];
    tela.PreencheRetangulo(cabecalho, FACE);
    tela.Moldura(cabecalho, RGB(213, 213, 213));
    tela.Texto(CRect(cabecalho.left + 4, cabecalho.top, cabecalho.right - 4, cabecalho.bottom), c.titulo, PRETO, DT_LEFT);
    cabecalhos.push_back(cabecalho);
  }
  // With no columns the rows end at the left border, which leaves a selection bar no width.
  const LONG fimDasColunas = cabecalhos.empty() ? r.left + BORDA_LISTA : cabecalhos.back().right;
  for (std::size_t i = 0; i < lista->itens.size(); ++i) {
    const CRect linha = RetanguloItemLista(janela, static_cast<int>(i));
    // The first row with an empty rectangle ends the drawing; the rows after it are not tried.
    if (linha.IsRectEmpty()) break;
    // The row's rectangle is relative to the list, so the list's place in the picture is added.
    const LONG y = linha.top + r.top;
    const ItemLista& item = lista->itens[i];
    const bool selecionado = (item.estado & LVIS_SELECTED) != 0 && mostraSelecao;
    if (selecionado)
      tela.PreencheRetangulo(CRect(r.left + BORDA_LISTA, y, std::min(fimDasColunas, r.right - 1), y + ALTURA_ITEM_LISTA),
                             foco ? DESTAQUE : SELECAO_INATIVA);
    for (std::size_t posicao = 0; posicao < lista->ordem.size(); ++posicao) {
      const int coluna = lista->ordem[posicao];
      const ColunaLista& c = lista->colunas[static_cast<std::size_t>(coluna)];
      const LONG xc = cabecalhos[posicao].left;
      // An item may hold fewer texts than there are columns; the cells left over are drawn empty.
      const CString texto = static_cast<std::size_t>(coluna) < item.textos.size() ? item.textos[static_cast<std::size_t>(coluna)] : CString();
      const UINT alinhamento = c.formato == LVCFMT_RIGHT ? DT_RIGHT : c.formato == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
      LONG inicioTexto = xc + 4;
      // The first column starts with the item's small image.
      if (coluna == 0 && lista->imagensPequenas != nullptr) {
        const CSize imagem = lista->imagensPequenas->TamanhoImagem();
        // The origin is zero because these coordinates are already the surface's; the wrapper is
        // there for the cell as its limit.
        TelaDeslocada celula(tela, CPoint(0, 0), CRect(xc, y, std::min(xc + c.largura, r.right - 1), y + ALTURA_ITEM_LISTA));
        lista->imagensPequenas->Draw(celula, item.imagem, CPoint(xc + 2, y + (ALTURA_ITEM_LISTA - imagem.cy) / 2));
        // The text moves past the image and a 2-pixel gap: an image 16 wide puts it at `xc` + 20
        // instead of `xc` + 4.
        inicioTexto = xc + 2 + imagem.cx + 2;
      }
      // White text goes only with the focused highlight; on the light inactive grey the usual
      // colour stays readable.
      tela.Texto(CRect(inicioTexto, y, std::min(xc + c.largura - 4, r.right - 1), y + ALTURA_ITEM_LISTA), texto,
                 selecionado && foco ? BRANCO : habilitada ? PRETO : CINZA, alinhamento);
    }
  }
}

void DesenhaAbas(HWND janela, Tela& tela, const CRect& r)
{
  const ModeloAbas* abas = ModeloDe<ModeloAbas>(janela);
  // The page's frame is drawn before the tabs, which reach one pixel below its top line at 20 and
  // so cover it. A control without a model still shows this frame.
  tela.Moldura(CRect(r.left, r.top + 20, r.right, r.bottom), BORDA);
  if (abas == nullptr) return;
  LONG x = r.left + 2;
  for (std::size_t i = 0; i < abas->abas.size(); ++i) {
    const CString& titulo = abas->abas[i];
    const bool atual = static_cast<int>(i) == abas->atual;
    // The current tab starts 2 pixels higher than the others. Each is 12 pixels wider than its
    // title and starts where the last ended: titles 40 wide put the tabs at left + 2, + 54 and +
    // 106.
    const CRect aba(x, r.top + (atual ? 0 : 2), x + LarguraTexto(titulo) + 12, r.top + 21);
    tela.PreencheRetangulo(aba, atual ? BRANCO : FACE);
    tela.Moldura(aba, BORDA);
    tela.Texto(aba, titulo, PRETO, DT_CENTER);
    x = aba.right;
  }
}

// The rows shown with their indent, the buttons and lines of the styles,
// the items' images and the selection.
void DesenhaArvore(HWND janela, Tela& tela, const CRect& r, bool habilitada, bool foco)
{
  tela.PreencheRetangulo(r, habilitada ? BRANCO : FACE);
  Afundado(tela, r, foco);
  const ModeloArvore* arvore = ModeloDe<ModeloArvore>(janela);
  if (arvore == nullptr) return;
  const DWORD estilo = EstiloDe(janela);
  // TVS_LINESATROOT gives the root items a button column too, which pushes each row one indent to
  // the right.
  const bool raizComBotao = (estilo & TVS_LINESATROOT) != 0;
  const bool mostraSelecao = foco || (estilo & TVS_SHOWSELALWAYS) != 0;
  // The limit is the inside of the border, so that fills, frames and texts of a long or
  // half-visible row do not paint over it.
  TelaDeslocada dentro(tela, CPoint(0, 0), CRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1));
  LONG y = r.top + 1;
  for (const LinhaArvore& linha : arvore->Linhas()) {
    if (y >= r.bottom - 1) break;
    const ItemArvore& item = *arvore->Item(linha.item);
    // A root item starts at left + 3 without a root column, and one indent further with it; each
    // level adds another indent.
    const LONG x = r.left + 3 + (linha.nivel + (raizComBotao ? 1 : 0)) * RECUO_ARVORE;
    const LONG meio = y + ALTURA_ITEM_ARVORE / 2;
    const bool comBotao = linha.nivel > 0 || raizComBotao;
    if (comBotao && (estilo & TVS_HASLINES) != 0) {
      const LONG xLinha = x - RECUO_ARVORE / 2 - 1;
      // Root items have no parent to ask for siblings, so the tree's own root list stands in. The
      // list holds at least this item, so back() is valid.
      const std::vector<HTREEITEM>& irmaos = item.pai != nullptr ? arvore->Item(item.pai)->filhos : arvore->raizes;
      const bool ultimo = irmaos.back() == linha.item;
      // After the last sibling nothing follows below, so its vertical line stops at the middle of
      // the row and forms a corner; for the others it runs the full height to meet the next row.
      dentro.Linha({xLinha, y}, {xLinha, ultimo ? meio : y + ALTURA_ITEM_ARVORE - 1}, BORDA);
      dentro.Linha({xLinha, meio}, {x - 2, meio}, BORDA);
    }
    if (comBotao && (estilo & TVS_HASBUTTONS) != 0 && !item.filhos.empty()) {
      // A 9-pixel box centred on the vertical line: its left + 4 is the same x as `xLinha`. It is
      // painted after the lines, and its white fill hides them behind the sign.
      const CRect botao(x - RECUO_ARVORE / 2 - 5, meio - 4, x - RECUO_ARVORE / 2 + 4, meio + 5);
      dentro.PreencheRetangulo(botao, BRANCO);
      dentro.Moldura(botao, BORDA);
      dentro.Linha({botao.left + 2, meio}, {botao.right - 3, meio}, PRETO);
      // The horizontal bar alone is the minus of an expanded item; the vertical bar added here
      // makes the plus of a collapsed one.
      if ((item.estado & TVIS_EXPANDED) == 0) dentro.Linha({botao.left + 4, botao.top + 2}, {botao.left + 4, botao.bottom - 3}, PRETO);
    }
    LONG xTexto = x;
    const bool selecionado = linha.item == arvore->selecionado;
    if (arvore->imagens != nullptr) {
      const CSize imagem = arvore->imagens->TamanhoImagem();
      arvore->imagens->Draw(dentro, selecionado ? item.imagemSelecionada : item.imagem, CPoint(x, y + (ALTURA_ITEM_ARVORE - imagem.cy) / 2));
      xTexto += imagem.cx + 3;
    }
    // The highlight covers just the text with 2 pixels each side, not the image or the rest of the
    // row.
    const CRect areaTexto(xTexto, y, xTexto + LarguraTexto(item.texto) + 4, y + ALTURA_ITEM_ARVORE);
    const bool destacado = selecionado && mostraSelecao;
    if (destacado) dentro.PreencheRetangulo(areaTexto, foco ? DESTAQUE : SELECAO_INATIVA);
    dentro.Texto(CRect(areaTexto.left + 2, y, r.right - 1, areaTexto.bottom), item.texto,
                 destacado && foco ? BRANCO : habilitada ? PRETO : CINZA, DT_LEFT, (item.estado & TVIS_BOLD) != 0);
    y += ALTURA_ITEM_ARVORE;
  }
}

// A shown tooltip: its text on the tip colour.
void DesenhaDica(HWND janela, Tela& tela, const CRect& r)
{
  tela.PreencheRetangulo(r, FUNDO_DICA);
  tela.Moldura(r, RGB(118, 118, 118));
  tela.Texto(CRect(r.left + 4, r.top, r.right - 2, r.bottom), TextoDe(janela), PRETO, DT_LEFT);
}

// The lines of `texto` within `largura`: broken at each line end, and
// before a word that would pass the width.
std::vector<CString> LinhasQuebradas(const CString& texto, LONG largura)
{
  std::vector<CString> linhas;
  std::string_view resto = texto.Texto();
  for (;;) {
    const std::size_t fim = resto.find('\n');
    std::string_view paragrafo = resto.substr(0, fim);
    std::string linha;
    // Takes one word at a time and keeps adding while the line fits. If "um dois" fits but "um
    // dois tres" does not, the lines are "um dois" and "tres".
    while (!paragrafo.empty()) {
      const std::size_t espaco = paragrafo.find(' ');
      const std::string_view palavra = paragrafo.substr(0, espaco);
      const std::string candidata = linha.empty() ? std::string(palavra) : linha + " " + std::string(palavra);
      // A word wider than the area is not split: on an empty line it is accepted as it is, which
      // also ensures that no blank line is put before it.
      if (!linha.empty() && LarguraTexto(CString(std::string_view(candidata))) > largura) {
        linhas.emplace_back(std::string_view(linha));
        linha = std::string(palavra);
      } else {
        linha = candidata;
      }
      // Two spaces in a row give an empty word between them, so spacing inside a line is kept,
      // while spaces at the start of a line are lost.
      paragrafo = espaco == std::string_view::npos ? std::string_view() : paragrafo.substr(espaco + 1);
    }
    // Also reached for an empty paragraph, so blank lines are kept: "a\n\nb" gives three lines,
    // and an empty text gives one empty line.
    linhas.emplace_back(std::string_view(linha));
    if (fim == std::string_view::npos) return linhas;
    resto = resto.substr(fim + 1);
  }
}

void DesenhaStatic(HWND janela, Tela& tela, const CRect& r, bool habilitada)
{
  // As with buttons, the static's type is a number within the style, to be masked and compared
  // whole.
  const DWORD tipo = EstiloDe(janela) & SS_TYPEMASK;
  if (tipo == SS_ICON) {
    // The icon set on the static; one that is not known shows its place.
    const UINT icone = IdDoIcone(GetProp(janela, "Icone"));
    const CRect area(r.left, r.top, r.left + ICONE, r.top + ICONE);
    // With no icon set, nothing is drawn, not even the frame.
    if (icone != 0 && !DesenhaIcone(tela, icone, area)) tela.Moldura(area, BORDA);
    return;
  }
  if (tipo == SS_BITMAP) {
    // The bitmap of the resources whose id is the static's text, at its size.
    if (const ModeloBitmap* bitmap = ProcuraBitmap(static_cast<UINT>(std::atoi(TextoDe(janela)))))
      tela.Imagem(CRect(r.TopLeft(), CSize(bitmap->largura, bitmap->altura)), *bitmap, CRect(0, 0, bitmap->largura, bitmap->altura));
    return;
  }
  const UINT alinhamento = tipo == SS_CENTER ? DT_CENTER : tipo == SS_RIGHT ? DT_RIGHT : DT_LEFT;
  // A static of several lines breaks its text at line ends and between words.
  const std::vector<CString> linhas =
      r.Height() >= 2 * ALTURA_TEXTO ? LinhasQuebradas(TextoDe(janela), r.Width()) : std::vector<CString>{TextoDe(janela)};
  // A line is drawn if its top lies inside the control, so the last one may reach past the bottom,
  // unlike in DesenhaLinhas.
  for (std::size_t i = 0; i < linhas.size() && r.top + static_cast<LONG>(i) * ALTURA_TEXTO < r.bottom; ++i) {
    const LONG topo = r.top + static_cast<LONG>(i) * ALTURA_TEXTO;
    tela.Texto(CRect(r.left, topo, r.right, topo + ALTURA_TEXTO), linhas[i], habilitada ? PRETO : CINZA, alinhamento);
  }
}

// Draws the window at `origem` (its top-left corner on the surface) and its children.
void Desenha(HWND janela, Tela& tela, CPoint origem)
{
  // A hidden child is left out with all its children. A window without a parent is drawn even when
  // hidden, so a dialog can be pictured without being shown.
  if ((EstiloDe(janela) & WS_VISIBLE) == 0 && PaiDe(janela) != nullptr) return;
  const CRect proprio = RetanguloDe(janela);
  // Only the size comes from the stored rectangle: its position is relative to the parent, and the
  // caller has already turned that into `origem`.
  const CRect r(origem, proprio.Size());
  const bool habilitada = EstaHabilitada(janela);
  const bool foco = FocoAtual() == janela;
  const CPoint origemCliente(origem.x + OrigemClienteDe(janela).x, origem.y + OrigemClienteDe(janela).y);
  const CRect cliente(origemCliente, AreaClienteDe(janela).Size());
  CWnd* objeto = ObjetoDe(janela);
  // The order of the tests decides: a dialog is painted here whatever its object does, then the
  // object may draw itself, and only if it declines does the class name choose the painter.
  if (Classe(janela, "#32770")) {
    tela.PreencheRetangulo(r, FACE);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together, so the whole mask is compared; a
    // test for non-zero would give a title bar to a window with a mere border.
    if ((EstiloDe(janela) & WS_CAPTION) == WS_CAPTION) {
      tela.Moldura(r, BORDA);
      const CRect barra(r.left + 1, r.top + 1, r.right - 1, cliente.top - 1);
      tela.PreencheRetangulo(barra, TITULO);
      // The small icon, when the window has one, comes before the caption.
      LONG inicio = barra.left + 5;
      const UINT icone = IdDoIcone(GetProp(janela, "IconePequeno"));
      const LONG topo = barra.top + (barra.Height() - ICONE_PEQUENO) / 2;
      if (icone != 0 && DesenhaIcone(tela, icone, CRect(barra.left + 2, topo, barra.left + 2 + ICONE_PEQUENO, topo + ICONE_PEQUENO)))
        inicio = barra.left + 2 + ICONE_PEQUENO + 4;
      tela.Texto(CRect(inicio, barra.top, barra.right - 5, barra.bottom), TextoDe(janela), BRANCO, DT_LEFT, true);
    }
  } else if (objeto != nullptr && [&] {
               // The object draws in its own client coordinates, from 0, 0; the wrapper moves that
               // to the window's place. A false return goes on to the class tests below.
               TelaDeslocada propria(tela, origemCliente, cliente);
               return objeto->DesenhaConteudo(propria, CRect(CPoint(0, 0), cliente.Size()));
             }()) {
    // The border comes after the object's content, so the content cannot cover it.
    tela.Moldura(r, foco ? DESTAQUE : BORDA);
  } else if (Classe(janela, "Button")) {
    DesenhaBotao(janela, tela, r, habilitada, foco);
  } else if (Classe(janela, "Edit")) {
    DesenhaEdit(janela, tela, r, habilitada, foco);
  } else if (Classe(janela, "ComboBox")) {
    DesenhaCombo(janela, tela, r, habilitada, foco);
  } else if (Classe(janela, "SysListView32")) {
    DesenhaLista(janela, tela, r, habilitada, foco);
  } else if (Classe(janela, "SysTabControl32")) {
    DesenhaAbas(janela, tela, r);
  } else if (Classe(janela, "SysTreeView32")) {
    DesenhaArvore(janela, tela, r, habilitada, foco);
  } else if (Classe(janela, "tooltips_class32")) {
    DesenhaDica(janela, tela, r);
  } else if (Classe(janela, "Static")) {
    DesenhaStatic(janela, tela, r, habilitada);
  } else {
    // A window of a class without a painter still shows its place as an empty frame.
    tela.Moldura(r, BORDA);
  }
  for (HWND filho : FilhosDe(janela)) {
    const CRect f = RetanguloDe(filho);
    // A child's rectangle is relative to its parent's client area, so the client origin is added,
    // not the window's corner. For a client origin of 10, 30 and a child at 5, 5, the child is
    // drawn at 15, 35.
    Desenha(filho, tela, CPoint(origemCliente.x + f.left, origemCliente.y + f.top));
  }
}

}  // namespace

// The window's corner goes to 0, 0 of the surface, wherever it stands on the screen. A handle that
// no longer exists leaves the surface untouched.
void DesenhaJanela(HWND janela, Tela& tela)
{
  if (JanelaExiste(janela)) Desenha(janela, tela, CPoint(0, 0));
}

CSize TamanhoDoRetrato(HWND janela) { return RetanguloDe(janela).Size(); }

// The document takes the window's full size, title bar and frame included.
std::string RetratoSvg(HWND janela)
{
  const CSize tamanho = TamanhoDoRetrato(janela);
  TelaSvg tela(tamanho.cx, tamanho.cy);
  DesenhaJanela(janela, tela);
  return tela.Documento();
}

BOOL GravaRetratoPng(HWND janela, const std::string& caminho)
{
  const CSize tamanho = TamanhoDoRetrato(janela);
  // The pixel surface is at least 1 × 1, so a window with no width or height still gets a surface
  // to write.
  TelaPixels tela(std::max<LONG>(1, tamanho.cx), std::max<LONG>(1, tamanho.cy));
  DesenhaJanela(janela, tela);
  return tela.GravaPng(caminho);
}
