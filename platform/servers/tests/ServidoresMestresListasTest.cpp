// The lists of the master-data servers: portadores and portfolios into the
// caller's buffer, collection and payment types by kind, document types as a
// task-memory block; the code each record carries where its callers key it;
// portfolios by abbreviation.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "com/MemoriaTarefa.h"
#include "servers/ArgumentosServidor.h"
#include "servers/Falhas.h"
#include "servers/fixtures/FixtureMestres.h"
#include "servers/interfaces/IQVHistoricos.h"
#include "servers/interfaces/IQVPortador.h"
#include "servers/interfaces/IQVTipoCobranca.h"
#include "servers/interfaces/IQVZR_Cobranca.h"
#include "servers/mestres/ServidorDocumento.h"
#include "servers/store/TextoCampo.h"
#include "servers/tests/MestresTeste.h"

namespace {

// The code a record carries in its first bytes.
template <class Codigo, class Registro>
Codigo CodigoNoInicio(const Registro& registro)
{
  // Copying the bytes avoids aliasing and alignment trouble. Codigo must be trivially copyable and
  // no larger than the record.
  Codigo codigo;
  std::memcpy(&codigo, &registro, sizeof codigo);
  return codigo;
}

// The document list as the server hands it over; its block is freed here as
// its receiver must (the items, then the block).
void LeListaDeDocumentos(IQVDocumento* documentos, std::vector<tagREG_CADDOCPS>& lidos)
{
  // Cleared first, so a caller sees an empty vector if one of the assertions below returns early.
  lidos.clear();
  BLOCO_LISTA<tagREG_CADDOCPS>* bloco = nullptr;
  ASSERT_EQ(documentos->BuscaLista(&bloco), S_OK);
  ASSERT_NE(bloco, nullptr);
  const tagREG_CADDOCPS* const itens = bloco->itens.Resolve();
  // The count is copied out because the final assertion needs it after the block has been freed.
  const WORD quantidade = bloco->quantidade;
  if (quantidade > 0 && itens != nullptr)
    lidos.assign(itens, itens + quantidade);
  CoTaskMemFree(bloco->itens.Solta());
  CoTaskMemFree(bloco);
  // Checked only after both frees, so a mismatch fails the test without also leaking the block.
  ASSERT_EQ(lidos.size(), quantidade) << "a count without its items";
}

class ServidoresMestresListasTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    // The live counts are taken as a baseline, so blocks or strings that already exist do not
    // disturb the comparison in TearDown.
    blocosAntes_ = BlocosTarefaVivos();
    bstrsAntes_ = BstrsVivos();
  }
  void TearDown() override
  {
    // Runs after the test body has ended, when its local BstrPtr objects are gone. A list block or
    // string that the body failed to free shows up here as a difference.
    EXPECT_EQ(BlocosTarefaVivos(), blocosAntes_);
    EXPECT_EQ(BstrsVivos(), bstrsAntes_);
  }

  ArmazemTemporario armazem_;
  LONG blocosAntes_ = 0;
  LONG bstrsAntes_ = 0;
};

