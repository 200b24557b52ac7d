// The auxiliary journal over a small company: account keys by branch, the
// sort keys, the settlement values and the 26-line summary, the accounting
// lines with their settlement classification and linked accounts, and the
// failures that must end the report with no file.
#include "reportserver/accounting/CDiarioAuxiliar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "reportserver/accounting/tests/AmbienteDiario.h"
#include "servers/ArgumentosServidor.h"
#include "servers/Falhas.h"
#include "servers/filial/ServidorFilial.h"
#include "servers/fixtures/FixtureVinculos.h"
#include "servers/mestres/ServidorDocumento.h"
#include "servers/mestres/ServidorHistoricos.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/vinculos/ServidorVinculos.h"

namespace {

// Cells of the built-in layout.
constexpr std::size_t NOME = 1;        // 105
constexpr std::size_t OPERACAO = 5;    // 107
constexpr std::size_t MOVIMENTO = 6;   // 108
constexpr std::size_t BAIXADO = 7;     // 109
constexpr std::size_t ENTRADA = 8;     // 110
constexpr std::size_t SAIDA = 10;      // 112
constexpr std::size_t SALDO = 11;      // 106

// The first line whose first or third cell ends with `texto`.
const std::vector<std::string>* Linha(const Linhas& linhas, const std::string& texto)
{
  const auto achada = std::find_if(linhas.begin(), linhas.end(), [&](const std::vector<std::string>& linha) {
    return std::any_of(linha.begin(), linha.begin() + std::min<std::size_t>(3, linha.size()),
                       [&](const std::string& celula) { return celula.ends_with(texto); });
  });
  return achada != linhas.end() ? &*achada : nullptr;
}

// The cell of the first line naming `texto`, or "(no line)".
std::string Celula(const Linhas& linhas, const std::string& texto, std::size_t coluna)
{
  const std::vector<std::string>* linha = Linha(linhas, texto);
  return linha != nullptr && coluna < linha->size() ? linha->at(coluna) : "(no line)";
}

// The journal lines (postings and settlements) of an account, by name.
std::vector<std::vector<std::string>> Lancamentos(const Linhas& linhas, const std::string& nome)
{
  std::vector<std::vector<std::string>> achadas;
  for (const std::vector<std::string>& linha : linhas)
    if (linha.size() > SALDO && (linha[OPERACAO] == "LCTO." || linha[OPERACAO] == "BAIXA") && linha[NOME] == nome)
      achadas.push_back(linha);
  return achadas;
}

class CDiarioAuxiliarTest : public AmbienteDiario {};

// Account 102 of branch 3 and account 1 of branch 203 once shared one
// balance, their key being the digits "10203" read back as one number.
TEST_F(CDiarioAuxiliarTest, ContasDeFiliaisComOsMesmosDigitosTemSaldosProprios)
{
  Titulo(NovoTituloDiario(1, CLIENTE_ALFA, 203, D(10, 2), 1000));
  Titulo(NovoTituloDiario(2, CLIENTE_BETA, 3, D(5, 3), 100));
  Titulo(NovoTituloDiario(3, CLIENTE_ALFA, 203, D(6, 3), 40));
  const Linhas linhas = Gera(0, [](PedidoSaldos& p) { p.reg.cSepararFilial = 1; });

  const auto beta = Lancamentos(linhas, "Beta Serviços");
  ASSERT_EQ(beta.size(), 1u);
  EXPECT_EQ(beta[0][SALDO], "100,00");
  const auto alfa = Lancamentos(linhas, "Alfa Comércio");
  ASSERT_EQ(alfa.size(), 1u);
  EXPECT_EQ(alfa[0][SALDO], "1.040,00");
  EXPECT_EQ(Celula(linhas, "SALDO ANTERIOR A RECEBER:", SALDO), "0,00") << "branch 3 has no opening balance";
  EXPECT_NE(Linha(linhas, "Código da Filial: 203"), nullptr);
}

// Titles are asked of the server a month of issue at a time: those on
// either side of a month's turn, those from before the last ten years and
// those on the period's last day are all read, once.
TEST_F(CDiarioAuxiliarTest, TitulosDeTodosOsMesesDeEmissaoUmaVezCada)
{
  Titulo(NovoTituloDiario(1, CLIENTE_ALFA, 1, D(15, 6, 2010), 100));
  Titulo(NovoTituloDiario(2, CLIENTE_ALFA, 1, D(31, 3, 2016), 20));
  Titulo(NovoTituloDiario(3, CLIENTE_ALFA, 1, D(1, 4, 2016), 3));
  Titulo(NovoTituloDiario(4, CLIENTE_ALFA, 1, D(28, 2), 1000));
  Titulo(NovoTituloDiario(5, CLIENTE_ALFA, 1, D(1, 3), 5));
  Titulo(NovoTituloDiario(6, CLIENTE_ALFA, 1, D(31, 3), 7));
  Titulo(NovoTituloDiario(7, CLIENTE_ALFA, 1, D(1, 4), 9000));
  const Linhas linhas = Gera(0);

  EXPECT_EQ(Celula(linhas, "SALDO ANTERIOR A RECEBER:", SALDO), "1.123,00");
  const auto alfa = Lancamentos(linhas, "Alfa Comércio");
  ASSERT_EQ(alfa.size(), 2u);
  EXPECT_EQ(alfa[0][SALDO], "1.128,00");
  EXPECT_EQ(alfa[1][SALDO], "1.135,00");
}

TEST_F(CDiarioAuxiliarTest, ChaveDeOrdenacaoGuardaCadaParteInteira)
{
  const std::string classificacao(32, '9');
  const struct {
    bool separa;
    WORD filial;
    std::string conta;
    WORD tipo;
    LONG numero;
    std::string esperada;
  } casos[] = {
      {false, 0, "000102", 0, 42, "56000-000102-0-1234-000042"},
      {true, 3, "000102", 1, 42, "000003-56000-000102-1-1234-000042"},
      // Longer than the 64 characters a fixed key held.
      {true, 65535, classificacao, 1, 2147483647,
       "065535-56000-" + classificacao + "-1-1234-2147483647"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.esperada);
    EXPECT_EQ(CDiarioAuxiliar::ChaveOrdenacao(caso.separa, caso.filial, 56000, caso.conta, caso.tipo, 1234, caso.numero),
              caso.esperada);
  }
}

TEST_F(CDiarioAuxiliarTest, SemMovimentoNoPeriodoNaoGeraArquivo)
{
  Titulo(NovoTituloDiario(1, CLIENTE_ALFA, 1, D(10, 2), 1000));
  EXPECT_EQ(Executa(0), DIARIO_SEM_MOVIMENTO);
  EXPECT_FALSE(Gerado(ARQUIVO_DIARIO));
}

// A settlement before the period goes into the opening balance; one inside
// it lists the title issued before; one after the period is left out. The
// settlements' texts the server hands over once stayed allocated.
TEST_F(CDiarioAuxiliarTest, BaixasAntesDentroEDepoisDoPeriodo)
{
  tagREG_RECPAGPS titulo = NovoTituloDiario(4, CLIENTE_BETA, 1, D(20, 1), 300);
  titulo.tipo = 'P';
  std::vector<tagREG_BAIXAPS> baixas{NovaBaixaDiario(titulo, 1, D(10, 2), 100),
                                     NovaBaixaDiario(titulo, 2, D(12, 3), 50),
                                     NovaBaixaDiario(titulo, 3, D(5, 4), 25)};
  for (tagREG_BAIXAPS& baixa : baixas)
    baixa.texto.Guarda(NovoBstr("texto da baixa"));
  Titulo(titulo, baixas);
  LiberaTextos(std::span(baixas));
  const LONG vivos = BstrsVivos();
  const Linhas linhas = Gera(3);
  EXPECT_EQ(BstrsVivos(), vivos);
  const auto beta = Lancamentos(linhas, "Beta Serviços");
  ASSERT_EQ(beta.size(), 1u);
  EXPECT_EQ(beta[0][OPERACAO], "BAIXA");
  EXPECT_EQ(beta[0][SALDO], "150,00");
  EXPECT_EQ(beta[0][MOVIMENTO], "(50,00)");
  EXPECT_EQ(Celula(linhas, "SALDO ANTERIOR A PAGAR:", SALDO), "200,00");
  EXPECT_EQ(Celula(linhas, "SALDO ATUAL A PAGAR:", SALDO), "150,00");
}

TEST_F(CDiarioAuxiliarTest, DetalhadoMostraOsValoresDaBaixaEOResumo)
{
  tagREG_RECPAGPS titulo = NovoTituloDiario(4, CLIENTE_BETA, 1, D(20, 2), 300);
  tagREG_BAIXAPS baixa = NovaBaixaDiario(titulo, 1, D(12, 3), 250);
  baixa.juros.int64 = 5 * REAIS;
  baixa.desconto.int64 = 3 * REAIS;
  baixa.variacaoMonetaria.int64 = -2 * REAIS;
  Titulo(titulo, {baixa});
  const Linhas linhas = Gera(1);

  EXPECT_EQ(Celula(linhas, "Baixas", BAIXADO), "");
  EXPECT_EQ(Celula(linhas, "Juros", BAIXADO), "5,00");
  EXPECT_EQ(Celula(linhas, "Desconto", BAIXADO), "3,00");
  EXPECT_EQ(Celula(linhas, "Variacao Monetária Passiva", BAIXADO), "2,00");
  EXPECT_EQ(Linha(linhas, "Multa"), nullptr);
  EXPECT_EQ(Celula(linhas, "TOTAL DO DIA 12/03/26", MOVIMENTO), "(250,00)");

  const struct {
    const char* rotulo;
    const char* valor;
  } resumo[] = {
      {"SALDO ANTERIOR A RECEBER:", "300,00"},
      {"TOTAL LANÇADO:", "0,00"},
      {"TOTAL BAIXADO:", "250,00"},
      {"JUROS RECEBIDOS:", "5,00"},
      {"DESCONTOS CONCEDIDOS:", "(3,00)"},
      {"VARIAÇÕES MONETÁRIAS PASSIVAS:", "(2,00)"},
      {"TOTAL RECEBIDO:", "250,00"},
      {"SALDO ATUAL A RECEBER:", "50,00"},
      {"SALDO DE ADIANTAMENTOS:", "0,00"},
      {"SALDO A RECEBER:", "50,00"},
  };
  for (const auto& linha : resumo) {
    SCOPED_TRACE(linha.rotulo);
    EXPECT_EQ(Celula(linhas, linha.rotulo, SALDO), linha.valor);
  }
  EXPECT_EQ(Linha(linhas, "MULTAS RECEBIDAS:"), nullptr) << "a zero amount is left out";
}

// The settlement's classification is the one filed under the settlement's
// own key; another owner's text under its title number is not read.
TEST_F(CDiarioAuxiliarTest, ClassificacaoDaBaixaEADelaPropria)
{
  tagREG_RECPAGPS titulo = NovoTituloDiario(5, CLIENTE_ALFA, 1, D(5, 3), 500);
  const tagREG_BAIXAPS baixa = NovaBaixaDiario(titulo, 1, D(15, 3), 500);
  Titulo(titulo, {baixa});
  {
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    const LinhaContabilFixture lancamento[] = {{4, 500 * REAIS, CONTA_CLIENTES, 0, 1, {}},
                                               {4, 500 * REAIS, CONTA_RECEITA, 0, 1, {}}};
    fixture.Contas(ORIGEM_RECEBER, ChaveDoTitulo(titulo), TextoClassificacao(lancamento));
    const LinhaContabilFixture propria[] = {{4, 500 * REAIS, CONTA_CLIENTES, 0, 1, {}}};
    REG_PONTEIRO_PS chave = ChaveDoTitulo(titulo);
    chave.numero = baixa.numeroBaixa;
    fixture.Contas(ORIGEM_BAIXA_RECEBER, chave, TextoClassificacao(propria));
    const LinhaContabilFixture alheia[] = {{4, 999 * REAIS, CONTA_RECEITA, 0, 1, {}}};
    fixture.Contas(ORIGEM_BAIXA_RECEBER, ChaveDoTitulo(titulo), TextoClassificacao(alheia));
  }
  const Linhas linhas = Gera(2);
  for (const std::vector<std::string>& linha : linhas)
    for (const std::string& celula : linha)
      EXPECT_EQ(celula.find("999,00"), std::string::npos) << celula;
  // The summary's lines, not the account headings.
  EXPECT_EQ(Celula(linhas, "          1.1.3.01 - Clientes a Receber", ENTRADA), "1.000,00");
  EXPECT_EQ(Celula(linhas, "          3.1.1.01 - Receita de Vendas", SAIDA), "500,00");
  EXPECT_EQ(Celula(linhas, "TOTAL GERAL", ENTRADA), "1.000,00");
  EXPECT_EQ(Celula(linhas, "TOTAL GERAL", SAIDA), "500,00");
  EXPECT_EQ(Celula(linhas, "RESULTADO", ENTRADA), "500,00");
}

// A line linked to two management accounts whose signs are 1 and 2 is
// listed twice, the second time on the exit side.
TEST_F(CDiarioAuxiliarTest, ContasVinculadasComSinaisDiferentes)
{
  tagREG_RECPAGPS titulo = NovoTituloDiario(6, CLIENTE_ALFA, 1, D(5, 3), 100);
  Titulo(titulo);
  {
    FixtureVinculos vinculos(Caminho(), EMPRESA_SALDOS);
    vinculos.Item('X', 7, "Centro Sete");
    vinculos.Item('X', 8, "Centro Oito");
    vinculos.Vinculo(7, CONTA_CLIENTES, 1);
    vinculos.Vinculo(8, CONTA_CLIENTES, 2);
  }
  {
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    const LinhaContabilFixture linhas[] = {{4, 100 * REAIS, CONTA_CLIENTES, 0, 1, {}}};
    fixture.Contas(ORIGEM_RECEBER, ChaveDoTitulo(titulo), TextoClassificacao(linhas));
  }
  const Linhas linhas = Gera(2, [](PedidoSaldos& p) { p.reg.lPosicaoPlano = 1; });
  std::vector<std::pair<std::string, std::string>> lados;
  for (const std::vector<std::string>& linha : linhas)
    if (linha.size() > SAIDA && linha[OPERACAO] == "LCTO.")
      lados.emplace_back(linha[ENTRADA], linha[SAIDA]);
  const std::vector<std::pair<std::string, std::string>> esperados = {{"100,00", ""}, {"", "100,00"}};
  EXPECT_EQ(lados, esperados);
}

// An account list of one code without its line feed selects nothing.
TEST_F(CDiarioAuxiliarTest, ListaDeContasSemQuebraDeLinhaNaoSelecionaNada)
{
  tagREG_RECPAGPS titulo = NovoTituloDiario(5, CLIENTE_ALFA, 1, D(5, 3), 500);
  Titulo(titulo);
  {
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    const LinhaContabilFixture linhas[] = {{4, 500 * REAIS, CONTA_CLIENTES, 0, 1, {}}};
    fixture.Contas(ORIGEM_RECEBER, ChaveDoTitulo(titulo), TextoClassificacao(linhas));
  }
  EXPECT_EQ(Executa(2, [](PedidoSaldos& p) { p.Contas(u"301"); }), DIARIO_SEM_MOVIMENTO);
  const Linhas linhas = Gera(2, [](PedidoSaldos& p) { p.Contas(u"301\n"); });
  EXPECT_EQ(Celula(linhas, "TOTAL GERAL", ENTRADA), "500,00");
}

TEST_F(CDiarioAuxiliarTest, FalhasSaoRespondidasComoFalhasSemArquivo)
{
  tagREG_RECPAGPS titulo = NovoTituloDiario(4, CLIENTE_BETA, 1, D(5, 3), 300);
  titulo.historico = HISTORICO_VENDA;
  Titulo(titulo, {NovaBaixaDiario(titulo, 1, D(12, 3), 250)}, "NF 55");
  const auto falha = [](std::string_view servidor, const char* metodo, HRESULT resultado) {
    return [=]() { Falhas::DoProcesso().FalhaNaChamada(servidor, metodo, resultado); };
  };
  const struct {
    const char* caso;
    BYTE tipo;
    ULONG posicaoPlano;
    std::function<void()> prepara;
    HRESULT esperado;
  } casos[] = {
      {"filtro", 0, 0, falha(SERVIDOR_RECPAG, "SetFiltro", E_FAIL), E_FAIL},
      {"contagem dos títulos", 0, 0, falha(SERVIDOR_RECPAG, "BuscaQuantidade", E_ACCESSDENIED), E_ACCESSDENIED},
      {"registros dos títulos", 0, 0, falha(SERVIDOR_RECPAG, "BuscaRegistros", E_OUTOFMEMORY), E_OUTOFMEMORY},
      {"baixas", 0, 0, falha(SERVIDOR_RECPAG, "BuscaRegistrosBaixa", E_FAIL), E_FAIL},
      {"complemento", 0, 0, falha(SERVIDOR_RECPAG, "BuscaTitulo", E_HANDLE), E_HANDLE},
      {"classificação", 2, 0, falha(SERVIDOR_RECPAG, "BuscaContas", E_FAIL), E_FAIL},
      {"histórico", 0, 0, falha(SERVIDOR_HISTORICOS, "Le", E_ACCESSDENIED), E_ACCESSDENIED},
      {"filial", 0, 0, falha(SERVIDOR_FILIAL, "Le", E_FAIL), E_FAIL},
      {"adiantamentos", 1, 0, falha(SERVIDOR_TESOURARIA, "BuscaQuantidade", E_FAIL), E_FAIL},
      // The treasury's start once went unchecked.
      {"início da tesouraria", 1, 0, falha(SERVIDOR_TESOURARIA, "Inicializa", E_ACCESSDENIED), E_ACCESSDENIED},
      // A link that cannot be read once counted as an account without links.
      {"vínculos", 2, 1, falha(SERVIDOR_VINCULOS, "LeConta", E_FAIL), E_FAIL},
  };
  {
    FixtureVinculos vinculos(Caminho(), EMPRESA_SALDOS);
    vinculos.Item('X', 7, "Centro Sete");
    vinculos.Vinculo(7, CONTA_CLIENTES, 1);
  }
  {
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    const LinhaContabilFixture linhas[] = {{4, 300 * REAIS, CONTA_CLIENTES, 0, 1, {}}};
    fixture.Contas(ORIGEM_RECEBER, ChaveDoTitulo(titulo), TextoClassificacao(linhas));
  }
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    EscopoFalhas falhas;
    caso.prepara();
    EXPECT_EQ(Executa(caso.tipo, [&](PedidoSaldos& p) { p.reg.lPosicaoPlano = caso.posicaoPlano; }), caso.esperado);
    EXPECT_FALSE(Gerado(ARQUIVO_DIARIO));
  }
}

}  // namespace
