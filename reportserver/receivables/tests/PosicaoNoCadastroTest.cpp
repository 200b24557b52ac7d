// The financial position as the register listing shows it with its built-in
// layout: one customer whose every figure differs, read by the real
// receivables/payables server from the store, each caption above its own
// value; the day of the position and the period the request gives.
#include "reportserver/receivables/CRelCadastroCFRT.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "reportserver/receivables/tests/AmbienteCadastroCFRT.h"
#include "win32/tests/ArquivoEsperado.h"
#include "reportserver/receivables/tests/RecPagPosicaoFixa.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureCategoria.h"

namespace {

constexpr LONG ALFA = 110;  // its person of the register is 1110
constexpr LONG OUTRO = 999;

WORD D(WORD dia, WORD mes, WORD ano = 2026) { return DataCompacta(dia, mes, ano); }
CY Reais(LONGLONG centavos) { return CyDe(centavos * 100); }

// Alfa with every register text, a credit limit of 50.000,00 and, up to
// 30/06/2026, in 2026:
//   titles          issued  due            value     settled
//   1               10/01   10/02          1.000,00  300,00 on 15/02 (late)
//   2               15/01   01/02 Sunday     150,00  all on 02/02 (Monday: on time)
//   3               20/01   20/03             85,00
//   4               05/03   20/07          2.500,00
//   5               20/04   25/04 Saturday   400,00  100,00 on 05/05, 50,00 on 10/05 (late)
//   6, 7, 8         01/05, 02/05, 10/06    600,00, 777,77, 1,11 (due later)
// interest 12,34 on 1 and 5,55 on 5; cheques held (321,00 received 01/06,
// 999,00 received 05/07), a compensated one dated 25/06 (45,00), returned
// ones (88,80 received 03/03, 1.234,00 received 10/07); an advance of
// 2.000,00 of 01/03 used by 500,00 on 10/05 and by 700,00 on 10/07.
class PosicaoNoCadastroTest : public AmbienteCadastroCFRT {
 protected:
  void SetUp() override
  {
    AmbienteCadastroCFRT::SetUp();
    Cadastro();
    Movimento();
  }

  void Cadastro() const
  {
    Pessoa();
    FixtureCategoria categorias(Caminho(), EMPRESA_TESTE);
    categorias.Categoria(1, "Região");
    categorias.Categoria(2, "Ramo");
    categorias.Categoria(11, "Capital");
    categorias.Categoria(21, "Varejo");
    categorias.Categoria(31, "Pequeno");
  }

  void Pessoa() const
  {
    FixtureCadastro cadastro(Caminho(), EMPRESA_TESTE);
    cadastro.Parametros(PLANO_CONTABIL, REG_PARAMETROS_PLANO{});
    _RegContaPS conta = ContaDePessoa(ALFA, "1.1.01", "Alfa Comércio Ltda", CLIENTE);
    PoeTexto(conta.codigo, "C01001");
    PoeTexto(conta.documento, "11.222.333/0001-81");
    cadastro.Conta(PLANO_CONTABIL, conta);
    PessoaCadastro pessoa = PessoaComCategorias(11, 21, 31);
    DefineLimiteCredito(pessoa.principal, Reais(5000000));
    pessoa.principal.valor126 = D(2, 2, 2015);
    pessoa.principal.valores266[0] = D(3, 3, 2015);
    PoeTexto(pessoa.empresa.numero32, "244198705113");
    REG_CFRT_ENDERECO& endereco = pessoa.endereco;
    endereco.situacao = CFRT_ENDERECO_NACIONAL;
    PoeTexto(endereco.logradouro, "Rua das Flores");
    endereco.numero = 120;
    PoeTexto(endereco.complemento, "Sala 4");
    PoeTexto(endereco.bairro, "Centro");
    PoeTexto(endereco.texto234, "Campinas");
    PoeTexto(endereco.texto352, "SP");
    endereco.cep = 13010000;
    PoeTexto(endereco.telefone1, "32541100");
    PoeTexto(endereco.ddd1, "19");
    PoeTexto(endereco.fax, "32541199");
    PoeTexto(endereco.texto126, "Marta Souza");
    endereco.quantidadeTextos = 1;
    PoeTexto(pessoa.textos.texto1, "financeiro@alfa.com.br");
    cadastro.Pessoa(conta.codigoCadastro, pessoa);
  }

