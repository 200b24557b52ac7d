// The cash bulletin over the small test company: the lines, the running
// balance and the balance blocks against a hand computation; the totals
// whatever columns the layout shows; accounts without entries; the grouped
// tables; the accounting lines of each entry, whose texts are asked once
// each in key order; the reconciliation block dropped when its server is
// missing; and every failure answered as a failure, with no file.
#include "reportserver/treasury/CBoletimDeCaixa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "reportserver/treasury/tests/AmbienteSaldos.h"
#include "servers/filial/ServidorFilial.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureMovimento.h"
#include "servers/mestres/ServidorHistoricos.h"
#include "servers/saldobancario/ServidorSaldoBancario.h"
#include "servers/tesouraria/ServidorTesouraria.h"

namespace {

constexpr char ARQUIVO[] = "boletim.txt";
// Number, date, history, entries, exits, balance.
constexpr char CAMPOS[] =
    "campo=101|No|4|D\ncampo=105|Data|10|E\ncampo=103|Historico|40|E\ncampo=107|Entradas|14|D\n"
    "campo=108|Saidas|14|D\ncampo=116|Saldo|14|D\n";

// The body of a report-line file: its text, special, page-end and data
// lines after the heading, each as written.
std::vector<std::string> Corpo(const std::string& arquivo)
{
  std::vector<std::string> linhas;
  bool cabecalho = true;
  std::size_t inicio = 0;
  while (inicio < arquivo.size()) {
    std::size_t fim = arquivo.find("\r\n", inicio);
    if (fim == std::string::npos)
      fim = arquivo.size();
    const std::string linha = arquivo.substr(inicio, fim - inicio);
    inicio = fim + 2;
    if (cabecalho) {
      cabecalho = !linha.starts_with("D|");
      continue;
    }
    if (!linha.starts_with("*F|"))
      linhas.push_back(linha);
  }
  return linhas;
}

class CBoletimDeCaixaTest : public AmbienteSaldos {
 protected:
  HRESULT Executa(PedidoSaldos& pedido)
  {
    CBoletimDeCaixa relatorio;
    relatorio.Inicializa(EMPRESA_SALDOS, pedido.reg.iUsuario, pedido.reg.lNumeroSessao);
    return relatorio.BoletimDoPedido(pedido.reg);
  }

