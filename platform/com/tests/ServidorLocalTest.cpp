#include "com/ServidorLocal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "com/CanalCliente.h"
#include "com/Criacao.h"
#include "com/Marshal.h"
#include "com/PastaSockets.h"
#include "com/Quadros.h"
#include "com/tests/ObjetoTeste.h"
#include "win32/Registry.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

constexpr DWORD SLOT_VALOR = 3;

// ITeste across the socket: Valor() is the call's HRESULT-sized answer.
class ProxyTeste final : public ObjetoCom<ProxyTeste, ITeste> {
 public:
  explicit ProxyTeste(std::unique_ptr<CanalCliente> canal) : canal_(std::move(canal)) {}
  static const IID& IidInterface() { return IID_ITeste; }
  LONG Valor() override
  {
    std::vector<BYTE> saida;
    return canal_->Chama(SLOT_VALOR, {}, saida);
  }

 private:
  std::unique_ptr<CanalCliente> canal_;
};

void RegistraMarshalTeste()
{
  RegistraMarshal(
      IID_ITeste,
      [](std::unique_ptr<CanalCliente> canal, void** objeto) -> HRESULT {
        *objeto = static_cast<ITeste*>(new ProxyTeste(std::move(canal)));
        return S_OK;
      },
      [](IUnknown* objeto, DWORD metodo, LeituraQuadro&, EscritaQuadro&) -> HRESULT {
        return metodo == SLOT_VALOR ? static_cast<ITeste*>(objeto)->Valor() : E_NOTIMPL;
      });
}

class ServidorLocal : public ::testing::Test {
 protected:
  ServidorLocal() : sockets_("TRAVESSOL_SOCKETS", pasta_.Caminho().c_str()) { RegistraMarshalTeste(); }
  ~ServidorLocal() override { EXPECT_EQ(vivos_, 0); }

  std::string CaminhoSocket() const { return pasta_.Caminho() + "/" + TextoDoGuid(CLSID_Teste) + ".sock"; }

  // One raw exchange with the server on `socket`: the reply's HRESULT, or
  // E_ABORT when no reply came.
  static HRESULT Troca(SocketLocal& socket, WORD metodo, const std::vector<BYTE>& dados)
  {
    if (!EnviaQuadro(socket, Quadro{metodo, 9, dados}))
      return E_ABORT;
    Quadro resposta;
    if (RecebeQuadro(socket, resposta) != SocketLocal::Leitura::Completa)
      return E_ABORT;
    LeituraQuadro leitura(resposta.dados);
    LONG resultado = 0;
    return leitura.I32(resultado) ? resultado : E_ABORT;
  }

  static std::vector<BYTE> Ola(REFCLSID clsid, REFIID iid)
  {
    EscritaQuadro escrita;
    escrita.Guid(clsid);
    escrita.Guid(iid);
    return escrita.Solta();
  }

  // LocalServer32 of the test class: a program that is not there, so
  // only this process's registration serves it.
  bool RegistraProgramaAusente() const { return RegistraPrograma(pasta_.Caminho() + "/nao-existe"); }

  static bool RegistraPrograma(const std::string& programa)
  {
    HKEY chave = nullptr;
    const std::string subchave = "CLSID\\" + TextoDoGuid(CLSID_Teste) + "\\LocalServer32";
    if (RegCreateKeyA(HKEY_CLASSES_ROOT, subchave.c_str(), &chave) != ERROR_SUCCESS)
      return false;
    RegSetValueExA(chave, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(programa.c_str()),
                   static_cast<DWORD>(programa.size() + 1));
    RegCloseKey(chave);
    return true;
  }

  bool EsperaVivos(LONG quantos)
  {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (vivos_ != quantos && std::chrono::steady_clock::now() < limite)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return vivos_ == quantos;
  }

  PastaTemporaria pasta_;
  VariavelAmbiente sockets_;
  std::atomic<LONG> vivos_{0};
};

