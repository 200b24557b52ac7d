// A small service control manager: services kept in the registry store
// under HKEY_LOCAL_MACHINE "SYSTEM\CurrentControlSet\Services\<name>"
// (Type, Start, ErrorControl, ImagePath, DependOnService, ObjectName,
// DisplayName), and the calls a service program makes to run as one.
//
// A process runs as a service when it was started as that service: the
// variable TRAVESSOL_SERVICO names it, or systemd started it (NOTIFY_SOCKET
// is set). Then StartServiceCtrlDispatcherA runs the service main on the
// calling thread; SIGTERM and SIGINT reach the registered handler as
// SERVICE_CONTROL_STOP (from a thread of ours, never inside the signal);
// SetServiceStatus records the state and, with NOTIFY_SOCKET, tells it to
// systemd ("STATUS=...", plus "READY=1" when running and "STOPPING=1" when
// stop pending). While the service runs, its process id is kept in the
// entry as "ProcessId", so ControlService can stop it with SIGTERM.
//
//   HandleServico gerenciador(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
//   HandleServico servico(OpenServiceA(gerenciador.get(), "VEDROL", SERVICE_STOP | DELETE));
//   SERVICE_STATUS estado{};
//   ControlService(servico.get(), SERVICE_CONTROL_STOP, &estado);
//   DeleteService(servico.get());
#pragma once

#include <memory>

#include "win32/LastError.h"
#include "win32/WinTypes.h"

struct SC_HANDLE__;
using SC_HANDLE = SC_HANDLE__*;
struct SERVICE_STATUS_HANDLE__;
using SERVICE_STATUS_HANDLE = SERVICE_STATUS_HANDLE__*;

// Access rights (kept with the handle, not checked).
constexpr DWORD SC_MANAGER_CONNECT = 0x0001;
constexpr DWORD SC_MANAGER_CREATE_SERVICE = 0x0002;
constexpr DWORD SC_MANAGER_ALL_ACCESS = 0xF003F;
constexpr DWORD SERVICE_QUERY_CONFIG = 0x0001;
constexpr DWORD SERVICE_QUERY_STATUS = 0x0004;
constexpr DWORD SERVICE_STOP = 0x0020;
constexpr DWORD DELETE = 0x00010000;
constexpr DWORD SERVICE_ALL_ACCESS = 0xF01FF;

// Types, start kinds and error control.
constexpr DWORD SERVICE_WIN32_OWN_PROCESS = 0x10;
constexpr DWORD SERVICE_DEMAND_START = 3;
constexpr DWORD SERVICE_ERROR_NORMAL = 1;

// States and controls.
constexpr DWORD SERVICE_STOPPED = 1;
constexpr DWORD SERVICE_START_PENDING = 2;
constexpr DWORD SERVICE_STOP_PENDING = 3;
constexpr DWORD SERVICE_RUNNING = 4;
constexpr DWORD SERVICE_ACCEPT_STOP = 1;
constexpr DWORD SERVICE_CONTROL_STOP = 1;
constexpr DWORD SERVICE_CONTROL_PAUSE = 2;
constexpr DWORD SERVICE_CONTROL_CONTINUE = 3;
constexpr DWORD SERVICE_CONTROL_INTERROGATE = 4;
constexpr DWORD SERVICE_CONTROL_SHUTDOWN = 5;

constexpr DWORD ERROR_INVALID_SERVICE_CONTROL = 1052;
constexpr DWORD ERROR_SERVICE_DOES_NOT_EXIST = 1060;
constexpr DWORD ERROR_SERVICE_NOT_ACTIVE = 1062;
constexpr DWORD ERROR_FAILED_SERVICE_CONTROLLER_CONNECT = 1063;
constexpr DWORD ERROR_SERVICE_EXISTS = 1073;

struct SERVICE_STATUS {
  DWORD dwServiceType;
  DWORD dwCurrentState;
  DWORD dwControlsAccepted;
  DWORD dwWin32ExitCode;
  DWORD dwServiceSpecificExitCode;
  DWORD dwCheckPoint;
  DWORD dwWaitHint;
};
using LPSERVICE_STATUS = SERVICE_STATUS*;

using LPSERVICE_MAIN_FUNCTIONA = void (*)(DWORD quantos, LPSTR* argumentos);
using LPHANDLER_FUNCTION = void (*)(DWORD controle);

struct SERVICE_TABLE_ENTRYA {
  LPSTR lpServiceName;
  LPSERVICE_MAIN_FUNCTIONA lpServiceProc;
};

// The manager of this machine (`maquina` null or empty; another machine:
// RPC_S_SERVER_UNAVAILABLE). `banco` must be null or "ServicesActive".
SC_HANDLE OpenSCManagerA(LPCSTR maquina, LPCSTR banco, DWORD acesso);

// Writes the entry and answers its handle; ERROR_SERVICE_EXISTS when the
// name is taken. `dependencias` is a list of names each ended by a null,
// the list by one more (or null); `conta` null is "LocalSystem". Load-order
// groups, tags and passwords are not kept.
SC_HANDLE CreateServiceA(SC_HANDLE gerenciador, LPCSTR nome, LPCSTR nomeExibido, DWORD acesso, DWORD tipo,
                         DWORD inicio, DWORD controleErro, LPCSTR executavel, LPCSTR grupo, LPDWORD etiqueta,
                         LPCSTR dependencias, LPCSTR conta, LPCSTR senha);

// ERROR_SERVICE_DOES_NOT_EXIST when there is no such entry.
SC_HANDLE OpenServiceA(SC_HANDLE gerenciador, LPCSTR nome, DWORD acesso);

// SERVICE_CONTROL_STOP sends SIGTERM to the service's running process and
// answers its state as stop pending; ERROR_SERVICE_NOT_ACTIVE when it does
// not run. Other controls answer ERROR_INVALID_SERVICE_CONTROL.
BOOL ControlService(SC_HANDLE servico, DWORD controle, LPSERVICE_STATUS estado);

// Removes the entry at once (a running service keeps running).
BOOL DeleteService(SC_HANDLE servico);

BOOL CloseServiceHandle(SC_HANDLE handle);

// Connects to the manager when this process was started as the first
// service of the table, runs its main on the calling thread and returns
// TRUE when it ends; else FALSE with ERROR_FAILED_SERVICE_CONTROLLER_CONNECT.
BOOL StartServiceCtrlDispatcherA(const SERVICE_TABLE_ENTRYA* tabela);

// Only inside the service main of the running service (else null with
// ERROR_SERVICE_DOES_NOT_EXIST).
SERVICE_STATUS_HANDLE RegisterServiceCtrlHandlerA(LPCSTR nome, LPHANDLER_FUNCTION tratador);

// FALSE with ERROR_INVALID_HANDLE for a handle not of the running service.
BOOL SetServiceStatus(SERVICE_STATUS_HANDLE handle, LPSERVICE_STATUS estado);

// The state last set by the running service (SERVICE_STOPPED when none runs).
DWORD EstadoServicoAtual();

// Closes a service or manager handle at scope end.
struct FechaHandleServico {
  void operator()(SC_HANDLE handle) const { CloseServiceHandle(handle); }
};
using HandleServico = std::unique_ptr<SC_HANDLE__, FechaHandleServico>;

inline constexpr auto& OpenSCManager = OpenSCManagerA;
inline constexpr auto& CreateService = CreateServiceA;
inline constexpr auto& OpenService = OpenServiceA;
inline constexpr auto& StartServiceCtrlDispatcher = StartServiceCtrlDispatcherA;
inline constexpr auto& RegisterServiceCtrlHandler = RegisterServiceCtrlHandlerA;
