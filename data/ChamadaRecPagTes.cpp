/*
 * Passes a failed server call to QVTrataErro2, stamped with this source's own compile time.
 */
#include "data/ChamadaRecPagTes.h"

#include "pelmora/QVTrataErro.h"

void RelataFalhaServidor(HRESULT resultado, const LOCAL_CHAMADA& local, const CString& empresa)
{
  QVTrataErro2(resultado, local.numeroErro, local.fonte, empresa, ARQUIVO_FONTE_RECPAGTES, local.linha,
               __DATE__ " " __TIME__);
}
