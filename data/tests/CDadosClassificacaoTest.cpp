/*
 * Checks how CDadosClassificacao keeps a list of accounting lines and splits each one into
 * management lines. A RoteiroRateio stands in for the apportionment library: a test scripts shares
 * or a status for an account, and the RoteiroRateio records the calls it receives, so a test can
 * check both the amounts that come back and the base that was sent. Script and object must use the
 * same connection name and company, because that pair links them. Amounts are integers in
 * ten-thousandths, which makes every comparison exact. Account positions are zero-based, while the
 * owner number stored in a management line is one-based.
 */
#include "data/CDadosClassificacao.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <thread>
#include <vector>

#include "davrelio/RoteiroRateio.h"

namespace {

constexpr LONGLONG kUm = 10000;  // one unit of currency in ten-thousandths

// Both amounts are raw ten-thousandths, so callers multiply by kUm for whole units. The default
// account 310 is the one the tests script, so a line built without a third argument meets the
// scripted shares.
REG_ZR_CONTABIL Linha(LONGLONG valor, LONGLONG valorNota, WORD conta = 310)
{
  REG_ZR_CONTABIL linha{};
  linha.vValor = CyDe(valor);
  linha.vValorNota = CyDe(valorNota);
  linha.iConta = conta;
  linha.iFilial = 1;
  return linha;
}

// The defaulted comparison lets EXPECT_EQ compare whole vectors, which checks the number and order
// of the lines together with both amounts.
struct Par {
  LONGLONG valor;
  LONGLONG valorNota;
  bool operator==(const Par&) const = default;
};

std::vector<Par> Valores(const std::vector<REG_ZR_GERENCIAL>& gerenciais)
{
  std::vector<Par> pares;
  for (const REG_ZR_GERENCIAL& gerencial : gerenciais)
    pares.push_back({CY(gerencial.vValor).int64, CY(gerencial.vValorNota).int64});
  return pares;
}

// Collects the one-based number of the accounting line that owns each management line. The braces
// in the loop make a copy of the field, so push_back binds to a temporary and not to the field
// itself.
std::vector<LONG> Donos(const std::vector<REG_ZR_GERENCIAL>& gerenciais)
{
  std::vector<LONG> donos;
  for (const REG_ZR_GERENCIAL& gerencial : gerenciais)
    donos.push_back(LONG{gerencial.lLinha});
  return donos;
}

// Serves classification texts from a fixed table. An account outside the table gives E_FAIL and
// leaves the output text untouched.
class LeitorFixo : public LeitorContaGerencial {
 public:
  explicit LeitorFixo(std::map<WORD, CString> textos) : textos_(std::move(textos)) {}
  HRESULT LeClassificacao(WORD conta, CString& classificacao) const override
  {
    const auto encontrado = textos_.find(conta);
    if (encontrado == textos_.end())
      return E_FAIL;
    classificacao = encontrado->second;
    return S_OK;
  }

 private:
  std::map<WORD, CString> textos_;
};

class CDadosClassificacaoTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs on an object that
  // failed to initialise. Name and company repeat those given to roteiro_.
  void SetUp() override { ASSERT_EQ(dados_.Inicializa("EMPRESA01", 1, 0, 0, 0, 0), S_OK); }
  // Without the last two arguments the account gets one relationship whose prefix is "1". Only the
  // test that loads a holder needs more than that.
  void Script(WORD conta, std::vector<ParcelaRateio> parcelas, WORD relacionamentos = 1,
              std::vector<CString> prefixos = {"1"})
  {
    RoteiroConta roteiro;
    roteiro.parcelas = std::move(parcelas);
    roteiro.relacionamentos = relacionamentos;
    roteiro.prefixos = std::move(prefixos);
    roteiro_.DefineConta(conta, roteiro);
  }

  // Declared before dados_, so the script exists before the object under test is built and is
  // destroyed after it.
  RoteiroRateio roteiro_{"EMPRESA01", 1};
  CDadosClassificacao dados_;
};

