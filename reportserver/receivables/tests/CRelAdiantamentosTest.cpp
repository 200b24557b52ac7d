/*
 * Checks the advances report against a store in which one supplier, Beta, has an advance that two
 * later documents use up in part. SetUp writes that data, a test may add entries and a layout file
 * of its own, and Executa then runs the report in the test's process, after which the generated
 * text is searched for expected lines. A request naming a person goes through the detailed layout
 * ADD, one with person 0 through the simplified layout ADS. A layout written by a test has to be
 * on disk before the run. The last test goes through a VEDROL server instead and compares whole
 * files.
 */
#include "reportserver/receivables/CRelAdiantamentos.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "reportserver/receivables/tests/AmbienteBaixas.h"
#include "reportserver/receivables/tests/VedrolLocal.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureAdiantamentos.h"
#include "servers/plano/ServidorPlano.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

// Money is held in ten-thousandths: 600 * REAIS is 6,000,000 and prints as 600,00.
constexpr LONGLONG REAIS = 10000;
constexpr BYTE ADIANTAMENTO_FORNECEDOR = 5;

class RelatorioAdiantamentos : public CRelAdiantamentos {
 public:
  RelatorioAdiantamentos() { Inicializa(EMPRESA_TESTE, 3, 77); }
  // Resolves three string slots of the request first, since RelatorioAdiantamento takes them as
  // arguments of their own beside the record. The HRESULT comes back unchanged, so a test can tell
  // S_SEM_ADIANTAMENTOS from a failure.
  HRESULT Executa(PedidoBaixas& pedido)
  {
    return RelatorioAdiantamento(pedido.reg.bsRazaoSocial.Resolve(), pedido.reg.bsArquivo.Resolve(),
                                 pedido.reg.bsModelo.Resolve(), pedido.reg);
  }
};

// Beta's advance of 1,000.00 on 05/06/2026, used by a settlement of 600.00
// of its title on 10/06 and by a treasury entry of 100.00 on 12/06.
class CRelAdiantamentosTest : public AmbienteBaixas {
 protected:
  void SetUp() override
  {
    AmbienteBaixas::SetUp();
    // Kept in a member because later tests attach further uses to this same entry. Its 1,000.00
    // less 600.00 and 100.00 leaves the 300.00 they expect as balance.
    adiantamento_ = NovoLancamento(7, DataCompacta(5, 6, 2026), ADIANTAMENTO_FORNECEDOR, 1000 * REAIS);
    adiantamento_.clienteFornecedor = FORNECEDOR_BETA;
    adiantamento_.contaSaida = 1;
    adiantamento_.filial = 1;
    adiantamento_.complemento = 1;
    tagREG_TESOURARIAPS usou = NovoLancamento(8, DataCompacta(12, 6, 2026), 2, 100 * REAIS);
    usou.clienteFornecedor = FORNECEDOR_BETA;
    usou.contaSaida = 1;
    usou.filial = 1;
    usou.complemento = 1;
    tagREG_RECPAGPS titulo = NovoTitulo(3, 'P', DataCompacta(2, 6, 2026), 600 * REAIS);
    titulo.vencimento = DataCompacta(10, 6, 2026);
    titulo.clienteFornecedor = FORNECEDOR_BETA;
    std::strcpy(titulo.numeroTitulo, "FAT 3");
    titulo.quantidadeBaixas = 1;
    // A single settlement of the full 600.00 leaves nothing open on the title.
    titulo.valorBaixado.int64 = 600 * REAIS;
    tagREG_BAIXAPS baixa = NovaBaixa(41, DataCompacta(10, 6, 2026), 600 * REAIS);
    // The settlement is paid wholly out of the advance, so this equals the amount passed to
    // NovaBaixa.
    baixa.adiantamento.int64 = 600 * REAIS;
    baixa.clienteFornecedor = FORNECEDOR_BETA;
    {
      Fixture fixture(Caminho(), EMPRESA_TESTE);
      fixture.Lancamento(adiantamento_, "Adiantamento a Beta");
      fixture.Lancamento(usou, "Compensado em despesa");
      fixture.Titulo(titulo);
      fixture.Baixa(titulo, baixa);
      // Ties the advance to the settlement by its number and the mesAno of the title's key. Both
      // have to match a stored settlement for the use to show in the report.
      tagREG_ADIANTAMENTO_TESPS linha{};
      linha.valor.int64 = 600 * REAIS;
      linha.numero = baixa.numeroBaixa;
      linha.mesAno = ChaveDoTitulo(titulo).mesAno;
      fixture.BaixaAdiantamento(adiantamento_, linha);
    }
    // The first fixture is closed by the end of the block above, so the two do not overlap, and
    // both entries are already stored when the use links them.
    FixtureAdiantamentos adiantamentos(Caminho(), EMPRESA_TESTE);
    adiantamentos.Parametros(ParametrosComFormatoData(2));
    adiantamentos.UsoAdiantamento(adiantamento_, usou, 100 * REAIS);
  }

