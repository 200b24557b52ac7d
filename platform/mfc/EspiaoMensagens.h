// A recorder of what the windows receive, for tests that pin the order of
// events of a user action (a table per action, as the tests of the window
// layer keep them). While an EspiaoMensagens lives, every message sent or
// dispatched to a window, every step of a PreTranslateMessage chain and
// every idle update of a control's command state is written down, from any
// thread, in the order it happens.
//
//   EspiaoMensagens espiao;
//   ... a click ...
//   espiao.Eventos()[0] == EventoMensagem{Evento::Postada, IDOK, WM_LBUTTONDOWN, 0}
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "mfc/Mensagens.h"

enum class Evento {
  Enviada,      // SendMessage reached the window procedure
  Postada,      // a queued message dispatched to the window
  PreTraducao,  // PreTranslateMessage of the window, for a queued message
  Atualizacao,  // an idle update of the command state of a control id
};

struct EventoMensagem {
  Evento tipo = Evento::Enviada;
  UINT janela = 0;  // the window's id (a dialog's is its template id)
  UINT mensagem = 0;
  // As a table gives it: for WM_SETFOCUS and WM_KILLFOCUS the id of the
  // window the focus comes from or goes to (0 for none), else wParam.
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  UINT codigo = 0;     // WM_NOTIFY: the notification code
  std::string classe;  // window class
  friend bool operator==(const EventoMensagem& a, const EventoMensagem& b)
  {
    return a.tipo == b.tipo && a.janela == b.janela && a.mensagem == b.mensagem && a.wParam == b.wParam && a.codigo == b.codigo;
  }
};

class EspiaoMensagens {
public:
  EspiaoMensagens();
  ~EspiaoMensagens();
  EspiaoMensagens(const EspiaoMensagens&) = delete;
  EspiaoMensagens& operator=(const EspiaoMensagens&) = delete;

  std::vector<EventoMensagem> Eventos() const;
  void Limpa();
  void Anota(const EventoMensagem& evento);

private:
  mutable std::mutex m_trava;
  std::vector<EventoMensagem> m_eventos;
  EspiaoMensagens* m_anterior;
};

// Writes the event down when a recorder lives; nothing otherwise.
void AnotaEvento(Evento tipo, HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam);
// A readable line per event ("postada 2340 Edit WM_CHAR 0x61 0x0"), for failure output.
std::string DescreveEvento(const EventoMensagem& evento);
