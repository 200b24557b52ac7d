// The issued borderôs and authorisations of the receivables/payables
// server: a registration keeps the document, its texts and its item keys in
// order; a fill hands the keys back into the caller's arrays, never past
// them; a store that never registered one lists none.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "com/MemoriaTarefa.h"
#include "servers/Servidores.h"
#include "servers/tests/ArmazemTemporario.h"
#include "servers/recpag/DocumentoEmitido.h"
#include "servers/recpag/ServidorRecPag.h"

namespace {

// Registra and Lista wrap the server's record layout, so the tests deal in plain keys and texts.
// Both go through the same server object, made for each test over a store that starts empty.
class ServidorRecPagDocumentosEmitidosTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    servidor_ = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  }
  void TearDown() override
  {
    // The pointer is null when creation failed, and TearDown still runs then.
    if (servidor_ != nullptr) servidor_->Release();
  }

  // Registers a document of that kind and number over the keys; its identifier.
  DWORD Registra(BYTE tipo, LONG numero, const char16_t* descricao, std::vector<REG_PONTEIRO_PS> itens)
  {
    tagREG_LISTAPS documento{};
    GravaCampoDocumento(documento, DOCUMENTO_NUMERO, numero);
    GravaCampoDocumento(documento, DOCUMENTO_ORIGEM, BYTE{3});
    GravaCampoDocumento(documento, DOCUMENTO_TIPO, tipo);
    // The description is allocated here and stays the caller's: it is freed with
    // LiberaTextosDocumentos after the call.
    BstrSlot texto{};
    texto.Guarda(SysAllocString(descricao));
    GravaCampoDocumento(documento, DOCUMENTO_TEXTOS[0], texto);
    std::vector<WORD> chaves16;
    std::vector<LONG> chaves32;
    // The server takes the keys as two parallel arrays, so each pair is split and both halves keep
    // the same index.
    for (const REG_PONTEIRO_PS& item : itens) {
      chaves16.push_back(WORD{item.mesAno});
      chaves32.push_back(LONG{item.numero});
    }
    // Identifier 0 asks for a new registration. Any other value asks for the keys of a document
    // already registered.
    EXPECT_EQ(servidor_->GravaDocumentoEmitido(0, &documento, static_cast<WORD>(itens.size()), chaves16.data(),
                                               chaves32.data()),
              S_OK);
    LiberaTextosDocumentos(std::span(&documento, 1));
    // The server wrote the new identifier into the record. Freeing the texts does not disturb it.
    return CampoDocumento<DWORD>(documento, DOCUMENTO_IDENTIFICADOR);
  }

  // A listed document with its own copy of the text, so it stays valid after the server's block is
  // freed.
  struct Listado {
    DWORD identificador;
    LONG numero;
    WORD quantidade;
    std::u16string descricao;
  };
  std::vector<Listado> Lista(LONG tipo)
  {
    BLOCO_LISTA<tagREG_LISTAPS>* bloco = nullptr;
    EXPECT_EQ(servidor_->BuscaDocumentosEmitidos(tipo, REG_FILTRO_DOCUMENTOS{}, &bloco), S_OK);
    std::vector<Listado> listados;
    if (bloco == nullptr) return listados;
    // Solta hands the array over, so from here on it has to be freed separately from the block.
    tagREG_LISTAPS* const itens = bloco->itens.Solta();
    for (WORD i = 0; i < bloco->quantidade; ++i) {
      // A document may have no text, in which case the slot resolves to null and the description
      // becomes empty.
      const BSTR texto = CampoDocumento<BstrSlot>(itens[i], DOCUMENTO_TEXTOS[0]).Resolve();
      listados.push_back({CampoDocumento<DWORD>(itens[i], DOCUMENTO_IDENTIFICADOR),
                          CampoDocumento<LONG>(itens[i], DOCUMENTO_NUMERO),
                          CampoDocumento<WORD>(itens[i], DOCUMENTO_QUANTIDADE),
                          texto != nullptr ? std::u16string(texto) : std::u16string()});
    }
    // Texts first, then the array that holds their slots, then the block. Freeing the array
    // earlier would lose the texts.
    LiberaTextosDocumentos(std::span(itens, bloco->quantidade));
    CoTaskMemFree(itens);
    CoTaskMemFree(bloco);
    return listados;
  }

  ArmazemTemporario armazem_;
  IQVZR_RecPag* servidor_ = nullptr;
};

