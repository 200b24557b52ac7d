// CClienteFilho: what the clients of the suite's document programs share.
// The program is started, on the first command, from the installation folder
// of the base product (PQ), or by its bare name in the module folders when
// that folder is not registered; a command is its number followed by its
// arguments; command 0 ends the child and the pipes are closed.
//
//   class CClienteX : public CClienteFilho {
//    public:
//     CClienteX() : CClienteFilho("X.exe") {}
//     int Abre(const char* nome) { Comando(2, nome); return LeResposta(); }
//   };
#pragma once

#include "framework/CCanalIpc.h"
#include "win32/WinTypes.h"

class CClienteFilho {
public:
  CClienteFilho(const CClienteFilho&) = delete;
  CClienteFilho& operator=(const CClienteFilho&) = delete;

  // Sends command 0 and closes the pipes; nothing when they are not open.
  void Finaliza() { Encerra(); }

protected:
  explicit CClienteFilho(const char* programa) : m_programa(programa) {}
  ~CClienteFilho() { Finaliza(); }

  // Starts the child when the pipes are not open, then writes the number.
  // FALSE when the child could not be started or the write failed.
  BOOL EnviaComando(int numero);
  // The number and the arguments; TRUE when every write succeeded.
  template <class... Argumentos>
  BOOL Comando(int numero, const Argumentos&... argumentos)
  {
    const BOOL enviado = EnviaComando(numero);
    const BOOL escritos = m_canal.EscreveArgumentos(argumentos...);
    return enviado && escritos ? TRUE : FALSE;
  }
  // Writes the number only when the pipes are open (no start), then ends.
  void ComandoDeFechamento(int numero);
  // One reply integer; 0 when the child is gone, or has not answered within
  // the wait (it is then ended, and the next command starts another).
  int LeResposta() { return m_canal.LeInteiro(); }
  void Encerra();

private:
  const char* m_programa;
  CCanalIpc m_canal;
};