  // Puts the common title line ahead of `linhas`, so a test gives just its fields, in the order in
  // which the columns print.
  void Leiaute(const char* codigo, const std::string& linhas) const
  {
    m_pasta.CriaArquivo(std::string("leiautes/") + codigo + ".lay", "titulo=Adiantamentos\n" + linhas);
  }

  // Asks for June 2026, which covers the advance and both of its uses. A test that needs another
  // period overwrites the dates after this call.
  static void Pedido(PedidoBaixas& pedido, WORD pessoa)
  {
    pedido.reg.cCodigoRelatorio = 4;
    pedido.reg.iPonteiroCFRT = pessoa;
    pedido.reg.cStatusCFRT = 'F';
    pedido.reg.iDataInicial = DataCompacta(1, 6, 2026);
    pedido.reg.iDataFinal = DataCompacta(30, 6, 2026);
  }

  tagREG_TESOURARIAPS adiantamento_{};
};

// The balance runs down as the uses come by date: 1,000.00, then 400.00 after the settlement of
// 600.00, then 300.00 after the entry of 100.00.
TEST_F(CRelAdiantamentosTest, AdiantamentoUsadoPorTituloEPorLancamentoComSaldos)
{
  Leiaute("ADD", "campo=101|Data|10|C\ncampo=104|Saldo|14|D\ncampo=105|Adiant.|14|D\n"
                 "campo=106|Títulos|14|D\ncampo=108|Tesouraria|14|D\n");
  PedidoBaixas pedido(0);
  Pedido(pedido, FORNECEDOR_BETA);
  RelatorioAdiantamentos relatorio;
  ASSERT_EQ(relatorio.Executa(pedido), S_OK);
  const std::string arquivo = RelatorioBaixasGerado();
  // A, B, E, the advance's total, the grand total.
  EXPECT_NE(arquivo.find("D|05/06/26|1.000,00|1.000,00|||\r\n"
                         "D|10/06/26|400,00||600,00||\r\n"
                         "D|12/06/26|300,00|||100,00|\r\n"
                         "D|TOTAL|300,00|1.000,00|600,00|100,00|\r\n"),
            std::string::npos)
      << arquivo;
  // With one advance, its total and the grand total read the same, so the line has to occur twice
  // and its first and last positions differ. If it were missing, both searches would give npos and
  // this would fail too.
  EXPECT_NE(arquivo.find("D|TOTAL|300,00|1.000,00|600,00|100,00|\r\n"), arquivo.rfind("D|TOTAL|300,00|1.000,00|600,00|100,00|\r\n"))
      << arquivo;
}

