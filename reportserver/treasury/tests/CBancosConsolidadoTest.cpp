// The consolidated bank balances: the figures of each account against a
// hand computation, the account list with and without `cSituacao`, the
// credit limit of accounts whose branches the user may not use, the total
// line, the warning on entries before an opening date; and every failure
// answered as a failure, with no file.
#include "reportserver/treasury/CBancosConsolidado.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "brastiel/GravaRelatorio.h"
#include "brastiel/Leiaute.h"

#include "reportserver/treasury/tests/AmbienteFalhasSaldos.h"
#include "servers/mestres/ServidorUsuario.h"

namespace {

constexpr char ARQUIVO[] = "saldos.txt";

class CBancosConsolidadoTest : public AmbienteFalhasSaldos {
 protected:
  // Runs the report in this process on the request; its answer.
  HRESULT Executa(PedidoSaldos& pedido, const char* empresa = EMPRESA_SALDOS)
  {
    CBancosConsolidado relatorio;
    relatorio.Inicializa(empresa, pedido.reg.iUsuario, pedido.reg.lNumeroSessao);
    return relatorio.BancosConsolidado(pedido.reg.bsRazaoSocial.Resolve(), pedido.reg.bsArquivo.Resolve(),
                                       pedido.reg, pedido.reg.bsContas.Resolve());
  }

  // The data lines of a run that must succeed.
  template <class Ajuste>
  Linhas Saldos(Ajuste&& ajusta)
  {
    PedidoSaldos pedido(16, u"saldos.txt");
    ajusta(pedido);
    EXPECT_EQ(Executa(pedido), S_OK);
    return LinhasDeDados(Relatorio(ARQUIVO));
  }
  Linhas Saldos() { return Saldos([](PedidoSaldos&) {}); }

  // The first cell of each line.
  static std::vector<std::string> Titulos(const Linhas& linhas)
  {
    std::vector<std::string> titulos;
    for (const std::vector<std::string>& linha : linhas)
      titulos.push_back(linha.at(0));
    return titulos;
  }
};

const std::vector<std::string> CINCO = {"BCO5 - 1234-5 - Banco Cinco - 0001", "1.100,00", "250,00", "380,00",
                                        "970,00", "500,00", "1.470,00"};
// Its branch is not the user's: no opening balance, no limit.
const std::vector<std::string> QUINZE = {"BCO15 - 9876-0 - Banco Quinze - 0002", "0,00", "300,00", "0,00",
                                         "300,00", "0,00", "300,00"};
// Branch 1200 has no flag in the user's table: not enabled.
const std::vector<std::string> CINQUENTA_E_UM = {"BCO51 -  - Banco Cinquenta e Um - ", "0,00", "40,00", "0,00",
                                                 "40,00", "0,00", "40,00"};

// The accountant's figures: 5 opens with 1.000,00 and the 100,00 of
// February, takes 250,00 in and pays 80,00 and a 300,00 transfer to 15 in
// March; 51 receives 40,00; April's payment is after the period.
TEST_F(CBancosConsolidadoTest, CadaContaComSaldoAnteriorMovimentoLimiteETotal)
{
  const Linhas linhas = Saldos();
  const Linhas esperadas = {CINCO, QUINZE, CINQUENTA_E_UM,
                            {"TOTAL:", "1.100,00", "590,00", "380,00", "1.310,00", "500,00", "1.810,00"}};
  EXPECT_EQ(linhas, esperadas);
}

TEST_F(CBancosConsolidadoTest, ListaDeContasEscolheOuExcluiPelaVirgula)
{
  const struct {
    const char* caso;
    BYTE situacao;
    const char16_t* contas;
    std::vector<std::string> titulos;
  } casos[] = {
      {"sem lista: todas", 0, u"", {CINCO[0], QUINZE[0], CINQUENTA_E_UM[0], "TOTAL:"}},
      {"sem lista, excluindo: todas", 1, u"", {CINCO[0], QUINZE[0], CINQUENTA_E_UM[0], "TOTAL:"}},
      {"5 não é 15 nem 51", 0, u"5,", {CINCO[0], "TOTAL:"}},
      {"duas contas", 0, u"15,51,", {QUINZE[0], CINQUENTA_E_UM[0], "TOTAL:"}},
      {"excluindo 5", 1, u"5,", {QUINZE[0], CINQUENTA_E_UM[0], "TOTAL:"}},
      {"sem a vírgula final nada casa", 0, u"5", {"TOTAL:"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    const Linhas linhas = Saldos([&](PedidoSaldos& p) {
      p.reg.cSituacao = caso.situacao;
      p.Contas(caso.contas);
    });
    EXPECT_EQ(Titulos(linhas), caso.titulos);
  }
}

// The total sums only the lines printed; with every account filtered out it
// is a line of zeros, and the report still succeeds.
TEST_F(CBancosConsolidadoTest, TotalSomaSoAsContasImpressas)
{
  EXPECT_EQ(Saldos([](PedidoSaldos& p) { p.Contas(u"5,51,"); }).back(),
            (std::vector<std::string>{"TOTAL:", "1.100,00", "290,00", "380,00", "1.010,00", "500,00", "1.510,00"}));
  EXPECT_EQ(Saldos([](PedidoSaldos& p) { p.Contas(u"99,"); }),
            (Linhas{{"TOTAL:", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}}));
}

TEST_F(CBancosConsolidadoTest, AvisoDosLancamentosAnterioresAoSaldoInicialDepoisDoTotal)
{
  {
    FixtureContasBancarias bancos(Caminho(), EMPRESA_SALDOS);
    _REG_BANCO_ps banco = Banco("Banco Cinquenta e Um", "", "", 0, 70);
    banco.dataInicio = D(15, 3);  // the entry of 12/03 is before it
    bancos.Conta(51, banco);
  }
  Saldos();
  const std::string relatorio = Relatorio(ARQUIVO);
  const std::size_t total = relatorio.find("D|TOTAL:|");
  const std::size_t aviso =
      relatorio.find("Existe(m) lançamento(s) anterior(es) a data do saldo inicial não considerados neste relatório.");
  ASSERT_NE(total, std::string::npos);
  ASSERT_NE(aviso, std::string::npos);
  EXPECT_LT(total, aviso);
}

TEST_F(CBancosConsolidadoTest, SemLancamentosNadaAImprimirESemArquivo)
{
  PedidoSaldos pedido(16, u"saldos.txt");
  EXPECT_EQ(Executa(pedido, "EMP02"), SALDOS_SEM_MOVIMENTO);
  EXPECT_FALSE(Gerado(ARQUIVO));
}

// Each failure ends the report with its own result and leaves no file: never
// an empty report answered as a success.
TEST_F(CBancosConsolidadoTest, FalhasSaoRespondidasComoFalhasSemArquivo)
{
  ConfereFalhas(
      {16, u"saldos.txt", u"../saldos.txt", [this](PedidoSaldos& p) { return Executa(p); }, {},
       [this] { std::filesystem::remove(m_pasta.Raiz() + "/leiautes/SCB.lay"); }},
      {{"leiaute ilegível", [this](PedidoSaldos&) { Leiaute("SCB", "campo=101\n"); }, ERRO_ARQUIVO_LEIAUTE},
       {"filiais do usuário ilegíveis",
        [](PedidoSaldos&) {
          Falhas::DoProcesso().FalhaNaChamada(SERVIDOR_USUARIO, "BuscaFiliaisAtivas", E_ACCESSDENIED);
        },
        E_ACCESSDENIED}});
}

}  // namespace
