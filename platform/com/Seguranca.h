// Process and proxy security of COM: CoInitializeSecurity and
// CoSetProxyBlanket. Objects live in this process, so there is nothing to
// secure here: both answer S_OK. (Access to the report server is checked at
// its socket.) Each blanket asked is recorded for the tests that read it.
//
//   CoSetProxyBlanket(servidor, RPC_C_AUTHN_NONE, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_NONE,
//                     RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
//   GravadorBlanket gravador;  ... gravador.Pedidos()[0].proxy == servidor
#pragma once

#include <mutex>
#include <vector>

#include "com/IUnknown.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

constexpr DWORD RPC_C_AUTHN_NONE = 0;
constexpr DWORD RPC_C_AUTHN_DEFAULT = 0xFFFFFFFF;
constexpr DWORD RPC_C_AUTHZ_NONE = 0;
constexpr DWORD RPC_C_AUTHN_LEVEL_DEFAULT = 0;
constexpr DWORD RPC_C_AUTHN_LEVEL_NONE = 1;
constexpr DWORD RPC_C_IMP_LEVEL_DEFAULT = 0;
constexpr DWORD RPC_C_IMP_LEVEL_ANONYMOUS = 1;
constexpr DWORD RPC_C_IMP_LEVEL_IDENTIFY = 2;
constexpr DWORD RPC_C_IMP_LEVEL_IMPERSONATE = 3;
constexpr DWORD EOAC_NONE = 0;

using PSECURITY_DESCRIPTOR = void*;
using RPC_AUTH_IDENTITY_HANDLE = void*;
struct SOLE_AUTHENTICATION_SERVICE;

HRESULT CoInitializeSecurity(PSECURITY_DESCRIPTOR descritor, LONG servicos,
                             SOLE_AUTHENTICATION_SERVICE* listaServicos, void* reservado1, DWORD nivelAutenticacao,
                             DWORD nivelRepresentacao, void* listaAutenticacao, DWORD capacidades, void* reservado3);

// E_INVALIDARG for a null proxy.
HRESULT CoSetProxyBlanket(IUnknown* proxy, DWORD servicoAutenticacao, DWORD servicoAutorizacao,
                          OLECHAR* nomePrincipal, DWORD nivelAutenticacao, DWORD nivelRepresentacao,
                          RPC_AUTH_IDENTITY_HANDLE identidade, DWORD capacidades);

// One CoSetProxyBlanket call, as it was made.
struct PedidoBlanket {
  IUnknown* proxy = nullptr;
  DWORD servicoAutenticacao = 0;
  DWORD servicoAutorizacao = 0;
  const OLECHAR* nomePrincipal = nullptr;
  DWORD nivelAutenticacao = 0;
  DWORD nivelRepresentacao = 0;
  RPC_AUTH_IDENTITY_HANDLE identidade = nullptr;
  DWORD capacidades = 0;
};

// While alive, records the process's CoSetProxyBlanket calls (from any
// thread). Recorders nest: the destructor gives back the one in force.
class GravadorBlanket {
 public:
  GravadorBlanket();
  ~GravadorBlanket();
  GravadorBlanket(const GravadorBlanket&) = delete;
  GravadorBlanket& operator=(const GravadorBlanket&) = delete;

  std::vector<PedidoBlanket> Pedidos() const;
  // Used by CoSetProxyBlanket.
  void Registra(const PedidoBlanket& pedido);

 private:
  mutable std::mutex m_mutex;
  std::vector<PedidoBlanket> m_pedidos;
  GravadorBlanket* m_anterior;
};
