// The register listing asked of a real VEDROL process through its socket,
// over the tiny demo store: the report file is compared byte for byte.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "com/Criacao.h"
#include "com/OleAuto.h"
#include "com/PastaSockets.h"
#include "win32/tests/ArquivoEsperado.h"
#include "reportserver/server/tests/ProcessoVedrol.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/interfaces/IQVZR_Relatorio.h"
#include "servers/relatorio/MarshalRelatorio.h"
#include "win32/Caminhos.h"
#include "win32/Crt.h"
#include "win32/Registry.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

constexpr int kEspera = 20000;

// A few fields of every kind the listing writes: texts, a category with its
// level caption, amounts, cheque totals and the state.
constexpr const char* LEIAUTE_PZR =
    "titulo=Cadastro de Clientes\n"
    "periodo=1\n"
    "campo=101|Código|8|E\n"
    "campo=102|Nome|30|E\n"
    "campo=105|Endereço|40|E\n"
    "campo=113|Categoria|14|E\n"
    "campo=204|A Vencer|12|D\n"
    "campo=208|Vencido|12|D\n"
    "campo=215|Crédito|10|C\n"
    "campo=218|Cheques Devolvidos|12|D\n"
    "campo=309|Situação|8|C\n";

std::string LeArquivo(const std::string& caminho)
{
  std::ifstream arquivo(caminho, std::ios::binary);
  std::ostringstream conteudo;
  conteudo << arquivo.rdbuf();
  return conteudo.str();
}

void GravaValor(HKEY raiz, const char* chave, const char* nome, const std::string& valor)
{
  HKEY aberta = nullptr;
  ASSERT_EQ(RegCreateKeyA(raiz, chave, &aberta), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(aberta, nome, 0, REG_SZ, reinterpret_cast<const BYTE*>(valor.c_str()),
                           static_cast<DWORD>(valor.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(aberta);
}

// The clock moved to `dia` at noon, whatever the machine's date.
void FixaHoje(const std::string& dia)
{
  const std::time_t agora = std::time(nullptr);
  std::tm local{};
  localtime_r(&agora, &local);
  char real[32];
  std::strftime(real, sizeof real, "%d/%m/%Y;%H:%M:%S", &local);
  GravaValor(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment", "QV_DATETIME",
             "1;" + dia + ";12:00:00:0;" + real + ":0");
}

BSTR Texto(const char16_t* texto) { return SysAllocString(texto); }

// A private machine: registry, sockets, the tiny demo store, the reports
// folder and a layout of the listing; VEDROL registered and running.
class RelatorioPontaAPontaTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    std::filesystem::create_directories(m_pasta.Caminho() + "/relatorios");
    std::filesystem::create_directories(m_pasta.Caminho() + "/leiautes");
    std::ofstream(m_pasta.Caminho() + "/leiautes/PZR.lay", std::ios::binary) << LEIAUTE_PZR;
    GeraDemo(m_dados, TamanhoDemo::Tiny);
    GravaValor(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", "Relatorios",
               ParaCaminhoWindows(m_pasta.Caminho() + "/relatorios/"));
    FixaHoje("30/11/2026");

    ProcessoVedrol registra({"-RegServer"});
    ASSERT_EQ(registra.Espera(kEspera), 0);
    m_servidor = std::make_unique<ProcessoVedrol>(std::vector<std::string>{});
    ASSERT_EQ(m_servidor->Linha(kEspera), "Service started");
    RegistraMarshalRelatorio();
  }

  IQVZR_Relatorio* Conecta() const
  {
    IQVZR_Relatorio* relatorio = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_QVZR_Relatorio, nullptr, CLSCTX_LOCAL_SERVER, IID_IQVZR_Relatorio,
                               reinterpret_cast<void**>(&relatorio)),
              S_OK);
    return relatorio;
  }

  static REG_VEDROLPS Pedido(const char16_t* arquivo)
  {
    REG_VEDROLPS pedido{};
    pedido.cCodigoRelatorio = 22;
    pedido.iUsuario = 1;
    pedido.lNumeroSessao = 1;
    pedido.iDataInicial = 0;  // the company's default period
    pedido.iDataFinal = 0;
    pedido.bsEmpresa.Guarda(Texto(u"DEMO"));
    pedido.bsRazaoSocial.Guarda(Texto(u"Demonstração Ltda."));
    pedido.bsArquivo.Guarda(Texto(arquivo));
    return pedido;
  }

  std::string Relatorios() const { return m_pasta.Caminho() + "/relatorios/"; }

  PastaTemporaria m_pasta;
  TemporaryRegistry m_registro;
  std::string m_dados = m_pasta.Caminho() + "/dados.sqlite3";
  VariavelAmbiente m_soquetes{"TRAVESSOL_SOCKETS", m_pasta.Caminho().c_str()};
  VariavelAmbiente m_armazem{"TRAVESSOL_DADOS", m_dados.c_str()};
  VariavelAmbiente m_leiautes{"TRAVESSOL_LEIAUTES", (m_pasta.Caminho() + "/leiautes").c_str()};
  VariavelAmbiente m_servico{"TRAVESSOL_SERVICO", nullptr};
  VariavelAmbiente m_systemd{"NOTIFY_SOCKET", nullptr};
  std::unique_ptr<ProcessoVedrol> m_servidor;
};

