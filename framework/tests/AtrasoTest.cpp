/*
 * Checks the amounts that depend on when a bill is paid: days late, interest, fine and discount.
 * Each test fills a record through Titulo, sets the fields its rule reads and compares the raw CY
 * result. Dates are packed WORD values, and 0 stands for a date that is not set.
 */
#include "framework/Atraso.h"

#include <gtest/gtest.h>

#include "framework/Datas.h"

namespace {

// One currency unit in CY, which counts ten-thousandths.
constexpr LONGLONG kUm = 10000;

// 13/03/2024 is a Wednesday; 16/03/2024 a Saturday.
WORD Marco(WORD dia) { return MontaData(dia, 3, 2024); }

// The record starts zeroed, so fields a test does not set are 0. The amount is 1000.00, which
// makes percentages easy to follow: 1% is 10.00.
tagREG_RECPAGPS Titulo(WORD vencimento)
{
  tagREG_RECPAGPS titulo{};
  titulo.valorTitulo.int64 = 1000 * kUm;
  titulo.vencimento = vencimento;
  titulo.periodoJuros = 'M';
  return titulo;
}

TEST(Atraso, DiasDeAtrasoComFimDeSemana)
{
  struct Caso {
    const char* nome;
    WORD vencimento;
    WORD pagamento;
    SHORT esperado;
  };
  // A due date on a weekend may be met until Monday with 0 days late. After that the count runs
  // from the original date, so Saturday to Tuesday is 3 and not 1. A Friday due date gets no such
  // grace, and early payment gives a negative count.
  const Caso casos[] = {
      {"dia util seguinte", Marco(13), Marco(14), 1},
      {"no vencimento", Marco(13), Marco(13), 0},
      {"antecipado", Marco(13), Marco(11), -2},
      {"sabado pago no domingo", Marco(16), Marco(17), 0},
      {"sabado pago na segunda", Marco(16), Marco(18), 0},
      {"sabado pago na terca", Marco(16), Marco(19), 3},
      {"domingo pago na segunda", Marco(17), Marco(18), 0},
      {"domingo pago na terca", Marco(17), Marco(19), 2},
      {"sexta paga na segunda", Marco(15), Marco(18), 3},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(CalculaDiasAtraso(caso.vencimento, caso.pagamento), caso.esperado) << caso.nome;
}

TEST(Atraso, JurosDoTitulo)
{
  struct Caso {
    const char* nome;
    WORD vencimento;
    WORD pagamento;
    char tipo;
    LONGLONG esperado;
  };
  // At 1% a month over 30 days, one day costs 1000 * 0.01 / 30 = 0.3333, cut to cents as 0.33, or
  // 3300 in CY. Sixty days compound to 1000 * (1.01 * 1.01 - 1) = 20.10, or 201000.
  const Caso casos[] = {
      {"pago no vencimento", Marco(13), Marco(13), 'S', 0},
      {"um dia simples a 1% ao mes", Marco(13), Marco(14), 'S', 3300},
      {"um dia composto", Marco(13), Marco(14), 'C', 3300},
      {"trinta dias simples", Marco(13), MontaData(12, 4, 2024), 'S', 10 * kUm},
      {"sessenta dias composto", Marco(13), MontaData(12, 5, 2024), 'C', 201000},
      {"sabado pago na segunda", Marco(16), Marco(18), 'S', 0},
      {"sem vencimento", 0, Marco(14), 'S', 0},
  };
  for (const Caso& caso : casos) {
    tagREG_RECPAGPS titulo = Titulo(caso.vencimento);
    titulo.percJuros = 10000;  // 1 %
    EXPECT_EQ(CalculaJurosTitulo(caso.pagamento, titulo, caso.tipo).int64, caso.esperado) << caso.nome;
  }
}

TEST(Atraso, MultaDoTitulo)
{
  struct Caso {
    const char* nome;
    WORD vencimento;
    WORD inicioMulta;
    char tipo;
    LONG multa;
    WORD pagamento;
    LONGLONG esperado;
  };
  // With 'S' percMulta is an amount in cents, so 1500 is 15.00; with 'N' it is a percentage times
  // 10000, so 20000 is 2% and gives 20.00. The first day of the fine counts. A start of 0 sets no
  // lower limit, so even payment on the 1st is charged.
  const Caso casos[] = {
      {"fixa de 15,00", Marco(13), Marco(14), 'S', 1500, Marco(20), 15 * kUm},
      {"2% do valor", Marco(13), Marco(14), 'N', 20000, Marco(20), 20 * kUm},
      {"no inicio da vigencia", Marco(13), Marco(14), 'N', 20000, Marco(14), 20 * kUm},
      {"antes da vigencia", Marco(13), Marco(14), 'S', 1500, Marco(13), 0},
      {"sem inicio de vigencia", Marco(13), 0, 'S', 1500, Marco(1), 15 * kUm},
      {"sem vencimento", 0, Marco(14), 'S', 1500, Marco(20), 0},
  };
  for (const Caso& caso : casos) {
    tagREG_RECPAGPS titulo = Titulo(caso.vencimento);
    titulo.inicioVigMulta = caso.inicioMulta;
    titulo.tipoMulta = caso.tipo;
    titulo.percMulta = caso.multa;
    EXPECT_EQ(CalculaMultaTitulo(caso.pagamento, titulo).int64, caso.esperado) << caso.nome;
  }
}

TEST(Atraso, DescontoDoTitulo)
{
  struct Caso {
    const char* nome;
    WORD vencimento;
    WORD validade;
    char tipo;
    LONG desconto;
    WORD pagamento;
    LONGLONG esperado;
  };
  // The units are those of the fine: 2500 is 25.00 with 'S', and 50000 is 5% with 'N'. The last
  // day is still valid, but a limit of 0 means no discount, the reverse of what an unset start
  // does for the fine.
  const Caso casos[] = {
      {"fixo de 25,00", Marco(13), Marco(10), 'S', 2500, Marco(5), 25 * kUm},
      {"5% do valor", Marco(13), Marco(10), 'N', 50000, Marco(5), 50 * kUm},
      {"no ultimo dia", Marco(13), Marco(10), 'N', 50000, Marco(10), 50 * kUm},
      {"depois da validade", Marco(13), Marco(10), 'S', 2500, Marco(11), 0},
      {"sem validade", Marco(13), 0, 'S', 2500, Marco(5), 0},
      {"sem vencimento", 0, Marco(10), 'S', 2500, Marco(5), 0},
  };
  for (const Caso& caso : casos) {
    tagREG_RECPAGPS titulo = Titulo(caso.vencimento);
    titulo.validadeDesconto = caso.validade;
    titulo.tipoDesconto = caso.tipo;
    titulo.percDescCondicional = caso.desconto;
    EXPECT_EQ(CalculaDescontoTitulo(caso.pagamento, titulo).int64, caso.esperado) << caso.nome;
  }
}

}  // namespace
