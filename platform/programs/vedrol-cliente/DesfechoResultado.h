// What the command-line client makes of the server's answer: its exit
// status and, in words, what the answer means.
//
//   S_OK                 exit 0, nothing to add
//   a positive code      exit 3, the report was not made: 1, 0x00040078 and
//                        0x00040200 nothing to print, 0x000405E0 unknown
//                        entry, others a warning
//   a failure            exit 1; E_INVALIDARG with a reversed period of the
//                        request says so; the server's refusal of the
//                        connection (0x800706BB) too
//
//   const DesfechoCliente desfecho = DesfechoDoResultado(hr, pedido);
//   if (!desfecho.explicacao.empty()) ...;  return desfecho.saida;
#pragma once

#include <string>

#include "servers/interfaces/RegistroRelatorio.h"
#include "win32/HResult.h"

constexpr int SAIDA_SUCESSO = 0;
constexpr int SAIDA_FALHA = 1;
constexpr int SAIDA_AVISO = 3;

struct DesfechoCliente {
  int saida;
  std::string explicacao;  // in the system's code page; empty for S_OK
};

// The answer to `pedido`, the request as it was sent.
DesfechoCliente DesfechoDoResultado(HRESULT resultado, const REG_VEDROLPS& pedido);
// The answer to a request not at hand.
DesfechoCliente DesfechoDoResultado(HRESULT resultado);