TEST_F(RelatorioPontaAPontaTest, CadastroDeClientesIgualAoEsperadoEOServidorTerminaNoUltimoRelease)
{
  IQVZR_Relatorio* const relatorio = Conecta();
  ASSERT_NE(relatorio, nullptr);
  REG_VEDROLPS pedido = Pedido(u"cadastro.txt");
  EXPECT_EQ(relatorio->GeraRelatorio(&pedido), S_OK);
  const std::vector<std::string> esperados = {Relatorios() + "cadastro.txt", Relatorios() + "cadastro.txt.html"};
  EXPECT_EQ(ArquivosUltimaChamada(), esperados);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/cadastro-clientes.txt", LeArquivo(Relatorios() + "cadastro.txt")));

  // Not a report code: nothing is built, nothing written.
  REG_VEDROLPS nenhum{};
  EXPECT_EQ(relatorio->GeraRelatorio(&nenhum), S_OK);
  EXPECT_TRUE(ArquivosUltimaChamada().empty());

  LiberaTextos(pedido);
  EXPECT_EQ(m_servidor->Espera(200), -1);  // still serving
  relatorio->Release();
  EXPECT_EQ(m_servidor->Espera(kEspera), 0);
}

TEST_F(RelatorioPontaAPontaTest, DoisClientesAoMesmoTempoCadaUmComSeuRelatorio)
{
  const std::u16string nomes[2] = {u"primeiro.txt", u"segundo.txt"};
  HRESULT resultados[2] = {E_FAIL, E_FAIL};
  std::vector<std::thread> clientes;
  for (int i = 0; i < 2; ++i)
    clientes.emplace_back([&, i] {
      IQVZR_Relatorio* const relatorio = Conecta();
      if (relatorio == nullptr)
        return;
      REG_VEDROLPS pedido = Pedido(nomes[i].c_str());
      resultados[i] = relatorio->GeraRelatorio(&pedido);
      LiberaTextos(pedido);
      relatorio->Release();
    });
  for (std::thread& cliente : clientes)
    cliente.join();
  const std::string esperado = LeArquivo(ESPERADO_DIR "/cadastro-clientes.txt");
  EXPECT_EQ(resultados[0], S_OK);
  EXPECT_EQ(resultados[1], S_OK);
  EXPECT_EQ(LeArquivo(Relatorios() + "primeiro.txt"), esperado);
  EXPECT_EQ(LeArquivo(Relatorios() + "segundo.txt"), esperado);
  EXPECT_EQ(m_servidor->Espera(kEspera), 0);
}

