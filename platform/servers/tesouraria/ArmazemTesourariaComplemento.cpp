#include "servers/tesouraria/ArmazemTesouraria.h"

#include "servers/store/Consulta.h"

std::optional<std::string> ArmazemTesouraria::LeComplemento(REG_PONTEIRO_PS chave) const
{
  Consulta consulta(db_, "SELECT complemento FROM lancamento WHERE empresa = ? AND mesano = ? AND numero = ?", empresa_,
                    chave.mesAno, chave.numero);
  if (!consulta.Proxima())
    return std::nullopt;
  return consulta.Blob(0);
}
