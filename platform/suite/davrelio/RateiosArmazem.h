// The apportionment library's answers for a company without a script: the
// management apportionments of the store that TRAVESSOL_DADOS names, each
// account with its shares as percentages, one relationship and the prefix
// "1". Null when the store is not configured (or its file is missing) or
// holds none for the company; answers whose Inicializa fails with the
// store's failure when it cannot be read.
//
//   std::shared_ptr<EstadoRoteiro> estado = RoteiroDoArmazem("DEMO");
#pragma once

#include <memory>

#include "davrelio/RoteiroRateio.h"
#include "mfc/CString.h"

std::shared_ptr<EstadoRoteiro> RoteiroDoArmazem(const CString& empresa);
