// CPonteiroPlano: the typed pointer of the plan-of-accounts server.
//
//   CPonteiroPlano plano;
//   plano.CreateInstance(CLSID_QVPQ_Plano, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
#pragma once

#include "framework/CInterfacePtr.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/IQVPQ_Plano.h"

using CPonteiroPlano = CInterfacePtr<IQVPQ_Plano, IID_IQVPQ_Plano>;
