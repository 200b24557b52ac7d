// A small COM object for the tests: one interface of its own (ITeste) beside
// IUnknown, and a count of the objects alive that the test owns.
//
//   LONG vivos = 0;
//   ClasseRegistrada classe(CLSID_Teste, FabricaDeTeste(vivos));
#pragma once

#include <atomic>

#include "com/FabricaClasses.h"
#include "com/IUnknown.h"
#include "com/ObjetoCom.h"

struct ITeste : IUnknown {
  virtual LONG Valor() = 0;  // slot 3

 protected:
  ~ITeste() = default;
};

// {6A0C7E11-2B4D-4F00-9C11-0123456789AB}
constexpr IID IID_ITeste = MontaGuid(0x6A0C7E11, 0x2B4D, 0x4F00, {0x9C, 0x11, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB});
// {6A0C7E12-2B4D-4F00-9C11-0123456789AB}
constexpr CLSID CLSID_Teste = MontaGuid(0x6A0C7E12, 0x2B4D, 0x4F00, {0x9C, 0x11, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB});
// {6A0C7E13-2B4D-4F00-9C11-0123456789AB}: an interface nobody has.
constexpr IID IID_Ausente = MontaGuid(0x6A0C7E13, 0x2B4D, 0x4F00, {0x9C, 0x11, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB});

class ObjetoTeste final : public ObjetoCom<ObjetoTeste, ITeste> {
 public:
  explicit ObjetoTeste(std::atomic<LONG>& vivos) : m_vivos(vivos) { ++m_vivos; }
  ~ObjetoTeste() { --m_vivos; }

  static const IID& IidInterface() { return IID_ITeste; }
  LONG Valor() override { return 42; }

 private:
  std::atomic<LONG>& m_vivos;
};

// A factory of ObjetoTeste that does not aggregate.
inline FabricaObjeto FabricaDeTeste(std::atomic<LONG>& vivos)
{
  return [&vivos](IUnknown* externo, REFIID iid, void** objeto) -> HRESULT {
    *objeto = nullptr;
    if (externo != nullptr)
      return CLASS_E_NOAGGREGATION;
    auto* novo = new ObjetoTeste(vivos);
    const HRESULT resultado = novo->QueryInterface(iid, objeto);
    novo->Release();
    return resultado;
  };
}