// A report that throws answers E_UNEXPECTED and the server goes on serving;
// a file name with a folder writes nothing outside the reports folder.
TEST_F(RelatorioPontaAPontaTest, FalhasNaoDerrubamOServidorNemEscrevemForaDaPasta)
{
  IQVZR_Relatorio* const relatorio = Conecta();
  ASSERT_NE(relatorio, nullptr);

  FixaHoje("31/02/2026");  // the clock cannot be read: the listing throws
  REG_VEDROLPS pedido = Pedido(u"cadastro.txt");
  EXPECT_EQ(relatorio->GeraRelatorio(&pedido), E_UNEXPECTED);
  EXPECT_EQ(m_servidor->Linha(kEspera).rfind("GeraRelatorio: report 22 raised an exception", 0), 0u);
  FixaHoje("30/11/2026");
  EXPECT_EQ(relatorio->GeraRelatorio(&pedido), S_OK);
  LiberaTextos(pedido);

  for (const char16_t* fora : {u"../fora.txt", u"/tmp/fora.txt", u"sub\\fora.txt"}) {
    REG_VEDROLPS perigoso = Pedido(fora);
    EXPECT_LT(relatorio->GeraRelatorio(&perigoso), 0);
    EXPECT_TRUE(ArquivosUltimaChamada().empty());
    LiberaTextos(perigoso);
  }
  EXPECT_FALSE(std::filesystem::exists(m_pasta.Caminho() + "/fora.txt"));
  relatorio->Release();
  EXPECT_EQ(m_servidor->Espera(kEspera), 0);
}

// A server killed while it wrote a report left its temporary file in the
// reports folder for ever; the next server removes it as it starts.
TEST_F(RelatorioPontaAPontaTest, ServidorQueIniciaRemoveOsProvisoriosAbandonados)
{
  IQVZR_Relatorio* const relatorio = Conecta();
  ASSERT_NE(relatorio, nullptr);
  relatorio->Release();
  ASSERT_EQ(m_servidor->Espera(kEspera), 0);
  std::ofstream(Relatorios() + ".k1lled0000.tmp") << "cut";
  std::ofstream(Relatorios() + "outro.tmp") << "not ours";

  m_servidor = std::make_unique<ProcessoVedrol>(std::vector<std::string>{});
  ASSERT_EQ(m_servidor->Linha(kEspera), "Service started");
  EXPECT_FALSE(std::filesystem::exists(Relatorios() + ".k1lled0000.tmp"));
  EXPECT_TRUE(std::filesystem::exists(Relatorios() + "outro.tmp"));
}

// Under a file-size limit a report past it raised SIGXFSZ, which ended the
// server; the write fails as on a full disk and the previous report stays.
TEST_F(RelatorioPontaAPontaTest, LimiteDeTamanhoDeArquivoFalhaComoDiscoCheio)
{
  IQVZR_Relatorio* const relatorio = Conecta();
  ASSERT_NE(relatorio, nullptr);
  REG_VEDROLPS pedido = Pedido(u"cadastro.txt");
  ASSERT_EQ(relatorio->GeraRelatorio(&pedido), S_OK);
  const std::string anterior = LeArquivo(Relatorios() + "cadastro.txt");
  ASSERT_GT(anterior.size(), 500u);

  rlimit original{};
  ASSERT_EQ(prlimit(m_servidor->Pid(), RLIMIT_FSIZE, nullptr, &original), 0);
  rlimit limite = original;
  limite.rlim_cur = anterior.size() / 2;
  ASSERT_EQ(prlimit(m_servidor->Pid(), RLIMIT_FSIZE, &limite, nullptr), 0);
  EXPECT_EQ(relatorio->GeraRelatorio(&pedido), static_cast<HRESULT>(0x80070070));
  EXPECT_EQ(LeArquivo(Relatorios() + "cadastro.txt"), anterior);
  for (const auto& entrada : std::filesystem::directory_iterator(Relatorios()))
    EXPECT_NE(entrada.path().extension(), ".tmp") << entrada.path();

  ASSERT_EQ(prlimit(m_servidor->Pid(), RLIMIT_FSIZE, &original, nullptr), 0);
  EXPECT_EQ(relatorio->GeraRelatorio(&pedido), S_OK);  // still serving
  LiberaTextos(pedido);
  relatorio->Release();
  EXPECT_EQ(m_servidor->Espera(kEspera), 0);
}

