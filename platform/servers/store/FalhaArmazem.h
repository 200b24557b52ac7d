// What a server answers when its store fails it, and the failure a read of
// the store throws: a step that is neither a row nor the end is never taken
// for "no more rows". The server's slot turns it into its answer (see
// SessaoServidor::Atende).
//
//   if (passo != SQLITE_ROW && passo != SQLITE_DONE) throw FalhaArmazem(passo);
//   ...
//   catch (const FalhaArmazem& falha) { return falha.Resultado(); }  // 0x80070570
#pragma once

#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "win32/HResult.h"

// The store's file is missing, or TRAVESSOL_DADOS is not set.
constexpr HRESULT E_DADOS_NAO_CONFIGURADOS = HRESULT_FROM_WIN32(2);  // ERROR_FILE_NOT_FOUND
// The store's file is empty, not a store of ours, or damaged; or a read of
// it failed.
constexpr HRESULT E_ARMAZEM_DANIFICADO = HRESULT_FROM_WIN32(1392);  // ERROR_FILE_CORRUPT
// Another process kept the store locked past the busy timeout.
constexpr HRESULT E_ARMAZEM_OCUPADO = HRESULT_FROM_WIN32(170);  // ERROR_BUSY

// The answer for an SQLite result code that is an error.
constexpr HRESULT ResultadoDaFalha(int codigoSqlite)
{
  switch (codigoSqlite & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return E_ARMAZEM_OCUPADO;
    case SQLITE_NOMEM:
      return E_OUTOFMEMORY;
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return E_ACCESSDENIED;
    default:
      return E_ARMAZEM_DANIFICADO;
  }
}

class FalhaArmazem : public std::runtime_error {
 public:
  explicit FalhaArmazem(int codigoSqlite)
      : std::runtime_error(std::string("store: ") + sqlite3_errstr(codigoSqlite)),
        resultado_(ResultadoDaFalha(codigoSqlite))
  {
  }

  HRESULT Resultado() const { return resultado_; }

 private:
  HRESULT resultado_;
};
