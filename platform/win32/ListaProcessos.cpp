#include "win32/ListaProcessos.h"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

namespace {

// The id of a /proc entry; 0 when the entry is not a process.
DWORD IdDaEntrada(const std::string& nome) {
  DWORD id = 0;
  const auto [fim, erro] = std::from_chars(nome.data(), nome.data() + nome.size(), id);
  if (erro != std::errc{} || fim != nome.data() + nome.size()) return 0;
  return id;
}

// The program file of the process; the command name when the link cannot be
// read (another user's process, a kernel thread).
std::string CaminhoDoPrograma(const std::filesystem::path& pasta) {
  std::error_code erro;
  std::string programa = std::filesystem::read_symlink(pasta / "exe", erro).string();
  if (!erro && !programa.empty()) {
    constexpr std::string_view apagado = " (deleted)";
    if (programa.ends_with(apagado)) programa.resize(programa.size() - apagado.size());
    return programa;
  }
  std::ifstream comando(pasta / "comm");
  std::string nome;
  std::getline(comando, nome);
  return nome;
}

// Through the system calls: the C library's header of these lacks C linkage
// in some versions.
int AbrePidfd(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0u)); }
int SinalizaPidfd(int pidfd, int sinal) {
  return static_cast<int>(syscall(SYS_pidfd_send_signal, pidfd, sinal, nullptr, 0u));
}

// The pidfd of a process, as a kernel object: TerminateProcess signals
// through it, so a recycled id is never hit.
class ObjetoProcesso : public ObjetoKernel {
public:
  using ObjetoKernel::ObjetoKernel;
};

}  // namespace

std::string NomeDeProcesso(std::string_view caminho) {
  const auto barra = caminho.find_last_of("/\\");
  if (barra != std::string_view::npos) caminho.remove_prefix(barra + 1);
  const auto ponto = caminho.find_last_of('.');
  if (ponto != std::string_view::npos) caminho = caminho.substr(0, ponto);
  std::string nome(caminho);
  std::transform(nome.begin(), nome.end(), nome.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return nome;
}

std::vector<ProcessoSistema> ListaProcessosSistema() {
  std::vector<ProcessoSistema> processos;
  std::error_code erro;
  for (std::filesystem::directory_iterator entrada("/proc", erro), fim; !erro && entrada != fim;
       entrada.increment(erro)) {
    const DWORD id = IdDaEntrada(entrada->path().filename().string());
    if (id == 0) continue;
    std::string caminho = CaminhoDoPrograma(entrada->path());
    if (caminho.empty()) continue;  // ended while being read
    processos.push_back({NomeDeProcesso(caminho), id});
  }
  std::sort(processos.begin(), processos.end(),
            [](const ProcessoSistema& a, const ProcessoSistema& b) { return a.id < b.id; });
  return processos;
}

HANDLE OpenProcess(DWORD /*acesso*/, BOOL /*herdaHandle*/, DWORD id) {
  const pid_t pid = static_cast<pid_t>(id);
  if (pid <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const int descritor = AbrePidfd(pid);
  if (descritor < 0) {
    SetLastError(errno == ESRCH ? ERROR_INVALID_PARAMETER : ERROR_ACCESS_DENIED);
    return nullptr;
  }
  const HANDLE handle = RegistraObjetoKernel(std::make_shared<ObjetoProcesso>(descritor));
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

BOOL TerminateProcess(HANDLE processo, UINT /*codigoSaida*/) {
  const auto objeto = ObjetoKernelDe<ObjetoProcesso>(processo);
  if (!objeto) return FALSE;
  if (SinalizaPidfd(objeto->Descritor(), SIGKILL) != 0) {
    SetLastError(errno == ESRCH ? ERROR_INVALID_PARAMETER : ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}
