/*
 * Drives a CZRRecPagProrrogacao through its key, record and text calls and checks which server it
 * talks to and who releases that server. With a nonzero key, the first send creates and
 * initialises a server unless the test has handed one over, and later sends reuse it. The
 * fixture's criacoes_ logs the creations while Regras() logs the server calls, so each test
 * compares what was sent with what arrived. Both can also be told to fail, which is how the retry
 * path is reached.
 */
#include "data/CZRRecPagProrrogacao.h"

#include <gtest/gtest.h>

#include <string>

#include "AmbienteRecPagTes.h"
#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "com/FabricaClasses.h"
#include "com/MemoriaTarefa.h"

namespace {

constexpr WORD kMesAno = 1935;
constexpr LONG kNumero = 42;

// The BSTR in descricao belongs to the caller, who frees it with Libera once the record has been
// sent.
tagREG_OCORRENCIA_PS Ocorrencia(WORD data, const char16_t* descricao)
{
  tagREG_OCORRENCIA_PS ocorrencia{};
  ocorrencia.data = data;
  ocorrencia.marca = 1;
  ocorrencia.descricao.Guarda(SysAllocString(descricao));
  return ocorrencia;
}

class CZRRecPagProrrogacaoTest : public AmbienteRecPagTes {
 protected:
  // A server of the test's own, initialised.
  IQVZR_RecPag* NovoServidor() const
  {
    // This creation and its Inicializa are logged like the object's own, so tests must allow for
    // them in their counts. The caller owns the returned reference and must Release it.
    void* criado = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_QVZR_RecPag, nullptr, CLSCTX_INPROC_SERVER, IID_IQVZR_RecPag, &criado), S_OK);
    auto* servidor = static_cast<IQVZR_RecPag*>(criado);
    const BstrPtr empresa(SysAllocString(u"EMPRESA"));
    EXPECT_EQ(servidor->Inicializa(empresa.get(), 1, 0), S_OK);
    return servidor;
  }

  RoteiroCriacao criacoes_{CLSID_QVZR_RecPag};
};

TEST(CZRRecPagProrrogacao, SetTextoGuardaAteDezCaracteres)
{
  // SetTexto returns the number of characters kept: 15 are cut to 10, and null counts as empty
  // text.
  const struct {
    const char* texto;
    int guardados;
  } casos[] = {{"123456789012345", 10}, {"abcd", 4}, {"0123456789", 10}, {"", 0}, {nullptr, 0}};
  CZRRecPagProrrogacao prorrogacao;
  for (const auto& caso : casos)
    EXPECT_EQ(prorrogacao.SetTexto(caso.texto), caso.guardados) << (caso.texto ? caso.texto : "null");
}

TEST_F(CZRRecPagProrrogacaoTest, ChaveZeradaNaoChamaNemCria)
{
  CZRRecPagProrrogacao prorrogacao;
  // Inicializa alone must not create a server, since the creation log is still empty at the end of
  // the test.
  prorrogacao.Inicializa("EMPRESA", 1, 0);
  EXPECT_EQ(prorrogacao.SetChave(0, 0), 0);
  tagREG_OCORRENCIA_PS vazia{};
  EXPECT_EQ(prorrogacao.EnviaRegistro(vazia), S_OK);
  EXPECT_TRUE(criacoes_.Chamadas().empty());
  EXPECT_TRUE(Regras()->Chamadas().empty());
}

TEST_F(CZRRecPagProrrogacaoTest, ServidorProprioCriadoUmaVez)
{
  {
    // The inner scope destroys the object, and with it the server it created, before the leak
    // check.
    CZRRecPagProrrogacao prorrogacao;
    prorrogacao.Inicializa("EMPRESA", 3, 77);
    EXPECT_EQ(prorrogacao.SetChave(kMesAno, kNumero), kMesAno);
    prorrogacao.SetTexto("Motivo");
    tagREG_OCORRENCIA_PS ocorrencia = Ocorrencia(30000, u"Prorrogado");
    EXPECT_EQ(prorrogacao.EnviaRegistro(ocorrencia), S_OK);
    ocorrencia.descricao.Libera();
    EXPECT_EQ(prorrogacao.EnviaTexto(5), S_OK);
  }
  ASSERT_EQ(criacoes_.Chamadas().size(), 1u);
  // 0x15 is CLSCTX_INPROC_SERVER (1), CLSCTX_LOCAL_SERVER (4) and CLSCTX_REMOTE_SERVER (0x10)
  // combined.
  EXPECT_EQ(criacoes_.Chamadas()[0].contexto, 0x15u);
  EXPECT_EQ(Regras()->Chamadas(),
            (std::vector<ChamadaServidor>{{"RecPag", "Inicializa", "usuario=3 sessao=77"},
                                          {"RecPag", "GravaProrrogacao", "mesAno=1935 numero=42"},
                                          {"RecPag", "BuscaProrrogacoes", "mesAno=1935 numero=42 valor=5"}}));
  ExpectSemVazamentos();
}

