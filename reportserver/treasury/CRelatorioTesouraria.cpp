#include "reportserver/treasury/CRelatorioTesouraria.h"

HRESULT CRelatorioTesouraria::GeraRelatorioMontado()
{
  const HRESULT resultado = m_pMontaRelatorio->GeraRelatorio();
  return FAILED(resultado) ? resultado : S_OK;
}
