// The server a data connection reads through: created by class id on the
// connection's Inicializa and released with it.
//
//   ServidorConexao<IQVHistoricos> historicos;
//   HRESULT hr = historicos.Cria(CLSID_Historicos, IID_IHistoricos);
//   if (SUCCEEDED(hr)) historicos->Le(codigo, &registro);
#pragma once

#include <memory>

#include "com/Criacao.h"
#include "win32/HResult.h"

template <class Interface>
class ServidorConexao {
 public:
  HRESULT Cria(const CLSID& classe, const IID& interfaceId)
  {
    m_servidor.reset();
    void* criado = nullptr;
    const HRESULT resultado = CoCreateInstance(classe, nullptr, CLSCTX_ALL, interfaceId, &criado);
    if (FAILED(resultado)) return resultado;
    if (criado == nullptr) return E_NOINTERFACE;
    m_servidor.reset(static_cast<Interface*>(criado));
    return S_OK;
  }
  void Libera() { m_servidor.reset(); }
  bool Existe() const { return m_servidor != nullptr; }
  Interface* operator->() const { return m_servidor.get(); }

 private:
  struct Liberador {
    void operator()(Interface* servidor) const { servidor->Release(); }
  };
  std::unique_ptr<Interface, Liberador> m_servidor;
};