TEST_F(ServidoresMestresListasTest, PortadoresEmOrdemDeCodigoNoBufferDoChamador)
{
  {
    FixtureMestres fixture(armazem_.Caminho(), "EMPRESA");
    // Stored as 341, 1, 33 so that the ascending order expected below cannot be mere insertion
    // order.
    fixture.Portador(341, NovoPortador("341", "Banco Ipê"));
    fixture.Portador(1, NovoPortador("001", "Banco Planalto"));
    fixture.Portador(33, NovoPortador("033", "Banco Litoral"));
  }
  IQVPortador* const portadores = CriaMestre<IQVPortador>(CLSID_QVPortador, IID_IQVPortador);
  ASSERT_NE(portadores, nullptr);
  LONG quantidade = 0;
  ASSERT_EQ(portadores->BuscaQuantidade(&quantidade), S_OK);
  ASSERT_EQ(quantidade, 3);

  // One slot more than there are: it comes back zeroed.
  std::vector<REG_PORTADOR> lidos(4, Marcado<REG_PORTADOR>());
  ASSERT_EQ(portadores->BuscaRegistros(4, lidos.data()), S_OK);
  const WORD codigos[] = {1, 33, 341};
  for (std::size_t i = 0; i < 3; ++i) {
    // EXPECT_EQ takes its arguments by reference. The local copy gives it an ordinary variable
    // rather than a field that record packing may leave unaligned.
    const WORD codigo = lidos[i].codigo;
    EXPECT_EQ(codigo, codigos[i]);
  }
  EXPECT_EQ(TextoDoCampo(lidos[2].nome), "Banco Ipê");
  EXPECT_EQ(TextoDoCampo(lidos[2].sigla), "341");
  EXPECT_TRUE(TodoZero(lidos[3]));

  // A smaller buffer gets the first ones only, nothing written past it.
  std::vector<REG_PORTADOR> dois(3, Marcado<REG_PORTADOR>());
  // The vector has three slots but the call is told two, so the third must keep its marker. The
  // second slot holds code 33, Banco Litoral.
  ASSERT_EQ(portadores->BuscaRegistros(2, dois.data()), S_OK);
  EXPECT_EQ(TextoDoCampo(dois[1].nome), "Banco Litoral");
  EXPECT_TRUE(MesmosBytes(dois[2], Marcado<REG_PORTADOR>()));

  EXPECT_EQ(portadores->BuscaRegistros(-1, dois.data()), E_INVALIDARG);
  EXPECT_EQ(portadores->BuscaRegistros(1, nullptr), E_POINTER);
  // A null buffer is accepted when no records are asked for; with a count of 1 it is E_POINTER.
  EXPECT_EQ(portadores->BuscaRegistros(0, nullptr), S_OK);
  EXPECT_EQ(portadores->BuscaQuantidade(nullptr), E_POINTER);
  portadores->Release();
}

