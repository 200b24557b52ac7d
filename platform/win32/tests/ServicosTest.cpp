/*
 * Drives the Windows service calls against a temporary registry: creating, opening, stopping and
 * deleting a service, and running its main function through the dispatcher. Results are checked
 * through return values, the last error and the service's registry entry, read as raw bytes. In
 * the last test the test process is itself the service: a callback asks for the stop while main
 * runs, the handler sets a flag, and main sees it and ends. Those callbacks take no context, so
 * they share static fields that the test must set before each dispatch.
 */
#include "win32/Servicos.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "win32/Registry.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"
#include "win32/tests/SystemdFalso.h"

namespace {

constexpr const char* kEntrada = "SYSTEM\\CurrentControlSet\\Services\\Teste";

std::string ProgramaAtual()
{
  char caminho[4096];
  // readlink adds no terminator, so the string is built from the length it returns; a failure
  // gives "".
  const ssize_t lidos = readlink("/proc/self/exe", caminho, sizeof caminho - 1);
  return std::string(caminho, lidos > 0 ? static_cast<std::size_t>(lidos) : 0);
}

// The raw bytes of a value of the entry ("" when it is missing).
std::string ValorDaEntrada(const char* nome, DWORD* tipo = nullptr)
{
  HKEY chave = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kEntrada, 0, KEY_READ, &chave) != ERROR_SUCCESS)
    return {};
  // A value over 512 bytes does not fit and comes back as "", just like a missing or an empty one.
  char dados[512];
  DWORD tamanho = sizeof dados;
  const LONG erro = RegQueryValueExA(chave, nome, nullptr, tipo, reinterpret_cast<BYTE*>(dados), &tamanho);
  RegCloseKey(chave);
  return erro == ERROR_SUCCESS ? std::string(dados, tamanho) : std::string();
}

std::string Numero(DWORD valor) { return std::string(reinterpret_cast<const char*>(&valor), sizeof valor); }

HandleServico CriaServico(const std::string& executavel)
{
  const HandleServico gerenciador(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
  // The literal's own terminator supplies the second zero that ends the dependency list, so
  // "RPCSS\0" is stored as the 7 bytes checked below.
  return HandleServico(CreateServiceA(gerenciador.get(), "Teste", "Teste", SERVICE_ALL_ACCESS,
                                      SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
                                      executavel.c_str(), nullptr, nullptr, "RPCSS\0", nullptr, nullptr));
}

}  // namespace

