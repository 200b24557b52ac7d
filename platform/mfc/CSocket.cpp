/*
 * Opens a TCP connection by name and port and moves bytes over it through one POSIX descriptor,
 * kept in m_hSocket. Create only checks its arguments; the descriptor first exists when Connect
 * succeeds, so Send, Receive and GetSockName fail until then. Connect tries the resolved addresses
 * in order, using a non-blocking connect to bound the wait. It then hands over a blocking socket
 * whose later waits are limited by socket options. Close puts the object back in the state where
 * Connect may be called again.
 */
#include "mfc/CSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <string>

namespace {

struct LiberaEnderecos {
  void operator()(addrinfo* lista) const { freeaddrinfo(lista); }
};

// Reads the current flags first so that only O_NONBLOCK changes and the others survive.
bool ModoBloqueante(SOCKET socket, bool bloqueante)
{
  const int modo = fcntl(socket, F_GETFL);
  if (modo < 0) return false;
  return fcntl(socket, F_SETFL, bloqueante ? (modo & ~O_NONBLOCK) : (modo | O_NONBLOCK)) == 0;
}

// Connects within the time limit.
bool ConectaCom(SOCKET socket, const addrinfo& endereco, DWORD limiteMs)
{
  if (!ModoBloqueante(socket, false)) return false;
  int resultado = connect(socket, endereco.ai_addr, endereco.ai_addrlen);
  // EINPROGRESS means the connect goes on in the background; poll then waits for it to finish or
  // for the time limit.
  if (resultado != 0 && errno == EINPROGRESS) {
    pollfd espera{socket, POLLOUT, 0};
    resultado = -1;
    if (poll(&espera, 1, static_cast<int>(limiteMs)) == 1) {
      int erro = 0;
      socklen_t tamanho = sizeof erro;
      // A writable socket only says the attempt has ended, since a refused connection wakes poll
      // too; SO_ERROR tells which outcome it was.
      if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &erro, &tamanho) == 0 && erro == 0) resultado = 0;
    }
  }
  // Blocking mode is restored before the result is looked at, because Send and Receive rely on
  // blocking calls bounded by the socket timeouts.
  return ModoBloqueante(socket, true) && resultado == 0;
}

}  // namespace

BOOL AfxSocketInit(void*)
{
  std::signal(SIGPIPE, SIG_IGN);
  return TRUE;
}

int ioctlsocket(SOCKET socket, long comando, ULONG* argumento)
{
  if (comando != FIONBIO_MODO || argumento == nullptr) return SOCKET_ERROR;
  return ModoBloqueante(socket, *argumento == 0) ? 0 : SOCKET_ERROR;
}

BOOL CSocket::Create(UINT, int tipo, long, const char*)
{
  // Type 1 is the stream type; a socket that is already connected must be closed first.
  if (m_hSocket != INVALID_SOCKET || tipo != 1) return FALSE;
  // The address family is chosen at Connect, when the server's is known.
  return TRUE;
}

BOOL CSocket::Connect(const char* servidor, UINT porta)
{
  if (servidor == nullptr || *servidor == '\0' || m_hSocket != INVALID_SOCKET) return FALSE;
  addrinfo pedido{};
  pedido.ai_family = AF_UNSPEC;
  pedido.ai_socktype = SOCK_STREAM;
  addrinfo* achados = nullptr;
  if (getaddrinfo(servidor, std::to_string(porta).c_str(), &pedido, &achados) != 0) return FALSE;
  const std::unique_ptr<addrinfo, LiberaEnderecos> lista(achados);
  for (const addrinfo* endereco = lista.get(); endereco != nullptr; endereco = endereco->ai_next) {
    const SOCKET novo = socket(endereco->ai_family, endereco->ai_socktype | SOCK_CLOEXEC, endereco->ai_protocol);
    if (novo < 0) continue;
    // The limit counts for each address: with 60000 ms and two silent addresses, the loop can take
    // 120 s.
    if (ConectaCom(novo, *endereco, m_tempoLimite)) {
      m_hSocket = novo;
      AplicaTempoLimite();
      return TRUE;
    }
    ::close(novo);
  }
  return FALSE;
}

int CSocket::Send(const void* dados, int tamanho, int)
{
  if (m_hSocket == INVALID_SOCKET || tamanho < 0) return SOCKET_ERROR;
  const auto* bytes = static_cast<const char*>(dados);
  int enviados = 0;
  // One send may take only part of the data, so the loop goes on until all of it is accepted. A
  // failure or timeout midway gives SOCKET_ERROR even though earlier bytes may have left.
  while (enviados < tamanho) {
    const ssize_t n = ::send(m_hSocket, bytes + enviados, static_cast<std::size_t>(tamanho - enviados), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return SOCKET_ERROR;
    enviados += static_cast<int>(n);
  }
  return enviados;
}

int CSocket::Receive(void* destino, int tamanho, int)
{
  if (m_hSocket == INVALID_SOCKET || tamanho < 0) return SOCKET_ERROR;
  ssize_t n;
  // Only a call interrupted by a signal is repeated; otherwise one recv decides, so fewer bytes
  // than asked for is a normal answer.
  do {
    n = ::recv(m_hSocket, destino, static_cast<std::size_t>(tamanho), 0);
  } while (n < 0 && errno == EINTR);
  return n < 0 ? SOCKET_ERROR : static_cast<int>(n);
}

BOOL CSocket::GetSockName(CString& endereco, UINT& porta) const
{
  sockaddr_storage local{};
  socklen_t tamanho = sizeof local;
  if (m_hSocket == INVALID_SOCKET || getsockname(m_hSocket, reinterpret_cast<sockaddr*>(&local), &tamanho) != 0) return FALSE;
  char texto[INET6_ADDRSTRLEN] = {};
  if (local.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&local);
    inet_ntop(AF_INET, &v4->sin_addr, texto, sizeof texto);
    porta = ntohs(v4->sin_port);
  } else {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&local);
    inet_ntop(AF_INET6, &v6->sin6_addr, texto, sizeof texto);
    porta = ntohs(v6->sin6_port);
  }
  endereco = texto;
  return TRUE;
}

BOOL CSocket::AsyncSelect(long) { return m_hSocket != INVALID_SOCKET ? TRUE : FALSE; }

void CSocket::Close()
{
  if (m_hSocket == INVALID_SOCKET) return;
  ::close(m_hSocket);
  m_hSocket = INVALID_SOCKET;
}

void CSocket::SetTempoLimite(DWORD milissegundos)
{
  m_tempoLimite = milissegundos;
  AplicaTempoLimite();
}

void CSocket::AplicaTempoLimite() const
{
  if (m_hSocket == INVALID_SOCKET) return;
  // Splits milliseconds into seconds and microseconds: 1500 becomes 1 s and 500000 µs. Without a
  // descriptor nothing is set here, and Connect applies the stored limit later.
  timeval limite{static_cast<time_t>(m_tempoLimite / 1000), static_cast<suseconds_t>((m_tempoLimite % 1000) * 1000)};
  setsockopt(m_hSocket, SOL_SOCKET, SO_RCVTIMEO, &limite, sizeof limite);
  setsockopt(m_hSocket, SOL_SOCKET, SO_SNDTIMEO, &limite, sizeof limite);
}
