/*
 * Checks an edit that lays typed characters into a mask, and the CPF and CNPJ check digits behind
 * its validation. The fixture starts with the CPF mask; tests that need another call SetMascara,
 * which also lays out again the text already there. The same digit rules are tested directly as
 * free functions at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "JanelaTeste.h"
#include "ferulon/CQVEditMascara.h"
#include "ferulon/DigitosDocumento.h"

namespace {

constexpr const char* MASCARA_CPF = "111.111.111-11";
constexpr const char* MASCARA_CNPJ = "11.111.111/1111-11";

class CQVEditMascaraTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    m_janela.Hospeda(m_documento, "CPF:");
    m_documento.SetMascara(MASCARA_CPF, CQVEditMascara::VERIFICA_CPF);
  }
  std::string Texto() const { return JanelaTeste::Texto(m_documento); }
  std::string SemMascara() const { return m_documento.GetTextoSemMascara().Texto(); }

  JanelaTeste m_janela;
  CQVEditMascara m_documento;
};

TEST_F(CQVEditMascaraTest, DigitosPreenchemAMascaraEOExcessoERecusado)
{
  // The letter is refused and the typed dot is taken as the separator already due, not as a second
  // one.
  JanelaTeste::Digita(m_documento, "111a.444");
  EXPECT_EQ(Texto(), "111.444");
  // Only five places are left, so 77735 fills the mask and the final 99 is dropped.
  JanelaTeste::Digita(m_documento, "7773599");
  EXPECT_EQ(Texto(), "111.444.777-35");
  EXPECT_EQ(SemMascara(), "11144477735");
  EXPECT_TRUE(m_documento.MascaraValida());
}

TEST_F(CQVEditMascaraTest, LetrasSoNaBaseDoCNPJEmMaiusculas)
{
  m_documento.SetMascara(MASCARA_CNPJ, CQVEditMascara::VERIFICA_CNPJ);
  // The x comes when the twelve base places are full; the last two take digits only, so it is
  // refused and 35 completes the number.
  JanelaTeste::Digita(m_documento, "12abc34501dex35");
  EXPECT_EQ(Texto(), "12.ABC.345/01DE-35");
  EXPECT_EQ(SemMascara(), "12ABC34501DE35");
  EXPECT_TRUE(m_documento.MascaraValida());
}

// The mask check the cheque dialogs ask before keeping a document.
TEST_F(CQVEditMascaraTest, ConferenciaDaMascaraEDosDigitos)
{
  // Validity needs a full mask and right check digits. A complete CNPJ checked as a CPF fails,
  // while with SEM_VERIFICACAO a full mask is enough. The text shown may differ from the one
  // given, as the mask adds separators and drops what does not fit.
  const struct {
    const char* mascara;
    int verificacao;
    const char* texto;
    const char* mostrado;
    bool valido;
  } casos[] = {
      {MASCARA_CPF, CQVEditMascara::VERIFICA_CPF, "111.444.777-35", "111.444.777-35", true},
      {MASCARA_CPF, CQVEditMascara::VERIFICA_CPF, "11144477735", "111.444.777-35", true},
      {MASCARA_CPF, CQVEditMascara::VERIFICA_CPF, "111.444.777-36", "111.444.777-36", false},
      {MASCARA_CPF, CQVEditMascara::VERIFICA_CPF, "111.444.777-3", "111.444.777-3", false},
      {MASCARA_CPF, CQVEditMascara::VERIFICA_CPF, "", "", false},
      {MASCARA_CNPJ, CQVEditMascara::VERIFICA_CNPJ, "11.222.333/0001-81", "11.222.333/0001-81", true},
      {MASCARA_CNPJ, CQVEditMascara::VERIFICA_CNPJ, "11222333000181", "11.222.333/0001-81", true},
      {MASCARA_CNPJ, CQVEditMascara::VERIFICA_CNPJ, "11.222.333/0001-80", "11.222.333/0001-80", false},
      {MASCARA_CNPJ, CQVEditMascara::VERIFICA_CNPJ, "12.ABC.345/01DE-35", "12.ABC.345/01DE-35", true},
      {MASCARA_CNPJ, CQVEditMascara::VERIFICA_CNPJ, "12.ABC.345/01DE-36", "12.ABC.345/01DE-36", false},
      {MASCARA_CNPJ, CQVEditMascara::VERIFICA_CNPJ, "12.ABC.345/01DE-3X", "12.ABC.345/01DE-3", false},
      {MASCARA_CNPJ, CQVEditMascara::VERIFICA_CPF, "11.222.333/0001-81", "11.222.333/0001-81", false},
      {"11/11", CQVEditMascara::SEM_VERIFICACAO, "1234", "12/34", true},
  };
  for (const auto& caso : casos) {
    m_documento.SetMascara(caso.mascara, caso.verificacao);
    m_documento.SetWindowText(caso.texto);
    EXPECT_EQ(Texto(), caso.mostrado) << caso.texto;
    EXPECT_EQ(m_documento.MascaraValida(), caso.valido ? TRUE : FALSE) << caso.texto;
  }
}

TEST_F(CQVEditMascaraTest, ApagarTiraOLugarEOSeparadorQueOSegue)
{
  JanelaTeste::Digita(m_documento, "1114");
  EXPECT_EQ(Texto(), "111.4");
  JanelaTeste::Digita(m_documento, "\b");
  EXPECT_EQ(Texto(), "111");
  JanelaTeste::Digita(m_documento, "\b");
  EXPECT_EQ(Texto(), "11");

  m_documento.SetWindowText("11144477735");
  m_documento.SetSel(0, 0);
  // Deleting the first digit moves the other ten one place left, across the separators.
  JanelaTeste::Tecla(m_documento, VK_DELETE);
  EXPECT_EQ(Texto(), "114.447.773-5");
  // Position 4 is just after the first dot, so the 9 becomes the fourth digit and the rest move
  // right: 114 447 773 5 becomes 114 944 777 35.
  m_documento.SetSel(4, 4);
  JanelaTeste::Digita(m_documento, "9");
  EXPECT_EQ(Texto(), "114.944.777-35");
}

TEST_F(CQVEditMascaraTest, OutraMascaraAjustaOTextoMostrado)
{
  m_documento.SetWindowText("11144477735");
  m_documento.SetMascara(MASCARA_CNPJ, CQVEditMascara::VERIFICA_CNPJ);
  // Eleven digits fill the CNPJ mask only up to the third place after the slash, so the document
  // is incomplete.
  EXPECT_EQ(Texto(), "11.144.477/735");
  EXPECT_FALSE(m_documento.MascaraValida());
}

TEST(DigitosDocumento, CPFECNPJPeloModulo11)
{
  // With weights 10 down to 2 the sum is 162; 162 mod 11 is 8, and 11 - 8 gives 3.
  EXPECT_EQ(CalculaDigitoCPF(1, "111444777"), 3);
  EXPECT_EQ(CalculaDigitoCPF(2, "1114447773"), 5);
  EXPECT_EQ(CalculaDigitoCNPJ(1, "112223330001"), 8);
  EXPECT_EQ(CalculaDigitoCNPJ(2, "1122233300018"), 1);
  // A null text yields 0, which is also a possible digit, so the result alone does not tell them
  // apart.
  EXPECT_EQ(CalculaDigitoCNPJ(1, nullptr), 0);
  EXPECT_TRUE(CPFValido("11144477735"));
  EXPECT_FALSE(CPFValido("1114447773A"));
  EXPECT_FALSE(CPFValido("111444777350"));
  EXPECT_TRUE(CNPJValido("11222333000181"));
  EXPECT_TRUE(CNPJValido("12ABC34501DE35"));
  // CNPJValido wants capitals; the edit raises letters while they are typed, but direct callers
  // must do it themselves.
  EXPECT_FALSE(CNPJValido("12abc34501de35"));
}

TEST_F(CQVEditMascaraTest, Retrato)
{
  JanelaTeste::Digita(m_documento, "1114447");
  ConfereRetrato(PASTA_GOLDEN, "mascara_cpf", m_janela.Janela().m_hWnd);
}

}  // namespace