TEST_F(ServidorRecPagDocumentosEmitidosTest, ArmazemSemDocumentosListaNenhumENaoConheceIdentificador)
{
  EXPECT_TRUE(Lista(2).empty());
  tagREG_LISTAPS documento{};
  WORD chave16 = 0;
  LONG chave32 = 0;
  // Identifier 1 was never registered, so the fill finds no document. That is S_FALSE, not an
  // error.
  EXPECT_EQ(servidor_->GravaDocumentoEmitido(1, &documento, 1, &chave16, &chave32), S_FALSE);
}

TEST_F(ServidorRecPagDocumentosEmitidosTest, RegistraListaPorTipoEDevolveAsChavesEmOrdem)
{
  // The keys are out of order on purpose: 7, 3, 12 must come back as given, which a sorted store
  // would not do.
  const DWORD pagamento = Registra(2, 41, u"Fornecedores", {{0x0C18, 7}, {0x0C18, 3}, {0x0B18, 12}});
  const DWORD recebimento = Registra(3, 9, u"Clientes", {{0x0C18, 5}});
  // A document without keys is valid and is listed with quantity 0.
  const DWORD outroPagamento = Registra(2, 42, u"Impostos", {});
  EXPECT_EQ(pagamento, 1U);
  EXPECT_EQ(recebimento, 2U);
  // Identifiers run on across the kinds: the payment after the receipt gets 3, not 2.
  EXPECT_EQ(outroPagamento, 3U);

  const std::vector<Listado> pagamentos = Lista(2);
  ASSERT_EQ(pagamentos.size(), 2U);
  EXPECT_EQ(pagamentos[0].identificador, pagamento);
  EXPECT_EQ(pagamentos[0].numero, 41);
  EXPECT_EQ(pagamentos[0].quantidade, 3);
  EXPECT_EQ(pagamentos[0].descricao, u"Fornecedores");
  EXPECT_EQ(pagamentos[1].numero, 42);
  EXPECT_EQ(pagamentos[1].quantidade, 0);
  ASSERT_EQ(Lista(3).size(), 1U);
  EXPECT_EQ(Lista(3)[0].descricao, u"Clientes");
  EXPECT_TRUE(Lista(1).empty());

  // The fill writes the keys in order, bytes 29 and 30, and zeroes what the
  // document has fewer of; it never writes past the count it is given.
  struct Caso {
    WORD quantidade;
    std::vector<WORD> chaves16;
    std::vector<LONG> chaves32;
  };
  // The document has three keys. The cases give exactly that room, two places more, which come
  // back as zeros, and one place less.
  const Caso casos[] = {
      {3, {0x0C18, 0x0C18, 0x0B18}, {7, 3, 12}},
      {5, {0x0C18, 0x0C18, 0x0B18, 0, 0}, {7, 3, 12, 0, 0}},
      {2, {0x0C18, 0x0C18, 0xEEEE}, {7, 3, -1}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.quantidade);
    tagREG_LISTAPS documento{};
    // The arrays are as long as the expected result, not the count passed. With a count of 2 the
    // third place lies past the limit and must keep its 0xEEEE and -1.
    std::vector<WORD> chaves16(caso.chaves16.size(), 0xEEEE);
    std::vector<LONG> chaves32(caso.chaves32.size(), -1);
    ASSERT_EQ(servidor_->GravaDocumentoEmitido(pagamento, &documento, caso.quantidade, chaves16.data(),
                                               chaves32.data()),
              S_OK);
    EXPECT_EQ(chaves16, caso.chaves16);
    EXPECT_EQ(chaves32, caso.chaves32);
    // The record went in zeroed, so origin 3 and type 2 show that the fill also returns the
    // document's own fields.
    EXPECT_EQ(CampoDocumento<BYTE>(documento, DOCUMENTO_ORIGEM), 3);
    EXPECT_EQ(CampoDocumento<BYTE>(documento, DOCUMENTO_TIPO), 2);
  }
}

TEST_F(ServidorRecPagDocumentosEmitidosTest, SemRegistroOuSemChavesRecusaComEPointer)
{
  tagREG_LISTAPS documento{};
  WORD chave16 = 0;
  LONG chave32 = 0;
  // The record is required even when there are no keys to pass.
  EXPECT_EQ(servidor_->GravaDocumentoEmitido(0, nullptr, 0, nullptr, nullptr), E_POINTER);
  // Once the count is above 0, both key arrays are needed. Each is left out in turn.
  EXPECT_EQ(servidor_->GravaDocumentoEmitido(0, &documento, 1, &chave16, nullptr), E_POINTER);
  EXPECT_EQ(servidor_->GravaDocumentoEmitido(0, &documento, 1, nullptr, &chave32), E_POINTER);
  EXPECT_TRUE(Lista(2).empty());
}

}  // namespace
