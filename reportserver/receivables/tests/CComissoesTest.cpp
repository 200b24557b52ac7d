#include "reportserver/receivables/CComissoes.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "reportserver/receivables/tests/AmbienteComissao.h"
#include "servers/comercial/ServidorComercial.h"
#include "servers/plano/ServidorPlano.h"

namespace {

// Keeps a copy of each line as it goes to the builder.
class RelatorioComissoes : public CComissoes {
 public:
  RelatorioComissoes() { Inicializa(EMPRESA_TESTE, 3, 77); }
  const std::vector<REG_LINHA_COMISSAO_NF>& Linhas() const { return m_linhas; }

 protected:
  HRESULT EmiteLinha(const REG_LINHA_COMISSAO_NF& linha) override
  {
    m_linhas.push_back(linha);
    return CComissoes::EmiteLinha(linha);
  }

 private:
  std::vector<REG_LINHA_COMISSAO_NF> m_linhas;
};

// What a line says: representative, kind, entry value, settled amount.
struct LinhaVista {
  LONG representante;
  char tipo;
  LONGLONG valor;
  LONGLONG baixado;
  friend bool operator==(const LinhaVista&, const LinhaVista&) = default;
};

void PrintTo(const LinhaVista& linha, std::ostream* saida)
{
  *saida << "{" << linha.representante << ", " << linha.tipo << ", " << linha.valor << ", " << linha.baixado << "}";
}

class CComissoesTest : public AmbienteComissao {
 protected:
  void SetUp() override
  {
    AmbienteComissao::SetUp();
    Mestre();
    Cadastro();
  }

  void Titulo(const TituloComissao& dados) const
  {
    Fixture fixture(Caminho(), EMPRESA_TESTE);
    GravaTitulo(fixture, dados);
  }

