// The running-balance builder: balances written after the lines are in
// their final order, per account text, from the opening balances; a
// signed movement field or a credit and a debit field; lines of unknown
// accounts and lines without movement; and a second recomputation that
// starts again from the opening balances.
#include "reportserver/treasury/CMontaRelatorioSaldo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "reportserver/treasury/tests/AmbienteSaldos.h"

namespace {

// Each test sets which fields carry the movement, then hands its lines to Saldos, which registers
// the layout, starts the builder, gives it the balance fields and opening balances, feeds the
// lines cell by cell and generates the report. The balances are read back from the generated file,
// not from the builder. The order of the fields here fixes the cell positions: 121, 123, 125 and
// 128 are the fifth to eighth, read as cells 4 to 7.
constexpr char CAMPOS[] =
    "campo=129|Conta|12|E\ncampo=110|Valor|20|D\ncampo=111|Entradas|20|D\ncampo=112|Saidas|20|D\n"
    "campo=121|Saldo|20|D\ncampo=123|Anterior|20|D\ncampo=125|Disponivel|20|D\ncampo=128|Disp. anterior|20|D\n";

// Amounts are texts as they would stand in the cells; an empty one means no movement in that
// field.
struct Movimento {
  const char* conta;
  const char* valor;
  const char* entrada;
  const char* saida;
};

class CMontaRelatorioSaldoTest : public AmbienteSaldos {
 protected:
  // The balance cells (121, 123, 125, 128) of each line of a run.
  std::vector<std::vector<std::string>> Saldos(CMontaRelatorioSaldo& montador, const std::vector<Movimento>& linhas,
                                               int recalculos = 0)
  {
    Leiaute("MTE", CAMPOS);
    EXPECT_EQ(montador.Inicializa("EMP01", 3, 77, "Empresa", "ZR", "MTE", "saldo.txt", "", 0), S_OK);
    montador.SetCampoConta(129);
    // Each balance column has a pair of fields: 121 after the line and 123 before it for column 0,
    // 125 and 128 for column 1.
    montador.SetCampoSaldo(0, 121);
    montador.SetCampoSaldoAnterior(0, 123);
    montador.SetCampoSaldo(1, 125);
    montador.SetCampoSaldoAnterior(1, 128);
    // The trailing blanks must not matter: this and the next call give the two opening balances of
    // the same account, BCO5.
    montador.AdicionaSaldoInicial("BCO5  ", 0, CY{.int64 = 1000 * REAIS});
    montador.AdicionaSaldoInicial("BCO5", 1, CY{.int64 = 1500 * REAIS});
    // BCO15 gets no opening balance for column 1, which is expected to start from zero.
    montador.AdicionaSaldoInicial("BCO15", 0, CY{.int64 = 0});
    bool primeira = true;
    for (const Movimento& linha : linhas) {
      montador.InicializaLinha();
      for (const auto& [campo, texto] : {std::pair<WORD, const char*>{129, linha.conta}, {110, linha.valor},
                                         {111, linha.entrada}, {112, linha.saida}, {121, ""}, {123, ""},
                                         {125, ""}, {128, ""}}) {
        std::string celula(20, '\0');
        // Replacing exactly as many characters as the text has keeps the cell at 20 bytes, with
        // NULs after the text.
        celula.replace(0, std::strlen(texto), texto);
        montador.Adiciona(celula.data(), 20);
        // The columns are described once, along with the cells of the first line; later lines add
        // only cells.
        if (primeira)
          montador.AdicionaDetalhe(campo, 1, 20, 0, "", TRUE);
      }
      montador.FinalizaLinha();
      primeira = false;
    }
    // These passes come on top of the calculation that a run with none of them already gets.
    for (int i = 0; i < recalculos; ++i)
      montador.OnDepoisOrdenacao(static_cast<int>(linhas.size()));
    EXPECT_EQ(montador.GeraRelatorio(), S_OK);
    std::vector<std::vector<std::string>> saldos;
    for (const std::vector<std::string>& linha : LinhasDeDados(Relatorio("saldo.txt")))
      saldos.push_back({linha.at(4), linha.at(5), linha.at(6), linha.at(7)});
    return saldos;
  }
};

TEST_F(CMontaRelatorioSaldoTest, MovimentoComSinalNoCampoDeValor)
{
  CMontaRelatorioSaldo montador(2);
  montador.SetCampoCredito(110);
  // In column 0, 1000,00 + 100,00 gives 1100,00, then − 30,00 gives 1070,00; the OUTRA line in
  // between leaves BCO5 at 1070,00.
  const std::vector<std::vector<std::string>> esperados = {
      {"1100,00", "1000,00", "1600,00", "1500,00"},
      {"1070,00", "1100,00", "1570,00", "1600,00"},
      {"", "", "", ""},                              // an account with no opening balance
      {"1070,00", "1070,00", "1570,00", "1570,00"},  // no movement: the balance repeats
      {"-250,00", "0,00", "-250,00", "0,00"},
  };
  EXPECT_EQ(Saldos(montador, {{"BCO5", "100,00", "", ""},
                              {"BCO5", "-30,00", "", ""},
                              {"OUTRA", "50,00", "", ""},
                              {"BCO5", "", "", ""},
                              {"BCO15", "-250,00", "", ""}}),
            esperados);
}

TEST_F(CMontaRelatorioSaldoTest, EntradasSomamESaidasSubtraem)
{
  CMontaRelatorioSaldo montador(2);
  montador.SetCampoCredito(111);
  montador.SetCampoDebito(112);
  // 1000,00 + 234,50 = 1234,50, then − 100,00 = 1134,50; column 1 makes the same moves from
  // 1500,00.
  const std::vector<std::vector<std::string>> esperados = {
      {"1234,50", "1000,00", "1734,50", "1500,00"},
      {"1134,50", "1234,50", "1634,50", "1734,50"},
  };
  EXPECT_EQ(Saldos(montador, {{"BCO5", "", "234,50", ""}, {"BCO5", "", "", "100,00"}}), esperados);
}

// Recomputing again used to go on from the balances the last run left.
TEST_F(CMontaRelatorioSaldoTest, RecalculoRecomecaDosSaldosIniciais)
{
  CMontaRelatorioSaldo uma(2);
  uma.SetCampoCredito(110);
  const std::vector<Movimento> linhas = {{"BCO5", "100,00", "", ""}, {"BCO5", "-30,00", "", ""}};
  const auto esperados = Saldos(uma, linhas);
  CMontaRelatorioSaldo duas(2);
  duas.SetCampoCredito(110);
  // A pass that went on from the 1070,00 left by the one before would put 1170,00 in the first
  // line instead of 1100,00.
  EXPECT_EQ(Saldos(duas, linhas, 2), esperados);
}

TEST_F(CMontaRelatorioSaldoTest, ColunaAlemDasExistentesNaoMudaNada)
{
  CMontaRelatorioSaldo montador(2);
  EXPECT_EQ(montador.SetCampoSaldoAnterior(1, 128), 1);
  // With two columns the valid indexes are 0 and 1, so 2 is the first one beyond them.
  EXPECT_EQ(montador.SetCampoSaldoAnterior(2, 999), 2);
}

}  // namespace
