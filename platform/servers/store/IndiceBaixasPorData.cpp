#include "servers/store/IndiceBaixasPorData.h"

#include <algorithm>

#include "servers/store/Consulta.h"

namespace {

// The statement is kept by the connection once prepared, so a store that
// has the index is asked once per connection.
bool TemIndice(const SqliteDb& db)
{
  return SqliteStatement(db, "SELECT 1 FROM baixa INDEXED BY " INDICE_BAIXAS_POR_DATA " LIMIT 0").Step() == SQLITE_DONE;
}

}  // namespace

std::optional<std::vector<ChaveMesAno>> TitulosComBaixaNoIndice(const SqliteDb& db, const std::string& empresa,
                                                             WORD inicial, WORD final)
{
  if (!TemIndice(db))
    return std::nullopt;
  Consulta consulta(db,
                    "SELECT mesano, numero FROM baixa INDEXED BY " INDICE_BAIXAS_POR_DATA
                    " WHERE empresa = ? AND " DATA_DA_BAIXA " BETWEEN " DATA_NO_INDICE("?") " AND " DATA_NO_INDICE("?"),
                    empresa, std::max<WORD>(inicial, 1), final == 0 ? WORD{0xFFFF} : final);
  std::vector<ChaveMesAno> titulos;
  while (consulta.Proxima())
    titulos.push_back(ChaveDaLinha(consulta));
  std::sort(titulos.begin(), titulos.end());
  titulos.erase(std::unique(titulos.begin(), titulos.end()), titulos.end());
  return titulos;
}