TEST_F(CZRRecPagProrrogacaoTest, PonteiroEntregueUsadoSemCriarNemInicializarENaoLiberado)
{
  IQVZR_RecPag* servidor = NovoServidor();
  // Drops the Inicializa made by NovoServidor, so that the count of 0 below speaks for the object
  // alone.
  Regras()->Limpa();
  Regras()->LigaRegistro(true);
  {
    CZRRecPagProrrogacao prorrogacao;
    EXPECT_EQ(prorrogacao.SetPonteiroRecPag(servidor), servidor);
    EXPECT_EQ(prorrogacao.SetPonteiroRecPag(nullptr), nullptr);  // changes nothing
    prorrogacao.SetChave(kMesAno, kNumero);
    tagREG_OCORRENCIA_PS ocorrencia = Ocorrencia(30001, u"Nova data");
    EXPECT_EQ(prorrogacao.EnviaRegistro(ocorrencia), S_OK);
    ocorrencia.descricao.Libera();
  }
  EXPECT_EQ(criacoes_.Chamadas().size(), 1u) << "only the test's own";
  EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "Inicializa"), 0);

  // The server outlived the object and holds the record, its text included.
  BLOCO_LISTA<tagREG_OCORRENCIA_PS>* bloco = nullptr;
  ASSERT_EQ(servidor->BuscaProrrogacoes(kMesAno, kNumero, nullptr, 0, &bloco), S_OK);
  ASSERT_NE(bloco, nullptr);
  ASSERT_EQ(bloco->quantidade, 1);
  tagREG_OCORRENCIA_PS* itens = bloco->itens.Resolve();
  EXPECT_EQ(itens[0].data, 30001);
  EXPECT_EQ(itens[0].marca, 1);
  EXPECT_EQ(std::u16string(itens[0].descricao.Resolve()), u"Nova data");
  // Freed from the inside out: the text is reached through the array and the array through the
  // block.
  itens[0].descricao.Libera();
  CoTaskMemFree(bloco->itens.Solta());
  CoTaskMemFree(bloco);
  servidor->Release();
  ExpectSemVazamentos();
}

TEST_F(CZRRecPagProrrogacaoTest, FalhaDeCriacaoOuInicializacaoRetornadaETentadaDeNovo)
{
  CZRRecPagProrrogacao prorrogacao;
  prorrogacao.Inicializa("EMPRESA", 1, 0);
  prorrogacao.SetChave(kMesAno, kNumero);
  criacoes_.Indisponivel(1);
  // 0x800706BA is the HRESULT form of the RPC "server unavailable" error.
  EXPECT_EQ(prorrogacao.EnviaTexto(1), static_cast<HRESULT>(0x800706BA));
  Regras()->FalhaNaChamada(SERVIDOR_RECPAG, "Inicializa", E_ACCESSDENIED, 1);
  EXPECT_EQ(prorrogacao.EnviaTexto(2), E_ACCESSDENIED);
  EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaProrrogacoes"), 0);
  EXPECT_EQ(prorrogacao.EnviaTexto(3), S_OK);
  EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaProrrogacoes"), 1);
  // One creation failed, one gave a server that was not kept because its Inicializa failed, and
  // the third served the last call.
  EXPECT_EQ(criacoes_.Chamadas().size(), 3u);
}

TEST_F(CZRRecPagProrrogacaoTest, PonteiroEntregueLiberaOServidorProprio)
{
  // The server created here used to be dropped without Release when another
  // was handed over (the sanitizer's leak check sees it).
  IQVZR_RecPag* entregue = NovoServidor();
  {
    CZRRecPagProrrogacao prorrogacao;
    prorrogacao.Inicializa("EMPRESA", 1, 0);
    prorrogacao.SetChave(kMesAno, kNumero);
    EXPECT_EQ(prorrogacao.EnviaTexto(1), S_OK);
    prorrogacao.SetPonteiroRecPag(entregue);
    EXPECT_EQ(prorrogacao.EnviaTexto(2), S_OK);
  }
  // A result of 2 means one reference stood before the call, the test's own: the destroyed object
  // neither left one behind nor released one too many.
  EXPECT_EQ(entregue->AddRef(), 2u);
  EXPECT_EQ(entregue->Release(), 1u);
  entregue->Release();
}

}  // namespace
