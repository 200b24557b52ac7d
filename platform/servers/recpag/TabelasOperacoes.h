// Whether a store holds the tables of substitutions, compensations and
// credits (a store made before them holds none of these records).
#pragma once

#include "win32/SqliteDb.h"

bool TemTabelasOperacoes(const SqliteDb& db);
