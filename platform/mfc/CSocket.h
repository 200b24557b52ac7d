// CSocket: a blocking TCP stream socket over POSIX sockets. Every receive,
// send and connect waits at most the socket's time limit (60 s unless
// SetTempoLimite changes it), so a silent peer gives a failure instead of
// blocking forever.
//
//   AfxSocketInit(nullptr);
//   CSocket socket;
//   if (socket.Create() && socket.Connect("smtp.exemplo.com.br", 25)) {
//     char resposta[512];
//     int lidos = socket.Receive(resposta, sizeof resposta);
//   }
#pragma once

#include "mfc/CString.h"
#include "win32/WinTypes.h"

using SOCKET = int;
constexpr SOCKET INVALID_SOCKET = -1;
constexpr int SOCKET_ERROR = -1;
constexpr long FIONBIO_MODO = 0x8004667E;
constexpr long FD_TODOS = 0x3F;

// Ignores SIGPIPE, so a closed peer gives a failed send; always TRUE.
BOOL AfxSocketInit(void* dados = nullptr);

// FIONBIO_MODO with 0 makes the socket blocking, non-zero non-blocking;
// 0 or SOCKET_ERROR.
int ioctlsocket(SOCKET socket, long comando, ULONG* argumento);

class CSocket {
public:
  CSocket() = default;
  virtual ~CSocket() { Close(); }
  CSocket(const CSocket&) = delete;
  CSocket& operator=(const CSocket&) = delete;

  // A stream socket (the other types are not served); the port and the
  // notifications are accepted for the callers' sake and not used.
  BOOL Create(UINT porta = 0, int tipo = 1, long eventos = FD_TODOS, const char* endereco = nullptr);
  // The first address of the name that accepts the connection.
  BOOL Connect(const char* servidor, UINT porta);
  // Bytes sent or received; SOCKET_ERROR on failure or at the time limit;
  // Receive answers 0 when the peer closed.
  int Send(const void* dados, int tamanho, int opcoes = 0);
  int Receive(void* destino, int tamanho, int opcoes = 0);
  // The local address in dotted form and the port.
  BOOL GetSockName(CString& endereco, UINT& porta) const;
  // Notifications are not served: any call just answers TRUE on an open socket.
  BOOL AsyncSelect(long eventos = FD_TODOS);
  void Close();

  void SetTempoLimite(DWORD milissegundos);
  DWORD GetTempoLimite() const { return m_tempoLimite; }

  SOCKET m_hSocket = INVALID_SOCKET;

private:
  void AplicaTempoLimite() const;

  DWORD m_tempoLimite = 60000;
};
