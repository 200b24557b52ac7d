/*
 * Checks the category server's one lookup, BuscaCodigo, by code within the company given to
 * Inicializa, which has to succeed first. The server hands out each record in task memory that the
 * caller must free; Busca does that after copying the answer into a Resposta, so the tests work on
 * plain values. The fixture fills a temporary store for two companies and compares the count of
 * live task blocks around each test, which turns a forgotten record into a failure.
 */
#include "servers/categoria/ServidorCategoria.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "com/MemoriaTarefa.h"
#include "servers/categoria/ArmazemCategoria.h"
#include "servers/Falhas.h"
#include "servers/fixtures/FixtureCategoria.h"
#include "servers/store/TextoCampo.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

REG_INICIALIZA_CATEGORIA Sessao(std::string_view empresa = "EMPRESA")
{
  REG_INICIALIZA_CATEGORIA sessao{};
  // The call log test expects these two numbers in its text, "usuario=3 sessao=9".
  sessao.sessao = 9;
  sessao.usuario = 3;
  // Copies no terminator; the zeroed struct supplies it, so the name must be shorter than the
  // field.
  std::memcpy(sessao.empresa, empresa.data(), empresa.size());
  return sessao;
}

// What one BuscaCodigo answered, its record already freed.
struct Resposta {
  HRESULT resultado = E_FAIL;
  // Starts at -1, so a 0 seen by a test was written by the server.
  LONG quantidade = -1;
  bool comRegistro = false;
  WORD codigo = 0;
  std::string nome;
  bool restoZerado = false;
};

// Copies the code and name out before freeing the record, so nothing in Resposta points into task
// memory. With no record handed out, the defaults stay.
Resposta Busca(IQVCategoria* categorias, LONG tipo, LONG codigo)
{
  Resposta resposta;
  REG_CATEGORIA* registro = nullptr;
  resposta.resultado = categorias->BuscaCodigo(tipo, codigo, &resposta.quantidade, &registro);
  resposta.comRegistro = registro != nullptr;
  if (registro != nullptr) {
    resposta.codigo = registro->codigo;
    resposta.nome = std::string(TextoDoCampo(registro->nome));
    // Builds a fresh record with the same code and name and compares every byte, so leftovers
    // after the name's end or in unused parts show up as a difference.
    REG_CATEGORIA esperado = NovaCategoria(resposta.codigo, resposta.nome);
    resposta.restoZerado = std::memcmp(&esperado, registro, sizeof esperado) == 0;
    CoTaskMemFree(registro);
  }
  return resposta;
}

class ServidorCategoriaTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    // Counted before the fixture writes, so blocks it might leave behind would count as well.
    blocosAntes_ = BlocosTarefaVivos();
    {
      FixtureCategoria fixture(armazem_.Caminho(), "EMPRESA");
      fixture.Categoria(1, "Região");
      fixture.Categoria(2, "Ramo");
      fixture.Categoria(3, "Porte");
      fixture.Categoria(11, "Capital");
      fixture.Categoria(21, std::string(90, 'x'));  // longer than the field
    }
    // Code 12 exists for another company only; looking it up from "EMPRESA" must find nothing.
    FixtureCategoria(armazem_.Caminho(), "OUTRA").Categoria(12, "Interior");
  }
  void TearDown() override { EXPECT_EQ(BlocosTarefaVivos(), blocosAntes_); }

  IQVCategoria* Cria()
  {
    IQVCategoria* const categorias = CriaServidor<IQVCategoria>(CLSID_QVCategoria, IID_IQVCategoria);
    if (categorias != nullptr) {
      // EXPECT, because ASSERT returns without a value and so cannot be used in a function that
      // returns one.
      EXPECT_EQ(categorias->Inicializa(Sessao()), S_OK);
    }
    return categorias;
  }

  ArmazemTemporario armazem_;
  LONG blocosAntes_ = 0;
};

