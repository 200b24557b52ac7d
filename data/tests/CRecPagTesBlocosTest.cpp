// A selection read a block of titles at a time: every title once, in the
// server's order, each block's details found by the block's own indexes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AmbienteRecPagTes.h"
#include "data/CRecPagTes.h"

namespace {

constexpr int kTitulos = 5;

WORD Emissao() { return DataCompacta(10, 2, 2026); }

// Titles 1..5 of customers; the even ones settled by two settlements
// numbered after them (title 2: 20 and 21).
class CRecPagTesBlocosTest : public AmbienteRecPagTes {
 protected:
  CRecPagTesBlocosTest()
  {
    Grava([](Fixture& f) {
      for (LONG numero = 1; numero <= kTitulos; ++numero) {
        tagREG_RECPAGPS titulo = NovoTitulo(numero, 'R', Emissao(), 100000);
        if (numero % 2 == 0) {
          titulo.valorBaixado.int64 = 100000;
          titulo.quantidadeBaixas = 2;
        }
        f.Titulo(titulo);
        for (LONG i = 0; numero % 2 == 0 && i < 2; ++i) {
          tagREG_BAIXAPS baixa{};
          baixa.numeroBaixa = numero * 10 + i;
          f.Baixa(titulo, baixa);
        }
      }
    });
    recPag_.Inicializa(kEmpresa, 1, 0);
  }

  // "numero:baixa,baixa" of each title of the list's block.
  std::vector<std::string> Bloco()
  {
    std::vector<std::string> lidos;
    for (LONG i = 0; i < recPag_.GetQuantidadeTitulos(); ++i) {
      std::string texto = std::to_string(recPag_.GetTitulo(i).numero) + ":";
      for (WORD b = 0; b < recPag_.GetQuantidadeBaixas(i); ++b)
        texto += std::to_string(recPag_.GetBaixa(i, b).numeroBaixa) + ",";
      lidos.push_back(texto);
    }
    return lidos;
  }

  CRecPagTes recPag_;
};

TEST_F(CRecPagTesBlocosTest, CadaTituloUmaVezNaOrdemDoServidorComOsDetalhesDoSeuBloco)
{
  const std::vector<std::string> todos = {"1:", "2:20,21,", "3:", "4:40,41,", "5:"};
  const struct {
    LONG porBloco;
    std::vector<std::size_t> tamanhos;
  } casos[] = {
      {1, {1, 1, 1, 1, 1}},
      {2, {2, 2, 1}},
      {3, {3, 2}},
      {kTitulos, {5}},
      {100, {5}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE("por bloco " + std::to_string(caso.porBloco));
    const int registrosAntes = Chamadas(SERVIDOR_RECPAG, "BuscaRegistros");
    std::vector<std::string> lidos;
    std::vector<std::size_t> tamanhos;
    const HRESULT hr = recPag_.PercorreTitulos(REG_SELECAO_TITULOS{}, caso.porBloco, [&] {
      const std::vector<std::string> bloco = Bloco();
      tamanhos.push_back(bloco.size());
      lidos.insert(lidos.end(), bloco.begin(), bloco.end());
      return S_OK;
    });
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(lidos, todos);
    EXPECT_EQ(tamanhos, caso.tamanhos);
    EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaRegistros") - registrosAntes, static_cast<int>(caso.tamanhos.size()));
    EXPECT_EQ(recPag_.GetQuantidadeTitulos(), 0);
  }
  EXPECT_TRUE(Relatos().empty());
}

// The server's call log tells the blocks apart, so a read in blocks is
// not taken for the same records read again.
TEST_F(CRecPagTesBlocosTest, CadaBlocoTemSuaChaveNoRegistroDeChamadas)
{
  EXPECT_EQ(recPag_.PercorreTitulos(REG_SELECAO_TITULOS{}, 2, [] { return S_OK; }), S_OK);
  std::set<std::string> chaves;
  for (const ChamadaServidor& chamada : Regras()->Chamadas())
    if (chamada.metodo == "BuscaRegistros")
      chaves.insert(chamada.argumentos);
  EXPECT_EQ(chaves.size(), 3u);
}

TEST_F(CRecPagTesBlocosTest, OResultadoDoBlocoQueNaoEhS_OKTerminaALeitura)
{
  for (const HRESULT parada : {E_FAIL, S_FALSE}) {
    int blocos = 0;
    const HRESULT hr = recPag_.PercorreTitulos(REG_SELECAO_TITULOS{}, 2, [&] { return ++blocos == 2 ? parada : S_OK; });
    EXPECT_EQ(hr, parada);
    EXPECT_EQ(blocos, 2);
    EXPECT_EQ(recPag_.GetQuantidadeTitulos(), 0);
  }
}

// The second block's read fails: gone past, that block holds zeros (not
// the titles of the block before it); or the read ends with the failure.
TEST_F(CRecPagTesBlocosTest, BlocoQueFalhaFicaZeradoOuTerminaALeitura)
{
  const struct {
    CRecPagTes::FalhaLeitura falha;
    HRESULT resultado;
    std::vector<std::string> lidos;
  } casos[] = {
      {CRecPagTes::FalhaLeitura::Continua, S_OK, {"1:", "2:20,21,", "0:", "0:", "5:"}},
      {CRecPagTes::FalhaLeitura::Termina, E_FAIL, {"1:", "2:20,21,"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.falha == CRecPagTes::FalhaLeitura::Continua ? "continua" : "termina");
    std::vector<std::string> lidos;
    const HRESULT hr = recPag_.PercorreTitulos(
        REG_SELECAO_TITULOS{}, 2,
        [&] {
          if (lidos.empty())
            Regras()->FalhaNaChamada(SERVIDOR_RECPAG, "BuscaRegistros", E_FAIL, 1);
          const std::vector<std::string> bloco = Bloco();
          lidos.insert(lidos.end(), bloco.begin(), bloco.end());
          return S_OK;
        },
        caso.falha);
    EXPECT_EQ(hr, caso.resultado);
    EXPECT_EQ(lidos, caso.lidos);
    EXPECT_EQ(recPag_.GetQuantidadeTitulos(), 0);
  }
}

TEST_F(CRecPagTesBlocosTest, SelecaoVaziaNaoChamaOBloco)
{
  REG_SELECAO_TITULOS nenhum{};
  nenhum.pessoa = 999;
  int blocos = 0;
  EXPECT_EQ(recPag_.PercorreTitulos(nenhum, 2, [&] { return ++blocos, S_OK; }), S_OK);
  EXPECT_EQ(blocos, 0);
  EXPECT_EQ(Chamadas(SERVIDOR_RECPAG, "BuscaPonteiros"), 0);
}

}  // namespace
