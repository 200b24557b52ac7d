// CCanalIpc: the two anonymous pipes between a program and a document
// program it started (one pipe each way), the start of that child, the
// child's side of the handshake, and the framing of what travels on them.
//
// On the wire, in both directions: an integer is 4 bytes little-endian (a
// 16-bit value zero-extended); a text is its byte length as an integer and
// then its bytes, without terminator. The child learns its ends from its
// only argument, "-pipe:%08X;%08X" (its read end, then its write end).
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
  // the other side ends (or was never there) first.
  BOOL Le(void* destino, DWORD quantos);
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
  BOOL EscreveArgumento(const char* texto) { return EscreveTexto(texto); }
  BOOL EscreveArgumento(const CString& texto) { return EscreveTexto(texto); }
  BOOL EscreveArgumento(int valor) { return EscreveInteiro(valor); }
  BOOL EscreveArgumento(unsigned valor) { return EscreveInteiro(valor); }
  BOOL EscreveArgumento(WORD valor) { return EscreveInteiro(static_cast<unsigned>(valor)); }

  HANDLE m_hLeitura = nullptr;
  HANDLE m_hEscrita = nullptr;
};