TEST(Servicos, CriarGravaAEntradaEUmaSegundaVezRecusa)
{
  TemporaryRegistry registro;
  ASSERT_NE(CriaServico("/opt/teste/prog"), nullptr);
  // The numbers match the arguments in CriaServico: own process 0x10, demand start 3, normal error
  // control 1. Lengths are given because a string built from a bare literal would stop at its
  // first zero byte and lose the terminators.
  const struct {
    const char* nome;
    DWORD tipo;
    std::string dados;
  } esperados[] = {
      {"Type", REG_DWORD, Numero(0x10)},
      {"Start", REG_DWORD, Numero(3)},
      {"ErrorControl", REG_DWORD, Numero(1)},
      {"ImagePath", REG_EXPAND_SZ, std::string("/opt/teste/prog\0", 16)},
      {"DependOnService", REG_MULTI_SZ, std::string("RPCSS\0\0", 7)},
      {"ObjectName", REG_SZ, std::string("LocalSystem\0", 12)},
      {"DisplayName", REG_SZ, std::string("Teste\0", 6)},
  };
  for (const auto& esperado : esperados) {
    DWORD tipo = 0;
    EXPECT_EQ(ValorDaEntrada(esperado.nome, &tipo), esperado.dados) << esperado.nome;
    EXPECT_EQ(tipo, esperado.tipo) << esperado.nome;
  }
  // The refused call must also leave the entry alone, so ImagePath still names the first program.
  EXPECT_EQ(CriaServico("/outro"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SERVICE_EXISTS);
  EXPECT_EQ(ValorDaEntrada("ImagePath"), std::string("/opt/teste/prog\0", 16));
}

TEST(Servicos, AbrirParaOuApagarServicoInexistente)
{
  TemporaryRegistry registro;
  const HandleServico gerenciador(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
  ASSERT_NE(gerenciador, nullptr);
  EXPECT_EQ(OpenServiceA(gerenciador.get(), "Teste", SERVICE_QUERY_CONFIG), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SERVICE_DOES_NOT_EXIST);

  HandleServico servico = CriaServico("/opt/teste/prog");
  ASSERT_NE(servico, nullptr);
  EXPECT_TRUE(DeleteService(servico.get()));
  EXPECT_EQ(ValorDaEntrada("Type"), "");
  // The handle is still held but its service is gone, so the error is a missing service and not an
  // invalid handle.
  EXPECT_FALSE(DeleteService(servico.get()));
  EXPECT_EQ(GetLastError(), ERROR_SERVICE_DOES_NOT_EXIST);
  EXPECT_EQ(OpenServiceA(gerenciador.get(), "Teste", SERVICE_QUERY_CONFIG), nullptr);
}

TEST(Servicos, HandlesInvalidosEMaquinaRemota)
{
  EXPECT_EQ(OpenSCManagerA("\\\\outra", nullptr, SC_MANAGER_ALL_ACCESS), nullptr);
  EXPECT_EQ(GetLastError(), RPC_S_SERVER_UNAVAILABLE);
  SERVICE_STATUS estado{};
  EXPECT_FALSE(ControlService(nullptr, SERVICE_CONTROL_STOP, &estado));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(CloseServiceHandle(nullptr));
  EXPECT_EQ(SetServiceStatus(nullptr, &estado), FALSE);
}

TEST(Servicos, PararServicoQueNaoRodaOuCujoProcessoNaoEOSeu)
{
  TemporaryRegistry registro;
  const HandleServico servico = CriaServico("/opt/teste/prog");
  SERVICE_STATUS estado{};
  EXPECT_FALSE(ControlService(servico.get(), SERVICE_CONTROL_STOP, &estado));
  EXPECT_EQ(GetLastError(), ERROR_SERVICE_NOT_ACTIVE);

  // A recorded id whose process runs another program is never signalled.
  HKEY chave = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kEntrada, 0, KEY_ALL_ACCESS, &chave), ERROR_SUCCESS);
  // This process is alive but is not running /opt/teste/prog. If the id alone were enough, the
  // stop would signal the test itself.
  const DWORD pid = static_cast<DWORD>(getpid());
  RegSetValueExA(chave, "ProcessId", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&pid), sizeof pid);
  RegCloseKey(chave);
  EXPECT_FALSE(ControlService(servico.get(), SERVICE_CONTROL_STOP, &estado));
  EXPECT_EQ(GetLastError(), ERROR_SERVICE_NOT_ACTIVE);
}

TEST(Servicos, SemGerenciadorODespachanteNaoConecta)
{
  VariavelAmbiente servico("TRAVESSOL_SERVICO", nullptr);
  VariavelAmbiente systemd("NOTIFY_SOCKET", nullptr);
  // Static because the lambda in the table must convert to a plain function pointer and so cannot
  // capture.
  static std::atomic<int> chamadas{0};
  char nome[] = "Teste";
  const SERVICE_TABLE_ENTRYA tabela[] = {{nome, [](DWORD, LPSTR*) { ++chamadas; }}, {nullptr, nullptr}};
  EXPECT_FALSE(StartServiceCtrlDispatcherA(tabela));
  EXPECT_EQ(GetLastError(), ERROR_FAILED_SERVICE_CONTROLLER_CONNECT);

  // A service name that is not in the table is refused too; the count of 0 covers both attempts.
  VariavelAmbiente outro("TRAVESSOL_SERVICO", "OutroServico");
  EXPECT_FALSE(StartServiceCtrlDispatcherA(tabela));
  EXPECT_EQ(chamadas.load(), 0);
  EXPECT_EQ(RegisterServiceCtrlHandlerA("Teste", [](DWORD) {}), nullptr);
}

namespace {

// A service main that runs until its handler gets the stop control; what
// the handler saw and the state on return are kept.
struct ServicoDeTeste {
  static inline SERVICE_STATUS_HANDLE handle = nullptr;
  static inline std::atomic<bool> parar{false};
  static inline std::vector<DWORD> controles;
  static inline std::atomic<bool> pidGravado{false};
  static inline std::function<void()> aoRodar;

