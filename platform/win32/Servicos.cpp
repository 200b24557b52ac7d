/*
 * Keeps services as registry entries and carries stop requests to them as POSIX signals. The
 * control calls check their handle against a set of live ones and find the entry by name each
 * time. On the running side, the dispatcher publishes a local object through g_servico, records
 * the process id, starts the signal watcher and calls the service main, which registers its
 * handler and reports its state while that object is published. A stop therefore goes from
 * ControlService as SIGTERM to the service's process, through a pipe to the watcher thread, and
 * from there into the handler.
 */
#include "win32/Servicos.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "win32/ChaveAberta.h"
#include "win32/Registry.h"
#include <strings.h>

// A handle holds no open registry key, just its kind and the service name, so an entry deleted in
// the meantime shows up as an error in the next call that looks for it.
struct SC_HANDLE__ {
  bool gerenciador = false;
  std::string nome;  // service handles
};

namespace {

constexpr const char* kServicos = "SYSTEM\\CurrentControlSet\\Services";
constexpr const char* kProcessId = "ProcessId";

// The handles given out and not yet closed.
struct HandlesAbertos {
  // Guards vivos, since handles may be opened and closed from several threads.
  std::mutex mutex;
  std::set<const SC_HANDLE__*> vivos;
};

// The set is built on first use, so a call made during static initialisation elsewhere still finds
// it ready.
HandlesAbertos& Abertos()
{
  static HandlesAbertos abertos;
  return abertos;
}

SC_HANDLE NovoHandle(bool gerenciador, std::string nome)
{
  auto* handle = new SC_HANDLE__{gerenciador, std::move(nome)};
  HandlesAbertos& abertos = Abertos();
  const std::lock_guard<std::mutex> trava(abertos.mutex);
  abertos.vivos.insert(handle);
  return handle;
}

// The pointer is looked up before it is read, so a null or closed handle is refused without being
// dereferenced. The kind must match as well: a service handle given where the manager is expected
// fails.
bool HandleValido(SC_HANDLE handle, bool gerenciador)
{
  HandlesAbertos& abertos = Abertos();
  const std::lock_guard<std::mutex> trava(abertos.mutex);
  return abertos.vivos.count(handle) != 0 && handle->gerenciador == gerenciador;
}

bool Vazio(LPCSTR texto) { return texto == nullptr || *texto == '\0'; }

bool Falha(DWORD erro)
{
  SetLastError(erro);
  return false;
}

std::string CaminhoEntrada(const std::string& nome) { return std::string(kServicos) + "\\" + nome; }

// Opens the service's entry; null with the last error set when it fails.
ChaveAberta AbreEntrada(const std::string& nome, REGSAM acesso)
{
  HKEY chave = nullptr;
  const LONG erro = RegOpenKeyExA(HKEY_LOCAL_MACHINE, CaminhoEntrada(nome).c_str(), 0, acesso, &chave);
  if (erro != ERROR_SUCCESS) {
    // Only the missing key gets a service error of its own; the other registry results are already
    // Win32 codes and pass through.
    SetLastError(erro == ERROR_FILE_NOT_FOUND ? ERROR_SERVICE_DOES_NOT_EXIST : static_cast<DWORD>(erro));
    return nullptr;
  }
  return ChaveAberta(chave);
}

LONG GravaTexto(HKEY chave, LPCSTR nome, DWORD tipo, const std::string& texto)
{
  // The size counts the ending null, as registry strings are stored with it: "abc" takes 4 bytes.
  return RegSetValueExA(chave, nome, 0, tipo, reinterpret_cast<const BYTE*>(texto.c_str()),
                        static_cast<DWORD>(texto.size() + 1));
}

LONG GravaNumero(HKEY chave, LPCSTR nome, DWORD numero)
{
  return RegSetValueExA(chave, nome, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&numero), sizeof numero);
}