TEST_F(ServidorLocal, RegistroERevogacao)
{
  DWORD cookie = 0;
  EXPECT_EQ(CoRegisterClassObject(CLSID_Teste, FabricaDeTeste(vivos_), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, nullptr),
            E_INVALIDARG);
  EXPECT_EQ(CoRegisterClassObject(CLSID_Teste, FabricaDeTeste(vivos_), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            E_INVALIDARG);
  EXPECT_EQ(CoRegisterClassObject(CLSID_Teste, FabricaObjeto(), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            E_INVALIDARG);

  // A stale socket file of a server that died is replaced.
  std::ofstream(CaminhoSocket()) << "velho";
  ASSERT_EQ(CoRegisterClassObject(CLSID_Teste, FabricaDeTeste(vivos_), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  EXPECT_NE(cookie, 0u);
  DWORD outro = 0;
  EXPECT_EQ(CoRegisterClassObject(CLSID_Teste, FabricaDeTeste(vivos_), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &outro),
            CO_E_OBJISREG);
  SocketLocal socket;
  EXPECT_EQ(ConectaSocketLocal(CaminhoSocket(), socket), 0);

  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
  EXPECT_FALSE(std::filesystem::exists(CaminhoSocket()));
  EXPECT_EQ(CoRevokeClassObject(cookie), CO_E_OBJNOTREG);
  EXPECT_EQ(Troca(socket, METODO_OLA, Ola(CLSID_Teste, IID_ITeste)), E_ABORT);  // open connections end too
}

TEST_F(ServidorLocal, ProtocoloResponde)
{
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(CLSID_Teste, FabricaDeTeste(vivos_), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  {
    SocketLocal socket;
    ASSERT_EQ(ConectaSocketLocal(CaminhoSocket(), socket), 0);
    EscritaQuadro chamada;
    chamada.U32(SLOT_VALOR);
    EXPECT_EQ(Troca(socket, METODO_CHAMADA, chamada.Dados()), E_UNEXPECTED);  // no object yet
    EXPECT_EQ(Troca(socket, METODO_OLA, Ola(IID_Ausente, IID_ITeste)), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(Troca(socket, METODO_OLA, Ola(CLSID_Teste, IID_Ausente)), E_NOINTERFACE);  // no stub
    EXPECT_EQ(Troca(socket, METODO_OLA, Ola(CLSID_Teste, IID_ITeste)), S_OK);
    EXPECT_EQ(vivos_, 1);
    EXPECT_EQ(Troca(socket, METODO_OLA, Ola(CLSID_Teste, IID_ITeste)), E_UNEXPECTED);  // one object per connection
    EXPECT_EQ(Troca(socket, METODO_CHAMADA, chamada.Dados()), 42);
    EXPECT_EQ(Troca(socket, METODO_CHAMADA, {1}), E_ABORT);  // a call without its slot ends the connection
  }
  EXPECT_TRUE(EsperaVivos(0));

  // The listener outlives a broken connection.
  SocketLocal socket;
  ASSERT_EQ(ConectaSocketLocal(CaminhoSocket(), socket), 0);
  EXPECT_EQ(Troca(socket, METODO_OLA, Ola(CLSID_Teste, IID_ITeste)), S_OK);
  ASSERT_TRUE(EnviaQuadro(socket, Quadro{METODO_LIBERACAO, 10, {}}));
  EXPECT_TRUE(EsperaVivos(0));
  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
}

TEST_F(ServidorLocal, CoCreateInstanceDeOutroProcessoPassaPeloSocket)
{
  TemporaryRegistry registro;
  ASSERT_TRUE(RegistraProgramaAusente());

  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(CLSID_Teste, FabricaDeTeste(vivos_), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  ITeste* teste = nullptr;
  // In-process only: the class is not in this process's table.
  EXPECT_EQ(CoCreateInstance(CLSID_Teste, nullptr, CLSCTX_INPROC_SERVER, IID_ITeste, reinterpret_cast<void**>(&teste)),
            REGDB_E_CLASSNOTREG);
  ASSERT_EQ(CoCreateInstance(CLSID_Teste, nullptr, CLSCTX_ALL, IID_ITeste, reinterpret_cast<void**>(&teste)), S_OK);
  EXPECT_EQ(teste->Valor(), 42);
  IUnknown* desconhecido = nullptr;
  EXPECT_EQ(teste->QueryInterface(IID_Ausente, reinterpret_cast<void**>(&desconhecido)), E_NOINTERFACE);
  EXPECT_EQ(vivos_, 1);
  teste->Release();
  EXPECT_TRUE(EsperaVivos(0));
  EXPECT_EQ(CoCreateInstance(CLSID_Teste, reinterpret_cast<IUnknown*>(&cookie), CLSCTX_LOCAL_SERVER, IID_ITeste,
                             reinterpret_cast<void**>(&teste)),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
}

// Clients that found nobody listening all started the program at once; the
// servers lost the socket to one another, and while servers ended and
// started again under load a client could use up its starts and give up.
// They take turns now: a program that never listens is started by one
// client at a time, and each gives up in the end.
TEST_F(ServidorLocal, ClientesSemServidorIniciamOProgramaUmDeCadaVez)
{
  TemporaryRegistry registro;
  const std::string relato = pasta_.Caminho() + "/inicios";
  const VariavelAmbiente destino("INICIOS_TESTE", relato.c_str());
  const std::string programa = pasta_.CriaPrograma("servidor",
                                                   "#!/bin/sh\n"
                                                   "echo inicio >> \"$INICIOS_TESTE\"\n"
                                                   "sleep 0.05\n"
                                                   "echo fim >> \"$INICIOS_TESTE\"\n"
                                                   "exit 1\n");
  ASSERT_TRUE(RegistraPrograma(programa));

  constexpr int kClientes = 4;
  std::vector<HRESULT> resultados(kClientes, S_OK);
  std::vector<std::thread> clientes;
  for (int cliente = 0; cliente < kClientes; ++cliente)
    clientes.emplace_back([&resultados, cliente] {
      ITeste* teste = nullptr;
      resultados[cliente] = CoCreateInstance(CLSID_Teste, nullptr, CLSCTX_LOCAL_SERVER, IID_ITeste,
                                             reinterpret_cast<void**>(&teste));
    });
  for (std::thread& cliente : clientes)
    cliente.join();

  for (const HRESULT resultado : resultados)
    EXPECT_EQ(resultado, RPC_E_SERVIDOR_INDISPONIVEL);
  std::ifstream lido(relato);
  std::string linha;
  int linhas = 0;
  for (; std::getline(lido, linha); ++linhas)
    ASSERT_EQ(linha, linhas % 2 == 0 ? "inicio" : "fim") << "line " << linhas + 1;
  EXPECT_GE(linhas, 2 * kClientes);
  EXPECT_EQ(linhas % 2, 0);
}

// An object that revokes its class at its last release, as a local server
// does when its last object goes; the release runs on the connection's
// own thread.
class ObjetoQueRevoga final : public ObjetoCom<ObjetoQueRevoga, ITeste> {
 public:
  ObjetoQueRevoga(const std::atomic<DWORD>& cookie, std::atomic<LONG>& revogacao)
      : cookie_(cookie), revogacao_(revogacao)
  {
  }
  static const IID& IidInterface() { return IID_ITeste; }
  LONG Valor() override { return 7; }

 private:
  friend class ObjetoCom<ObjetoQueRevoga, ITeste>;
  ~ObjetoQueRevoga() { revogacao_ = CoRevokeClassObject(cookie_); }

  const std::atomic<DWORD>& cookie_;
  std::atomic<LONG>& revogacao_;
};

TEST_F(ServidorLocal, ObjetoQueRevogaAClasseAoSerLiberadoNaoTravaOServidor)
{
  constexpr LONG PENDENTE = 1;
  std::atomic<DWORD> cookie{0};
  std::atomic<LONG> revogacao{PENDENTE};
  const FabricaObjeto fabrica = [&](IUnknown*, REFIID iid, void** objeto) -> HRESULT {
    auto* novo = new ObjetoQueRevoga(cookie, revogacao);
    const HRESULT resultado = novo->QueryInterface(iid, objeto);
    novo->Release();
    return resultado;
  };
  DWORD registrado = 0;
  ASSERT_EQ(CoRegisterClassObject(CLSID_Teste, fabrica, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &registrado), S_OK);
  cookie = registrado;
  {
    SocketLocal socket;
    ASSERT_EQ(ConectaSocketLocal(CaminhoSocket(), socket), 0);
    ASSERT_EQ(Troca(socket, METODO_OLA, Ola(CLSID_Teste, IID_ITeste)), S_OK);
    ASSERT_TRUE(EnviaQuadro(socket, Quadro{METODO_LIBERACAO, 10, {}}));
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (revogacao == PENDENTE && std::chrono::steady_clock::now() < limite)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(revogacao, S_OK);
  EXPECT_FALSE(std::filesystem::exists(CaminhoSocket()));
  ASSERT_EQ(CoRegisterClassObject(CLSID_Teste, fabrica, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &registrado), S_OK);
  EXPECT_EQ(CoRevokeClassObject(registrado), S_OK);
}

}  // namespace

namespace {

// What a client of another user gets from the class's socket, run in a child
// that took that user's identity: 0 refused (no connection, or closed before
// any answer), 1 answered.
int ClienteDeOutroUsuario(const std::string& caminho, const std::vector<BYTE>& ola)
{
  sockaddr_un endereco{};
  endereco.sun_family = AF_UNIX;
  std::memcpy(endereco.sun_path, caminho.c_str(), std::min(caminho.size(), sizeof endereco.sun_path - 1));
  const pid_t filho = ::fork();
  if (filho == 0) {
    // Only system calls between fork and _exit.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0)
      ::_exit(2);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco) != 0)
      ::_exit(0);
    if (::send(fd, ola.data(), ola.size(), MSG_NOSIGNAL) < 0)
      ::_exit(0);
    BYTE resposta[4];
    ::_exit(::read(fd, resposta, sizeof resposta) > 0 ? 1 : 0);
  }
  int estado = 0;
  ::waitpid(filho, &estado, 0);
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

}  // namespace

// Callers of another user id are refused twice over: the sockets' folder is
// private, and a peer the folder let through is closed before it is read.
TEST_F(ServidorLocal, ClienteDeOutroUsuarioERecusado)
{
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs to take another user's identity";
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(CLSID_Teste, FabricaDeTeste(vivos_), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  EscritaQuadro quadro;
  quadro.Guid(CLSID_Teste);
  quadro.Guid(IID_ITeste);
  // The hello frame's bytes, as a client sends them.
  std::vector<BYTE> ola(4096);
  {
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    SocketLocal envia(fds[0]);
    const SocketLocal recebe(fds[1]);
    ASSERT_TRUE(EnviaQuadro(envia, Quadro{METODO_OLA, 1, quadro.Solta()}));
    const ssize_t lidos = ::read(recebe.Fd(), ola.data(), ola.size());
    ASSERT_GT(lidos, 0);
    ola.resize(static_cast<std::size_t>(lidos));
  }
  EXPECT_EQ(ClienteDeOutroUsuario(CaminhoSocket(), ola), 0);

  std::filesystem::permissions(pasta_.Caminho(), std::filesystem::perms::all);
  std::filesystem::permissions(CaminhoSocket(), std::filesystem::perms::all);
  EXPECT_EQ(ClienteDeOutroUsuario(CaminhoSocket(), ola), 0);
  EXPECT_EQ(vivos_, 0);  // no object was made for it
  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
}

namespace {

// A client that connects and sends nothing, or only the start of a frame
// that announces 16 MiB, and then waits.
struct ClienteParado {
  ClienteParado(const std::string& caminho, bool comecaQuadro)
  {
    if (ConectaSocketLocal(caminho, socket) != 0 || !comecaQuadro)
      return;
    EscritaQuadro inicio;
    inicio.U32(MAIOR_PEDIDO);
    inicio.U32(MAGICA_QUADRO);
    socket.EnviaTudo(inicio.Dados().data(), inicio.Dados().size());
  }
  // True when the server closed the connection.
  bool FoiFechado()
  {
    BYTE byte = 0;
    return socket.RecebeTudo(&byte, 1) != SocketLocal::Leitura::Completa;
  }
  SocketLocal socket;
};

}  // namespace

// Silent clients used to hold a connection thread each for ever; with the
// place for connections taken, a valid client waited for ever too.
TEST_F(ServidorLocal, ClientesParadosNaoImpedemUmClienteValido)
{
  const VariavelAmbiente maximo("TRAVESSOL_MAX_CONEXOES", "2");
  const VariavelAmbiente espera("TRAVESSOL_ESPERA_CONEXAO", "1");
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(CLSID_Teste, FabricaDeTeste(vivos_), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  const auto inicio = std::chrono::steady_clock::now();
  std::vector<ClienteParado> parados;
  parados.reserve(4);
  for (const bool comecaQuadro : {false, true, false, true})
    parados.emplace_back(CaminhoSocket(), comecaQuadro);

  SocketLocal valido;
  ASSERT_EQ(ConectaSocketLocal(CaminhoSocket(), valido), 0);
  EXPECT_EQ(Troca(valido, METODO_OLA, Ola(CLSID_Teste, IID_ITeste)), S_OK);
  EscritaQuadro chamada;
  chamada.U32(SLOT_VALOR);
  EXPECT_EQ(Troca(valido, METODO_CHAMADA, chamada.Dados()), 42);
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(8));
  for (ClienteParado& parado : parados)
    EXPECT_TRUE(parado.FoiFechado());
  valido = SocketLocal();
  EXPECT_TRUE(EsperaVivos(0));
  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
}

namespace {

// True when the server closes the connection within the wait.
bool FechadaEm(SocketLocal& socket, std::chrono::milliseconds espera)
{
  const auto limite = std::chrono::steady_clock::now() + espera;
  for (;;) {
    const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
    pollfd leitura{socket.Fd(), POLLIN, 0};
    if (resta.count() <= 0 || ::poll(&leitura, 1, static_cast<int>(resta.count())) <= 0)
      return false;
    BYTE byte = 0;
    if (::recv(socket.Fd(), &byte, 1, 0) <= 0)
      return true;
  }
}

}  // namespace

// A connection could keep a place for as long as each of its reads came
// within the wait of a read (10 minutes), sending nothing or a byte at a
// time; now its first frame must be whole within a few seconds.
TEST_F(ServidorLocal, PrimeiroQuadroForaDoPrazoFechaAConexao)
{
  const VariavelAmbiente prazo("TRAVESSOL_ESPERA_PEDIDO", "1");
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(CLSID_Teste, FabricaDeTeste(vivos_), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  ClienteParado calado(CaminhoSocket(), false);
  ClienteParado pelaMetade(CaminhoSocket(), true);
  SocketLocal aosPoucos;  // the frame's bytes one every 200 ms
  ASSERT_EQ(ConectaSocketLocal(CaminhoSocket(), aosPoucos), 0);
  SocketLocal valido;
  ASSERT_EQ(ConectaSocketLocal(CaminhoSocket(), valido), 0);
  EXPECT_EQ(Troca(valido, METODO_OLA, Ola(CLSID_Teste, IID_ITeste)), S_OK);

  const std::vector<BYTE> ola = MontaQuadro(Quadro{METODO_OLA, 1, Ola(CLSID_Teste, IID_ITeste)});
  bool aosPoucosFechada = false;
  for (const BYTE byte : ola) {
    if (!aosPoucos.EnviaTudo(&byte, 1)) {
      aosPoucosFechada = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  EXPECT_TRUE(aosPoucosFechada || FechadaEm(aosPoucos, std::chrono::seconds(1)));
  EXPECT_TRUE(FechadaEm(calado.socket, std::chrono::seconds(3)));
  EXPECT_TRUE(FechadaEm(pelaMetade.socket, std::chrono::seconds(3)));

  // A connection whose first frame came in time keeps its object past it.
  EscritaQuadro chamada;
  chamada.U32(SLOT_VALOR);
  EXPECT_EQ(Troca(valido, METODO_CHAMADA, chamada.Dados()), 42);
  valido = SocketLocal();
  EXPECT_TRUE(EsperaVivos(0));
  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
}

// One user's connections took every place, and that user's next client, or
// anyone's, waited in the socket's queue with nothing said; now the user's
// own cap refuses the next one at once, with a refusal frame.
TEST_F(ServidorLocal, UsuarioComTodasAsSuasConexoesERecusadoNaHora)
{
  const VariavelAmbiente porUsuario("TRAVESSOL_MAX_CONEXOES_USUARIO", "2");
  const VariavelAmbiente prazo("TRAVESSOL_ESPERA_PEDIDO", "60");
  TemporaryRegistry registro;
  ASSERT_TRUE(RegistraProgramaAusente());
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(CLSID_Teste, FabricaDeTeste(vivos_), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  SocketLocal primeira;
  ASSERT_EQ(ConectaSocketLocal(CaminhoSocket(), primeira), 0);
  EXPECT_EQ(Troca(primeira, METODO_OLA, Ola(CLSID_Teste, IID_ITeste)), S_OK);
  ClienteParado calada(CaminhoSocket(), false);  // counts as well, while it lasts

  SocketLocal recusada;
  ASSERT_EQ(ConectaSocketLocal(CaminhoSocket(), recusada), 0);
  ASSERT_TRUE(recusada.LimitaEsperas(5000));
  Quadro recusa;
  ASSERT_EQ(RecebeQuadro(recusada, recusa), SocketLocal::Leitura::Completa);
  EXPECT_EQ(recusa.metodo, METODO_RECUSA);
  LeituraQuadro leitura(recusa.dados);
  LONG resultado = 0;
  EXPECT_TRUE(leitura.I32(resultado));
  EXPECT_EQ(resultado, RPC_E_SERVIDOR_OCUPADO);
  EXPECT_TRUE(FechadaEm(recusada, std::chrono::seconds(3)));

  ITeste* teste = nullptr;
  const auto inicio = std::chrono::steady_clock::now();
  EXPECT_EQ(CoCreateInstance(CLSID_Teste, nullptr, CLSCTX_LOCAL_SERVER, IID_ITeste, reinterpret_cast<void**>(&teste)),
            RPC_E_SERVIDOR_OCUPADO);
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(2));
  EXPECT_EQ(vivos_, 1);

  calada.socket = SocketLocal();
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (ConexoesAbertasDoProcesso() > 1 && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_EQ(CoCreateInstance(CLSID_Teste, nullptr, CLSCTX_LOCAL_SERVER, IID_ITeste, reinterpret_cast<void**>(&teste)),
            S_OK);
  EXPECT_EQ(teste->Valor(), 42);
  teste->Release();
  primeira = SocketLocal();
  EXPECT_TRUE(EsperaVivos(0));
  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
}

namespace {

// An ITeste whose final release waits until the test lets it go.
class ObjetoDeLiberacaoLenta final : public ObjetoCom<ObjetoDeLiberacaoLenta, ITeste> {
 public:
  ObjetoDeLiberacaoLenta(std::atomic<bool>& liberando, const std::atomic<bool>& solta)
      : liberando_(liberando), solta_(solta)
  {
  }
  ~ObjetoDeLiberacaoLenta()
  {
    liberando_ = true;
    while (!solta_)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  static const IID& IidInterface() { return IID_ITeste; }
  LONG Valor() override { return 42; }

 private:
  std::atomic<bool>& liberando_;
  const std::atomic<bool>& solta_;
};

}  // namespace

// A client that released its object and hung up still counted against its
// user while the server was freeing the object: a user asking for objects
// one after another was refused. A client that is gone no longer counts.
TEST_F(ServidorLocal, ClienteQueJaSaiuNaoContaNoLimiteDoUsuario)
{
  const VariavelAmbiente porUsuario("TRAVESSOL_MAX_CONEXOES_USUARIO", "2");
  TemporaryRegistry registro;
  ASSERT_TRUE(RegistraProgramaAusente());
  // Static: a failed assertion leaves a server thread that still reads them.
  static std::atomic<bool> liberando;
  static std::atomic<bool> solta;
  liberando = false;
  solta = false;
  struct SoltaAoSair {
    std::atomic<bool>& solta;
    ~SoltaAoSair() { solta = true; }  // a failed assertion must not leave the release waiting
  } soltaAoSair{solta};
  FabricaObjeto fabrica = [&](IUnknown*, REFIID iid, void** objeto) -> HRESULT {
    auto* novo = new ObjetoDeLiberacaoLenta(liberando, solta);
    const HRESULT resultado = novo->QueryInterface(iid, objeto);
    novo->Release();
    return resultado;
  };
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(CLSID_Teste, fabrica, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie), S_OK);
  {
    SocketLocal saiu;
    ASSERT_EQ(ConectaSocketLocal(CaminhoSocket(), saiu), 0);
    EXPECT_EQ(Troca(saiu, METODO_OLA, Ola(CLSID_Teste, IID_ITeste)), S_OK);
    EXPECT_TRUE(EnviaQuadro(saiu, Quadro{METODO_LIBERACAO, 10, {}}));
  }
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!liberando && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(liberando);  // its connection's thread is still freeing

  ITeste* objetos[2] = {};
  for (ITeste*& objeto : objetos) {
    ASSERT_EQ(CoCreateInstance(CLSID_Teste, nullptr, CLSCTX_LOCAL_SERVER, IID_ITeste, reinterpret_cast<void**>(&objeto)),
              S_OK);
    EXPECT_EQ(objeto->Valor(), 42);
  }
  ITeste* demais = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_Teste, nullptr, CLSCTX_LOCAL_SERVER, IID_ITeste, reinterpret_cast<void**>(&demais)),
            RPC_E_SERVIDOR_OCUPADO);  // two clients still there: the cap holds
  solta = true;
  for (ITeste* objeto : objetos)
    objeto->Release();
  const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (ConexoesAbertasDoProcesso() != 0 && std::chrono::steady_clock::now() < fim)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(ConexoesAbertasDoProcesso(), 0u);
  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
}

// A local server that ends after its last release used to drop the
// clients that had connected meanwhile.
TEST_F(ServidorLocal, SuspensaoAtendeQuemJaConectouENaoAceitaNovos)
{
  const VariavelAmbiente maximo("TRAVESSOL_MAX_CONEXOES", "1");
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(CLSID_Teste, FabricaDeTeste(vivos_), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  SocketLocal aceito;
  ASSERT_EQ(ConectaSocketLocal(CaminhoSocket(), aceito), 0);
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (ConexoesAbertasDoProcesso() == 0 && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_EQ(ConexoesAbertasDoProcesso(), 1u);
  SocketLocal naFila;  // the one place is taken: this one waits in the socket's queue
  ASSERT_EQ(ConectaSocketLocal(CaminhoSocket(), naFila), 0);

  EXPECT_EQ(CoSuspendClassObjects(), S_OK);
  EXPECT_FALSE(std::filesystem::exists(CaminhoSocket()));
  SocketLocal tarde;
  EXPECT_EQ(ConectaSocketLocal(CaminhoSocket(), tarde), ENOENT);
  EXPECT_EQ(ConexoesAbertasDoProcesso(), 2u);

  EscritaQuadro chamada;
  chamada.U32(SLOT_VALOR);
  for (SocketLocal* socket : {&aceito, &naFila}) {
    EXPECT_EQ(Troca(*socket, METODO_OLA, Ola(CLSID_Teste, IID_ITeste)), S_OK);
    EXPECT_EQ(Troca(*socket, METODO_CHAMADA, chamada.Dados()), 42);
    *socket = SocketLocal();
  }
  EXPECT_TRUE(EsperaVivos(0));
  const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (ConexoesAbertasDoProcesso() != 0 && std::chrono::steady_clock::now() < fim)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(ConexoesAbertasDoProcesso(), 0u);
  EXPECT_EQ(CoSuspendClassObjects(), S_OK);  // twice is harmless
  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
}

namespace {

// CPU time of this process so far.
std::chrono::microseconds TempoDeCpu()
{
  rusage uso{};
  ::getrusage(RUSAGE_SELF, &uso);
  const auto micro = [](const timeval& t) { return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec); };
  return micro(uso.ru_utime) + micro(uso.ru_stime);
}

// Lowers the process's descriptor limit and takes every descriptor left
// but one; gives them back when it goes.
class DescritoresEsgotados {
 public:
  DescritoresEsgotados()
  {
    ::getrlimit(RLIMIT_NOFILE, &original_);
    rlimit baixo = original_;
    baixo.rlim_cur = std::min<rlim_t>(original_.rlim_cur, 512);
    ::setrlimit(RLIMIT_NOFILE, &baixo);
    for (;;) {
      const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
      if (fd < 0)
        break;
      tomados_.push_back(fd);
    }
    if (!tomados_.empty()) {
      ::close(tomados_.back());
      tomados_.pop_back();
    }
  }
  ~DescritoresEsgotados()
  {
    for (const int fd : tomados_)
      ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &original_);
  }
  DescritoresEsgotados(const DescritoresEsgotados&) = delete;
  DescritoresEsgotados& operator=(const DescritoresEsgotados&) = delete;

 private:
  rlimit original_{};
  std::vector<int> tomados_;
};

}  // namespace

// Out of descriptors, accept failed at once and the listener spun at full
// speed on the waiting client.
TEST_F(ServidorLocal, SemDescritoresOEscutadorEsperaSemGirar)
{
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(CLSID_Teste, FabricaDeTeste(vivos_), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  SocketLocal cliente;
  std::chrono::microseconds gasto{};
  {
    const DescritoresEsgotados esgotados;
    ASSERT_EQ(ConectaSocketLocal(CaminhoSocket(), cliente), 0);  // the last descriptor
    const auto antes = TempoDeCpu();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    gasto = TempoDeCpu() - antes;
  }
  EXPECT_LT(gasto, std::chrono::milliseconds(250));
  EXPECT_EQ(Troca(cliente, METODO_OLA, Ola(CLSID_Teste, IID_ITeste)), S_OK);  // served once there are some
  cliente = SocketLocal();
  EXPECT_TRUE(EsperaVivos(0));
  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
}
