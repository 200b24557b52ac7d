/*
 * Folds the store's flat rows, one per share, into one entry per account in a single pass.
 */
#include "servers/rateio/ArmazemRateio.h"

#include "servers/store/Consulta.h"

std::vector<RateioConta> LeRateiosGerenciais(const SqliteDb& db, std::string_view empresa)
{
  std::vector<RateioConta> rateios;
  Consulta consulta(db,
                    "SELECT conta, conta_gerencial, percentual FROM rateio_gerencial WHERE empresa = ?"
                    " ORDER BY conta, ordem",
                    empresa);
  while (consulta.Proxima()) {
    const auto conta = static_cast<WORD>(consulta.Inteiro(0));
    // Only the last entry is compared, which relies on ORDER BY conta: rows out of order would
    // split an account over several entries.
    if (rateios.empty() || rateios.back().conta != conta)
      rateios.push_back(RateioConta{conta, {}});
    ParteRateio parte;
    parte.contaGerencial = static_cast<WORD>(consulta.Inteiro(1));
    parte.percentual.int64 = consulta.Inteiro(2);
    rateios.back().partes.push_back(parte);
  }
  return rateios;
}
