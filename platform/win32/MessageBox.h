// MessageBoxA without a screen: nothing is displayed. Every box shown is
// recorded by the script in force (RoteiroMensagens). Its answer comes from
// the thread's answerer when one is set (a scripted user's queue of
// answers, which fails the test when it has none for the box), else from
// the script's answers or, with no script or an exhausted one, is the box's
// default button:
// the button chosen by MB_DEFBUTTON1..4 among the buttons of its type
// (the first button when the chosen one does not exist), e.g. IDOK for
// MB_OK, IDYES for MB_YESNO, IDNO for MB_YESNO | MB_DEFBUTTON2.
//
//   RoteiroMensagens roteiro({IDNO});
//   int resposta = MessageBoxA(nullptr, "Apagar?", "Sarvo Financeiro", MB_YESNO);   // IDNO
//   roteiro.Mostradas()[0].texto == "Apagar?"
#pragma once

#include <deque>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "win32/Janela.h"
#include "win32/WinTypes.h"

// Buttons (bits 0-3).
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_CANCELTRYCONTINUE = 0x6;
constexpr UINT MB_TYPEMASK = 0xF;
// Icons (bits 4-7).
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0xF0;
// Default button (bits 8-11).
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFBUTTON4 = 0x300;
constexpr UINT MB_DEFMASK = 0xF00;
// Modality and other flags, recorded with the style.
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;

// A null text shows as empty, a null caption as "Error". Answers the scripted
// answer or the default button.
int MessageBoxA(HWND dono, LPCSTR texto, LPCSTR titulo, UINT estilo);

// The answer of a box whose user only presses Enter.
int BotaoPadrao(UINT estilo);

// One box as it was shown.
struct MensagemMostrada {
  HWND dono = nullptr;
  std::string texto;
  std::string titulo;
  UINT estilo = 0;
  int resposta = 0;
};

// While alive, the script of the process's message boxes (from any thread):
// the answers of the next boxes, in order, and the boxes shown. Scripts nest:
// the destructor gives back the script that was in force.
class RoteiroMensagens {
public:
  explicit RoteiroMensagens(std::initializer_list<int> respostas = {});
  ~RoteiroMensagens();
  RoteiroMensagens(const RoteiroMensagens&) = delete;
  RoteiroMensagens& operator=(const RoteiroMensagens&) = delete;

  // Queues the answer of a later box.
  void Responde(int resposta);
  // The boxes shown so far, in order.
  std::vector<MensagemMostrada> Mostradas() const;
  // Answers queued and not yet used.
  std::size_t RespostasPendentes() const;

  // Used by MessageBoxA: records the box and gives its answer.
  int Mostra(MensagemMostrada caixa);
  // Used by MessageBoxA: records a box answered elsewhere.
  void Guarda(MensagemMostrada caixa);

private:
  mutable std::mutex m_mutex;
  std::deque<int> m_respostas;
  std::vector<MensagemMostrada> m_mostradas;
  RoteiroMensagens* m_anterior;
};

// Who answers the boxes shown on one thread (the scripted user of a test).
class RespondenteDeCaixas {
public:
  virtual ~RespondenteDeCaixas() = default;
  // The answer to the box; 0 leaves it to the default button.
  virtual int Responde(const MensagemMostrada& caixa) = 0;
};
// Sets the calling thread's answerer (null: none); answers the former one.
RespondenteDeCaixas* DefineRespondenteDaThread(RespondenteDeCaixas* respondente);
// The text of a box's style: buttons, then icon and default button when set
// ("MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2").
std::string DescreveEstiloDaCaixa(UINT estilo);
