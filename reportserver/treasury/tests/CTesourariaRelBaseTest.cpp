// The treasury movement list over the small test company: one line per
// entry and account in entry-date order, a transfer in both its accounts,
// and the balance columns the builder writes per account, whether the
// movement is read from the signed value or from the credit and debit
// columns.
#include "reportserver/treasury/CTesourariaRelBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "davrelio/CTransacao.h"
#include "reportserver/treasury/tests/AmbienteSaldos.h"
#include "servers/categoria/ServidorCategoria.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/fixtures/FixtureCategoria.h"
#include "servers/fixtures/FixtureDocumentosEmitidos.h"
#include "servers/fixtures/FixtureMestres.h"
#include "servers/fixtures/FixtureMovimento.h"
#include "servers/fixtures/FixtureRecPagMestre.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/Armazem.h"
#include "servers/tesouraria/ArmazemTesouraria.h"

namespace {

class CTesourariaRelBaseTest : public AmbienteSaldos {
 protected:
  // `gerencial` nonzero: only the entries under that management account.
  Linhas Movimentacao(LONG gerencial = 0)
  {
    PedidoSaldos pedido(18, u"movimentacao.txt");
    pedido.reg.cSepararFilial = gerencial != 0 ? 1 : 0;
    pedido.reg.lRepresentante = gerencial;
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

// The values record's codes and bases, the customer's classification in
// the plan and the dates of the entry's title list: the first date, or
// "Diversas" when the titles' dates differ; empty with no titles.
TEST_F(CTesourariaRelBaseTest, CamposDosValoresDoClienteEDosTitulos)
{
  tagREG_TESOURARIAPS recebimento = Lancamento(7, 5, 0, D(25, 3), 60);
  recebimento.clienteFornecedor = 900;
  {
    FixtureCadastro plano(Caminho(), EMPRESA_SALDOS);
    plano.Conta(PLANO_CONTABIL, NovaConta(900, "2.1.900", "Cliente Alfa", CONTA_ANALITICA));
  }
  {
    tagREG_VALORES_RECPAGPS cofins{};
    cofins.tipo = 8;
    PoeTexto(cofins.codigoImposto, "5952");
    cofins.base.int64 = 1234 * REAIS;
    tagREG_VALORES_RECPAGPS pis{};
    pis.tipo = 7;
    PoeTexto(pis.codigoImposto, "8109");
    const tagREG_VALORES_RECPAGPS valores[] = {cofins, pis};
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    fixture.Lancamento(recebimento, {}, {}, valores);
  }
  {
    Armazem armazem(Caminho(), ModoArmazem::Criacao);
    ASSERT_TRUE(ArmazemRecPag::CriaTabelasMestre(armazem.Db()));
    const ArmazemRecPag recPag(armazem.Db(), EMPRESA_SALDOS);
    const REG_PONTEIRO_PS chave = ChaveDoLancamento(recebimento);
    for (const tagREG_ASSINATURAPS& titulo : {NovaAssinatura(D(1, 4), D(2, 4)), NovaAssinatura(D(1, 4), D(9, 4))})
      ASSERT_TRUE(recPag.AcrescentaAssinatura(chave.mesAno, chave.numero, 1, titulo));
  }
  Leiaute("MTE",
          "campo=101|Data|10|E\ncampo=159|Cofins|6|E\ncampo=160|Csll|6|E\ncampo=162|Pis|6|E\n"
          "campo=164|Base Cofins|20|D\ncampo=167|Base Pis|20|D\ncampo=170|Classif.|32|E\n"
          "campo=175|Titulos 1|16|E\ncampo=176|Titulos 2|16|E\n");
  const Linhas linhas = Movimentacao();
  const auto linha = [&](const char* data) {
    const auto achada = std::ranges::find_if(linhas, [&](const auto& l) { return !l.empty() && l[0] == data; });
    return achada == linhas.end() ? std::vector<std::string>{} : *achada;
  };
  EXPECT_EQ(linha("25/03/26"),
            (std::vector<std::string>{"25/03/26", "5952", "", "8109", "1.234,00", "", "2.1.900", "01/04/26",
                                      "Diversas"}));
  EXPECT_EQ(linha("10/03/26"), (std::vector<std::string>{"10/03/26", "", "", "", "", "", "", "", ""}));
}

// The receipt's number, the customer's three categories (the second one
// left blank in its register) and the payment form's short text; an entry
// with none of them shows a receipt number of 0 and empty texts.
TEST_F(CTesourariaRelBaseTest, ReciboCategoriasEFormaDePagamento)
{
  constexpr LONG CONTA_CLIENTE = 900;
  constexpr LONG PESSOA = 1900;
  constexpr LONG RECIBO = 41;
  constexpr std::size_t NUMERO_DO_RECIBO = 12;
  tagREG_TESOURARIAPS recebimento = Lancamento(7, 5, 0, D(25, 3), 60);
  recebimento.clienteFornecedor = CONTA_CLIENTE;
  recebimento.numeroRecibo = RECIBO;
  recebimento.formaPagto = 12;
  {
    FixtureCadastro cadastro(Caminho(), EMPRESA_SALDOS);
    _RegContaPS conta = NovaConta(CONTA_CLIENTE, "1.1.900", "Cliente Alfa", CONTA_ANALITICA);
    conta.codigoCadastro = PESSOA;
    cadastro.Conta(PLANO_CONTABIL, conta);
    PessoaCadastro pessoa;
    pessoa.principal.tipo = CFRT_TIPO_CLIENTE;
    pessoa.principal.valores266[2] = 12;
    pessoa.principal.valores266[4] = 31;
    cadastro.Pessoa(PESSOA, pessoa);
  }
  {
    FixtureCategoria categorias(Caminho(), EMPRESA_SALDOS);
    categorias.Categoria(12, "Interior");
    categorias.Categoria(31, "Pequeno");
  }
  {
    FixtureMestres mestres(Caminho(), EMPRESA_SALDOS);
    mestres.TipoCobranca(12, TIPO_PAGAMENTO, NovoTipoCobranca("Transferência bancária", "TED"));
  }
  {
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    tagREG_RECIBOPS recibo{};
    std::memcpy(reinterpret_cast<BYTE*>(&recibo) + NUMERO_DO_RECIBO, &RECIBO, sizeof RECIBO);
    fixture.Recibo(RECIBO, recibo);
    fixture.Lancamento(recebimento);
  }
  Leiaute("MTE",
          "campo=101|Data|10|E\ncampo=169|Recibo|6|D\ncampo=171|Regiao|20|E\ncampo=172|Ramo|20|E\n"
          "campo=173|Porte|20|E\ncampo=177|Forma|10|E\n");
  const Linhas linhas = Movimentacao();
  const auto linha = [&](const char* data) {
    const auto achada = std::ranges::find_if(linhas, [&](const auto& l) { return !l.empty() && l[0] == data; });
    return achada == linhas.end() ? std::vector<std::string>{} : *achada;
  };
  EXPECT_EQ(linha("25/03/26"), (std::vector<std::string>{"25/03/26", "41", "Interior", "", "Pequeno", "TED"}));
  EXPECT_EQ(linha("10/03/26"), (std::vector<std::string>{"10/03/26", "0", "", "", "", ""}));

  // A category that cannot be read ends the list with the read's failure.
  m_falhas->FalhaNaChamada(SERVIDOR_CATEGORIA, "BuscaCodigo", E_FAIL);
  PedidoSaldos pedido(18, u"falha.txt");
  CTesourariaRelBase relatorio;
  relatorio.Inicializa(EMPRESA_SALDOS, pedido.reg.iUsuario, pedido.reg.lNumeroSessao);
  EXPECT_EQ(relatorio.MovimentacaoDoPedido(pedido.reg), E_FAIL);
  EXPECT_FALSE(Gerado("falha.txt"));
}

// The payment (178) and receipt (179) authorisations that hold each
// entry, numbers joined in the order registered; a borderô is neither, and
// both sides of the transfer carry its numbers. The titles an entry settles
// show on its title lines the payment authorisations that hold a payable
// title (227) and the receipt authorisations that hold a receivable one
// (228).
TEST_F(CTesourariaRelBaseTest, NumerosDasAutorizacoesDoLancamento)
{
  constexpr BYTE PAGA_TITULOS = 9;
  CTransacao::DefineTabela({MontaTransacao(PAGA_TITULOS, "Pagamento de Títulos")});
  const struct TabelaDeTransacoes {
    ~TabelaDeTransacoes() { CTransacao::DefineTabela({}); }
  } tabela;
  tagREG_TESOURARIAPS baixa = Lancamento(7, 0, 5, D(25, 3), 90);
  baixa.transacao = PAGA_TITULOS;
  const tagREG_RECPAGPS pagar = NovoTitulo(41, 'P', D(2, 3), 60 * REAIS);
  const tagREG_RECPAGPS receber = NovoTitulo(42, 'R', D(3, 2), 30 * REAIS);
  {
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    fixture.Lancamento(baixa);
    for (const tagREG_RECPAGPS& titulo : {pagar, receber}) {
      fixture.Titulo(titulo);
      fixture.TituloDoLancamento(ChaveDoLancamento(baixa), titulo);
    }
  }
  const auto chave = [](LONG numero, WORD entrada, WORD saida, WORD data) {
    return ChaveDoLancamento(Lancamento(numero, entrada, saida, data, 1));
  };
  const REG_PONTEIRO_PS deposito = chave(2, 5, 0, D(10, 3));
  const REG_PONTEIRO_PS pagamento = chave(3, 0, 5, D(15, 3));
  const REG_PONTEIRO_PS transferencia = chave(4, 15, 5, D(20, 3));
  {
    FixtureDocumentosEmitidos documentos(Caminho(), EMPRESA_SALDOS);
    documentos.Documento(2, 17, {pagamento, transferencia, ChaveDoTitulo(pagar)});
    documentos.Documento(3, 30, {deposito, ChaveDoTitulo(receber)});
    documentos.Documento(1, 99, {deposito, pagamento, ChaveDoTitulo(pagar)});
    documentos.Documento(2, 18, {transferencia});
    documentos.Documento(3, 31, {ChaveDoTitulo(receber)});
  }
  Leiaute("MTE", "campo=101|Data|10|E\ncampo=129|Conta|12|E\ncampo=178|Aut. pag.|20|E\n"
                 "campo=179|Aut. rec.|20|E\ncampo=227|Aut. titulo pag.|20|E\n"
                 "campo=228|Aut. titulo rec.|20|E\n");
  const Linhas esperadas = {
      {"10/03/26", "BCO5", "", "30", "", ""},
      {"12/03/26", "BCO51", "", "", "", ""},
      {"15/03/26", "BCO5", "17", "", "", ""},
      {"20/03/26", "BCO15", "17, 18", "", "", ""},
      {"20/03/26", "BCO5", "17, 18", "", "", ""},
      {"25/03/26", "BCO5", "", "", "17", ""},
  };
  // No other title field is chosen: 227 and 228 alone bring the title lines.
  EXPECT_EQ(Movimentacao(), esperadas);
  // The second title settled, receivable, stands on the entry's subordinate
  // line.
  EXPECT_NE(Relatorio("movimentacao.txt").find("\r\nS||||||30, 31|\r\n"), std::string::npos);

  // A list of groups that cannot be read ends the report with no file.
  m_falhas->FalhaNaChamada(SERVIDOR_RECPAG, "BuscaDocumentosEmitidos", E_FAIL);
  PedidoSaldos pedido(18, u"falha.txt");
  CTesourariaRelBase relatorio;
  relatorio.Inicializa(EMPRESA_SALDOS, pedido.reg.iUsuario, pedido.reg.lNumeroSessao);
  EXPECT_EQ(relatorio.MovimentacaoDoPedido(pedido.reg), E_FAIL);
  EXPECT_FALSE(Gerado("falha.txt"));
}

// Restricted to management account "01.1": an entry qualifies when one of
// its management lines is under that account or a sub-account ("01.1.3");
// entries under another account ("02.01.1", "01.2" alone) and the
// company's entries without accounting lines are left out.
TEST_F(CTesourariaRelBaseTest, RestritoAUmaContaGerencial)
{
  {
    FixtureCadastro plano(Caminho(), EMPRESA_SALDOS);
    plano.Conta(PLANO_GERENCIAL, NovaConta(901, "01.1", "Loja Centro", CONTA_ANALITICA));
    plano.Conta(PLANO_GERENCIAL, NovaConta(902, "01.2", "Loja Serra", CONTA_ANALITICA));
    plano.Conta(PLANO_GERENCIAL, NovaConta(903, "02.01.1", "Loja Norte", CONTA_ANALITICA));
    plano.Conta(PLANO_GERENCIAL, NovaConta(904, "01.1.3", "Loja Centro Anexo", CONTA_ANALITICA));
  }
  {
    const struct {
      LONG numero;
      WORD entrada;
      WORD saida;
      WORD dia;
      LONGLONG reais;
      std::vector<WORD> gerenciais;
    } lancamentos[] = {
        {21, 5, 0, 25, 70, {901}},  {22, 5, 0, 26, 30, {904}}, {23, 0, 5, 27, 20, {903}},
        {24, 51, 0, 28, 10, {902, 901}}, {25, 51, 0, 29, 15, {902}},
    };
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    for (const auto& l : lancamentos) {
      LinhaContabilFixture linha{1, l.reais * REAIS, 5, 0, 1, {}};
      for (const WORD gerencial : l.gerenciais)
        linha.gerenciais.push_back({l.reais * REAIS / static_cast<LONGLONG>(l.gerenciais.size()), gerencial});
      const LinhaContabilFixture linhas[] = {linha};
      tagREG_TESOURARIAPS lancamento = Lancamento(l.numero, l.entrada, l.saida, D(l.dia, 3), l.reais);
      lancamento.quantidadeContabeis = 1;
      fixture.Lancamento(lancamento, "", TextoClassificacao(linhas));
    }
  }
  Leiaute("MTE", "campo=101|Data|10|E\ncampo=129|Conta|12|E\ncampo=110|Valor|20|D\n");
  EXPECT_EQ(Movimentacao(901), (Linhas{{"25/03/26", "BCO5", "70,00"},
                                       {"26/03/26", "BCO5", "30,00"},
                                       {"28/03/26", "BCO51", "10,00"}}));

  // The management lines listed under the entries are only those under it.
  Leiaute("MTE", "campo=101|Data|10|E\ncampo=302|Gerencial|32|E\n");
  Movimentacao(901);
  const std::string arquivo = Relatorio("movimentacao.txt");
  EXPECT_NE(arquivo.find("01.1.3"), std::string::npos);
  EXPECT_EQ(arquivo.find("01.2"), std::string::npos);
  EXPECT_EQ(arquivo.find("02.01.1"), std::string::npos);
}

}  // namespace
