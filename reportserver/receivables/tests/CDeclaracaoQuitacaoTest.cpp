// The statement of settled invoices: the customer's settled receivables of
// the period by due date with the date of their last settlement, the
// totals and the branch's closing text; end to end through VEDROL against a
// kept report-line file.
#include "reportserver/receivables/CDeclaracaoQuitacao.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reportserver/receivables/tests/AmbienteCadastroCFRT.h"
#include "reportserver/receivables/tests/PessoasDoRelatorio.h"
#include "reportserver/receivables/tests/VedrolLocal.h"
#include "servers/cadastro/ServidorCadastro.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureMensagens.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

using Linhas = std::vector<std::vector<std::string>>;

WORD D(WORD dia, WORD mes, WORD ano = 2026) { return DataCompacta(dia, mes, ano); }
LONGLONG Reais(LONGLONG centavos) { return centavos * 100; }

constexpr LONG ALFA = 110;
constexpr LONG BETA = 120;
constexpr WORD MATRIZ = 1;
constexpr WORD FILIAL_SEM_MENSAGEM = 2;
constexpr WORD MENSAGEM_QUITACAO = 7;
constexpr char TEXTO_QUITACAO[] = "Declaramos, para os devidos fins, a quitação das faturas acima relacionadas.";

// Alfa, with its address, and Beta; branch 1 closes its statements with
// message 7, branch 2 has no closing message. Alfa's receivables due in the
// first quarter of 2026, filed in an order other than their due dates:
//   number  document    issued      due         value     settled
//   1       NF 1003     01/02/2026  28/03/2026  2.000,00  all, no settlement filed
//   2       NF 1001/1   05/12/2025  10/02/2026  1.500,00  three settlements, the last 10/02
//   3       NF 1002     10/01/2026  15/01/2026    800,00  with 12,34 interest, on 15/01
// and, left out: an open one, Beta's, one due in April, a payable.
class CDeclaracaoQuitacaoTest : public AmbienteCadastroCFRT {
 protected:
  void SetUp() override
  {
    AmbienteCadastroCFRT::SetUp();
    Cadastro();
  }

  void Cadastro() const
  {
    FixtureCadastro cadastro(Caminho(), EMPRESA_RELATORIO);
    cadastro.Parametros(PLANO_CONTABIL, REG_PARAMETROS_PLANO{});
    Pessoa(cadastro, {BETA, "C120", "Beta Ltda"});
    _RegContaPS conta = NovaConta(ALFA, "1.1.01", "Alfa Comércio Ltda", CONTA_ANALITICA);
    conta.flags[FLAG_CONTA_CLIENTE] = 'S';
    conta.codigoCadastro = ALFA + 1000;
    PoeTexto(conta.codigo, "C01001");
    PoeTexto(conta.documento, "11.222.333/0001-81");
    cadastro.Conta(PLANO_CONTABIL, conta);
    PessoaCadastro pessoa;
    pessoa.principal.tipo = CFRT_TIPO_CLIENTE;
    REG_CFRT_ENDERECO& endereco = pessoa.endereco;
    endereco.situacao = CFRT_ENDERECO_NACIONAL;
    PoeTexto(endereco.logradouro, "Rua das Flores");
    endereco.numero = 120;
    PoeTexto(endereco.complemento, "Sala 4");
    PoeTexto(endereco.bairro, "Centro");
    endereco.cep = 1310100;
    PoeTexto(endereco.texto234, "São Paulo");
    PoeTexto(endereco.texto352, "SP");
    cadastro.Pessoa(conta.codigoCadastro, pessoa);
  }

