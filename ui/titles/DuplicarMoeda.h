// MoedaDuplicacao: the value of a title's copy taken from its value in a
// foreign currency, converted into the national currency at the copy's
// issue date. The company's index table (15 names of 20 bytes) and the
// national currency's name (byte 432) come from the receivables/payables
// master record; the quotes are read from the indices server from the
// title's issue date on, once per index.
//
//   MoedaDuplicacao moeda(mestre, titulo.emissao);
//   if (const LONG status = moeda.ValorDaCopia(copia); status != 0) ...  // no quote, or server failure
#pragma once

#include <string>

#include "data/CZRIndices.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/WinTypes.h"

class MoedaDuplicacao {
public:
  MoedaDuplicacao(const REG_MESTRE_RECPAGPS& mestre, WORD dataInicial);

  // The copy's value := its value in currency, from its index into the
  // national currency at its issue date. The status of the conversion: 0
  // done, positive when a quote is missing, negative on a server failure;
  // on a failure the copy is left as it was.
  LONG ValorDaCopia(tagREG_RECPAGPS& copia);

private:
  CZRIndices m_indices;
  std::string m_moedaBase;
};
