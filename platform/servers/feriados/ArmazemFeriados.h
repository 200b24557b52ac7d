// The holiday calendars in the store: the list of calendars and the days of
// each, numbered per company by their identifier. What the holiday server
// reads and writes and what the fixture and the demo generator write.
//
//   ArmazemFeriados feriados(armazem.Db(), "DEMO");
//   feriados.GravaCalendario(calendario);
//   std::optional<LONG> numero = feriados.GravaDia(1, dia);   // dia.identificador 0: a new day
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "servers/interfaces/RegistrosFeriados.h"
#include "win32/SqliteDb.h"

class ArmazemFeriados {
 public:
  ArmazemFeriados(const SqliteDb& db, std::string empresa) : db_(db), empresa_(std::move(empresa)) {}

  // The calendars by code.
  std::vector<REG_CALENDARIO> LeCalendarios() const;
  bool ExisteCalendario(LONG codigo) const;
  // The days of a calendar in the order they were added.
  std::vector<REG_DIA_FERIADO> LeDias(LONG calendario) const;

  // Each answers false (nullopt) when the store refused it.
  bool GravaCalendario(const REG_CALENDARIO& calendario) const;
  // A day with identifier 0 is added under the next free number; another
  // number rewrites that day of that calendar (nullopt when there is none).
  // Answers the day's number.
  std::optional<LONG> GravaDia(LONG calendario, REG_DIA_FERIADO dia) const;

 private:
  const SqliteDb& db_;
  const std::string empresa_;
};
