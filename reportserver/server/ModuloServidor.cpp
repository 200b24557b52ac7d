/*
 * Takes the server process from registration to shutdown, as a service or as a local program.
 * Inicia reads the registry to choose between them, Start enters through the service dispatcher or
 * goes straight to Run, and Run offers the class, warms the process up and then blocks in a
 * message loop. A WM_QUIT ends that loop: Handler posts it on a service stop, Unlock when a local
 * server loses its last lock, and the waiting thread when no client came.
 */
#include "reportserver/server/ModuloServidor.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <latch>
#include <memory>
#include <string>
#include <thread>

#include "brastiel/GravaRelatorio.h"
#include "com/Inicializacao.h"
#include "com/ServidorLocal.h"
#include "com/Seguranca.h"
#include "reportserver/server/AqueceServidor.h"
#include "reportserver/server/ChaveRegistro.h"
#include "reportserver/server/InstalacaoServico.h"
#include "reportserver/server/QVZR_Relatorio.h"
#include "reportserver/server/ScriptsVedrol.h"
#include "servers/interfaces/IQVZR_Relatorio.h"
#include "servers/relatorio/MarshalRelatorio.h"
#include "win32/ChaveAberta.h"
#include "win32/Crt.h"
#include "win32/EventLog.h"
#include "win32/FilaMensagens.h"
#include "win32/Modulo.h"
#include "win32/Registry.h"
#include "win32/SaidaPadrao.h"

