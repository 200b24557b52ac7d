// QVTrataErro2, the suite's error report: a failing call's result with the
// caller's error number, class or source number, context (the company), source
// file name, line and build date. Nothing is shown: each report is appended
// as one UTF-8 line to the error log "QVErros.log" in the folder named by
// TRAVESSOL_LOG (else the temporary folder: TRAVESSOL_TEMP, TMPDIR, /tmp).
// While a GravadorErros is alive the reports go to it instead, so tests read
// them and write no file.
//
//   QVTrataErro2(hr, 261947, 200, empresa, "RecPagTes", __LINE__, __DATE__ " " __TIME__);
//
//   GravadorErros gravador;   // in a test
//   ... gravador.Relatos()[0].numeroErro == 261947
//
// A log line: "2026-03-05 10:04:10 HR 0x800706BA erro 261947 classe 200
// contexto [EMP01] fonte [RecPagTes] linha 115 compilado [Mar  5 2026 09:00:00]"
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "win32/WinTypes.h"

// True when the report was taken: recorded, or written to the log. A null
// text counts as empty.
bool QVTrataErro2(HRESULT resultado, DWORD numeroErro, DWORD numeroClasse, LPCSTR contexto, LPCSTR fonte, int linha,
                  LPCSTR dataCompilacao);

// One report, texts as Windows-1252 bytes.
struct RelatoErro {
  HRESULT resultado = 0;
  DWORD numeroErro = 0;
  DWORD numeroClasse = 0;
  std::string contexto;
  std::string fonte;
  int linha = 0;
  std::string dataCompilacao;
};

// While alive, receives the process's reports (from any thread). Recorders
// nest: the destructor gives back the one in force.
class GravadorErros {
 public:
  GravadorErros();
  ~GravadorErros();
  GravadorErros(const GravadorErros&) = delete;
  GravadorErros& operator=(const GravadorErros&) = delete;

  std::vector<RelatoErro> Relatos() const;
  // Used by QVTrataErro2.
  void Registra(RelatoErro relato);

 private:
  mutable std::mutex m_mutex;
  std::vector<RelatoErro> m_relatos;
  GravadorErros* m_anterior;
};

// The Linux path of the error log.
std::string CaminhoLogErros();
