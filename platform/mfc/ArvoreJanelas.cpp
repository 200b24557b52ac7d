/*
 * Emulates the window manager: one table of records by handle for the process, with the Win32
 * calls that create, destroy, show, enable, paint and focus windows working on it. Parent and
 * child records point at each other by handle, and both sides change together in CriaJanela and
 * Destroi. Many of these calls send messages, and a handler may destroy the window or move the
 * focus, so state read before a send has to be looked up again after it. The focus is kept per
 * thread, outside the table.
 */
#include "mfc/ArvoreJanelas.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <strings.h>
#include <unordered_map>

#include "mfc/BotaoPadrao.h"
#include "mfc/CDC.h"
#include "mfc/ControlesPadrao.h"
#include "mfc/CWnd.h"
#include "mfc/EspiaoMensagens.h"
#include "mfc/FilaJanelas.h"
#include "mfc/NavegacaoDialogo.h"
#include "mfc/PosicaoJanela.h"

namespace {

// Frame of a captioned window, in pixels.
constexpr LONG BORDA = 3;
constexpr LONG TITULO = 19;

// The state of one window. It owns its temporary CWnd and its control model, which die with it,
// while objeto is a plain pointer set by LigaObjeto and is not deleted here.
struct RegistroJanela {
  HWND handle = nullptr;
  std::string classe;
  UINT id = 0;
  CString texto;
  DWORD estilo = 0;
  DWORD estiloEx = 0;
  CRect retangulo;
  HWND pai = nullptr;
  // In order of creation, which decides which child is found first when two share an id.
  std::vector<HWND> filhos;
  std::map<std::string, HANDLE> propriedades;
  WNDPROC procedimento = nullptr;
  CWnd* objeto = nullptr;
  std::unique_ptr<CWnd> temporario;
  std::unique_ptr<ModeloControle> modelo;
  DWORD thread = 0;
  int pinturas = 0;
  bool porPintar = false;
  bool porApagar = false;
  bool fundoApagado = false;
  // Set when destruction starts, so that a handler that destroys the same window again during
  // WM_DESTROY returns at once.
  bool destruindo = false;
};

// Makes class names match in any case, so "GXWND" and "gxwnd" are one entry.
struct SemCaixa {
  bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

// Every window and class of the process. The lock guards the tables; a
// window's own fields belong to its thread.
struct Tabela {
  std::mutex trava;
  // The next handle. It only grows, by 4 for each window, so the handle of a destroyed window is
  // not given to a new one.
  std::uintptr_t proximo = 0x20000;
  // The records are held by pointer so that they stay where they are when the table grows; callers
  // keep using what Procura gave them after the lock is released.
  std::unordered_map<HWND, std::unique_ptr<RegistroJanela>> janelas;
  std::map<std::string, ClasseJanela, SemCaixa> classes;
};

Tabela& Janelas()
{
  static Tabela tabela;
  return tabela;
}

// The lock covers the lookup only. It is not recursive, so a caller that already holds it would
// deadlock here. The pointer is good until the window is destroyed.
RegistroJanela* Procura(HWND handle)
{
  Tabela& t = Janelas();
  const std::lock_guard trava(t.trava);
  const auto it = t.janelas.find(handle);
  return it == t.janelas.end() ? nullptr : it->second.get();
}

const std::string& Vazio()
{
  static const std::string vazio;
  return vazio;
}

const CString& TextoVazio()
{
  static const CString vazio;
  return vazio;
}

// geracao goes up on each change of focus, so MudaFoco can tell after a send whether a handler
// changed the focus meanwhile.
struct FocoDaThread {
  HWND foco = nullptr;
  unsigned geracao = 0;
};
thread_local FocoDaThread t_foco;

// Takes a window down with its subtree. WM_DESTROY reaches the parent before its children,
// WM_NCDESTROY after they are gone, and the record stays in the table until both were handled, so
// handlers can still read the window's text, parent and style.
void Destroi(HWND handle)
{
  RegistroJanela* r = Procura(handle);
  if (r == nullptr || r->destruindo) return;
  r->destruindo = true;
  if (t_foco.foco == handle) t_foco.foco = nullptr;
  DescartaMensagensDe(handle);
  SendMessage(handle, WM_DESTROY, 0, 0);
  // Walks a copy, because each child erases itself from the parent's list on its way out.
  for (HWND filho : std::vector<HWND>(r->filhos)) Destroi(filho);
  SendMessage(handle, WM_NCDESTROY, 0, 0);
  if (r->pai != nullptr)
    if (RegistroJanela* pai = Procura(r->pai))
      std::erase(pai->filhos, handle);
  // The record is moved out under the lock but freed after it is released. Freeing it runs the
  // destructors of the temporary object and the model, and one that looked up a window under the
  // lock would deadlock.
  std::unique_ptr<RegistroJanela> liberado;
  {
    Tabela& t = Janelas();
    const std::lock_guard trava(t.trava);
    const auto it = t.janelas.find(handle);
    liberado = std::move(it->second);
    t.janelas.erase(it);
  }
}

}  // namespace

// Registering a name again replaces its procedure and model maker for windows made later; existing
// windows keep the procedure they copied when created.
void RegistraClasseJanela(const ClasseJanela& classe)
{
  Tabela& t = Janelas();
  const std::lock_guard trava(t.trava);
  ClasseJanela& c = t.classes[classe.nome];
  c.nome = classe.nome;
  c.procedimento = classe.procedimento;
  c.criaModelo = classe.criaModelo;
}

HWND CriaJanela(const char* classe, const char* texto, DWORD estilo, const CRect& retangulo, HWND pai, UINT id,
                const std::function<void(HWND)>& antesDeCriar)
{
  RegistraClassesPadrao();
  PreparaFila();
  // A parent that does not exist makes the creation fail before a handle is used up.
  if (pai != nullptr && Procura(pai) == nullptr) return nullptr;
  auto r = std::make_unique<RegistroJanela>();
  {
    Tabela& t = Janelas();
    const std::lock_guard trava(t.trava);
    const auto c = t.classes.find(classe != nullptr ? classe : "");
    if (c == t.classes.end()) return nullptr;
    r->classe = c->second.nome;
    r->procedimento = c->second.procedimento;
    // The model is made while the lock is held, so a model maker must not call anything that looks
    // up a window.
    if (c->second.criaModelo != nullptr) r->modelo = c->second.criaModelo();
    r->handle = reinterpret_cast<HWND>(t.proximo);
    t.proximo += 4;
  }
  r->texto = texto;
  r->estilo = estilo;
  r->retangulo = retangulo;
  r->pai = pai;
  r->id = id;
  r->thread = GetCurrentThreadId();
  const HWND handle = r->handle;
  {
    Tabela& t = Janelas();
    const std::lock_guard trava(t.trava);
    t.janelas[handle] = std::move(r);
  }
  if (pai != nullptr) Procura(pai)->filhos.push_back(handle);
  // The window is in the table and in its parent's list by now, but has received no message. This
  // is the caller's chance to attach an object or change the procedure in time for WM_CREATE.
  if (antesDeCriar) antesDeCriar(handle);
  SendMessage(handle, WM_CREATE, 0, 0);
  return handle;
}

BOOL DestroiJanela(HWND janela)
{
  const RegistroJanela* r = Procura(janela);
  if (r == nullptr) return FALSE;
  const RegistroJanela* pai = Procura(r->pai);
  // The focus is moved away only for the top of the subtree being destroyed. When the parent is
  // going too, a neighbour under it would be a useless place for the focus.
  if (!r->destruindo && pai != nullptr && !pai->destruindo) {
    AfastaFocoDe(janela);
    if (!JanelaExiste(janela)) return TRUE;  // a kill-focus handler destroyed it
  }
  Destroi(janela);
  return TRUE;
}

bool JanelaExiste(HWND janela) { return janela != nullptr && Procura(janela) != nullptr; }

HWND PaiDe(HWND janela)
{
  const RegistroJanela* r = Procura(janela);
  return r ? r->pai : nullptr;
}

std::vector<HWND> FilhosDe(HWND janela)
{
  const RegistroJanela* r = Procura(janela);
  return r ? r->filhos : std::vector<HWND>{};
}

HWND FilhoComId(HWND pai, UINT id)
{
  for (HWND filho : FilhosDe(pai))
    if (IdDe(filho) == id) return filho;
  return nullptr;
}

// Goes depth first: a child, then everything below it, then the next sibling. A deep match under
// the first child therefore wins over a direct second child.
HWND DescendenteComId(HWND raiz, UINT id)
{
  for (HWND filho : FilhosDe(raiz)) {
    if (IdDe(filho) == id) return filho;
    if (HWND achado = DescendenteComId(filho, id)) return achado;
  }
  return nullptr;
}

// A window contains itself. A null janela gives false, since the walk has no step to make.
bool ContemJanela(HWND ancestral, HWND janela)
{
  if (ancestral == nullptr) return false;
  for (HWND j = janela; j != nullptr; j = PaiDe(j))
    if (j == ancestral) return true;
  return false;
}

HWND RaizDe(HWND janela)
{
  while (HWND pai = PaiDe(janela)) janela = pai;
  return janela;
}

UINT IdDe(HWND janela)
{
  const RegistroJanela* r = Procura(janela);
  return r ? r->id : 0;
}

const std::string& ClasseDe(HWND janela)
{
  const RegistroJanela* r = Procura(janela);
  return r ? r->classe : Vazio();
}

DWORD EstiloDe(HWND janela)
{
  const RegistroJanela* r = Procura(janela);
  return r ? r->estilo : 0;
}

void DefineEstilo(HWND janela, DWORD estilo)
{
  if (RegistroJanela* r = Procura(janela)) r->estilo = estilo;
}

DWORD EstiloExDe(HWND janela)
{
  const RegistroJanela* r = Procura(janela);
  return r ? r->estiloEx : 0;
}

void DefineEstiloEx(HWND janela, DWORD estiloEx)
{
  if (RegistroJanela* r = Procura(janela)) r->estiloEx = estiloEx;
}

DWORD ThreadDe(HWND janela)
{
  const RegistroJanela* r = Procura(janela);
  return r ? r->thread : 0;
}

const CString& TextoDe(HWND janela)
{
  const RegistroJanela* r = Procura(janela);
  return r ? r->texto : TextoVazio();
}

void GuardaTexto(HWND janela, const CString& texto)
{
  if (RegistroJanela* r = Procura(janela)) r->texto = texto;
}

CRect RetanguloDe(HWND janela)
{
  const RegistroJanela* r = Procura(janela);
  return r ? r->retangulo : CRect();
}

void GuardaRetangulo(HWND janela, const CRect& retangulo)
{
  if (RegistroJanela* r = Procura(janela)) r->retangulo = retangulo;
}

CPoint OrigemClienteDe(HWND janela)
{
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both must be present; a window
  // with only a border has no title bar here. With a caption the client area starts at (3, 22).
  return (EstiloDe(janela) & WS_CAPTION) == WS_CAPTION ? CPoint(BORDA, BORDA + TITULO) : CPoint(0, 0);
}

CRect AreaClienteDe(HWND janela)
{
  const CRect r = RetanguloDe(janela);
  const CPoint origem = OrigemClienteDe(janela);
  const LONG margem = origem.x == 0 ? 0 : BORDA;
  // The left and top frame are in origem, the right and bottom in margem. A captioned window of
  // 300 × 120 has a client area of 300 - 3 - 3 = 294 by 120 - 22 - 3 = 95. One smaller than its
  // frame gets zero, not a negative size.
  return CRect(0, 0, std::max<LONG>(0, r.Width() - origem.x - margem), std::max<LONG>(0, r.Height() - origem.y - margem));
}

// Adds up each ancestor's position and frame. A child at (5, 5) in a captioned window at (100, 50)
// has its client origin at 100 + 3 + 5 = 108 and 50 + 22 + 5 = 77.
CPoint ClienteNaTela(HWND janela)
{
  CPoint p(0, 0);
  for (HWND j = janela; j != nullptr; j = PaiDe(j)) {
    const CRect r = RetanguloDe(j);
    const CPoint origem = OrigemClienteDe(j);
    p.x += r.left + origem.x;
    p.y += r.top + origem.y;
  }
  return p;
}

// One hidden ancestor is enough to hide the window, although its own style still says visible.
bool EstaVisivel(HWND janela)
{
  if (!JanelaExiste(janela)) return false;
  for (HWND j = janela; j != nullptr; j = PaiDe(j))
    if ((EstiloDe(j) & WS_VISIBLE) == 0) return false;
  return true;
}

bool EstaHabilitada(HWND janela) { return JanelaExiste(janela) && (EstiloDe(janela) & WS_DISABLED) == 0; }

int PinturasPedidas(HWND janela)
{
  const RegistroJanela* r = Procura(janela);
  return r ? r->pinturas : 0;
}

void PedePintura(HWND janela, bool apagar)
{
  if (RegistroJanela* r = Procura(janela)) {
    ++r->pinturas;
    r->porPintar = true;
    // A pending wish to erase survives later requests that do not ask for it, until UpdateWindow
    // serves it.
    r->porApagar = r->porApagar || apagar;
  }
}

BOOL UpdateWindow(HWND janela)
{
  RegistroJanela* r = Procura(janela);
  if (r == nullptr) return FALSE;
  if (!r->porPintar) return TRUE;
  // Cleared before the messages go out, so that a repaint asked for by a handler stays pending
  // instead of being lost.
  r->porPintar = false;
  if (r->porApagar) {
    r->porApagar = false;
    CClientDC dc(CWnd::FromHandle(janela));
    const bool apagado = SendMessage(janela, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0) != 0;
    // The erase handler may have destroyed the window, which would leave the old pointer dangling.
    if ((r = Procura(janela)) == nullptr) return TRUE;
    r->fundoApagado = apagado;
  }
  SendMessage(janela, WM_PAINT, 0, 0);
  return TRUE;
}

bool FundoApagado(HWND janela)
{
  const RegistroJanela* r = Procura(janela);
  return r != nullptr && r->fundoApagado;
}

WNDPROC ProcedimentoDe(HWND janela)
{
  const RegistroJanela* r = Procura(janela);
  return r ? r->procedimento : nullptr;
}

// Returns the procedure that was in place, which a subclassing caller needs to pass messages on
// through CallWindowProc.
WNDPROC TrocaProcedimento(HWND janela, WNDPROC procedimento)
{
  RegistroJanela* r = Procura(janela);
  if (r == nullptr) return nullptr;
  const WNDPROC anterior = r->procedimento;
  r->procedimento = procedimento;
  return anterior;
}

CWnd* ObjetoDe(HWND janela)
{
  const RegistroJanela* r = Procura(janela);
  return r ? r->objeto : nullptr;
}

void LigaObjeto(HWND janela, CWnd* objeto)
{
  if (RegistroJanela* r = Procura(janela)) r->objeto = objeto;
}

// Made at the first request and then reused, so repeated calls for one window give the same
// object. The record owns it, and the pointer dies with the window.
CWnd* ObjetoTemporario(HWND janela, CWnd* (*cria)(HWND))
{
  RegistroJanela* r = Procura(janela);
  if (r == nullptr) return nullptr;
  if (!r->temporario) r->temporario.reset(cria(janela));
  return r->temporario.get();
}

ModeloControle* ModeloDe(HWND janela)
{
  RegistroJanela* r = Procura(janela);
  return r ? r->modelo.get() : nullptr;
}

BOOL SetProp(HWND janela, LPCSTR nome, HANDLE valor)
{
  RegistroJanela* r = Procura(janela);
  if (r == nullptr || nome == nullptr) return FALSE;
  r->propriedades[nome] = valor;
  return TRUE;
}

HANDLE GetProp(HWND janela, LPCSTR nome)
{
  const RegistroJanela* r = Procura(janela);
  if (r == nullptr || nome == nullptr) return nullptr;
  const auto it = r->propriedades.find(nome);
  return it == r->propriedades.end() ? nullptr : it->second;
}

HANDLE RemoveProp(HWND janela, LPCSTR nome)
{
  RegistroJanela* r = Procura(janela);
  if (r == nullptr || nome == nullptr) return nullptr;
  const auto it = r->propriedades.find(nome);
  if (it == r->propriedades.end()) return nullptr;
  const HANDLE valor = it->second;
  r->propriedades.erase(it);
  return valor;
}

// The nearest window with the property decides, starting with the window itself, so a control
// answers with its dialog's module unless it has its own.
const char* ModuloDaJanela(HWND janela)
{
  for (HWND j = janela; j != nullptr; j = PaiDe(j))
    if (const HANDLE modulo = GetProp(j, "Travessol.Modulo")) return static_cast<const char*>(modulo);
  return "";
}

// Only the pointer is kept, so the string must outlive the window.
void DefineModuloDaJanela(HWND janela, const char* modulo)
{
  SetProp(janela, "Travessol.Modulo", const_cast<char*>(modulo));
}

LRESULT CallWindowProc(WNDPROC procedimento, HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  return procedimento != nullptr ? procedimento(janela, mensagem, wParam, lParam) : DefWindowProc(janela, mensagem, wParam, lParam);
}

LRESULT DefWindowProc(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  switch (mensagem) {
    case WM_SETTEXT:
      GuardaTexto(janela, CString(reinterpret_cast<const char*>(lParam)));
      return TRUE;
    case WM_GETTEXTLENGTH:
      return TextoDe(janela).GetLength();
    case WM_GETTEXT: {
      if (wParam == 0 || lParam == 0) return 0;
      const CString& texto = TextoDe(janela);
      // wParam counts the terminator too: for "Cheques" and 4 the caller gets "Che" and the answer
      // 3. The zero test above keeps wParam - 1 from wrapping round to a huge number.
      const std::size_t n = std::min<std::size_t>(texto.GetLength(), wParam - 1);
      std::memcpy(reinterpret_cast<char*>(lParam), texto.Texto().data(), n);
      reinterpret_cast<char*>(lParam)[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_ERASEBKGND:
      return TRUE;
    case WM_HELP:
      // Climbs from parent to parent until a procedure handles the request itself or the root is
      // reached.
      if (HWND pai = PaiDe(janela)) return SendMessage(pai, WM_HELP, wParam, lParam);
      return 0;
    case WM_WINDOWPOSCHANGING:
      return lParam != 0 ? PosicaoMudandoPadrao(janela, *reinterpret_cast<WINDOWPOS*>(lParam)) : 0;
    case WM_NCCALCSIZE:
      return CalculaAreaClientePadrao(janela, static_cast<BOOL>(wParam), lParam);
    case WM_WINDOWPOSCHANGED:
      return lParam != 0 ? PosicaoMudouPadrao(janela, *reinterpret_cast<const WINDOWPOS*>(lParam)) : 0;
    case WM_KEYDOWN:
      if (wParam == VK_F1) {
        // Lives on the stack, so a WM_HELP handler may use it only while the message is being
        // handled.
        HELPINFO ajuda;
        ajuda.iCtrlId = static_cast<int>(IdDe(janela));
        ajuda.hItemHandle = janela;
        return SendMessage(janela, WM_HELP, 0, reinterpret_cast<LPARAM>(&ajuda));
      }
      return 0;
    default:
      return 0;
  }
}

int GetClassName(HWND janela, LPSTR destino, int maximo)
{
  if (destino == nullptr || maximo <= 0 || !JanelaExiste(janela)) return 0;
  const std::string& nome = ClasseDe(janela);
  const std::size_t n = std::min<std::size_t>(nome.size(), maximo - 1);
  std::memcpy(destino, nome.data(), n);
  destino[n] = '\0';
  return static_cast<int>(n);
}

HWND FocoAtual()
{
  if (t_foco.foco != nullptr && !JanelaExiste(t_foco.foco)) t_foco.foco = nullptr;
  return t_foco.foco;
}

// Returns the window that had the focus before. The same window, or a handle that no longer
// exists, changes nothing and sends nothing. A null janela takes the focus from the old window and
// gives it to none.
HWND MudaFoco(HWND janela)
{
  const HWND anterior = FocoAtual();
  if (janela == anterior || (janela != nullptr && !JanelaExiste(janela))) return anterior;
  // The focus is the new window's while the old one hears of losing it.
  const unsigned geracao = ++t_foco.geracao;
  t_foco.foco = janela;
  if (anterior != nullptr) SendMessage(anterior, WM_KILLFOCUS, reinterpret_cast<WPARAM>(janela), 0);
  if (t_foco.geracao != geracao) return anterior;  // the handler moved the focus itself
  if (janela != nullptr) SendMessage(janela, WM_SETFOCUS, reinterpret_cast<WPARAM>(anterior), 0);
  // The focus is read again because the WM_SETFOCUS handler may have destroyed janela, and
  // FocoAtual then gives null instead of a dead handle.
  if (t_foco.geracao == geracao) AcompanhaFocoNoDialogo(anterior, FocoAtual());
  return anterior;
}

// Does nothing unless the focus is in janela or below it. Otherwise it goes to the next stop
// outside janela, or to the navigation root when there is none. A window without a parent has no
// neighbour to take it.
void AfastaFocoDe(HWND janela)
{
  const HWND foco = FocoAtual();
  if (!ContemJanela(janela, foco)) return;
  const HWND pai = PaiDe(janela);
  if (pai == nullptr) return;
  const HWND raiz = RaizDeNavegacao(pai);
  const HWND proxima = ProximaParada(raiz, janela, false, janela);
  MudaFoco(proxima != nullptr ? proxima : raiz);
}

BOOL HabilitaJanela(HWND janela, BOOL habilitar)
{
  const DWORD estilo = EstiloDe(janela);
  const BOOL estavaDesabilitada = (estilo & WS_DISABLED) != 0;
  // Returns the earlier disabled state, not success, and sends WM_ENABLE only on a real change:
  // enabling an enabled window gives FALSE and no message.
  if (!JanelaExiste(janela) || (habilitar != FALSE) == !estavaDesabilitada) return estavaDesabilitada;
  // Done before the style changes, so the kill-focus handler still finds the window enabled.
  if (!habilitar && PaiDe(janela) != nullptr) AfastaFocoDe(janela);
  DefineEstilo(janela, habilitar ? estilo & ~WS_DISABLED : estilo | WS_DISABLED);
  SendMessage(janela, WM_ENABLE, habilitar ? TRUE : FALSE, 0);
  return estavaDesabilitada;
}

BOOL MostraJanela(HWND janela, int comando)
{
  const DWORD estilo = EstiloDe(janela);
  const BOOL estavaVisivel = (estilo & WS_VISIBLE) != 0;
  const bool mostrar = comando != SW_HIDE;
  // Every command but SW_HIDE counts as showing. Asking for the state the window already has sends
  // nothing and returns that state.
  if (!JanelaExiste(janela) || mostrar == (estavaVisivel != FALSE)) return estavaVisivel;
  if (!mostrar && PaiDe(janela) != nullptr) AfastaFocoDe(janela);
  DefineEstilo(janela, mostrar ? estilo | WS_VISIBLE : estilo & ~WS_VISIBLE);
  SendMessage(janela, WM_SHOWWINDOW, mostrar ? TRUE : FALSE, 0);
  return estavaVisivel;
}