// The shares are 33.33, 33.33 and 33.34 of 100. The second amount, 10, follows the same
// proportions: 3.333 and 3.334 would all round to 3.33 and lose a cent. The third line closes the
// group, so it takes what remains, 10 - 6.66 = 3.34.
TEST_F(CDadosClassificacaoTest, TheLineThatClosesAGroupAbsorbsTheRoundedCent)
{
  Script(310, {ParcelaRateio::Valor(1, CyDe(333300)), ParcelaRateio::Valor(2, CyDe(333300)),
               ParcelaRateio::Valor(3, CyDe(333400))});
  ASSERT_EQ(dados_.AdicionaConta(Linha(100 * kUm, 10 * kUm), 0, true, "", true), S_OK);
  EXPECT_EQ(Valores(dados_.GetConta(0).Gerenciais()),
            (std::vector<Par>{{333300, 33300}, {333300, 33300}, {333400, 33400}}));
  EXPECT_EQ(Donos(dados_.GetConta(0).Gerenciais()), (std::vector<LONG>{1, 1, 1}));
}

TEST_F(CDadosClassificacaoTest, ANegativeLineIsSplitWithItsSign)
{
  Script(310, {ParcelaRateio::Percentual(1, CyDe(60 * kUm)), ParcelaRateio::Percentual(2, CyDe(40 * kUm))});
  ASSERT_EQ(dados_.AdicionaConta(Linha(-100 * kUm, -50 * kUm), 0, true, "", true), S_OK);
  EXPECT_EQ(Valores(dados_.GetConta(0).Gerenciais()),
            (std::vector<Par>{{-60 * kUm, -30 * kUm}, {-40 * kUm, -20 * kUm}}));
  EXPECT_EQ(dados_.GetConta(0).GetValor().int64, -100 * kUm);
  // The library is given the positive amount 100. The minus sign is put back on the resulting
  // lines, so 60 percent becomes -60 and, for the second amount, -30.
  EXPECT_EQ(roteiro_.Estado().ChamadasSetConta().at(0).valorBase.int64, 100 * kUm);
}

// With the last argument false the library receives vValorNota, here 40, as its base. Both amounts
// are still split: half of 100 gives 50 and half of 40 gives 20 on each line.
TEST_F(CDadosClassificacaoTest, TheBaseFlagChoosesTheAmountTheLibrarySplits)
{
  Script(310, {ParcelaRateio::Percentual(1, CyDe(50 * kUm)), ParcelaRateio::Percentual(2, CyDe(50 * kUm))});
  ASSERT_EQ(dados_.AdicionaConta(Linha(100 * kUm, 40 * kUm), 0, true, "", false), S_OK);
  EXPECT_EQ(roteiro_.Estado().ChamadasSetConta().at(0).valorBase.int64, 40 * kUm);
  EXPECT_EQ(Valores(dados_.GetConta(0).Gerenciais()), (std::vector<Par>{{50 * kUm, 20 * kUm}, {50 * kUm, 20 * kUm}}));
}

TEST_F(CDadosClassificacaoTest, The252ndAccountIsRefusedWithTheLimitStatus)
{
  for (int i = 0; i < 251; ++i)
    ASSERT_EQ(dados_.AdicionaConta(Linha(kUm, 0), 0, false, "", true), S_OK) << i;
  EXPECT_EQ(dados_.AdicionaConta(Linha(kUm, 0), 0, false, "", true), CDadosClassificacao::LIMITE_CONTAS);
  tagRegContabilidade_ps lancamento{};
  EXPECT_EQ(dados_.AdicionaLancamento(lancamento, true, true), 264394);
  // Neither refused call, by account or by entry, may leave anything behind in the list.
  EXPECT_EQ(dados_.GetNumeroContas(), 251);
}

TEST_F(CDadosClassificacaoTest, LoadingAHolderBeyondTheLimitReportsIt)
{
  // The lines past the 251st were dropped and the load answered success.
  std::vector<REG_ZR_CONTABIL> linhas(252, Linha(kUm, 0));
  // 252 is the smallest count above the limit of 251. No management lines are passed, so only the
  // number of accounts can cause the status.
  EXPECT_EQ(dados_.SetContas(252, linhas.data(), 0, nullptr, false), CDadosClassificacao::LIMITE_CONTAS);
}