// The server ended after its last release while other clients were
// connecting: of 400 requests of 8 clients at once, some failed
// (0x80010108, 0x800706BA). Here it ends and is started again by the
// clients between bursts and in the middle of them.
TEST_F(RelatorioPontaAPontaTest, OitoClientesEmRajadasComOServidorTerminandoEReiniciando)
{
  constexpr int kClientes = 8;
  constexpr int kRajadas = 5;
  constexpr int kPorRajada = 10;  // requests of each client in a burst: 400 in all
  constexpr int kListagemACada = 10;  // every tenth request makes the listing, the others code 36
  // A server started by a client that found another one meanwhile may bind
  // after the burst ended; it ends when no client comes within this wait.
  const VariavelAmbiente esperaCliente("TRAVESSOL_ESPERA_CLIENTE", "3");
  const std::string esperado = LeArquivo(ESPERADO_DIR "/cadastro-clientes.txt");
  std::string caminhoSocket;
  ASSERT_EQ(CaminhoSocketDaClasse(CLSID_QVZR_Relatorio, caminhoSocket), S_OK);
  std::atomic<int> falhas{0};
  std::atomic<int> incompletos{0};
  for (int rajada = 0; rajada < kRajadas; ++rajada) {
    std::vector<std::thread> clientes;
    for (int cliente = 0; cliente < kClientes; ++cliente)
      clientes.emplace_back([&, cliente] {
        const std::u16string nome = u"cliente-" + std::u16string(1, static_cast<char16_t>(u'0' + cliente)) + u".txt";
        const std::string arquivo = Relatorios() + "cliente-" + std::to_string(cliente) + ".txt";
        for (int pedido = 0; pedido < kPorRajada; ++pedido) {
          IQVZR_Relatorio* relatorio = nullptr;
          HRESULT resultado = CoCreateInstance(CLSID_QVZR_Relatorio, nullptr, CLSCTX_LOCAL_SERVER, IID_IQVZR_Relatorio,
                                               reinterpret_cast<void**>(&relatorio));
          const bool listagem = pedido % kListagemACada == cliente % kListagemACada;
          if (SUCCEEDED(resultado)) {
            REG_VEDROLPS registro = Pedido(nome.c_str());
            registro.cCodigoRelatorio = listagem ? 22 : 36;
            resultado = relatorio->GeraRelatorio(&registro);
            LiberaTextos(registro);
            relatorio->Release();
          }
          if (resultado != S_OK) {
            ++falhas;
            ADD_FAILURE() << "rajada " << rajada << ", cliente " << cliente << ": 0x" << std::hex
                          << static_cast<unsigned>(resultado);
          } else if (listagem && LeArquivo(arquivo) != esperado) {
            ++incompletos;
          }
        }
      });
    for (std::thread& cliente : clientes)
      cliente.join();
    // The burst's last release ends the server: the next burst starts one.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::filesystem::exists(caminhoSocket) && std::chrono::steady_clock::now() < limite)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(std::filesystem::exists(caminhoSocket)) << "rajada " << rajada;
  }
  EXPECT_EQ(falhas, 0);
  EXPECT_EQ(incompletos, 0);
  EXPECT_EQ(m_servidor->Espera(kEspera), 0);
}

}  // namespace
