// The master record and the signatures of the receivables/payables server.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>

#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "com/MemoriaTarefa.h"
#include "servers/Servidores.h"
#include "servers/tests/ArmazemTemporario.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureMovimento.h"
#include "servers/fixtures/FixtureRecPagMestre.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/ServidorRecPag.h"

namespace {

// gtest builds a new object of this class for each TEST_F, so no test sees the records another one
// filed in armazem_. Fixtures receive its path explicitly, while the server is created without
// one.
class ServidorRecPagMestreTest : public ::testing::Test {
 protected:

  // The leading :: is required: inside the class the plain name finds this member, which is no
  // template and hides the helper. The caller owns the pointer and ends with Release.
  IQVZR_RecPag* CriaInicializado() { return ::CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag); }

  ArmazemTemporario armazem_;
};

TEST_F(ServidorRecPagMestreTest, SemMestreGravadoRespondeSFalseComRegistroZerado)
{
  IQVZR_RecPag* const servidor = CriaInicializado();
  REG_MESTRE_RECPAGPS mestre{};
  // The 0x55 fill makes the zeros checked below proof that the server wrote the record; the
  // mestre{} initializer alone would already satisfy them.
  std::memset(mestre.bytes, 0x55, sizeof mestre.bytes);
  EXPECT_EQ(servidor->BuscaParametros(&mestre), S_FALSE);
  EXPECT_EQ(mestre.bytes[MESTRE_MOEDA_BASE], 0);
  EXPECT_EQ(mestre.bytes[1321], 0);
  servidor->Release();
}

TEST_F(ServidorRecPagMestreTest, MestreDaEmpresaByteAByte)
{
  REG_MESTRE_RECPAGPS gravado = MestreComMoeda("Real", {"Dolar", "Euro"});
  gravado.bytes[MESTRE_FORMATO_DATA] = 4;
  {
    // The braces end the fixture's life before the server is created, so no fixture object is
    // alive while the server reads.
    FixtureRecPagMestre fixture(armazem_.Caminho(), "EMPRESA");
    fixture.Mestre(gravado);
  }
  {
    // This company's record is filed last, so a read that ignored the company and took the newest
    // row would return Peso and fail the comparison.
    FixtureRecPagMestre outra(armazem_.Caminho(), "OUTRA");
    outra.Mestre(MestreComMoeda("Peso"));
  }
  IQVZR_RecPag* const servidor = CriaInicializado();
  REG_MESTRE_RECPAGPS lido{};
  ASSERT_EQ(servidor->BuscaParametros(&lido), S_OK);
  EXPECT_EQ(std::memcmp(lido.bytes, gravado.bytes, sizeof lido.bytes), 0);
  // Pins the layout as well as the round trip: the first name of the list given to MestreComMoeda
  // starts at byte 20 and is NUL-terminated.
  EXPECT_STREQ(reinterpret_cast<const char*>(lido.bytes + 20), "Dolar");
  servidor->Release();
}

TEST_F(ServidorRecPagMestreTest, AssinaturasDoTituloNaOrdemGravada)
{
  // The title only supplies the key here; the test files signatures under it without filing the
  // title itself.
  const tagREG_RECPAGPS titulo = NovoTitulo(5, 'R', DataCompacta(3, 2, 2026), 10000);
  {
    FixtureRecPagMestre fixture(armazem_.Caminho(), "EMPRESA");
    fixture.Assinatura(titulo, NovaAssinatura(100, 200));
    fixture.Assinatura(titulo, NovaAssinatura(101, 201));
  }
  IQVZR_RecPag* const servidor = CriaInicializado();
  const REG_PONTEIRO_PS chave = ChaveDoTitulo(titulo);
  BLOCO_LISTA<tagREG_ASSINATURAPS>* bloco = nullptr;
  ASSERT_EQ(servidor->BuscaAssinaturas(chave.mesAno, chave.numero, 0, &bloco), S_OK);
  ASSERT_NE(bloco, nullptr);
  ASSERT_EQ(bloco->quantidade, 2);
  const tagREG_ASSINATURAPS* itens = bloco->itens.Resolve();
  WORD data = 0;
  // The record is a plain byte array, so the WORD at offset 6 is copied out rather than read
  // through a cast pointer. It is the second argument of NovaAssinatura: item 1 must give 201, and
  // a reversed list would give 200.
  std::memcpy(&data, itens[1].bytes + 6, sizeof data);
  EXPECT_EQ(data, 201);
  // The item array goes first, because the only pointer to it lives in the block freed on the next
  // line.
  CoTaskMemFree(bloco->itens.Solta());
  CoTaskMemFree(bloco);

  // Another title, or the entry kind: none.
  ASSERT_EQ(servidor->BuscaAssinaturas(chave.mesAno, chave.numero, 1, &bloco), S_OK);
  // An empty answer is still S_OK with a real block whose count is 0, and that block must be freed
  // like a full one.
  ASSERT_NE(bloco, nullptr);
  EXPECT_EQ(bloco->quantidade, 0);
  CoTaskMemFree(bloco->itens.Solta());
  CoTaskMemFree(bloco);
  servidor->Release();
}

}  // namespace

