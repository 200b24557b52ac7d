// What the command-line client makes of the server's answer: its exit
// status and, for an answer the user has to act on, what it means.
//
//   S_OK                 exit 0
//   a positive code      exit 3, the report was not made: 1 nothing to
//                        print, 0x000405E0 unknown entry, others a warning
//   a failure            exit 1; the store missing (0x80070002) or damaged
//                        (0x80070570) and the server's refusal of the
//                        connection (0x800706BB) are explained
//
//   const DesfechoCliente desfecho = DesfechoDoResultado(hr);
//   if (!desfecho.explicacao.empty()) ...;  return desfecho.saida;
#pragma once

#include <string>

#include "win32/HResult.h"

constexpr int SAIDA_SUCESSO = 0;
constexpr int SAIDA_FALHA = 1;
constexpr int SAIDA_AVISO = 3;

struct DesfechoCliente {
  int saida;
  std::string explicacao;  // in the system's code page; empty: nothing to add
};

DesfechoCliente DesfechoDoResultado(HRESULT resultado);
