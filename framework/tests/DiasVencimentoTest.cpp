/*
 * Checks how a due date is derived from a start date, an optional weekday and up to four days of
 * the month. One test covers which day lists are valid for splitting a month into periods; the
 * others cover the date calculation and the plain search for the next date with a given day. Start
 * dates are built with MontaData and results compared as text, so a failure shows a readable date.
 */
#include "framework/DiasVencimento.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/Datas.h"

namespace {

// Wrapping the array lets a table row initialise it in braces and keeps its size of four, which a
// pointer would lose.
struct Dias {
  BYTE valores[4];
};

std::string Texto(WORD data)
{
  char texto[TAMANHO_TEXTO_DATA] = {};
  DataParaString(data, texto, TRUE);
  return texto;
}

TEST(DiasVencimento, ValidaDiasPeriodo)
{
  struct Caso {
    Dias dias;
    BOOL esperado;
  };
  // The filled days set the number of periods: one covers 1-31, two split at 15, three at 10 and
  // 20. Two days in one period make the list invalid. In {10, 0, 0, 20} the zero after 10 leaves a
  // single period, which then holds both 10 and 20.
  const Caso casos[] = {
      {{{0, 5, 5, 5}}, TRUE},     // no first day
      {{{10, 0, 0, 0}}, TRUE},
      {{{10, 20, 30, 0}}, TRUE},
      {{{5, 8, 25, 0}}, FALSE},   // 5 and 8 both in 1-10
      {{{10, 20, 30, 25}}, FALSE},  // 25 and 30 both in 21-31
      {{{10, 20, 30, 40}}, TRUE},   // 40 lies in no period
      {{{15, 16, 0, 0}}, TRUE},     // 1-15 and 16-31
      {{{10, 14, 0, 0}}, FALSE},
      {{{10, 0, 0, 20}}, FALSE},    // one period: 1-31
  };
  for (const Caso& caso : casos) {
    const BYTE(&d)[4] = caso.dias.valores;
    // The casts matter: BYTE is a character type and would print as a character, not a number.
    EXPECT_EQ(ValidaDiasPeriodo(d), caso.esperado) << int(d[0]) << "," << int(d[1]) << "," << int(d[2]) << ","
                                                   << int(d[3]);
  }
}

TEST(DiasVencimento, VencimentoPorDiasDoMes)
{
  struct Caso {
    const char* nome;
    WORD data;
    BYTE diaSemana;
    Dias dias;
    BOOL porPeriodo;
    const char* esperado;
  };
  // By period, a date in the last period moves to the first period's day in the next month, and a
  // missing day drops to the month's end (31 becomes 29/02/2024). Without periods, the next listed
  // day must be strictly later, and a month lacking the day is skipped: 31/01 with 30 gives 30/03.
  // Weekdays count from Sunday = 1. Weekday and day list add up: from Friday 15/03, Monday is 3
  // days away and day 20 is 5, so 15 + 3 + 5 gives 23/03.
  const Caso casos[] = {
      {"periodo do meio vai ao dia do periodo", MontaData(15, 3, 2024), 0, {{10, 20, 30, 0}}, TRUE, "20/03/2024"},
      {"ultimo periodo vai ao mes seguinte", MontaData(25, 3, 2024), 0, {{10, 20, 30, 0}}, TRUE, "10/04/2024"},
      {"primeiro periodo", MontaData(5, 3, 2024), 0, {{10, 20, 30, 0}}, TRUE, "10/03/2024"},
      {"virada de ano", MontaData(31, 12, 2024), 0, {{10, 20, 30, 0}}, TRUE, "10/01/2025"},
      {"dias fora de ordem", MontaData(10, 2, 2024), 0, {{30, 15, 0, 0}}, TRUE, "15/02/2024"},
      {"segunda quinzena", MontaData(20, 2, 2024), 0, {{30, 15, 0, 0}}, TRUE, "15/03/2024"},
      {"dia alem do fim do mes", MontaData(15, 1, 2024), 0, {{31, 0, 0, 0}}, TRUE, "29/02/2024"},
      {"proximo dia listado", MontaData(15, 3, 2024), 0, {{10, 20, 30, 0}}, FALSE, "20/03/2024"},
      {"no dia listado passa ao seguinte", MontaData(20, 3, 2024), 0, {{10, 20, 30, 0}}, FALSE, "30/03/2024"},
      {"sem dia maior vai ao menor", MontaData(30, 3, 2024), 0, {{10, 20, 30, 0}}, FALSE, "10/04/2024"},
      {"menor dia que o mes seguinte nao tem", MontaData(31, 1, 2024), 0, {{30, 0, 0, 0}}, FALSE, "30/03/2024"},
      {"so dia da semana", MontaData(15, 3, 2024), 2, {{0, 0, 0, 0}}, FALSE, "18/03/2024"},
      {"ja no dia da semana", MontaData(15, 3, 2024), 6, {{0, 0, 0, 0}}, FALSE, "15/03/2024"},
      {"dia da semana e dias somam", MontaData(15, 3, 2024), 2, {{20, 0, 0, 0}}, FALSE, "23/03/2024"},
      {"dia da semana invalido", MontaData(15, 3, 2024), 9, {{0, 0, 0, 0}}, FALSE, "15/03/2024"},
  };
  for (const Caso& caso : casos) {
    const WORD vencimento = CalculaVencimentoDias(caso.data, caso.diaSemana, caso.dias.valores, caso.porPeriodo);
    EXPECT_EQ(Texto(vencimento), caso.esperado) << caso.nome;
  }
}

TEST(DiasVencimento, DataVaziaComDiaDaSemanaNaoTravaNemAvanca)
{
  // A date without a weekday must not send the search round for ever.
  const BYTE semDias[4] = {0, 0, 0, 0};
  EXPECT_EQ(CalculaVencimentoDias(0, 3, semDias, FALSE), 0);
}

TEST(DiasVencimento, ProximaDataComDia)
{
  struct Caso {
    WORD data;
    WORD dia;
    const char* esperado;
  };
  // Unlike the listed days above, the start date itself counts, so day 15 from 15/03 stays put. A
  // month too short gives its last day instead of being skipped: 31/01 with day 30 gives 29/02.
  const Caso casos[] = {
      {MontaData(15, 3, 2024), 20, "20/03/2024"},  {MontaData(15, 3, 2024), 15, "15/03/2024"},
      {MontaData(15, 3, 2024), 10, "10/04/2024"},  {MontaData(15, 2, 2024), 31, "29/02/2024"},
      {MontaData(31, 1, 2024), 30, "29/02/2024"},  {MontaData(15, 12, 2024), 10, "10/01/2025"},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(Texto(ProximaDataComDia(caso.data, caso.dia)), caso.esperado) << Texto(caso.data) << " " << caso.dia;
}

}  // namespace
