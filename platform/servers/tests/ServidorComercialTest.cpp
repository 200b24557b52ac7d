/*
 * Checks that the commercial documents server returns a document by its key, with its related
 * codes and items, and only to the company named in Inicializa. Each document comes as one task
 * block with two arrays hanging from it, which the caller frees through Libera. The main test
 * compares the count of live blocks before and after, so a lost array or document fails it.
 */
#include "servers/comercial/ServidorComercial.h"

#include <gtest/gtest.h>

#include <cstring>

#include "com/MemoriaTarefa.h"
#include "servers/fixtures/FixtureComercial.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

REG_INICIALIZA_COMERCIAL Sessao(const char* empresa)
{
  REG_INICIALIZA_COMERCIAL sessao{};
  // The name must fit the field together with its terminator.
  std::strcpy(sessao.empresa, empresa);
  sessao.usuario = 3;
  sessao.sessao = 11;
  return sessao;
}

REG_CHAVE_DOCUMENTO_COMERCIAL Chave(LONG codigo)
{
  REG_CHAVE_DOCUMENTO_COMERCIAL chave{};
  chave.codigoMensal = codigo;
  return chave;
}

// Frees a document the way its callers do: the arrays, then the document.
void Libera(REG_DOCUMENTO_COMERCIAL* documento)
{
  // The arrays go first because their pointers live inside the document. CoTaskMemFree ignores
  // null, so a document without codes takes the same path.
  CoTaskMemFree(documento->codigos.Solta());
  CoTaskMemFree(documento->itens.Solta());
  CoTaskMemFree(documento);
}

// The value is 0x3090007B, or 814743675, which fits a signed 32-bit LONG.
constexpr LONG NOTA = (0x0309 << 20) | 123;  // any code the caller makes

TEST(ServidorComercial, DocumentoComItensECodigosRelacionados)
{
  const ArmazemTemporario armazem;
  {
    FixtureComercial fixture(armazem.Caminho(), "EMPRESA");
    fixture.Documento(NOTA, 15000000, 123, 3500, 2, {701, 702}, {"Parafusos", "Porcas"});
    fixture.Documento(900, 10000, 9, 3400, 0);
  }
  // Counted after the fixture is gone, so only blocks of the servers and their answers matter.
  const LONG vivos = BlocosTarefaVivos();
  IQVDocumentosComerciais* const servidor =
      CriaServidor<IQVDocumentosComerciais>(CLSID_QVDocumentosComerciais, IID_IQVDocumentosComerciais);
  ASSERT_NE(servidor, nullptr);
  REG_DOCUMENTO_COMERCIAL* documento = nullptr;
  EXPECT_EQ(servidor->BuscaDocumento(Chave(NOTA), &documento), E_UNEXPECTED);  // before Inicializa
  ASSERT_EQ(servidor->Inicializa(Sessao("EMPRESA")), S_OK);

  ASSERT_EQ(servidor->BuscaDocumento(Chave(NOTA), &documento), S_OK);
  ASSERT_NE(documento, nullptr);
  // EXPECT_EQ takes its arguments by reference, which a packed field cannot safely give; the casts
  // here and below make aligned copies.
  EXPECT_EQ(static_cast<LONGLONG>(documento->valor.int64), 15000000);  // packed: read by value
  EXPECT_EQ(static_cast<LONG>(documento->numero), 123);
  EXPECT_EQ(static_cast<WORD>(documento->data), 3500);
  EXPECT_EQ(static_cast<BYTE>(documento->parcela), 2);
  // ASSERT, because the lines below index the array by this count.
  ASSERT_EQ(static_cast<WORD>(documento->quantidadeCodigos), 2);
  EXPECT_EQ(static_cast<LONG>(documento->codigos.Resolve()[0]), 701);
  EXPECT_EQ(static_cast<LONG>(documento->codigos.Resolve()[1]), 702);
  ASSERT_EQ(static_cast<WORD>(documento->quantidadeItens), 2);
  EXPECT_STREQ(documento->itens.Resolve()[1].texto, "Porcas");
  Libera(documento);

  ASSERT_EQ(servidor->BuscaDocumento(Chave(900), &documento), S_OK);
  EXPECT_EQ(static_cast<WORD>(documento->quantidadeCodigos), 0);
  EXPECT_EQ(documento->codigos.Resolve(), nullptr);
  Libera(documento);

  // A pointer that is not null, so the null expected below must have been written by the server;
  // it is never followed.
  documento = reinterpret_cast<REG_DOCUMENTO_COMERCIAL*>(1);
  EXPECT_EQ(servidor->BuscaDocumento(Chave(901), &documento), S_FALSE);
  EXPECT_EQ(documento, nullptr);
  EXPECT_EQ(servidor->BuscaDocumento(Chave(NOTA), nullptr), E_POINTER);
  servidor->Release();

  IQVDocumentosComerciais* const outra =
      CriaServidor<IQVDocumentosComerciais>(CLSID_QVDocumentosComerciais, IID_IQVDocumentosComerciais);
  ASSERT_EQ(outra->Inicializa(Sessao("OUTRA")), S_OK);
  EXPECT_EQ(outra->BuscaDocumento(Chave(NOTA), &documento), S_FALSE);  // another company's
  outra->Release();
  // Compared after both servers are released and both documents freed.
  EXPECT_EQ(BlocosTarefaVivos(), vivos);
}

// A store made before the commercial documents were kept has no table: no
// document, not a failure.
TEST(ServidorComercial, ArmazemSemTabelaNaoTemDocumento)
{
  const ArmazemTemporario armazem;
  IQVDocumentosComerciais* const servidor =
      CriaServidor<IQVDocumentosComerciais>(CLSID_QVDocumentosComerciais, IID_IQVDocumentosComerciais);
  // Initialising succeeds on a store that no fixture has filled; only the lookup reports that
  // there is nothing.
  ASSERT_EQ(servidor->Inicializa(Sessao("EMPRESA")), S_OK);
  REG_DOCUMENTO_COMERCIAL* documento = nullptr;
  EXPECT_EQ(servidor->BuscaDocumento(Chave(NOTA), &documento), S_FALSE);
  EXPECT_EQ(documento, nullptr);
  servidor->Release();
}

}  // namespace