  // The lines of a request changed by `ajusta`.
  template <class Ajuste>
  std::vector<LinhaVista> Linhas(Ajuste&& ajusta) const
  {
    PedidoComissao pedido(21, u"relacao.txt");
    pedido.reg.iPonteiroHistorico = 2;
    ajusta(pedido.reg);
    RelatorioComissoes relatorio;
    relatorio.Comissoes(&pedido.reg);
    std::vector<LinhaVista> vistas;
    for (const REG_LINHA_COMISSAO_NF& linha : relatorio.Linhas()) {
      const LONGLONG valor = linha.comissao.valorTitulo.int64;
      const LONGLONG baixado = linha.titulo.valorBaixado.int64;
      vistas.push_back({linha.lRepresentante, TipoComissao(linha.comissao), valor, baixado});
    }
    return vistas;
  }
  std::vector<LinhaVista> Linhas() const { return Linhas([](REG_VEDROLPS&) {}); }
};

using Vistas = std::vector<LinhaVista>;

// A receipt entry flagged 'N' takes only the settlement whose share of the
// receipt commissions (30,00 of 100,00 on 1.000,00) equals its value.
TEST_F(CComissoesTest, RecebimentoMarcadoNSoRecebeABaixaDeParcelaIgual)
{
  Titulo({1, CLI_ALFA, Dia(1, 2), Dia(1, 3), 1000, "DP-1", {NovaBaixa(Dia(10, 3), 280), NovaBaixa(Dia(12, 3), 300)},
          {NovaComissao(REP_ANA, COMISSAO_RECEBIMENTO, 30), NovaComissao(REP_ANA, COMISSAO_RECEBIMENTO, 70)}});
  EXPECT_EQ(Linhas(), (Vistas{{REP_ANA, 'R', Reais(30), Reais(300)}}));
}

// Two receipt entries of one representative never take the same settlement.
TEST_F(CComissoesTest, DuasComissoesDoMesmoRepresentanteNaoDividemABaixa)
{
  Titulo({1, CLI_ALFA, Dia(1, 2), Dia(1, 3), 1000, "DP-1", {NovaBaixa(Dia(10, 3), 500), NovaBaixa(Dia(12, 3), 500)},
          {NovaComissao(REP_ANA, COMISSAO_RECEBIMENTO, 25), NovaComissao(REP_ANA, COMISSAO_RECEBIMENTO, 25)}});
  PedidoComissao pedido(21, u"relacao.txt");
  pedido.reg.iPonteiroHistorico = 2;
  RelatorioComissoes relatorio;
  ASSERT_EQ(relatorio.Comissoes(&pedido.reg), S_OK);
  ASSERT_EQ(relatorio.Linhas().size(), 2U);
  EXPECT_EQ(relatorio.Linhas()[0].baixa.dataBaixa, Dia(10, 3));
  EXPECT_EQ(relatorio.Linhas()[1].baixa.dataBaixa, Dia(12, 3));
}

// A receipt entry flagged 'S' gives one line per settlement with its share,
// and its last line is not repeated (that would count it twice).
TEST_F(CComissoesTest, RecebimentoMarcadoSUmaLinhaPorBaixaSemRepetirAUltima)
{
  Titulo({1, CLI_ALFA, Dia(5, 3), Dia(5, 4), 1000, "DP-1", {NovaBaixa(Dia(10, 3), 600), NovaBaixa(Dia(20, 3), 400)},
          {NovaComissao(REP_BRUNO, COMISSAO_RECEBIMENTO, 50, 'S')}});
  EXPECT_EQ(Linhas(), (Vistas{{REP_BRUNO, 'R', Reais(30), Reais(600)}, {REP_BRUNO, 'R', Reais(20), Reais(400)}}));
}

TEST_F(CComissoesTest, SelecaoEscolheAsComissoesPelaMarca)
{
  Titulo({1, CLI_ALFA, Dia(5, 3), Dia(5, 4), 1000, "DP-1", {NovaBaixa(Dia(10, 3), 1000)},
          {NovaComissao(REP_ANA, COMISSAO_FATURAMENTO, 40), NovaComissao(REP_ANA, COMISSAO_RECEBIMENTO, 10, 'N'),
           NovaComissao(REP_BRUNO, COMISSAO_RECEBIMENTO, 20, 'S')}});
  const LinhaVista faturamento{REP_ANA, 'F', Reais(40), 0};
  const LinhaVista marcadaN{REP_ANA, 'R', Reais(10), Reais(1000)};
  const LinhaVista marcadaS{REP_BRUNO, 'R', Reais(20), Reais(1000)};
  const struct {
    WORD ponteiroHistorico;
    Vistas esperadas;
  } casos[] = {
      {1, {marcadaS}},                       // 'P'
      {0, {faturamento, marcadaN}},          // 'E'
      {2, {faturamento, marcadaN, marcadaS}},  // 'T'
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.ponteiroHistorico);
    EXPECT_EQ(Linhas([&](REG_VEDROLPS& pedido) { pedido.iPonteiroHistorico = caso.ponteiroHistorico; }),
              caso.esperadas);
  }
}

// With the open balance asked for, a receipt entry of 50,00 on a title of
// 1.000,00 of which 600,00 is settled gives a line of 20,00, nothing settled.
TEST_F(CComissoesTest, SaldoEmAbertoDaComissaoSobreRecebimento)
{
  Titulo({1, CLI_ALFA, Dia(5, 3), Dia(5, 4), 1000, "DP-1", {NovaBaixa(Dia(10, 2, 2026), 600)},
          {NovaComissao(REP_ANA, COMISSAO_RECEBIMENTO, 50)}});
  EXPECT_EQ(Linhas([](REG_VEDROLPS& pedido) { pedido.cConsiderarJuros = 1; }),
            (Vistas{{REP_ANA, 'R', Reais(20), 0}}));
}

