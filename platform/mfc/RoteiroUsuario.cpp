/*
 * Plays a test's scripted user: each builder method queues a closure, and the modal loop runs them
 * one per call through ExecutaPassoDoRoteiro. A script waits in m_pendentes until AssociaRoteiro
 * moves it to m_emCurso under the dialog's handle, and DesassociaRoteiro drops it when the run
 * ends. Answers for boxes, menus and the like come from a single queue read by RespostaPara. The
 * free functions reach the user through a thread-local pointer, so script, dialog and questions
 * must share one thread. Failures are either only noted (AnotaFalha) or also fail the running test
 * (Reprova).
 */
#include "mfc/RoteiroUsuario.h"

#include <algorithm>
#include <cstdio>

#include "mfc/ArvoreJanelas.h"
#include "mfc/ControlesPadrao.h"
#include "mfc/Mouse.h"
#include "win32/Clock.h"

// Defined by the support every test program links: fails the running test.
// Programs without it only keep the failures in Falhas().
void FalhaNoTesteEmCurso(const char* descricao) __attribute__((weak));

namespace {

// Set by the constructor and put back by the destructor; a thread that made no user sees null
// here.
thread_local RoteiroUsuario* t_usuario = nullptr;

// The format must hold one unsigned conversion; snprintf cuts results longer than 127 characters.
std::string Texto(const char* formato, UINT numero)
{
  char linha[128];
  std::snprintf(linha, sizeof linha, formato, numero);
  return linha;
}

// Without a user on this thread the failure is dropped.
void ReprovaNoUsuario(std::string falha)
{
  if (t_usuario != nullptr) t_usuario->Reprova(std::move(falha));
}

// The middle of what can be clicked of the window, in its client coordinates.
CPoint Meio(HWND janela)
{
  const CRect area = AreaSensivel(janela);
  return CPoint(area.left + area.Width() / 2, area.top + area.Height() / 2);
}

// The return after the switch answers for values outside the enumeration.
const char* NomeDoTipo(TipoPergunta tipo)
{
  switch (tipo) {
    case TipoPergunta::Caixa: return "message box";
    case TipoPergunta::Menu: return "popup menu";
    case TipoPergunta::Arquivo: return "file dialog";
    case TipoPergunta::Folhas: return "property sheet";
  }
  return "";
}

// Empty parts are left out, so a menu with items A and B reads: popup menu "A|B".
std::string Descreve(const Pergunta& pergunta)
{
  std::string texto = std::string(NomeDoTipo(pergunta.tipo)) + " \"" + pergunta.texto + "\"";
  if (!pergunta.titulo.empty()) texto += " captioned \"" + pergunta.titulo + "\"";
  if (!pergunta.detalhe.empty()) texto += " (" + pergunta.detalhe + ")";
  return texto;
}

}  // namespace

Roteiro& Roteiro::Digita(const char* texto)
{
  // The characters are captured by value, so the caller's text need not outlive this call.
  for (const char c : std::string(texto)) {
    m_acoes.push_back([c](CWnd& dialogo) {
      Modificadores modificadores;
      const UINT tecla = TeclaDoCaractere(c, modificadores);
      // The character travels along with the key because VK_PACKET says nothing of which one was
      // typed.
      PressionaTecla(dialogo.m_hWnd, tecla, modificadores, static_cast<BYTE>(c));
    });
  }
  return *this;
}

Roteiro& Roteiro::Tecla(UINT tecla, bool shift, bool ctrl)
{
  m_acoes.push_back([tecla, shift, ctrl](CWnd& dialogo) { PressionaTecla(dialogo.m_hWnd, tecla, {shift, ctrl}); });
  return *this;
}

Roteiro& Roteiro::NoControle(UINT id, std::function<void(HWND, HWND)> acao)
{
  // The control is looked up when the step runs, not when it is queued, so it may be one that an
  // earlier step created.
  m_acoes.push_back([id, acao = std::move(acao)](CWnd& dialogo) {
    const HWND controle = DescendenteComId(dialogo.m_hWnd, id);
    if (controle == nullptr) {
      ReprovaNoUsuario(Texto("no control %u to click in the dialog", id));
      return;
    }
    acao(dialogo.m_hWnd, controle);
  });
  return *this;
}

