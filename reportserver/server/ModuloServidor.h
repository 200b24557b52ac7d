// The report server's module object, one per process: the lock count that
// ends a local server after the last release, the choice between service
// and local-server mode, the service main routine and control handler, the
// run loop with the class object of QVZR_Relatorio, registration, and the
// event messages.
//
//   CServiceModule& modulo = ModuloServidor();
//   DWORD codigo = modulo.Inicia();    // start-up decision, then Start
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>

#include "win32/HResult.h"
#include "win32/Servicos.h"
#include "win32/WinTypes.h"

class CServiceModule {
 public:
  CServiceModule();
  CServiceModule(const CServiceModule&) = delete;
  CServiceModule& operator=(const CServiceModule&) = delete;

  // Each object created +1; its final release -1. At 0 a local server stops
  // taking activations and ends its run loop; the clients that connected
  // before are still served before the process ends. A service keeps
  // running.
  LONG Lock();
  LONG Unlock();
  LONG ContagemBloqueios() const { return m_bloqueios.load(); }

  // Registration of the server (and of the service for `comoServico`) and
  // its removal.
  HRESULT RegisterServer(bool comoServico);
  HRESULT UnregisterServer();

  // The start-up decision: the registry error when the application key
  // cannot be opened, else the exit code of the service status after Start.
  DWORD Inicia();
  // Service mode through the control dispatcher, falling back to local mode.
  void Start();
  void ServiceMain(DWORD quantos, LPSTR* argumentos);
  void Handler(DWORD controle);
  void Run();

  // A message of the server, cut to 255 characters: the event log in service
  // mode, the standard output in local-server mode (the event log when that
  // output is closed or /dev/null, as for a server a client started).
  void LogEvent(std::string_view mensagem) const;

  bool ModoServico() const { return m_bService.load(); }
  const std::string& NomeServico() const { return m_nomeServico; }

 private:
  void SetServiceStatus(DWORD estado);
  void RevogaClasse();
  void EncerraLaco();
  void EsperaPrimeiroCliente();
  void EsperaConexoesTerminarem();

  std::atomic<LONG> m_bloqueios{0};
  std::atomic<DWORD> m_idThreadPrincipal{0};
  std::atomic<bool> m_bService{false};
  const std::string m_nomeServico;
  const bool m_mensagensNoRegistro;  // a local server's messages go to the event log
  std::mutex m_mutexStatus;  // the handler reports from its own thread
  SERVICE_STATUS_HANDLE m_hServiceStatus = nullptr;
  SERVICE_STATUS m_status;
  std::atomic<DWORD> m_cookieClasse{0};

  // Local-server mode ends when no client comes within the wait.
  std::mutex m_mutexCliente;
  std::condition_variable m_clienteChegou;
  bool m_houveCliente = false;
  bool m_encerrando = false;
};

// The process's module object.
CServiceModule& ModuloServidor();

// Seconds a local server waits for its first client (TRAVESSOL_ESPERA_CLIENTE,
// 30 by default).
DWORD EsperaPorClienteSegundos();