// A final date of 0 accepts every settlement from the initial date on.
TEST_F(CComissoesTest, SemDataFinalAceitaQualquerBaixaDepoisDoInicio)
{
  Titulo({1, CLI_ALFA, Dia(5, 3), Dia(5, 4), 1000, "DP-1", {NovaBaixa(Dia(10, 11), 1000)},
          {NovaComissao(REP_ANA, COMISSAO_RECEBIMENTO, 50)}});
  EXPECT_EQ(Linhas([](REG_VEDROLPS& pedido) { pedido.iDataFinal = 0; }), (Vistas{{REP_ANA, 'R', Reais(50), Reais(1000)}}));
  EXPECT_EQ(Linhas(), Vistas{});  // in November: outside March
}

// A title of value 0 divides nothing: no share, no commission on returns.
TEST_F(CComissoesTest, TituloDeValorZeroNaoDivide)
{
  Titulo({1, CLI_ALFA, Dia(5, 3), Dia(5, 4), 0, "DP-0", {NovaBaixa(Dia(10, 3), 0, 10)},
          {NovaComissao(REP_ANA, COMISSAO_FATURAMENTO, 5), NovaComissao(REP_BRUNO, COMISSAO_RECEBIMENTO, 5, 'S')}});
  PedidoComissao pedido(21, u"relacao.txt");
  pedido.reg.iPonteiroHistorico = 2;
  RelatorioComissoes relatorio;
  ASSERT_EQ(relatorio.Comissoes(&pedido.reg), S_OK);
  ASSERT_FALSE(relatorio.Linhas().empty());
  for (const REG_LINHA_COMISSAO_NF& linha : relatorio.Linhas())
    EXPECT_EQ(static_cast<LONGLONG>(linha.vComissaoDevolucoes.int64), 0);
}

// The invoice behind several titles is asked of the commercial documents
// server once, and shown on each of their lines.
TEST_F(CComissoesTest, NotaComercialLidaUmaVezPorRelatorio)
{
  Titulo({1, CLI_ALFA, Dia(5, 3), Dia(5, 4), 500, "NF-123/1", {}, {NovaComissao(REP_ANA, COMISSAO_FATURAMENTO, 25)},
          NotaAlfa(), MODULO_NOTA_FISCAL});
  Titulo({2, CLI_ALFA, Dia(5, 3), Dia(5, 5), 500, "NF-123/2", {}, {NovaComissao(REP_ANA, COMISSAO_FATURAMENTO, 25)},
          NotaAlfa(), MODULO_NOTA_FISCAL});
  FixtureComercial(Caminho(), EMPRESA_TESTE).Documento(NotaAlfa(), Reais(1000), 123, Dia(5, 3), 0);
  m_falhas->LigaRegistro(true);
  PedidoComissao pedido(21, u"relacao.txt");
  RelatorioComissoes relatorio;
  ASSERT_EQ(relatorio.Comissoes(&pedido.reg), S_OK);
  ASSERT_EQ(relatorio.Linhas().size(), 2U);
  for (const REG_LINHA_COMISSAO_NF& linha : relatorio.Linhas())
    EXPECT_EQ(static_cast<LONG>(linha.documento.numero), 123);
  int leituras = 0;
  for (const ChamadaServidor& chamada : m_falhas->Chamadas())
    leituras += chamada.servidor == SERVIDOR_COMERCIAL && chamada.metodo == "BuscaDocumento";
  EXPECT_EQ(leituras, 1);
}

// The cells of each line of a report-line file, "D" first on a data line.
std::vector<std::vector<std::string>> CelulasDasLinhas(const std::string& relatorio)
{
  std::vector<std::vector<std::string>> linhasCelulas;
  std::istringstream linhas(relatorio);
  for (std::string linha; std::getline(linhas, linha);) {
    std::vector<std::string>& colunas = linhasCelulas.emplace_back();
    std::istringstream celulas(linha);
    for (std::string celula; std::getline(celulas, celula, '|');)
      colunas.push_back(celula);
  }
  return linhasCelulas;
}

// The document (field 107) and the days late (field 111) of each data line.
std::map<std::string, std::string> AtrasosListados(const std::string& relatorio)
{
  std::map<std::string, std::string> atrasos;
  for (const std::vector<std::string>& colunas : CelulasDasLinhas(relatorio))
    if (colunas.size() > 11 && colunas[0] == "D" && !colunas[7].empty())
      atrasos[colunas[7]] = colunas[11];
  return atrasos;
}