  void Movimento() const
  {
    Fixture fixture(Caminho(), EMPRESA_TESTE);
    // `taxa`: interest in ten-thousandths of a percent a month.
    const auto titulo = [&](LONG numero, WORD emissao, WORD vencimento, LONGLONG centavos, LONG taxa = 0,
                            LONG pessoa = ALFA) {
      tagREG_RECPAGPS lido = NovoTitulo(numero, 'R', emissao, centavos * 100);
      lido.vencimento = vencimento;
      lido.percJuros = taxa;
      lido.periodoJuros = 'M';
      lido.clienteFornecedor = pessoa;
      fixture.Titulo(lido);
      return lido;
    };
    const auto baixa = [&](const tagREG_RECPAGPS& de, LONG numero, WORD data, LONGLONG centavos) {
      tagREG_BAIXAPS liquidacao{};
      liquidacao.numeroBaixa = numero;
      liquidacao.dataBaixa = data;
      liquidacao.valorPrincipal = Reais(centavos);
      fixture.Baixa(de, liquidacao);
    };
    baixa(titulo(1, D(10, 1), D(10, 2), 100000, 10000), 1, D(15, 2), 30000);
    baixa(titulo(2, D(15, 1), D(1, 2), 15000), 2, D(2, 2), 15000);
    titulo(3, D(20, 1), D(20, 3), 8500);
    titulo(4, D(5, 3), D(20, 7), 250000);
    const tagREG_RECPAGPS quinto = titulo(5, D(20, 4), D(25, 4), 40000, 20000);
    baixa(quinto, 3, D(5, 5), 10000);
    baixa(quinto, 4, D(10, 5), 5000);
    titulo(6, D(1, 5), D(1, 8), 60000);
    titulo(7, D(2, 5), D(2, 9), 77777);
    titulo(8, D(10, 6), D(10, 10), 111);

    // Another customer's title, settled with Alfa's advance.
    const tagREG_RECPAGPS outro = titulo(9, D(1, 5), D(1, 8), 300000, 0, OUTRO);
    baixa(outro, 501, D(10, 5), 50000);
    baixa(outro, 502, D(10, 7), 70000);
    tagREG_TESOURARIAPS adiantamento = NovoLancamento(1, D(1, 3), 22, 2000 * 10000);
    adiantamento.clienteFornecedor = ALFA;
    fixture.Lancamento(adiantamento);
    for (const auto& [numero, centavos] : {std::pair<LONG, LONGLONG>{501, 50000}, {502, 70000}}) {
      tagREG_ADIANTAMENTO_TESPS uso{};
      uso.valor = Reais(centavos);
      uso.numero = numero;
      uso.mesAno = ChaveDoTitulo(outro).mesAno;
      fixture.BaixaAdiantamento(adiantamento, uso);
    }

    const auto cheque = [&](BYTE situacao, WORD recebido, WORD bomPara, LONGLONG centavos) {
      tagREG_CHEQUE_3PS lido{};
      lido.valor = Reais(centavos);
      lido.situacao = situacao;
      lido.emissao = recebido;
      lido.vencimento = bomPara;
      lido.cliente = ALFA;
      fixture.ChequeTerceiro(lido);
    };
    cheque(1, D(1, 6), D(20, 7), 32100);
    cheque(1, D(5, 7), D(20, 7), 99900);
    cheque(11, D(10, 6), D(25, 6), 4500);
    cheque(6, D(3, 3), D(10, 3), 8880);
    cheque(6, D(10, 7), D(20, 7), 123400);
  }

  static HRESULT Lista(RelatorioCadastro& relatorio, WORD inicio, WORD fim)
  {
    PedidoCadastro pedido;
    pedido.reg.lPosicaoPlano = ALFA;
    pedido.reg.iDataInicial = inicio;
    pedido.reg.iDataFinal = fim;
    pedido.reg.cConsiderarJuros = 1;
    return relatorio.CadastroCFRT(&pedido.reg);
  }

