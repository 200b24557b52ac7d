/*
 * Turns a Windows program name and its arguments into a posix_spawn call. LocalizaPrograma finds
 * the file, VetorArgumentos lays out argv, and after the spawn a detached thread reaps the child.
 * WinExec and ShellExecuteExA both go through IniciaPrograma; CreateProcessA spawns on its own,
 * since it can let descriptors through and gives back handles to the child. Errors travel between
 * the functions as Win32 codes, and ShellExecuteExA and CreateProcessA also store them as the last
 * error.
 */
#include "win32/Processos.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "win32/Caminhos.h"
#include "win32/LastError.h"
#include "win32/LinhaComando.h"
#include "win32/Pipes.h"

// Handed to posix_spawn, so a child starts with this process's environment as it stands then.
extern char** environ;

namespace {

constexpr DWORD ERROR_GEN_FAILURE = 31;
constexpr char EXTENSAO_EXE[] = ".exe";

// Folds A to Z and nothing else, whatever the locale; accented letters must match byte for byte.
bool IgualSemCaixa(std::string_view a, std::string_view b)
{
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto minuscula = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (minuscula(a[i]) != minuscula(b[i]))
      return false;
  }
  return true;
}

// The names to try, in order: without ".exe" first, then as written.
std::vector<std::string> NomesCandidatos(std::string_view programa)
{
  std::vector<std::string> nomes;
  const std::size_t tamanhoExtensao = sizeof EXTENSAO_EXE - 1;
  // "Prog.EXE" gives "Prog" and then "Prog.EXE", while "Prog" gives itself alone. The name must be
  // longer than the extension, so a bare ".exe" does not produce an empty candidate.
  if (programa.size() > tamanhoExtensao &&
      IgualSemCaixa(programa.substr(programa.size() - tamanhoExtensao), EXTENSAO_EXE))
    nomes.emplace_back(programa.substr(0, programa.size() - tamanhoExtensao));
  nomes.emplace_back(programa);
  return nomes;
}

// A colon counts too, so "C:prog" is looked up as a path and not in the module folders.
bool NomeSimples(std::string_view programa) { return programa.find_first_of("\\/:") == std::string_view::npos; }

// With the error_code form a missing or unreachable path is false instead of an exception.
// Permission to execute is not tested here; a file without it fails later, in posix_spawn.
bool ArquivoComum(const std::string& caminho)
{
  std::error_code erro;
  return std::filesystem::is_regular_file(caminho, erro);
}

// Empty pieces are skipped, so "/a::/b" gives "/a" and "/b". The variable is read at each search,
// and when it is unset no bare name can be found.
std::vector<std::string> PastasModulos()
{
  std::vector<std::string> pastas;
  const char* lista = std::getenv("TRAVESSOL_MODULOS");
  if (lista == nullptr)
    return pastas;
  std::string_view resto(lista);
  while (!resto.empty()) {
    const std::size_t fim = resto.find(':');
    if (const std::string_view pasta = resto.substr(0, fim); !pasta.empty())
      pastas.emplace_back(pasta);
    resto = fim == std::string_view::npos ? std::string_view() : resto.substr(fim + 1);
  }
  return pastas;
}

// Folders form the outer loop, so an earlier folder wins even when it has just the ".exe" form and
// a later one has the name without it.
std::optional<std::string> LocalizaNasPastasModulos(std::string_view programa, DWORD& erro)
{
  const std::vector<std::string> nomes = NomesCandidatos(programa);
  for (const std::string& pasta : PastasModulos())
    for (const std::string& nome : nomes)
      if (std::string caminho = NomeNaPastaLinux(pasta, nome); ArquivoComum(caminho))
        return caminho;
  erro = ERROR_FILE_NOT_FOUND;
  return std::nullopt;
}

std::optional<std::string> LocalizaPeloCaminho(std::string_view programa, DWORD& erro)
{
  std::optional<std::string> ultimo;
  for (const std::string& nome : NomesCandidatos(programa)) {
    ultimo = ParaCaminhoLinux(nome);
    if (ultimo && ArquivoComum(*ultimo))
      return ultimo;
  }
  // `ultimo` now holds the name as written, mapped to Linux, and its parent folder decides the
  // error. A name that could not be mapped counts as a missing folder.
  std::error_code falha;
  const bool pastaExiste =
      ultimo && std::filesystem::is_directory(std::filesystem::path(*ultimo).parent_path(), falha);
  erro = pastaExiste ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
  return std::nullopt;
}