TEST_F(CDadosClassificacaoTest, AddingThroughAlteraContaIgnoresComplementAndBase)
{
  Script(310, {ParcelaRateio::Percentual(1, CyDe(100 * kUm))});
  // Index -1 means add instead of change. On this path the text is dropped and the base stays
  // vValor: the recorded base is 100, although the false flag would otherwise select 30.
  ASSERT_EQ(dados_.AlteraConta(-1, Linha(100 * kUm, 30 * kUm), 0, true, "ignorado", false), S_OK);
  EXPECT_TRUE(dados_.GetDescricaoItem(0).IsEmpty());
  EXPECT_EQ(roteiro_.Estado().ChamadasSetConta().at(0).valorBase.int64, 100 * kUm);
}

TEST_F(CDadosClassificacaoTest, ChangingAnAccountStartsTheLibraryFromItsLines)
{
  ASSERT_EQ(dados_.AdicionaConta(Linha(100 * kUm, 0), 0, false, "", true), S_OK);
  ASSERT_EQ(dados_.AdicionaConta(Linha(50 * kUm, 0, 320), 0, false, "", true), S_OK);
  REG_ZR_GERENCIAL gerencial{};
  gerencial.vValor = CyDe(50 * kUm);
  gerencial.iConta = 320;
  gerencial.iContaGerencial = 8;
  // The line goes straight into the second account without a library call, so the test knows
  // exactly what that account holds before the change.
  dados_.GetConta(1).AdicionaGerencial(gerencial);

  ASSERT_EQ(dados_.AlteraConta(1, Linha(50 * kUm, 0, 320), 0, true, "novo", true), S_OK);
  // The two additions passed false for the apportionment flag and made no library call, so entry 0
  // belongs to AlteraConta. It carries the one line already held by the changed account,
  // management account 8.
  const ChamadaSetConta chamada = roteiro_.Estado().ChamadasSetConta().at(0);
  ASSERT_EQ(chamada.linhas.size(), 1u);
  EXPECT_EQ(+chamada.linhas[0].iContaGerencial, 8);
  // The line was added with its owner at zero. After the change it carries 2, the one-based number
  // of the account at index 1.
  EXPECT_EQ(Donos(dados_.GetConta(1).Gerenciais()), (std::vector<LONG>{2}));
  EXPECT_EQ(dados_.GetDescricaoItem(1), CString("novo"));
}

// The three accounts own one line each, numbered 1, 2 and 3. Once the first is removed, the
// remaining owners must become 1 and 2; left at 2 and 3 they would no longer match the positions
// in the list.
TEST_F(CDadosClassificacaoTest, RemovingAnAccountRenumbersTheOwningLinesAfterIt)
{
  Script(310, {ParcelaRateio::Percentual(1, CyDe(100 * kUm))});
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(dados_.AdicionaConta(Linha(10 * kUm, 0), 0, true, "", true), S_OK);
  dados_.RemoveConta(0);
  EXPECT_EQ(Donos(dados_.Gerenciais(false)), (std::vector<LONG>{1, 2}));
}

// Three equal lines of 10 share a new total of 10. Each third is 3.3333 and rounds to 3.33, and
// the last line takes 10 - 6.66 = 3.34, so the total is kept. The result goes into the CContaFin.
TEST_F(CDadosClassificacaoTest, ReapportioningTenOverThreeLinesGivesTheCentToTheLast)
{
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(dados_.AdicionaConta(Linha(10 * kUm, 0), 0, false, "", true), S_OK);
  CContaFin conta;
  dados_.ClassificaValor(CyDe(10 * kUm), conta, false, 0);
  ASSERT_EQ(conta.GetQtdeContabeis(), 3);
  std::vector<LONGLONG> valores;
  for (WORD i = 0; i < 3; ++i)
    valores.push_back(CY(conta.GetContabeis()[i].vValor).int64);
  EXPECT_EQ(valores, (std::vector<LONGLONG>{33300, 33300, 33400}));
  EXPECT_EQ(dados_.GetConta(0).GetValor().int64, 10 * kUm);  // the list is not changed
}

