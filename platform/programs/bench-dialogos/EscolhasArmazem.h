// Reads of the store that choose what the bench opens.
//
//   LONG cliente = LinhaDoArmazem(contexto, "SELECT pessoa FROM credito WHERE empresa = ?1 ... LIMIT 1", 1)[0];
//   std::string chave = ChaveDaConta(contexto, cliente);   // what a user types
#pragma once

#include <string>
#include <vector>

#include "BenchDialogo.h"

// The first `colunas` columns of the first row of `sql` (its ?1 is the
// company; the second form's ?2 `valor`); throws when there is no row.
std::vector<LONG> LinhaDoArmazem(const ContextoBench& contexto, const char* sql, int colunas);
std::vector<LONG> LinhaDoArmazem(const ContextoBench& contexto, const char* sql, int colunas, LONG valor);
// The key text of a chart-of-accounts entry; throws when there is none.
std::string ChaveDaConta(const ContextoBench& contexto, LONG conta);
