// CriaServidorPorTipo: creates one of six common servers by kind and hands
// its interface to the caller, who owns it.
//
//   0 plan of accounts, 1 standard histories, 2 customer/supplier register,
//   3 branches and company, 4 users and permissions, 5 holidays.
//
//   void* plano = nullptr;
//   if (SUCCEEDED(CriaServidorPorTipo(0, &plano))) static_cast<IQVPQ_Plano*>(plano)->Release();
#pragma once

#include "win32/HResult.h"
#include "win32/WinTypes.h"

// The creation's result (context 0x17, flags 3). A kind above 5 creates
// nothing, leaves *interfaceSaida as it was and answers 0; a null
// `interfaceSaida` answers E_POINTER.
HRESULT CriaServidorPorTipo(WORD tipo, void** interfaceSaida);
