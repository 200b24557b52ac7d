// The branch records in the store (table `filial`): a branch written with
// its whole record keeps it; a branch written by name only (ArmazemCadastro)
// reads as a record holding its code and name, every other byte zero. What
// the branches-and-company server reads and the fixture and the demo
// generator write; and the company's default period (table `periodo`), one
// record per company.
//
//   ArmazemFilial filiais(armazem.Db(), "DEMO");
//   filiais.DefineCalendario(2, 3);                   // branch 2 uses calendar 3
//   std::optional<REG_FILIAL> filial = filiais.LeFilial(2);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "servers/interfaces/RegistrosFilial.h"
#include "win32/SqliteDb.h"

class ArmazemFilial {
 public:
  ArmazemFilial(const SqliteDb& db, std::string empresa) : db_(db), empresa_(std::move(empresa)) {}

  std::optional<REG_FILIAL> LeFilial(WORD codigo) const;
  // The branch codes in order.
  std::vector<WORD> Codigos() const;
  // nullopt when the company has none.
  std::optional<REG_PERIODO_FILIAL> LePeriodo() const;

  // Each answers false when the store refused it.
  // Replaces the branch of the record's code (its name is the record's).
  bool GravaFilial(const REG_FILIAL& filial) const;
  // Sets the calendar byte of a stored branch; false when there is none.
  bool DefineCalendario(WORD codigo, signed char calendario) const;
  // Replaces the company's default period: the dates at 0 and 2, again at 4
  // and 6 for the readers that look there, and the last closed month.
  bool GravaPeriodo(WORD primeiraData, WORD ultimaData, WORD ultimoMesFechado) const;

 private:
  const SqliteDb& db_;
  const std::string empresa_;
};
