/*
 * Keeps bytes in a descriptor that has no name in the folder once Cria returns. Acrescenta writes
 * with pwrite at the end given by tamanho_, and Le reads with pread, so neither depends on the
 * descriptor's own offset. tamanho_ grows only after all the pieces are written, which is why Le
 * never returns part of a failed append.
 */
#include "ArquivoTemporario.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <system_error>

#include "GravaRelatorio.h"
#include "win32/Arquivos.h"
#include "win32/Caminhos.h"

namespace {

std::string PastaTemporaria() {
  char pasta[MAX_PATH + 1] = {};
  const DWORD tamanho = GetTempPathA(sizeof pasta, pasta);
  // A result as large as the buffer means that the path did not fit, so the buffer is not used.
  if (tamanho == 0 || tamanho >= sizeof pasta) return "/tmp";
  const std::optional<std::string> linux = ParaCaminhoLinux(pasta);
  return linux && !linux->empty() ? *linux : std::string("/tmp");
}

int AbreArquivoSemNome(const std::string& pasta) {
  const int descritor = open(pasta.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
  // EISDIR is what a kernel without O_TMPFILE gives for opening a folder to write. Other errors,
  // such as a missing folder, are returned without the second try.
  if (descritor >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return descritor;
  // A file system without unnamed files: a named one, unlinked at once.
  std::string modelo = pasta + (pasta.ends_with('/') ? "" : "/") + ".linhas-XXXXXX";
  const int nomeado = mkostemp(modelo.data(), O_CLOEXEC);
  if (nomeado >= 0) unlink(modelo.c_str());
  return nomeado;
}

}  // namespace

std::unique_ptr<ArquivoTemporario> ArquivoTemporario::Cria() {
  IgnoraLimiteDeTamanho();
  const int descritor = AbreArquivoSemNome(PastaTemporaria());
  if (descritor < 0) return nullptr;
  return std::unique_ptr<ArquivoTemporario>(new ArquivoTemporario(descritor));
}

ArquivoTemporario::~ArquivoTemporario() { close(descritor_); }

bool ArquivoTemporario::Acrescenta(std::string_view bytes) { return Acrescenta(std::vector<std::string_view>{bytes}); }

bool ArquivoTemporario::Acrescenta(const std::vector<std::string_view>& pedacos) {
  std::size_t escritos = 0;
  for (const std::string_view bytes : pedacos) {
    for (std::size_t feitos = 0; feitos < bytes.size();) {
      // With 100 bytes kept, a first piece of 10 written and 4 bytes of the second done, the next
      // write goes to offset 114.
      const ssize_t n = pwrite(descritor_, bytes.data() + feitos, bytes.size() - feitos,
                               static_cast<off_t>(tamanho_ + escritos + feitos));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      feitos += static_cast<std::size_t>(n);
    }
    escritos += bytes.size();
  }
  tamanho_ += escritos;
  return true;
}

std::size_t ArquivoTemporario::Le(std::size_t posicao, std::size_t quantos, std::string& destino) const {
  // The position is compared first because the unsigned subtraction would wrap past the end. With
  // 100 bytes kept, 50 asked from 90 become 10.
  quantos = posicao < tamanho_ ? std::min(quantos, tamanho_ - posicao) : 0;
  const std::size_t antes = destino.size();
  destino.resize(antes + quantos);
  std::size_t lidos = 0;
  while (lidos < quantos) {
    const ssize_t n = pread(descritor_, destino.data() + antes + lidos, quantos - lidos,
                            static_cast<off_t>(posicao + lidos));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::system_error(errno, std::generic_category(), "ArquivoTemporario: read");
    if (n == 0) break;
    lidos += static_cast<std::size_t>(n);
  }
  // Drops the room that an early end of file left unfilled.
  destino.resize(antes + lidos);
  return lidos;
}