TEST_F(CDadosClassificacaoTest, ReapportioningKeepsEachManagementGroupEqualToItsLine)
{
  // The shares are 33.3333 and 66.6667 percent, chosen so that both need rounding. Only the sum is
  // checked, since the rule is that a group adds up to its accounting line, wherever the odd cent
  // lands.
  Script(310, {ParcelaRateio::Percentual(1, CyDe(333333)), ParcelaRateio::Percentual(2, CyDe(666667))});
  ASSERT_EQ(dados_.AdicionaConta(Linha(30 * kUm, 0), 0, true, "", true), S_OK);
  CContaFin conta;
  dados_.ClassificaValor(CyDe(10 * kUm), conta, false, 0);
  ASSERT_EQ(conta.GetQtdeGerenciais(), 2);
  const LONGLONG soma = CY(conta.GetGerenciais()[0].vValor).int64 + CY(conta.GetGerenciais()[1].vValor).int64;
  EXPECT_EQ(soma, 10 * kUm);
  EXPECT_EQ(CY(conta.GetContabeis()[0].vValor).int64, 10 * kUm);
}

TEST_F(CDadosClassificacaoTest, ConsolidationMergesByManagementAccountAndOrdersByBlock)
{
  // Account 1 (100): 60 on 11 and 40 on 12 close block 1; then 100 on 11 in block 2.
  ASSERT_EQ(dados_.AdicionaConta(Linha(100 * kUm, 0), 0, false, "", true), S_OK);
  ASSERT_EQ(dados_.AdicionaConta(Linha(50 * kUm, 0), 0, false, "", true), S_OK);
  REG_ZR_CONTABIL automatica = Linha(5 * kUm, 0);
  // The value 3 marks the line as automatic. Consolidation skips its management lines, while the
  // plain list still counts them, hence 3 against 5 below.
  automatica.cAuxiliar = 3;
  ASSERT_EQ(dados_.AdicionaConta(automatica, 0, false, "", true), S_OK);
  const auto Adiciona = [this](int conta, LONGLONG valor, WORD contaGerencial) {
    REG_ZR_GERENCIAL gerencial{};
    gerencial.vValor = CyDe(valor);
    gerencial.iContaGerencial = contaGerencial;
    dados_.GetConta(conta).AdicionaGerencial(gerencial);
  };
  // The order of these calls matters. 60 and 40 reach the account's 100 and so end the first
  // block, which puts the following 100 on account 13 in the second.
  Adiciona(0, 60 * kUm, 11);
  Adiciona(0, 40 * kUm, 12);
  Adiciona(0, 100 * kUm, 13);
  Adiciona(1, 50 * kUm, 12);
  Adiciona(2, 5 * kUm, 14);  // automatic line: left out

  const std::vector<REG_ZR_GERENCIAL> consolidadas = dados_.Gerenciais(true);
  ASSERT_EQ(consolidadas.size(), 3u);
  EXPECT_EQ(dados_.GetQtdeGerenciais(true), 3);
  EXPECT_EQ(dados_.GetQtdeGerenciais(false), 5);
  struct Esperada {
    WORD contaGerencial;
    BYTE sequencia;
    LONGLONG valor;
  };
  // Management account 12 appears in two accounting lines, so its 40 and 50 merge into 90. Both
  // lines of block 1 come before the line of block 2.
  const Esperada esperadas[] = {{11, 1, 60 * kUm}, {12, 1, 90 * kUm}, {13, 2, 100 * kUm}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(+consolidadas[i].iContaGerencial, esperadas[i].contaGerencial) << i;
    EXPECT_EQ(+consolidadas[i].cSequencia, esperadas[i].sequencia) << i;
    EXPECT_EQ(CY(consolidadas[i].vValor).int64, esperadas[i].valor) << i;
  }
}

