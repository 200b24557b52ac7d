// The titles of a list of keys read one after the other, as a count's
// records are: keys in ascending order are read by one walk of the table
// from the first of them, which seeks again past a long gap; a key not
// above the last one asked is read alone. Each title is read as the walk
// reaches it, so nothing is kept beyond the row in hand.
//
//   TitulosEmOrdem titulos(sessao_.Db(), sessao_.Empresa());
//   for (const REG_PONTEIRO_PS chave : chaves)
//     if (std::optional<tagREG_RECPAGPS> titulo = titulos.Le(chave)) ...
#pragma once

#include <optional>
#include <string>

#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/store/PercursoEmOrdem.h"

class TitulosEmOrdem {
 public:
  static constexpr int SALTO_MAXIMO = PercursoEmOrdem::SALTO_MAXIMO;

  TitulosEmOrdem(const SqliteDb& db, std::string empresa);

  // The title of that key; nullopt when the store has none. Throws FalhaArmazem.
  std::optional<tagREG_RECPAGPS> Le(REG_PONTEIRO_PS chave);

 private:
  const SqliteDb& db_;
  const std::string empresa_;
  PercursoEmOrdem percurso_;
};
