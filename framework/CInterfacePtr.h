// CInterfacePtr: a typed interface pointer that owns one reference. Null at
// construction, released in the destructor; CreateInstance creates its
// server through CriaInstanciaServidor with the pointer's own interface
// identifier.
//
//   CInterfacePtr<IQVSessao, IID_IQVSessao> sessao;
//   if (SUCCEEDED(sessao.CreateInstance(CLSID_QVSessao, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO)))
//     sessao->Inicializa(empresa);
//   // Release at the end of the scope
#pragma once

#include "com/Guid.h"
#include "com/IUnknown.h"
#include "framework/CriaInstanciaServidor.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

template <class Interface, IID iid>
class CInterfacePtr {
 public:
  CInterfacePtr() = default;
  ~CInterfacePtr() { Release(); }
  CInterfacePtr(const CInterfacePtr&) = delete;

  // Holds `outro` with a reference of its own; the interface held before is
  // released after, so assigning the same interface is safe. Null empties.
  CInterfacePtr& operator=(Interface* outro)
  {
    if (outro != nullptr)
      outro->AddRef();
    Interface* const anterior = m_interface;
    m_interface = outro;
    if (anterior != nullptr)
      anterior->Release();
    return *this;
  }
  CInterfacePtr& operator=(const CInterfacePtr& outro) { return *this = outro.m_interface; }

  // Creates the server and holds its interface. An interface held before is
  // released first.
  HRESULT CreateInstance(REFCLSID clsid, IUnknown* externo, DWORD contexto, int flags)
  {
    Release();
    void* criada = nullptr;
    const HRESULT resultado = CriaInstanciaServidor(clsid, externo, contexto, iid, &criada, flags);
    if (SUCCEEDED(resultado))
      m_interface = static_cast<Interface*>(criada);
    return resultado;
  }

  // Empties the pointer, then releases the interface it held.
  void Release()
  {
    Interface* const anterior = m_interface;
    m_interface = nullptr;
    if (anterior != nullptr)
      anterior->Release();
  }

  // Gives up the reference to the caller and empties the pointer.
  Interface* Detach()
  {
    Interface* const interface = m_interface;
    m_interface = nullptr;
    return interface;
  }

  Interface* GetInterfacePtr() const { return m_interface; }
  operator Interface*() const { return m_interface; }
  Interface* operator->() const { return m_interface; }

  static constexpr const IID& Iid() { return iid; }

 private:
  Interface* m_interface = nullptr;
};
