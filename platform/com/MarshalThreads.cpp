/*
 * Carries an interface pointer between threads inside a small reference-counted stream object.
 * Marshalling queries the object for the interface, and the stream keeps the reference that the
 * query gave. Taking it out empties the stream, queries for the wanted IID and then drops both the
 * carried reference and the stream.
 */
#include "com/MarshalThreads.h"

#include "com/ObjetoCom.h"

namespace {

class FluxoInterface final : public ObjetoCom<FluxoInterface, IStream> {
public:
  static const IID& IidInterface() { return IID_IStream; }

  explicit FluxoInterface(IUnknown* interface) : interface_(interface) {}

  // The held interface, given once.
  IUnknown* Retira()
  {
    IUnknown* interface = interface_;
    interface_ = nullptr;
    return interface;
  }

private:
  // Release in the base deletes the object through this class, so it needs access to the private
  // destructor.
  friend class ObjetoCom<FluxoInterface, IStream>;
  ~FluxoInterface()
  {
    // Reached with a pointer when nobody took the interface out; its reference is given back here.
    if (interface_ != nullptr) interface_->Release();
  }

  IUnknown* interface_;
};

}  // namespace

HRESULT CoMarshalInterThreadInterfaceInStream(REFIID iid, IUnknown* objeto, IStream** fluxo)
{
  if (fluxo == nullptr) return E_POINTER;
  *fluxo = nullptr;
  if (objeto == nullptr) return E_POINTER;
  IUnknown* interface = nullptr;
  if (const HRESULT hr = objeto->QueryInterface(iid, reinterpret_cast<void**>(&interface)); FAILED(hr)) return hr;
  *fluxo = new FluxoInterface(interface);
  return S_OK;
}

HRESULT CoGetInterfaceAndReleaseStream(IStream* fluxo, REFIID iid, void** objeto)
{
  if (objeto == nullptr || fluxo == nullptr) {
    if (fluxo != nullptr) fluxo->Release();
    return E_POINTER;
  }
  *objeto = nullptr;
  // Streams are made only by CoMarshalInterThreadInterfaceInStream.
  IUnknown* interface = static_cast<FluxoInterface*>(fluxo)->Retira();
  HRESULT hr = E_UNEXPECTED;
  if (interface != nullptr) {
    // The caller's reference is added before the carried one is dropped, so the object cannot end
    // between the two calls.
    hr = interface->QueryInterface(iid, objeto);
    interface->Release();
  }
  fluxo->Release();
  return hr;
}
