/*
 * Wraps a Unix stream socket, with whole-buffer sends and receives, and opens both ends of a
 * connection. Two limits can apply: LimitaEsperas bounds each single wait, while PoePrazo sets a
 * deadline over all the receives that follow, kept by a timer descriptor polled beside the socket.
 * Sends know only the first. ConectaSocketLocal and EscutaSocketLocal build a new socket aside and
 * hand it over only on success.
 */
#include "com/SocketLocal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/timerfd.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "com/TravaArquivo.h"

namespace {

constexpr int FILA_CONEXOES = 64;

// Fills the address; false when the path does not fit.
bool MontaEndereco(const std::string& caminho, sockaddr_un& endereco)
{
  endereco = sockaddr_un{};
  endereco.sun_family = AF_UNIX;
  // The path must be shorter than the array, so the zeroed address always leaves it a terminator.
  if (caminho.empty() || caminho.size() >= sizeof endereco.sun_path)
    return false;
  std::memcpy(endereco.sun_path, caminho.data(), caminho.size());
  return true;
}

// Close-on-exec is set at creation, so a program spawned by another thread at that moment cannot
// inherit the socket.
int NovoSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }

}  // namespace

SocketLocal::~SocketLocal()
{
  TiraPrazo();
  if (fd_ >= 0)
    ::close(fd_);
}

// The source keeps -1 for both descriptors, so its destructor closes nothing.
SocketLocal::SocketLocal(SocketLocal&& outro) noexcept
    : fd_(std::exchange(outro.fd_, -1)), esperaMs_(outro.esperaMs_), prazo_(std::exchange(outro.prazo_, -1))
{
}

SocketLocal& SocketLocal::operator=(SocketLocal&& outro) noexcept
{
  // Moving onto itself would otherwise close the very socket to be kept.
  if (this != &outro) {
    TiraPrazo();
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = std::exchange(outro.fd_, -1);
    esperaMs_ = outro.esperaMs_;
    prazo_ = std::exchange(outro.prazo_, -1);
  }
  return *this;
}

bool SocketLocal::EnviaTudo(const void* dados, std::size_t tamanho)
{
  const auto* bytes = static_cast<const char*>(dados);
  while (tamanho > 0) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished peer
    // into an error instead of a SIGPIPE that could end the process.
    const ssize_t enviados = ::send(fd_, bytes, tamanho, MSG_NOSIGNAL);
    if (enviados < 0 && errno == EINTR)
      continue;
    if (enviados <= 0)
      return false;
    bytes += enviados;
    tamanho -= static_cast<std::size_t>(enviados);
  }
  return true;
}

SocketLocal::Leitura SocketLocal::RecebeTudo(void* destino, std::size_t tamanho)
{
  auto* bytes = static_cast<char*>(destino);
  std::size_t lidos = 0;
  while (lidos < tamanho) {
    // Waiting first keeps recv from blocking past the deadline.
    if (prazo_ >= 0 && !EsperaDadosNoPrazo())
      return Leitura::Falha;
    const ssize_t n = ::recv(fd_, bytes + lidos, tamanho - lidos, 0);
    if (n < 0 && errno == EINTR)
      continue;
    // An end before the first byte is a clean close; after, say, 2 of 4 bytes it is a failure.
    if (n == 0 && lidos == 0)
      return Leitura::Fechada;
    if (n <= 0)
      return Leitura::Falha;
    lidos += static_cast<std::size_t>(n);
  }
  return Leitura::Completa;
}

bool SocketLocal::LimitaEsperas(unsigned milissegundos)
{
  // 1500 ms becomes 1 s and 500000 µs. Zero means no limit, both for these options and for the
  // poll in EsperaDadosNoPrazo, which reads esperaMs_.
  timeval espera{};
  espera.tv_sec = static_cast<time_t>(milissegundos / 1000);
  espera.tv_usec = static_cast<suseconds_t>((milissegundos % 1000) * 1000);
  esperaMs_ = milissegundos;
  return ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof espera) == 0 &&
         ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &espera, sizeof espera) == 0;
}

