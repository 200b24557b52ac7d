#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "com/Criacao.h"
#include "com/PastaSockets.h"
#include "reportserver/server/tests/ArvoreRegistro.h"
#include "reportserver/server/tests/ProcessoVedrol.h"
#include "servers/interfaces/IQVZR_Relatorio.h"
#include "servers/relatorio/MarshalRelatorio.h"
#include "win32/Registry.h"
#include "win32/Servicos.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"
#include "win32/tests/SystemdFalso.h"

namespace {

constexpr int kEspera = 20000;

std::string ServidorLocal()
{
  return TextoDaArvore(HKEY_CLASSES_ROOT, "CLSID\\{0A2EAB83-D323-11D2-8089-00A0C9EC1117}\\LocalServer32");
}

// A private registry and socket folder, and no service manager in sight.
struct AmbienteVedrol {
  TemporaryRegistry registro;
  PastaTemporaria pasta;
  VariavelAmbiente soquetes{"TRAVESSOL_SOCKETS", pasta.Caminho().c_str()};
  VariavelAmbiente servico{"TRAVESSOL_SERVICO", nullptr};
  VariavelAmbiente systemd{"NOTIFY_SOCKET", nullptr};
};

// While alive, this process's standard output and error are the write end
// of a pipe, as in `saida=$(vedrol-cliente ...)`; Le reads the other end
// after they are given back.
class SaidasNumTubo {
 public:
  SaidasNumTubo()
  {
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0)
      return;
    m_leitura = tubo[0];
    std::fflush(stdout);
    std::fflush(stderr);
    m_saida = ::dup(STDOUT_FILENO);
    m_erro = ::dup(STDERR_FILENO);
    ::dup2(tubo[1], STDOUT_FILENO);
    ::dup2(tubo[1], STDERR_FILENO);
    ::close(tubo[1]);
  }
  ~SaidasNumTubo()
  {
    Devolve();
    if (m_leitura >= 0)
      ::close(m_leitura);
  }
  SaidasNumTubo(const SaidasNumTubo&) = delete;
  SaidasNumTubo& operator=(const SaidasNumTubo&) = delete;

  void Devolve()
  {
    if (m_saida < 0)
      return;
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(m_saida, STDOUT_FILENO);
    ::dup2(m_erro, STDERR_FILENO);
    ::close(m_saida);
    ::close(m_erro);
    m_saida = m_erro = -1;
  }

  // What came through the pipe until its end; "(open)" appended when the
  // end did not come within the wait (someone still holds the pipe).
  std::string LeAteOFim(int milissegundos)
  {
    std::string lido;
    for (;;) {
      pollfd espera{m_leitura, POLLIN, 0};
      if (::poll(&espera, 1, milissegundos) <= 0)
        return lido + "(open)";
      char dados[256];
      const ssize_t n = ::read(m_leitura, dados, sizeof dados);
      if (n <= 0)
        return lido;
      lido.append(dados, static_cast<std::size_t>(n));
    }
  }

 private:
  int m_leitura = -1;
  int m_saida = -1;
  int m_erro = -1;
};

}  // namespace

TEST(ProcessoVedrol, SemAppIdTerminaComOErroDoRegistro)
{
  AmbienteVedrol ambiente;
  for (const std::vector<std::string>& argumentos : {std::vector<std::string>{}, {"-RegServer", "/s"}}) {
    ProcessoVedrol vedrol(argumentos);
    EXPECT_EQ(vedrol.Espera(kEspera), 2) << argumentos.size();
  }
  EXPECT_EQ(ServidorLocal(), "");  // "-RegServer /s" registered nothing
}

TEST(ProcessoVedrol, RegServerEmQualquerCaixaRegistraEUnregServerRemove)
{
  AmbienteVedrol ambiente;
  ProcessoVedrol registra({"/regserver"});
  ASSERT_EQ(registra.Espera(kEspera), 0);
  const std::string programa = std::filesystem::canonical(VEDROL_PROGRAMA).string();
  EXPECT_EQ(ServidorLocal(), "CLSID\\{0A2EAB83-D323-11D2-8089-00A0C9EC1117}\\LocalServer32\n"
                             "CLSID\\{0A2EAB83-D323-11D2-8089-00A0C9EC1117}\\LocalServer32: @ = \"" +
                                 programa + "\"\n");
  ProcessoVedrol remove({"-UNREGSERVER"});
  ASSERT_EQ(remove.Espera(kEspera), 0);
  EXPECT_EQ(ServidorLocal(), "");
}