namespace {

// Collection data: the record of the key as filed; a key without data, or a
// store without the table, answers S_FALSE with the record zeroed.
TEST_F(ServidorRecPagMestreTest, DadosCobrancaPorChave)
{
  IQVZR_RecPag* const antes = CriaInicializado();
  REG_DADOS_COBRANCA dados{};
  std::memset(&dados, 0x55, sizeof dados);
  EXPECT_EQ(antes->BuscaDadosCobranca(900, &dados), S_FALSE) << "a store without collection data";
  EXPECT_EQ(dados.carteira, 0);
  antes->Release();

  // Each temporary fixture dies at the end of its statement, before the next one is built on the
  // same store.
  FixtureRecPagMestre(armazem_.Caminho(), "EMPRESA").DadosCobranca(900, 3, DataCompacta(5, 3, 2026));
  FixtureRecPagMestre(armazem_.Caminho(), "OUTRA").DadosCobranca(901, 4, DataCompacta(6, 3, 2026));
  IQVZR_RecPag* const servidor = CriaInicializado();
  ASSERT_EQ(servidor->BuscaDadosCobranca(900, &dados), S_OK);
  EXPECT_EQ(dados.carteira, 3);
  EXPECT_EQ(dados.data, DataCompacta(5, 3, 2026));
  // The record still holds the answer for key 900, so it is filled again to show that the S_FALSE
  // call clears it.
  std::memset(&dados, 0x55, sizeof dados);
  EXPECT_EQ(servidor->BuscaDadosCobranca(901, &dados), S_FALSE) << "another company's key";
  EXPECT_EQ(dados.data, 0);
  // Key 900 exists for this company, so the null output pointer alone explains the error.
  EXPECT_EQ(servidor->BuscaDadosCobranca(900, nullptr), E_POINTER);
  servidor->Release();
}

// An occurrence's text travels with it, as a new BSTR of the caller's; one
// filed without a text comes back with an empty slot.
TEST_F(ServidorRecPagMestreTest, OcorrenciasVoltamComSeusTextos)
{
  const tagREG_RECPAGPS titulo = NovoTitulo(5, 'R', DataCompacta(1, 3, 2026), 1000000);
  {
    Fixture fixture(armazem_.Caminho(), "EMPRESA");
    fixture.Titulo(titulo);
    fixture.Ocorrencia(titulo, 7, NovaOcorrencia(7, DataCompacta(2, 3, 2026)), "Cliente pediu prazo");
    // Kind 7 is filed before kind 1, so finding 7 in the first item below shows that the list
    // isn't sorted by kind.
    fixture.Ocorrencia(titulo, 1, NovaOcorrencia(1, DataCompacta(3, 3, 2026)));
  }
  IQVZR_RecPag* const servidor = CriaInicializado();
  BLOCO_LISTA<tagREG_OCORRENCIA_1_PS>* bloco = nullptr;
  ASSERT_EQ(servidor->GetOcorrencia_1(MesAnoDaData(titulo.emissao), titulo.numero, nullptr, &bloco), S_OK);
  ASSERT_NE(bloco, nullptr);
  ASSERT_EQ(bloco->quantidade, 2);
  tagREG_OCORRENCIA_1_PS* const itens = bloco->itens.Resolve();
  BstrSlot textos[2];
  // This copies the slots, not the strings: textos[0] and the slot inside itens[0] name the same
  // BSTR, so it may be released through one of them only.
  for (int i = 0; i < 2; ++i)
    std::memcpy(&textos[i], itens[i].bytes + OCORRENCIA_TEXTO, sizeof textos[i]);
  ASSERT_NE(textos[0].Resolve(), nullptr);
  EXPECT_EQ(std::u16string(textos[0].Resolve()), u"Cliente pediu prazo");
  EXPECT_EQ(textos[1].Resolve(), nullptr);
  EXPECT_EQ(itens[0].bytes[OCORRENCIA_TIPO], 7);
  // Freeing the item array would not free the string its record refers to, so the text is released
  // separately. The second record has none.
  textos[0].Libera();
  CoTaskMemFree(bloco->itens.Solta());
  CoTaskMemFree(bloco);
  servidor->Release();
}

}  // namespace
