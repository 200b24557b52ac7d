/*
 * Checks how the receivables/payables server numbers and keeps a new highlight record. Records are
 * filed for two companies, a new one is written through the server of the first, and the list is
 * read back. This shows the code given, the count and how an overlong name is stored.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "com/MemoriaTarefa.h"
#include "servers/fixtures/ArmazemDeTeste.h"
#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/IQVZR_RecPag.h"

namespace {

// Lets unique_ptr give back the COM reference with Release instead of delete.
struct Libera {
  void operator()(IUnknown* servidor) const { servidor->Release(); }
};

// Creates the server through COM and initialises it for the given company. The returned pointer
// owns the only reference taken here.
std::unique_ptr<IQVZR_RecPag, Libera> CriaInicializado(const char16_t* empresa)
{
  IQVZR_RecPag* servidor = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_QVZR_RecPag, nullptr, CLSCTX_INPROC_SERVER, IID_IQVZR_RecPag,
                             reinterpret_cast<void**>(&servidor)),
            S_OK);
  const BstrPtr nome(SysAllocString(empresa));
  EXPECT_EQ(servidor->Inicializa(nome.get(), 1, 0), S_OK);
  return std::unique_ptr<IQVZR_RecPag, Libera>(servidor);
}

TEST(ServidorRecPagDestaque, NovoDestaqueTomaOProximoCodigoDaEmpresa)
{
  ArmazemDeTeste armazem("EMPRESA");
  {
    Fixture fixture = armazem.NovaFixture<Fixture>();
    fixture.Destaque(1, "Frete");
    // The codes leave a gap after 1, and the other company below goes up to 30. The new code must
    // be 8, one after this company's highest, not 2 or 31.
    fixture.Destaque(7, "Juros");
  }
  {
    Fixture outra(armazem.Caminho(), "OUTRA");
    outra.Destaque(30, "Taxa");
  }
  const auto servidor = CriaInicializado(u"EMPRESA");
  // A description filling its field without a terminator is kept inside it.
  tagREG_DESTAQUEPS novo{};
  std::memset(novo.nome, 'A', sizeof novo.nome);
  WORD codigo = 0;
  ASSERT_EQ(servidor->GravaDestaque(novo, 0, &codigo), S_OK);
  EXPECT_EQ(codigo, 8);
  // Refused without filing anything: the list below holds 3 records, the two from the fixture and
  // the one just written.
  EXPECT_EQ(servidor->GravaDestaque(novo, 0, nullptr), E_POINTER);

  BLOCO_LISTA<tagREG_DESTAQUEPS>* bloco = nullptr;
  ASSERT_EQ(servidor->BuscaDestaque(&bloco), S_OK);
  // The items are taken out of the block before either gets its owner, so each allocation is freed
  // once.
  const MemoriaTarefaPtr<tagREG_DESTAQUEPS> itens(bloco->itens.Solta());
  const MemoriaTarefaPtr<BLOCO_LISTA<tagREG_DESTAQUEPS>> dono(bloco);
  ASSERT_EQ(bloco->quantidade, 3);
  EXPECT_EQ(itens.get()[2].codigo, 8);
  // The last character gave way to the terminator, so the stored name is one shorter than the
  // field.
  EXPECT_EQ(std::string(itens.get()[2].nome), std::string(sizeof novo.nome - 1, 'A'));
}

}  // namespace