  // The messages, the branches and the titles, of branch `filial`.
  void Titulos(WORD filial = MATRIZ) const
  {
    {
      FixtureMensagens mensagens(Caminho(), EMPRESA_RELATORIO);
      mensagens.Mensagem(MENSAGEM_QUITACAO, TEXTO_QUITACAO);
      mensagens.FilialComMensagem(MATRIZ, "Matriz", MENSAGEM_QUITACAO);
      mensagens.FilialComMensagem(FILIAL_SEM_MENSAGEM, "Filial Norte", 0);
    }
    Fixture fixture(Caminho(), EMPRESA_RELATORIO);
    tagREG_RECPAGPS nf1003 = Titulo(1, ALFA, "NF 1003", D(1, 2), D(28, 3), Reais(200000), filial);
    nf1003.valorBaixado.int64 = nf1003.valorTitulo.int64;
    fixture.Titulo(nf1003);
    tagREG_RECPAGPS nf1001 = Titulo(2, ALFA, "NF 1001/1", D(5, 12, 2025), D(10, 2), Reais(150000), filial);
    for (WORD dia : {1, 5, 10})
      Baixa(fixture, nf1001, D(dia, 2), Reais(50000));
    tagREG_RECPAGPS nf1002 = Titulo(3, ALFA, "NF 1002", D(10, 1), D(15, 1), Reais(80000), filial);
    nf1002.juros.int64 = Reais(1234);
    Baixa(fixture, nf1002, D(15, 1), Reais(80000));

    fixture.Titulo(Titulo(4, ALFA, "NF 1004", D(10, 1), D(20, 2), Reais(30000), filial));  // open
    tagREG_RECPAGPS beta = Titulo(5, BETA, "NF 2001", D(10, 1), D(20, 2), Reais(40000), filial);
    Baixa(fixture, beta, D(20, 2), Reais(40000));
    tagREG_RECPAGPS abril = Titulo(6, ALFA, "NF 1005", D(10, 3), D(10, 4), Reais(50000), filial);
    Baixa(fixture, abril, D(1, 4), Reais(50000));
    tagREG_RECPAGPS pagar = Titulo(7, ALFA, "NF 9001", D(10, 1), D(20, 2), Reais(60000), filial);
    pagar.tipo = 'P';
    Baixa(fixture, pagar, D(20, 2), Reais(60000));
  }

  static tagREG_RECPAGPS Titulo(LONG numero, LONG cliente, const char* documento, WORD emissao, WORD vencimento,
                                LONGLONG valor, WORD filial)
  {
    tagREG_RECPAGPS titulo = NovoTitulo(numero, 'R', emissao, valor);
    titulo.clienteFornecedor = cliente;
    titulo.vencimento = vencimento;
    titulo.filial = filial;
    PoeTexto(titulo.numeroTitulo, documento);
    return titulo;
  }

  static void Baixa(Fixture& fixture, tagREG_RECPAGPS& titulo, WORD data, LONGLONG valor)
  {
    tagREG_BAIXAPS baixa{};
    baixa.dataBaixa = data;
    baixa.valorPrincipal.int64 = valor;
    titulo.valorBaixado.int64 += valor;
    ++titulo.quantidadeBaixas;
    fixture.Titulo(titulo);
    fixture.Baixa(titulo, baixa);
  }

  static void Pedido(REG_VEDROLPS& pedido, WORD cliente = ALFA)
  {
    pedido.iPonteiroCFRT = cliente;
    pedido.iDataInicial = D(1, 1);
    pedido.iDataFinal = D(31, 3);
  }

  std::string Arquivo() const { return m_pasta.LeArquivo("c/Relatorios/declaracao.txt"); }
  bool ArquivoGerado() const { return m_pasta.Existe("c/Relatorios/declaracao.txt"); }

  class RelatorioDeclaracao : public CDeclaracaoQuitacao {
   public:
    RelatorioDeclaracao() { Inicializa(EMPRESA_RELATORIO, 3, 77); }
    const ModeloRelatorio* Modelo() const { return m_pMontaRelatorio ? &m_pMontaRelatorio->Modelo() : nullptr; }
  };
};

TEST_F(CDeclaracaoQuitacaoTest, QuitadosPorVencimentoComADataDaUltimaBaixaEOsTotais)
{
  Titulos();
  PedidoRelatorio pedido(33, u"declaracao.txt");
  Pedido(pedido.reg);
  RelatorioDeclaracao relatorio;
  ASSERT_EQ(relatorio.DeclaracaoQuitacao(pedido.reg), S_OK);
  const Linhas linhas = TextosDasLinhas(*relatorio.Modelo(), {101, 102, 103, 104, 105, 106});
  const Linhas titulos(linhas.begin() + 6, linhas.begin() + 9);
  EXPECT_EQ(titulos, (Linhas{
                         {"NF 1002", "10/01/26", "15/01/26", "800,00", "15/01/26", "812,34"},
                         {"NF 1001/1", "05/12/25", "10/02/26", "1.500,00", "10/02/26", "1.500,00"},
                         // Settled without a settlement on file: the zero date.
                         {"NF 1003", "01/02/26", "28/03/26", "2.000,00", "00/00/00", "2.000,00"},
                     }));
  EXPECT_EQ(linhas[9], (std::vector<std::string>{"TOTAL", "", "", "4.300,00", "", "4.312,34"}));
}