// `numero` is meaningful only when this returns true; a value of another type is refused even if
// its bytes fit.
bool LeNumero(HKEY chave, LPCSTR nome, DWORD& numero)
{
  DWORD tipo = 0;
  DWORD tamanho = sizeof numero;
  return RegQueryValueExA(chave, nome, nullptr, &tipo, reinterpret_cast<BYTE*>(&numero), &tamanho) ==
             ERROR_SUCCESS &&
         tipo == REG_DWORD;
}

// Asks for the size first and then reads into a buffer of that size. A missing, empty or
// unreadable value gives "", so callers cannot tell these cases apart.
std::string LeTexto(HKEY chave, LPCSTR nome)
{
  DWORD tamanho = 0;
  if (RegQueryValueExA(chave, nome, nullptr, nullptr, nullptr, &tamanho) != ERROR_SUCCESS || tamanho == 0)
    return {};
  std::string texto(tamanho, '\0');
  if (RegQueryValueExA(chave, nome, nullptr, nullptr, reinterpret_cast<BYTE*>(texto.data()), &tamanho) !=
      ERROR_SUCCESS)
    return {};
  // Drops the stored terminator and whatever follows it: 4 bytes read for "abc" become a string of
  // 3.
  texto.resize(std::strlen(texto.c_str()));
  return texto;
}

// The size of a list of names each ended by a null, the list by one more.
DWORD TamanhoLista(LPCSTR lista)
{
  if (lista == nullptr)
    return 0;
  LPCSTR fim = lista;
  // Each turn skips one name and its null, and the empty name ends the list. For "a", "bc" and the
  // final null, `fim` moves by 2 and then by 3, and the answer is 5 + 1 = 6 bytes.
  while (*fim != '\0')
    fim += std::strlen(fim) + 1;
  return static_cast<DWORD>(fim - lista + 1);
}

// The program a running process executes ("" when it is gone).
std::string ExecutavelDoProcesso(DWORD pid)
{
  const std::string link = "/proc/" + std::to_string(pid) + "/exe";
  char caminho[4096];
  // readlink writes no ending null, so the string below is built from the length it returns.
  const ssize_t lidos = readlink(link.c_str(), caminho, sizeof caminho - 1);
  if (lidos <= 0)
    return {};
  std::string executavel(caminho, static_cast<std::size_t>(lidos));
  constexpr std::string_view kApagado = " (deleted)";
  // Linux adds this suffix once the program's file has been removed or replaced. Without the cut,
  // a service still running after its file was replaced would no longer match its ImagePath.
  if (executavel.ends_with(kApagado))
    executavel.resize(executavel.size() - kApagado.size());
  return executavel;
}

// The process the entry says runs the service, when it still runs its
// program (a stale id is never signalled).
bool ProcessoDoServico(HKEY entrada, DWORD& pid)
{
  // Zero must not get through: kill with pid 0 signals the caller's whole process group.
  if (!LeNumero(entrada, kProcessId, pid) || pid == 0)
    return false;
  const std::string executavel = ExecutavelDoProcesso(pid);
  // The comparison is exact text, so ImagePath matches only as the bare, resolved path the kernel
  // reports. An unreadable link gives "", which must not be taken as equal to a missing ImagePath.
  return !executavel.empty() && executavel == LeTexto(entrada, "ImagePath");
}

// Tells systemd, when it started us, one notification datagram.
void NotificaSystemd(const std::string& texto)
{
  const char* destino = std::getenv("NOTIFY_SOCKET");
  if (Vazio(destino))
    return;
  sockaddr_un endereco{};
  endereco.sun_family = AF_UNIX;
  const std::size_t tamanho = std::strlen(destino);
  // A name that does not fit is dropped, since a shortened one would address a different socket.
  if (tamanho >= sizeof endereco.sun_path)
    return;
  std::memcpy(endereco.sun_path, destino, tamanho);
  // A leading '@' stands for the null byte that marks an abstract address on Linux.
  if (destino[0] == '@')
    endereco.sun_path[0] = '\0';  // abstract namespace
  const int soquete = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (soquete < 0)
    return;
  // The length covers just the bytes of the name. In an abstract address every byte counts, so
  // passing the size of the whole structure would name another socket. The result is ignored: a
  // lost notification does not stop the service.
  sendto(soquete, texto.data(), texto.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&endereco),
         static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + tamanho));
  close(soquete);
}

