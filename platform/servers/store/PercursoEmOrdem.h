// A walk of one table in key order for keys asked one after the other, as a
// count's records are: keys in ascending order are reached by one walk from
// the first of them, which seeks again past a long gap. A key not above the
// last one asked cannot be reached: the caller reads it alone.
//
//   PercursoEmOrdem percurso(db, empresa, "SELECT mesano, numero, imagem FROM titulo WHERE empresa = ?1"
//                                         " AND (mesano, numero) >= (?2, ?3) ORDER BY mesano, numero");
//   if (!percurso.Alcanca(chave)) ... read it alone ...
//   for (; percurso.Em(chave); percurso.Avanca()) ... percurso.Registro() ...
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "servers/store/ChaveMesAno.h"
#include "servers/store/Consulta.h"

class PercursoEmOrdem {
 public:
  // Rows passed over before the walk seeks again.
  static constexpr int SALTO_MAXIMO = 32;

  // `consulta` gives month/year, number and the record in columns 0 to 2,
  // in key order, from the key (?2, ?3) on, of the company ?1.
  PercursoEmOrdem(const SqliteDb& db, std::string empresa, const char* consulta)
      : db_(db), empresa_(std::move(empresa)), consulta_(consulta)
  {
  }

  // Puts the walk on the first row at or after `procurada`; false, and the
  // walk left where it was, when `procurada` is not above the last key asked.
  // Throws FalhaArmazem.
  bool Alcanca(ChaveMesAno procurada);
  // Whether the row in hand has that key.
  bool Em(ChaveMesAno chave) const { return atual_ && *atual_ == chave; }
  std::string_view Registro() const { return percurso_->Vista(2); }
  void Avanca();

 private:
  void Percorre(ChaveMesAno desde);

  const SqliteDb& db_;
  const std::string empresa_;
  const char* const consulta_;
  std::optional<Consulta> percurso_;
  std::optional<ChaveMesAno> atual_;   // of the walk's row in hand; none past the end
  std::optional<ChaveMesAno> ultima_;  // asked last
};
