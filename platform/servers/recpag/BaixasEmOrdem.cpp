#include "servers/recpag/BaixasEmOrdem.h"

#include <algorithm>

#include "servers/store/ImagemRegistro.h"
#include "servers/store/IndiceBaixasPorData.h"

namespace {

// Whether the store has the index of settlement dates. The statement is
// kept by the connection once prepared, so a store that has it is asked
// once per connection.
bool TemIndiceDeDatas(const SqliteDb& db)
{
  return SqliteStatement(db, "SELECT 1 FROM baixa INDEXED BY " INDICE_BAIXAS_POR_DATA " LIMIT 0").Step() == SQLITE_DONE;
}

// The titles with a settlement dated from `inicial` to `final` (dates
// that are not 0), in key order, each once.
std::vector<ChaveMesAno> TitulosComBaixaEntre(const SqliteDb& db, const std::string& empresa, WORD inicial, WORD final)
{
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

}  // namespace

BaixasEmOrdem::BaixasEmOrdem(const SqliteDb& db, std::string empresa)
    : db_(db),
      empresa_(empresa),
      percurso_(db, std::move(empresa),
                "SELECT mesano, numero, imagem FROM baixa WHERE empresa = ?1 AND (mesano, numero) >= (?2, ?3)"
                " ORDER BY mesano, numero, ordem")
{
}

const std::vector<tagREG_BAIXAPS>& BaixasEmOrdem::Le(REG_PONTEIRO_PS titulo)
{
  const ChaveMesAno procurada = ChaveDe(titulo);
  std::vector<tagREG_BAIXAPS>& baixas = lidas_;
  baixas.clear();
  if (!percurso_.Alcanca(procurada)) {
    Consulta sozinha(db_, "SELECT imagem FROM baixa WHERE empresa = ? AND mesano = ? AND numero = ? ORDER BY ordem",
                     empresa_, procurada.first, procurada.second);
    while (sozinha.Proxima())
      baixas.push_back(RegistroSemTextos<tagREG_BAIXAPS>(sozinha.Vista(0)));
    return baixas;
  }
  for (; percurso_.Em(procurada); percurso_.Avanca())
    baixas.push_back(RegistroSemTextos<tagREG_BAIXAPS>(percurso_.Registro()));
  return baixas;
}

bool BaixasEmOrdem::PodeTerBaixaEntre(REG_PONTEIRO_PS titulo, WORD inicial, WORD final)
{
  if (datasLidas_ != std::pair(inicial, final)) {
    comBaixaNasDatas_.reset();
    if (TemIndiceDeDatas(db_))
      comBaixaNasDatas_ = TitulosComBaixaEntre(db_, empresa_, inicial, final);
    datasLidas_ = std::pair(inicial, final);
  }
  return !comBaixaNasDatas_ || std::binary_search(comBaixaNasDatas_->begin(), comBaixaNasDatas_->end(), ChaveDe(titulo));
}