Roteiro& Roteiro::Clica(UINT id)
{
  return NoControle(id, [](HWND dialogo, HWND controle) {
    PostaClique(dialogo, PontoNaRaiz(dialogo, controle, Meio(controle)), BotaoMouse::Esquerdo);
  });
}

Roteiro& Roteiro::Clica(UINT id, CPoint ponto, bool ctrl)
{
  return NoControle(id, [ponto, ctrl](HWND dialogo, HWND controle) {
    // Ctrl is marked down before the click and stays down until SoltaTeclas runs on the next pass,
    // so the key state agrees with MK_CONTROL in the click.
    if (ctrl) PressionaTecla(dialogo, VK_CONTROL, {});
    PostaClique(dialogo, PontoNaRaiz(dialogo, controle, ponto), BotaoMouse::Esquerdo, ctrl ? MK_CONTROL : 0);
  });
}

Roteiro& Roteiro::ClicaEm(CPoint ponto, bool ctrl)
{
  m_acoes.push_back([ponto, ctrl](CWnd& dialogo) {
    if (ctrl) PressionaTecla(dialogo.m_hWnd, VK_CONTROL, {});
    PostaClique(dialogo.m_hWnd, ponto, BotaoMouse::Esquerdo, ctrl ? MK_CONTROL : 0);
  });
  return *this;
}

Roteiro& Roteiro::Escolhe(UINT id, int item)
{
  return NoControle(id, [item](HWND dialogo, HWND controle) {
    if (ClasseDe(controle) == "SysListView32") {
      // An empty rectangle means there is no visible row to click, so the step fails instead of
      // clicking elsewhere.
      const CRect linha = RetanguloItemLista(controle, item);
      if (linha.IsRectEmpty()) {
        ReprovaNoUsuario(Texto("the item %u of the list is out of view", static_cast<UINT>(item)));
        return;
      }
      // Four pixels inside the row's left edge, halfway down: a row with top 40 and height 16 is
      // clicked at y 48.
      PostaClique(dialogo, PontoNaRaiz(dialogo, controle, CPoint(linha.left + 4, linha.top + linha.Height() / 2)),
                  BotaoMouse::Esquerdo);
      return;
    }
    const CPoint onde = ClasseDe(controle) == "SysTabControl32" ? CPoint(4, ALTURA_FILEIRA_ABAS / 2) : Meio(controle);
    const HWND clicado = PostaClique(dialogo, PontoNaRaiz(dialogo, controle, onde), BotaoMouse::Esquerdo);
    // The pick follows only when the click landed on the control itself; if another window lay
    // over the point, no choice is made.
    if (clicado == controle) PostMessage(controle, WM_ESCOLHA_USUARIO, static_cast<WPARAM>(item), 0);
  });
}

Roteiro& Roteiro::DuploClique(UINT id, CPoint ponto)
{
  return NoControle(id, [ponto](HWND dialogo, HWND controle) { PostaDuploClique(dialogo, PontoNaRaiz(dialogo, controle, ponto)); });
}

Roteiro& Roteiro::CliqueDireito(UINT id, CPoint ponto)
{
  return NoControle(id, [ponto](HWND dialogo, HWND controle) {
    PostaClique(dialogo, PontoNaRaiz(dialogo, controle, ponto), BotaoMouse::Direito);
  });
}

Roteiro& Roteiro::PassaOMouse(UINT id)
{
  return NoControle(id, [](HWND dialogo, HWND controle) { PostaMovimento(dialogo, PontoNaRaiz(dialogo, controle, Meio(controle))); });
}

Roteiro& Roteiro::PassaOMouse(UINT id, CPoint ponto)
{
  return NoControle(id, [ponto](HWND dialogo, HWND controle) { PostaMovimento(dialogo, PontoNaRaiz(dialogo, controle, ponto)); });
}