TEST(ProcessoVedrol, ComoServicoRelataCadaEstadoEParaNoStop)
{
  AmbienteVedrol ambiente;
  ProcessoVedrol registra({"-Service"});
  ASSERT_EQ(registra.Espera(kEspera), 0);

  const SystemdFalso systemd(ambiente.pasta.Caminho() + "/notify");
  ProcessoVedrol servico({}, {"TRAVESSOL_SERVICO=VEDROL"});
  EXPECT_EQ(systemd.Recebe(kEspera), "STATUS=Start pending");
  EXPECT_EQ(systemd.Recebe(kEspera), "READY=1\nSTATUS=Running");

  // Stopped as the manager does it: SIGTERM to the process it recorded.
  const HandleServico gerenciador(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
  const HandleServico aberto(OpenServiceA(gerenciador.get(), "VEDROL", SERVICE_STOP));
  SERVICE_STATUS estado{};
  ASSERT_TRUE(ControlService(aberto.get(), SERVICE_CONTROL_STOP, &estado));
  EXPECT_EQ(systemd.Recebe(kEspera), "STOPPING=1\nSTATUS=Stop pending");
  EXPECT_EQ(systemd.Recebe(kEspera), "STATUS=Stopped");
  EXPECT_EQ(servico.Espera(kEspera), 0);
}

TEST(ProcessoVedrol, LocalServiceIniciadoAMaoRodaComoServidorLocalQueNaoEsperaParaSempre)
{
  AmbienteVedrol ambiente;
  ProcessoVedrol registra({"-Service"});
  ASSERT_EQ(registra.Espera(kEspera), 0);

  ProcessoVedrol servidor({}, {"TRAVESSOL_ESPERA_CLIENTE=1"});
  EXPECT_EQ(servidor.Linha(kEspera), "Service started");
  EXPECT_EQ(servidor.Linha(kEspera), "No client");
  EXPECT_EQ(servidor.Espera(kEspera), 0);
}

TEST(ProcessoVedrol, ServidorLocalTerminaDepoisDoUltimoRelease)
{
  AmbienteVedrol ambiente;
  ProcessoVedrol registra({"-RegServer"});
  ASSERT_EQ(registra.Espera(kEspera), 0);
  ProcessoVedrol servidor({});
  ASSERT_EQ(servidor.Linha(kEspera), "Service started");

  RegistraMarshalRelatorio();
  IQVZR_Relatorio* relatorio = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_QVZR_Relatorio, nullptr, CLSCTX_LOCAL_SERVER, IID_IQVZR_Relatorio,
                             reinterpret_cast<void**>(&relatorio)),
            S_OK);
  REG_VEDROLPS pedido{};
  pedido.cCodigoRelatorio = 36;
  EXPECT_EQ(relatorio->GeraRelatorio(&pedido), S_OK);
  pedido.cCodigoRelatorio = 3;  // a report this server does not produce yet
  EXPECT_EQ(relatorio->GeraRelatorio(&pedido), E_NOTIMPL);
  EXPECT_EQ(servidor.Espera(200), -1);  // still serving
  relatorio->Release();
  EXPECT_EQ(servidor.Espera(kEspera), 0);
}

// A server that could not listen ran on forever, unreachable.
TEST(ProcessoVedrol, ServidorQueNaoConsegueEscutarTerminaComFalha)
{
  AmbienteVedrol ambiente;
  ProcessoVedrol registra({"-RegServer"});
  ASSERT_EQ(registra.Espera(kEspera), 0);
  std::filesystem::permissions(ambiente.pasta.Caminho(), std::filesystem::perms::all);  // not private

  ProcessoVedrol servidor({});
  EXPECT_EQ(servidor.Linha(kEspera), "Class object not registered: 0x80070005");
  EXPECT_EQ(servidor.Espera(kEspera), 1);
}

// A server started by a client kept the client's standard output and error:
// a shell reading the client's output waited for as long as the server
// lived, and the server's messages went into it.
TEST(ProcessoVedrol, ServidorIniciadoPorClienteNaoFicaComAsSaidasDele)
{
  AmbienteVedrol ambiente;
  ProcessoVedrol registra({"-RegServer"});
  ASSERT_EQ(registra.Espera(kEspera), 0);
  RegistraMarshalRelatorio();

  SaidasNumTubo saidas;
  IQVZR_Relatorio* relatorio = nullptr;
  const HRESULT criado = CoCreateInstance(CLSID_QVZR_Relatorio, nullptr, CLSCTX_LOCAL_SERVER, IID_IQVZR_Relatorio,
                                          reinterpret_cast<void**>(&relatorio));
  saidas.Devolve();
  ASSERT_EQ(criado, S_OK);
  EXPECT_EQ(saidas.LeAteOFim(3000), "");  // the server, still alive, holds no end of the pipe
  relatorio->Release();
  std::string socket;
  ASSERT_EQ(CaminhoSocketDaClasse(CLSID_QVZR_Relatorio, socket), S_OK);
  const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEspera);
  while (std::filesystem::exists(socket) && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(std::filesystem::exists(socket));  // it ended with its last release
}