// posix_spawn returns its error code instead of setting errno, so callers pass that result here.
// Unlike ErroWin32DeErrno, this mapping knows the codes for a file that is no valid executable,
// and anything unlisted becomes ERROR_GEN_FAILURE.
DWORD ErroDoSpawn(int codigo)
{
  switch (codigo) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case ENOEXEC:
    case ELIBBAD:
      return ERROR_BAD_FORMAT;
    case EACCES:
    case EPERM:
      return ERROR_ACCESS_DENIED;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_GEN_FAILURE;
  }
}

// The child is not waited for by the caller: a detached thread reaps it.
void RecolheAoTerminar(pid_t filho)
{
  // Without the wait a finished child would remain as a zombie. The pid is captured by value
  // because this function returns long before the child ends. The exit status is discarded.
  std::thread([filho] {
    int estado = 0;
    while (::waitpid(filho, &estado, 0) == -1 && errno == EINTR) {
    }
  }).detach();
}

HINSTANCE ComoInstancia(DWORD valor) { return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(valor)); }

// The file actions of a child that inherits no descriptor above the
// standard ones.
class SemHerancaDeHandles {
 public:
  // The actions run in the child before exec and close descriptors 3 and up there, even those made
  // inheritable by DuplicateHandle. This process's own descriptors stay open.
  SemHerancaDeHandles()
  {
    ::posix_spawn_file_actions_init(&acoes_);
    ::posix_spawn_file_actions_addclosefrom_np(&acoes_, 3);
  }
  ~SemHerancaDeHandles() { ::posix_spawn_file_actions_destroy(&acoes_); }
  // A copy would destroy the same actions twice.
  SemHerancaDeHandles(const SemHerancaDeHandles&) = delete;
  SemHerancaDeHandles& operator=(const SemHerancaDeHandles&) = delete;

  const posix_spawn_file_actions_t* Acoes() const { return &acoes_; }

 private:
  posix_spawn_file_actions_t acoes_;
};