// The report base keys portadores by the code at byte 80, types by their
// first 16 bits, documents by their first field, histories by their first
// 32 bits, portfolios by the code at byte 132: a record stored with a stale
// code there reads back with the code it is stored under.
TEST_F(ServidoresMestresListasTest, RegistroLidoTrazOCodigoSobOQualFoiGravado)
{
  // Each record is filled with its own marker, so the code it carries at first has nothing to do
  // with the code it is stored under.
  REG_PORTADOR portador = Marcado<REG_PORTADOR>(0x11);
  _REG_DOCUMENTOPS tipo = Marcado<_REG_DOCUMENTOPS>(0x22);
  tagREG_CADDOCPS documento = Marcado<tagREG_CADDOCPS>(0x33);
  REG_HISTORICO historico = Marcado<REG_HISTORICO>(0x44);
  REG_CARTEIRA_COBRANCA carteira = NovaCarteira("SIMPLES", "Cobrança simples", 12);
  // Contradicts the code 9 used for storing below; the read must return 9, not 999.
  carteira.codigo = 999;
  {
    FixtureMestres fixture(armazem_.Caminho(), "EMPRESA");
    fixture.Portador(7, portador);
    fixture.TipoCobranca(8, TIPO_PAGAMENTO, tipo);
    // 70000 does not fit in 16 bits and would be cut to 4464, so this also shows that document
    // codes keep their full width.
    fixture.Documento(70000, documento);
    // A negative code checks that history codes keep their sign through storing and reading.
    fixture.Historico(-3, historico);
    fixture.Carteira(9, carteira);
  }
  IQVPortador* const portadores = CriaMestre<IQVPortador>(CLSID_QVPortador, IID_IQVPortador);
  IQVTipoCobranca* const tipos = CriaMestre<IQVTipoCobranca>(CLSID_QVTipoCobranca, IID_IQVTipoCobranca);
  IQVDocumento* const documentos = CriaMestre<IQVDocumento>(CLSID_QVDocumento, IID_IQVDocumento);
  IQVHistoricos* const historicos = CriaMestre<IQVHistoricos>(CLSID_Historicos, IID_IHistoricos);
  IQVZR_Cobranca* const cobranca = CriaMestre<IQVZR_Cobranca>(CLSID_QVZR_Cobranca, IID_IQVZR_Cobranca);
  ASSERT_TRUE(portadores && tipos && documentos && historicos && cobranca);

  REG_PORTADOR portadorLido{};
  ASSERT_EQ(portadores->Le(7, &portadorLido), S_OK);
  // Patching only the code in the expected record lets the byte comparison prove that everything
  // else came back unchanged.
  portador.codigo = 7;
  EXPECT_TRUE(MesmosBytes(portadorLido, portador));

  _REG_DOCUMENTOPS tipoLido{};
  ASSERT_EQ(tipos->Le(8, &tipoLido), S_OK);
  EXPECT_EQ(CodigoNoInicio<WORD>(tipoLido), 8);
  // Skips the two code bytes, which are meant to differ, and compares the rest of the record with
  // what was stored.
  EXPECT_EQ(std::memcmp(reinterpret_cast<const BYTE*>(&tipoLido) + 2, reinterpret_cast<const BYTE*>(&tipo) + 2,
                        sizeof tipo - 2),
            0);

  tagREG_CADDOCPS documentoLido{};
  ASSERT_EQ(documentos->Le(70000, &documentoLido, 0), S_OK);
  EXPECT_EQ(CodigoNoInicio<DWORD>(documentoLido), 70000u);
  EXPECT_EQ(TextoDoCampo(documentoLido.nome), TextoDoCampo(documento.nome));

  REG_HISTORICO historicoLido{};
  ASSERT_EQ(historicos->Le(-3, &historicoLido), S_OK);
  EXPECT_EQ(CodigoNoInicio<LONG>(historicoLido), -3);

  REG_CARTEIRA_COBRANCA carteiraLida{};
  ASSERT_EQ(cobranca->Le(9, &carteiraLida), S_OK);
  const WORD codigoCarteira = carteiraLida.codigo;
  EXPECT_EQ(codigoCarteira, 9);

  portadores->Release();
  tipos->Release();
  documentos->Release();
  historicos->Release();
  cobranca->Release();
}

