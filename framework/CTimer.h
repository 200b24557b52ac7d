// CTimer: the profiler. It measures the wall-clock milliseconds (GetTickCount)
// a program spends in named sections, each section's time exclusive of the
// sections run inside it, and when destroyed writes a ranked report of
// times, averages, shares and calls: appended to a log file, or shown in a
// message box. CTimerAuto: the scoped guard that runs one section.
//
// Profiling is off until Liga; while off, a guard costs two tests and the
// destructor writes nothing. A timer and its guards belong to one thread.
//
//   CTimer timer;
//   timer.SetGravaArquivo(TRUE);      // "<program>t.log"
//   timer.Liga();
//   {
//     CTimerAuto guarda(&timer, "CRecPagTes::BuscaTitulos");
//     ...
//   }
#pragma once

#include "mfc/CArray.h"
#include "mfc/CMap.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CTimer {
public:
  // One section.
  struct STRUCT_TIMER {
    CString strPai;         // the section running when this one was last entered
    CString strNome;
    DWORD dwChamadas = 0;   // counted entries
    DWORD dwInicio = 0;     // tick of the current start; 0 = not running
    DWORD dwTempo = 0;      // accumulated milliseconds
    DWORD dwRecursao = 0;   // entries while already running, not yet left
  };

  CTimer();
  CTimer(const CTimer&) = delete;
  CTimer& operator=(const CTimer&) = delete;
  // Writes the report when profiling is on. Failures lose the report.
  virtual ~CTimer();

  // Switches profiling on (nothing when it is on); entries collected before
  // are kept. Only while no guard of this timer is open.
  void Liga();
  BOOL EstaLigado() const { return m_bAtivo; }

  // TRUE: the report is appended to the log file; FALSE: shown in a box.
  void SetGravaArquivo(BOOL gravaArquivo) { m_bGravaArquivo = gravaArquivo ? 1 : 0; }
  // The log file; empty: the program's path with "t.log" (MontaNomeArquivo).
  void SetArquivo(const CString& arquivo) { m_strArquivo = arquivo; }

  // Starts (iniciar TRUE) or stops section `nome`. Callers pass interno
  // FALSE; TRUE pauses or resumes the enclosing section without counting an
  // entry. A stop of a section that is not running is ignored.
  void Marca(BOOL iniciar, const CString& nome, BOOL interno);

  // "mm:ss:mmm".
  static CString FormataTempo(DWORD milissegundos);
  // Hundredths of a millisecond per call, "%02d"; 00 without calls or above 99.
  static CString FormataMedia(DWORD milissegundos, DWORD chamadas);
  // The log of a program: its path in lower case, a final ".exe" replaced by
  // "t.log", or "t.log" appended when it has none.
  static CString MontaNomeArquivo(const CString& programa);
  // Report order: longer time first, then more calls, then name (byte order).
  static int ComparaEntradas(const STRUCT_TIMER& primeira, const STRUCT_TIMER& segunda);

private:
  // The ranked report text, from the header to the last section.
  CString MontaRelatorio();
  // Appends the report, with the date line, to the log file.
  void GravaRelatorio(const CString& relatorio);
  // The report with the current date and time line before it.
  static CString InsereDataHora(const CString& relatorio);

  BYTE m_bAtivo = 0;
  CArray<STRUCT_TIMER> m_aEntradas;
  CMapStringToPtr m_mapIndices{10};
  DWORD m_dwInicio = 0;
  DWORD m_dwChamadas = 0;
  CString m_strAtual;
  BYTE m_bGravaArquivo = 0;
  CString m_strArquivo;
};

class CTimerAuto {
public:
  // Starts section `nome` when `timer` is not null and profiling is on; the
  // name is copied only then.
  CTimerAuto(CTimer* timer, const char* nome);
  ~CTimerAuto();
  CTimerAuto(const CTimerAuto&) = delete;
  CTimerAuto& operator=(const CTimerAuto&) = delete;

private:
  CTimer* m_pTimer;
  CString m_strNome;
};