const char* NomeEstado(DWORD estado)
{
  switch (estado) {
    case SERVICE_STOPPED:
      return "Stopped";
    case SERVICE_START_PENDING:
      return "Start pending";
    case SERVICE_STOP_PENDING:
      return "Stop pending";
    case SERVICE_RUNNING:
      return "Running";
    default:
      return "Other";
  }
}

// Write end of the pipe that carries stop signals to the watcher thread.
constinit std::atomic<int> g_avisoSinal{-1};

// Runs inside the signal, where only async-signal-safe work is allowed, so it writes one byte to
// the pipe and leaves the service's handler to the watcher thread.
extern "C" void AoReceberSinal(int)
{
  const int destino = g_avisoSinal.load();
  if (destino >= 0) {
    // write may change errno, and the interrupted code may be about to read its own value.
    const int erroAnterior = errno;
    const char parar = 'S';
    [[maybe_unused]] const ssize_t escritos = write(destino, &parar, 1);
    errno = erroAnterior;
  }
}

// The service running in this process: its handler and state.
struct ServicoEmExecucao {
  std::string nome;
  // Null until the service main registers a handler. It is atomic because the registering thread
  // stores it while the watcher thread reads it.
  std::atomic<LPHANDLER_FUNCTION> tratador{nullptr};
  std::atomic<DWORD> estado{SERVICE_STOPPED};
};

// Points to the dispatcher's local object while a service runs and is null otherwise. It also
// serves as the claim that allows one running service per process.
constinit std::atomic<ServicoEmExecucao*> g_servico{nullptr};

// While alive: SIGTERM and SIGINT become SERVICE_CONTROL_STOP for the
// service's handler, delivered on a thread of its own.
class VigiaSinais {
 public:
  // The order matters: the pipe exists and its write end is published before the signal actions
  // are installed, so the first signal already has somewhere to go. A byte written before the
  // thread starts waits in the pipe.
  explicit VigiaSinais(ServicoEmExecucao& servico) : m_servico(servico)
  {
    if (pipe2(m_pipe, O_CLOEXEC) != 0) {
      // Marks the object as inactive: the signals keep their former actions and the destructor has
      // nothing to undo.
      m_pipe[0] = m_pipe[1] = -1;
      return;
    }
    g_avisoSinal.store(m_pipe[1]);
    struct sigaction acao {};
    acao.sa_handler = AoReceberSinal;
    sigemptyset(&acao.sa_mask);
    // Lets restartable system calls in the service resume after the signal instead of failing with
    // EINTR.
    acao.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &acao, &m_anteriorTerm);
    sigaction(SIGINT, &acao, &m_anteriorInt);
    m_thread = std::thread([this] { Vigia(); });
  }

  // Restores the former signal actions and withdraws the descriptor first, then wakes the thread
  // with 'F' and joins it. The pipe is closed last, as the thread reads from it until the join;
  // the join also waits for a handler call in progress.
  ~VigiaSinais()
  {
    if (m_pipe[1] < 0)
      return;
    sigaction(SIGTERM, &m_anteriorTerm, nullptr);
    sigaction(SIGINT, &m_anteriorInt, nullptr);
    g_avisoSinal.store(-1);
    const char fim = 'F';
    [[maybe_unused]] const ssize_t escritos = write(m_pipe[1], &fim, 1);
    m_thread.join();
    close(m_pipe[0]);
    close(m_pipe[1]);
  }

  VigiaSinais(const VigiaSinais&) = delete;
  VigiaSinais& operator=(const VigiaSinais&) = delete;

 private:
  void Vigia()
  {
    for (;;) {
      char aviso = 0;
      const ssize_t lidos = read(m_pipe[0], &aviso, 1);
      if (lidos < 0 && errno == EINTR)
        continue;
      // 'F', end of file or a read error ends the thread; another byte is a stop request. Each
      // byte is handled separately, so two signals call the handler twice.
      if (lidos <= 0 || aviso == 'F')
        return;
      if (const LPHANDLER_FUNCTION tratador = m_servico.tratador.load())
        tratador(SERVICE_CONTROL_STOP);
    }
  }

  ServicoEmExecucao& m_servico;
  int m_pipe[2] = {-1, -1};
  struct sigaction m_anteriorTerm {};
  struct sigaction m_anteriorInt {};
  std::thread m_thread;
};

