// The report server's object QVZR_Relatorio: IUnknown and IQVZR_Relatorio,
// nothing else. Each object counts in the server's lock count from its
// creation to its final release; GeraRelatorio goes to the dispatcher.
//
//   IQVZR_Relatorio* relatorio = nullptr;
//   CriaQVZR_Relatorio(nullptr, IID_IQVZR_Relatorio, reinterpret_cast<void**>(&relatorio));
//   relatorio->GeraRelatorio(&pedido);
//   relatorio->Release();
#pragma once

#include "com/IUnknown.h"
#include "com/ObjetoCom.h"
#include "servers/interfaces/IQVZR_Relatorio.h"

class QVZR_Relatorio final : public ObjetoCom<QVZR_Relatorio, IQVZR_Relatorio> {
 public:
  QVZR_Relatorio();
  ~QVZR_Relatorio();
  static const IID& IidInterface() { return IID_IQVZR_Relatorio; }

  HRESULT GeraRelatorio(REG_VEDROLPS* pRegVEDROLps) override;
};

// The class's instance creator. An outer object is refused with
// CLASS_E_NOAGGREGATION: the object lives in its own process.
HRESULT CriaQVZR_Relatorio(IUnknown* externo, REFIID iid, void** objeto);
