/*
 * Takes the two inherited pipe descriptors from the command line and moves integers and texts over
 * them. DosArgumentos hands out a channel that owns both descriptors and closes them when
 * destroyed. LeInteiro and LeTexto both rest on Le, which delivers the full count of bytes or
 * fails. After a false the place in the stream is lost, so the conversation cannot go on.
 */
#include "CanalPai.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

namespace {

constexpr std::size_t kBlocoTexto = 64 * 1024;

bool IgualSemCaixa(const std::string& a, const std::string& b)
{
  // The sizes are compared first because std::equal with three iterators would read past the end
  // of a shorter b. The casts keep bytes above 0x7F from reaching tolower as negative values,
  // which is undefined.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool EPipe(unsigned valor)
{
  // Descriptors 0 to 2 are the standard streams and are refused; the upper bound keeps the cast to
  // int from turning negative.
  struct stat dados {};
  return valor >= 3 && valor <= 0x7FFFFFFF && ::fstat(static_cast<int>(valor), &dados) == 0 &&
         S_ISFIFO(dados.st_mode);
}

}  // namespace

std::optional<CanalPai> CanalPai::DosArgumentos(const std::vector<std::string>& argumentos)
{
  for (const std::string& argumento : argumentos) {
    if (IgualSemCaixa(argumento, "-NoAttach"))
      return std::nullopt;
    unsigned leitura = 0;
    unsigned escrita = 0;
    if (std::sscanf(argumento.c_str(), "-pipe:%x;%x", &leitura, &escrita) == 2) {
      // Both ends are checked before anything is changed, so a refused argument leaves the process
      // as it was. With SIGPIPE ignored, a write to a parent that has gone returns an error
      // instead of killing the program, and FD_CLOEXEC keeps the ends out of programs started
      // later.
      if (!EPipe(leitura) || !EPipe(escrita))
        return std::nullopt;
      ::signal(SIGPIPE, SIG_IGN);
      ::fcntl(static_cast<int>(leitura), F_SETFD, FD_CLOEXEC);
      ::fcntl(static_cast<int>(escrita), F_SETFD, FD_CLOEXEC);
      return CanalPai(static_cast<int>(leitura), static_cast<int>(escrita));
    }
  }
  return std::nullopt;
}

CanalPai::CanalPai(CanalPai&& outro) noexcept : m_leitura(outro.m_leitura), m_escrita(outro.m_escrita)
{
  // The emptied source must hold -1, or its destructor would close descriptors that now belong to
  // this object.
  outro.m_leitura = outro.m_escrita = -1;
}

CanalPai::~CanalPai()
{
  if (m_leitura >= 0)
    ::close(m_leitura);
  if (m_escrita >= 0)
    ::close(m_escrita);
}

bool CanalPai::Le(char* destino, std::size_t quantos)
{
  // A pipe may deliver fewer bytes than asked, so the loop goes on until the count is full. A
  // signal only repeats the read; end of file in the middle of a value counts as failure.
  std::size_t total = 0;
  while (total < quantos) {
    const ssize_t lidos = ::read(m_leitura, destino + total, quantos - total);
    if (lidos < 0 && errno == EINTR)
      continue;
    if (lidos <= 0)
      return false;
    total += static_cast<std::size_t>(lidos);
  }
  return true;
}

bool CanalPai::LeInteiro(std::int32_t& valor)
{
  unsigned char bytes[4];
  if (!Le(reinterpret_cast<char*>(bytes), sizeof bytes))
    return false;
  valor = static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                                    static_cast<std::uint32_t>(bytes[2]) << 16 |
                                    static_cast<std::uint32_t>(bytes[3]) << 24);
  return true;
}

bool CanalPai::LeTexto(std::string& texto)
{
  std::int32_t tamanho = 0;
  if (!LeInteiro(tamanho) || tamanho < 0)
    return false;
  texto.clear();
  // The room grows with what arrives, never ahead of it.
  while (texto.size() < static_cast<std::size_t>(tamanho)) {
    const std::size_t anterior = texto.size();
    // Grows by 64 KiB at most: a length of 100000 takes one step of 65536 and one of 34464.
    texto.resize(anterior + std::min(kBlocoTexto, static_cast<std::size_t>(tamanho) - anterior));
    if (!Le(texto.data() + anterior, texto.size() - anterior))
      return false;
  }
  return true;
}

bool CanalPai::EscreveInteiro(std::int32_t valor)
{
  const auto bits = static_cast<std::uint32_t>(valor);
  const unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                  static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
  std::size_t total = 0;
  while (total < sizeof bytes) {
    const ssize_t escritos = ::write(m_escrita, bytes + total, sizeof bytes - total);
    if (escritos < 0 && errno == EINTR)
      continue;
    if (escritos <= 0)
      return false;
    total += static_cast<std::size_t>(escritos);
  }
  return true;
}
