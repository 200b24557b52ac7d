/*
 * Writes the return to a new file in the reports folder, reads it back and deletes it.
 * GravaArquivoDIRF finds a free name and drives the steps, while two small owner classes close the
 * descriptor and remove the file on every way out. A static mutex is held for the whole round
 * trip, waits included, so calls in one process queue up.
 */
#include "reportserver/accounting/GravacaoDIRF.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>

#include "brastiel/GravaRelatorio.h"
#include "framework/DataHoraAtual.h"
#include "win32/Clock.h"
#include "win32/LastError.h"
#include "win32/ObjetoKernel.h"

namespace {

constexpr int TENTATIVAS_NOME = 5;

// An error number of zero becomes E_FAIL, so a failure cannot come out as success.
HRESULT ErroDoSistema(int erro) { return erro == 0 ? E_FAIL : HRESULT_FROM_WIN32(ErroWin32DeErrno(erro)); }

// An open descriptor, closed when it goes.
class Descritor {
 public:
  explicit Descritor(int fd) : m_fd(fd) {}
  ~Descritor()
  {
    if (m_fd >= 0)
      ::close(m_fd);
  }
  Descritor(const Descritor&) = delete;
  Descritor& operator=(const Descritor&) = delete;
  int Get() const { return m_fd; }
  bool Aberto() const { return m_fd >= 0; }
  // Closes now; false when the close reported an error.
  bool Fecha()
  {
    // The member is cleared before closing, so the destructor does not close the same number
    // again, which by then may belong to another file.
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
  }

 private:
  int m_fd;
};

// The file of the call, deleted when the call ends.
class ArquivoDaChamada {
 public:
  explicit ArquivoDaChamada(std::string caminho) : m_caminho(std::move(caminho)) {}
  ~ArquivoDaChamada() { ::unlink(m_caminho.c_str()); }
  ArquivoDaChamada(const ArquivoDaChamada&) = delete;
  ArquivoDaChamada& operator=(const ArquivoDaChamada&) = delete;
  const std::string& Caminho() const { return m_caminho; }

 private:
  std::string m_caminho;
};

std::string NomeAgora()
{
  const SYSTEMTIME agora = GetCurrentTime_LocalTime();
  char nome[64];
  std::snprintf(nome, sizeof nome, "ZR_DIRF_%02u%02u%02u_%02u%02u%02u", agora.wYear % 100u, agora.wMonth + 0u,
                agora.wDay + 0u, agora.wHour + 0u, agora.wMinute + 0u, agora.wSecond + 0u);
  return nome;
}

// A write may take only part of the text, so it goes on from where the last one stopped, and an
// interrupted one is repeated. A write of zero bytes is answered as a full disk, or the loop could
// run forever.
HRESULT Escreve(int fd, const std::string& texto)
{
  std::size_t escrito = 0;
  while (escrito < texto.size()) {
    const ssize_t n = ::write(fd, texto.data() + escrito, texto.size() - escrito);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return ErroDoSistema(n < 0 ? errno : ENOSPC);
    escrito += static_cast<std::size_t>(n);
  }
  return S_OK;
}

HRESULT LeTudo(const std::string& caminho, std::string& lido)
{
  Descritor arquivo(::open(caminho.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!arquivo.Aberto())
    return ErroDoSistema(errno);
  lido.clear();
  char bloco[65536];
  for (;;) {
    const ssize_t n = ::read(arquivo.Get(), bloco, sizeof bloco);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return ErroDoSistema(errno);
    if (n == 0)
      return S_OK;
    lido.append(bloco, static_cast<std::size_t>(n));
  }
}

}  // namespace

HRESULT GravaArquivoDIRF(const std::string& texto, std::string& nome, std::string& lido)
{
  std::string pasta;
  if (const HRESULT hr = PastaRelatorios(pasta); FAILED(hr))
    return hr;
  if (pasta.empty() || pasta.front() != '/')  // never the process's current folder
    return E_RELATORIOS_SEM_PASTA;

  // One return at a time in this process: each deletes its file before the
  // next can take the same second's name.
  static std::mutex vez;
  const std::lock_guard<std::mutex> guarda(vez);

  // Each taken name costs a second's wait, so the call gives up after about five seconds.
  for (int tentativa = 0; tentativa < TENTATIVAS_NOME; ++tentativa) {
    const std::string candidato = NomeAgora();
    const std::string caminho = pasta + candidato;
    Descritor arquivo(
        ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!arquivo.Aberto()) {
      if (errno != EEXIST)
        return ErroDoSistema(errno);
      Sleep(1000);  // another process holds this second's name
      continue;
    }
    // Made only once the exclusive open has succeeded, so a file that belongs to another process
    // is never deleted.
    const ArquivoDaChamada daChamada(caminho);
    if (const HRESULT hr = Escreve(arquivo.Get(), texto); FAILED(hr))
      return hr;
    // Closed by hand before reading back, because a late write error may show only here and the
    // destructor would lose it.
    if (!arquivo.Fecha())
      return ErroDoSistema(errno);
    if (const HRESULT hr = LeTudo(caminho, lido); FAILED(hr)) {
      // On failure the caller gets no half-read text; `nome` is set only on success.
      lido.clear();
      return hr;
    }
    nome = candidato;
    return S_OK;
  }
  return HRESULT_FROM_WIN32(ERROR_FILE_EXISTS);
}