TEST_F(ServidorCategoriaTest, LevelsAndCategoriesShareOneCodeSpace)
{
  struct Caso {
    LONG codigo;
    HRESULT resultado;
    LONG quantidade;
    std::string nome;
  };
  const Caso casos[] = {
      {1, S_OK, 1, "Região"},
      {3, S_OK, 1, "Porte"},
      {11, S_OK, 1, "Capital"},
      {21, S_OK, 1, std::string(69, 'x')},  // cut to the field, terminator kept
      {0, S_FALSE, 0, ""},
      {12, S_FALSE, 0, ""},                 // another company's
      {99, S_FALSE, 0, ""},
      {-1, S_FALSE, 0, ""},
  };
  IQVCategoria* const categorias = Cria();
  for (const Caso& caso : casos) {
    const Resposta resposta = Busca(categorias, LISTA_CATEGORIAS, caso.codigo);
    EXPECT_EQ(resposta.resultado, caso.resultado) << caso.codigo;
    EXPECT_EQ(resposta.quantidade, caso.quantidade) << caso.codigo;
    // Found or not, the caller gets a record to read and free.
    EXPECT_TRUE(resposta.comRegistro) << caso.codigo;
    EXPECT_EQ(resposta.nome, caso.nome) << caso.codigo;
    // The expected code depends on the count, not on the code asked for: -1 finds nothing and must
    // give 0, where the cast alone would give 65535.
    EXPECT_EQ(resposta.codigo, caso.quantidade == 1 ? static_cast<WORD>(caso.codigo) : 0) << caso.codigo;
    EXPECT_TRUE(resposta.restoZerado) << caso.codigo;
  }
  categorias->Release();
}

TEST_F(ServidorCategoriaTest, BadArgumentsAnswerAnErrorAndHandNothingOut)
{
  IQVCategoria* const categorias = Cria();
  // Code 11 exists, so the refusal is due to the list number 2 alone.
  const Resposta outraLista = Busca(categorias, 2, 11);
  EXPECT_EQ(outraLista.resultado, E_INVALIDARG);
  EXPECT_FALSE(outraLista.comRegistro);
  EXPECT_EQ(outraLista.quantidade, 0);

  REG_CATEGORIA* registro = nullptr;
  EXPECT_EQ(categorias->BuscaCodigo(LISTA_CATEGORIAS, 11, nullptr, &registro), E_POINTER);
  EXPECT_EQ(registro, nullptr);
  // Starts at 5, so the 0 shows that the count is cleared even when the other pointer is null.
  LONG quantidade = 5;
  EXPECT_EQ(categorias->BuscaCodigo(LISTA_CATEGORIAS, 11, &quantidade, nullptr), E_POINTER);
  EXPECT_EQ(quantidade, 0);
  categorias->Release();
}

TEST_F(ServidorCategoriaTest, InitialisationFaultsAndCallLog)
{
  EscopoFalhas falhas;
  IQVCategoria* const categorias = CriaServidor<IQVCategoria>(CLSID_QVCategoria, IID_IQVCategoria);
  // Before Inicializa there is no company to search in, so the call is refused and hands out
  // nothing to free.
  const Resposta antes = Busca(categorias, LISTA_CATEGORIAS, 11);
  EXPECT_EQ(antes.resultado, E_UNEXPECTED);
  EXPECT_FALSE(antes.comRegistro);

  falhas->IndisponivelNasChamadas(SERVIDOR_CATEGORIA, 1);
  EXPECT_EQ(categorias->Inicializa(Sessao()), RPC_E_SERVIDOR_INDISPONIVEL);
  // The same object can be initialised after a failed attempt.
  ASSERT_EQ(categorias->Inicializa(Sessao()), S_OK);
  falhas->FalhaNaChamada(SERVIDOR_CATEGORIA, "BuscaCodigo", E_FAIL, 1);
  const Resposta falhou = Busca(categorias, LISTA_CATEGORIAS, 11);
  EXPECT_EQ(falhou.resultado, E_FAIL);
  EXPECT_FALSE(falhou.comRegistro);
  EXPECT_EQ(Busca(categorias, LISTA_CATEGORIAS, 11).nome, "Capital");

  // The three are the refused call before Inicializa, the one with the injected fault and the one
  // that found "Capital".
  EXPECT_EQ(falhas->ContaChamadas(SERVIDOR_CATEGORIA, "BuscaCodigo"), 3);
  const std::vector<ChamadaServidor> chamadas = falhas->Chamadas();
  // Searched for anywhere in the log, since later calls follow it.
  EXPECT_NE(std::find(chamadas.begin(), chamadas.end(),
                      ChamadaServidor{"Categoria", "Inicializa", "usuario=3 sessao=9"}),
            chamadas.end());
  EXPECT_NE(std::find(chamadas.begin(), chamadas.end(),
                      ChamadaServidor{"Categoria", "BuscaCodigo", "tipo=1 codigo=11"}),
            chamadas.end());
  categorias->Release();
}

}  // namespace
