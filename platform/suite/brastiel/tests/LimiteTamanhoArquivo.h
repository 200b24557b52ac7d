// Test support: a full disk, as a write sees it. While the object lives,
// files of this process may grow to `limite` bytes; past it a write fails
// with EFBIG (ERROR_DISK_FULL, 0x80070070), SIGXFSZ being ignored.
//
//   {
//     const LimiteTamanhoArquivo limite(64 * 1024);
//     EXPECT_EQ(montador.GeraRelatorio(), HRESULT_FROM_WIN32(ERROR_DISK_FULL));
//   }
#pragma once

#include <signal.h>
#include <sys/resource.h>

class LimiteTamanhoArquivo {
 public:
  explicit LimiteTamanhoArquivo(rlim_t limite) {
    getrlimit(RLIMIT_FSIZE, &anterior_);
    sinalAnterior_ = signal(SIGXFSZ, SIG_IGN);
    rlimit novo = anterior_;
    novo.rlim_cur = limite;
    setrlimit(RLIMIT_FSIZE, &novo);
  }
  ~LimiteTamanhoArquivo() {
    setrlimit(RLIMIT_FSIZE, &anterior_);
    signal(SIGXFSZ, sinalAnterior_);
  }
  LimiteTamanhoArquivo(const LimiteTamanhoArquivo&) = delete;
  LimiteTamanhoArquivo& operator=(const LimiteTamanhoArquivo&) = delete;

 private:
  rlimit anterior_{};
  sighandler_t sinalAnterior_ = SIG_DFL;
};
