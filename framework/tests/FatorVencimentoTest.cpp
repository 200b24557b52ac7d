/*
 * Tests the conversion between due dates and the four-digit bank slip factor. The factor counts
 * days from 07/10/1997, reaches 9999 on 21/02/2025 and starts again at 1000 the next day, so one
 * factor can mean two dates 9000 days apart. DataDoFatorVencimento settles this with the current
 * date, which the first tests pass in directly and the bar code tests set through RelogioVirtual.
 */
#include "framework/FatorVencimento.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/CCodigoBarras.h"
#include "framework/CChaveRegistro.h"
#include "framework/DataHoraAtual.h"
#include "framework/Datas.h"
#include "win32/Clock.h"
#include "win32/TemporaryRegistry.h"

namespace {

// Noon on the given day; the weekday field is left at 0 and not worked out.
constexpr SYSTEMTIME Dia(WORD dia, WORD mes, WORD ano) { return SYSTEMTIME{ano, mes, 0, dia, 12, 0, 0, 0}; }

// Dates are compared as text so that a failure prints a readable date instead of a packed number.
std::string TextoData(WORD data) {
  char texto[TAMANHO_TEXTO_DATA];
  DataParaString(data, texto, TRUE);
  return texto;
}

TEST(FatorVencimento, DataViraFatorNosDoisCiclos) {
  struct Caso {
    const char* nome;
    WORD data;
    WORD fator;
  };
  // The base date gives 0, just like an empty date. In the second cycle 31/12/2026 is 677 days
  // after 22/02/2025, hence 1677.
  const Caso casos[] = {
      {"Vazia", 0, 0},
      {"DataBase", MontaData(7, 10, 1997), 0},
      {"AntesDaDataBase", MontaData(1, 1, 1990), 0},
      {"DiaSeguinteADataBase", MontaData(8, 10, 1997), 1},
      {"Fator1000DoPrimeiroCiclo", MontaData(3, 7, 2000), 1000},
      {"UltimoDiaDoPrimeiroCiclo", MontaData(21, 2, 2025), 9999},
      {"PrimeiroDiaDoRecomeco", MontaData(22, 2, 2025), 1000},
      {"SegundoDiaDoRecomeco", MontaData(23, 2, 2025), 1001},
      {"FimDasDatasCompactas", MontaData(31, 12, 2026), 1677},
      {"DataForaDaJanela", 65381, 0},
  };
  for (const Caso& caso : casos) EXPECT_EQ(CalculaFatorVencimento(caso.data), caso.fator) << caso.nome;
}

// The factor restarted at 1000 on 22/02/2025: reading every factor from
// 07/10/1997 put the bills due since then 25 years early.
TEST(FatorVencimento, FatorLidoNoCicloMaisProximoDeHoje) {
  struct Caso {
    const char* nome;
    SYSTEMTIME hoje;
    WORD fator;
    WORD data;
  };
  // For factor 1000 the choice is between 03/07/2000 and 22/02/2025: from 2010 the first is
  // nearer, from 2020 the second. Factors below 1000 exist only in the first cycle. Factor 1678
  // read in 2026 would be 01/01/2027, past the last date that can be stored, so it gives 0 and
  // does not fall back to 2002.
  const Caso casos[] = {
      {"Fator1000EmDoisMil", Dia(10, 7, 2000), 1000, MontaData(3, 7, 2000)},
      {"Fator1000EmDoisMilEVinteESeis", Dia(14, 12, 2026), 1000, MontaData(22, 2, 2025)},
      {"Fator1000NaVesperaDoRecomeco", Dia(21, 2, 2025), 1000, MontaData(22, 2, 2025)},
      {"Fator9999NaVesperaDoRecomeco", Dia(21, 2, 2025), 9999, MontaData(21, 2, 2025)},
      {"Fator9999DepoisDoRecomeco", Dia(1, 3, 2025), 9999, MontaData(21, 2, 2025)},
      {"FatorAntigoEmDoisMilEDez", Dia(1, 1, 2010), 1000, MontaData(3, 7, 2000)},
      {"FatorAntigoEmDoisMilEVinte", Dia(1, 1, 2020), 1000, MontaData(22, 2, 2025)},
      {"BoletoDe2024LidoEm2026", Dia(14, 12, 2026), 9936, MontaData(20, 12, 2024)},
      {"FimDasDatasCompactas", Dia(14, 12, 2026), 1677, MontaData(31, 12, 2026)},
      {"DepoisDoFimDasDatasCompactas", Dia(14, 12, 2026), 1678, 0},
      {"HojeDepoisDoFimDasDatasCompactas", Dia(15, 1, 2027), 1677, MontaData(31, 12, 2026)},
      {"AbaixoDe1000SoNoPrimeiroCiclo", Dia(14, 12, 2026), 999, MontaData(2, 7, 2000)},
      {"FatorZero", Dia(14, 12, 2026), 0, 0},
      {"FatorDeCincoDigitos", Dia(14, 12, 2026), 10000, 0},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(TextoData(DataDoFatorVencimento(caso.fator, caso.hoje)), TextoData(caso.data)) << caso.nome;
}

TEST(FatorVencimento, CadaDiaDaJanelaVoltaDoSeuFator) {
  // Starts at factor 1000, the first one that both cycles share.
  for (WORD data = MontaData(3, 7, 2000); data <= GetDataMaxima(); ++data) {
    WORD dia = 0, mes = 0, ano = 0;
    DesmontaData(data, &dia, &mes, &ano);
    // Keeps the day valid in the years before and after: 29/02/2024 is read on 28/02/2025 and
    // 28/02/2023.
    const WORD diaEmQualquerAno = dia > 28 ? 28 : dia;
    // A bill read on its due date, and read a year around it.
    ASSERT_EQ(DataDoFatorVencimento(CalculaFatorVencimento(data), Dia(dia, mes, ano)), data) << TextoData(data);
    ASSERT_EQ(DataDoFatorVencimento(CalculaFatorVencimento(data), Dia(diaEmQualquerAno, mes, static_cast<WORD>(ano + 1))), data);
    ASSERT_EQ(DataDoFatorVencimento(CalculaFatorVencimento(data), Dia(diaEmQualquerAno, mes, static_cast<WORD>(ano - 1))), data);
  }
}

// The codec reads today from the shifted clock.
class VencimentoDoBoleto : public ::testing::Test {
protected:
  static WORD VencimentoDoFator(const char* fator) {
    // The typed line has 47 digits: 32 fixed ones, a check digit, the 4 of the factor and 10 for
    // the amount.
    const std::string linha = std::string("00190000090281234567280000123176") + "9" + fator + "0000152075";
    CCodigoBarras codigo(TIPO_BOLETO);
    codigo.SetTexto(linha.c_str(), ORIGEM_LINHA);
    return codigo.GetVencimento();
  }

  // Keeps the clock setting written by the last test out of the real registry.
  TemporaryRegistry registro_;
};

TEST_F(VencimentoDoBoleto, RelogioFixadoEmVariosDias) {
  struct Caso {
    SYSTEMTIME hoje;
    const char* fator;
    WORD data;
  };
  const Caso casos[] = {
      {Dia(3, 7, 2000), "1000", MontaData(3, 7, 2000)},
      {Dia(20, 2, 2025), "9999", MontaData(21, 2, 2025)},
      {Dia(20, 2, 2025), "1000", MontaData(22, 2, 2025)},
      {Dia(22, 2, 2025), "1000", MontaData(22, 2, 2025)},
      {Dia(5, 3, 2026), "1381", MontaData(10, 3, 2026)},
      {Dia(14, 12, 2026), "9936", MontaData(20, 12, 2024)},
      {Dia(14, 12, 2026), "0000", 0},
  };
  for (const Caso& caso : casos) {
    // Lives for one pass, so each case reads the slip on its own day.
    RelogioVirtual relogio(caso.hoje);
    EXPECT_EQ(TextoData(VencimentoDoFator(caso.fator)), TextoData(caso.data))
        << caso.fator << " em " << caso.hoje.wDay << "/" << caso.hoje.wMonth << "/" << caso.hoje.wYear;
  }
}

TEST_F(VencimentoDoBoleto, SegueODeslocamentoDoRelogio) {
  RelogioVirtual relogio(Dia(14, 12, 2026));
  EXPECT_EQ(VencimentoDoFator("1000"), MontaData(22, 2, 2025));
  // The setting makes 14/12/2026 count as 01/01/2001, so the same factor now falls nearer to the
  // first cycle.
  ASSERT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, CHAVE_AMBIENTE_MAQUINA, VALOR_QV_DATETIME,
                                          "1;01/01/2001;12:00:00:0;14/12/2026;12:00:00:0"),
            static_cast<LONG>(ERROR_SUCCESS));
  EXPECT_EQ(VencimentoDoFator("1000"), MontaData(3, 7, 2000));
}

}  // namespace
