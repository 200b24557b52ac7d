// The back of the cheque (field 407) in the treasury statements and the
// movement list: the back text kept with an issued cheque put on one line,
// a cheque whose back cannot be composed left empty, and the rules that put
// a back text on one line.
#include "reportserver/treasury/VersoDoCheque.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "reportserver/treasury/CRelatoriosTesouraria.h"
#include "reportserver/treasury/CTesourariaRelBase.h"
#include "reportserver/treasury/tests/AmbienteSaldos.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureChequesEmitidos.h"

namespace {

TEST(VersoEmUmaLinha, QuebrasViramBarrasEOTextoLongoECortado)
{
  const std::string quinhentosEOnze(511, 'x');
  const std::string quinhentosEDoze(512, 'x');
  const struct {
    const char* nome;
    std::string verso;
    std::string esperado;
  } casos[] = {
      {"sem quebras", "NF 10", "NF 10"},
      {"CR LF entre linhas", "NF 10\r\nNF 11\r\n", "NF 10 / NF 11 / "},
      {"LF sozinho some", "NF 10\nNF 11", "NF 10NF 11"},
      {"começa com CR: guarda todos", "\r\nNF 10\r\nNF 11", "\rNF 10\rNF 11"},
      {"511 caracteres inteiros", quinhentosEOnze, quinhentosEOnze},
      {"512 cortados em 502 e outros", quinhentosEDoze, std::string(502, 'x') + " e outros"},
      {"conta depois das barras", std::string(255, 'a') + "\r\n" + std::string(255, 'b'),
       (std::string(255, 'a') + " / " + std::string(255, 'b')).substr(0, 502) + " e outros"},
      {"vazio", "", ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(std::string(VersoEmUmaLinha(CString(caso.verso.c_str()))), caso.esperado);
  }
}

// Entry 2 paid with cheque 1, whose kept back lists the two titles it
// paid; entry 3 with cheque 2, kept without a back and with no origin to
// compose one from.
class VersoNoRelatorioTest : public AmbienteSaldos {
 protected:
  void SetUp() override
  {
    AmbienteSaldos::SetUp();
    {
      FixtureChequesEmitidos cheques(Caminho(), EMPRESA_SALDOS);
      cheques.Cheque(NovoChequeEmitido(1, 1234, 250 * REAIS, 5, D(10, 3)),
                     "Alfa Comércio Ltda\r\nAlfa Comércio Ltda\r\nDocto: NF 10 - Vlr. 150,00\r\n"
                     "Docto: NF 11 - Vlr. 100,00\r\n");
      cheques.Cheque(NovoChequeEmitido(2, 1235, 80 * REAIS, 5, D(15, 3)), "Beta Serviços\r\n");
    }
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    tagREG_TESOURARIAPS deposito = Lancamento(2, 5, 0, D(10, 3), 250);
    deposito.referenciaCheque = 1;
    fixture.Lancamento(deposito);
    tagREG_TESOURARIAPS pagamento = Lancamento(3, 0, 5, D(15, 3), 80);
    pagamento.referenciaCheque = 2;
    fixture.Lancamento(pagamento);
  }
};

const std::vector<std::string> LINHA_CHEQUE_1 = {
    "10/03/26", "1234", "Alfa Comércio Ltda / Docto: NF 10 - Vlr. 150,00 / Docto: NF 11 - Vlr. 100,00 / "};
const std::vector<std::string> LINHA_CHEQUE_2 = {"15/03/26", "1235", ""};

TEST_F(VersoNoRelatorioTest, ExtratoEMovimentacaoMostramOVersoNumaLinha)
{
  const std::string campos = "campo=405|Cheque|8|E\ncampo=407|Verso|300|E\n";
  Leiaute("FSD", "campo=103|Data|10|E\n" + campos);
  Leiaute("MTE", "campo=101|Data|10|E\n" + campos);
  {
    PedidoSaldos pedido(14, u"extrato.txt");
    pedido.reg.cIncideCPMF = 1;
    CRelatoriosTesouraria relatorio;
    relatorio.Inicializa(EMPRESA_SALDOS, pedido.reg.iUsuario, pedido.reg.lNumeroSessao);
    ASSERT_EQ(relatorio.ExtratoDoPedido(pedido.reg), S_OK);
  }
  {
    PedidoSaldos pedido(18, u"movimentacao.txt");
    CTesourariaRelBase relatorio;
    relatorio.Inicializa(EMPRESA_SALDOS, pedido.reg.iUsuario, pedido.reg.lNumeroSessao);
    ASSERT_EQ(relatorio.MovimentacaoDoPedido(pedido.reg), S_OK);
  }
  for (const char* arquivo : {"extrato.txt", "movimentacao.txt"}) {
    SCOPED_TRACE(arquivo);
    const Linhas linhas = LinhasDeDados(Relatorio(arquivo));
    EXPECT_NE(std::find(linhas.begin(), linhas.end(), LINHA_CHEQUE_1), linhas.end());
    EXPECT_NE(std::find(linhas.begin(), linhas.end(), LINHA_CHEQUE_2), linhas.end());
  }
}

}  // namespace
