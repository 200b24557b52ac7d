#include "servers/recpag/ArmazemRecPag.h"

#include "servers/store/Consulta.h"
#include "servers/store/LeituraArmazem.h"

std::optional<std::string> ArmazemRecPag::LeComplemento(WORD mesAno, LONG numero) const
{
  Consulta consulta(db_, "SELECT complemento FROM titulo WHERE empresa = ? AND mesano = ? AND numero = ?", empresa_,
                    mesAno, numero);
  if (!consulta.Proxima())
    return std::nullopt;
  return consulta.Blob(0);
}

std::optional<tagREG_BAIXAPS> ArmazemRecPag::LeBaixa(WORD mesAno, LONG numeroBaixa) const
{
  Consulta consulta(db_,
                    "SELECT imagem, textos FROM baixa WHERE empresa = ? AND mesano = ? AND numero_baixa = ?"
                    " ORDER BY ordem LIMIT 1",
                    empresa_, mesAno, numeroBaixa);
  return LeRegistro<tagREG_BAIXAPS>(consulta);
}
