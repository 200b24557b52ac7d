// Proxy and stub of IQVZR_Relatorio, so that GeraRelatorio crosses to the
// report server's process, and the encoding of the request record.
//
// A call carries the 136-byte REG_VEDROLPS image with each text slot set to
// 0 (null) or the index 1..8 of its text, then the eight texts (com/Quadros.h).
// The server calls its object on a record with texts of its own while a
// DiarioArquivosGerados journal (win32/ArquivosGerados.h) notes the files
// written; the reply brings the HRESULT, the record as the object left it
// with its texts, and the list of those files. The proxy writes the reply
// record back into the caller's (the record is in and out): changed texts
// get new BSTRs and the replaced ones are freed; unchanged texts stay the
// caller's own.
//
//   RegistraMarshalRelatorio();       // once, in client and server
//   IQVZR_Relatorio* relatorio = ...;  // CoCreateInstance with CLSCTX_LOCAL_SERVER
//   HRESULT hr = relatorio->GeraRelatorio(&pedido);
//   for (const std::string& arquivo : ArquivosUltimaChamada()) ...
#pragma once

#include <string>
#include <vector>

#include "com/Quadros.h"
#include "servers/interfaces/RegistroRelatorio.h"

// Registers the proxy and the stub of IID_IQVZR_Relatorio.
void RegistraMarshalRelatorio();

// The files the server reported for the last GeraRelatorio made through a
// proxy on this thread (empty when that call did not reach the server or
// wrote nothing).
const std::vector<std::string>& ArquivosUltimaChamada();

// The record image with slot indices, then the eight texts. A call whose
// bytes do not form a record (LePedidoRelatorio) is answered with
// RPC_X_BAD_STUB_DATA.
void EscrevePedidoRelatorio(EscritaQuadro& escrita, const REG_VEDROLPS& pedido);
// Fills `pedido` (whose texts, if any, are not freed: pass an empty record)
// with the record read and new BSTRs of its own, which the caller frees
// with LiberaTextos; false for bytes that do not hold one, or that hold a
// text of an odd byte length (no whole UTF-16 text); nothing allocated is
// left behind, `pedido` untouched.
bool LePedidoRelatorio(LeituraQuadro& leitura, REG_VEDROLPS& pedido);
