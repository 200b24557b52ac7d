// The treasury movement list over the small test company: one line per
// entry and account in entry-date order, a transfer in both its accounts,
// and the balance columns the builder writes per account, whether the
// movement is read from the signed value or from the credit and debit
// columns.
#include "reportserver/treasury/CTesourariaRelBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reportserver/treasury/tests/AmbienteSaldos.h"

namespace {

class CTesourariaRelBaseTest : public AmbienteSaldos {
 protected:
  Linhas Movimentacao()
  {
    PedidoSaldos pedido(18, u"movimentacao.txt");
    CTesourariaRelBase relatorio;
    relatorio.Inicializa(EMPRESA_SALDOS, pedido.reg.iUsuario, pedido.reg.lNumeroSessao);
    EXPECT_EQ(relatorio.MovimentacaoDoPedido(pedido.reg), S_OK);
    return LinhasDeDados(Relatorio("movimentacao.txt"));
  }
};

// Account 5 opens March with 1.100,00 and a limit of 500,00; 15 and 51
// open with nothing and no limit. Date, account, value, in, out, before,
// balance, available before, available.
const Linhas ESPERADAS = {
    {"10/03/26", "BCO5", "250,00", "250,00", "", "1100,00", "1350,00", "1600,00", "1850,00"},
    {"12/03/26", "BCO51", "40,00", "40,00", "", "0,00", "40,00", "0,00", "40,00"},
    {"15/03/26", "BCO5", "-80,00", "", "80,00", "1350,00", "1270,00", "1850,00", "1770,00"},
    {"20/03/26", "BCO15", "300,00", "300,00", "", "0,00", "300,00", "0,00", "300,00"},
    {"20/03/26", "BCO5", "-300,00", "", "300,00", "1270,00", "970,00", "1770,00", "1470,00"},
};

TEST_F(CTesourariaRelBaseTest, SaldosPorContaDepoisDeMontadasAsLinhas)
{
  const std::string comuns = "campo=101|Data|10|E\ncampo=129|Conta|12|E\n";
  const std::string saldos =
      "campo=111|Entradas|20|D\ncampo=112|Saidas|20|D\ncampo=123|Anterior|20|D\ncampo=121|Saldo|20|D\n"
      "campo=128|Disp. anterior|20|D\ncampo=125|Disponivel|20|D\n";
  const struct {
    const char* nome;
    bool comValor;
  } casos[] = {{"valor assinado", true}, {"entradas e saídas", false}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Leiaute("MTE", comuns + (caso.comValor ? "campo=110|Valor|20|D\n" : "") + saldos);
    Linhas esperadas = ESPERADAS;
    if (!caso.comValor)
      for (std::vector<std::string>& linha : esperadas)
        linha.erase(linha.begin() + 2);
    EXPECT_EQ(Movimentacao(), esperadas);
  }
}

}  // namespace
