// A scripted user for tests: the actions a person would take in each modal
// dialog, run one at a time whenever the dialog's modal loop is idle. Keys
// and clicks are what a keyboard and a mouse give (Teclado.h, Mouse.h): a
// key is WM_KEYDOWN, the WM_CHAR its translation makes and, once idle
// again, WM_KEYUP; a click reaches the window under the point, which takes
// the focus first. The dialog sees the same PreTranslate chain, focus
// changes, notifications and idle updates as with a person.
//
// Scripts wait in order per template id; a DoModal takes the first one
// queued for its template. What else the system shows the user (message
// boxes, popup menus, file dialogs, property sheets) takes its answer from
// one queue, in the order they are shown. A modal dialog without a script,
// anything shown with no answer queued for it, or a step on a control the
// dialog lacks fails the running test and is noted in Falhas(); the dialog
// is then closed with IDCANCEL, the rest get their default. A dialog left
// open when its script ends (closed with IDCANCEL) or closed before it is
// only noted.
//
//   RoteiroUsuario usuario;
//   usuario.AoAbrir(1547).Clica(2340).Digita("Acordo").Tecla(VK_TAB).Clica(IDOK);
//   usuario.RespondeCaixa(IDYES);
//   EXPECT_EQ(dlg.DoModal(), IDOK);
//   EXPECT_TRUE(usuario.Falhas().empty());
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "mfc/CWnd.h"
#include "mfc/Recursos.h"
#include "mfc/Teclado.h"

class Roteiro {
public:
  explicit Roteiro(UINT idModelo) : m_idModelo(idModelo) {}

  // Types the characters on the focused control, a key each (capitals
  // with Shift; characters without a key of their own as VK_PACKET).
  Roteiro& Digita(const char* texto);
  // A key pressed and released on the focused control.
  Roteiro& Tecla(UINT tecla, bool shift = false, bool ctrl = false);
  // A click on the middle of the control with the id (anywhere in the
  // dialog); what lies there takes it.
  Roteiro& Clica(UINT id);
  // A click at a point of the control's client area (Ctrl held when asked).
  Roteiro& Clica(UINT id, CPoint ponto, bool ctrl = false);
  // A click at a point of the dialog's client area (Ctrl held when asked).
  Roteiro& ClicaEm(CPoint ponto, bool ctrl = false);
  // A list's item: a click on its row. A combo's: a click that drops the
  // list, then the pick. A tab control's: a click on its tabs, then the pick.
  Roteiro& Escolhe(UINT id, int item);
  // A double click at a point of the control's client area (a list row, see
  // RetanguloItemLista; a grid's cell, see CGXGridWnd::RetanguloCelula).
  Roteiro& DuploClique(UINT id, CPoint ponto = CPoint(0, 0));
  // A right click (button down and up) at a point of the control's client area.
  Roteiro& CliqueDireito(UINT id, CPoint ponto);
  // The mouse comes to rest over the middle of the control with the id, or
  // over a point of its client area: WM_MOUSEMOVE to what lies there.
  Roteiro& PassaOMouse(UINT id);
  Roteiro& PassaOMouse(UINT id, CPoint ponto);
  // The user drags the header of the list's column at screen position `de`
  // to position `para` (Mouse.h PostaArrastoDeColuna).
  Roteiro& ArrastaColuna(UINT idLista, int de, int para);
  // The user drags the dialog's frame to the size: WM_GETMINMAXINFO (the
  // dialog's minimum tracking size holds), WM_NCCALCSIZE, then the new size
  // and WM_SIZE.
  Roteiro& Redimensiona(int largura, int altura);
  // Time passes on the platform clock (a virtual clock in tests).
  Roteiro& Espera(DWORD milissegundos);
  // Waits, in real time, for a message another thread sends or posts.
  Roteiro& AguardaOutraThread(DWORD limiteMs = 10000);
  // Runs code on the dialog (reading it, taking its picture).
  Roteiro& Executa(std::function<void(CWnd& dialogo)> acao);

  UINT IdModelo() const { return m_idModelo; }
  bool Vazio() const { return m_acoes.empty(); }
  // Runs the next action; false when none is left.
  bool ExecutaProxima(CWnd& dialogo);

private:
  // Clicks on the control, or notes that the dialog has none with the id.
  Roteiro& NoControle(UINT id, std::function<void(HWND dialogo, HWND controle)> acao);