TEST_F(ServidoresMestresListasTest, TiposDeCobrancaEPagamentoSeparadosPeloTipo)
{
  {
    FixtureMestres fixture(armazem_.Caminho(), "EMPRESA");
    // Code 2 goes in before code 1, so the expected {1, 2} shows ordering by code within a kind.
    fixture.TipoCobranca(2, TIPO_COBRANCA, NovoTipoCobranca("Duplicata", "DUP"));
    fixture.TipoCobranca(1, TIPO_COBRANCA, NovoTipoCobranca("Boleto bancário", "BOL"));
    fixture.TipoCobranca(11, TIPO_PAGAMENTO, NovoTipoCobranca("Dinheiro", "DIN"));
  }
  IQVTipoCobranca* const tipos = CriaMestre<IQVTipoCobranca>(CLSID_QVTipoCobranca, IID_IQVTipoCobranca);
  ASSERT_NE(tipos, nullptr);
  struct Caso {
    const char* tipo;
    std::vector<WORD> codigos;
  };
  const Caso casos[] = {{TIPO_COBRANCA, {1, 2}}, {TIPO_PAGAMENTO, {11}}};
  for (const Caso& caso : casos) {
    // BstrPtr frees the string at the end of each pass, which the string count in TearDown relies
    // on.
    const BstrPtr tipo(NovoBstr(caso.tipo));
    LONG quantidade = -1;
    ASSERT_EQ(tipos->BuscaQuantidade(tipo.get(), &quantidade), S_OK) << caso.tipo;
    ASSERT_EQ(quantidade, static_cast<LONG>(caso.codigos.size())) << caso.tipo;
    // The buffer has exactly as many slots as the kind has records, and the assertion above has
    // already matched the count to it.
    std::vector<_REG_DOCUMENTOPS> lidos(caso.codigos.size());
    ASSERT_EQ(tipos->BuscaRegistros(tipo.get(), quantidade, lidos.data()), S_OK) << caso.tipo;
    for (std::size_t i = 0; i < lidos.size(); ++i)
      EXPECT_EQ(CodigoNoInicio<WORD>(lidos[i]), caso.codigos[i]) << caso.tipo;
  }
  // Le finds a type whatever its kind.
  _REG_DOCUMENTOPS dinheiro{};
  // Code 11 was stored as a payment type, and this call passes no kind at all.
  ASSERT_EQ(tipos->Le(11, &dinheiro), S_OK);
  EXPECT_EQ(TextoDoCampo(dinheiro.nome), "Dinheiro");
  EXPECT_EQ(TextoDoCampo(dinheiro.textoCurto), "DIN");

  // Any other kind text is refused, the count cleared.
  const BstrPtr outro(NovoBstr("4"));
  const BstrPtr composto(NovoBstr("23"));
  // The cast gives the three list elements one type; a bare nullptr would keep the compiler from
  // deducing the list.
  for (BSTR tipo : {outro.get(), composto.get(), static_cast<BSTR>(nullptr)}) {
    // Starts at 9 so that the zero expected after the refusal must have been written by the call.
    LONG quantidade = 9;
    EXPECT_EQ(tipos->BuscaQuantidade(tipo, &quantidade), E_INVALIDARG);
    EXPECT_EQ(quantidade, 0);
    _REG_DOCUMENTOPS registro{};
    EXPECT_EQ(tipos->BuscaRegistros(tipo, 1, &registro), E_INVALIDARG);
  }
  tipos->Release();
}

TEST_F(ServidoresMestresListasTest, ListaDeDocumentosEmMemoriaDeTarefaLiberadaSemVazar)
{
  {
    FixtureMestres fixture(armazem_.Caminho(), "EMPRESA");
    fixture.Documento(2, NovoDocumento("Fatura", "FAT"));
    fixture.Documento(1, NovoDocumento("Nota fiscal", "NF"));
  }
  IQVDocumento* const documentos = CriaMestre<IQVDocumento>(CLSID_QVDocumento, IID_IQVDocumento);
  ASSERT_NE(documentos, nullptr);
  std::vector<tagREG_CADDOCPS> lidos;
  // A fatal assertion inside the helper only returns from the helper. This wrapper makes the test
  // stop as well, before it indexes the vector.
  ASSERT_NO_FATAL_FAILURE(LeListaDeDocumentos(documentos, lidos));
  ASSERT_EQ(lidos.size(), 2u);
  // Document 1 was stored second but is listed first, so the list follows the code.
  EXPECT_EQ(TextoDoCampo(lidos[0].nome), "Nota fiscal");
  EXPECT_EQ(TextoDoCampo(lidos[1].textoCurto), "FAT");

  // A failed call leaves the caller's pointer null and nothing allocated.
  EscopoFalhas falhas;
  // Set up only after the successful read above, so the failure affects just the calls that
  // follow.
  falhas->FalhaNaChamada(SERVIDOR_DOCUMENTO, "BuscaLista", E_OUTOFMEMORY, 1);
  // The pointer starts at a real local block, so finding it null afterwards proves that the failed
  // call cleared it. The block is never freed because it lives on the stack.
  BLOCO_LISTA<tagREG_CADDOCPS> anterior{};
  BLOCO_LISTA<tagREG_CADDOCPS>* bloco = &anterior;
  EXPECT_EQ(documentos->BuscaLista(&bloco), E_OUTOFMEMORY);
  EXPECT_EQ(bloco, nullptr);
  EXPECT_EQ(documentos->BuscaLista(nullptr), E_POINTER);
  documentos->Release();
}

