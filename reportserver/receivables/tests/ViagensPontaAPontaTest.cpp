// The travel reports asked of a real VEDROL process through its socket: over
// the small company of AmbienteViagens each file is compared byte for byte
// with its kept file (built-in layouts); over the tiny demo company every
// advance balances with its expenses and its settlement, and the expenses
// report spends what the advances report says.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "reportserver/receivables/CAdiantamentoViagens.h"
#include "reportserver/receivables/CRelGastosViagem.h"
#include "reportserver/receivables/tests/AmbienteViagens.h"
#include "reportserver/receivables/tests/VedrolLocal.h"
#include "servers/demo/GeradorDemo.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

constexpr BYTE GASTOS_VIAGEM = 23;
constexpr BYTE ADIANTAMENTOS_VIAGEM = 30;

// The captions of the columns ("*C|caption|...") in order.
std::vector<std::string> Titulos(const std::string& arquivo)
{
  std::vector<std::string> titulos;
  std::size_t inicio = 0;
  while ((inicio = arquivo.find("*C|", inicio)) != std::string::npos) {
    inicio += 3;
    titulos.push_back(arquivo.substr(inicio, arquivo.find('|', inicio) - inicio));
  }
  return titulos;
}

// "1.234,56" in cents; 0 for an empty field.
LONGLONG Centavos(std::string texto)
{
  std::erase(texto, '.');
  std::erase(texto, ',');
  return texto.empty() ? 0 : std::stoll(texto);
}

class ViagensPontaAPontaTest : public AmbienteViagens {
 protected:
  HRESULT Gera(PedidoViagens& pedido, BYTE codigo) const
  {
    pedido.reg.cCodigoRelatorio = codigo;
    pedido.reg.iUsuario = 3;
    pedido.reg.lNumeroSessao = 77;
    pedido.Texto(&REG_VEDROLPS::bsEmpresa, m_empresa);
    VedrolLocal vedrol(m_pasta.Raiz() + "/soquetes");
    EXPECT_TRUE(vedrol.Iniciado());
    return vedrol.GeraRelatorio(pedido.reg);
  }

  const char16_t* m_empresa = u"EMP01";
};

TEST_F(ViagensPontaAPontaTest, AdiantamentosIgualAoEsperado)
{
  GravaViagens();
  PedidoViagens pedido(u"adiantamentos-viagem.txt");
  ASSERT_EQ(Gera(pedido, ADIANTAMENTOS_VIAGEM), S_OK);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/adiantamentos-viagem.txt", RelatorioDe("adiantamentos-viagem.txt")));
}

TEST_F(ViagensPontaAPontaTest, GastosPorVeiculoComCadaAbastecimentoIgualAoEsperado)
{
  GravaViagens();
  PedidoViagens pedido(u"gastos-viagem.txt");
  pedido.reg.cDetalharBaixas = 1;
  ASSERT_EQ(Gera(pedido, GASTOS_VIAGEM), S_OK);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/gastos-viagem.txt", RelatorioDe("gastos-viagem.txt")));
}

TEST_F(ViagensPontaAPontaTest, SemAdiantamentosNoPeriodoNadaAImprimir)
{
  GravaViagens();
  PedidoViagens pedido(u"nada.txt");
  pedido.reg.iDataInicial = DataCompacta(1, 4, 2026);
  pedido.reg.iDataFinal = DataCompacta(30, 4, 2026);
  EXPECT_EQ(Gera(pedido, ADIANTAMENTOS_VIAGEM), VIAGENS_SEM_ADIANTAMENTOS);
  EXPECT_EQ(Gera(pedido, GASTOS_VIAGEM), GASTOS_SEM_DADOS);
  EXPECT_FALSE(Gerado("nada.txt"));
}

// Paid plus paid on top equals spent plus returned, the paid amount is the
// advance's, on every line of the demo's advances and on the total; the
// expenses report's group totals add up to the same expenses.
TEST_F(ViagensPontaAPontaTest, NaDemoCadaAdiantamentoFechaComDespesasEAcerto)
{
  GeraDemo(Caminho(), TamanhoDemo::Tiny);
  m_empresa = u"DEMO";
  PedidoViagens adiantamentos(u"adiantamentos.txt");
  adiantamentos.reg.iDataInicial = DataCompacta(1, 1, 2026);
  adiantamentos.reg.iDataFinal = DataCompacta(30, 11, 2026);
  ASSERT_EQ(Gera(adiantamentos, ADIANTAMENTOS_VIAGEM), S_OK);
  const std::string arquivo = RelatorioDe("adiantamentos.txt");
  const std::vector<std::string> titulos = Titulos(arquivo);
  std::map<std::string, std::size_t> coluna;
  for (std::size_t i = 0; i < titulos.size(); ++i)
    coluna[titulos[i]] = i;
  for (const char* titulo : {"Adiantamento", "Adiantado", "Complemento", "Despesas", "Devolvido", "Valor do Adiantamento"})
    ASSERT_TRUE(coluna.contains(titulo)) << titulo;

  int adiantamentosVistos = 0;
  LONGLONG despesas = 0;
  for (const auto& linha : LinhasDeDados(arquivo)) {
    const auto valor = [&](const char* titulo) { return Centavos(linha.at(coluna[titulo])); };
    if (linha.at(coluna["Adiantamento"]).empty())
      continue;  // a subordinate line
    SCOPED_TRACE(linha.at(coluna["Adiantamento"]));
    EXPECT_GT(valor("Adiantado"), 0);
    EXPECT_EQ(valor("Adiantado") + valor("Complemento"), valor("Despesas") + valor("Devolvido"));
    EXPECT_EQ(valor("Adiantado"), valor("Valor do Adiantamento"));
    if (linha.at(coluna["Adiantamento"]) == "TOTAL")
      despesas = valor("Despesas");
    else
      ++adiantamentosVistos;
  }
  EXPECT_EQ(adiantamentosVistos, 22);  // two a month, January to November
  EXPECT_GT(despesas, 0);

  PedidoViagens gastos(u"gastos.txt");
  gastos.reg.iDataInicial = adiantamentos.reg.iDataInicial;
  gastos.reg.iDataFinal = adiantamentos.reg.iDataFinal;
  ASSERT_EQ(Gera(gastos, GASTOS_VIAGEM), S_OK);
  LONGLONG totalGastos = 0;
  for (const auto& linha : LinhasDeDados(RelatorioDe("gastos.txt")))
    if (linha.front() == "TOTAL GASTOS")
      totalGastos += Centavos(linha.back());
  EXPECT_EQ(totalGastos, despesas);
}

}  // namespace