// The advance of 05/06 lies before both periods. From 08/06 on, its uses of 10/06 and 12/06 fall
// inside and bring it in; from 13/06 on, no use is left and the run answers S_SEM_ADIANTAMENTOS.
TEST_F(CRelAdiantamentosTest, AdiantamentoForaDoPeriodoSoComUsoDentro)
{
  Leiaute("ADD", "campo=101|Data|10|C\ncampo=105|Adiant.|14|D\n");
  const struct {
    WORD inicial, final;
    HRESULT resultado;
  } casos[] = {
      {DataCompacta(8, 6, 2026), DataCompacta(30, 6, 2026), S_OK},                   // the title's settlement inside
      {DataCompacta(13, 6, 2026), DataCompacta(30, 6, 2026), S_SEM_ADIANTAMENTOS},  // nothing inside
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.inicial);
    PedidoBaixas pedido(0);
    Pedido(pedido, FORNECEDOR_BETA);
    pedido.reg.iDataInicial = caso.inicial;
    pedido.reg.iDataFinal = caso.final;
    RelatorioAdiantamentos relatorio;
    EXPECT_EQ(relatorio.Executa(pedido), caso.resultado);
  }
}

// The added entry takes the balance from 300.00 to 0. With cSepararFilial at 1 such an advance is
// dropped, and as it is the sole one in the store nothing remains to report.
TEST_F(CRelAdiantamentosTest, SepararFilialDeixaDeForaAdiantamentoSemSaldo)
{
  Leiaute("ADD", "campo=101|Data|10|C\n");
  // An entry uses the last 300.00 of the advance.
  tagREG_TESOURARIAPS esgotou = NovoLancamento(9, DataCompacta(20, 6, 2026), 2, 300 * REAIS);
  esgotou.clienteFornecedor = FORNECEDOR_BETA;
  {
    Fixture fixture(Caminho(), EMPRESA_TESTE);
    fixture.Lancamento(esgotou);
  }
  {
    FixtureAdiantamentos adiantamentos(Caminho(), EMPRESA_TESTE);
    adiantamentos.UsoAdiantamento(adiantamento_, esgotou, 300 * REAIS);
  }
  PedidoBaixas pedido(0);
  Pedido(pedido, FORNECEDOR_BETA);
  pedido.reg.cSepararFilial = 1;
  pedido.reg.cIncluirVerso = 1;
  RelatorioAdiantamentos relatorio;
  EXPECT_EQ(relatorio.Executa(pedido), S_SEM_ADIANTAMENTOS);
  // Store and request are otherwise the same as in the first run, so the different result comes
  // from this flag alone.
  pedido.reg.cSepararFilial = 0;
  RelatorioAdiantamentos todos;
  EXPECT_EQ(todos.Executa(pedido), S_OK);
}

TEST_F(CRelAdiantamentosTest, SimplificadoPorContaEIncluirVerso)
{
  Leiaute("ADS", "campo=101|Classif.|12|E\ncampo=103|Adiant.|14|D\ncampo=104|Títulos|14|D\n"
                 "campo=105|Saldo|14|D\ncampo=106|Tesouraria|14|D\n");
  PedidoBaixas pedido(0);
  Pedido(pedido, 0);
  // Recording has to be on before the run for the Le calls to be counted below.
  m_falhas->LigaRegistro(true);
  RelatorioAdiantamentos relatorio;
  ASSERT_EQ(relatorio.Executa(pedido), S_OK);
  EXPECT_NE(RelatorioBaixasGerado().find("|1.000,00|600,00|300,00|100,00|"), std::string::npos) << RelatorioBaixasGerado();
  // Beta's account gives the advance its texts and both uses their flag.
  EXPECT_EQ(m_falhas->ContaChamadas(SERVIDOR_PLANO, "Le"), 1);
}

