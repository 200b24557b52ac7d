// A prepared statement of the servers' store with its values bound in one
// call: integers as integers, texts (CP1252 bytes) as blobs. Values are
// always bound, never spliced into the SQL text. A read that fails (a
// statement that could not be prepared, a damaged page, a busy store)
// throws FalhaArmazem: it never reads as the end of the rows.
//
//   Consulta consulta(armazem.Db(), "SELECT imagem FROM titulo WHERE empresa = ? AND numero = ?",
//                     empresa, numero);
//   while (consulta.Proxima()) imagens.push_back(consulta.Blob(0));
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "servers/store/FalhaArmazem.h"
#include "win32/SqliteDb.h"

class Consulta {
 public:
  // Values by value: a field of a packed record binds safely.
  template <class... Valores>
  Consulta(const SqliteDb& db, const char* sql, Valores... valores) : comando_(db, sql)
  {
    int indice = 0;
    (Vincula(++indice, valores), ...);
  }

  // True while there is a row to read, false after the last one; throws
  // FalhaArmazem when the step failed.
  bool Proxima()
  {
    const int passo = comando_.Step();
    if (passo != SQLITE_ROW && passo != SQLITE_DONE)
      throw FalhaArmazem(passo);
    return passo == SQLITE_ROW;
  }
  // Runs a statement that answers no rows; true when it succeeded.
  bool Executa() { return comando_.Step() == SQLITE_DONE; }

  std::int64_t Inteiro(int coluna) const { return comando_.Int64(coluna); }
  std::string Blob(int coluna) const { return comando_.Blob(coluna); }
  // The same bytes without a copy, valid until the next Proxima.
  std::string_view Vista(int coluna) const { return comando_.BlobView(coluna); }

 private:
  void Vincula(int indice, std::integral auto valor) { comando_.Bind(indice, static_cast<std::int64_t>(valor)); }
  void Vincula(int indice, std::string_view valor) { comando_.BindBlob(indice, valor); }
  void Vincula(int indice, const std::string& valor) { comando_.BindBlob(indice, std::string_view(valor)); }

  SqliteStatement comando_;
};