  // Each column's caption with the value of the first data line.
  std::map<std::string, std::string> ValoresPorTitulo() const
  {
    std::vector<std::string> titulos;
    std::vector<std::string> valores;
    std::istringstream linhas(Relatorio());
    for (std::string linha; std::getline(linhas, linha);) {
      if (!linha.empty() && linha.back() == '\r')
        linha.pop_back();
      std::vector<std::string> partes;
      std::istringstream campos(linha);
      for (std::string campo; std::getline(campos, campo, '|');)
        partes.push_back(campo);
      if (linha.rfind("*C|", 0) == 0 && partes.size() > 1)
        titulos.push_back(partes[1]);
      else if (linha.rfind("D|", 0) == 0 && valores.empty() && partes.size() > 2 && !partes[1].empty())
        valores.assign(partes.begin() + 1, partes.end());
    }
    std::map<std::string, std::string> pares;
    for (std::size_t i = 0; i < titulos.size() && i < valores.size(); ++i)
      pares[titulos[i]] = valores[i];
    return pares;
  }
};

TEST_F(PosicaoNoCadastroTest, CadaTituloSobreOSeuValor)
{
  RelatorioCadastro relatorio;
  ASSERT_EQ(Lista(relatorio, D(1, 1), D(30, 6)), S_OK);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/posicao-financeira.txt", Relatorio()));

  // CP1252 captions, as the file holds them.
  const std::map<std::string, std::string> esperados = {
      {"Código", "C01001"},
      {"Razão Social", "Alfa Comércio Ltda"},
      {"CPF/CNPJ", "11.222.333/0001-81"},
      {"Inscrição", "244198705113"},
      {"Município", "Campinas"},
      {"UF", "SP"},
      {"Telefone", "32541100"},
      {"Fax", "32541199"},
      {"E-mail", "financeiro@alfa.com.br"},
      {"Contato", "Marta Souza"},
      {"DDD", "19"},
      {"Limite de Crédito", "50.000,00"},
      {"Último Pagamento", "10/05/26"},
      {"Crédito Disponível", "46.265,12"},  // 50.000,00 - (3.878,88 + 1.035,00 + 321,00) + 1.500,00
      {"Valor a Vencer", "3.878,88"},
      // On 30/06, compounded: 700,00 for 140 days at 1 % a month (33,27) and
      // 250,00 for 66 days at 2 % (11,13).
      {"Juros", "44,40"},
      {"Vencimento Mais Antigo", "10/02/26"},
      {"Títulos Vencidos", "3"},
      {"Valor Vencido", "1.035,00"},
      {"Títulos a Vencer", "4"},
      {"Valor Pago", "600,00"},
      {"Títulos Pagos com Atraso", "2"},
      {"Valor Pago com Atraso", "450,00"},
      {"Saldo em Aberto", "4.913,88"},
      {"Cheques em Carteira", "321,00"},
      {"Crédito", "AUTORIZADA"},
      {"Cheques a Compensar", "366,00"},
      {"Saldo de Adiantamentos", "1.500,00"},
      {"Cheques Devolvidos", "88,80"},
      {"Data de Cadastro", "02/02/15"},
      {"Total de Compras", "5.513,88"},
      {"Data da Maior Compra", "05/03/26"},
      {"Maior Compra", "2.500,00"},
      {"Data da Última Compra", "10/06/26"},
      {"Quantidade de Compras", "8"},
      {"Última Compra", "1,11"},
      {"Média de Compras", "689,24"},
      {"Situação", "Ativo"},
      {"Data da Situação", "03/03/15"},
  };
  const std::map<std::string, std::string> obtidos = ValoresPorTitulo();
  for (const auto& [titulo, valor] : esperados) {
    const auto obtido = obtidos.find(titulo);
    ASSERT_NE(obtido, obtidos.end()) << titulo;
    EXPECT_EQ(obtido->second, valor) << titulo;
  }
}

// No end date: the position is taken today (15/06/2026), and the header
// says so; it once meant "nothing overdue, every cheque to compensate".
TEST_F(PosicaoNoCadastroTest, SemDataFinalAPosicaoEDeHoje)
{
  Leiaute("periodo=1\ncampo=102|Nome|20|E\ncampo=216|Cheques|12|D\n");
  EstadoPosicao estado;
  {
    ClasseRegistrada recPag(CLSID_QVZR_RecPag, FabricaDe<RecPagPosicaoFixa>(estado));
    RelatorioCadastro relatorio;
    ASSERT_EQ(Lista(relatorio, D(1, 1), 0), S_OK);
    EXPECT_EQ(TextoDaCelula(*relatorio.Modelo()->Celula(0, 216)), "366,00");
  }
  EXPECT_EQ(estado.filtro.dataFinal, D(15, 6));
  EXPECT_NE(Relatorio().find("*T|Período: 01/01/26 a 15/06/26\r\n"), std::string::npos) << Relatorio();
}

// A period that ends before it starts is refused before anything is
// written.
TEST_F(PosicaoNoCadastroTest, PeriodoInvertidoERecusado)
{
  RelatorioCadastro relatorio;
  EXPECT_EQ(Lista(relatorio, D(1, 7), D(30, 6)), E_INVALIDARG);
  EXPECT_FALSE(RelatorioGerado());
  RelatorioCadastro semFim;
  EXPECT_EQ(Lista(semFim, D(16, 6), 0), E_INVALIDARG);  // after today
  EXPECT_FALSE(RelatorioGerado());
}

// Cheques and advances of 2026 are not there in a position of 2010 (a
// cheque received in 2026 once showed in every period).
TEST_F(PosicaoNoCadastroTest, ChequesEAdiantamentosAteODiaDaPosicao)
{
  Leiaute("campo=214|Carteira|12|D\ncampo=216|Compensar|12|D\ncampo=217|Adiantamentos|12|D\n"
          "campo=218|Devolvidos|12|D\n");
  RelatorioCadastro relatorio;
  ASSERT_EQ(Lista(relatorio, D(1, 1, 2010), D(31, 12, 2010)), S_OK);
  const ModeloRelatorio& modelo = *relatorio.Modelo();
  LONGLONG carteira = -1;
  std::memcpy(&carteira, modelo.Celula(0, 214)->bytes.data(), sizeof carteira);
  EXPECT_EQ(carteira, 0);
  EXPECT_EQ(TextoDaCelula(*modelo.Celula(0, 216)), "0,00");
  EXPECT_EQ(TextoDaCelula(*modelo.Celula(0, 217)), "0,00");
  EXPECT_EQ(TextoDaCelula(*modelo.Celula(0, 218)), "0,00");
}

}  // namespace
