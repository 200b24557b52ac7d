// How much a local server's listener takes on, from the environment:
// TRAVESSOL_MAX_CONEXOES, the connections served at once (64 by default;
// more clients wait in the socket's queue); TRAVESSOL_MAX_CONEXOES_USUARIO,
// the connections of one user served at once (16 by default; a client of a
// user who has them all is refused at once); TRAVESSOL_ESPERA_PEDIDO, the
// seconds a new connection has to send its first whole frame (5 by
// default); and TRAVESSOL_ESPERA_CONEXAO, the seconds a connection may keep
// the server waiting for its bytes after that before it is closed (600 by
// default). A value that is not a number in range gives the default.
//
//   const LimitesConexao limites = LimitesConexaoDoAmbiente();
//   socket.LimitaEsperas(limites.esperaMilissegundos);
#pragma once

#include "win32/WinTypes.h"

struct LimitesConexao {
  DWORD maximo;
  DWORD maximoPorUsuario;
  DWORD esperaPrimeiroQuadroMilissegundos;
  DWORD esperaMilissegundos;
};

LimitesConexao LimitesConexaoDoAmbiente();