// Account 310 has two relationships, and each must be filled up to 100. The texts starting with
// "1" supply 60 + 40 and the one starting with "2" supplies 100, so all three lines attach.
TEST_F(CDadosClassificacaoTest, LoadingAHolderAttachesTheLinesOfEachRelationshipPrefix)
{
  const LeitorFixo leitor({{11, "1.01"}, {12, "1.02"}, {21, "2.01"}});
  dados_.SetLeitorContaGerencial(&leitor);
  Script(310, {}, 2, {"1", "2"});
  const REG_ZR_CONTABIL linhas[] = {Linha(100 * kUm, 0), Linha(30 * kUm, 0, 320)};
  std::vector<REG_ZR_GERENCIAL> gerenciais;
  for (auto [conta, contaGerencial, valor] : {std::tuple{310, 11, 60}, {310, 12, 40}, {310, 21, 100}, {320, 11, 30}}) {
    REG_ZR_GERENCIAL gerencial{};
    gerencial.iConta = static_cast<WORD>(conta);
    gerencial.iContaGerencial = static_cast<WORD>(contaGerencial);
    gerencial.vValor = CyDe(valor * kUm);
    // No account here has the number 9. The load has to replace it with the real owner, which the
    // check for 1, 1, 1 proves.
    gerencial.lLinha = 9;
    gerenciais.push_back(gerencial);
  }
  ASSERT_EQ(dados_.SetContas(2, linhas, 4, gerenciais.data(), false), S_OK);
  std::vector<WORD> contas;
  for (const REG_ZR_GERENCIAL& gerencial : dados_.GetConta(0).Gerenciais())
    contas.push_back(WORD{gerencial.iContaGerencial});
  EXPECT_EQ(contas, (std::vector<WORD>{11, 12, 21}));
  EXPECT_EQ(Donos(dados_.GetConta(0).Gerenciais()), (std::vector<LONG>{1, 1, 1}));
  EXPECT_FALSE(dados_.GetConta(1).PossuiGerencial());  // 320 has no relationship
}

TEST_F(CDadosClassificacaoTest, AHolderRoundTripKeepsComplementsAndLines)
{
  Script(310, {ParcelaRateio::Percentual(1, CyDe(100 * kUm))});
  ASSERT_EQ(dados_.AdicionaConta(Linha(10 * kUm, 0), 500, true, "Frete", true), S_OK);
  CContaFin conta;
  dados_.GetContaFin(conta);
  EXPECT_EQ(conta.GetData(), 500);
  EXPECT_EQ(conta.GetQtdeGerenciais(), 1);
  // This object is filled without a call to Inicializa, so the complement it returns can only have
  // come from the holder.
  CDadosClassificacao outro;
  ASSERT_EQ(outro.SetContaFin(conta), S_OK);
  EXPECT_EQ(outro.GetDescricaoItem(0), CString("Frete"));
  EXPECT_TRUE(outro.PossuiComplemento());
}

// The script would give account 310 a full line if the library were asked, so an account without
// lines shows that it was not. A line added by hand must then survive AlteraConta, even with the
// apportionment flag set, and no call may be recorded.
TEST(CDadosClassificacao, WithoutConnectionAccountsTakeNoLinesAndChangesKeepThem)
{
  struct Caso {
    const char* nome;
    const char* conexao;
    WORD empresa;
  };
  const Caso casos[] = {{"empty name", "", 1}, {"company 0", "EMPRESA01", 0}};
  for (const Caso& caso : casos) {
    RoteiroRateio roteiro(caso.conexao, caso.empresa);
    RoteiroConta conta;
    conta.parcelas = {ParcelaRateio::Percentual(1, CyDe(100 * kUm))};
    roteiro.DefineConta(310, conta);
    CDadosClassificacao dados;
    dados.Inicializa(caso.conexao, caso.empresa, 0, 0, 0, 0);
    ASSERT_EQ(dados.AdicionaConta(Linha(kUm, 0), 0, true, "", true), S_OK) << caso.nome;
    EXPECT_FALSE(dados.GetConta(0).PossuiGerencial()) << caso.nome;
    REG_ZR_GERENCIAL gerencial{};
    gerencial.iContaGerencial = 4;
    dados.GetConta(0).AdicionaGerencial(gerencial);
    ASSERT_EQ(dados.AlteraConta(0, Linha(2 * kUm, 0), 0, true, "", true), S_OK) << caso.nome;
    EXPECT_EQ(dados.GetConta(0).GetQtdeGerenciais(), 1) << caso.nome;
    EXPECT_TRUE(roteiro.Estado().ChamadasSetConta().empty()) << caso.nome;
  }
}

