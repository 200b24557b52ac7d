/*
 * Starts a local server's program detached from its client and watches for its end. Inicia locates
 * the program, spawns it with the attributes and file actions of AtributosServidor, and leaves a
 * background thread waiting on the process. That thread and the ServidorIniciado share one flag,
 * which is how Terminou answers without blocking.
 */
#include "com/ServidorIniciado.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <optional>
#include <thread>
#include <vector>

#include "win32/LastError.h"
#include "win32/Processos.h"

extern char** environ;

namespace {

constexpr DWORD ERROR_GEN_FAILURE = 31;

// Spawn attributes of a server: a new session, no blocked signal, and the
// signals a client may ignore back at their defaults.
class AtributosServidor {
 public:
  AtributosServidor()
  {
    posix_spawnattr_init(&atributos_);
    sigset_t nenhum;
    sigemptyset(&nenhum);
    sigset_t padrao;
    sigemptyset(&padrao);
    // An ignored signal stays ignored across exec, so without this the server would inherit the
    // client's choice.
    for (const int sinal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE})
      sigaddset(&padrao, sinal);
    posix_spawnattr_setsigmask(&atributos_, &nenhum);
    posix_spawnattr_setsigdefault(&atributos_, &padrao);
    // The session, mask and default signals take effect only through these flags; setting the
    // values above is not enough.
    posix_spawnattr_setflags(&atributos_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_init(&acoes_);
    // The client's pipes must not stay open for as long as the server lives.
    posix_spawn_file_actions_addopen(&acoes_, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&acoes_, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acoes_, 2, "/dev/null", O_WRONLY, 0);
  }
  ~AtributosServidor()
  {
    posix_spawn_file_actions_destroy(&acoes_);
    posix_spawnattr_destroy(&atributos_);
  }
  AtributosServidor(const AtributosServidor&) = delete;
  AtributosServidor& operator=(const AtributosServidor&) = delete;

  const posix_spawnattr_t* Atributos() const { return &atributos_; }
  const posix_spawn_file_actions_t* Acoes() const { return &acoes_; }

 private:
  posix_spawnattr_t atributos_;
  posix_spawn_file_actions_t acoes_;
};

}  // namespace

DWORD ServidorIniciado::Inicia(const std::string& programa, std::unique_ptr<ServidorIniciado>& servidor)
{
  DWORD erro = ERROR_SUCCESS;
  const std::optional<std::string> executavel = LocalizaPrograma(programa, erro);
  if (!executavel)
    return erro;
  // argv needs writable characters, hence the copy. The server sees the name as the caller gave
  // it, while the spawn uses the path that was found.
  std::string nome(programa);
  char* argv[] = {nome.data(), nullptr};
  const AtributosServidor atributos;
  pid_t pid = 0;
  // posix_spawn returns its error code instead of setting errno.
  if (const int codigo =
          ::posix_spawn(&pid, executavel->c_str(), atributos.Acoes(), atributos.Atributos(), argv, environ);
      codigo != 0)
    return codigo == EACCES || codigo == EPERM ? ERROR_ACCESS_DENIED : ERROR_GEN_FAILURE;
  // Shared ownership, because the detached thread may outlive the ServidorIniciado, or the other
  // way round.
  auto terminou = std::make_shared<std::atomic<bool>>(false);
  // Waiting here reaps the process, so it does not stay a zombie while the client runs on.
  std::thread([pid, terminou] {
    int estado = 0;
    while (::waitpid(pid, &estado, 0) == -1 && errno == EINTR) {
    }
    *terminou = true;
  }).detach();
  // The constructor is private, which rules out std::make_unique.
  servidor.reset(new ServidorIniciado(pid, std::move(terminou)));
  return ERROR_SUCCESS;
}