TEST_F(CDeclaracaoQuitacaoTest, FilialSemMensagemTerminaNaLinhaDoTotal)
{
  Titulos(FILIAL_SEM_MENSAGEM);
  PedidoRelatorio pedido(33, u"declaracao.txt");
  Pedido(pedido.reg);
  RelatorioDeclaracao relatorio;
  ASSERT_EQ(relatorio.DeclaracaoQuitacao(pedido.reg), S_OK);
  const std::string arquivo = Arquivo();
  EXPECT_EQ(arquivo.find("*X|"), std::string::npos);
  EXPECT_EQ(arquivo.substr(arquivo.size() - 8), "*L|251\r\n");
}

TEST_F(CDeclaracaoQuitacaoTest, ClienteSemTitulosNaoGeraArquivo)
{
  Titulos();
  PedidoRelatorio pedido(33, u"declaracao.txt");
  Pedido(pedido.reg, BETA);
  pedido.reg.iDataFinal = D(31, 1);  // Beta's only title is due in February
  RelatorioDeclaracao relatorio;
  EXPECT_EQ(relatorio.DeclaracaoQuitacao(pedido.reg), DECLARACAO_SEM_TITULOS);
  EXPECT_EQ(relatorio.Modelo(), nullptr);
  EXPECT_FALSE(ArquivoGerado());
}

TEST_F(CDeclaracaoQuitacaoTest, FalhaDaLeituraDoClienteEncerraSemArquivo)
{
  Titulos();
  constexpr HRESULT FALHA = static_cast<HRESULT>(0x80041234);
  m_falhas->FalhaNaChamada(SERVIDOR_CADASTRO, "LePrincipal", FALHA);
  PedidoRelatorio pedido(33, u"declaracao.txt");
  Pedido(pedido.reg);
  RelatorioDeclaracao relatorio;
  EXPECT_EQ(relatorio.DeclaracaoQuitacao(pedido.reg), FALHA);
  ASSERT_NE(relatorio.Modelo(), nullptr);
  EXPECT_TRUE(relatorio.Modelo()->Linhas().empty());
  EXPECT_FALSE(ArquivoGerado());
}

// A code that names no customer of the register gives no statement, even
// where titles carry it.
TEST_F(CDeclaracaoQuitacaoTest, ClienteForaDoCadastroNaoGeraArquivo)
{
  Titulos();
  {
    Fixture fixture(Caminho(), EMPRESA_RELATORIO);
    tagREG_RECPAGPS orfao = Titulo(8, 999, "NF 3001", D(10, 1), D(20, 1), Reais(10000), MATRIZ);
    Baixa(fixture, orfao, D(20, 1), Reais(10000));
  }
  for (WORD cliente : {WORD{999}, WORD{0}}) {
    SCOPED_TRACE(cliente);
    PedidoRelatorio pedido(33, u"declaracao.txt");
    Pedido(pedido.reg, cliente);
    RelatorioDeclaracao relatorio;
    EXPECT_NE(relatorio.DeclaracaoQuitacao(pedido.reg), S_OK);
    EXPECT_FALSE(ArquivoGerado());
  }
}

// Through the real server: the identification block, the settled titles by
// due date, the totals and the branch's closing text.
TEST_F(CDeclaracaoQuitacaoTest, PontaAPontaIgualAoEsperado)
{
  Titulos();
  VedrolLocal vedrol(m_pasta.Caminho() + "/soquetes");
  ASSERT_TRUE(vedrol.Iniciado());
  PedidoRelatorio pedido(33, u"declaracao.txt");
  Pedido(pedido.reg);
  EXPECT_EQ(vedrol.GeraRelatorio(pedido.reg), S_OK);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/declaracao-quitacao.txt", Arquivo()));
}

}  // namespace