  static void Relata(DWORD estado)
  {
    SERVICE_STATUS status{SERVICE_WIN32_OWN_PROCESS, estado, SERVICE_ACCEPT_STOP, 0, 0, 0, 0};
    SetServiceStatus(handle, &status);
  }
  static void Tratador(DWORD controle)
  {
    controles.push_back(controle);
    if (controle == SERVICE_CONTROL_STOP) {
      // Reported before parar is set, so that Main cannot report SERVICE_STOPPED ahead of this
      // state.
      Relata(SERVICE_STOP_PENDING);
      parar = true;
    }
  }
  static void Main(DWORD, LPSTR*)
  {
    handle = RegisterServiceCtrlHandlerA("teste", Tratador);
    if (handle == nullptr)
      return;
    Relata(SERVICE_START_PENDING);
    Relata(SERVICE_RUNNING);
    pidGravado = ValorDaEntrada("ProcessId") == Numero(static_cast<DWORD>(getpid()));
    // Must be set before the dispatcher runs, as calling an empty std::function throws.
    aoRodar();
    while (!parar)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Relata(SERVICE_STOPPED);
  }
};

}  // namespace

TEST(Servicos, SigtermChegaAoTratadorComoStopEOSystemdOuveCadaEstado)
{
  TemporaryRegistry registro;
  PastaTemporaria pasta;
  // The service's program is this test's own, so the recorded process matches and the stop goes
  // through, unlike the one for /opt/teste/prog.
  ASSERT_NE(CriaServico(ProgramaAtual()), nullptr);
  // Upper case on purpose: this name, "Teste" in the table and "teste" in Main must all be taken
  // as the same service.
  VariavelAmbiente servico("TRAVESSOL_SERVICO", "TESTE");
  // Two kinds of socket address: a path in the file system and, with the leading @, a name in
  // Linux's abstract namespace. The process id keeps that name apart from other runs.
  const std::vector<std::string> notificacoes{pasta.Caminho() + "/notify",
                                              "@travessol-teste-" + std::to_string(getpid())};
  for (const std::string& notificacao : notificacoes) {
    SCOPED_TRACE(notificacao);
    const SystemdFalso systemd(notificacao);
    ServicoDeTeste::parar = false;
    ServicoDeTeste::controles.clear();
    ServicoDeTeste::aoRodar = [] {
      EXPECT_EQ(EstadoServicoAtual(), SERVICE_RUNNING);
      // As the manager stops it: SIGTERM to the recorded process.
      const HandleServico gerenciador(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
      const HandleServico aberto(OpenServiceA(gerenciador.get(), "Teste", SERVICE_STOP | DELETE));
      SERVICE_STATUS estado{};
      EXPECT_TRUE(ControlService(aberto.get(), SERVICE_CONTROL_STOP, &estado));
      EXPECT_EQ(estado.dwCurrentState, SERVICE_STOP_PENDING);
    };
    char nome[] = "Teste";
    const SERVICE_TABLE_ENTRYA tabela[] = {{nome, ServicoDeTeste::Main}, {nullptr, nullptr}};
    EXPECT_TRUE(StartServiceCtrlDispatcherA(tabela));
    EXPECT_TRUE(ServicoDeTeste::pidGravado.load());
    EXPECT_EQ(EstadoServicoAtual(), SERVICE_STOPPED);
    EXPECT_EQ(ServicoDeTeste::controles, std::vector<DWORD>{SERVICE_CONTROL_STOP});
    EXPECT_EQ(ValorDaEntrada("ProcessId"), "");
    std::vector<std::string> avisos;
    // The first wait is longer than the later ones; an empty answer means nothing more came and
    // ends the loop.
    for (std::string aviso = systemd.Recebe(2000); !aviso.empty(); aviso = systemd.Recebe(100))
      avisos.push_back(aviso);
    EXPECT_EQ(avisos, (std::vector<std::string>{"STATUS=Start pending", "READY=1\nSTATUS=Running",
                                                "STOPPING=1\nSTATUS=Stop pending", "STATUS=Stopped"}));
  }
}
