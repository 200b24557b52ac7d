// The withholding return's text: a year of three beneficiaries against a
// file written by hand from the record tables, and the rules that decide
// the line kinds and their amounts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/Datas.h"
#include "reportserver/accounting/ArquivoDIRF.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

constexpr LONGLONG REAIS = 10000;

DeclaranteDIRF Declarante()
{
  DeclaranteDIRF d;
  d.cnpj = "12.345.678/0001-95";
  d.razaoSocial = "Travessol Comercio Ltda";
  d.tipoPessoa = 'J';
  d.cpfResponsavel = "111.222.333-44";
  d.cpfContato = "555.666.777-88";
  d.nomeContato = "Maria da Silva";
  d.ddd = "(11)";
  d.telefone = "3333-4444";
  d.ramal = "12";
  d.fax = "3333-5555";
  d.email = "fiscal@travessol.com.br";
  return d;
}

ItemRetencao Item(LONG cfrt, const char* codigo, WORD data, LONGLONG base, LONGLONG imposto)
{
  ItemRetencao item;
  item.cfrt = cfrt;
  item.codigo = codigo;
  item.data = data;
  item.base.int64 = base;
  item.imposto.int64 = imposto;
  return item;
}

// Positions (from 1) of the three amounts of a month on a type-2 or type-3 record.
std::string Mes(const std::string& registro, int mes) { return registro.substr(102 + (mes - 1) * 45, 45); }

std::vector<std::string> Registros(const std::string& texto)
{
  std::vector<std::string> registros;
  for (std::size_t inicio = 0; inicio < texto.size();) {
    const std::size_t fim = texto.find("\r\n", inicio);
    registros.push_back(texto.substr(inicio, fim - inicio));
    inicio = fim + 2;
  }
  return registros;
}

std::string Valores(LONGLONG a, LONGLONG b, LONGLONG c)
{
  const auto campo = [](LONGLONG centavos) {
    std::string texto = std::to_string(centavos);
    return std::string(15 - texto.size(), '0') + texto;
  };
  return campo(a) + campo(b) + campo(c);
}

// A natural person with deductions in March and a corrected value in May,
// another with income only, and a legal entity of another code with an
// amount below one cent.
TEST(ArquivoDIRFTest, AnoDeTresBeneficiariosIgualAoArquivoFeitoAMao)
{
  CTotaisRetencao totais(PeriodoTotais::MesAno);
  ItemRetencao marco = Item(7, "0588", MontaData(10, 3, 2009), 3000 * REAIS, 45 * REAIS);
  marco.d1.int64 = marco.deducoes.int64 = 1895900;  // 189,59
  totais.Adiciona(marco, 'F');
  ItemRetencao maio = Item(7, "0588", MontaData(15, 5, 2009), 35005678, 601234);
  maio.d4.int64 = maio.deducoes.int64 = 10 * REAIS;
  totais.Adiciona(maio, 'F');
  totais.Adiciona(Item(3, "0588", MontaData(5, 1, 2009), 6500 * REAIS, 0), 'F');
  totais.Adiciona(Item(5, "1708", MontaData(28, 2, 2009), 10000 * REAIS, 150 * REAIS), 'J');
  totais.Adiciona(Item(5, "1708", MontaData(1, 12, 2009), 90, 99), 'J');

  std::vector<BeneficiarioDIRF> beneficiarios = {
      {"1708", 5, 'J', "11.111.111/0001-11", "Construtora Alfa S.A."},
      {"0588", 3, 'F', "987.654.321-00", "Benedita Souza"},
      {"0588", 7, 'F', "123.456.789-09", "Joaquim Jose da Silva Xavier Tiradentes de Vila Rica e Minas Gerais"},
  };
  std::sort(beneficiarios.begin(), beneficiarios.end(), AntesNoArquivo);
  const std::string texto = MontaArquivoDIRF(Declarante(), {2009, true}, beneficiarios, totais, {});
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/dirf-2009.txt", texto));
}

// The deductions of the invoice a settlement stored stand in for the
// beneficiary's own on the detail lines and in the code's sum.
TEST(ArquivoDIRFTest, NotaGuardadaSubstituiAsDeducoes)
{
  CTotaisRetencao totais(PeriodoTotais::MesAno);
  ItemRetencao abril = Item(9, "0588", MontaData(1, 4, 2009), 2000 * REAIS, 20 * REAIS);
  abril.d1.int64 = abril.deducoes.int64 = 50 * REAIS;
  totais.Adiciona(abril, 'F');
  NotasGuardadas notas;
  notas[{MontaMesAno(4, 2009), 9}] = {CY{.int64 = 70 * REAIS}, CY{.int64 = 5 * REAIS}, CY{}, CY{.int64 = 2 * REAIS}};
  const std::vector<BeneficiarioDIRF> beneficiarios = {{"0588", 9, 'F', "12345678909", "Ana"}};
  const std::vector<std::string> r =
      Registros(MontaArquivoDIRF(Declarante(), {2009, true}, beneficiarios, totais, notas));
  ASSERT_EQ(r.size(), 5u);  // header, kinds 0, 1 and 2, the code's record
  EXPECT_EQ(r[1].substr(688, 1), "0");
  EXPECT_EQ(Mes(r[1], 4), Valores(200000, 0, 2000));
  EXPECT_EQ(r[2].substr(688, 1), "1");
  EXPECT_EQ(Mes(r[2], 4), Valores(7000, 500, 0));
  EXPECT_EQ(r[3].substr(688, 1), "2");
  EXPECT_EQ(Mes(r[3], 4), Valores(200, 0, 0));
  EXPECT_EQ(r[4].substr(27, 8), "00000003");
  EXPECT_EQ(Mes(r[4], 4), Valores(200000, 7700, 2000));
}

// Before 2007 every beneficiary has one line, with the deductions in it,
// and the header's indicator is blank.
TEST(ArquivoDIRFTest, AntesDe2007UmaLinhaPorBeneficiario)
{
  CTotaisRetencao totais(PeriodoTotais::MesAno);
  ItemRetencao item = Item(9, "0588", MontaData(1, 8, 2006), 2000 * REAIS, 20 * REAIS);
  item.d1.int64 = item.deducoes.int64 = 50 * REAIS;
  totais.Adiciona(item, 'F');
  const std::vector<BeneficiarioDIRF> beneficiarios = {{"0588", 9, 'F', "12345678909", "Ana"}};
  const std::vector<std::string> r =
      Registros(MontaArquivoDIRF(Declarante(), {2006, false}, beneficiarios, totais, {}));
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].substr(27, 4), "2006");
  EXPECT_EQ(r[0].substr(36, 4), "2007");
  EXPECT_EQ(r[0].substr(41, 1), " ");
  EXPECT_EQ(r[1].substr(688, 1), "0");
  EXPECT_EQ(Mes(r[1], 8), Valores(200000, 5000, 2000));
  EXPECT_EQ(r[2].substr(27, 8), "00000001");
}

TEST(ArquivoDIRFTest, SemBeneficiariosCabecalhoERegistroDeCodigoVazio)
{
  const CTotaisRetencao totais(PeriodoTotais::MesAno);
  const std::vector<std::string> r = Registros(MontaArquivoDIRF(Declarante(), {2009, true}, {}, totais, {}));
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[1].substr(0, 9), "000000023");
  EXPECT_EQ(r[1].substr(23, 12), "    00000000");
  EXPECT_EQ(r[1].size(), 730u);
}

}  // namespace
