/*
 * Opens the file, then locks it; a failure at either step leaves its errno and no open descriptor.
 */
#include "com/TravaArquivo.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

TravaArquivo::TravaArquivo(const std::string& caminho, const Modo modo)
    : fd_(::open(caminho.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
{
  if (fd_ < 0) {
    erro_ = errno;
    return;
  }
  const int operacao = modo == SemEsperar ? LOCK_EX | LOCK_NB : LOCK_EX;
  while (::flock(fd_, operacao) == -1) {
    if (errno == EINTR)
      continue;
    // Kept before close, which may overwrite errno.
    erro_ = errno;
    ::close(fd_);
    fd_ = -1;
    return;
  }
}

TravaArquivo::~TravaArquivo()
{
  if (fd_ >= 0)
    ::close(fd_);
}