// The library's status must reach the caller unchanged, and the account must not stay in the list
// without its apportionment.
TEST(CDadosClassificacao, ALibraryFailureLeavesTheListAsItWas)
{
  RoteiroRateio roteiro("EMPRESA01", 1);
  RoteiroConta conta;
  conta.statusSetConta = E_ACCESSDENIED;
  roteiro.DefineConta(310, conta);
  CDadosClassificacao dados;
  ASSERT_EQ(dados.Inicializa("EMPRESA01", 1, 0, 0, 0, 0), S_OK);
  EXPECT_EQ(dados.AdicionaConta(Linha(kUm, 0), 0, true, "", true), E_ACCESSDENIED);
  EXPECT_EQ(dados.GetNumeroContas(), 0);
}

TEST(CDadosClassificacao, AnOverlongConnectionNameIsRefused)
{
  // The name was copied unbounded into a 24-byte block.
  CDadosClassificacao dados;
  EXPECT_EQ(dados.Inicializa("CONEXAO_COM_VINTE_E_QUATRO", 1, 0, 0, 0, 0), E_INVALIDARG);
  // This name has 23 characters, which with the terminator fill 24 bytes exactly; the refused one
  // has 26. The same object accepts a name after a refusal.
  EXPECT_EQ(dados.Inicializa("CONEXAO_COM_VINTE_E_TRE", 1, 0, 0, 0, 0), S_OK);
}

TEST(CDadosClassificacao, ObjectsWithDifferentConnectionsDoNotInterfere)
{
  // One process-wide connection made every object apportion with the last one initialised.
  RoteiroRateio roteiroA("EMPRESA_A", 1);
  RoteiroRateio roteiroB("EMPRESA_B", 2);
  RoteiroConta contaA;
  contaA.parcelas = {ParcelaRateio::Percentual(11, CyDe(100 * kUm))};
  roteiroA.DefineConta(310, contaA);
  RoteiroConta contaB;
  contaB.parcelas = {ParcelaRateio::Percentual(22, CyDe(100 * kUm))};
  roteiroB.DefineConta(310, contaB);

  CDadosClassificacao a;
  CDadosClassificacao b;
  ASSERT_EQ(b.Inicializa("EMPRESA_B", 2, 0, 0, 0, 0), S_OK);
  // Initialised after b on purpose: with a shared connection, b would then apportion through
  // company 1 and get 11 instead of 22.
  ASSERT_EQ(a.Inicializa("EMPRESA_A", 1, 0, 0, 0, 0), S_OK);
  ASSERT_EQ(b.AdicionaConta(Linha(kUm, 0), 0, true, "", true), S_OK);
  ASSERT_EQ(a.AdicionaConta(Linha(kUm, 0), 0, true, "", true), S_OK);
  EXPECT_EQ(+a.GetConta(0).GetGerencial(0).iContaGerencial, 11);
  EXPECT_EQ(+b.GetConta(0).GetGerencial(0).iContaGerencial, 22);

  // A report thread of another company shows its own apportionment.
  WORD mostrada = 0;
  // A failed ASSERT inside the lambda ends only the lambda, not the test. The missing query would
  // then show up in the count checked after the join.
  std::thread outra([&] {
    CDadosClassificacao dados;
    ASSERT_EQ(dados.Inicializa("EMPRESA_B", 2, 0, 0, 0, 0), S_OK);
    ASSERT_EQ(dados.AdicionaConta(Linha(kUm, 0), 0, true, "", true), S_OK);
    dados.GetConta(0).ConsultaGerencial(true);
  });
  // The join must come before the recorded queries are read, because nothing else orders the two
  // threads.
  outra.join();
  a.GetConta(0).ConsultaGerencial(true);
  ASSERT_EQ(roteiroB.Estado().Consultas().size(), 1u);
  mostrada = roteiroA.Estado().Consultas().at(0).linhas.at(0).iContaGerencial;
  EXPECT_EQ(mostrada, 11);
}

}  // namespace
