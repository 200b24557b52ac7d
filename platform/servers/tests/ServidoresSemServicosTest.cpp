#include <gtest/gtest.h>

#include "servers/interfaces/Clsids.h"
#include "servers/contasbancarias/ServidorContasBancarias.h"
#include "servers/filial/ServidorFilial.h"
#include "servers/recpag/ServidorRecPag.h"
#include "servers/tesouraria/ServidorTesouraria.h"

namespace {

// The stand-ins take their unserved slots from a class between them and the
// interface: a client holding the pointer QueryInterface hands out must reach
// the stand-in's own methods, and the unserved ones must answer E_NOTIMPL.
template <class Interface, class Servidor>
void ConfereInterface(const IID& iid, HRESULT (*naoServido)(Interface*), HRESULT (*servido)(Interface*))
{
  auto* const servidor = new Servidor;
  void* objeto = nullptr;
  ASSERT_EQ(servidor->QueryInterface(iid, &objeto), S_OK);
  auto* const interface = static_cast<Interface*>(objeto);
  // The cast back from void* adjusts nothing, so QueryInterface must have stored the address of
  // the Interface part itself.
  EXPECT_EQ(interface, static_cast<Interface*>(servidor));
  EXPECT_EQ(naoServido(interface), E_NOTIMPL);
  EXPECT_NE(servido(interface), E_NOTIMPL);

  // Not null at first, so the null checked below must have been written by the refusing
  // QueryInterface.
  void* outro = &objeto;
  EXPECT_EQ(servidor->QueryInterface(IID_IQVPortador, &outro), E_NOINTERFACE);
  EXPECT_EQ(outro, nullptr);
  interface->Release();
  // The object starts with one reference and QueryInterface added another, so this second release
  // must leave none.
  EXPECT_EQ(servidor->Release(), 0u);
}

TEST(ServidoresSemServicos, QueryInterfaceEntregaAInterfaceEOsSlotsNaoServidosRespondemENotImpl)
{
  ConfereInterface<IQVZR_RecPag, ServidorRecPag>(
      IID_IQVZR_RecPag, [](IQVZR_RecPag* s) { return s->GravaParametros(nullptr); },
      [](IQVZR_RecPag* s) { return s->FinalizaBusca(); });
  ConfereInterface<IQVZR_Tesouraria, ServidorTesouraria>(
      IID_IQVZR_Tesouraria, [](IQVZR_Tesouraria* s) { return s->BuscaTexto(1, nullptr); },
      [](IQVZR_Tesouraria* s) { return s->BuscaPonteiros(0, nullptr); });
  ConfereInterface<IQVYH_Filial, ServidorFilial>(
      IID_IQVYH_Filial, [](IQVYH_Filial* s) { return s->BuscaTextoFilial(1, nullptr); },
      [](IQVYH_Filial* s) { return s->BuscaQuantidadeFiliais(nullptr); });
  ConfereInterface<IQVContasBancarias, ServidorContasBancarias>(
      IID_IQVContasBancarias, [](IQVContasBancarias* s) { return s->Grava(1, nullptr, nullptr); },
      [](IQVContasBancarias* s) { return s->Le(1, nullptr); });
}

}  // namespace
