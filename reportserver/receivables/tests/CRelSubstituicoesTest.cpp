#include "reportserver/receivables/CRelSubstituicoes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reportserver/receivables/tests/RelatorioDeOperacoes.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

constexpr char ARQUIVO[] = "substituicoes.txt";

// Substitutions 3, 5 and 8 of the company, each group's substitutes, then
// its substituted titles and their total.
const Textos TODAS = {"3", "3", "3", "Total", "5 e 8", "5", "Total", "8", "8", "8 e 5", "Total"};

class CRelSubstituicoesTest : public RelatorioDeOperacoes<CRelSubstituicoes, &CRelSubstituicoes::Substituicoes, 26> {
 protected:
  CRelSubstituicoesTest() : RelatorioDeOperacoes(ARQUIVO) {}
};

TEST_F(CRelSubstituicoesTest, PeloServidorIgualAoEsperado)
{
  Pedido pedido(26, ARQUIVO);
  ASSERT_EQ(PeloServidor(pedido.reg), S_OK);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/substituicoes.txt", Relatorio(ARQUIVO)));
}

// The period's titles are read a block at a time: operations found past the
// first block print as when they were in it.
TEST_F(CRelSubstituicoesTest, TitulosAlemDoPrimeiroBlocoDaLeitura)
{
  const std::string umBloco = Impresso();
  GravaTitulosSemOcorrencias(Caminho(), TITULOS_POR_BLOCO + 100);
  EXPECT_EQ(Impresso(), umBloco);
  EXPECT_EQ(PrimeiraColuna(umBloco), TODAS);
}

TEST_F(CRelSubstituicoesTest, NumerosEFaixasPedidosEmOrdemCrescente)
{
  const struct {
    const char* numeros;
    Textos esperados;
  } casos[] = {
      {"", TODAS},     // found through the titles of the period
      {"8,5-3", TODAS},
      {"5,5", {"5 e 8", "5", "Total"}},  // a number given twice prints once
      {"8-8", {"8", "8", "8 e 5", "Total"}},
      {"4", {}},       // no such substitution
      {"0,-2", {}},    // numbers not above 0 are dropped
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.numeros);
    EXPECT_EQ(Impressos([&](Pedido& pedido) {
                if (*caso.numeros != '\0')
                  Pedido::Texto(pedido.reg.bsTrans, caso.numeros);
              }),
              caso.esperados);
  }
}

// With numbers given, a substitution prints only when one of its titles
// was issued in the period (and is of the customers and document asked).
TEST_F(CRelSubstituicoesTest, NumerosDadosExigemTituloNoPeriodo)
{
  const struct {
    WORD inicio;
    const char* documento;
    Textos esperados;
  } casos[] = {
      {D(1, 4), "", {}},                           // 1, 2 and 3 issued in February and March
      {D(1, 3), "", {"3", "3", "3", "Total"}},     // 2 and 3 on 10/03
      {D(1, 1), "fat 2", {"3", "3", "3", "Total"}},  // the document ignoring case
      {D(1, 1), "FAT 9", {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.documento);
    EXPECT_EQ(Impressos([&](Pedido& pedido) {
                Pedido::Texto(pedido.reg.bsTrans, "3");
                pedido.reg.iDataInicial = caso.inicio;
                if (*caso.documento != '\0')
                  Pedido::Texto(pedido.reg.bsListaNiveis, caso.documento);
              }),
              caso.esperados);
  }
}

TEST_F(CRelSubstituicoesTest, ListaDeClientesUmPorLinha)
{
  const struct {
    const char* contas;
    Textos esperados;
  } casos[] = {
      {"210", {}},  // without its line break the last position is not in the list
      {"210\n", {"3", "3", "3", "Total"}},
      {"110\r\n", {"5 e 8", "5", "Total", "8", "8", "8 e 5", "Total"}},
      {"999\n", {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.contas);
    EXPECT_EQ(Impressos([&](Pedido& pedido) { Pedido::Texto(pedido.reg.bsContas, caso.contas); }), caso.esperados);
  }
}

// Without dates the company's default period (November) is used and written
// back into the caller's record; nothing of these titles lies in it.
TEST_F(CRelSubstituicoesTest, DatasPadraoVoltamNoPedido)
{
  Pedido pedido(26, ARQUIVO);
  pedido.reg.iDataInicial = 0;
  pedido.reg.iDataFinal = 0;
  EXPECT_EQ(Executa(pedido), NADA_A_IMPRIMIR);
  EXPECT_EQ(pedido.reg.iDataInicial, D(1, 11));
  EXPECT_EQ(pedido.reg.iDataFinal, D(30, 11));
}

TEST_F(CRelSubstituicoesTest, FalhasDoServidorEDaGravacaoVoltamSemRelatorio)
{
  for (const char* metodo : {"BuscaSubstituicao", "BuscaTitulo"}) {
    SCOPED_TRACE(metodo);
    m_falhas->Limpa();
    m_falhas->FalhaNaChamada(SERVIDOR_RECPAG, metodo, E_FAIL);
    Pedido pedido(26, ARQUIVO);
    EXPECT_EQ(Executa(pedido), E_FAIL);
    EXPECT_FALSE(Gerado(ARQUIVO));
  }
  // A report that cannot be written is a failure, not "nothing to print".
  m_falhas->Limpa();
  m_pasta.CriaArquivo(std::string("c/Relatorios/") + ARQUIVO + "/ocupado", "");
  Pedido pedido(26, ARQUIVO);
  const HRESULT resultado = Executa(pedido);
  EXPECT_LT(resultado, 0);
}

}  // namespace
