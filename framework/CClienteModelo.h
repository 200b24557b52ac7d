// CClienteModelo: the client of the suite's document-model program
// "Brovant.exe". A document model is opened by name, one document after
// another is filled field by field, and the result is printed or previewed
// by the program. The child starts on the first command; FechaModelo or
// Finaliza ends it.
//
// Only command 21 has a reply; every other operation answers TRUE when all
// its writes reached the child, FALSE when it is gone, never started or
// stopped taking them (TRAVESSOL_ESPERA_FILHO, framework/CCanalIpc.h).
// Numbers in the comments are the commands.
//
//   CClienteModelo modelo;
//   modelo.Inicializa("EMP", 7, 12, "ZR", "APA");
//   modelo.SetTitulo("Autorização de Pagamento");
//   modelo.AbreModelo("APA Padrao");
//   modelo.SetCampo(1, "1.234,56", 0);
//   modelo.Comando15(1);
//   modelo.FechaModelo();
#pragma once

#include "framework/CClienteFilho.h"
#include "win32/WinTypes.h"

class CClienteModelo : public CClienteFilho {
public:
  CClienteModelo() : CClienteFilho("Brovant.exe") {}

  // Sends the row of the module code in the product table (-1 when absent).
  BOOL Inicializa(const char* empresa, WORD usuario, int sessao, const char* codigoModulo,
                  const char* tipoDocumento);                                   // 1
  BOOL Comando2(const char* texto, WORD valor16, int valor);                    // 2
  // Command 3 when the pipes are open, then the end (command 0).
  void FechaModelo();                                                           // 3
  BOOL SetTitulo(const char* titulo);                                           // 4
  BOOL Comando5(int valor);                                                     // 5
  BOOL Comando6(const char* texto);                                             // 6
  // No reply is read: TRUE tells only that the name reached the child.
  BOOL AbreModelo(const char* nome);                                            // 7
  BOOL NovoDocumento();                                                         // 8
  BOOL SetCampo(WORD campo, const char* valor, int opcao);                      // 9
  BOOL Comando10();                                                             // 10
  BOOL Comando11();                                                             // 11
  BOOL Comando12(WORD valor16);                                                 // 12
  BOOL Comando13(int valor);                                                    // 13
  BOOL Comando14(const char* texto1, const char* texto2, const char* texto3);   // 14
  BOOL Comando15(int valor);                                                    // 15
  BOOL Comando16(const char* texto, int valor);                                 // 16
  BOOL Comando17(const char* texto, int valor1, int valor2);                    // 17
  BOOL Comando18(int valor);                                                    // 18
  BOOL Comando19(const char* texto);                                            // 19
  BOOL Comando20(const char* texto);                                            // 20
  // The child's one reply.
  int Comando21(const char* texto);                                             // 21
  BOOL Comando22(int valor);                                                    // 22
  BOOL Comando23(const char* texto, int valor, WORD valor16);                   // 23
  BOOL Comando24(WORD valor16, int valor, DWORD semSinal);                      // 24
};