// Advances of three more suppliers, Gama under two keys that differ in case
// only: the simplified layout orders its accounts by name, then by key
// regardless of case, then by the lines' codes, and sums each run of one key
// into a line.
TEST_F(CRelAdiantamentosTest, SimplificadoOrdenaContasPorNomeEChaveESomaCadaSequencia)
{
  // The three accounts share the classification 2.1.09, so it cannot settle their order. g1 and G1
  // are separate accounts, 31 and 32, with one name between them.
  const struct {
    LONG conta;
    const char* chave;
    const char* nome;
  } contas[] = {{31, "g1", "Gama"}, {32, "G1", "Gama"}, {33, "d9", "Delta"}};
  // Among the Gama entries the codes run 1 (g1, 10.00), 2 (G1, 20.00), 3 and 4 (g1, 80.00 and
  // 5.00). G1 therefore splits g1 into two lines, 10.00 and 85.00. The entry numbers follow
  // another order, so listing by number would not give this result.
  const struct {
    LONG numero;
    LONG conta;
    LONG codigo;
    LONGLONG reais;
  } lancamentos[] = {{21, 31, 3, 80}, {22, 32, 2, 20}, {23, 31, 1, 10}, {24, 33, 9, 40}, {25, 31, 4, 5}};
  {
    FixtureCadastro cadastro(Caminho(), EMPRESA_TESTE);
    for (const auto& conta : contas) {
      _RegContaPS registro = ContaDePessoa(conta.conta, "2.1.09", conta.nome, FORNECEDOR);
      std::strcpy(registro.chave, conta.chave);
      cadastro.Conta(PLANO_CONTABIL, registro);
    }
  }
  {
    Fixture fixture(Caminho(), EMPRESA_TESTE);
    for (const auto& lancamento : lancamentos) {
      tagREG_TESOURARIAPS registro = NovoLancamento(lancamento.numero, DataCompacta(8, 6, 2026),
                                                    ADIANTAMENTO_FORNECEDOR, lancamento.reais * REAIS);
      registro.clienteFornecedor = lancamento.conta;
      registro.codigoMensalTitulo = lancamento.codigo;
      registro.contaSaida = 1;
      registro.filial = 1;
      fixture.Lancamento(registro, "Adiantamento");
    }
  }
  Leiaute("ADS", "campo=101|Classif.|12|E\ncampo=102|Conta|20|E\ncampo=103|Adiant.|14|D\n");
  PedidoBaixas pedido(0);
  Pedido(pedido, 0);
  RelatorioAdiantamentos relatorio;
  ASSERT_EQ(relatorio.Executa(pedido), S_OK);
  EXPECT_NE(RelatorioBaixasGerado().find("D||Beta Insumos|1.000,00|\r\nD|d9|Delta|40,00|\r\nD|g1|Gama|10,00|\r\n"
                                         "D|G1|Gama|20,00|\r\nD|g1|Gama|85,00|\r\n"),
            std::string::npos)
      << RelatorioBaixasGerado();
}

// A second advance of 500.00 on 07/06 whose lines name the settlement that
// used the first one (200.00 of it) and a settlement the store lacks: each
// advance lists the settlement with its own part, in both layouts.
TEST_F(CRelAdiantamentosTest, BaixaQueUsaDoisAdiantamentosEmCadaUm)
{
  tagREG_TESOURARIAPS segundo = NovoLancamento(10, DataCompacta(7, 6, 2026), ADIANTAMENTO_FORNECEDOR, 500 * REAIS);
  segundo.clienteFornecedor = FORNECEDOR_BETA;
  segundo.contaSaida = 1;
  segundo.filial = 1;
  {
    Fixture fixture(Caminho(), EMPRESA_TESTE);
    fixture.Lancamento(segundo, "Segundo adiantamento a Beta");
    tagREG_ADIANTAMENTO_TESPS linha{};
    linha.valor.int64 = 200 * REAIS;
    // 41 is the settlement stored by SetUp. Its title is rebuilt with the same number, kind and
    // issue date because just the mesAno of its key is needed here.
    linha.numero = 41;
    linha.mesAno = ChaveDoTitulo(NovoTitulo(3, 'P', DataCompacta(2, 6, 2026), 0)).mesAno;
    fixture.BaixaAdiantamento(segundo, linha);
    // The line still holds 200.00, so counting it would turn the 200.00 expected for the second
    // advance into 400.00.
    linha.numero = 99;  // no such settlement
    fixture.BaixaAdiantamento(segundo, linha);
  }
  Leiaute("ADD", "campo=101|Data|10|C\ncampo=105|Adiant.|14|D\ncampo=106|Títulos|14|D\n");
  Leiaute("ADS", "campo=101|Classif.|12|E\ncampo=103|Adiant.|14|D\ncampo=104|Títulos|14|D\n"
                 "campo=105|Saldo|14|D\ncampo=106|Tesouraria|14|D\n");
  // The first two cases send the same request and look for one advance each. The simplified line
  // adds both up: 1,500.00 advanced, 600.00 + 200.00 on titles and 100.00 by treasury, which
  // leaves 600.00.
  const struct {
    WORD pessoa;
    const char* esperado;
  } casos[] = {
      {FORNECEDOR_BETA, "D|05/06/26|1.000,00||\r\nD|10/06/26||600,00|\r\n"},
      {FORNECEDOR_BETA, "D|07/06/26|500,00||\r\nD|10/06/26||200,00|\r\nD|TOTAL|500,00|200,00|\r\n"},
      {0, "|1.500,00|800,00|600,00|100,00|"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.esperado);
    PedidoBaixas pedido(0);
    Pedido(pedido, caso.pessoa);
    RelatorioAdiantamentos relatorio;
    ASSERT_EQ(relatorio.Executa(pedido), S_OK);
    EXPECT_NE(RelatorioBaixasGerado().find(caso.esperado), std::string::npos) << RelatorioBaixasGerado();
  }
}