// A handle that stands for the child (a process descriptor, or its /proc
// folder where those are missing); null when neither can be had.
HANDLE HandleDoProcesso(pid_t filho)
{
  int descritor = static_cast<int>(::syscall(SYS_pidfd_open, filho, 0));
  if (descritor >= 0)
    ::fcntl(descritor, F_SETFD, FD_CLOEXEC);
  else
    descritor = ::open(("/proc/" + std::to_string(filho)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descritor < 0)
    return nullptr;
  const HANDLE handle = RegistraObjetoKernel(std::make_shared<ObjetoKernel>(descritor));
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

// The pointers borrow the strings' own buffers, so `argumentos` must stay alive and unchanged
// until the spawn returns. The closing null marks the end of argv.
std::vector<char*> VetorArgumentos(std::vector<std::string>& argumentos)
{
  std::vector<char*> argv;
  for (std::string& argumento : argumentos)
    argv.push_back(argumento.data());
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

// `erro` is written just on failure, so callers set it to ERROR_SUCCESS beforehand.
std::optional<std::string> LocalizaPrograma(std::string_view programa, DWORD& erro)
{
  if (programa.empty()) {
    erro = ERROR_FILE_NOT_FOUND;
    return std::nullopt;
  }
  return NomeSimples(programa) ? LocalizaNasPastasModulos(programa, erro) : LocalizaPeloCaminho(programa, erro);
}

DWORD IniciaPrograma(std::string_view programa, const std::vector<std::string>& argumentos)
{
  DWORD erro = ERROR_SUCCESS;
  const std::optional<std::string> executavel = LocalizaPrograma(programa, erro);
  if (!executavel)
    return erro;
  // argv needs writable text, hence the copies. The list must be complete before VetorArgumentos,
  // since growing it afterwards could move the strings.
  std::vector<std::string> copias{std::string(programa)};
  copias.insert(copias.end(), argumentos.begin(), argumentos.end());
  std::vector<char*> argv = VetorArgumentos(copias);

  IgnoraSigpipe();
  const SemHerancaDeHandles semHeranca;
  pid_t filho = 0;
  if (const int codigo = ::posix_spawn(&filho, executavel->c_str(), semHeranca.Acoes(), nullptr, argv.data(), environ);
      codigo != 0)
    return ErroDoSpawn(codigo);
  RecolheAoTerminar(filho);
  return ERROR_SUCCESS;
}

UINT WinExec(LPCSTR linhaComando, UINT /*mostra*/)
{
  std::vector<std::string> argumentos = DivideLinhaComando(linhaComando != nullptr ? linhaComando : "");
  if (argumentos.empty())
    return ERROR_FILE_NOT_FOUND;
  // Taken out before the erase, which would otherwise destroy the program's name.
  const std::string programa = std::move(argumentos.front());
  argumentos.erase(argumentos.begin());
  const DWORD erro = IniciaPrograma(programa, argumentos);
  if (erro == ERROR_SUCCESS)
    return WINEXEC_SUCESSO;
  // Lack of memory becomes 0, as WinExec callers expect. The other codes that can arrive here end
  // at ERROR_GEN_FAILURE, 31, so a failure does not pass the "above 31" test for success.
  return erro == ERROR_NOT_ENOUGH_MEMORY ? 0 : erro;
}

BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info)
{
  // The order matters: the pointer is tested before the size, and the size before the fields that
  // depend on it.
  const bool valido = info != nullptr && info->cbSize == sizeof(SHELLEXECUTEINFOA) && info->lpFile != nullptr &&
                      info->lpDirectory == nullptr &&
                      (info->lpVerb == nullptr || IgualSemCaixa(info->lpVerb, "open"));
  if (!valido) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const DWORD erro = IniciaPrograma(info->lpFile, DivideParametros(info->lpParameters != nullptr ? info->lpParameters : ""));
  // On failure this holds the plain error code, so lack of memory is not turned into 0 as in
  // WinExec. A structure refused above keeps its old hInstApp.
  info->hInstApp = ComoInstancia(erro == ERROR_SUCCESS ? WINEXEC_SUCESSO : erro);
  if (erro != ERROR_SUCCESS) {
    SetLastError(erro);
    return FALSE;
  }
  return TRUE;
}

BOOL CreateProcessA(LPCSTR aplicacao, LPSTR linhaComando, LPSECURITY_ATTRIBUTES /*atributosProcesso*/,
                    LPSECURITY_ATTRIBUTES /*atributosThread*/, BOOL herdaHandles, DWORD flags, LPVOID ambiente,
                    LPCSTR pastaAtual, STARTUPINFOA* inicio, PROCESS_INFORMATION* informacao)
{
  if (aplicacao == nullptr || flags != 0 || ambiente != nullptr || pastaAtual != nullptr || inicio == nullptr ||
      inicio->cb != sizeof(STARTUPINFOA) || informacao == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD erro = ERROR_SUCCESS;
  const std::optional<std::string> executavel = LocalizaPrograma(aplicacao, erro);
  if (!executavel) {
    SetLastError(erro);
    return FALSE;
  }
  // The program to run was already settled by `aplicacao`; the command line supplies nothing but
  // argv.
  std::vector<std::string> argumentos = DivideLinhaComando(linhaComando != nullptr ? linhaComando : "");
  if (argumentos.empty())
    argumentos.emplace_back(aplicacao);
  std::vector<char*> argv = VetorArgumentos(argumentos);

  IgnoraSigpipe();
  const SemHerancaDeHandles semHeranca;
  pid_t filho = 0;
  // Null file actions let through every descriptor without close-on-exec, whether or not it has a
  // handle in the table.
  if (const int codigo = ::posix_spawn(&filho, executavel->c_str(), herdaHandles ? nullptr : semHeranca.Acoes(),
                                       nullptr, argv.data(), environ);
      codigo != 0) {
    SetLastError(ErroDoSpawn(codigo));
    return FALSE;
  }
  // Both handles must be made before RecolheAoTerminar: until the child is reaped its pid cannot
  // pass to another process. Each has a descriptor of its own, so the caller closes them
  // separately, and either may be null although the start succeeded.
  informacao->hProcess = HandleDoProcesso(filho);
  informacao->hThread = HandleDoProcesso(filho);
  informacao->dwProcessId = static_cast<DWORD>(filho);
  informacao->dwThreadId = static_cast<DWORD>(filho);
  RecolheAoTerminar(filho);
  return TRUE;
}
