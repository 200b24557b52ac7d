// The settlements of titles asked one after the other in key order, as a
// filtered count tests them: one walk of the settlements table from the
// first title asked, which seeks again past a long gap; a title not above
// the last one asked is read alone. Only the records' bytes are read: their
// text slots stay empty.
//
//   BaixasEmOrdem baixas(sessao_.Db(), sessao_.Empresa());
//   for (const tagREG_BAIXAPS& baixa : baixas.Le(ChaveDoTitulo(titulo))) ... baixa.dataBaixa ...
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/store/ChaveMesAno.h"
#include "servers/store/Consulta.h"

class BaixasEmOrdem {
 public:
  // Rows passed over before the walk seeks again.
  static constexpr int SALTO_MAXIMO = 32;

  BaixasEmOrdem(const SqliteDb& db, std::string empresa) : db_(db), empresa_(std::move(empresa)) {}

  // The title's settlements in their order. Throws FalhaArmazem.
  std::vector<tagREG_BAIXAPS> Le(REG_PONTEIRO_PS titulo);

 private:
  void Percorre(ChaveMesAno desde);
  void Avanca();

  const SqliteDb& db_;
  const std::string empresa_;
  std::optional<Consulta> percurso_;
  std::optional<ChaveMesAno> atual_;   // of the walk's row in hand; none past the end
  std::optional<ChaveMesAno> ultima_;  // asked last
};
