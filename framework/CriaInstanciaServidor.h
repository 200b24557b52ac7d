// CriaInstanciaServidor: how every server of the suite is created. No
// authentication (impersonation allowed); while the server answers 0x800706BA
// (its RPC server is not up yet) the creation is tried again every 500 ms,
// at most 500 times; trouble is written to the event log as source
// "Travessol".
//
//   IQVZR_RecPag* recPag = nullptr;
//   HRESULT hr = CriaInstanciaServidor(CLSID_QVZR_RecPag, nullptr, CLSCTX_ALL, IID_IQVZR_RecPag,
//                                      reinterpret_cast<void**>(&recPag), CRIACAO_REGISTRA_EVENTO | CRIACAO_REPETE);
#pragma once

#include "com/Guid.h"
#include "com/IUnknown.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// Creation flags (bits).
constexpr int CRIACAO_REGISTRA_EVENTO = 1;  // write the event-log records
constexpr int CRIACAO_REPETE = 2;           // try again while the server is unavailable

// The context and flags every creation of the system passes.
constexpr DWORD CONTEXTO_SERVIDOR = 0x17;
constexpr int FLAGS_CRIACAO = CRIACAO_REGISTRA_EVENTO | CRIACAO_REPETE;

// Creations made at most while the server is unavailable, and the pause
// after each but the last.
constexpr int MAXIMO_TENTATIVAS_CRIACAO = 500;
constexpr DWORD PAUSA_TENTATIVA_CRIACAO_MS = 500;

// Headlines of the two event-log records.
inline constexpr const char* TITULO_AVISO_CRIACAO = "\n\nA primeira tentativa de instanciar o servidor falhou";
inline constexpr const char* TITULO_ERRO_CRIACAO = "\n\nErro instanciando servidor";

// On success *interfaceSaida holds the new interface with one reference, the
// caller's; on failure it is not written. With CRIACAO_REPETE an unavailable
// server is tried again (the warning record after its second failure, with
// CRIACAO_REGISTRA_EVENTO); a creation still failing at the end writes the
// error record (with CRIACAO_REGISTRA_EVENTO). A refusal of the server
// information (E_INVALIDARG) is tried again at once without it. A null
// `interfaceSaida` answers E_POINTER and creates nothing.
HRESULT CriaInstanciaServidor(REFCLSID clsid, IUnknown* externo, DWORD contexto, REFIID iid, void** interfaceSaida,
                              int flags);
