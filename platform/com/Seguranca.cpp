/*
 * Accepts COM's security calls without applying them, and passes each blanket request with a proxy
 * to the recorder in force. That recorder is a process-wide pointer, taken over by a
 * GravadorBlanket's constructor and given back by its destructor, so nested recorders must end in
 * reverse order of creation.
 */
#include "com/Seguranca.h"

#include <atomic>

namespace {

// Null while nobody records. Constant initialization makes it ready before any static constructor
// runs.
constinit std::atomic<GravadorBlanket*> g_gravador{nullptr};

}  // namespace

HRESULT CoInitializeSecurity(PSECURITY_DESCRIPTOR /*descritor*/, LONG /*servicos*/,
                             SOLE_AUTHENTICATION_SERVICE* /*listaServicos*/, void* /*reservado1*/,
                             DWORD /*nivelAutenticacao*/, DWORD /*nivelRepresentacao*/, void* /*listaAutenticacao*/,
                             DWORD /*capacidades*/, void* /*reservado3*/)
{
  return S_OK;
}

HRESULT CoSetProxyBlanket(IUnknown* proxy, DWORD servicoAutenticacao, DWORD servicoAutorizacao,
                          OLECHAR* nomePrincipal, DWORD nivelAutenticacao, DWORD nivelRepresentacao,
                          RPC_AUTH_IDENTITY_HANDLE identidade, DWORD capacidades)
{
  if (proxy == nullptr)
    return E_INVALIDARG;
  if (GravadorBlanket* const gravador = g_gravador.load())
    gravador->Registra(PedidoBlanket{proxy, servicoAutenticacao, servicoAutorizacao, nomePrincipal, nivelAutenticacao,
                                     nivelRepresentacao, identidade, capacidades});
  return S_OK;
}

GravadorBlanket::GravadorBlanket() : m_anterior(g_gravador.exchange(this)) {}

GravadorBlanket::~GravadorBlanket() { g_gravador.store(m_anterior); }

std::vector<PedidoBlanket> GravadorBlanket::Pedidos() const
{
  // The list is copied under the lock, since other threads may be appending to it.
  const std::lock_guard<std::mutex> trava(m_mutex);
  return m_pedidos;
}

// Pointers are kept as given: the proxy gets no AddRef and the principal's name is not copied.
void GravadorBlanket::Registra(const PedidoBlanket& pedido)
{
  const std::lock_guard<std::mutex> trava(m_mutex);
  m_pedidos.push_back(pedido);
}
