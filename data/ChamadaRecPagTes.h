// How CRecPagTes calls its two servers: each call once, inside a timing
// section named after it, and every result other than 0 (S_FALSE included)
// reported through QVTrataErro2 with the call site's error number, source
// (200 receivables/payables, 201 treasury), the company, the source name
// "RecPagTes", the call site's line and the build date. A server that was
// never created is not called: the call answers E_POINTER, unreported.
//
//   constexpr LOCAL_CHAMADA kBuscaContas{"m_pIRecPag->BuscaContas", 268755, FONTE_RECPAG, 311};
//   const HRESULT hr = ChamaServidor(m_pTimer, m_strEmpresa, recPag, kBuscaContas,
//                                    [&](IQVZR_RecPag* servidor) { return servidor->BuscaContas(...); });
#pragma once

#include "framework/CTimer.h"
#include "mfc/CString.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

inline constexpr DWORD FONTE_RECPAG = 200;
inline constexpr DWORD FONTE_TESOURARIA = 201;
inline constexpr char ARQUIVO_FONTE_RECPAGTES[] = "RecPagTes";

// One call site: its timing section and what its failure report carries.
struct LOCAL_CHAMADA {
  const char* secao;
  DWORD numeroErro;
  DWORD fonte;
  int linha;
};

// Reports a failed call of `local`.
void RelataFalhaServidor(HRESULT resultado, const LOCAL_CHAMADA& local, const CString& empresa);

// Runs `chamada` (no arguments, answers an HRESULT) inside the section of
// `local` and reports a result other than 0.
template <class Chamada>
HRESULT ExecutaChamada(CTimer* timer, const CString& empresa, const LOCAL_CHAMADA& local, Chamada&& chamada)
{
  HRESULT resultado;
  {
    CTimerAuto guarda(timer, local.secao);
    resultado = chamada();
  }
  if (resultado != S_OK)
    RelataFalhaServidor(resultado, local, empresa);
  return resultado;
}

// Calls `chamada(servidor)` as ExecutaChamada does; without a server nothing
// is called or reported and the answer is E_POINTER.
template <class Servidor, class Chamada>
HRESULT ChamaServidor(CTimer* timer, const CString& empresa, Servidor* servidor, const LOCAL_CHAMADA& local,
                      Chamada&& chamada)
{
  if (servidor == nullptr)
    return E_POINTER;
  return ExecutaChamada(timer, empresa, local, [&] { return chamada(servidor); });
}