// Keeps the process id in the service's entry while it runs.
class ProcessoRegistrado {
 public:
  // If the entry cannot be opened, the service still runs, but without a recorded process id. The
  // key stays open for the object's whole life, so the destructor can remove the value through it.
  explicit ProcessoRegistrado(const std::string& nome) : m_entrada(AbreEntrada(nome, KEY_ALL_ACCESS))
  {
    if (m_entrada != nullptr)
      GravaNumero(m_entrada.get(), kProcessId, static_cast<DWORD>(getpid()));
  }
  ~ProcessoRegistrado()
  {
    if (m_entrada != nullptr)
      RegDeleteValueA(m_entrada.get(), kProcessId);
  }
  ProcessoRegistrado(const ProcessoRegistrado&) = delete;
  ProcessoRegistrado& operator=(const ProcessoRegistrado&) = delete;

 private:
  ChaveAberta m_entrada;
};

// TRAVESSOL_SERVICO decides alone when it is set: if it names another service the answer is false,
// even with NOTIFY_SOCKET present. NOTIFY_SOCKET carries no service name, so on its own it accepts
// whatever name the table has.
bool IniciadoComoServico(const char* nome)
{
  const char* servico = std::getenv("TRAVESSOL_SERVICO");
  if (!Vazio(servico))
    return strcasecmp(servico, nome) == 0;
  return !Vazio(std::getenv("NOTIFY_SOCKET"));
}

}  // namespace

SC_HANDLE OpenSCManagerA(LPCSTR maquina, LPCSTR banco, DWORD)
{
  if (!Vazio(maquina)) {
    SetLastError(RPC_S_SERVER_UNAVAILABLE);
    return nullptr;
  }
  // Unlike `maquina`, an empty `banco` is not the same as null and is refused.
  if (banco != nullptr && strcasecmp(banco, "ServicesActive") != 0) {
    SetLastError(ERROR_INVALID_NAME);
    return nullptr;
  }
  return NovoHandle(true, {});
}

