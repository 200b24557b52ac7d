// EscutaClasse: the listener of one class registered for local activation.
// A thread accepts connections on the class's socket; a peer whose user is
// not admitted (com/AcessoLocal.h) is closed before a byte is read; every
// admitted connection is served on its own thread (8 MB stack) by
// AtendeConexao. Threads of ended connections are joined as new ones come.
// At most LimitesConexao::maximoPorUsuario connections of one user whose
// clients are still connected are served at once (one more of that user is
// refused at once with a refusal frame, com/Quadros.h), and at most LimitesConexao::maximo in all (the
// others wait in the socket's queue); a connection that has not sent its
// first whole frame within its wait, or later keeps the server waiting
// longer than its limit for a read or a write, is closed; when the process
// runs out of descriptors the listener pauses instead of spinning.
//
//   std::unique_ptr<EscutaClasse> escuta;
//   if (SUCCEEDED(EscutaClasse::Inicia(clsid, fabrica, escuta))) { ...; escuta->Encerra(); }
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "com/FabricaClasses.h"
#include "com/Guid.h"
#include "com/LimitesConexao.h"
#include "com/LinhaExecucao.h"
#include "com/SocketLocal.h"
#include "win32/HResult.h"

class EscutaClasse {
 public:
  // Binds the class's socket (com/PastaSockets.h) and starts listening.
  // E_ACCESSDENIED for a socket folder that is not private, CO_E_OBJISREG
  // when a live server already listens there, E_FAIL otherwise.
  static HRESULT Inicia(REFCLSID clsid, FabricaObjeto fabrica, std::unique_ptr<EscutaClasse>& escuta);
  ~EscutaClasse();
  EscutaClasse(const EscutaClasse&) = delete;
  EscutaClasse& operator=(const EscutaClasse&) = delete;

  // Takes no more clients: removes the socket file, accepts the clients
  // already queued on the socket (closing it would drop them) and closes
  // it. Open connections, those included, go on being served. Not from
  // the listener's thread; safe to call twice and after Encerra.
  void Suspende();

  // The connections being served (accepted and not yet ended).
  std::size_t ConexoesAbertas();

  // Stops accepting and removes the socket file, then ends every
  // connection (a call under way finishes first; its object is released)
  // and waits for their threads. Called from a connection's own thread
  // (an object's release that revokes the class), that thread is left to
  // finish by itself. Safe to call twice.
  void Encerra();

 private:
  struct Conexao;

  EscutaClasse(REFCLSID clsid, FabricaObjeto fabrica);
  void Escuta();
  // False when the process has no descriptor (or memory) left for it.
  bool Aceita();
  void Admite(SocketLocal aceito);
  void Atende(SocketLocal aceito, uid_t uid);
  std::size_t ConexoesDoUsuario(uid_t uid);
  void EsvaziaFilaEFecha();
  void ParaEscuta(bool suspender);
  std::vector<std::shared_ptr<Conexao>> TerminadasOuTodas(bool todas);
  static void EncerraConexao(const std::shared_ptr<Conexao>& conexao);

  CLSID clsid_;
  FabricaObjeto fabrica_;
  std::string caminho_;
  SocketLocal escuta_;
  const LimitesConexao limites_;
  int aviso_ = -1;  // eventfd that stops the listener
  std::atomic<bool> suspender_{false};
  std::mutex mutexLinha_;
  std::unique_ptr<LinhaExecucao> linha_;
  std::mutex mutex_;
  std::vector<std::shared_ptr<Conexao>> conexoes_;
};