// Makes one server call fail per case and expects that very HRESULT back, with no report file left
// behind. Limpa removes the previous fault, so two are not armed together.
TEST_F(CRelAdiantamentosTest, FalhaDeServidorEncerraComElaSemArquivo)
{
  Leiaute("ADD", "campo=101|Data|10|C\n");
  constexpr HRESULT FALHA = static_cast<HRESULT>(0x80041234);
  const struct {
    std::string_view servidor;
    const char* metodo;
  } casos[] = {
      {SERVIDOR_TESOURARIA, "BuscaParametros"}, {SERVIDOR_TESOURARIA, "BuscaQuantidade"},
      {SERVIDOR_TESOURARIA, "BuscaUsosAdiantamento"}, {SERVIDOR_TESOURARIA, "BuscaLancamento"},
      {SERVIDOR_RECPAG, "BuscaBaixasPorChave"}, {SERVIDOR_RECPAG, "BuscaTitulo"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.metodo);
    m_falhas->Limpa();
    m_falhas->FalhaNaChamada(caso.servidor, caso.metodo, FALHA);
    PedidoBaixas pedido(0);
    Pedido(pedido, FORNECEDOR_BETA);
    RelatorioAdiantamentos relatorio;
    EXPECT_EQ(relatorio.Executa(pedido), FALHA);
    EXPECT_FALSE(ExisteRelatorioBaixas());
  }
}

// Both layouts through a real VEDROL with the built-in layouts.
TEST_F(CRelAdiantamentosTest, DetalhadoESimplificadoIguaisAosArquivosGuardados)
{
  VedrolLocal vedrol(m_pasta.Raiz() + "/soquetes");
  ASSERT_TRUE(vedrol.Iniciado());
  // Holds one reference to the server's object across both runs. The loop checks with EXPECT,
  // which does not return, so the Release after it is reached even when a comparison fails.
  IQVZR_Relatorio* aberta = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_QVZR_Relatorio, nullptr, CLSCTX_LOCAL_SERVER, IID_IQVZR_Relatorio,
                             reinterpret_cast<void**>(&aberta)),
            S_OK);
  const struct {
    WORD pessoa;
    const char* esperado;
  } casos[] = {{FORNECEDOR_BETA, "adiantamentos-detalhado.txt"}, {0, "adiantamentos-simplificado.txt"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.esperado);
    PedidoBaixas pedido(0);
    Pedido(pedido, caso.pessoa);
    // The company travels in the request here, whereas the tests above hand it to Inicializa.
    pedido.reg.bsEmpresa.Guarda(SysAllocString(u"EMP01"));
    pedido.reg.iUsuario = 1;
    pedido.reg.lNumeroSessao = 1;
    EXPECT_EQ(vedrol.GeraRelatorio(pedido.reg), S_OK);
    EXPECT_TRUE(IgualAoEsperado(std::string(ESPERADO_DIR "/") + caso.esperado, RelatorioBaixasGerado()));
  }
  aberta->Release();
}

}  // namespace