// Days late: the last settlement's date (title byte 252) minus the due date,
// counted plainly (a Saturday due date paid on Monday is 2 days late); none
// without a due date, when paid by then, or for a title due by a rule
// record (2 and above), as the other reports count it.
TEST_F(CComissoesTest, DiasDeAtrasoDaUltimaBaixaPelaRegraDeVencimento)
{
  const WORD quinta = Dia(5, 3);
  const WORD sabado = Dia(14, 3);
  const struct {
    const char* documento;
    BYTE regra;
    WORD vencimento;
    WORD ultimaBaixa;
    const char* dias;
  } casos[] = {
      {"R0-5", 0, quinta, Dia(10, 3), "5"},
      {"R1-5", 1, quinta, Dia(10, 3), "5"},
      {"R2", 2, quinta, Dia(10, 3), "0"},
      {"R3", 3, quinta, Dia(10, 3), "0"},
      {"R2-SEM", 2, 0, Dia(10, 3), "0"},
      {"R0-ANTES", 0, quinta, Dia(3, 3), "0"},
      {"R0-ABERTO", 0, quinta, 0, "0"},
      {"R0-SABADO", 0, sabado, Dia(16, 3), "2"},
  };
  LONG numero = 0;
  for (const auto& caso : casos) {
    TituloComissao dados{++numero, CLI_ALFA, Dia(2, 3), caso.vencimento, 1000, caso.documento, {},
                         {NovaComissao(REP_ANA, COMISSAO_FATURAMENTO, 50)}};
    dados.regraVencimento = caso.regra;
    dados.ultimaBaixa = caso.ultimaBaixa;
    Titulo(dados);
  }
  PedidoComissao pedido(21, u"relacao.txt");
  RelatorioComissoes relatorio;
  ASSERT_EQ(relatorio.Comissoes(&pedido.reg), S_OK);
  std::map<std::string, std::string> esperados;
  for (const auto& caso : casos)
    esperados[caso.documento] = caso.dias;
  EXPECT_EQ(AtrasosListados(ArquivoRelatorio("relacao.txt")), esperados);
}

// The representative (first column) and its short name (last column) of
// the data lines of titles numbered "DP-".
std::vector<std::pair<std::string, std::string>> RepresentantesListados(const std::string& relatorio)
{
  std::vector<std::pair<std::string, std::string>> listados;
  for (const std::vector<std::string>& colunas : CelulasDasLinhas(relatorio))
    if (colunas.size() > 20 && colunas[0] == "D" && colunas[7].rfind("DP-", 0) == 0)
      listados.emplace_back(colunas[1], colunas[20]);
  return listados;
}

// A register entry whose read fails is shown blank where it was asked, and
// asked again for the next field and the next line, which show it.
TEST_F(CComissoesTest, CadastroQueNaoFoiLidoELidoDeNovoNoCampoSeguinte)
{
  Titulo({1, CLI_ALFA, Dia(5, 3), Dia(5, 4), 1000, "DP-1", {}, {NovaComissao(REP_ANA, COMISSAO_FATURAMENTO, 50)}});
  Titulo({2, CLI_ALFA, Dia(6, 3), Dia(6, 4), 1000, "DP-2", {}, {NovaComissao(REP_ANA, COMISSAO_FATURAMENTO, 50)}});
  m_falhas->FalhaNaChamada(SERVIDOR_PLANO, "Le", S_FALSE, 1);
  PedidoComissao pedido(21, u"relacao.txt");
  RelatorioComissoes relatorio;
  ASSERT_EQ(relatorio.Comissoes(&pedido.reg), S_OK);
  const std::vector<std::pair<std::string, std::string>> esperados{{"", "R500"}, {"Ana Representações", "R500"}};
  EXPECT_EQ(RepresentantesListados(ArquivoRelatorio("relacao.txt")), esperados);
}

}  // namespace
