// The settlements of titles asked one after the other in key order, as a
// filtered count tests them: one walk of the settlements table from the
// first title asked, which seeks again past a long gap; a title not above
// the last one asked is read alone. Only the records' bytes are read: their
// text slots stay empty.
//
//   BaixasEmOrdem baixas(sessao_.Db(), sessao_.Empresa());
//   for (const tagREG_BAIXAPS& baixa : baixas.Le(ChaveDoTitulo(titulo))) ... baixa.dataBaixa ...
// What Le hands out is its own buffer, kept for the next title: it holds
// until the next call.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/store/PercursoEmOrdem.h"

class BaixasEmOrdem {
 public:
  static constexpr int SALTO_MAXIMO = PercursoEmOrdem::SALTO_MAXIMO;

  BaixasEmOrdem(const SqliteDb& db, std::string empresa);

  // The title's settlements in their order, until the next call. Throws FalhaArmazem.
  const std::vector<tagREG_BAIXAPS>& Le(REG_PONTEIRO_PS titulo);

 private:
  const SqliteDb& db_;
  const std::string empresa_;
  PercursoEmOrdem percurso_;
  std::vector<tagREG_BAIXAPS> lidas_;
};