namespace {

// String resource 100.
constexpr const char* kNomeServico = "VEDROL";
constexpr DWORD kEsperaPadraoSegundos = 30;
// The exit code of a server that could not offer its class.
constexpr DWORD kFalhaAoRegistrarClasse = 1;
// How often an ending local server looks at its open connections.
constexpr int kPausaConexoesMs = 10;

// The temporary report files a server killed while writing left behind.
void RemoveRelatoriosAbandonados()
{
  std::string pasta;
  if (SUCCEEDED(PastaRelatorios(pasta)))
    RemoveProvisoriosAbandonados(pasta);
}

// The service control interface takes plain function pointers with no object, so these two forward
// to the process's single module.
void ServiceMainDoModulo(DWORD quantos, LPSTR* argumentos) { ModuloServidor().ServiceMain(quantos, argumentos); }

void HandlerDoModulo(DWORD controle) { ModuloServidor().Handler(controle); }

// Initialises COM for the calling thread while alive.
class ComDaThread {
 public:
  ComDaThread() : m_resultado(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
  ~ComDaThread()
  {
    // Only a successful CoInitializeEx may be balanced by CoUninitialize; S_FALSE (already
    // initialised) counts as success and needs its own call.
    if (SUCCEEDED(m_resultado))
      CoUninitialize();
  }
  ComDaThread(const ComDaThread&) = delete;
  ComDaThread& operator=(const ComDaThread&) = delete;
  HRESULT Resultado() const { return m_resultado; }

 private:
  const HRESULT m_resultado;
};

}  // namespace

CServiceModule& ModuloServidor()
{
  static CServiceModule modulo;
  return modulo;
}

DWORD EsperaPorClienteSegundos()
{
  const char* valor = std::getenv("TRAVESSOL_ESPERA_CLIENTE");
  if (valor == nullptr || *valor == '\0')
    return kEsperaPadraoSegundos;
  char* fim = nullptr;
  const unsigned long segundos = std::strtoul(valor, &fim, 10);
  // Text left after the digits, as in "30s", or more than 86400 seconds (one day) gives the
  // default. "0" is accepted and means no wait at all.
  return *fim == '\0' && segundos <= 86400 ? static_cast<DWORD>(segundos) : kEsperaPadraoSegundos;
}

// The status starts as stopped, with stop the one control accepted, which matches Handler: it acts
// on no other.
CServiceModule::CServiceModule()
    : m_nomeServico(kNomeServico),
      m_mensagensNoRegistro(SaidaPadraoDescartada()),
      m_status{SERVICE_WIN32_OWN_PROCESS, SERVICE_STOPPED, SERVICE_ACCEPT_STOP, 0, 0, 0, 0}
{
}

LONG CServiceModule::Lock()
{
  {
    // Set under the mutex so that EsperaPrimeiroCliente cannot miss it between testing its
    // condition and going to sleep. The flag is not cleared here, so one client is enough to call
    // off the "No client" ending.
    const std::lock_guard<std::mutex> trava(m_mutexCliente);
    m_houveCliente = true;
  }
  m_clienteChegou.notify_all();
  return ++m_bloqueios;
}

LONG CServiceModule::Unlock()
{
  // The decision uses this decrement's own result, as a second read could see another thread's
  // change. A service ignores the zero and runs until it is told to stop.
  const LONG restantes = --m_bloqueios;
  if (restantes == 0 && !m_bService.load()) {
    // A client that connected meanwhile is still served (Run waits for it);
    // later ones start a new server.
    CoSuspendClassObjects();
    EncerraLaco();
  }
  return restantes;
}

HRESULT CServiceModule::RegisterServer(bool comoServico)
{
  const ComDaThread com;
  if (FAILED(com.Resultado()))
    return com.Resultado();
  // An earlier service goes first in either mode; with comoServico it is created again below with
  // the current program path.
  RemoveServico(m_nomeServico);

  const std::string programa = CaminhoLinuxDoPrograma();
  if (const HRESULT hr = AplicaScript(ScriptAppId(), programa); FAILED(hr))
    return hr;
  HKEY criada = nullptr;
  if (const LONG erro = RegOpenKeyExA(HKEY_CLASSES_ROOT, "AppID", 0, KEY_WRITE, &criada); erro != ERROR_SUCCESS)
    return erro;
  const ChaveAberta appIds(criada);
  if (const LONG erro = RegOpenKeyExA(appIds.get(), TextoDoGuid(APPID_VEDROL).c_str(), 0, KEY_WRITE, &criada);
      erro != ERROR_SUCCESS)
    return erro;
  const ChaveAberta appId(criada);
  // Inicia takes the mere presence of this value as service mode, so a plain registration has to
  // drop one left by an earlier service registration.
  RegDeleteValueA(appId.get(), "LocalService");
  if (comoServico) {
    GravaTextoRegistro(appId.get(), "LocalService", m_nomeServico);
    GravaTextoRegistro(appId.get(), "ServiceParameters", "-Service");
    InstalaServico(m_nomeServico, programa);
  }

  if (const HRESULT hr = AplicaScript(ScriptClasse(), programa); FAILED(hr))
    return hr;
  return AplicaScript(ScriptBibliotecaTipos(), programa);
}

HRESULT CServiceModule::UnregisterServer()
{
  const ComDaThread com;
  if (FAILED(com.Resultado()))
    return com.Resultado();
  // Each step runs whatever the one before it came to, so a partly registered server is still
  // taken out as far as possible.
  RemoveScript(ScriptAppId());
  RemoveServico(m_nomeServico);
  RemoveScript(ScriptClasse());
  RemoveScript(ScriptBibliotecaTipos());
  return S_OK;
}

DWORD CServiceModule::Inicia()
{
  HKEY aberta = nullptr;
  if (const LONG erro = RegOpenKeyExA(HKEY_CLASSES_ROOT, "AppID", 0, KEY_READ, &aberta); erro != ERROR_SUCCESS)
    return static_cast<DWORD>(erro);
  const ChaveAberta appIds(aberta);
  if (const LONG erro = RegOpenKeyExA(appIds.get(), TextoDoGuid(APPID_VEDROL).c_str(), 0, KEY_READ, &aberta);
      erro != ERROR_SUCCESS)
    return static_cast<DWORD>(erro);
  const ChaveAberta appId(aberta);
  DWORD tamanho = 0;
  // Only the value's existence is asked for: no data buffer is passed and the size is not used.
  m_bService = RegQueryValueExA(appId.get(), "LocalService", nullptr, nullptr, nullptr, &tamanho) == ERROR_SUCCESS;
  Start();
  // Run returns nothing, as it may be called from the dispatcher's ServiceMain; the outcome is
  // therefore left in the status and read here.
  const std::lock_guard<std::mutex> trava(m_mutexStatus);
  return m_status.dwWin32ExitCode;
}

void CServiceModule::Start()
{
  if (m_bService.load()) {
    // The table entry takes a writable char pointer, hence the copy. The null entry ends the
    // table.
    std::string nome = m_nomeServico;
    const SERVICE_TABLE_ENTRYA tabela[] = {{nome.data(), ServiceMainDoModulo}, {nullptr, nullptr}};
    // Blocks until the service has stopped. It fails when the service control manager did not
    // start this process, as with a start from a console; the server then carries on as a local
    // one.
    if (StartServiceCtrlDispatcherA(tabela))
      return;
    m_bService = false;
  }
  Run();
}

void CServiceModule::ServiceMain(DWORD, LPSTR*)
{
  // The loop runs on this thread: a stop that comes before Run must find it.
  m_idThreadPrincipal = GetCurrentThreadId();
  {
    // The handle is stored under the mutex, so a control that arrives at once waits in
    // SetServiceStatus until it is there.
    const std::lock_guard<std::mutex> trava(m_mutexStatus);
    m_status.dwCurrentState = SERVICE_START_PENDING;
    m_hServiceStatus = RegisterServiceCtrlHandlerA(m_nomeServico.c_str(), HandlerDoModulo);
  }
  if (m_hServiceStatus == nullptr) {
    LogEvent("Handler not installed");
    return;
  }
  SetServiceStatus(SERVICE_START_PENDING);
  {
    // Cleared before Run and not after it: Run may put a failure code here, which the
    // SERVICE_STOPPED report below must carry.
    const std::lock_guard<std::mutex> trava(m_mutexStatus);
    m_status.dwWin32ExitCode = S_OK;
    m_status.dwCheckPoint = 0;
    m_status.dwWaitHint = 0;
  }
  Run();
  SetServiceStatus(SERVICE_STOPPED);
  LogEvent("Service stopped");
}

void CServiceModule::Handler(DWORD controle)
{
  switch (controle) {
    case SERVICE_CONTROL_STOP:
      // Reported before the quit is posted: once the loop ends ServiceMain reports
      // SERVICE_STOPPED, which a late pending state would overwrite.
      SetServiceStatus(SERVICE_STOP_PENDING);
      PostThreadMessageA(m_idThreadPrincipal.load(), WM_QUIT, 0, 0);
      break;
    // Known controls that need no action; listed so that they are not logged as bad requests.
    case SERVICE_CONTROL_PAUSE:
    case SERVICE_CONTROL_CONTINUE:
    case SERVICE_CONTROL_INTERROGATE:
    case SERVICE_CONTROL_SHUTDOWN:
      break;
    default:
      LogEvent("Bad service request");
  }
}

void CServiceModule::Run()
{
  // For a local server the id is first set here. It must be known before the class is offered,
  // since Unlock may then post the quit from another thread.
  m_idThreadPrincipal = GetCurrentThreadId();
  // Declared ahead of the other locals so that it is destroyed last: COM stays initialised here
  // until the fill thread has been joined.
  const ComDaThread com;
  CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr,
                       EOAC_NONE, nullptr);
  RegistraMarshalRelatorio();
  RemoveRelatoriosAbandonados();
  // The class is offered before the warm-up, so a server that lost the start
  // to another ends at once and the clients find this one listening; their
  // objects are made once it is warm (the map goes on filling meanwhile).
  const auto aquecido = std::make_shared<std::latch>(1);
  // The latch is captured by shared pointer, so it lives as long as any copy of this function. A
  // client that asks for an object early blocks in wait until the count_down below.
  const auto criaAquecido = [aquecido](IUnknown* externo, REFIID iid, void** objeto) {
    aquecido->wait();
    return CriaQVZR_Relatorio(externo, iid, objeto);
  };
  DWORD cookie = 0;
  const HRESULT registro = CoRegisterClassObject(CLSID_QVZR_Relatorio, criaAquecido,
                                                 CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER, REGCLS_MULTIPLEUSE,
                                                 &cookie);
  if (FAILED(registro)) {
    // A server no client can reach must not run on.
    LogEvent(CrtFormat("Class object not registered: 0x%08X", static_cast<DWORD>(registro)));
    const std::lock_guard<std::mutex> trava(m_mutexStatus);
    m_status.dwWin32ExitCode = kFalhaAoRegistrarClasse;
    return;
  }
  m_cookieClasse = cookie;
  const MapaEmPreenchimento preenchimento = AqueceServidor();
  aquecido->count_down();
  LogEvent("Service started");
  if (m_bService.load())
    SetServiceStatus(SERVICE_RUNNING);

