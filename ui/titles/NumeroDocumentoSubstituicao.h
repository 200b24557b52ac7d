// The document numbers of a group of substitute titles, from the first
// number the user types: with "Incrementar número documento" the number's
// leading digits count up per installment, keeping their width ("0012A"
// gives "0013A"); with "Incrementar diferenciador de parcelas" each gets
// its installment of the group ("1500" gives "1500-1/3", "1501-2/3", ...).
// A number without leading digits is not counted up.
//
//   ParcelaDocumento parcela{.documento = "1500", .parcela = 1, .parcelas = 3,
//                            .incrementaNumero = true, .incrementaDiferenciador = true};
//   std::string numero = NumeroDocumentoSubstituto(parcela);   // "1501-2/3"
#pragma once

#include <string>
#include <string_view>

#include "win32/WinTypes.h"

// Installment i (from 0) of n, numbered from the typed first number.
struct ParcelaDocumento {
  std::string_view documento;
  DWORD parcela = 0;
  DWORD parcelas = 1;
  bool incrementaNumero = false;         // check 2174
  bool incrementaDiferenciador = false;  // check 2182
};

std::string NumeroDocumentoSubstituto(const ParcelaDocumento& parcela);