  UINT m_idModelo;
  std::deque<std::function<void(CWnd&)>> m_acoes;
};

// What the system showed the user besides dialogs.
enum class TipoPergunta { Caixa, Menu, Arquivo, Folhas };
struct Pergunta {
  TipoPergunta tipo = TipoPergunta::Caixa;
  std::string texto;    // a box's text, a menu's items, a file dialog's file name
  std::string titulo;   // caption
  std::string detalhe;  // a box's style, a file dialog's filter and folder
};
// An answer: a button or command id, and for a file dialog the path chosen.
struct Resposta {
  TipoPergunta tipo = TipoPergunta::Caixa;
  int codigo = 0;
  std::string caminho;
};

class RoteiroUsuario : private RespondenteDeCaixas {
public:
  RoteiroUsuario();
  ~RoteiroUsuario() override;
  RoteiroUsuario(const RoteiroUsuario&) = delete;
  RoteiroUsuario& operator=(const RoteiroUsuario&) = delete;

  // The script of the next modal run of the template.
  Roteiro& AoAbrir(UINT idModelo);
  // Answers of what is shown next, in the order it is shown.
  void RespondeCaixa(int botao) { m_respostas.push_back({TipoPergunta::Caixa, botao, {}}); }
  // The command chosen in a popup menu (0: none, the menu is dismissed).
  void EscolheMenu(UINT comando) { m_respostas.push_back({TipoPergunta::Menu, static_cast<int>(comando), {}}); }
  // The file chosen in a file dialog (a bare name is taken in the dialog's
  // folder), or the dialog cancelled.
  void EscolheArquivo(const char* caminho) { m_respostas.push_back({TipoPergunta::Arquivo, IDOK, caminho}); }
  void CancelaArquivo() { m_respostas.push_back({TipoPergunta::Arquivo, IDCANCEL, {}}); }
  // The button that closes a property sheet that has no script of its own
  // (IDOK or IDCANCEL); the sheet presses it once open.
  void RespondeFolhas(int botao) { m_respostas.push_back({TipoPergunta::Folhas, botao, {}}); }

  std::vector<std::string> Falhas() const { return m_falhas; }
  void AnotaFalha(std::string falha) { m_falhas.push_back(std::move(falha)); }
  // Notes the failure and fails the running test with it.
  void Reprova(std::string falha);
  // Whether a script waits for the next modal run of the template.
  bool TemRoteiroPara(UINT idModelo) const;
  // The templates of the modal runs, in the order they began.
  const std::vector<UINT>& DialogosAbertos() const { return m_abertos; }
  // Everything shown besides dialogs, in order.
  const std::vector<Pergunta>& Perguntas() const { return m_perguntas; }

  // The queued answer for what is shown; none (and a failure) when the
  // next answer is missing or of another kind.
  std::optional<Resposta> RespostaPara(const Pergunta& pergunta);

private:
  int Responde(const MensagemMostrada& caixa) override;

  friend void AssociaRoteiro(CWnd& dialogo, UINT idModelo);
  friend void DesassociaRoteiro(HWND dialogo);
  friend bool ExecutaPassoDoRoteiro(CWnd& modal);

  std::deque<Roteiro> m_pendentes;
  std::map<HWND, Roteiro> m_emCurso;
  std::deque<Resposta> m_respostas;
  std::vector<Pergunta> m_perguntas;
  std::vector<std::string> m_falhas;
  std::vector<UINT> m_abertos;
  RoteiroUsuario* m_anterior;
  RespondenteDeCaixas* m_respondenteAnterior;
};

// Called by the modal loop: binds the first script queued for the template
// to the dialog, runs its next action when idle (after releasing the keys
// still down), and unbinds it.
void AssociaRoteiro(CWnd& dialogo, UINT idModelo);
void DesassociaRoteiro(HWND dialogo);
// false when the dialog has no action left (it is then reported).
bool ExecutaPassoDoRoteiro(CWnd& modal);
// The scripted user of the calling thread; null when none.
RoteiroUsuario* UsuarioDoRoteiro();
// The scripted user's answer for what is shown on the calling thread; none
// without a scripted user (nobody answers: the caller's default) or when
// the user has no answer for it (then a failure of the running test).
std::optional<Resposta> RespostaDoRoteiro(const Pergunta& pergunta);
// The command chosen in a popup menu of the items (0 when none is).
UINT EscolhaDeMenuDoRoteiro(const std::vector<CString>& itens);