  // Only a local server gives up for lack of clients; a service gets no such thread.
  std::thread espera;
  if (!m_bService.load())
    espera = std::thread([this] { EsperaPrimeiroCliente(); });
  MSG msg;
  // Messages are not dispatched, as the loop only waits. GetMessageA gives 0 for WM_QUIT and -1
  // for an error, and either one ends it.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
  }
  {
    // Releases the waiting thread at once; otherwise the join below could last for the rest of its
    // client timeout.
    const std::lock_guard<std::mutex> trava(m_mutexCliente);
    m_encerrando = true;
  }
  m_clienteChegou.notify_all();
  if (espera.joinable())
    espera.join();
  if (!m_bService.load())
    EsperaConexoesTerminarem();
  RevogaClasse();
}

void CServiceModule::EsperaConexoesTerminarem()
{
  // New activations are stopped before the polling starts, since fresh clients could otherwise
  // keep the count above 0.
  CoSuspendClassObjects();
  while (ConexoesAbertasDoProcesso() > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(kPausaConexoesMs));
}

void CServiceModule::EsperaPrimeiroCliente()
{
  std::unique_lock<std::mutex> trava(m_mutexCliente);
  // The condition also covers a client that came before this wait began. The result is false only
  // when time ran out with neither flag set, so a shutdown under way is not logged as "No client".
  const bool chegou = m_clienteChegou.wait_for(trava, std::chrono::seconds(EsperaPorClienteSegundos()),
                                               [this] { return m_houveCliente || m_encerrando; });
  if (chegou)
    return;
  // Let go before the calls below, because Lock needs this mutex and an arriving client would be
  // held up by the logging.
  trava.unlock();
  LogEvent("No client");
  CoSuspendClassObjects();
  EncerraLaco();
}