Roteiro& Roteiro::ArrastaColuna(UINT idLista, int de, int para)
{
  return NoControle(idLista, [de, para](HWND, HWND lista) {
    if (RetanguloCabecalhoLista(lista, de).IsRectEmpty() || RetanguloCabecalhoLista(lista, para).IsRectEmpty()) {
      // Names the first position without a header: `de` when it has none, otherwise `para`.
      ReprovaNoUsuario(Texto("no column header at %u to drag from or to", static_cast<UINT>(RetanguloCabecalhoLista(lista, de).IsRectEmpty() ? de : para)));
      return;
    }
    PostaArrastoDeColuna(lista, de, para);
  });
}

Roteiro& Roteiro::Redimensiona(int largura, int altura)
{
  m_acoes.push_back([largura, altura](CWnd& dialogo) {
    // The window manager asks for the tracking size and sends WM_NCCALCSIZE and WM_SIZE.
    dialogo.SetWindowPos(nullptr, 0, 0, largura, altura, SWP_NOMOVE | SWP_NOZORDER);
  });
  return *this;
}

Roteiro& Roteiro::Espera(DWORD milissegundos)
{
  m_acoes.push_back([milissegundos](CWnd&) { Sleep(milissegundos); });
  return *this;
}

Roteiro& Roteiro::AguardaOutraThread(DWORD limiteMs)
{
  // The id is copied instead of capturing `this`, because the Roteiro is moved into m_emCurso
  // before its steps run.
  m_acoes.push_back([limiteMs, id = m_idModelo](CWnd&) {
    if (!AguardaMensagem(limiteMs) && t_usuario != nullptr)
      t_usuario->AnotaFalha(Texto("dialog %u waited in vain for another thread", id));
  });
  return *this;
}

Roteiro& Roteiro::Executa(std::function<void(CWnd&)> acao)
{
  m_acoes.push_back(std::move(acao));
  return *this;
}

bool Roteiro::ExecutaProxima(CWnd& dialogo)
{
  if (m_acoes.empty()) return false;
  // The action leaves the queue before it runs, so one that opens a nested modal loop cannot be
  // started twice, and Vazio() is already true during the last one.
  const auto acao = std::move(m_acoes.front());
  m_acoes.pop_front();
  acao(dialogo);
  return true;
}

// Users may nest: the former user and the former box responder are kept for the destructor, so the
// innermost one answers.
RoteiroUsuario::RoteiroUsuario() : m_anterior(t_usuario), m_respondenteAnterior(DefineRespondenteDaThread(this))
{
  t_usuario = this;
}

// Keys still down are forgotten first, so they do not leak into the next user. Nested users must
// be destroyed in reverse order, on the thread that made them.
RoteiroUsuario::~RoteiroUsuario()
{
  EsqueceTeclas();
  DefineRespondenteDaThread(m_respondenteAnterior);
  t_usuario = m_anterior;
}

// The reference is good for chaining only until the dialog opens, when the script is moved out of
// this queue.
Roteiro& RoteiroUsuario::AoAbrir(UINT idModelo)
{
  m_pendentes.emplace_back(idModelo);
  return m_pendentes.back();
}

bool RoteiroUsuario::TemRoteiroPara(UINT idModelo) const
{
  return std::any_of(m_pendentes.begin(), m_pendentes.end(), [idModelo](const Roteiro& r) { return r.IdModelo() == idModelo; });
}

void RoteiroUsuario::Reprova(std::string falha)
{
  // The function is a weak symbol: its address is null in programs that do not define it, hence
  // the test before the call.
  if (FalhaNoTesteEmCurso != nullptr) FalhaNoTesteEmCurso(falha.c_str());
  AnotaFalha(std::move(falha));
}

// The question is recorded even when nothing answers it. An answer of another kind stays at the
// front: with a menu answer queued, a message box fails and the menu shown after it still gets its
// answer.
std::optional<Resposta> RoteiroUsuario::RespostaPara(const Pergunta& pergunta)
{
  m_perguntas.push_back(pergunta);
  if (m_respostas.empty()) {
    Reprova(Descreve(pergunta) + " shown with no answer queued");
    return std::nullopt;
  }
  if (m_respostas.front().tipo != pergunta.tipo) {
    Reprova(Descreve(pergunta) + " shown while the next answer queued is for a " + NomeDoTipo(m_respostas.front().tipo));
    return std::nullopt;
  }
  Resposta resposta = std::move(m_respostas.front());
  m_respostas.pop_front();
  return resposta;
}

