#include "reportserver/receivables/CRelComissao.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "reportserver/receivables/tests/AmbienteComissao.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/demo/GeradorDemoComissoes.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/Armazem.h"
#include "win32/CodePage.h"

namespace {

constexpr HRESULT NADA_A_IMPRIMIR = 0x00040078;

// The report with the test session, its lines and closing figures in view.
class RelatorioComissao : public CRelComissao {
 public:
  explicit RelatorioComissao(const char* empresa = EMPRESA_TESTE) { Inicializa(empresa, 3, 77); }
  std::vector<REG_LINHA_COMISSAO>& Linhas() { return m_linhasOrdenadas; }
  void SetOrdenacao(WORD ordenacao) { m_iOrdenacao = ordenacao; }
  WORD DataInicial() const { return m_iDataInicial; }
};

CY Cy(double reais)
{
  CY valor{};
  valor.int64 = Reais(reais);
  return valor;
}

class CRelComissaoTest : public AmbienteComissao {};

TEST(CRelComissaoLista, PegaCodigoRepresentanteTomaCadaCodigoSeguidoDeQuebra)
{
  const struct {
    const char* lista;
    std::vector<std::string> codigos;
  } casos[] = {
      {"\n12\n34\n", {"12", "34", ""}},
      {"\n12\n34", {"12", "", ""}},  // the last code needs its line feed
      {"\n", {"", ""}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.lista);
    CString lista = caso.lista;
    for (const std::string& esperado : caso.codigos)
      EXPECT_EQ(std::string(CRelComissao::PegaCodigoRepresentante(lista)), esperado);
  }
}

// Income tax from 10,00 up, PIS/COFINS/CSLL of a liable legal person, an
// advance balance above the net commission.
TEST(CRelComissaoResumo, ImpostosESaldoDoResumo)
{
  const struct {
    const char* nome;
    double bruta;
    WORD aliquotaIr;  // hundredths
    char pessoa;
    BYTE isento;
    WORD ordenacao;
    double adiantamentos;
    double irrf, pis, aPagar;
  } casos[] = {
      {"15 % de 90,00 retido", 90, 1500, 'F', 0, 0, 0, 13.50, 0, 76.50},
      {"10 % de 90,00 abaixo de 10,00", 90, 1000, 'F', 0, 0, 0, 0, 0, 90.00},
      {"10 % de 100,00: exatamente 10,00 retido", 100, 1000, 'F', 0, 0, 0, 10.00, 0, 90.00},
      {"10 % de 99,90: 9,99 nao retido", 99.90, 1000, 'F', 0, 0, 0, 0, 0, 99.90},
      {"pessoa juridica sujeita", 1000, 0, 'J', 0, 1, 0, 0, 46.50, 953.50},
      {"pessoa juridica isenta", 1000, 0, 'J', 'S', 1, 0, 0, 0, 1000.00},
      {"sem a opcao", 1000, 0, 'J', 'N', 0, 0, 0, 0, 1000.00},
      {"adiantamento acima da liquida", 100, 0, 'F', 0, 0, 150, 0, 0, -50.00},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    RelatorioComissao relatorio;
    REG_LINHA_COMISSAO linha{};
    linha.vComissaoFaturamento = Cy(caso.bruta);
    relatorio.Linhas().assign(1, linha);
    relatorio.SetOrdenacao(caso.ordenacao);
    relatorio.SetSaldoAdiantamentos(Cy(caso.adiantamentos));
    QVCFRT representante{};
    representante.tipoPessoa = caso.pessoa;
    representante.byte1959 = caso.isento;
    representante.valor2042.int64 = caso.aliquotaIr * 100;
    const RESUMO_COMISSAO resumo = relatorio.CalculaResumo(representante, true);
    EXPECT_EQ(resumo.vBruta.int64, Reais(caso.bruta));
    EXPECT_EQ(resumo.vIrrf.int64, Reais(caso.irrf));
    EXPECT_EQ(resumo.vPisCofinsCsll.int64, Reais(caso.pis));
    EXPECT_EQ(resumo.vAPagar.int64, Reais(caso.aPagar));
  }
}

TEST_F(CRelComissaoTest, ComissaoSobreRecebimentoProporcionalAoRecebidoNoPeriodo)
{
  EmpresaPequena();
  RelatorioComissao relatorio;
  PedidoComissao pedido(5, u"comissao.tmp", u"500\n");
  pedido.reg.iTamanhoLivro = 1;
  ASSERT_EQ(relatorio.ComissaoRepresentante(&pedido.reg), S_OK);
  // Beta's title of 1.000,00 issued before the period, 400,00 received in
  // it, 50,00 of gross receipt commission: 20,00, nothing on invoicing.
  bool achado = false;
  for (const REG_LINHA_COMISSAO& linha : relatorio.Linhas()) {
    if (std::string(linha.szDocumento) != "DP-77")
      continue;
    achado = true;
    EXPECT_EQ(linha.vComissaoRecebimento.int64, Reais(20));
    EXPECT_EQ(linha.vComissaoFaturamento.int64, 0);
    EXPECT_EQ(linha.vValorFaturado.int64, 0);
  }
  EXPECT_TRUE(achado);
}

// A receipt entry's deduction decides whether the title has a commission
// on receipt at all, but what it earns is the received amount times the
// entry's gross share of the title (50,00 of 1.000,00): 400,00 received
// gives 20,00 whatever the deduction. A deduction that takes the whole
// entry leaves no commission, and a line only when something came back.
TEST_F(CRelComissaoTest, DeducaoDoRecebimentoSoDecideSeHaComissao)
{
  Mestre();
  Cadastro();
  const struct {
    const char* documento;
    double deducao;
    double devolucao;
    bool linha;
    double comissao;
    double recebido;
    double devolvido;
  } casos[] = {
      {"DP-71", 0, 0, true, 20.00, 400.00, 0},           // no deduction
      {"DP-72", 10, 0, true, 20.00, 400.00, 0},          // a deduction of 10,00
      {"DP-73", 50, 0, false, 0, 0, 0},                  // the whole entry deducted
      {"DP-74", 50, 100, true, 0, 300.00, 100.00},       // the same, with a return
  };
  {
    Fixture fixture(Caminho(), EMPRESA_TESTE);
    LONG numero = 70;
    for (const auto& caso : casos)
      GravaTitulo(fixture, {++numero, CLI_BETA, Dia(10, 1), Dia(10, 2), 1000, caso.documento,
                            {NovaBaixa(Dia(15, 3), 400, caso.devolucao)},
                            {NovaComissao(REP_ANA, COMISSAO_RECEBIMENTO, 50, 'N', caso.deducao)}});
  }
  RelatorioComissao relatorio;
  PedidoComissao pedido(5, u"comissao.tmp", u"500\n");
  pedido.reg.iTamanhoLivro = 1;
  ASSERT_EQ(relatorio.ComissaoRepresentante(&pedido.reg), S_OK);
  std::map<std::string, REG_LINHA_COMISSAO> porDocumento;
  for (const REG_LINHA_COMISSAO& linha : relatorio.Linhas())
    porDocumento[linha.szDocumento] = linha;
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.documento);
    const auto achada = porDocumento.find(caso.documento);
    ASSERT_EQ(achada != porDocumento.end(), caso.linha);
    if (!caso.linha)
      continue;
    const REG_LINHA_COMISSAO& linha = achada->second;
    EXPECT_EQ(linha.vComissaoRecebimento.int64, Reais(caso.comissao));
    EXPECT_EQ(linha.vRecebido.int64, Reais(caso.recebido));
    EXPECT_EQ(linha.vDevolvido.int64, Reais(caso.devolvido));
    EXPECT_EQ(linha.vDeducoesRecebimento.int64, Reais(caso.deducao));
    EXPECT_EQ(linha.vDeducoesFaturamento.int64, 0);
  }
}

