// The server's side of one local-server connection: answers hello by
// creating the object through the class's factory (once per connection),
// hands each call to the stub of the object's interface, and releases the
// object on release or when the connection drops. What a call hands to
// LiberaAposResposta is freed once its reply is sent. An exception that
// escapes the factory, a stub or the object is answered with E_UNEXPECTED;
// a frame that breaks the protocol (or is longer than MAIOR_PEDIDO) ends
// the connection. A time limit the connection has for its first frame
// (SocketLocal::PoePrazo) is taken off once that frame is in.
//
//   SocketLocal conexao = ...;   // accepted and admitted
//   AtendeConexao(conexao, CLSID_QVZR_Relatorio, fabrica);  // returns when the connection ends
#pragma once

#include "com/FabricaClasses.h"
#include "com/Guid.h"
#include "com/SocketLocal.h"

void AtendeConexao(SocketLocal& conexao, REFCLSID clsid, const FabricaObjeto& fabrica);