  // The body of a run that must succeed.
  std::vector<std::string> Boletim(const std::string& campos, const std::function<void(PedidoSaldos&)>& ajusta = {})
  {
    Leiaute("BCX", campos);
    PedidoSaldos pedido(13, u"boletim.txt");
    pedido.reg.cIncideCPMF = 1;
    if (ajusta)
      ajusta(pedido);
    EXPECT_EQ(Executa(pedido), S_OK);
    return Corpo(Relatorio(ARQUIVO));
  }
};

// Account 5 opens March with 1.000,00 and February's 100,00, takes 250,00
// in, pays 80,00 and sends 300,00 to 15; 15 and 51 open with nothing for
// this user and receive 300,00 and 40,00.
TEST_F(CBoletimDeCaixaTest, LinhasESaldosConferemComAContaFeitaAMao)
{

  const std::vector<std::string> corpo = Boletim(CAMPOS);
  const std::vector<std::string> esperado = {
      "*A|BCO5 - Banco Cinco",
      "*A|",
      "D|1|10/03/26|Depósito NF 1234|250,00||1.350,00|",
      "D|2|15/03/26|||80,00|1.270,00|",
      "D|3|20/03/26|||300,00|970,00|",
      "D|||SALDO ANTERIOR:|1.100,00|||",
      "D|||TOTAL ENTRADAS:|250,00|||",
      "D|||TOTAL SAÍDAS:||380,00||",
      "D|||SALDO ATUAL:||970,00||",
      "D|||TOTAL:|1.350,00|1.350,00||",
      "*A|",
      "*A|BCO15 - Banco Quinze",
      "*A|",
      "D|1|20/03/26||300,00||300,00|",
      "D|||SALDO ANTERIOR:|0,00|||",
      "D|||TOTAL ENTRADAS:|300,00|||",
      "D|||TOTAL SAÍDAS:||0,00||",
      "D|||SALDO ATUAL:||300,00||",
      "D|||TOTAL:|300,00|300,00||",
      "*A|",
      "*A|BCO51 - Banco Cinquenta e Um",
      "*A|",
      "D|1|12/03/26||40,00||40,00|",
      "D|||SALDO ANTERIOR:|0,00|||",
      "D|||TOTAL ENTRADAS:|40,00|||",
      "D|||TOTAL SAÍDAS:||0,00||",
      "D|||SALDO ATUAL:||40,00||",
      "D|||TOTAL:|40,00|40,00||",
      "*A|",
      "D|||SALDO ANTERIOR:|1.100,00|||",
      "D|||TOTAL ENTRADAS:|590,00|||",
      "D|||TOTAL SAÍDAS:||380,00||",
      "D|||SALDO ATUAL:||1.310,00||",
      "D|||TOTAL:|1.690,00|1.690,00||",
  };
  EXPECT_EQ(corpo, esperado);
}

// With only the exits column the current balance still counts the
// entries: the totals once grew only while their own column was filled,
// and 15 would have shown 0,00.
TEST_F(CBoletimDeCaixaTest, SaldoAtualContaEntradasSemAColunaDeEntradas)
{
  const std::vector<std::string> corpo =
      Boletim("campo=104|Forma|20|E\ncampo=108|Saidas|14|D\n", [](PedidoSaldos& p) { p.Contas(u"15\n"); });
  const std::vector<std::string> esperado = {
      "*A|BCO15 - Banco Quinze", "*A|",
      "D|||",
      "D|SALDO ANTERIOR:||", "D|TOTAL ENTRADAS:||", "D|TOTAL SAÍDAS:|0,00|",
      "D|SALDO ATUAL:|300,00|",
      "D|TOTAL:|300,00|",
      "*A|",
      // One account in the list: no grand block.
  };
  EXPECT_EQ(corpo, esperado);
}

TEST_F(CBoletimDeCaixaTest, ContasSemLancamentosSoQuandoPedidas)
{
  // From 11 to 14 March only 51 moves; 5 has taken 250,00 on the 10th.
  const auto periodo = [](BYTE todas) {
    return [todas](PedidoSaldos& p) {
      p.reg.iDataInicial = D(11, 3);
      p.reg.iDataFinal = D(14, 3);
      p.reg.cIncideCPMF = todas ? 0 : 1;
    };
  };
  const std::string campos = "campo=103|Historico|30|E\ncampo=107|Entradas|14|D\ncampo=108|Saidas|14|D\n";
  const std::vector<std::string> so51 = Boletim(campos, periodo(0));
  EXPECT_EQ(std::count(so51.begin(), so51.end(), "*A|BCO51 - Banco Cinquenta e Um"), 1);
  EXPECT_EQ(std::count(so51.begin(), so51.end(), "*A|BCO5 - Banco Cinco"), 0);

  const std::vector<std::string> todas = Boletim(campos, periodo(1));
  EXPECT_EQ(std::count(todas.begin(), todas.end(), "*A|BCO5 - Banco Cinco"), 1);
  EXPECT_EQ(std::count(todas.begin(), todas.end(), "*A|BCO15 - Banco Quinze"), 1);
  EXPECT_EQ(std::count(todas.begin(), todas.end(), "D|SALDO ATUAL:||1.350,00|"), 1);
  EXPECT_EQ(std::count(todas.begin(), todas.end(), "D|SALDO ATUAL:||1.390,00|"), 1);  // the grand block
}

TEST_F(CBoletimDeCaixaTest, TabelasAgrupadasDeAberturaEFechamento)
{
  const std::vector<std::string> corpo =
      Boletim("campo=103|Historico|40|E\ncampo=107|Entradas|14|D\ncampo=108|Saidas|14|D\n",
              [](PedidoSaldos& p) { p.reg.cConciliado = 1; });
  const std::vector<std::string> abertura = {
      "*L|251",
      "D|SALDO ANTERIOR|||",
      "D|BCO5 - Banco Cinco||1.100,00|",
      "D|BCO15 - Banco Quinze||0,00|",
      "D|BCO51 - Banco Cinquenta e Um||0,00|",
      "D|TOTAL GERAL||1.100,00|",
      "*L|250",
      "*A|",
  };
  ASSERT_GE(corpo.size(), abertura.size());
  EXPECT_EQ(std::vector<std::string>(corpo.begin(), corpo.begin() + abertura.size()), abertura);
  const std::vector<std::string> fechamento = {
      "*L|251",
      "D|Valor Total Lançado|590,00|380,00|",
      "D|Quantidade de Lançamentos|3|2|",
      "*L|250",
      "*A|",
      "D|SALDO ATUAL|||",
      "D|BCO5 - Banco Cinco||970,00|",
      "D|BCO15 - Banco Quinze||300,00|",
      "D|BCO51 - Banco Cinquenta e Um||40,00|",
      "D|TOTAL GERAL||1.310,00|",
      "*L|250",
      "*A|",
  };
  ASSERT_GE(corpo.size(), fechamento.size());
  EXPECT_EQ(std::vector<std::string>(corpo.end() - fechamento.size(), corpo.end()), fechamento);
}

// Entries whose classification puts them on the plan's accounts 301 and
// 401: 33 (8 March) from 51 into 5 on both, 32 (9 March) out of 5 on 301,
// 31 (25 March) into 51 on 401. Printed by account and date their keys
// come 33, 32, 2, 3, 4 and 33, 5, 31.
class BoletimContabilTest : public CBoletimDeCaixaTest {
 protected:
  void SetUp() override
  {
    CBoletimDeCaixaTest::SetUp();
    {
      FixtureCadastro plano(Caminho(), EMPRESA_SALDOS);
      _RegContaPS vendas = NovaConta(301, "3.1.01", "Vendas", CONTA_ANALITICA);
      PoeTexto(vendas.chave, "VND");
      plano.Conta(PLANO_CONTABIL, vendas);
      _RegContaPS tarifas = NovaConta(401, "4.1.01", "Tarifas", CONTA_ANALITICA);
      PoeTexto(tarifas.chave, "TAR");
      plano.Conta(PLANO_CONTABIL, tarifas);
    }
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    const auto lanca = [&](LONG numero, WORD entrada, WORD saida, WORD dia, LONGLONG reais,
                           const std::vector<WORD>& contas) {
      std::vector<LinhaContabilFixture> linhas;
      for (const WORD conta : contas)
        linhas.push_back({1, reais * REAIS / static_cast<LONGLONG>(contas.size()), conta, 0, 1, {}});
      tagREG_TESOURARIAPS lancamento = Lancamento(numero, entrada, saida, D(dia, 3), reais);
      lancamento.quantidadeContabeis = static_cast<WORD>(contas.size());
      fixture.Lancamento(lancamento, "", TextoClassificacao(linhas));
    };
    lanca(33, 5, 51, 8, 20, {301, 401});
    lanca(32, 0, 5, 9, 60, {301});
    lanca(31, 51, 0, 25, 10, {401});
  }

