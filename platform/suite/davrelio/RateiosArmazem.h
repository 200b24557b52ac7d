// The apportionment library's answers for a company without a script: the
// management apportionments of the store that TRAVESSOL_DADOS names, each
// account with its shares as percentages, one relationship and the prefix
// "1". Null when the store is not configured or holds none for the company.
//
//   std::shared_ptr<EstadoRoteiro> estado = RoteiroDoArmazem("DEMO");
#pragma once

#include <memory>

#include "davrelio/RoteiroRateio.h"
#include "mfc/CString.h"

std::shared_ptr<EstadoRoteiro> RoteiroDoArmazem(const CString& empresa);
