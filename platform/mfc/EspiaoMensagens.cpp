/*
 * Passes window events to the recorder that is currently installed and turns recorded events into
 * text. Building a recorder installs it in a global pointer, and AnotaEvento reads that pointer,
 * resolves handles to ids and class names, and appends the result under the recorder's own lock.
 * Without a recorder an event costs one atomic read.
 */
#include "mfc/EspiaoMensagens.h"

#include <atomic>
#include <cstdio>

#include "mfc/ArvoreJanelas.h"

namespace {

std::atomic<EspiaoMensagens*> g_espiao{nullptr};

const char* NomeMensagem(UINT mensagem)
{
  switch (mensagem) {
    case WM_CREATE: return "WM_CREATE";
    case WM_DESTROY: return "WM_DESTROY";
    case WM_MOVE: return "WM_MOVE";
    case WM_SIZE: return "WM_SIZE";
    case WM_GETMINMAXINFO: return "WM_GETMINMAXINFO";
    case WM_WINDOWPOSCHANGING: return "WM_WINDOWPOSCHANGING";
    case WM_WINDOWPOSCHANGED: return "WM_WINDOWPOSCHANGED";
    case WM_NCCALCSIZE: return "WM_NCCALCSIZE";
    case WM_SETFOCUS: return "WM_SETFOCUS";
    case WM_KILLFOCUS: return "WM_KILLFOCUS";
    case WM_ENABLE: return "WM_ENABLE";
    case WM_SETTEXT: return "WM_SETTEXT";
    case WM_SHOWWINDOW: return "WM_SHOWWINDOW";
    case WM_NOTIFY: return "WM_NOTIFY";
    case WM_NCDESTROY: return "WM_NCDESTROY";
    case WM_KEYDOWN: return "WM_KEYDOWN";
    case WM_CHAR: return "WM_CHAR";
    case WM_INITDIALOG: return "WM_INITDIALOG";
    case WM_COMMAND: return "WM_COMMAND";
    case WM_TIMER: return "WM_TIMER";
    case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP: return "WM_LBUTTONUP";
    case WM_KICKIDLE: return "WM_KICKIDLE";
    case WM_ESCOLHA_USUARIO: return "WM_ESCOLHA_USUARIO";
    default: return nullptr;
  }
}

}  // namespace

// Recorders nest: the new one takes over and remembers the one before it. They must end in reverse
// order, since the destructor puts the remembered pointer back.
EspiaoMensagens::EspiaoMensagens() : m_anterior(g_espiao.exchange(this)) {}

EspiaoMensagens::~EspiaoMensagens() { g_espiao = m_anterior; }

std::vector<EventoMensagem> EspiaoMensagens::Eventos() const
{
  const std::lock_guard trava(m_trava);
  // Returns a copy, so the caller can walk it while other threads go on recording.
  return m_eventos;
}

void EspiaoMensagens::Limpa()
{
  const std::lock_guard trava(m_trava);
  m_eventos.clear();
}

void EspiaoMensagens::Anota(const EventoMensagem& evento)
{
  const std::lock_guard trava(m_trava);
  m_eventos.push_back(evento);
}

void AnotaEvento(Evento tipo, HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  EspiaoMensagens* espiao = g_espiao;
  if (espiao == nullptr) return;
  const bool foco = mensagem == WM_SETFOCUS || mensagem == WM_KILLFOCUS;
  // The code is copied now because lParam points to the sender's NMHDR, which may be gone when the
  // event is looked at later.
  const UINT codigo = mensagem == WM_NOTIFY && lParam != 0 ? reinterpret_cast<const NMHDR*>(lParam)->code : 0;
  espiao->Anota({tipo, janela != nullptr ? IdDe(janela) : 0, mensagem, foco ? IdDe(reinterpret_cast<HWND>(wParam)) : wParam,
                 lParam, codigo, ClasseDe(janela)});
}

std::string DescreveEvento(const EventoMensagem& evento)
{
  // Indexed by the value of Evento, so the order must follow the enum: Postada is 1 and gives
  // "postada".
  static const char* const tipos[] = {"enviada", "postada", "pretraducao", "atualizacao"};
  char linha[160];
  const char* nome = NomeMensagem(evento.mensagem);
  char numero[16];
  std::snprintf(numero, sizeof numero, "0x%04X", evento.mensagem);
  std::snprintf(linha, sizeof linha, "%s %u %s %s 0x%llX 0x%llX", tipos[static_cast<int>(evento.tipo)], evento.janela,
                evento.classe.c_str(), nome ? nome : numero, static_cast<unsigned long long>(evento.wParam),
                static_cast<unsigned long long>(evento.lParam));
  if (evento.mensagem == WM_NOTIFY) {
    char codigo[24];
    // Printed as signed, because common control codes count down from zero: 0xFFFFFFFE reads as
    // -2.
    std::snprintf(codigo, sizeof codigo, " code %d", static_cast<int>(evento.codigo));
    return std::string(linha) + codigo;
  }
  return linha;
}
