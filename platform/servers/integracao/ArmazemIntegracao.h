// The accounting grids in the store: each grid's header (its name) and its
// lines, by grid code, as the accounting-integration server reads them and
// the fixture writes them. The table is made by the writer that first
// writes a grid; a store without it has none.
//
//   ArmazemIntegracao grades(armazem.Db(), "EMPRESA");
//   std::optional<GradeGuardada> grade = grades.LeGrade(codigo);
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "servers/interfaces/RegistrosIntegracao.h"
#include "win32/SqliteDb.h"

struct GradeGuardada {
  _REG_HEADER_GRADE_ps cabecalho{};
  std::vector<_REG_GRADE_CONTABILIZACAO_ps> linhas;
};

class ArmazemIntegracao {
 public:
  ArmazemIntegracao(const SqliteDb& db, std::string empresa) : db_(db), empresa_(std::move(empresa)) {}

  static bool CriaTabela(const SqliteDb& db);
  bool TemGrades() const;
  std::optional<GradeGuardada> LeGrade(WORD codigo) const;
  // The codes of the company's grids in order; none without the table.
  std::vector<WORD> Codigos() const;
  bool GravaGrade(WORD codigo, const _REG_HEADER_GRADE_ps& cabecalho,
                  std::span<const _REG_GRADE_CONTABILIZACAO_ps> linhas) const;

 private:
  const SqliteDb& db_;
  const std::string empresa_;
};
