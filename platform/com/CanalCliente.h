// CanalCliente: the client's end of one connection to a local server, on
// which one server object lives. Calls from several threads are made one
// at a time. Destruction tells the server to release its object and closes
// the connection.
//
//   CanalCliente canal(std::move(socket));
//   if (SUCCEEDED(canal.Ola(CLSID_QVZR_Relatorio, IID_IQVZR_Relatorio))) {
//     std::vector<BYTE> saida;
//     HRESULT hr = canal.Chama(3, argumentos, saida);  // RPC_E_DISCONNECTED: the server is gone
//   }
#pragma once

#include <mutex>
#include <vector>

#include "com/Guid.h"
#include "com/SocketLocal.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// The server went away (or broke the protocol) during a call.
constexpr HRESULT RPC_E_DISCONNECTED = MakeHResult(0x80010108);

class CanalCliente {
 public:
  explicit CanalCliente(SocketLocal socket);
  ~CanalCliente();
  CanalCliente(const CanalCliente&) = delete;
  CanalCliente& operator=(const CanalCliente&) = delete;

  // Asks the server to create its object of `clsid` for `iid`: the
  // server's answer, its refusal of the connection (RPC_E_SERVIDOR_OCUPADO,
  // com/Quadros.h), or RPC_E_DISCONNECTED.
  HRESULT Ola(REFCLSID clsid, REFIID iid);

  // Calls slot `metodo` of the server object: the reply's HRESULT with its
  // data in `saida` (empty when the server sent none), or
  // RPC_E_DISCONNECTED with `saida` empty. Once disconnected, every later
  // call answers RPC_E_DISCONNECTED.
  HRESULT Chama(DWORD metodo, const std::vector<BYTE>& argumentos, std::vector<BYTE>& saida);

 private:
  HRESULT Troca(WORD metodo, std::vector<BYTE> dados, std::vector<BYTE>& saida);

  std::mutex mutex_;
  SocketLocal socket_;
  DWORD ultimaChamada_ = 0;
  bool desconectado_ = false;
};