SC_HANDLE CreateServiceA(SC_HANDLE gerenciador, LPCSTR nome, LPCSTR nomeExibido, DWORD, DWORD tipo, DWORD inicio,
                         DWORD controleErro, LPCSTR executavel, LPCSTR, LPDWORD, LPCSTR dependencias, LPCSTR conta,
                         LPCSTR)
{
  if (!HandleValido(gerenciador, true)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // A backslash would turn the name into a path of nested keys, so the entry would not sit
  // directly under Services.
  if (Vazio(nome) || std::strchr(nome, '\\') != nullptr || Vazio(executavel)) {
    SetLastError(ERROR_INVALID_NAME);
    return nullptr;
  }
  HKEY criada = nullptr;
  DWORD disposicao = 0;
  // One call both creates the key and tells whether it was new, which leaves no gap between
  // checking the name and taking it.
  const LONG erro = RegCreateKeyExA(HKEY_LOCAL_MACHINE, CaminhoEntrada(nome).c_str(), 0, nullptr,
                                    REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &criada, &disposicao);
  if (erro != ERROR_SUCCESS) {
    SetLastError(static_cast<DWORD>(erro));
    return nullptr;
  }
  const ChaveAberta entrada(criada);
  if (disposicao == REG_OPENED_EXISTING_KEY) {
    SetLastError(ERROR_SERVICE_EXISTS);
    return nullptr;
  }
  // Each write runs only if the ones before it succeeded, so `gravacao` ends up holding the first
  // error.
  LONG gravacao = GravaNumero(entrada.get(), "Type", tipo);
  if (gravacao == ERROR_SUCCESS)
    gravacao = GravaNumero(entrada.get(), "Start", inicio);
  if (gravacao == ERROR_SUCCESS)
    gravacao = GravaNumero(entrada.get(), "ErrorControl", controleErro);
  if (gravacao == ERROR_SUCCESS)
    gravacao = GravaTexto(entrada.get(), "ImagePath", REG_EXPAND_SZ, executavel);
  if (gravacao == ERROR_SUCCESS && dependencias != nullptr && *dependencias != '\0')
    gravacao = RegSetValueExA(entrada.get(), "DependOnService", 0, REG_MULTI_SZ,
                              reinterpret_cast<const BYTE*>(dependencias), TamanhoLista(dependencias));
  if (gravacao == ERROR_SUCCESS)
    gravacao = GravaTexto(entrada.get(), "ObjectName", REG_SZ, Vazio(conta) ? "LocalSystem" : conta);
  if (gravacao == ERROR_SUCCESS)
    gravacao = GravaTexto(entrada.get(), "DisplayName", REG_SZ, Vazio(nomeExibido) ? nome : nomeExibido);
  if (gravacao != ERROR_SUCCESS) {
    // Removes the half-written entry; left behind, it would make the next attempt fail with
    // ERROR_SERVICE_EXISTS.
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, CaminhoEntrada(nome).c_str());
    SetLastError(static_cast<DWORD>(gravacao));
    return nullptr;
  }
  return NovoHandle(false, nome);
}

