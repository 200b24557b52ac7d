/*
 * Keeps each grid as one row per company and code, with the header and the lines held as byte
 * images in two blobs. Reading cuts the lines blob back into records of the current struct size,
 * so rows already stored depend on the layout of both records staying as it is. The table has to
 * exist before LeGrade or GravaGrade runs; Codigos looks for it itself.
 */
#include "servers/integracao/ArmazemIntegracao.h"

#include "servers/store/Consulta.h"
#include "servers/store/ExisteTabela.h"
#include "servers/store/TextosRegistro.h"

bool ArmazemIntegracao::CriaTabela(const SqliteDb& db)
{
  return db.Execute("CREATE TABLE IF NOT EXISTS grade_contabil (empresa BLOB NOT NULL, codigo INTEGER NOT NULL, "
                    "cabecalho BLOB NOT NULL, linhas BLOB NOT NULL, PRIMARY KEY (empresa, codigo))") == SQLITE_OK;
}

bool ArmazemIntegracao::TemGrades() const { return ExisteTabela(db_, "grade_contabil"); }

std::optional<GradeGuardada> ArmazemIntegracao::LeGrade(WORD codigo) const
{
  Consulta consulta(db_, "SELECT cabecalho, linhas FROM grade_contabil WHERE empresa = ? AND codigo = ?", empresa_,
                    codigo);
  if (!consulta.Proxima())
    return std::nullopt;
  GradeGuardada grade;
  CopiaImagem(&grade.cabecalho, sizeof grade.cabecalho, consulta.Blob(0));
  const std::string linhas = consulta.Blob(1);
  // The number of lines is not stored but derived from the blob's length; the integer division
  // drops a tail shorter than one record.
  grade.linhas.resize(linhas.size() / sizeof(_REG_GRADE_CONTABILIZACAO_ps));
  for (std::size_t i = 0; i < grade.linhas.size(); ++i)
    CopiaImagem(&grade.linhas[i], sizeof grade.linhas[i],
                std::string_view(linhas).substr(i * sizeof grade.linhas[i]));
  return grade;
}

std::vector<WORD> ArmazemIntegracao::Codigos() const
{
  std::vector<WORD> codigos;
  if (!TemGrades())
    return codigos;
  Consulta consulta(db_, "SELECT codigo FROM grade_contabil WHERE empresa = ? ORDER BY codigo", empresa_);
  while (consulta.Proxima())
    codigos.push_back(static_cast<WORD>(consulta.Inteiro(0)));
  return codigos;
}

bool ArmazemIntegracao::GravaGrade(WORD codigo, const _REG_HEADER_GRADE_ps& cabecalho,
                                   std::span<const _REG_GRADE_CONTABILIZACAO_ps> linhas) const
{
  // Company and code form the primary key, so writing an existing code replaces its header and
  // lines together.
  return Consulta(db_, "INSERT OR REPLACE INTO grade_contabil (empresa, codigo, cabecalho, linhas) VALUES (?, ?, ?, ?)",
                  empresa_, codigo, BytesDoRegistro(&cabecalho, sizeof cabecalho),
                  BytesDoRegistro(linhas.data(), linhas.size_bytes()))
      .Executa();
}