TEST_F(ServidoresMestresListasTest, ListaVaziaDeDocumentosEBlocoDeContagemZero)
{
  // No fixture runs in this test, so the store holds no documents.
  IQVDocumento* const documentos = CriaMestre<IQVDocumento>(CLSID_QVDocumento, IID_IQVDocumento);
  ASSERT_NE(documentos, nullptr);
  std::vector<tagREG_CADDOCPS> lidos;
  // The helper insists on S_OK and a non-null block, so an empty list still arrives as a block
  // with count 0, which the helper frees.
  ASSERT_NO_FATAL_FAILURE(LeListaDeDocumentos(documentos, lidos));
  EXPECT_TRUE(lidos.empty());
  documentos->Release();
}

TEST_F(ServidoresMestresListasTest, CarteirasInativasNaListaEPelaSigla)
{
  {
    FixtureMestres fixture(armazem_.Caminho(), "EMPRESA");
    fixture.Carteira(1, NovaCarteira("SIMPLES", "Cobrança simples", 12));
    REG_CARTEIRA_COBRANCA caucao = NovaCarteira("CAUCAO", "Cobrança caucionada", 13);
    // The inactive portfolio must still be counted and listed: the count expected below is 2.
    caucao.inativa = 1;
    fixture.Carteira(3, caucao);
  }
  IQVZR_Cobranca* const cobranca = CriaMestre<IQVZR_Cobranca>(CLSID_QVZR_Cobranca, IID_IQVZR_Cobranca);
  ASSERT_NE(cobranca, nullptr);
  WORD quantidade = 0;
  ASSERT_EQ(cobranca->BuscaQuantidade(&quantidade), S_OK);
  // Has to be fatal: this count is passed on as the size of an array with only two slots.
  ASSERT_EQ(quantidade, 2);
  REG_CARTEIRA_COBRANCA carteiras[2]{};
  ASSERT_EQ(cobranca->BuscaRegistros(quantidade, carteiras), S_OK);
  // Portfolios come in code order, so index 1 is code 3, the inactive one.
  EXPECT_EQ(TextoDoCampo(carteiras[1].sigla), "CAUCAO");
  EXPECT_EQ(carteiras[1].inativa, 1);
  const LONG conta = carteiras[1].contaBancaria;
  EXPECT_EQ(conta, 13);

  struct Caso {
    const char* sigla;
    HRESULT resultado;
    WORD codigo;
  };
  const Caso casos[] = {
      {"CAUCAO", S_OK, 3},     // inactive, still found: the caller decides
      {"SIMPLES", S_OK, 1},
      {"simples", S_FALSE, 0}, // as stored
      {"", S_FALSE, 0},
  };
  for (const Caso& caso : casos) {
    const BstrPtr sigla(NovoBstr(caso.sigla));
    // No row expects 77, and the record starts out marked, so a miss must overwrite both: the code
    // with 0 and the record with zeros.
    WORD codigo = 77;
    REG_CARTEIRA_COBRANCA carteira = Marcado<REG_CARTEIRA_COBRANCA>();
    EXPECT_EQ(cobranca->LeSigla(sigla.get(), 0, &codigo, &carteira), caso.resultado) << caso.sigla;
    EXPECT_EQ(codigo, caso.codigo) << caso.sigla;
    if (caso.resultado == S_OK) {
      EXPECT_EQ(TextoDoCampo(carteira.sigla), caso.sigla);
    } else {
      EXPECT_TRUE(TodoZero(carteira)) << caso.sigla;
    }
  }
  WORD codigo = 0;
  // A null abbreviation counts as not found, like the empty one in the table, whereas a null code
  // pointer is an error even when the abbreviation is null too.
  EXPECT_EQ(cobranca->LeSigla(nullptr, 0, &codigo, carteiras), S_FALSE);
  EXPECT_EQ(cobranca->LeSigla(nullptr, 0, nullptr, carteiras), E_POINTER);
  cobranca->Release();
}

}  // namespace
