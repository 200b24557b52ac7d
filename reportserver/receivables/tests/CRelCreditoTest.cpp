#include "reportserver/receivables/CRelCredito.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "pelmora/QVTrataErro.h"
#include "reportserver/receivables/tests/AmbienteOperacoes.h"
#include "servers/fixtures/Fixture.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

constexpr char ARQUIVO[] = "creditos.txt";

using Textos = std::vector<std::string>;

// The data lines of the report, in order, without the leading "D|".
Textos LinhasDeDados(const std::string& relatorio)
{
  Textos linhas;
  std::istringstream texto(relatorio);
  for (std::string linha; std::getline(texto, linha);) {
    if (!linha.empty() && linha.back() == '\r')
      linha.pop_back();
    if (linha.rfind("D|", 0) == 0)
      linhas.push_back(linha.substr(2));
  }
  return linhas;
}

bool Contem(const Textos& linhas, const std::string& procurada)
{
  for (const std::string& linha : linhas)
    if (linha == procurada)
      return true;
  return false;
}

class CRelCreditoTest : public AmbienteOperacoes {
 protected:
  void SetUp() override
  {
    AmbienteOperacoes::SetUp();
    GravaEmpresa();
  }

  static HRESULT Executa(LONG cliente)
  {
    Pedido pedido(35, ARQUIVO);
    pedido.reg.iPonteiroCFRT = static_cast<WORD>(cliente);
    CRelCredito relatorio;
    relatorio.Inicializa(EMPRESA_TESTE, 1, 7);
    return relatorio.CreditoCliente(&pedido.reg);
  }

  Textos Linhas() const { return LinhasDeDados(Relatorio(ARQUIVO)); }
};

TEST_F(CRelCreditoTest, PeloServidorIgualAoEsperado)
{
  Pedido pedido(35, ARQUIVO);
  pedido.reg.iPonteiroCFRT = ALFA;
  ASSERT_EQ(PeloServidor(pedido.reg), S_OK);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/creditos.txt", Relatorio(ARQUIVO)));
}

TEST_F(CRelCreditoTest, ClienteSemCreditosMostraTotalZerado)
{
  ASSERT_EQ(Executa(BETA), S_OK);
  const Textos linhas = Linhas();
  EXPECT_TRUE(Contem(linhas, "Cliente: Beta Ltda||||||"));
  EXPECT_TRUE(Contem(linhas, "Data|Núm NF|Histórico|Vlr Crédito|Vlr Baixado|Saldo|"));
  EXPECT_TRUE(Contem(linhas, "TOTAL|||0,00|0,00|0,00|"));
}

// A failed read of a credit's uses is reported and the walk goes on: each
// credit keeps its own balance.
TEST_F(CRelCreditoTest, FalhaNosUsosRelatadaEORelatorioSegue)
{
  GravadorErros erros;
  m_falhas->FalhaNaChamada(SERVIDOR_RECPAG, "BuscaBaixasCredito", E_FAIL);
  ASSERT_EQ(Executa(ALFA), S_OK);
  const std::vector<RelatoErro> relatos = erros.Relatos();
  ASSERT_EQ(relatos.size(), 2u);  // one per credit
  EXPECT_EQ(relatos[0].fonte, "RelCredito");
  EXPECT_EQ(relatos[0].linha, 92);
  EXPECT_EQ(relatos[0].resultado, E_FAIL);
  EXPECT_EQ(relatos[0].contexto, EMPRESA_TESTE);
  const Textos linhas = Linhas();
  EXPECT_TRUE(Contem(linhas, "01/03/26|DEV 501||100,00||100,00|"));
  EXPECT_TRUE(Contem(linhas, "TOTAL|||140,00|0,00|140,00|"));
}

// A section that fails ends there; the others are printed all the same.
TEST_F(CRelCreditoTest, SecaoQueFalhaNaoImpedeAsOutras)
{
  m_falhas->FalhaNaChamada(SERVIDOR_TESOURARIA, "BuscaChequeTerceiro", E_FAIL);
  ASSERT_EQ(Executa(ALFA), S_OK);
  const Textos linhas = Linhas();
  ASSERT_FALSE(linhas.empty());
  EXPECT_EQ(linhas.back(), "CHEQUES A RECEBER EM ABERTO||||||");
  // Open receivables 450,00 + 450,00 + 170,00 + 70,00 + 500,00 less the 60,00 of credit left.
  EXPECT_TRUE(Contem(linhas, "|Saldo|||1.580,00||"));
}

// The report's result is the builder's: a report that cannot be written is
// a failure, where it used to be answered as a success.
TEST_F(CRelCreditoTest, RelatorioQueNaoPodeSerGravadoEhFalha)
{
  m_pasta.CriaArquivo(std::string("c/Relatorios/") + ARQUIVO + "/ocupado", "");
  EXPECT_LT(Executa(ALFA), 0);
}

// With fewer than five chosen fields the summary shows its captions alone.
TEST_F(CRelCreditoTest, ResumoSemQuintoCampoNaoMostraValores)
{
  VariavelAmbiente leiautes("TRAVESSOL_LEIAUTES", (m_pasta.Raiz() + "/leiautes").c_str());
  m_pasta.CriaArquivo("leiautes/CCD.lay",
                      "titulo=Créditos\ncampo=101|Data|10|E\ncampo=102|Núm NF|10|E\ncampo=106|Saldo|12|D\n");
  ASSERT_EQ(Executa(ALFA), S_OK);
  const Textos linhas = Linhas();
  EXPECT_TRUE(Contem(linhas, "|Total Crédito Disponível||"));
  EXPECT_TRUE(Contem(linhas, "|Saldo||"));
  EXPECT_TRUE(Contem(linhas, "01/03/26|DEV 501|100,00|"));
}

// Cheques of one treasury entry (here two without an entry) used to read
// the entry once per cheque.
TEST_F(CRelCreditoTest, LancamentoDeVariosChequesLidoUmaVez)
{
  {
    Fixture fixture(Caminho(), EMPRESA_TESTE);
    for (const char* numero : {"000201", "000202"}) {
      tagREG_CHEQUE_3PS cheque{};
      cheque.valor.int64 = 100 * 10000;
      cheque.situacao = 1;
      cheque.emissao = D(1, 9);
      cheque.vencimento = D(20, 9);
      cheque.cliente = ALFA;
      std::strcpy(cheque.numeroCheque, numero);
      fixture.ChequeTerceiro(cheque);
    }
  }
  m_falhas->LigaRegistro(true);
  ASSERT_EQ(Executa(ALFA), S_OK);
  Textos lidos;
  for (const ChamadaServidor& chamada : m_falhas->Chamadas())
    if (chamada.metodo == "BuscaLancamento")
      lidos.push_back(chamada.argumentos);
  ASSERT_EQ(lidos.size(), 2u);  // the entry of the fixture's cheque, and "none" once
  EXPECT_NE(lidos[0], lidos[1]);
  const Textos linhas = Linhas();
  EXPECT_TRUE(Contem(linhas, "20/09/26|000201||100,00|100,00|350,00|"));
  EXPECT_TRUE(Contem(linhas, "20/09/26|000202||100,00|100,00|450,00|"));
}

}  // namespace
