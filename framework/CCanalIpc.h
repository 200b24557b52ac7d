// CCanalIpc: the two anonymous pipes between a program and a document
// program it started (one pipe each way), the start of that child, the
// child's side of the handshake, and the framing of what travels on them.
//
// On the wire, in both directions: an integer is 4 bytes little-endian (a
// 16-bit value zero-extended); a text is its byte length as an integer and
// then its bytes, without terminator. The child learns its ends from its
// only argument, "-pipe:%08X;%08X" (its read end, then its write end).
//
// The side that started the child waits for it a limited time: a value that
// does not arrive whole, or a write the child does not take, within the
// seconds of TRAVESSOL_ESPERA_FILHO (300 by default) fails, the child is
// ended and the object closed, so the next command starts a new child.
//
//   CCanalIpc canal;
//   if (canal.IniciaFilho("C:\\Apps\\PQ\\Tesquel.exe")) {
//     canal.EscreveArgumentos(3, static_cast<WORD>(7), "texto");   // 4 + 4 + 4 + 5 bytes
//     const int resposta = canal.LeInteiro();                       // 0 when the child is gone
//   }
#pragma once

#include "mfc/CString.h"
#include "win32/ObjetoKernel.h"
#include "win32/WinTypes.h"

class CCanalIpc {
public:
  CCanalIpc() = default;
  ~CCanalIpc() { Fecha(); }
  CCanalIpc(const CCanalIpc&) = delete;
  CCanalIpc& operator=(const CCanalIpc&) = delete;

  // Parent side: starts the program (a Windows path, or a bare name sought
  // in the module folders) with the child's ends of two new pipes. FALSE,
  // with the reason in GetLastError, when any step fails; the object is then
  // closed, so the next command tries the start again.
  BOOL IniciaFilho(const char* programa);
  // The milliseconds the side that started a child waits for each value
  // (TRAVESSOL_ESPERA_FILHO in seconds, 1 to 86,400; the default otherwise).
  static DWORD EsperaDoFilhoMs();
  // Child side: the ends named by the first "-pipe:%x;%x" argument of this
  // process. FALSE at a "-NoAttach" argument before it, or when the values
  // are not pipes this process holds; without any, under a debugger, the
  // result of PublicaNoRegistro.
  BOOL ConectaPai();
  // Debugger variant, for a child started by hand (debug builds only; FALSE
  // otherwise). The child makes the pipes and publishes its id and the
  // parent's ends under HKEY_CURRENT_USER "Software\Travessol\"
  // ("IpcChildId", "IpcParentRead", "IpcParentWrite"); the parent deletes
  // the three values and opens its ends through the child, which must be a
  // process of the same user and hold pipes under those values.
  BOOL PublicaNoRegistro();
  BOOL ConectaPeloRegistro();

  void Fecha();
  bool EstaAberto() const { return m_hLeitura != nullptr && m_hEscrita != nullptr; }

  // Reads exactly `quantos` bytes, in as many reads as they take; FALSE when
  // the other side ends (or was never there) first, or, on the side that
  // started the child, when the wait runs out (GetLastError: ERROR_TIMEOUT,
  // 1460; the child is ended and the object closed).
  BOOL Le(void* destino, DWORD quantos);
  // Writes everything; FALSE when the other side has gone or, on the side
  // that started the child, does not take the bytes in time (as above).
  BOOL Escreve(const void* origem, DWORD quantos);

  // 0 when the 4 bytes do not all arrive. LeSemSinal is the same reader for
  // the unsigned and 16-bit results (the caller keeps the low 16 bits).
  int LeInteiro();
  DWORD LeSemSinal();
  // The length, then that many bytes; empty when the length is not above 0
  // or the bytes do not all arrive. The room grows with what arrives, never
  // ahead of it.
  CString LeTexto();

  BOOL EscreveInteiro(int valor);
  BOOL EscreveInteiro(unsigned valor);
  // TRUE when the length and the bytes were both written.
  BOOL EscreveTexto(const char* texto);

  // Each argument framed by its type: texts (const char*, CString), int,
  // unsigned, and WORD zero-extended. TRUE when every write succeeded.
  template <class... Argumentos>
  BOOL EscreveArgumentos(const Argumentos&... argumentos)
  {
    bool todos = true;
    ((todos = EscreveArgumento(argumentos) && todos), ...);
    return todos ? TRUE : FALSE;
  }

  // Replaces the handle by an inheritable duplicate; the old one is closed.
  static BOOL TornaHerdavel(HANDLE& handle);

private:
  // Waits until the end can be read (or written) without blocking, up to the
  // wait counted from the tick `inicio`; without a started child, at once.
  // FALSE when the time ran out: the child is then ended and the object
  // closed.
  bool AguardaPipe(HANDLE pipe, bool paraEscrita, DWORD inicio);
  BOOL LeDesde(void* destino, DWORD quantos, DWORD inicio);
  void TerminaFilho();

  BOOL EscreveArgumento(const char* texto) { return EscreveTexto(texto); }
  BOOL EscreveArgumento(const CString& texto) { return EscreveTexto(texto); }
  BOOL EscreveArgumento(int valor) { return EscreveInteiro(valor); }
  BOOL EscreveArgumento(unsigned valor) { return EscreveInteiro(valor); }
  BOOL EscreveArgumento(WORD valor) { return EscreveInteiro(static_cast<unsigned>(valor)); }

  HANDLE m_hLeitura = nullptr;
  HANDLE m_hEscrita = nullptr;
  // The child this object started (null when it did not, or it was gone at
  // once), and whether the waits are limited.
  HANDLE m_hFilho = nullptr;
  bool m_esperaLimitada = false;
  DWORD m_esperaMs = 0;
};
