// The IUnknown part of a COM object: one interface besides IUnknown,
// a thread-safe reference count, and the object ends itself at the last
// Release.
//
//   class ServidorRecPag final : public ObjetoCom<ServidorRecPag, IQVZR_RecPag> {
//     static const IID& IidInterface() { return IID_IQVZR_RecPag; }  ...
//   };
//   IQVZR_RecPag* servidor = new ServidorRecPag;   // one reference
//   servidor->Release();                            // deleted
#pragma once

#include <atomic>

#include "com/Guid.h"
#include "com/IUnknown.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

template <class Derivado, class Interface>
class ObjetoCom : public Interface {
 public:
  HRESULT QueryInterface(REFIID iid, void** objeto) override
  {
    if (objeto == nullptr)
      return E_POINTER;
    if (iid != IID_IUnknown && iid != Derivado::IidInterface()) {
      *objeto = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    *objeto = static_cast<Interface*>(this);
    return S_OK;
  }

  ULONG AddRef() override { return ++referencias_; }

  ULONG Release() override
  {
    const ULONG restantes = --referencias_;
    if (restantes == 0)
      delete static_cast<Derivado*>(this);
    return restantes;
  }

 protected:
  ObjetoCom() = default;
  ~ObjetoCom() = default;
  ObjetoCom(const ObjetoCom&) = delete;
  ObjetoCom& operator=(const ObjetoCom&) = delete;

 private:
  std::atomic<ULONG> referencias_{1};
};