// A result of 0 means no answer was found; RespostaPara has already reported why.
int RoteiroUsuario::Responde(const MensagemMostrada& caixa)
{
  const std::optional<Resposta> resposta =
      RespostaPara({TipoPergunta::Caixa, caixa.texto, caixa.titulo, DescreveEstiloDaCaixa(caixa.estilo)});
  return resposta ? resposta->codigo : 0;
}

// The run is recorded in m_abertos even when no script is found. Two scripts queued for 1547 serve
// its first and second run in that order.
void AssociaRoteiro(CWnd& dialogo, UINT idModelo)
{
  RoteiroUsuario* usuario = t_usuario;
  if (usuario == nullptr) return;
  usuario->m_abertos.push_back(idModelo);
  const auto it = std::find_if(usuario->m_pendentes.begin(), usuario->m_pendentes.end(),
                               [idModelo](const Roteiro& r) { return r.IdModelo() == idModelo; });
  if (it == usuario->m_pendentes.end()) {
    usuario->Reprova(Texto("dialog %u ran without a script", idModelo));
    return;
  }
  // The script must be moved out before the erase, which ends the iterator's life.
  usuario->m_emCurso.emplace(dialogo.m_hWnd, std::move(*it));
  usuario->m_pendentes.erase(it);
}

// A dialog that never had a script returns quietly here, since AssociaRoteiro already reported it.
void DesassociaRoteiro(HWND dialogo)
{
  RoteiroUsuario* usuario = t_usuario;
  if (usuario == nullptr) return;
  const auto it = usuario->m_emCurso.find(dialogo);
  if (it == usuario->m_emCurso.end()) return;
  // Both values are read before the erase destroys the script.
  const bool inacabado = !it->second.Vazio();
  const UINT id = it->second.IdModelo();
  usuario->m_emCurso.erase(it);
  if (inacabado) usuario->AnotaFalha(Texto("dialog %u closed before its script ended", id));
}

// True means something was done and the loop should go on. A Tecla step takes two calls: one
// presses the key, the next only releases it, and the following action waits for a third.
bool ExecutaPassoDoRoteiro(CWnd& modal)
{
  // The keys pressed by the last step come up before the next one.
  if (SoltaTeclas()) return true;
  RoteiroUsuario* usuario = t_usuario;
  if (usuario == nullptr) return false;
  const auto it = usuario->m_emCurso.find(modal.m_hWnd);
  if (it == usuario->m_emCurso.end()) return false;
  // The action may open another dialog, which adds to m_emCurso; map iterators survive insertions,
  // so `it` stays valid.
  if (it->second.ExecutaProxima(modal)) return true;
  usuario->AnotaFalha(Texto("dialog %u left open when its script ended", it->second.IdModelo()));
  return false;
}

RoteiroUsuario* UsuarioDoRoteiro() { return t_usuario; }

// Without a scripted user this gives no answer and reports no failure.
std::optional<Resposta> RespostaDoRoteiro(const Pergunta& pergunta)
{
  return t_usuario != nullptr ? t_usuario->RespostaPara(pergunta) : std::nullopt;
}

// Joins the item texts for the record, skipping empty ones: "Abrir", "" and "Fechar" become
// "Abrir|Fechar".
UINT EscolhaDeMenuDoRoteiro(const std::vector<CString>& itens)
{
  std::string textos;
  for (const CString& item : itens)
    if (!item.IsEmpty()) {
      if (!textos.empty()) textos += '|';
      textos += static_cast<const char*>(item);
    }
  const std::optional<Resposta> resposta = RespostaDoRoteiro({TipoPergunta::Menu, textos, {}, {}});
  return resposta ? static_cast<UINT>(resposta->codigo) : 0;
}
