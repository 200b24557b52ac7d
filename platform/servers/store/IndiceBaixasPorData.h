// The index of settlements by date. A settlement's date is inside its
// record (the 16-bit value at byte 36, low byte first); the index keys it
// as four hexadecimal digits, high byte first, which sort as the dates do,
// and first: a query that names only the company never walks the
// settlements in date order through it.
// A query reaches the index only when it writes the same expression:
//
//   "SELECT mesano, numero FROM baixa INDEXED BY " INDICE_BAIXAS_POR_DATA
//   " WHERE empresa = ? AND " DATA_DA_BAIXA " BETWEEN " DATA_NO_INDICE("?") " AND " DATA_NO_INDICE("?")
//
// or asks TitulosComBaixaNoIndice. Stores made before the index have none:
// their readers walk the settlements as before.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "servers/store/ChaveMesAno.h"
#include "win32/SqliteDb.h"

#define INDICE_BAIXAS_POR_DATA "baixa_data"
#define DATA_DA_BAIXA "hex(substr(imagem, 38, 1)) || hex(substr(imagem, 37, 1))"
// A date (an integer) as the index keys it.
#define DATA_NO_INDICE(data) "printf('%04X', " data ")"

inline constexpr const char* CRIA_INDICE_BAIXAS_POR_DATA =
    "CREATE INDEX IF NOT EXISTS " INDICE_BAIXAS_POR_DATA " ON baixa (" DATA_DA_BAIXA ", empresa, mesano, numero)";

// The company's titles with a settlement dated from `inicial` to `final`
// (0 leaves that end open; a settlement without a date is none), in key
// order, each once; nullopt on a store without the index. Throws FalhaArmazem.
std::optional<std::vector<ChaveMesAno>> TitulosComBaixaNoIndice(const SqliteDb& db, const std::string& empresa,
                                                             WORD inicial, WORD final);