SC_HANDLE OpenServiceA(SC_HANDLE gerenciador, LPCSTR nome, DWORD)
{
  if (!HandleValido(gerenciador, true)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (Vazio(nome) || std::strchr(nome, '\\') != nullptr) {
    SetLastError(ERROR_INVALID_NAME);
    return nullptr;
  }
  // Opened just to learn that the entry exists and closed at once. AbreEntrada has already set the
  // last error on failure.
  if (AbreEntrada(nome, KEY_READ) == nullptr)
    return nullptr;
  return NovoHandle(false, nome);
}

BOOL ControlService(SC_HANDLE servico, DWORD controle, LPSERVICE_STATUS estado)
{
  if (!HandleValido(servico, false))
    return Falha(ERROR_INVALID_HANDLE);
  if (estado == nullptr)
    return Falha(ERROR_INVALID_PARAMETER);
  // The entry is looked up before the control is examined, so a deleted service answers
  // ERROR_SERVICE_DOES_NOT_EXIST whatever the control is.
  const ChaveAberta entrada = AbreEntrada(servico->nome, KEY_READ);
  if (entrada == nullptr)
    return FALSE;
  if (controle != SERVICE_CONTROL_STOP)
    return Falha(ERROR_INVALID_SERVICE_CONTROL);
  DWORD pid = 0;
  // A signal that cannot be delivered is reported like a service that is not running. On success
  // nothing waits for the process to end, which is why the state answered is stop pending.
  if (!ProcessoDoServico(entrada.get(), pid) || kill(static_cast<pid_t>(pid), SIGTERM) != 0)
    return Falha(ERROR_SERVICE_NOT_ACTIVE);
  *estado = SERVICE_STATUS{SERVICE_WIN32_OWN_PROCESS, SERVICE_STOP_PENDING, SERVICE_ACCEPT_STOP, 0, 0, 0, 0};
  return TRUE;
}

BOOL DeleteService(SC_HANDLE servico)
{
  if (!HandleValido(servico, false))
    return Falha(ERROR_INVALID_HANDLE);
  const LONG erro = RegDeleteKeyA(HKEY_LOCAL_MACHINE, CaminhoEntrada(servico->nome).c_str());
  if (erro != ERROR_SUCCESS)
    return Falha(erro == ERROR_FILE_NOT_FOUND ? ERROR_SERVICE_DOES_NOT_EXIST : static_cast<DWORD>(erro));
  return TRUE;
}

BOOL CloseServiceHandle(SC_HANDLE handle)
{
  {
    HandlesAbertos& abertos = Abertos();
    const std::lock_guard<std::mutex> trava(abertos.mutex);
    // The erase under the lock decides who frees the handle: a second close of the same one finds
    // nothing and fails instead of deleting it twice.
    if (abertos.vivos.erase(handle) == 0)
      return Falha(ERROR_INVALID_HANDLE);
  }
  delete handle;
  return TRUE;
}

BOOL StartServiceCtrlDispatcherA(const SERVICE_TABLE_ENTRYA* tabela)
{
  // Only the first row of the table is looked at; further rows are ignored.
  if (tabela == nullptr || Vazio(tabela[0].lpServiceName) || tabela[0].lpServiceProc == nullptr)
    return Falha(ERROR_INVALID_PARAMETER);
  if (!IniciadoComoServico(tabela[0].lpServiceName))
    return Falha(ERROR_FAILED_SERVICE_CONTROLLER_CONNECT);

  ServicoEmExecucao servico;
  servico.nome = tabela[0].lpServiceName;
  ServicoEmExecucao* nenhum = nullptr;
  // Succeeds only while the pointer is null, so a second dispatcher call made while a service runs
  // is refused.
  if (!g_servico.compare_exchange_strong(nenhum, &servico))
    return Falha(ERROR_FAILED_SERVICE_CONTROLLER_CONNECT);
  {
    // Destruction runs in reverse order: the watcher joins its thread first, so no handler call is
    // left, and then the process id is removed. Both end before g_servico is cleared and `servico`
    // goes out of scope.
    const ProcessoRegistrado processo(servico.nome);
    const VigiaSinais vigia(servico);
    LPSTR argumentos[] = {servico.nome.data(), nullptr};
    tabela[0].lpServiceProc(1, argumentos);
  }
  g_servico.store(nullptr);
  return TRUE;
}

SERVICE_STATUS_HANDLE RegisterServiceCtrlHandlerA(LPCSTR nome, LPHANDLER_FUNCTION tratador)
{
  ServicoEmExecucao* const servico = g_servico.load();
  if (servico == nullptr || Vazio(nome) || strcasecmp(nome, servico->nome.c_str()) != 0) {
    SetLastError(ERROR_SERVICE_DOES_NOT_EXIST);
    return nullptr;
  }
  if (tratador == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // From here on a stop signal reaches the handler; one that came earlier was read by the watcher
  // and dropped.
  servico->tratador.store(tratador);
  // The handle is the object's address under an opaque type, used only for comparison in
  // SetServiceStatus.
  return reinterpret_cast<SERVICE_STATUS_HANDLE>(servico);
}

BOOL SetServiceStatus(SERVICE_STATUS_HANDLE handle, LPSERVICE_STATUS estado)
{
  ServicoEmExecucao* const servico = g_servico.load();
  if (servico == nullptr || handle != reinterpret_cast<SERVICE_STATUS_HANDLE>(servico))
    return Falha(ERROR_INVALID_HANDLE);
  if (estado == nullptr)
    return Falha(ERROR_INVALID_PARAMETER);
  const DWORD atual = estado->dwCurrentState;
  servico->estado.store(atual);
  std::string aviso;
  if (atual == SERVICE_RUNNING)
    aviso = "READY=1\n";
  else if (atual == SERVICE_STOP_PENDING)
    aviso = "STOPPING=1\n";
  // Running sends "READY=1" and "STATUS=Running" on two lines of one datagram; stopped sends just
  // "STATUS=Stopped".
  NotificaSystemd(aviso + "STATUS=" + NomeEstado(atual));
  return TRUE;
}

DWORD EstadoServicoAtual()
{
  const ServicoEmExecucao* const servico = g_servico.load();
  return servico == nullptr ? SERVICE_STOPPED : servico->estado.load();
}
