// SocketLocal: one Unix-domain stream socket (owner of its descriptor),
// the listening and connecting ends of a local server, and whole reads and
// writes. Descriptors are close-on-exec, so a program started meanwhile
// does not inherit them; writes never raise SIGPIPE.
//
//   SocketLocal escuta;
//   if (SUCCEEDED(EscutaSocketLocal("/run/user/1000/travessol/x.sock", escuta))) ...
//   SocketLocal cliente;
//   if (ConectaSocketLocal("/run/user/1000/travessol/x.sock", cliente) == 0) cliente.EnviaTudo(dados, n);
#pragma once

#include <cstddef>
#include <string>

#include "win32/HResult.h"

class SocketLocal {
 public:
  SocketLocal() = default;
  explicit SocketLocal(int descritor) : fd_(descritor) {}
  ~SocketLocal();
  SocketLocal(SocketLocal&& outro) noexcept;
  SocketLocal& operator=(SocketLocal&& outro) noexcept;
  SocketLocal(const SocketLocal&) = delete;
  SocketLocal& operator=(const SocketLocal&) = delete;

  int Fd() const { return fd_; }
  bool Valido() const { return fd_ >= 0; }

  // Writes every byte; false when the peer is gone or the socket failed.
  bool EnviaTudo(const void* dados, std::size_t tamanho);

  enum class Leitura { Completa, Fechada, Falha };
  // Reads exactly `tamanho` bytes. Fechada: the peer closed before the
  // first byte; any other short read is a Falha.
  Leitura RecebeTudo(void* destino, std::size_t tamanho);

  // Limits each wait of a read or a write to `milissegundos` (0: no
  // limit); a wait that runs out fails the read (Falha) or the write.
  bool LimitaEsperas(unsigned milissegundos);

  // Gives the reads from now on `milissegundos` in all: once they are
  // over, a read that still waits fails (Falha), however the bytes
  // trickle in. TiraPrazo ends the limit.
  bool PoePrazo(unsigned milissegundos);
  void TiraPrazo();

  // Ends both directions, waking a thread blocked on the socket; the
  // descriptor stays open until destruction.
  void Interrompe();

  // True once the peer has closed its end or ended its writing, even with
  // bytes it sent still unread, or once the socket is interrupted.
  bool PeerSaiu() const;

 private:
  // False when the read's time is over (or cannot be watched).
  bool EsperaDadosNoPrazo();

  int fd_ = -1;
  unsigned esperaMs_ = 0;  // of LimitaEsperas
  int prazo_ = -1;  // timerfd of PoePrazo
};

// Connects to the socket at `caminho`: 0, or the errno of the failure
// (ENOENT or ECONNREFUSED: nobody listens there).
int ConectaSocketLocal(const std::string& caminho, SocketLocal& socket);

// Binds and listens at `caminho`. A socket file that nobody answers at is
// stale and is replaced; one that answers belongs to a live server:
// CO_E_OBJISREG. The check and the bind run under a lock file beside the
// socket ("<caminho>.lock"), so two servers starting together do not take
// each other's socket. E_FAIL for other failures.
HRESULT EscutaSocketLocal(const std::string& caminho, SocketLocal& escuta);

// The class is already registered (in this process or by a live server).
constexpr HRESULT CO_E_OBJISREG = MakeHResult(0x800401FB);
