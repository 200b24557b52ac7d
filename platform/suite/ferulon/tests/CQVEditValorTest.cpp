/*
 * Checks the money edit: how an amount becomes text, how text becomes an amount, and which
 * keystrokes are accepted. Amounts are CY values, whole numbers of ten-thousandths, so 12345000
 * stands for 1.234,50. The text has two forms, without thousands separators while the field has
 * the focus and grouped once it is left. The decimals setting governs both directions, and the
 * free functions tested near the end apply the same text rules without a window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JanelaTeste.h"
#include "ferulon/CQVEditValor.h"
#include "ferulon/TextoValor.h"

namespace {

// Builds a CY from its raw integer, avoiding floating point: 10000 is one unit.
CY Valor(LONGLONG dezMilesimos)
{
  CY valor{};
  valor.int64 = dezMilesimos;
  return valor;
}

class CQVEditValorTest : public ::testing::Test {
protected:
  void SetUp() override { m_janela.Hospeda(m_edit, "Valor:", ES_RIGHT); }
  std::string Texto() const { return JanelaTeste::Texto(m_edit); }
  // A pair of start and end positions, so a test can compare both at once.
  std::pair<int, int> Selecao() const
  {
    int inicio = 0, fim = 0;
    m_edit.GetSel(inicio, fim);
    return {inicio, fim};
  }

  JanelaTeste m_janela;
  CQVEditValor m_edit;
};

// The text a value field shows for an amount: cut (not rounded) to its
// decimals, thousands grouped away from the focus.
TEST_F(CQVEditValorTest, SetValorCortaAsCasasEFormataForaDoFoco)
{
  // The amount read back comes from the shown text, so cut decimals are lost: 12390 with two
  // decimals shows 1,23 and reads as 12300. Negatives are cut towards zero, and the smallest
  // 64-bit value must format without overflowing.
  const struct {
    int decimais;
    LONGLONG valor;
    const char* texto;
    LONGLONG lido;
  } casos[] = {
      {2, 12345000, "1.234,50", 12345000},
      {2, 12390, "1,23", 12300},
      {2, -12390, "-1,23", -12300},
      {0, 15000, "1", 10000},
      {1, 12345678901234, "1.234.567.890,1", 12345678901000},
      {3, 12345, "1,234", 12340},
      {4, 12345, "1,2345", 12345},
      {2, 0, "0,00", 0},
      {2, -9223372036854775807LL - 1, "-922.337.203.685.477,58", -9223372036854775800LL},
  };
  for (const auto& caso : casos) {
    m_edit.SetDecimais(caso.decimais);
    m_edit.SetValor(Valor(caso.valor));
    EXPECT_EQ(Texto(), caso.texto) << caso.valor;
    EXPECT_EQ(m_edit.GetValor().int64, caso.lido) << caso.texto;
    EXPECT_EQ(m_edit.GetValorComoCurrency().int64, caso.lido) << caso.texto;
  }
}

TEST_F(CQVEditValorTest, ComFocoOValorApareceSemMilharesESelecionado)
{
  MudaFoco(m_edit.m_hWnd);
  m_edit = Valor(12345000);
  EXPECT_EQ(Texto(), "1234,50");
  // The selection 0 to 7 covers all of "1234,50", so the next key replaces it.
  EXPECT_EQ(Selecao(), std::make_pair(0, 7));
}

TEST_F(CQVEditValorTest, SetValorDeUmNumeroPequenoContaAsCasas)
{
  // The WORD overload counts in units of the last decimal, unlike the CY one: 1234 is 12,34 with
  // two decimals, and 5 is 0,005 with three.
  const struct {
    int decimais;
    WORD numero;
    const char* texto;
  } casos[] = {{2, 1234, "12,34"}, {2, 0, "0,00"}, {0, 7, "7"}, {3, 5, "0,005"}};
  for (const auto& caso : casos) {
    m_edit.SetDecimais(caso.decimais);
    m_edit.SetValor(caso.numero);
    EXPECT_EQ(Texto(), caso.texto) << caso.numero;
  }
}

TEST_F(CQVEditValorTest, GetValorLeDoisPontosComoVirgulaEMilharesSemCasas)
{
  // A dot only groups thousands, so "1.234" is 1234 even with no decimals, and a colon reads as
  // the decimal comma. Empty text reads as 0.
  const struct {
    int decimais;
    const char* texto;
    LONGLONG valor;
  } casos[] = {
      {2, "12:5", 125000}, {2, "1.234,56", 12345600}, {0, "1.234", 12340000}, {2, "", 0}, {2, "-3,1", -31000},
  };
  for (const auto& caso : casos) {
    m_edit.SetDecimais(caso.decimais);
    m_edit.SetWindowText(caso.texto);
    EXPECT_EQ(m_edit.GetValor().int64, caso.valor) << caso.texto;
  }
}

TEST_F(CQVEditValorTest, SetDecimaisReescreveOTexto)
{
  m_edit.SetWindowText("1.234,5");
  m_edit.SetDecimais(3);
  EXPECT_EQ(Texto(), "1.234,500");
  // Fewer decimals cut the text and more decimals pad it with zeros; the thousands dots stay as
  // they were.
  m_edit.SetDecimais(1);
  EXPECT_EQ(Texto(), "1.234,5");
  m_edit.SetDecimais(0);
  EXPECT_EQ(Texto(), "1.234");
  EXPECT_EQ(m_edit.GetValor().int64, 12340000);
  // Text set by the program is not cut to the zero decimals in force; the next SetDecimais
  // rewrites it, turning the colon into a comma.
  m_edit.SetWindowText("7:25");
  m_edit.SetDecimais(2);
  EXPECT_EQ(Texto(), "7,25");
}

// What typing leaves in the field, per configuration: refused characters
// leave no trace.
TEST_F(CQVEditValorTest, DigitacaoSegueAsRegrasDoValor)
{
  struct Configuracao {
    int inteiros = 12;
    int decimais = 2;
    bool exceder = false;
    bool negativo = false;
  };
  // The comma is refused with zero decimals, so "12,5" leaves 125. Exceeding the decimals still
  // stops at four, the most a CY can hold. A minus counts only at the start, and a dot only before
  // the comma.
  const struct {
    Configuracao configuracao;
    const char* digitado;
    const char* texto;
  } casos[] = {
      {{}, "1234,567", "1234,56"},
      {{}, "12:5", "12,5"},
      {{}, "1,2,3", "1,23"},
      {{}, "12a3 x", "123"},
      {{}, "1.234,5", "1.234,5"},
      {{}, "1,2.3", "1,23"},
      {{}, "-5", "5"},
      {{.negativo = true}, "-5", "-5"},
      {{.negativo = true}, "5-", "5"},
      {{.negativo = true}, "--5", "-5"},
      {{.inteiros = 8}, "1234567890,12", "12345678,12"},
      {{.inteiros = 14}, "123456789012345", "12345678901234"},
      {{.decimais = 0}, "12,5", "125"},
      {{.exceder = true}, "1,234567", "1,2345"},
      {{.decimais = 4}, "0,123456", "0,1234"},
      {{.decimais = 0, .exceder = true}, "7,125", "7,125"},
  };
  for (const auto& caso : casos) {
    // Emptied before the settings change, because SetDecimais would rewrite the text left by the
    // previous case.
    m_edit.SetWindowText("");
    m_edit.SetInteiros(caso.configuracao.inteiros);
    m_edit.SetDecimais(caso.configuracao.decimais);
    m_edit.SetExcederDecimais(caso.configuracao.exceder);
    m_edit.SetPodeNegativo(caso.configuracao.negativo);
    JanelaTeste::Digita(m_edit, caso.digitado);
    EXPECT_EQ(Texto(), caso.texto) << caso.digitado;
  }
}

TEST_F(CQVEditValorTest, AoSairDoCampoOValorEFormatadoEAoVoltarFicaSelecionado)
{
  JanelaTeste::Digita(m_edit, "1234,5");
  m_janela.SaiDoCampo();
  EXPECT_EQ(Texto(), "1.234,50");
  EXPECT_EQ(m_edit.GetValor().int64, 12345000);

  MudaFoco(m_edit.m_hWnd);
  EXPECT_EQ(Texto(), "1234,50");
  EXPECT_EQ(Selecao(), std::make_pair(0, 7));
  JanelaTeste::Digita(m_edit, "7");
  EXPECT_EQ(Texto(), "7");

  // An emptied field stays empty on leaving instead of turning into 0,00.
  m_edit.SetWindowText("");
  m_janela.SaiDoCampo();
  EXPECT_EQ(Texto(), "");
}

// Dialogs read the field when told it lost the focus: it is formatted by then.
TEST_F(CQVEditValorTest, PaiOuveASaidaDoCampoJaFormatado)
{
  auto& hospedeiro = static_cast<HospedeiroTeste&>(m_janela.Janela());
  JanelaTeste::Digita(m_edit, "9");
  // Drops the notices caused by typing, so that only those of leaving the field are compared.
  hospedeiro.m_comandos.clear();
  m_janela.SaiDoCampo();
  // Formatting changes the text first, hence EN_CHANGE before EN_KILLFOCUS, both already reading
  // 9,00. The final EN_SETFOCUS comes from the control that takes the focus.
  const std::vector<HospedeiroTeste::Comando> esperados = {{EN_CHANGE, "9,00"}, {EN_KILLFOCUS, "9,00"}, {EN_SETFOCUS, ""}};
  EXPECT_EQ(hospedeiro.m_comandos, esperados);
}

TEST_F(CQVEditValorTest, CasasAlemDasPedidasFicamQuandoAceitas)
{
  // The two decimals become a minimum: 5,1 is padded to 5,10, while longer texts keep up to four
  // places.
  m_edit.SetExcederDecimais(TRUE);
  const struct {
    const char* digitado;
    const char* formatado;
  } casos[] = {{"5,123", "5,123"}, {"5,1", "5,10"}, {"1234,56789", "1.234,5678"}};
  for (const auto& caso : casos) {
    m_edit.SetWindowText("");
    JanelaTeste::Digita(m_edit, caso.digitado);
    m_janela.SaiDoCampo();
    EXPECT_EQ(Texto(), caso.formatado) << caso.digitado;
  }
}

TEST_F(CQVEditValorTest, SomenteLeituraRecusaDigitacao)
{
  m_edit.SetValor(Valor(10000));
  m_edit.SetReadOnly(TRUE);
  JanelaTeste::Digita(m_edit, "9");
  EXPECT_EQ(Texto(), "1,00");
  // Read-only stops the keyboard, not the program.
  m_edit.SetValor(Valor(20000));
  EXPECT_EQ(Texto(), "2,00");
}

TEST_F(CQVEditValorTest, PorcentagemTrocaComOSinalQuandoPermitido)
{
  m_edit.SetModo(1, TRUE, FALSE);
  EXPECT_EQ(m_edit.EmModoPercentual(), TRUE);
  m_edit.SetModo(0, TRUE, FALSE);
  EXPECT_EQ(m_edit.EmModoPercentual(), FALSE);

  // Until SetOpcao allows it, the percent sign is refused like any other stray character.
  JanelaTeste::Digita(m_edit, "10%");
  EXPECT_EQ(m_edit.EmModoPercentual(), FALSE);
  EXPECT_EQ(Texto(), "10");

  m_edit.SetOpcao(TRUE, FALSE, FALSE);
  // Once allowed, each sign switches the mode and is never added to the text, which stays "10".
  JanelaTeste::Digita(m_edit, "%");
  EXPECT_EQ(m_edit.EmModoPercentual(), TRUE);
  JanelaTeste::Digita(m_edit, "%");
  EXPECT_EQ(m_edit.EmModoPercentual(), FALSE);
  EXPECT_EQ(Texto(), "10");
}

// The family's text rules, as the module's own value fields use them.
TEST(TextoValor, RegrasDosCamposDeValor)
{
  const struct {
    const char* texto;
    int casas;
    const char* esperado;
  } textos[] = {
      {"1", 2, "1,00"},     {"1,5", 0, "1"},      {"1:5", 3, "1,500"}, {"1,23456", 2, "1,23"},
      {"1.234", 0, "1.234"}, {"", 2, ",00"},       {"-0,5", 1, "-0,5"},
  };
  for (const auto& caso : textos) EXPECT_EQ(TextoComCasas(caso.texto, caso.casas).Texto(), caso.esperado) << caso.texto;

  EXPECT_EQ(CortaCasas(Valor(-12399), 2).int64, -12300);
  // With zero decimals CortaCasas leaves the amount whole, whereas TextoComCasas with zero cuts
  // the text at the comma.
  EXPECT_EQ(CortaCasas(Valor(12399), 0).int64, 12399);
  EXPECT_EQ(CortaCasas(Valor(12399), 4).int64, 12399);
  // The third argument selects the form with the focus, without thousands separators.
  EXPECT_EQ(TextoDoCampoValor(Valor(12345678), 2, true).Texto(), "1234,56");
  EXPECT_EQ(TextoDoCampoValor(Valor(12345678), 2, false).Texto(), "1.234,56");
  EXPECT_EQ(ValorDoCampo("1.234", 0).int64, 12340000);
}

TEST_F(CQVEditValorTest, Retrato)
{
  m_edit.SetValor(Valor(12345678900));
  ConfereRetrato(PASTA_GOLDEN, "valor_formatado", m_janela.Janela().m_hWnd);
  JanelaTeste::Digita(m_edit, "-");
  m_edit.SetPodeNegativo(TRUE);
  JanelaTeste::Digita(m_edit, "-98,7");
  ConfereRetrato(PASTA_GOLDEN, "valor_digitando", m_janela.Janela().m_hWnd);
}

}  // namespace