bool SocketLocal::PoePrazo(unsigned milissegundos)
{
  TiraPrazo();
  // The monotonic clock keeps changes of the system time from moving the deadline.
  prazo_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
  if (prazo_ < 0)
    return false;
  itimerspec quando{};
  quando.it_value.tv_sec = static_cast<time_t>(milissegundos / 1000);
  quando.it_value.tv_nsec = static_cast<long>(milissegundos % 1000) * 1000000L;
  // An all-zero time would disarm the timer, and the deadline would never come.
  if (milissegundos == 0)
    quando.it_value.tv_nsec = 1;  // over at once
  if (::timerfd_settime(prazo_, 0, &quando, nullptr) != 0) {
    TiraPrazo();
    return false;
  }
  return true;
}

void SocketLocal::TiraPrazo()
{
  if (prazo_ >= 0)
    ::close(prazo_);
  prazo_ = -1;
}

bool SocketLocal::EsperaDadosNoPrazo()
{
  for (;;) {
    // Each wait keeps its own limit too.
    pollfd esperas[2] = {{fd_, POLLIN, 0}, {prazo_, POLLIN, 0}};
    const int prontos = ::poll(esperas, 2, esperaMs_ == 0 ? -1 : static_cast<int>(esperaMs_));
    if (prontos == -1 && errno == EINTR)
      continue;
    // The deadline wins even when bytes are waiting as well. The timer is never read, so once
    // expired it stays ready and later waits fail until it is removed or replaced.
    if (prontos <= 0 || esperas[1].revents != 0)
      return false;
    return true;  // bytes, the peer's end, or an error for recv to report
  }
}

// Shuts the connection down without closing the descriptor: a thread blocked in recv wakes up, and
// the number cannot be reused under it.
void SocketLocal::Interrompe()
{
  if (fd_ >= 0)
    ::shutdown(fd_, SHUT_RDWR);
}

bool SocketLocal::PeerSaiu() const
{
  if (fd_ < 0)
    return true;
  // Asks without waiting and consumes no bytes. POLLHUP and POLLERR are reported even though only
  // POLLRDHUP is requested.
  pollfd estado{fd_, POLLRDHUP, 0};
  return ::poll(&estado, 1, 0) == 1 && (estado.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

int ConectaSocketLocal(const std::string& caminho, SocketLocal& socket)
{
  sockaddr_un endereco;
  if (!MontaEndereco(caminho, endereco))
    return ENAMETOOLONG;
  SocketLocal novo(NovoSocket());
  if (!novo.Valido())
    return errno;
  int resultado = 0;
  while ((resultado = ::connect(novo.Fd(), reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco)) == -1 &&
         errno == EINTR) {
  }
  if (resultado == -1)
    return errno;
  socket = std::move(novo);
  return 0;
}

HRESULT EscutaSocketLocal(const std::string& caminho, SocketLocal& escuta)
{
  sockaddr_un endereco;
  if (!MontaEndereco(caminho, endereco))
    return E_FAIL;
  // Held until the function returns. Between bind and listen a socket refuses connections, so
  // another server starting then would take it for a leftover and unlink it.
  const TravaArquivo trava(caminho + ".lock");
  if (!trava.Ok())
    return E_FAIL;
  SocketLocal novo(NovoSocket());
  if (!novo.Valido())
    return E_FAIL;
  const auto* enderecoGenerico = reinterpret_cast<const sockaddr*>(&endereco);
  if (::bind(novo.Fd(), enderecoGenerico, sizeof endereco) == -1) {
    // An existing file makes bind fail whether its server lives or not; the connection attempt
    // below tells the two apart.
    if (errno != EADDRINUSE)
      return E_FAIL;
    SocketLocal outro;
    if (ConectaSocketLocal(caminho, outro) == 0)
      return CO_E_OBJISREG;
    ::unlink(caminho.c_str());
    if (::bind(novo.Fd(), enderecoGenerico, sizeof endereco) == -1)
      return E_FAIL;
  }
  if (::listen(novo.Fd(), FILA_CONEXOES) == -1)
    return E_FAIL;
  escuta = std::move(novo);
  return S_OK;
}
