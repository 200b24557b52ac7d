// The fields of an advance-query row, as its grid shows them and its
// report prints them.
#include "ui/controls/CamposConsultaAdiantamento.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Datas.h"
#include "servers/interfaces/CalendarioCompacto.h"

namespace {

// CY counts ten-thousandths, so 1 real is 10000 units.
constexpr LONGLONG REAL = 10000;

std::vector<std::string> Textos(const CamposConsultaAdiantamento& campos)
{
  std::vector<std::string> textos;
  for (const CString& campo : campos) textos.push_back(campo.Texto());
  return textos;
}

// No month is set here, so the "0210-" in front of number 31 has to come from the date 10/02/2010.
tagREG_TESOURARIAPS Lancamento(LONG numero, WORD data, LONGLONG reais)
{
  tagREG_TESOURARIAPS lancamento{};
  lancamento.numero = numero;
  lancamento.dataLancamento = data;
  lancamento.valor.int64 = reais * REAL;
  return lancamento;
}

tagREG_ADIANTAMENTO_TESPS Linha(LONGLONG reais)
{
  tagREG_ADIANTAMENTO_TESPS linha{};
  linha.valor.int64 = reais * REAL;
  return linha;
}

// Each filled status goes through its own setter. The empty status takes the default branch and
// gets no history, yet still receives a balance, which lets the test check that such a row hides
// it.
CItemConsultaAdiantamento Item(WORD status, LONGLONG saldoReais)
{
  CItemConsultaAdiantamento item;
  tagREG_BAIXAPS baixa{};
  // A settlement carries its month apart from its date: March 2010 and title 123 make
  // "0310-000123".
  baixa.mesAno = MesAnoDaData(DataCompacta(1, 3, 2010));
  baixa.numeroTitulo = 123;
  baixa.dataBaixa = DataCompacta(5, 3, 2010);
  switch (status) {
  case CItemConsultaAdiantamento::STATUS_ADIANTAMENTO:
    item.SetItemTesouraria(Lancamento(31, DataCompacta(10, 2, 2010), 1000));
    break;
  case CItemConsultaAdiantamento::STATUS_BAIXA: item.SetItemBaixa(baixa, Linha(300)); break;
  case CItemConsultaAdiantamento::STATUS_ESTORNO:
    item.SetItemEstorno(Lancamento(40, DataCompacta(15, 3, 2010), 100), Linha(100));
    break;
  default: break;
  }
  if (status != CItemConsultaAdiantamento::STATUS_VAZIO) item.SetHistorico("texto");
  item.SetSaldo(CyDe(saldoReais * REAL));
  return item;
}

TEST(CamposConsultaAdiantamentoTest, CamposPorTipoDeLinha)
{
  // The seven texts are document, date, advance, settlement, reversal, balance and history. Each
  // filled row uses one of the three amount columns, and the balance appears only above zero: 700
  // shows "700,00", while 0 and -50 show nothing.
  const struct {
    const char* nome;
    WORD status;
    LONGLONG saldo;
    std::vector<std::string> campos;
  } casos[] = {
      {"adiantamento", 1, 1000, {"0210-000031", "10/02/10", "1.000,00", "", "", "1.000,00", "texto"}},
      {"baixa", 2, 700, {"0310-000123", "05/03/10", "", "300,00", "", "700,00", "texto"}},
      {"estorno", 4, 400, {"0310-000040", "15/03/10", "", "", "100,00", "400,00", "texto"}},
      // A settlement that uses the whole advance, or more, shows no balance.
      {"baixaSemSaldo", 2, 0, {"0310-000123", "05/03/10", "", "300,00", "", "", "texto"}},
      {"baixaAlemDoSaldo", 2, -50, {"0310-000123", "05/03/10", "", "300,00", "", "", "texto"}},
      {"vazia", 8, 400, {"", "", "", "", "", "", ""}},
  };
  for (const auto& caso : casos) {
    // Names the failing row, since all cases run through the same expectation.
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(Textos(MontaCamposConsultaAdiantamento(Item(caso.status, caso.saldo))), caso.campos);
  }
}

}  // namespace
