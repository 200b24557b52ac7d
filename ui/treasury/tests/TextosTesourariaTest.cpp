/*
 * Checks the treasury text and value helpers by comparing their results with fixed expected ones.
 * Most tests loop over a local table and stream the row's label or input into the assertion, so a
 * failure names its row and the loop still runs the rest. Nothing is shared between tests apart
 * from a small builder of currency values, so they can run in any order.
 */
#include "ui/treasury/TextosTesouraria.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "framework/CodigoMensal.h"
#include "framework/Datas.h"

namespace {

// Takes the raw scaled integer, four decimal places implied: 2500000 stands for 250.0000. This
// keeps floating point out of the expected values.
CY Cy(LONGLONG dezMilesimos) {
  CY valor{};
  valor.int64 = dezMilesimos;
  return valor;
}

TEST(FormataCPFCNPJ, MascaraPeloTamanho) {
  struct Caso {
    const char* nome;
    const char* entrada;
    const char* saida;
  };
  // Length alone picks the mask: 11 characters or 14. Other lengths come back unchanged, and 13
  // and 15 pin both sides of the CNPJ length.
  const Caso casos[] = {
      {"CPF", "12345678909", "123.456.789-09"},
      {"CNPJ", "11222333000181", "11.222.333/0001-81"},
      {"TresDigitos", "123", "123"},
      {"Vazio", "", ""},
      {"TrezeDigitos", "1122233300018", "1122233300018"},
      {"QuinzeDigitos", "112223330001810", "112223330001810"},
  };
  for (const Caso& caso : casos) EXPECT_EQ(FormataCPFCNPJ(caso.entrada).Texto(), caso.saida) << caso.nome;
}

// Since July 2026 the base of a CNPJ may hold upper-case letters: a mask
// over the digits alone would drop them.
TEST(FormataCPFCNPJ, CNPJComLetrasNaBaseGuardaAsLetras) {
  EXPECT_EQ(FormataCPFCNPJ("12ABC34501DE35").Texto(), "12.ABC.345/01DE-35");
  EXPECT_EQ(FormataCPFCNPJ("ABCDEFGHIJKL80").Texto(), "AB.CDE.FGH/IJKL-80");
}

TEST(CalculaValorPercentual, NegativoEPercentualDaBase) {
  struct Caso {
    const char* nome;
    LONGLONG valor;
    LONGLONG base;
    LONGLONG resultado;
  };
  // A negative first value is a percentage of the base, also with four decimals: -100000 is 10 %,
  // and 10 % of 250.0000 gives 25.0000, or 250000. A positive or zero value is returned as it is.
  // The sign of the base carries into the result.
  const Caso casos[] = {
      {"DezPorCentoDe250", -100000, 2500000, 250000},
      {"PositivoFicaComoEsta", 100000, 2500000, 100000},
      {"ZeroFicaZero", 0, 2500000, 0},
      {"BaseNegativa", -100000, -2500000, -250000},
      {"MeioDecimoDeMilesimoParaOPar", -5000, 1, 0},  // 0.5 % of 0.0001: 0.0000005 rounds to 0
      {"UmTercoPorCento", -3333, 1000000, 3333},         // 0.3333 % of 100 = 0.3333
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(CalculaValorPercentual(Cy(caso.valor), Cy(caso.base)).int64, caso.resultado) << caso.nome;
}

TEST(GetNomeOcorrencia, NomesDosTiposEVazioForaDaFaixa) {
  // The index is the type code, so the order matters. The empty entries at 0 and 14 mark the codes
  // just outside the named range 1 to 13.
  const std::array<const char*, 15> nomes = {
      "",
      "Prorrogação",
      "Substituição",
      "Inadimplência",
      "Devolução",
      "Abatimento",
      "Compensação",
      "Geral",
      "Variação Cambial",
      "Negativação Serasa",
      "Baixa Negativação Serasa",
      "Negativação Equifax",
      "Baixa de Negativação Equifax",
      "Retorno de Cobrança",
      "",
  };
  for (std::size_t tipo = 0; tipo < nomes.size(); ++tipo)
    EXPECT_EQ(GetNomeOcorrencia(static_cast<BYTE>(tipo)).Texto(), nomes[tipo]) << tipo;
  EXPECT_EQ(GetNomeOcorrencia(255).Texto(), "");
  // CP1252 bytes: "ç" and "ã" are one byte each.
  EXPECT_EQ(GetNomeOcorrencia(1).GetLength(), 11);
}

TEST(ComparaMascara, CuringasSemDiferencaDeCaixa) {
  struct Caso {
    const char* mascara;
    const char* texto;
    int resultado;
  };
  // A mask with an asterisk may leave text over after its last literal, as "abxcdyz" shows, while
  // one without must match to the end. An asterisk also matches nothing at all, and literals must
  // appear in mask order.
  const Caso casos[] = {
      {"ab*cd", "ABxCD", 0},
      {"ab*cd", "abxcdyz", 0},
      {"ab*cd", "xabcd", -1},
      {"*.txt", "notas.txt.bak", 0},
      {"*.txt", "notas.doc", -1},
      {"abc", "ABC", 0},
      {"abc", "abcd", -1},
      {"", "", 0},
      {"", "a", -1},
      {"*", "", 0},
      {"*", "qualquer", 0},
      {"a*b*c", "aXcXb", -1},
      {"a*b*c", "aXbXc", 0},
      {"a**c", "ac", 0},
      {"ab*", "a", -1},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(ComparaMascara(caso.mascara, caso.texto), caso.resultado) << caso.mascara << " / " << caso.texto;
}

TEST(CodigoMensalPelaData, LeADataNoDeslocamentoDoRegistro) {
  std::array<BYTE, 400> registro{};
  // The two dates differ in month and year, so reading the wrong offset would change the result.
  const WORD em324 = MontaData(15, 3, 2024);
  const WORD em84 = MontaData(1, 12, 2026);
  std::memcpy(registro.data() + 324, &em324, sizeof em324);
  std::memcpy(registro.data() + 84, &em84, sizeof em84);
  EXPECT_EQ(MontaCodigoMensalData324(15, registro), MontaCodigoMensal(MontaMesAno(3, 2024), 15));
  EXPECT_EQ(MontaCodigoMensalData84(7, registro), MontaCodigoMensal(MontaMesAno(12, 2026), 7));
  // An image too short for the date.
  EXPECT_EQ(MontaCodigoMensalData324(15, std::span<const BYTE>(registro.data(), 325)), 0u);
  // The date takes two bytes, at 84 and 85, so 85 bytes hold only its first half and the result is
  // 0.
  EXPECT_EQ(MontaCodigoMensalData84(15, std::span<const BYTE>(registro.data(), 85)), 0u);
}

}  // namespace
