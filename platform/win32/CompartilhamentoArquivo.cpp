#include "win32/CompartilhamentoArquivo.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdint>
#include <optional>

#include "win32/LastError.h"
#include "win32/ObjetoKernel.h"

namespace {

// The record bytes lie at the very end of the offset range, where no data of
// the system's files ever reaches.
constexpr off_t basePosicoes = INT64_MAX - 15;

enum class Marca : off_t {
  temLeitura = 0,   // the description reads
  temEscrita = 1,   // the description writes
  negaLeitura = 2,  // it lets no one else read
  negaEscrita = 3,  // it lets no one else write
  guarda = 4,       // held while one opener checks and records
};

struct flock Trava(short tipo, Marca marca) {
  struct flock trava {};
  trava.l_type = tipo;
  trava.l_whence = SEEK_SET;
  trava.l_start = basePosicoes + static_cast<off_t>(marca);
  trava.l_len = 1;
  return trava;
}

int Fcntl(int descritor, int comando, struct flock& trava) {
  int resultado;
  do {
    resultado = fcntl(descritor, comando, &trava);
  } while (resultado < 0 && errno == EINTR);
  return resultado;
}

// Whether another description holds a record on the byte.
bool OutroTem(int descritor, Marca marca, DWORD& erro) {
  auto trava = Trava(F_WRLCK, marca);
  if (Fcntl(descritor, F_OFD_GETLK, trava) < 0) {
    erro = ErroWin32DeErrno(errno);
    return false;
  }
  return trava.l_type != F_UNLCK;
}

DWORD Registra(int descritor, Marca marca) {
  auto trava = Trava(F_RDLCK, marca);
  return Fcntl(descritor, F_OFD_SETLK, trava) < 0 ? ErroWin32DeErrno(errno) : ERROR_SUCCESS;
}

void RetiraRegistros(int descritor) {
  struct flock trava = Trava(F_UNLCK, Marca::temLeitura);
  trava.l_len = static_cast<off_t>(Marca::guarda);
  Fcntl(descritor, F_OFD_SETLK, trava);
}

// The guard byte, held for the life of the object when the description can
// take it (a write lock needs a writable description).
class Guarda {
public:
  explicit Guarda(int descritor) : m_descritor(descritor) {
    auto trava = Trava(F_WRLCK, Marca::guarda);
    m_tomada = Fcntl(m_descritor, F_OFD_SETLKW, trava) == 0;
  }
  Guarda(const Guarda&) = delete;
  Guarda& operator=(const Guarda&) = delete;
  ~Guarda() {
    if (!m_tomada) return;
    auto trava = Trava(F_UNLCK, Marca::guarda);
    Fcntl(m_descritor, F_OFD_SETLK, trava);
  }

private:
  int m_descritor;
  bool m_tomada = false;
};

struct Regra {
  bool aplica;      // this opener records `propria`
  Marca propria;
  Marca conflitante;  // a record of another opener that refuses this one
};

}  // namespace

DWORD ReservaCompartilhamento(int descritor, bool leitura, bool escrita, DWORD compartilhamento) {
  if (!leitura && !escrita) return ERROR_SUCCESS;

  const int modo = fcntl(descritor, F_GETFL);
  if (modo < 0) return ErroWin32DeErrno(errno);
  std::optional<Guarda> guarda;
  if ((modo & O_ACCMODE) != O_RDONLY) guarda.emplace(descritor);

  const Regra regras[] = {
      {leitura, Marca::temLeitura, Marca::negaLeitura},
      {escrita, Marca::temEscrita, Marca::negaEscrita},
      {(compartilhamento & FILE_SHARE_READ) == 0, Marca::negaLeitura, Marca::temLeitura},
      {(compartilhamento & FILE_SHARE_WRITE) == 0, Marca::negaEscrita, Marca::temEscrita},
  };
  for (const Regra& regra : regras) {
    if (!regra.aplica) continue;
    if (const DWORD erro = Registra(descritor, regra.propria); erro != ERROR_SUCCESS) return erro;
  }
  for (const Regra& regra : regras) {
    if (!regra.aplica) continue;
    DWORD erro = ERROR_SUCCESS;
    if (OutroTem(descritor, regra.conflitante, erro)) erro = ERROR_SHARING_VIOLATION;
    if (erro != ERROR_SUCCESS) {
      RetiraRegistros(descritor);
      return erro;
    }
  }
  return ERROR_SUCCESS;
}
