/*
 * Gives the settlements of one title at a time from a walk that only moves forward, falling back
 * to a query for that title alone when the walk can't reach its key. Both ways refill lidas_ in
 * the order of ordem. The date test leaves the walk where it is and uses a key list kept for the
 * last pair of dates.
 */
#include "servers/recpag/BaixasEmOrdem.h"

#include <algorithm>

#include "servers/store/ImagemRegistro.h"
#include "servers/store/IndiceBaixasPorData.h"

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
  // Stops on the first row of another key and leaves the walk there for the next title; a title
  // without settlements gives an empty list.
  for (; percurso_.Em(procurada); percurso_.Avanca())
    baixas.push_back(RegistroSemTextos<tagREG_BAIXAPS>(percurso_.Registro()));
  return baixas;
}

bool BaixasEmOrdem::PodeTerBaixaEntre(REG_PONTEIRO_PS titulo, WORD inicial, WORD final)
{
  // The dates are noted after the read, so a read that throws is tried again.
  if (datasLidas_ != std::pair(inicial, final)) {
    comBaixaNasDatas_ = TitulosComBaixaNoIndice(db_, empresa_, inicial, final);
    datasLidas_ = std::pair(inicial, final);
  }
  return !comBaixaNasDatas_ || std::binary_search(comBaixaNasDatas_->begin(), comBaixaNasDatas_->end(), ChaveDe(titulo));
}