  std::vector<std::string> BoletimContabil()
  {
    return Boletim("campo=101|No|4|D\ncampo=111|Conta|12|E\ncampo=112|Nome|30|E\ncampo=115|Valor|14|D\n",
                   [](PedidoSaldos& p) { p.Contas(u"5\n51\n"); });
  }
};

TEST_F(BoletimContabilTest, CadaLancamentoComSuasLinhasContabeis)
{
  // The balance blocks show nothing in these columns.
  std::vector<std::string> lancamentos;
  for (const std::string& linha : BoletimContabil())
    if (linha.starts_with("D|") && linha != "D|||||")
      lancamentos.push_back(linha);
  const std::vector<std::string> esperado = {
      // Account 5.
      "D|1|VND|Vendas|20,00|",
      "D||TAR|Tarifas||",
      "D|2|VND|Vendas|-60,00|",
      "D|3|||250,00|",
      "D|4|||-80,00|",
      "D|5|||-300,00|",
      // Account 51: 33 goes out of it with the same lines.
      "D|1|VND|Vendas|-20,00|",
      "D||TAR|Tarifas||",
      "D|2|||40,00|",
      "D|3|TAR|Tarifas|10,00|",
  };
  EXPECT_EQ(lancamentos, esperado);
}

// Asked by account and date, the texts came out of key order, and the
// server, which reads ahead only for keys asked in order, read alone or
// read blocks in vain: the report grew faster than its entries.
TEST_F(BoletimContabilTest, ClassificacoesPedidasUmaVezEmOrdemDeChave)
{
  EscopoFalhas falhas;
  falhas->LigaRegistro(true);
  BoletimContabil();
  std::vector<std::string> pedidas;
  for (const ChamadaServidor& chamada : falhas->Chamadas())
    if (chamada.servidor == SERVIDOR_TESOURARIA && chamada.metodo == "BuscaContas")
      pedidas.push_back(chamada.argumentos.substr(chamada.argumentos.find("numero=")));
  const std::vector<std::string> esperado = {"numero=2 origem=1",  "numero=3 origem=1",  "numero=4 origem=1",
                                             "numero=5 origem=1",  "numero=31 origem=1", "numero=32 origem=1",
                                             "numero=33 origem=1"};
  EXPECT_EQ(pedidas, esperado);
}

TEST_F(CBoletimDeCaixaTest, ConciliacaoSemServidorSaiSemOBlocoDoExtrato)
{
  EscopoFalhas falhas;
  falhas->FalhaNaChamada(SERVIDOR_SALDO_BANCARIO, "Inicializa", E_FAIL);
  const std::vector<std::string> corpo =
      Boletim(CAMPOS, [](PedidoSaldos& p) { p.reg.cStatusEmitido = 1; });
  EXPECT_EQ(std::count(corpo.begin(), corpo.end(), "*L|100"), 0);
  EXPECT_EQ(std::count(corpo.begin(), corpo.end(), "D|||TOTAL:|1.690,00|1.690,00||"), 1);
}

TEST_F(CBoletimDeCaixaTest, NadaNoPeriodoSemArquivo)
{
  Leiaute("BCX", CAMPOS);
  PedidoSaldos pedido(13, u"boletim.txt");
  pedido.reg.iDataInicial = D(1, 6);
  pedido.reg.iDataFinal = D(30, 6);
  EXPECT_EQ(Executa(pedido), BOLETIM_SEM_LANCAMENTOS);
  EXPECT_FALSE(Gerado(ARQUIVO));
}

TEST_F(CBoletimDeCaixaTest, FalhasSaoRespondidasComoFalhasSemArquivo)
{
  const struct {
    const char* caso;
    const char* campos;
    std::string_view servidor;
    const char* chamada;
    HRESULT esperado;
    int vezes = Falhas::SEMPRE;
  } casos[] = {
      {"tesouraria", CAMPOS, SERVIDOR_TESOURARIA, "BuscaQuantidade", E_FAIL},
      {"histórico montado", "campo=113|Historico|40|E\n", SERVIDOR_HISTORICOS, "Le", E_OUTOFMEMORY},
      {"filial", "campo=109|Filial|5|E\n", SERVIDOR_FILIAL, "Le", E_HANDLE},
      {"classificação", "campo=111|Conta|12|E\n", SERVIDOR_TESOURARIA, "BuscaContas", E_ACCESSDENIED},
      // Read ahead, a failed text must still end the report at its entry:
      // asked again there, it would be answered.
      {"classificação uma vez", "campo=111|Conta|12|E\n", SERVIDOR_TESOURARIA, "BuscaContas", E_ACCESSDENIED, 1},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    EscopoFalhas falhas;
    falhas->FalhaNaChamada(caso.servidor, caso.chamada, caso.esperado, caso.vezes);
    Leiaute("BCX", caso.campos);
    PedidoSaldos pedido(13, u"boletim.txt");
    EXPECT_EQ(Executa(pedido), caso.esperado);
    EXPECT_FALSE(Gerado(ARQUIVO));
  }
}

}  // namespace
