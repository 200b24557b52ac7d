// The event log: RegisterEventSourceA, ReportEventA and
// DeregisterEventSource. Entries go to syslog (facility user, the texts
// turned from Windows-1252 into UTF-8 and their line breaks into blanks);
// while a GravadorEventos is alive they go to it instead, as they were
// reported, so tests read them and leave the machine's log alone.
//
//   HANDLE fonte = RegisterEventSourceA(nullptr, "Travessol");
//   if (fonte != nullptr) {
//     LPCSTR textos[] = {"\n\nErro instanciando servidor", detalhe};
//     ReportEventA(fonte, EVENTLOG_ERROR_TYPE, 0, 0x800706BA, nullptr, 2, 0, textos, nullptr);
//     DeregisterEventSource(fonte);
//   }
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "win32/ObjetoKernel.h"
#include "win32/WinTypes.h"

constexpr WORD EVENTLOG_SUCCESS = 0x0000;
constexpr WORD EVENTLOG_ERROR_TYPE = 0x0001;
constexpr WORD EVENTLOG_WARNING_TYPE = 0x0002;
constexpr WORD EVENTLOG_INFORMATION_TYPE = 0x0004;
constexpr WORD EVENTLOG_AUDIT_SUCCESS = 0x0008;
constexpr WORD EVENTLOG_AUDIT_FAILURE = 0x0010;

using PSID = void*;

// A handle of the source, or null (GetLastError tells why): a null or empty
// source name (ERROR_INVALID_PARAMETER), a machine other than this one
// (`servidor` not null nor empty: ERROR_INVALID_PARAMETER), or a log that a
// GravadorEventos refuses to open (ERROR_ACCESS_DENIED).
HANDLE RegisterEventSourceA(LPCSTR servidor, LPCSTR fonte);

// Writes one entry of `quantosTextos` texts and `tamanhoDados` bytes of
// data. FALSE with ERROR_INVALID_HANDLE for a handle not open, and with
// ERROR_INVALID_PARAMETER for a null text or missing text array or data.
BOOL ReportEventA(HANDLE fonte, WORD tipo, WORD categoria, DWORD idEvento, PSID usuario, WORD quantosTextos,
                  DWORD tamanhoDados, LPCSTR* textos, LPVOID dados);

// Closes the handle; FALSE with ERROR_INVALID_HANDLE for one not open.
BOOL DeregisterEventSource(HANDLE fonte);

// One entry as it was reported (texts as Windows-1252 bytes).
struct EntradaEvento {
  std::string fonte;
  WORD tipo = 0;
  WORD categoria = 0;
  DWORD idEvento = 0;
  bool comUsuario = false;  // a SID was passed
  std::vector<std::string> textos;
  std::vector<BYTE> dados;
};

// While alive, the process's event log (from any thread): it keeps the
// entries reported, and can refuse to be opened. Recorders nest: the
// destructor gives back the one in force.
class GravadorEventos {
 public:
  GravadorEventos();
  ~GravadorEventos();
  GravadorEventos(const GravadorEventos&) = delete;
  GravadorEventos& operator=(const GravadorEventos&) = delete;

  // RegisterEventSourceA fails while this is set.
  void RecusaAbertura(bool recusa = true);
  bool RecusandoAbertura() const;
  std::vector<EntradaEvento> Entradas() const;

  // Used by ReportEventA.
  void Registra(EntradaEvento entrada);

 private:
  mutable std::mutex m_mutex;
  bool m_recusaAbertura = false;
  std::vector<EntradaEvento> m_entradas;
  GravadorEventos* m_anterior;
};
