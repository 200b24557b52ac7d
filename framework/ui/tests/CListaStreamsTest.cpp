/*
 * Checks that a list can carry COM interface pointers from one thread to another in the order they
 * were packed. Contador counts its live objects in vivos, which shows whether the list still holds
 * a reference or has dropped it.
 */
#include "framework/ui/CListaStreams.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "com/ObjetoCom.h"
#include "mfc/COleException.h"

namespace {

struct IContador : IUnknown {
  virtual int Numero() = 0;

protected:
  // Protected, so nobody deletes through the interface; an object goes away by Release.
  ~IContador() = default;
};

constexpr IID IID_IContador{0x7A1C0001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x47}};

// A plain int is enough: the worker changes it, and the test reads it only after join.
int vivos = 0;

class Contador final : public ObjetoCom<Contador, IContador> {
public:
  static const IID& IidInterface() { return IID_IContador; }
  explicit Contador(int numero) : numero_(numero) { ++vivos; }
  int Numero() override { return numero_; }

private:
  friend class ObjetoCom<Contador, IContador>;
  ~Contador() { --vivos; }
  int numero_;
};

// Turns the thrown exception into its code, copied before Delete frees the exception object.
HRESULT FalhaDe(CListaStreams& lista, REFIID iid, void** interface)
{
  try {
    lista.Desempacota(iid, interface);
  } catch (COleException* erro) {
    const HRESULT falha = erro->m_sc;
    erro->Delete();
    return falha;
  }
  return S_OK;
}

}  // namespace

TEST(CListaStreams, OutraThreadDesempacotaNaOrdemEmQueFoiEmpacotado)
{
  Contador* esquecido = new Contador(3);
  {
    CListaStreams lista;
    for (int numero : {1, 2}) {
      Contador* contador = new Contador(numero);
      lista.Empacota(IID_IContador, contador);
      contador->Release();  // the stream keeps its own reference
    }
    std::vector<int> lidos;
    std::thread([&] {
      for (int vez = 0; vez < 2; ++vez) {
        IContador* contador = nullptr;
        lista.Desempacota(IID_IContador, reinterpret_cast<void**>(&contador));
        lidos.push_back(contador->Numero());
        contador->Release();
      }
    }).join();
    EXPECT_EQ(lidos, (std::vector<int>{1, 2}));
    // The two unpacked objects are gone; esquecido is the one left.
    EXPECT_EQ(vivos, 1);

    // Starts as a value other than null, so the check for null proves that the failed call wrote
    // to it.
    IContador* nenhum = reinterpret_cast<IContador*>(0x1);
    EXPECT_EQ(FalhaDe(lista, IID_IContador, reinterpret_cast<void**>(&nenhum)), E_UNEXPECTED) << "empty list";
    EXPECT_EQ(nenhum, nullptr);

    lista.Empacota(IID_IContador, esquecido);  // never unpacked
  }
  EXPECT_EQ(vivos, 1) << "the list released the stream it still held";
  // This was the test's own reference. Had the list kept one, vivos would stay at 1 below.
  esquecido->Release();
  EXPECT_EQ(vivos, 0);
}

TEST(CListaStreams, InterfaceQueOObjetoNaoTemLancaExcecaoOle)
{
  Contador* contador = new Contador(7);
  CListaStreams lista;
  try {
    lista.Empacota(IID_IStream, contador);
    ADD_FAILURE() << "no exception";
  } catch (COleException* erro) {
    EXPECT_EQ(erro->m_sc, E_NOINTERFACE);
    erro->Delete();
  }
  // A failed pack must leave no entry behind for a later unpack to find.
  EXPECT_TRUE(lista.IsEmpty());
  contador->Release();
}
