/*
 * Checks CZRContaEmpresarial, an account that holds either a ledger entry or an accounting line,
 * plus a list of management lines. The first tests cover copying, the line count mirrored in the
 * accounting line, the numbering of management lines, and index checks. Others convert those lines
 * to and from the rateio library's records. The last group calls ConsultaGerencial against a
 * scripted library: the fixture sets the thread's connection, RoteiroRateio supplies the statuses
 * to return and records the calls received.
 */
#include "data/CZRContaEmpresarial.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/ConexaoClassificacao.h"
#include "davrelio/RoteiroRateio.h"

namespace {

// The two amounts differ in most tests that read them, so the result shows which one was picked.
// Percentage, account and line number are fixed markers.
REG_ZR_GERENCIAL Gerencial(LONGLONG valor, LONGLONG valorNota, WORD contaGerencial, BYTE sequencia = 7)
{
  REG_ZR_GERENCIAL gerencial{};
  gerencial.vValor = CyDe(valor);
  gerencial.vValorNota = CyDe(valorNota);
  gerencial.vPercentual = CyDe(123);
  gerencial.iConta = 310;
  gerencial.iContaGerencial = contaGerencial;
  gerencial.cSequencia = sequencia;
  gerencial.lLinha = 2;
  return gerencial;
}

// Compares raw memory, so it also covers reserved bytes that no getter exposes.
template <class T>
bool MesmosBytes(const T& a, const T& b)
{
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

TEST(CZRContaEmpresarial, ACopyOfANewAccountEqualsItInEveryField)
{
  const CZRContaEmpresarial nova;
  const CZRContaEmpresarial copia(nova);
  EXPECT_TRUE(MesmosBytes(copia.GetLancamento(), tagRegContabilidade_ps{}));
  EXPECT_TRUE(MesmosBytes(copia.GetContabil(), REG_ZR_CONTABIL{}));
  EXPECT_EQ(copia.GetTipo(), CZRContaEmpresarial::TIPO_VAZIA);
  EXPECT_EQ(copia.GetData(), 0);
  EXPECT_EQ(copia.GetValor().int64, 0);
  EXPECT_TRUE(copia.GetComplemento().IsEmpty());
  EXPECT_FALSE(copia.PossuiGerencial());
}

TEST(CZRContaEmpresarial, CopiesAreDeepAndIndependent)
{
  CZRContaEmpresarial original;
  tagRegContabilidade_ps lancamento{};
  lancamento.vValor = CyDe(50000);
  lancamento.iData = 35000;
  lancamento.reservado2[515] = 0x5A;  // the entry's last byte travels too
  original.SetLancamento(lancamento);
  original.SetComplemento("Aluguel março");
  original.AdicionaGerencial(Gerencial(50000, 0, 4));

  CZRContaEmpresarial copia;
  copia = original;
  // The source is changed after the assignment; a copy sharing its array or text would show the
  // new values below.
  original.SetGerencial(0, Gerencial(1, 1, 9));
  original.SetComplemento("outro");

  EXPECT_TRUE(MesmosBytes(copia.GetLancamento(), lancamento));
  EXPECT_EQ(copia.GetData(), 35000);
  EXPECT_EQ(copia.GetComplemento(), CString("Aluguel março"));
  ASSERT_EQ(copia.GetQtdeGerenciais(), 1);
  // Unary plus yields a copy of the value. The assertion macros take references, which must not be
  // bound to fields of a packed record.
  EXPECT_EQ(+copia.GetGerencial(0).iContaGerencial, 4);
}

// Both kinds hold two management lines. Just the accounting line has a counter to keep in step
// with them; for a ledger entry it stays 0.
TEST(CZRContaEmpresarial, TheLineCountFollowsTheManagementLinesOnlyForAnAccountingLine)
{
  struct Caso {
    const char* nome;
    bool contabil;
    WORD qtdeEsperadaNaLinha;
  };
  const Caso casos[] = {{"kind 1 tracks the count", true, 2}, {"kind 2 leaves the line alone", false, 0}};
  for (const Caso& caso : casos) {
    CZRContaEmpresarial conta;
    if (caso.contabil)
      conta.SetContabil(REG_ZR_CONTABIL{});
    else
      conta.SetLancamento(tagRegContabilidade_ps{});
    conta.AdicionaGerencial(Gerencial(100, 0, 1));
    conta.AdicionaGerencial(Gerencial(200, 0, 2));
    EXPECT_EQ(+conta.GetContabil().iQtdeGerencial, caso.qtdeEsperadaNaLinha) << caso.nome;
    EXPECT_EQ(conta.GetQtdeGerenciais(), 2) << caso.nome;
  }
}

TEST(CZRContaEmpresarial, ManagementLinesAreNumberedAsTheirOwningLine)
{
  CZRContaEmpresarial conta;
  conta.SetContabil(REG_ZR_CONTABIL{});
  conta.AdicionaGerencial(Gerencial(100, 0, 1, 7));
  EXPECT_EQ(+conta.GetGerencial(0).cSequencia, 1);  // block forced to 1
  EXPECT_EQ(+conta.GetGerencial(0).lLinha, 2);

  tagRegGerencial_ps linhas[2]{};
  linhas[0].vValor = CyDe(600000);
  linhas[0].iConta = 310;
  linhas[0].iContaGerencial = 11;
  linhas[1].vValor = CyDe(400000);
  linhas[1].iConta = 310;
  linhas[1].iContaGerencial = 12;
  // Replaces the earlier line instead of appending, so the count is 2 and not 3. The lines take
  // the number passed, 5, and sequence 1, and their invoice amount is zero.
  conta.SetGerenciaisRateio(5, 2, linhas);
  ASSERT_EQ(conta.GetQtdeGerenciais(), 2);
  EXPECT_EQ(+conta.GetContabil().iQtdeGerencial, 2);
  for (const REG_ZR_GERENCIAL& gerencial : conta.Gerenciais()) {
    EXPECT_EQ(+gerencial.lLinha, 5);
    EXPECT_EQ(+gerencial.cSequencia, 1);
    EXPECT_EQ(CY(gerencial.vValorNota).int64, 0);
  }
  EXPECT_EQ(CY(conta.GetGerencial(1).vValor).int64, 400000);

  conta.SetGerenciaisRateio(5, 0, nullptr);
  EXPECT_FALSE(conta.PossuiGerencial());
  EXPECT_EQ(+conta.GetContabil().iQtdeGerencial, 0);
  // Starts nonzero so that the 0 below proves the call reset it.
  WORD qtde = 9;
  std::unique_ptr<REG_ZR_GERENCIAL[]> copia;
  conta.GetGerenciais(qtde, copia);
  EXPECT_EQ(qtde, 0);
  EXPECT_EQ(copia, nullptr);
}

TEST(CZRContaEmpresarial, ALineIndexOutsideTheListIsRefused)
{
  // An unchecked index read and wrote past the management array.
  CZRContaEmpresarial conta;
  conta.AdicionaGerencial(Gerencial(1, 0, 1));
  EXPECT_THROW(conta.GetGerencial(1), std::out_of_range);
  // Negative indexes are refused as well as those past the end.
  EXPECT_THROW(conta.SetGerencial(-1, Gerencial(1, 0, 1)), std::out_of_range);
}

TEST(CZRContaEmpresarial, TheFlagChoosesWhichAmountTheLibraryLinesCarry)
{
  CZRContaEmpresarial conta;
  conta.AdicionaGerencial(Gerencial(100, 900, 1));
  WORD qtde = 0;
  std::unique_ptr<tagRegGerencial_ps[]> linhas;
  // True picks the invoice amount (900) and false the plain amount (100). ConsultaGerencial uses
  // its flag the other way round, as the test further down shows.
  conta.GetGerenciaisRateio(qtde, linhas, true);
  ASSERT_EQ(qtde, 1);
  EXPECT_EQ(CY(linhas[0].vValor).int64, 900);
  EXPECT_EQ(+linhas[0].iConta, 310);
  EXPECT_EQ(+linhas[0].iContaGerencial, 1);
  EXPECT_EQ(CY(linhas[0].vPercentual).int64, 123);
  conta.GetGerenciaisRateio(qtde, linhas, false);
  EXPECT_EQ(CY(linhas[0].vValor).int64, 100);
}

// Prepares the connection that ConsultaGerencial looks up for the current thread. TearDown puts an
// empty one back so that later tests on this thread do not inherit it.
class ConsultaGerencialTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ConexaoClassificacao conexao;
    conexao.conexao = "CONSULTA";
    conexao.empresa = 7;
    conexao.chave = 99;
    conexao.opcaoA = 1;
    conexao.opcaoB = 1;
    SetConexaoClassificacaoDaThread(conexao);
  }
  void TearDown() override { SetConexaoClassificacaoDaThread(ConexaoClassificacao{}); }

