// CClienteLeiaute: the client of the suite's document-layout program
// "Tesquel.exe". A stored layout is opened by name, its numbered fields are
// filled with texts, and the page is printed or previewed by the program.
// The child starts on the first command; FechaLeiaute or Finaliza ends it.
//
// Operations without a reply answer TRUE when every write reached the child;
// those with one answer what the child replied, 0 when it is gone, never
// started or did not answer in time (TRAVESSOL_ESPERA_FILHO,
// framework/CCanalIpc.h). Numbers in the comments are the commands.
//
//   CClienteLeiaute leiaute;
//   leiaute.SetModo(1);
//   leiaute.Inicializa("EMP", 7, 12, "PQ", "GPS");
//   if (leiaute.AbreLeiaute("GPS Padrao") != 0) {
//     for (int n = leiaute.GetQuantidadeCampo(1); n > 0; --n) leiaute.SetCampo(1, "2100");
//     leiaute.Imprime();
//   }
//   leiaute.FechaLeiaute();
//   leiaute.Finaliza();
#pragma once

#include "framework/CClienteFilho.h"
#include "win32/WinTypes.h"

class CClienteLeiaute : public CClienteFilho {
public:
  CClienteLeiaute() : CClienteFilho("Tesquel.exe") {}

  BOOL Comando1(int valor);                                   // 1
  // 0: the layout could not be opened.
  int AbreLeiaute(const char* nome);                          // 2
  int SetCampo(WORD campo, const char* valor);                // 3
  int Imprime();                                              // 4
  // Sends the number and answers 1 without reading.
  int Comando5();                                             // 5
  BOOL Inicializa(const char* empresa, WORD usuario, int sessao, const char* codigoModulo,
                  const char* tipoDocumento);                 // 6
  BOOL Comando7(const char* texto, WORD valor16, int valor);  // 7
  BOOL Comando8(const char* texto);                           // 8
  // How many places of the open layout show the field; 0: none.
  int GetQuantidadeCampo(WORD campo);                         // 9
  // Command 10 when the pipes are open, then the end (command 0).
  void FechaLeiaute();                                        // 10
  BOOL Comando11(int valor);                                  // 11
  BOOL NovaPagina();                                          // 12
  BOOL Visualiza(int valor);                                  // 13
  // The low 16 bits of the reply go to `saida16`; the reply is returned.
  int Comando14(WORD valor16, const char* texto, WORD& saida16);            // 14
  BOOL Comando15(WORD valor16, const char* texto);                          // 15
  int Comando16(WORD valor16, const char* texto, int valor);                // 16
  BOOL SetImpressao(int imprime);                                           // 17
  BOOL Comando18(WORD valor16, int valor);                                  // 18
  BOOL Comando19(const char* texto);                                        // 19
  BOOL Comando20(const char* texto1, const char* texto2, const char* texto3);  // 20
  BOOL Comando21(const char* texto, int valor);                             // 21
  // Two replies: the low 16 bits of the first to `saida16`; the second returned.
  int Comando22(WORD& saida16);                                             // 22
  BOOL SetModo(int modo);                                                   // 23
  // Three replies: to `saida32`, the low 16 bits to `saida16`, the third returned.
  int Comando24(WORD valor16, LONG& saida32, WORD& saida16);                // 24
  BOOL Comando25(int valor, const char* texto);                             // 25
  BOOL Comando26(WORD valor16, int valor, DWORD semSinal);                  // 26
  BOOL Comando27(const char* texto);                                        // 27
  int Comando28();                                                          // 28
  int Comando29(const char* texto);                                         // 29
};