void CServiceModule::RevogaClasse()
{
  // Swapping in 0 makes the revocation happen once however often this is called; 0 means that
  // nothing is registered.
  if (const DWORD cookie = m_cookieClasse.exchange(0); cookie != 0)
    CoRevokeClassObject(cookie);
}

void CServiceModule::EncerraLaco() { PostThreadMessageA(m_idThreadPrincipal.load(), WM_QUIT, 0, 0); }

void CServiceModule::SetServiceStatus(DWORD estado)
{
  // Held across the system call too, so that states are reported in the order they were set. The
  // leading :: selects the Windows function instead of this method.
  const std::lock_guard<std::mutex> trava(m_mutexStatus);
  m_status.dwCurrentState = estado;
  ::SetServiceStatus(m_hServiceStatus, &m_status);
}

void CServiceModule::LogEvent(std::string_view mensagem) const
{
  // Cuts the message to 255 bytes and gives it the terminating null that a view lacks and both
  // outputs below need.
  const std::string texto(mensagem.substr(0, 255));
  // Only a local server whose messages are not bound for the event log prints them; a service's
  // messages go to the log in any case.
  if (!m_bService.load() && !m_mensagensNoRegistro) {
    std::fputs((texto + "\n").c_str(), stdout);
    std::fflush(stdout);
    return;
  }
  HANDLE const fonte = RegisterEventSourceA(nullptr, m_nomeServico.c_str());
  if (fonte == nullptr)
    return;
  LPCSTR textos[] = {texto.c_str()};
  ReportEventA(fonte, EVENTLOG_INFORMATION_TYPE, 0, 0, nullptr, 1, 0, textos, nullptr);
  DeregisterEventSource(fonte);
}