  // Name and company match those set in SetUp. As a member it is built anew for each test, before
  // SetUp runs, so recorded calls do not carry over.
  RoteiroRateio roteiro_{"CONSULTA", 7};
};

TEST_F(ConsultaGerencialTest, ShowsTheLinesWithTheChosenAmountOnTheThreadsConnection)
{
  REG_ZR_CONTABIL linha{};
  linha.vValor = CyDe(1000);
  linha.iFilial = 3;
  CZRContaEmpresarial conta;
  conta.SetContabil(linha);
  conta.AdicionaGerencial(Gerencial(100, 900, 1));
  // S_FALSE differs from the usual S_OK, so getting it back shows that the library's status is
  // passed on unchanged.
  roteiro_.Estado().SetStatusConsulta(S_FALSE);

  EXPECT_EQ(conta.ConsultaGerencial(true), S_FALSE);
  const std::vector<ChamadaConsulta> consultas = roteiro_.Estado().Consultas();
  ASSERT_EQ(consultas.size(), 1u);
  EXPECT_EQ(consultas[0].conta, 310);
  EXPECT_EQ(consultas[0].filial, 3);
  EXPECT_EQ(consultas[0].valor.int64, 1000);
  ASSERT_EQ(consultas[0].linhas.size(), 1u);
  EXPECT_EQ(CY(consultas[0].linhas[0].vValor).int64, 100);  // the first amount
  const ChamadaInicializa inicializa = roteiro_.Estado().Inicializacoes().at(0);
  EXPECT_EQ(inicializa.chave, 99);
  EXPECT_EQ(inicializa.opcaoA, 1);
  EXPECT_EQ(inicializa.opcaoB, 1);

  EXPECT_EQ(conta.ConsultaGerencial(false), S_FALSE);
  // The second query, index 1, carries the invoice amount because the flag was false.
  EXPECT_EQ(CY(roteiro_.Estado().Consultas().at(1).linhas[0].vValor).int64, 900);
}

TEST_F(ConsultaGerencialTest, AnAccountWithoutLinesAnswersZeroWithoutTheLibrary)
{
  // Initialisation is set to fail, so the S_OK below can only mean that an account without lines
  // returned before reaching the library.
  roteiro_.Estado().SetStatusInicializa(E_FAIL);
  EXPECT_EQ(CZRContaEmpresarial().ConsultaGerencial(true), S_OK);
  EXPECT_TRUE(roteiro_.Estado().Inicializacoes().empty());

  CZRContaEmpresarial conta;
  conta.AdicionaGerencial(Gerencial(100, 0, 1));
  // With one line the library is needed; its failure is returned and the query is not attempted.
  EXPECT_EQ(conta.ConsultaGerencial(true), E_FAIL);
  EXPECT_TRUE(roteiro_.Estado().Consultas().empty());
}

}  // namespace