TEST_F(CRelComissaoTest, PeriodoVazioTomaOPrimeiroEOUltimoMesDoMestre)
{
  EmpresaPequena();
  RelatorioComissao relatorio;
  PedidoComissao pedido(5, u"comissao.tmp", u"500\n");
  pedido.reg.iTamanhoLivro = 1;
  pedido.reg.iDataInicial = 0;
  pedido.reg.iDataFinal = 0;
  EXPECT_EQ(relatorio.ComissaoRepresentante(&pedido.reg), S_OK);
  EXPECT_EQ(pedido.reg.iDataInicial, Dia(1, 1));
  EXPECT_EQ(pedido.reg.iDataFinal, Dia(31, 12));
}

// A request's file name must stay a bare name: the summary file goes only
// into the reports folder, under the name the report makes of it.
TEST_F(CRelComissaoTest, ResumoSoNaPastaDeRelatoriosComNomeFeitoPeloRelatorio)
{
  EmpresaPequena();
  for (const BYTE somenteResumo : {BYTE{'S'}, BYTE{0}})
    for (const char16_t* nome : {u"../fora.tmp", u"/tmp/fora.tmp", u"..\\fora.tmp", u"sub/fora.tmp", u".oculto.tmp"}) {
      RelatorioComissao relatorio;
      PedidoComissao pedido(5, nome, u"500\n");
      pedido.reg.iTamanhoLivro = 1;
      pedido.reg.cSomenteResumo = somenteResumo;
      EXPECT_EQ(relatorio.ComissaoRepresentante(&pedido.reg), E_INVALIDARG);  // at once, not 50 times
      EXPECT_EQ(pedido.reg.iNumeroLivro, 0);
    }
  EXPECT_FALSE(std::filesystem::exists(m_pasta.Raiz() + "/c/fora0.tmp"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/fora0.tmp"));
  EXPECT_FALSE(ExisteRelatorio("sub"));

  RelatorioComissao relatorio;
  PedidoComissao pedido(5, u"resumo.tmp", u"500\n");
  pedido.reg.iTamanhoLivro = 1;
  pedido.reg.cSomenteResumo = 'S';
  EXPECT_EQ(relatorio.ComissaoRepresentante(&pedido.reg), S_OK);
  EXPECT_TRUE(ExisteRelatorio("resumo0.tmp"));
}

// An empty file name (or ".tmp" alone) made "0.tmp", a file shared by every
// such caller.
TEST_F(CRelComissaoTest, NomeDeArquivoVazioERecusado)
{
  EmpresaPequena();
  for (const BYTE somenteResumo : {BYTE{'S'}, BYTE{0}})
    for (const char16_t* nome : {u"", u".tmp"}) {
      RelatorioComissao relatorio;
      PedidoComissao pedido(5, nome, u"500\n");
      pedido.reg.iTamanhoLivro = 1;
      pedido.reg.cSomenteResumo = somenteResumo;
      EXPECT_EQ(relatorio.ComissaoRepresentante(&pedido.reg), E_INVALIDARG);
      EXPECT_EQ(pedido.reg.iNumeroLivro, 0);
    }
  EXPECT_FALSE(ExisteRelatorio("0.tmp"));
}

// A title of value 0 with commission entries divides nothing by zero: its
// percentages and receipt commission are 0.
TEST_F(CRelComissaoTest, TituloDeValorZeroNaoDivide)
{
  Mestre();
  Cadastro();
  {
    Fixture fixture(Caminho(), EMPRESA_TESTE);
    GravaTitulo(fixture, {9, CLI_ALFA, Dia(5, 3), Dia(5, 4), 0, "ZERO", {NovaBaixa(Dia(10, 3), 0, 5)},
                          {NovaComissao(REP_ANA, COMISSAO_FATURAMENTO, 10, 'N', 1),
                           NovaComissao(REP_ANA, COMISSAO_RECEBIMENTO, 10, 'N', 1)}});
  }
  RelatorioComissao relatorio;
  PedidoComissao pedido(5, u"comissao.tmp", u"500\n");
  pedido.reg.iTamanhoLivro = 1;
  EXPECT_EQ(relatorio.ComissaoRepresentante(&pedido.reg), S_OK);
  ASSERT_EQ(relatorio.Linhas().size(), 1U);
  const REG_LINHA_COMISSAO& linha = relatorio.Linhas()[0];
  EXPECT_EQ(linha.vPercentualFaturamento.int64, 0);
  EXPECT_EQ(linha.vPercentualRecebimento.int64, 0);
  EXPECT_EQ(linha.vComissaoRecebimento.int64, 0);
}

TEST_F(CRelComissaoTest, RepresentanteSemLinhasNaoContaNemGeraArquivo)
{
  EmpresaPequena();
  RelatorioComissao relatorio;
  PedidoComissao pedido(5, u"comissao.tmp", u"999\n");
  pedido.reg.iTamanhoLivro = 1;
  EXPECT_EQ(relatorio.ComissaoRepresentante(&pedido.reg), NADA_A_IMPRIMIR);
  EXPECT_EQ(pedido.reg.iNumeroLivro, 0);
  EXPECT_FALSE(ExisteRelatorio("comissao0.tmp"));
}

// For a generated company (the tiny demo, fixed seed) the commissions of
// each representative, recomputed from the store: on invoicing the entry
// values of the titles issued in the period, on receipt the received
// amount in the period times the entry's share of the title value.
TEST_F(CRelComissaoTest, SomaPorRepresentanteIgualAoRecalculoDaEmpresaGerada)
{
  const std::string caminho = m_pasta.Raiz() + "/demo.sqlite3";
  GeraDemo(caminho, TamanhoDemo::Tiny);
  VariavelAmbiente dados("TRAVESSOL_DADOS", caminho.c_str());
  const WORD inicio = Dia(1, 6);
  const WORD fim = Dia(30, 9);

  // The recomputation, in cents.
  std::map<LONG, LONGLONG> faturamento;
  std::map<LONG, LONGLONG> recebimento;
  {
    const Armazem armazem(caminho);
    const ArmazemRecPag recPag(armazem.Db(), std::string(EMPRESA_DEMO));
    CriteriosTitulos receber;
    receber.tipo = 'R';
    receber.dataFinal = fim;
    for (const REG_PONTEIRO_PS& chave : recPag.SelecionaTitulos(receber)) {
      const tagREG_RECPAGPS titulo = *recPag.LeTitulo(chave.mesAno, chave.numero);
      if (titulo.temComissoes != 'S' || titulo.previsao == 'S' || titulo.valorTitulo.int64 == 0)  // no forecasts
        continue;
      LONGLONG recebido = 0;
      for (const tagREG_BAIXAPS& baixa : recPag.LeBaixas(chave.mesAno, chave.numero)) {
        const WORD conta = baixa.disponibilidade != 0 ? baixa.disponibilidade : baixa.dataBaixa;  // rule not 'B'
        if (conta >= inicio && conta <= fim)
          recebido += baixa.valorPrincipal.int64 - baixa.devolucoes.int64 - baixa.abatimentos.int64;
      }
      for (const tagREG_RECPAGPS& comissao : recPag.LeComissoes(chave.mesAno, chave.numero)) {
        const LONGLONG valor = comissao.valorTitulo.int64;
        const LONG representante = comissao.clienteFornecedor;  // packed: by value
        if (TipoComissao(comissao) == COMISSAO_FATURAMENTO && titulo.emissao >= inicio && titulo.emissao <= fim)
          faturamento[representante] += valor / 100;
        if (TipoComissao(comissao) == COMISSAO_RECEBIMENTO && recebido > 0) {
          const double base = static_cast<double>(std::max<LONGLONG>(recebido, 0)) / 10000.0;
          const double taxa = static_cast<double>(valor) / static_cast<double>(titulo.valorTitulo.int64);
          recebimento[representante] += std::llround(base * taxa * 100.0);
        }
      }
    }
  }
  ASSERT_FALSE(faturamento.empty());
  ASSERT_FALSE(recebimento.empty());

  for (LONG representante = PRIMEIRO_REPRESENTANTE_DEMO;
       representante < PRIMEIRO_REPRESENTANTE_DEMO + REPRESENTANTES_DEMO; ++representante) {
    SCOPED_TRACE(representante);
    RelatorioComissao relatorio(std::string(EMPRESA_DEMO).c_str());
    PedidoComissao pedido(5, u"demo.tmp", Cp1252ParaUtf16(std::to_string(representante) + "\n"));
    pedido.reg.bsEmpresa.Guarda(SysAllocString(u"DEMO"));
    pedido.reg.iTamanhoLivro = 1;
    pedido.reg.iDataInicial = inicio;
    pedido.reg.iDataFinal = fim;
    const HRESULT resultado = relatorio.ComissaoRepresentante(&pedido.reg);
    ASSERT_TRUE(resultado == S_OK || resultado == NADA_A_IMPRIMIR);
    LONGLONG somaFaturamento = 0;
    LONGLONG somaRecebimento = 0;
    for (const REG_LINHA_COMISSAO& linha : relatorio.Linhas()) {
      somaFaturamento += linha.vComissaoFaturamento.int64 / 100;
      somaRecebimento += linha.vComissaoRecebimento.int64 / 100;
    }
    EXPECT_EQ(somaFaturamento, faturamento[representante]);
    EXPECT_EQ(somaRecebimento, recebimento[representante]);
  }
}

// The titles are read once for every representative of the request: each
// one's file is the one it gets when asked alone, in the order of the list.
TEST_F(CRelComissaoTest, VariosRepresentantesNumPedidoComoCadaUmSozinho)
{
  const std::string caminho = m_pasta.Raiz() + "/demo.sqlite3";
  GeraDemo(caminho, TamanhoDemo::Tiny);
  VariavelAmbiente dados("TRAVESSOL_DADOS", caminho.c_str());
  const auto pede = [&](const std::string& contas, WORD quantidade) {
    RelatorioComissao relatorio(std::string(EMPRESA_DEMO).c_str());
    PedidoComissao pedido(5, u"demo.tmp", Cp1252ParaUtf16(contas));
    pedido.reg.bsEmpresa.Guarda(SysAllocString(u"DEMO"));
    pedido.reg.iTamanhoLivro = quantidade;
    pedido.reg.iDataInicial = Dia(1, 6);
    pedido.reg.iDataFinal = Dia(30, 9);
    EXPECT_EQ(relatorio.ComissaoRepresentante(&pedido.reg), S_OK);
    return pedido.reg.iNumeroLivro;
  };

  std::string todos;
  std::vector<std::string> sozinhos;
  for (LONG representante = PRIMEIRO_REPRESENTANTE_DEMO;
       representante < PRIMEIRO_REPRESENTANTE_DEMO + REPRESENTANTES_DEMO; ++representante) {
    const std::string codigo = std::to_string(representante) + "\n";
    todos = codigo + todos;  // the list from the last one back
    if (pede(codigo, 1) == 1)
      sozinhos.insert(sozinhos.begin(), ArquivoRelatorio("demo0.tmp"));
  }
  ASSERT_GT(sozinhos.size(), 1u);
  ASSERT_EQ(pede(todos, static_cast<WORD>(REPRESENTANTES_DEMO)), sozinhos.size());
  for (std::size_t i = 0; i < sozinhos.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ArquivoRelatorio("demo" + std::to_string(i) + ".tmp"), sozinhos[i]);
  }
}

}  // namespace
