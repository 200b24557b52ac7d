/*
 * Runs the customer and supplier register report against a small store and checks the model it
 * builds and the text file it writes. The base fixture stores seven persons, a grouping entry and
 * a cash account; a test then writes a layout of numbered fields, alters a person or adds
 * movements, and calls CadastroCFRT with a request. Checks read cells and field declarations from
 * Modelo() by row and field number, or compare Relatorio() as a whole. Some tests swap a server
 * class for a substitute or make a named call fail. Store, layout and substitutes have to be in
 * place before the run.
 */
#include "reportserver/receivables/CRelCadastroCFRT.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "framework/CChaveRegistro.h"
#include "framework/DataHoraAtual.h"
#include "reportserver/receivables/tests/AmbienteCadastroCFRT.h"
#include "reportserver/receivables/tests/RecPagPosicaoFixa.h"
#include "reportserver/receivables/tests/TesourariaSemFiltroDeCliente.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureCategoria.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/cadastro/ServidorCadastro.h"
#include "servers/categoria/ServidorCategoria.h"
#include "servers/plano/ServidorPlano.h"

namespace {

constexpr LONG GRUPO_SUL = 100;  // grouping entry "1.2"
constexpr LONG ALFA = 110;
constexpr LONG GAMA = 130;

// A single text column is enough for the tests that compare just which entries are listed and in
// what order.
constexpr char LEIAUTE_NOME[] = "campo=102|Nome|52|E\n";

// The register: customers under and beside the grouping entry "1.2" (one
// whose classification holds "1.2" further in), two suppliers, an account
// that is neither; the names of category levels 1 and 2 (level 3 has none)
// and the categories.
class CRelCadastroCFRTTest : public AmbienteCadastroCFRT {
 protected:
  void SetUp() override
  {
    AmbienteCadastroCFRT::SetUp();
    {
      FixtureCadastro fixture(Caminho(), EMPRESA_TESTE);
      fixture.Parametros(PLANO_CONTABIL, REG_PARAMETROS_PLANO{});
      // Stored as an account without a person, so the grouping entry is not listed itself; it
      // serves to select the entries below it.
      fixture.Conta(PLANO_CONTABIL, ContaDePessoa(GRUPO_SUL, "1.2", "Grupo Sul", CLIENTE, 'T'));
      Entrada(fixture, ContaDePessoa(ALFA, "1.1.01", "Alfa Comércio", CLIENTE), PessoaComCategorias(11, 21, 31));
      // Beta is a CONTA_SINTETICA account, yet it has a person and is expected in the lists like
      // the others. Eta plays the same part among the suppliers.
      Entrada(fixture, ContaDePessoa(120, "1.2.5", "Beta Ltda", CLIENTE, CONTA_SINTETICA),
              PessoaComCategorias(12, 21, 32));
      Entrada(fixture, ContaDePessoa(GAMA, "1.20", "Gama SA", CLIENTE), PessoaComCategorias(11, 22, 31));
      Entrada(fixture, ContaDePessoa(140, "2.1.2", "Delta ME", CLIENTE), PessoaComCategorias(11, 21, 32));
      Entrada(fixture, ContaDePessoa(150, "1.2.01.3", "Épsilon", CLIENTE), PessoaComCategorias(12, 22, 31));
      // Both suppliers share this person, so they have the same categories 11, 21 and 31. A filter
      // on category 12 therefore leaves no supplier.
      PessoaCadastro fornecedor = PessoaComCategorias(11, 21, 31);
      fornecedor.principal.tipo = CFRT_TIPO_FORNECEDOR;
      Entrada(fixture, ContaDePessoa(210, "2.1.01", "Zeta Insumos", FORNECEDOR), fornecedor);
      Entrada(fixture, ContaDePessoa(220, "2.1.02", "Eta Transportes", FORNECEDOR, CONTA_SINTETICA), fornecedor);
      // An account with no person behind it, there to show that the report lists persons and not
      // accounts.
      fixture.Conta(PLANO_CONTABIL, NovaConta(300, "3.1", "Caixa", CONTA_ANALITICA));
    }
    FixtureCategoria categorias(Caminho(), EMPRESA_TESTE);
    // Level names and category names sit in one table: codes 1 and 2 name the levels, while 11 to
    // 32 name the categories, the tens digit giving the level.
    categorias.Categoria(1, "Região");
    categorias.Categoria(2, "Ramo");
    for (const auto& [codigo, nome] : std::vector<std::pair<WORD, const char*>>{
             {11, "Capital"}, {12, "Interior"}, {21, "Varejo"}, {22, "Atacado"}, {31, "Pequeno"}, {32, "Grande"}})
      categorias.Categoria(codigo, nome);
  }

  // Stores the account and then its person under the account's codigoCadastro, the link by which
  // the report gets from one to the other.
  static void Entrada(FixtureCadastro& fixture, const _RegContaPS& conta, const PessoaCadastro& pessoa)
  {
    fixture.Conta(PLANO_CONTABIL, conta);
    fixture.Pessoa(conta.codigoCadastro, pessoa);
  }

  // Rewrites the person of an entry.
  void AlteraPessoa(LONG conta, const PessoaCadastro& pessoa) const
  {
    FixtureCadastro fixture(Caminho(), EMPRESA_TESTE);
    // Relies on the person's code being the account number plus 1000, so Alfa's person is 1110. It
    // has to agree with the codigoCadastro that ContaDePessoa gives, or the rewrite would reach
    // another person than the one Entrada stored.
    fixture.Pessoa(conta + 1000, pessoa);
  }

  // Runs `relatorio` for the entry Alfa alone.
  static HRESULT ListaAlfa(RelatorioCadastro& relatorio)
  {
    PedidoCadastro pedido;
    // A position that is an ordinary entry limits the report to that entry, so the model has one
    // line, row 0, which the callers read.
    pedido.reg.lPosicaoPlano = ALFA;
    return relatorio.CadastroCFRT(&pedido.reg);
  }

  // The names listed for a request changed by `ajusta`.
  template <class Ajuste>
  std::vector<std::string> Listados(Ajuste&& ajusta)
  {
    PedidoCadastro pedido;
    ajusta(pedido.reg);
    RelatorioCadastro relatorio;
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_EQ(relatorio.CadastroCFRT(&pedido.reg), S_OK);
    // Some cases expect an empty list, so a run that left no model answers "?" and cannot pass for
    // one that listed nobody.
    return relatorio.Modelo() != nullptr ? NomesListados(*relatorio.Modelo()) : std::vector<std::string>{"?"};
  }
};

using Nomes = std::vector<std::string>;

TEST_F(CRelCadastroCFRTTest, TipoDoRelatorioEscolheClientesOuFornecedoresNaOrdemDoPlano)
{
  Leiaute(LEIAUTE_NOME);
  const struct {
    BYTE tipoRelatorio;
    const char* mascara;
    Nomes esperados;
  } casos[] = {
      {0, "mascara=4", {"Alfa Comércio", "Beta Ltda", "Gama SA", "Delta ME", "Épsilon"}},
      {1, "mascara=8", {"Zeta Insumos", "Eta Transportes"}},
      // Any other kind: every person of the register, not the cash account
      // (once listed as a customer).
      {2, "mascara=0",
       {"Alfa Comércio", "Beta Ltda", "Gama SA", "Delta ME", "Épsilon", "Zeta Insumos", "Eta Transportes"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(static_cast<int>(caso.tipoRelatorio));
    // Limpa drops the calls of the previous case, so the loop below sees just those of this run.
    m_falhas->Limpa();
    m_falhas->LigaRegistro(true);
    EXPECT_EQ(Listados([&](REG_VEDROLPS& pedido) { pedido.cTipoRelatorio = caso.tipoRelatorio; }), caso.esperados);
    // Assigned and not accumulated in the loop: the last BuscaListaContas call decides, and with
    // no such call the check fails. The mask shows that the choice of customers (4) or suppliers
    // (8) is already made in the request to the plan server.
    bool pedidoAoPlano = false;
    for (const ChamadaServidor& chamada : m_falhas->Chamadas())
      if (chamada.servidor == SERVIDOR_PLANO && chamada.metodo == "BuscaListaContas")
        pedidoAoPlano = chamada.argumentos == caso.mascara;
    EXPECT_TRUE(pedidoAoPlano);
  }
}

// Position 0 means the whole register, an ordinary entry means itself, and a grouping entry means
// the accounts whose classification begins with its own. The match is on the text, so 1.20 falls
// under 1.2, while 2.1.2 does not. The category filter still applies: Gama has category 11, and
// asking for it with 12 gives an empty list and S_OK.
TEST_F(CRelCadastroCFRTTest, PosicaoDoPlanoEscolheAEntradaOuOGrupo)
{
  Leiaute(LEIAUTE_NOME);
  const struct {
    const char* nome;
    LONG posicao;
    WORD categoria1;
    Nomes esperados;
  } casos[] = {
      {"entrada comum", GAMA, 0, {"Gama SA"}},
      {"entrada comum fora do filtro", GAMA, 12, {}},
      {"entrada comum no filtro", GAMA, 11, {"Gama SA"}},
      // 1.2.5 and 1.20 alike; 2.1.2 holds "1.2" further in.
      {"grupo 1.2", GRUPO_SUL, 0, {"Beta Ltda", "Gama SA", "Épsilon"}},
      {"grupo 1.2 e filtro", GRUPO_SUL, 12, {"Beta Ltda", "Épsilon"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(Listados([&](REG_VEDROLPS& pedido) {
                pedido.lPosicaoPlano = static_cast<ULONG>(caso.posicao);
                pedido.iPonteiroCarteira = caso.categoria1;
              }),
              caso.esperados);
  }
}

// A filter of 0 is off, and those that are set must hold together. With 11, 21 and 32, Alfa drops
// out on category 3 (31), Gama on categories 2 and 3, Beta and Épsilon on category 1, and Delta
// stays. A category nobody has, 99, gives an empty list and not an error.
TEST_F(CRelCadastroCFRTTest, FiltrosDeCategoriaPulamQuemDifere)
{
  Leiaute(LEIAUTE_NOME);
  const struct {
    WORD carteira, cfrt, documento;  // categories 1, 2, 3
    Nomes esperados;
  } casos[] = {
      {0, 0, 0, {"Alfa Comércio", "Beta Ltda", "Gama SA", "Delta ME", "Épsilon"}},
      {11, 0, 0, {"Alfa Comércio", "Gama SA", "Delta ME"}},
      {0, 21, 0, {"Alfa Comércio", "Beta Ltda", "Delta ME"}},
      {0, 0, 32, {"Beta Ltda", "Delta ME"}},
      {11, 21, 32, {"Delta ME"}},
      {99, 0, 0, {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::Message() << caso.carteira << "/" << caso.cfrt << "/" << caso.documento);
    EXPECT_EQ(Listados([&](REG_VEDROLPS& pedido) {
                pedido.iPonteiroCarteira = caso.carteira;
                pedido.iPonteiroCFRT = caso.cfrt;
                pedido.iPonteiroDocumento = caso.documento;
              }),
              caso.esperados);
  }
}

// Level 3 has no record: its caption stays "Categoria 3".
TEST_F(CRelCadastroCFRTTest, CategoriasComONomeDoNivelComoTitulo)
{
  // The captions given here do not reach the declarations: the name of the category level takes
  // their place, or "Categoria 3" for the level without one.
  Leiaute("campo=113|Cat 1|20|E\ncampo=114|Cat 2|20|E\ncampo=115|Cat 3|20|E\n");
  RelatorioCadastro relatorio;
  ASSERT_EQ(ListaAlfa(relatorio), S_OK);
  const ModeloRelatorio& modelo = *relatorio.Modelo();
  ASSERT_EQ(modelo.Linhas().size(), 1u);
  const std::vector<DetalheRelatorio>& detalhes = modelo.Linhas()[0].detalhes;
  // ASSERT, since the loop below indexes three declarations and must not run past a shorter list.
  ASSERT_EQ(detalhes.size(), 3u);
  const struct {
    WORD campo;
    const char* titulo;
    const char* nome;
  } esperados[] = {{113, "Região", "Capital"}, {114, "Ramo", "Varejo"}, {115, "Categoria 3", "Pequeno"}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(detalhes[i].campo, esperados[i].campo);
    EXPECT_EQ(detalhes[i].tipo, 1);
    EXPECT_EQ(detalhes[i].tamanho, 66);
    EXPECT_EQ(detalhes[i].texto, esperados[i].titulo);
    EXPECT_EQ(TextoDaCelula(*modelo.Celula(0, esperados[i].campo)), esperados[i].nome);
  }
}

TEST_F(CRelCadastroCFRTTest, EnderecoSemNumeroMostraSN)
{
  Leiaute("campo=105|Endereço|60|E\n");
  // Street, number, complement and district are joined by single spaces, so an empty complement
  // leaves two in a row. In the expected texts a 0 standing between spaces gives way to "s/n",
  // whether it is the number or part of the street name, while the 0 in "Rua 10" stays because it
  // does not stand alone.
  const struct {
    const char* logradouro;
    LONG numero;
    const char* complemento;
    const char* esperado;
  } casos[] = {
      {"Rua das Flores", 120, "Sala 3", "Rua das Flores 120 Sala 3 Centro"},
      {"Rua das Flores", 0, "Sala 3", "Rua das Flores s/n Sala 3 Centro"},
      {"Rua das Flores", 0, "", "Rua das Flores s/n  Centro"},
      {"Travessa 0 Norte", 7, "Fundos", "Travessa s/n Norte 7 Fundos Centro"},
      {"Rua 10", 0, "", "Rua 10 s/n  Centro"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.esperado);
    PessoaCadastro pessoa = PessoaComCategorias(11, 21, 31);
    PoeTexto(pessoa.endereco.logradouro, caso.logradouro);
    pessoa.endereco.numero = caso.numero;
    PoeTexto(pessoa.endereco.complemento, caso.complemento);
    PoeTexto(pessoa.endereco.bairro, "Centro");
    // Rewrites Alfa's person in the store for each case, before the report that reads it is
    // created.
    AlteraPessoa(ALFA, pessoa);
    RelatorioCadastro relatorio;
    ASSERT_EQ(ListaAlfa(relatorio), S_OK);
    const std::optional<CelulaRelatorio> celula = relatorio.Modelo()->Celula(0, 105);
    ASSERT_TRUE(celula.has_value());
    // The width handed with the cell is that of the value's own buffer, not the 60 of the layout.
    EXPECT_EQ(celula->tamanho, 512);
    EXPECT_EQ(TextoDaCelula(*celula), caso.esperado);
  }
}

// Only the first line declares its fields; every line carries every field.
TEST_F(CRelCadastroCFRTTest, SoAPrimeiraLinhaDeclaraDetalhes)
{
  Leiaute("campo=102|Nome|52|E\ncampo=215|Crédito|10|C\ncampo=204|Valor|16|D\n");
  PedidoCadastro pedido;
  RelatorioCadastro relatorio;
  ASSERT_EQ(relatorio.CadastroCFRT(&pedido.reg), S_OK);
  const ModeloRelatorio& modelo = *relatorio.Modelo();
  EXPECT_EQ(modelo.Configuracao().listarDetalhesNoTotal, 1);
  ASSERT_EQ(modelo.Linhas().size(), 5u);
  for (std::size_t i = 0; i < modelo.Linhas().size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(modelo.Linhas()[i].celulas.size(), 3u);
    EXPECT_EQ(modelo.Linhas()[i].detalhes.size(), i == 0 ? 3u : 0u);
  }
  const std::vector<DetalheRelatorio>& detalhes = modelo.Linhas()[0].detalhes;
  // Field, type and size. The size belongs to the value and not to the layout, which asks for 10
  // and 16 where 215 and 204 declare 128 and 8; 204 is an 8-byte amount, the other two are text.
  const WORD esperados[][3] = {{102, 1, 52}, {215, 1, 128}, {204, 5, 8}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(detalhes[i].campo, esperados[i][0]);
    EXPECT_EQ(detalhes[i].tipo, esperados[i][1]);
    EXPECT_EQ(detalhes[i].tamanho, esperados[i][2]);
    EXPECT_TRUE(detalhes[i].flag);
  }
}

// A chosen field the report does not know adds neither a value nor a
// declaration.
TEST_F(CRelCadastroCFRTTest, CampoDesconhecidoNaoAcrescentaNada)
{
  // The unknown fields 121 and 219 stand between two known ones, so 309 ends up at index 1 of both
  // lists, with no gap left for them.
  Leiaute("campo=102|Nome|52|E\ncampo=121|Outro|10|E\ncampo=219|Outro|10|E\ncampo=309|Situação|8|C\n");
  RelatorioCadastro relatorio;
  ASSERT_EQ(ListaAlfa(relatorio), S_OK);
  const LinhaRelatorio& linha = relatorio.Modelo()->Linhas().at(0);
  ASSERT_EQ(linha.celulas.size(), 2u);
  ASSERT_EQ(linha.detalhes.size(), 2u);
  EXPECT_EQ(linha.detalhes[0].campo, 102);
  EXPECT_EQ(linha.detalhes[1].campo, 309);
  EXPECT_EQ(TextoDaCelula(linha.celulas[1]), "Ativo");
}

// The credit and active states, and the date of the state.
TEST_F(CRelCadastroCFRTTest, CreditoESituacaoDaEntrada)
{
  Leiaute("campo=215|Crédito|10|C\ncampo=309|Situação|8|C\ncampo=310|Data|10|C\ncampo=301|Cadastro|10|C\n");
  const WORD ativacao = DataCompacta(3, 3, 2025);
  const WORD desativacao = DataCompacta(9, 9, 2025);
  // Bit 0x04 of opcoes86 blocks the credit, and 0x02 alone does not. CFRT_INATIVO is added to the
  // customer bit, so the entry is still listed as a customer. It turns the state to "Inativo" and
  // makes field 310 show the second date of valores266 in place of the first; credit and state
  // vary independently.
  const struct {
    BYTE tipo;
    BYTE opcoes86;
    const char* credito;
    const char* situacao;
    WORD data;
  } casos[] = {
      {CFRT_TIPO_CLIENTE, 0, "AUTORIZADA", "Ativo", ativacao},
      {CFRT_TIPO_CLIENTE, 0x04, "BLOQUEADA", "Ativo", ativacao},
      {CFRT_TIPO_CLIENTE | CFRT_INATIVO, 0x04, "BLOQUEADA", "Inativo", desativacao},
      {CFRT_TIPO_CLIENTE | CFRT_INATIVO, 0x02, "AUTORIZADA", "Inativo", desativacao},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::Message() << caso.credito << " " << caso.situacao);
    PessoaCadastro pessoa = PessoaComCategorias(11, 21, 31);
    pessoa.principal.tipo = caso.tipo;
    pessoa.principal.opcoes86 = caso.opcoes86;
    pessoa.principal.valores266[0] = ativacao;
    pessoa.principal.valores266[1] = desativacao;
    pessoa.principal.valor126 = DataCompacta(2, 1, 2025);
    AlteraPessoa(ALFA, pessoa);
    RelatorioCadastro relatorio;
    ASSERT_EQ(ListaAlfa(relatorio), S_OK);
    const ModeloRelatorio& modelo = *relatorio.Modelo();
    EXPECT_EQ(TextoDaCelula(*modelo.Celula(0, 215)), caso.credito);
    EXPECT_EQ(modelo.Celula(0, 215)->tamanho, 128);
    EXPECT_EQ(TextoDaCelula(*modelo.Celula(0, 309)), caso.situacao);
    WORD data = 0;
    // A date cell holds the 2-byte compact date itself, not text, so it is copied out of the bytes
    // before comparing.
    std::memcpy(&data, modelo.Celula(0, 310)->bytes.data(), sizeof data);
    EXPECT_EQ(data, caso.data);
    std::memcpy(&data, modelo.Celula(0, 301)->bytes.data(), sizeof data);
    EXPECT_EQ(data, DataCompacta(2, 1, 2025));
  }
}

// A cheque received from `cliente`.
tagREG_CHEQUE_3PS Cheque(LONG cliente, BYTE situacao, WORD vencimento, LONGLONG dezMilesimos)
{
  // Starts from zeros, so the fields not set below are the same in every test cheque.
  tagREG_CHEQUE_3PS cheque{};
  cheque.valor = CyDe(dezMilesimos);
  cheque.situacao = situacao;
  cheque.vencimento = vencimento;
  cheque.cliente = cliente;
  return cheque;
}

// Cheques received from Alfa, and from Gama, in the store.
void ChequesDeAlfaEGama(const std::string& caminho)
{
  Fixture fixture(caminho, EMPRESA_TESTE);
  // The amounts are chosen so that any selection of Alfa's cheques gives a different sum, and a
  // wrong total tells which cheque was counted. States 6, 5 and 7 make 100,00 + 0,40 + 0,01 =
  // 100,41.
  fixture.ChequeTerceiro(Cheque(ALFA, 6, DataCompacta(1, 1, 2026), 1000000));   // 100,00
  fixture.ChequeTerceiro(Cheque(ALFA, 5, DataCompacta(20, 7, 2026), 4000));     // 0,40
  fixture.ChequeTerceiro(Cheque(ALFA, 7, DataCompacta(2, 2, 2020), 100));       // 0,01
  fixture.ChequeTerceiro(Cheque(ALFA, 1, DataCompacta(15, 6, 2026), 200000));   // 20,00
  fixture.ChequeTerceiro(Cheque(ALFA, 1, DataCompacta(16, 6, 2026), 30000));    // 3,00
  fixture.ChequeTerceiro(Cheque(ALFA, 8, DataCompacta(12, 6, 2026), 500));      // 0,05
  fixture.ChequeTerceiro(Cheque(ALFA, 4, DataCompacta(10, 6, 2026), 7000000));  // 700,00
  // Gama's cheques are 9.000,00 each, one for either total, so a single one slipping into Alfa's
  // sums would be plain to see.
  fixture.ChequeTerceiro(Cheque(GAMA, 1, DataCompacta(20, 7, 2026), 90000000));
  fixture.ChequeTerceiro(Cheque(GAMA, 6, DataCompacta(20, 7, 2026), 90000000));
}

// The two cheque totals of Alfa's line for a request ending on `dataFinal`.
std::pair<std::string, std::string> TotaisDeCheques(WORD dataFinal)
{
  PedidoCadastro pedido;
  pedido.reg.lPosicaoPlano = ALFA;
  pedido.reg.iDataFinal = dataFinal;
  RelatorioCadastro relatorio;
  // Without a line there is no cell to read below. The function returns a value and so cannot
  // ASSERT; "?" makes the caller's comparison fail instead.
  if (relatorio.CadastroCFRT(&pedido.reg) != S_OK || relatorio.Modelo()->Linhas().size() != 1)
    return {"?", "?"};
  const ModeloRelatorio& modelo = *relatorio.Modelo();
  EXPECT_EQ(modelo.Celula(0, 216)->tamanho, 20);
  EXPECT_EQ(modelo.Celula(0, 218)->tamanho, 20);
  return {TextoDaCelula(*modelo.Celula(0, 216)), TextoDaCelula(*modelo.Celula(0, 218))};
}

constexpr char LEIAUTE_CHEQUES[] = "campo=216|Posteriores|20|D\ncampo=218|Situacoes|20|D\n";

// Today is 15/06/2026. States 5 to 7 count in 218 whatever their date; any
// other state counts in 216 only when dated after the limit date: today, or
// iDataFinal when earlier.
TEST_F(CRelCadastroCFRTTest, ChequesRecebidosPorSituacaoEData)
{
  Leiaute(LEIAUTE_CHEQUES);
  ChequesDeAlfaEGama(Caminho());
  // A final date after today leaves today, 15/06, as the limit, and just the 3,00 of 16/06 lies
  // beyond it. With 10/06 as the limit, the cheques of 12/06, 15/06 and 16/06 count, 0,05 + 20,00
  // + 3,00 = 23,05, while the 700,00 dated on the limit itself stays out.
  const struct {
    WORD dataFinal;
    const char* posteriores;
    const char* situacoes;
  } casos[] = {
      {DataCompacta(31, 12, 2026), "3,00", "100,41"},
      {DataCompacta(15, 6, 2026), "3,00", "100,41"},
      {DataCompacta(10, 6, 2026), "23,05", "100,41"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.posteriores);
    EXPECT_EQ(TotaisDeCheques(caso.dataFinal), std::make_pair(std::string(caso.posteriores), std::string(caso.situacoes)));
  }
}

// "Today" is the system's shifted date: with the clock shown on 01/06/2026
// the cheques of 10/06 to 16/06 are later-dated.
TEST_F(CRelCadastroCFRTTest, HojeSegueODeslocamentoDaData)
{
  Leiaute(LEIAUTE_CHEQUES);
  ChequesDeAlfaEGama(Caminho());
  // Shows 01/06/2026 while the real date is 15/06/2026. The limit moves back with it, so 700,00 +
  // 20,00 + 3,00 + 0,05 = 723,05 lie after it; the 100,41 does not depend on dates and stays.
  ASSERT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, CHAVE_AMBIENTE_MAQUINA, VALOR_QV_DATETIME,
                                          "1;01/06/2026;10:00:00:0;15/06/2026;10:00:00:0"),
            static_cast<LONG>(ERROR_SUCCESS));
  EXPECT_EQ(TotaisDeCheques(DataCompacta(31, 12, 2026)), std::make_pair(std::string("723,05"), std::string("100,41")));
}

// A server that also answers Gama's cheques: Alfa's totals stay Alfa's.
TEST_F(CRelCadastroCFRTTest, ChequeDeOutraEntradaNaoConta)
{
  Leiaute(LEIAUTE_CHEQUES);
  ChequesDeAlfaEGama(Caminho());
  EstadoSimples estado;
  {
    // Stands in for the treasury class within this block alone. `estado` is declared outside it
    // because it has to outlive the registration; once the block ends its count must be back at 0,
    // which shows that the report released the objects it got.
    ClasseRegistrada tesouraria(CLSID_QVZR_Tesouraria, FabricaDe<TesourariaSemFiltroDeCliente>(estado));
    EXPECT_EQ(TotaisDeCheques(DataCompacta(31, 12, 2026)), std::make_pair(std::string("3,00"), std::string("100,41")));
  }
  EXPECT_EQ(estado.vivos, 0);
}

// The titles, settlements, a cheque in hand and an advance of Alfa, for a
// position on 30/06/2026 of the first half of 2026 with interest.
void MovimentoDeAlfa(const std::string& caminho)
{
  Fixture fixture(caminho, EMPRESA_TESTE);
  // `taxa`: interest in ten-thousandths of a percent a month.
  const auto titulo = [&](LONG numero, WORD emissao, WORD vencimento, LONGLONG valor, LONG taxa) {
    tagREG_RECPAGPS lido = NovoTitulo(numero, 'R', emissao, valor);
    lido.vencimento = vencimento;
    lido.percJuros = taxa;
    lido.periodoJuros = 'M';
    lido.clienteFornecedor = ALFA;
    fixture.Titulo(lido);
    return lido;
  };
  // Takes the title returned by `titulo`, because the fixture stores a settlement against its
  // title; that is why the two calls are nested below.
  const auto baixa = [&](const tagREG_RECPAGPS& de, LONG numero, WORD data, LONGLONG valor) {
    tagREG_BAIXAPS liquidacao{};
    liquidacao.numeroBaixa = numero;
    liquidacao.dataBaixa = data;
    liquidacao.valorPrincipal = CyDe(valor);
    fixture.Baixa(de, liquidacao);
  };
  // Overdue, 300,00 settled late: 700,00 open, at 1 % a month.
  baixa(titulo(1, DataCompacta(10, 1, 2026), DataCompacta(10, 2, 2026), 10000000, 10000), 1,
        DataCompacta(15, 2, 2026), 3000000);
  // With no interest rate, this title adds 150,00 to the overdue amount and nothing to the
  // interest. Its due date, 01/02, is earlier than that of title 1.
  titulo(2, DataCompacta(15, 1, 2026), DataCompacta(1, 2, 2026), 1500000, 0);  // overdue
  // Falls due after 30/06, like titles 5 and 6: 2.500,00 + 600,00 + 700,00 = 3.800,00 not yet due.
  // It is also the largest title.
  titulo(3, DataCompacta(5, 3, 2026), DataCompacta(20, 7, 2026), 25000000, 0);
  // Settled on time.
  baixa(titulo(4, DataCompacta(20, 4, 2026), DataCompacta(25, 4, 2026), 4000000, 0), 2, DataCompacta(20, 4, 2026),
        4000000);
  titulo(5, DataCompacta(1, 5, 2026), DataCompacta(1, 8, 2026), 6000000, 0);
  // The latest issue date of the six, 02/05, and so the one that 305 and 307 show.
  titulo(6, DataCompacta(2, 5, 2026), DataCompacta(2, 9, 2026), 7000000, 0);
  tagREG_CHEQUE_3PS cheque{};
  cheque.valor = CyDe(550000);
  cheque.situacao = 1;
  cheque.vencimento = DataCompacta(1, 6, 2026);
  cheque.cliente = ALFA;
  fixture.ChequeTerceiro(cheque);
  tagREG_TESOURARIAPS adiantamento = NovoLancamento(9, DataCompacta(1, 3, 2026), 22, 2000000);
  adiantamento.clienteFornecedor = ALFA;
  fixture.Lancamento(adiantamento);
}

// Each field of the financial position shows the value the server gives at
// its offset; 203 stays 0 while the limit at 88 is 0.
TEST_F(CRelCadastroCFRTTest, CamposFinanceirosNosSeusLugares)
{
  MovimentoDeAlfa(Caminho());
  // The type codes the field declarations carry. An amount takes 8 bytes in its cell, a date or a
  // count 2.
  enum Tipo { MOEDA = 5, DATA = 6, CONTADOR = 2 };
  // Overdue is 700,00 + 150,00 = 850,00 (208) in 2 titles (207), the oldest due on 01/02 (206).
  // With the 3.800,00 not yet due (204) that makes 4.650,00 open (213). The six titles (306) were
  // issued for 5.350,00 (302), and their average of 891,6666 (308) is cut, not rounded, at the
  // fourth decimal.
  const struct {
    WORD campo;
    Tipo tipo;
    LONGLONG esperado;  // ten-thousandths, compact date or count
  } casos[] = {
      {201, MOEDA, 0},
      {202, DATA, DataCompacta(20, 4, 2026)},
      {203, MOEDA, 0},
      {204, MOEDA, 38000000},
      {205, MOEDA, 332700},  // 700,00 for 140 days at 1 % a month, compounded, cut to the cent
      {206, DATA, DataCompacta(1, 2, 2026)},
      {207, CONTADOR, 2},
      {208, MOEDA, 8500000},
      {209, CONTADOR, 3},
      {210, MOEDA, 7000000},
      {211, CONTADOR, 1},
      {212, MOEDA, 3000000},
      {213, MOEDA, 46500000},
      {214, MOEDA, 550000},
      {302, MOEDA, 53500000},
      {303, DATA, DataCompacta(5, 3, 2026)},
      {304, MOEDA, 25000000},
      {305, DATA, DataCompacta(2, 5, 2026)},
      {306, CONTADOR, 6},
      {307, MOEDA, 7000000},
      {308, MOEDA, 8916666},
  };
  // Builds the layout from the table, so declaration i belongs to casos[i]; 217 is added at the
  // end and is therefore detalhes.back() below.
  std::string leiaute;
  for (const auto& caso : casos)
    leiaute += "campo=" + std::to_string(caso.campo) + "|C" + std::to_string(caso.campo) + "|16|D\n";
  Leiaute(leiaute + "campo=217|Adiantamentos|20|D\n");
  PedidoCadastro pedido;
  pedido.reg.lPosicaoPlano = ALFA;
  pedido.reg.iDataInicial = DataCompacta(1, 1, 2026);
  pedido.reg.iDataFinal = DataCompacta(30, 6, 2026);
  pedido.reg.cConsiderarJuros = 1;
  RelatorioCadastro relatorio;
  ASSERT_EQ(relatorio.CadastroCFRT(&pedido.reg), S_OK);
  const ModeloRelatorio& modelo = *relatorio.Modelo();
  const std::vector<DetalheRelatorio>& detalhes = modelo.Linhas().at(0).detalhes;
  ASSERT_EQ(detalhes.size(), std::size(casos) + 1);
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    const auto& caso = casos[i];
    SCOPED_TRACE(caso.campo);
    const std::optional<CelulaRelatorio> celula = modelo.Celula(0, caso.campo);
    ASSERT_TRUE(celula.has_value());
    EXPECT_EQ(detalhes[i].tipo, caso.tipo);
    // The expected value is read at the size of its type: copying 8 bytes out of a 2-byte cell
    // would run past its end, hence the size checks before the copies.
    if (caso.tipo == MOEDA) {
      ASSERT_EQ(celula->bytes.size(), 8u);
      LONGLONG valor = 0;
      std::memcpy(&valor, celula->bytes.data(), sizeof valor);
      EXPECT_EQ(valor, caso.esperado);
    } else {
      ASSERT_EQ(celula->bytes.size(), 2u);
      WORD valor = 0;
      std::memcpy(&valor, celula->bytes.data(), sizeof valor);
      EXPECT_EQ(valor, caso.esperado);
    }
  }
  // The balance of the advances as text, as wide as it is.
  const std::optional<CelulaRelatorio> adiantamentos = modelo.Celula(0, 217);
  EXPECT_EQ(adiantamentos->bytes, "200,00");
  EXPECT_EQ(adiantamentos->tamanho, 6);
  EXPECT_EQ(detalhes.back().tamanho, 6);
}

// 203 is the limit less what is open and the cheques in hand, plus the
// advances, while the limit at 88 is above 0; 0 otherwise. The position is
// asked with the request's period, interest flag and category filters.
TEST_F(CRelCadastroCFRTTest, SaldoLiquidoESeuFiltro)
{
  Leiaute("campo=201|Limite|16|D\ncampo=203|Saldo|16|D\n");
  // First case: 5.000,00 - 800,00 - 1.200,00 - 300,00 + 150,00 = 2.850,00. The second goes below
  // zero, 1.000,00 - 800,00 - 500,00 = -300,00, and is not held at 0. A limit of one
  // ten-thousandth already counts as set, while 0 and a negative limit give 0 in spite of the
  // advances.
  const struct {
    LONGLONG limite, vencido, aVencer, cheques, adiantamentos;  // ten-thousandths
    LONGLONG saldo;
  } casos[] = {
      {50000000, 8000000, 12000000, 3000000, 1500000, 28500000},
      {10000000, 8000000, 5000000, 0, 0, -3000000},
      {1, 0, 0, 0, 0, 1},
      {0, 8000000, 0, 0, 1500000, 0},
      {-10000, 0, 0, 0, 1500000, 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.saldo);
    EstadoPosicao estado;
    estado.posicao.limiteCredito = CyDe(caso.limite);
    estado.posicao.vencido = CyDe(caso.vencido);
    estado.posicao.aVencer = CyDe(caso.aVencer);
    estado.posicao.chequesEmMaos = CyDe(caso.cheques);
    estado.posicao.saldoAdiantamentos = CyDe(caso.adiantamentos);
    // Replaces the receivables server for this round with one that answers `estado.posicao` and
    // keeps the filter it was asked with in `estado.filtro`. Declared after `estado`, it is undone
    // before `estado` goes away.
    ClasseRegistrada recPag(CLSID_QVZR_RecPag, FabricaDe<RecPagPosicaoFixa>(estado));
    PedidoCadastro pedido;
    pedido.reg.lPosicaoPlano = ALFA;
    pedido.reg.iDataInicial = DataCompacta(1, 1, 2026);
    pedido.reg.iDataFinal = DataCompacta(30, 6, 2026);
    pedido.reg.cConsiderarJuros = 1;
    pedido.reg.iPonteiroCarteira = 11;
    pedido.reg.iPonteiroCFRT = 21;
    pedido.reg.iPonteiroDocumento = 31;
    {
      // Lives in a block of its own, so the report is gone before the recorded filter is examined
      // and before the replaced class is withdrawn.
      RelatorioCadastro relatorio;
      ASSERT_EQ(relatorio.CadastroCFRT(&pedido.reg), S_OK);
      const ModeloRelatorio& modelo = *relatorio.Modelo();
      LONGLONG valor = 0;
      std::memcpy(&valor, modelo.Celula(0, 201)->bytes.data(), sizeof valor);
      EXPECT_EQ(valor, caso.limite);
      std::memcpy(&valor, modelo.Celula(0, 203)->bytes.data(), sizeof valor);
      EXPECT_EQ(valor, caso.saldo);
    }
    // Zeroed first because the comparison is byte by byte: a field not set here must have reached
    // the server as 0.
    REG_FILTRO_FINANCEIRO esperado{};
    esperado.dataInicial = DataCompacta(1, 1, 2026);
    esperado.dataFinal = DataCompacta(30, 6, 2026);
    esperado.codigo = ALFA;
    esperado.opcoes = 32;
    esperado.considerarJuros = 1;
    esperado.categoria1 = 11;
    esperado.categoria2 = 21;
    esperado.categoria3 = 31;
    EXPECT_TRUE(MesmosBytes(estado.filtro, esperado));
  }
}

// Alfa with every registration text set and Gama as its linked entry; the
// free text is an automation string the test owns.
class CamposDoCadastro : public CRelCadastroCFRTTest {
 protected:
  void SetUp() override
  {
    CRelCadastroCFRTTest::SetUp();
    m_textoLivre.Guarda(SysAllocString(u"Cliente desde 2010"));
    FixtureCadastro fixture(Caminho(), EMPRESA_TESTE);
    // Alfa's account is stored again under the same number, now with the texts that the base
    // fixture leaves out; Gama follows below for the same reason.
    _RegContaPS alfa = ContaDePessoa(ALFA, "1.1.01", "Alfa Comércio", CLIENTE);
    PoeTexto(alfa.codigo, "Alfa Loja Centro");
    PoeTexto(alfa.documento, "12.345.678/0001-90");
    fixture.Conta(PLANO_CONTABIL, alfa);
    _RegContaPS gama = ContaDePessoa(GAMA, "1.20", "Gama SA", CLIENTE);
    PoeTexto(gama.codigo, "Gama Matriz");
    PoeTexto(gama.documento, "98.765.432/0001-10");
    fixture.Conta(PLANO_CONTABIL, gama);

    PessoaCadastro pessoa = PessoaComCategorias(11, 21, 31);
    // Copies the slot and not the text behind it, so the person refers to the string that
    // m_textoLivre owns, which has to stay allocated while the person is stored.
    std::memcpy(&pessoa.principal.valor412, &m_textoLivre, sizeof m_textoLivre);
    PoeTexto(pessoa.empresa.numero32, "110220330");
    PoeTexto(pessoa.endereco.logradouro, "Av. Paulista");
    pessoa.endereco.numero = 1000;
    PoeTexto(pessoa.endereco.bairro, "Bela Vista");
    PoeTexto(pessoa.endereco.texto234, "São Paulo");
    PoeTexto(pessoa.endereco.texto352, "SP");
    // A number without its leading zero; field 108 has to show it with eight digits, "01310100".
    pessoa.endereco.cep = 1310100;
    PoeTexto(pessoa.endereco.telefone1, "3322-1100");
    PoeTexto(pessoa.endereco.fax, "3322-1199");
    PoeTexto(pessoa.endereco.ddd1, "011");
    PoeTexto(pessoa.endereco.texto126, "alfa@exemplo.com");
    pessoa.endereco.quantidadeTextos = 1;
    PoeTexto(pessoa.textos.texto1, "Falar com Marta");
    // Links Alfa to Gama's account: fields 117 to 119 show Gama's code, name and document on
    // Alfa's line.
    pessoa.registro23.valor24 = GAMA;
    fixture.Pessoa(alfa.codigoCadastro, pessoa);
  }
  void TearDown() override
  {
    // Frees the string allocated in SetUp before the base takes the environment down.
    m_textoLivre.Libera();
    CRelCadastroCFRTTest::TearDown();
  }

  BstrSlot m_textoLivre{};
};

TEST_F(CamposDoCadastro, TextosNosSeusLugares)
{
  // `largura` is the width handed with the cell, which has nothing to do with the 10 the layout
  // below gives to each column. Alfa has no complement here, hence the two spaces in 105.
  const struct {
    WORD campo;
    WORD largura;
    const char* esperado;
  } casos[] = {
      {101, 32, "Alfa Loja Centro"},
      {102, 52, "Alfa Comércio"},
      {103, 20, "12.345.678/0001-90"},
      {104, 22, "110220330"},
      {105, 512, "Av. Paulista 1000  Bela Vista"},
      {106, 42, "São Paulo"},
      {107, 6, "SP"},
      {108, 18, "01310100"},
      {109, 12, "3322-1100"},
      {110, 12, "3322-1199"},
      {111, 66, "Falar com Marta"},
      {112, 512, "Cliente desde 2010"},
      {116, 32, "alfa@exemplo.com"},
      {117, 32, "Gama Matriz"},
      {118, 52, "Gama SA"},
      {119, 20, "98.765.432/0001-10"},
      {120, 8, "011"},
  };
  std::string leiaute;
  for (const auto& caso : casos)
    leiaute += "campo=" + std::to_string(caso.campo) + "|C" + std::to_string(caso.campo) + "|10|E\n";
  Leiaute(leiaute);
  RelatorioCadastro relatorio;
  ASSERT_EQ(ListaAlfa(relatorio), S_OK);
  const ModeloRelatorio& modelo = *relatorio.Modelo();
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.campo);
    const std::optional<CelulaRelatorio> celula = modelo.Celula(0, caso.campo);
    ASSERT_TRUE(celula.has_value());
    EXPECT_EQ(celula->tamanho, caso.largura);
    // The cell keeps its text, which ended (NUL) inside the width handed.
    EXPECT_LE(celula->bytes.size(), caso.largura);
    EXPECT_LT(TextoDaCelula(*celula).size(), caso.largura);
    EXPECT_EQ(TextoDaCelula(*celula), caso.esperado);
  }
}

// The whole report-line file of the customers for a small layout.
TEST_F(CamposDoCadastro, RelatorioCompletoByteAByte)
{
  MovimentoDeAlfa(Caminho());
  // `periodo=1` brings the period line into the heading. 204 is the one column marked T and the
  // one the TOTAL line fills.
  Leiaute("periodo=1\n"
          "campo=102|Nome|16|E\n"
          "campo=103|CNPJ|18|E\n"
          "campo=105|Endereço|24|E\n"
          "campo=107|UF|4|C\n"
          "campo=113|Categoria|10|E\n"
          "campo=204|A Vencer|12|D|T\n"
          "campo=215|Crédito|10|C\n"
          "campo=309|Situação|8|C\n");
  PedidoCadastro pedido;
  pedido.reg.iDataInicial = DataCompacta(1, 1, 2026);
  pedido.reg.iDataFinal = DataCompacta(30, 6, 2026);
  // Keeps the customers with 21 as category 2: Alfa, Beta and Delta; Gama and Épsilon have 22.
  // Alfa's address has 29 characters in a column of 24 and appears whole, so the file does not cut
  // texts to the column width.
  pedido.reg.iPonteiroCFRT = 21;
  RelatorioCadastro relatorio;
  ASSERT_EQ(relatorio.CadastroCFRT(&pedido.reg), S_OK);
  // The caption of 113 is the name of category level 1; entries without an
  // address show " s/n ".
  EXPECT_EQ(Relatorio(),
            "*T|Empresa Ltda\r\n"
            "*T|Cadastro\r\n"
            "*T|Período: 01/01/26 a 30/06/26\r\n"
            "*C|Nome|16|E\r\n"
            "*C|CNPJ|18|E\r\n"
            "*C|Endereço|24|E\r\n"
            "*C|UF|4|C\r\n"
            "*C|Região|10|E\r\n"
            "*C|A Vencer|12|D\r\n"
            "*C|Crédito|10|C\r\n"
            "*C|Situação|8|C\r\n"
            "D|||||||||\r\n"
            "D|Alfa Comércio|12.345.678/0001-90|Av. Paulista 1000  Bela Vista|SP|Capital|3.800,00|AUTORIZADA|Ativo|\r\n"
            "D|Beta Ltda|| s/n  ||Interior|0,00|AUTORIZADA|Ativo|\r\n"
            "D|Delta ME|| s/n  ||Capital|0,00|AUTORIZADA|Ativo|\r\n"
            "D|TOTAL|||||3.800,00|||\r\n");
}

// The demo company with the built-in layout: one line per customer, one per
// supplier, every field of the layout on each line.
class CadastroDemo : public AmbienteCadastroCFRT {};

TEST_F(CadastroDemo, UmaLinhaPorClienteEPorFornecedor)
{
  // The generator reports how many customers and suppliers it made, so the expected line counts
  // follow the demo data and are not fixed here.
  const ResumoDemo resumo = GeraDemo(Caminho(), TamanhoDemo::Tiny);
  const struct {
    BYTE tipoRelatorio;
    LONG entradas;
  } casos[] = {{0, resumo.clientes}, {1, resumo.fornecedores}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(static_cast<int>(caso.tipoRelatorio));
    PedidoCadastro pedido;
    pedido.reg.cTipoRelatorio = caso.tipoRelatorio;
    pedido.reg.iDataFinal = HojeDemo();
    RelatorioCadastro relatorio(std::string(EMPRESA_DEMO).c_str());
    ASSERT_EQ(relatorio.CadastroCFRT(&pedido.reg), S_OK);
    const ModeloRelatorio& modelo = *relatorio.Modelo();
    ASSERT_EQ(static_cast<LONG>(modelo.Linhas().size()), caso.entradas);
    // An entry without a value for some field still has to carry a cell for it, so each line has
    // as many cells as the layout has fields.
    for (const LinhaRelatorio& linha : modelo.Linhas())
      EXPECT_EQ(linha.celulas.size(), relatorio.QtdeCamposEscolhidos());
    EXPECT_TRUE(RelatorioGerado());
  }
}

TEST_F(CRelCadastroCFRTTest, FalhaDeLeituraEncerraSemArquivo)
{
  Leiaute(LEIAUTE_NOME);
  constexpr HRESULT FALHA = static_cast<HRESULT>(0x80041234);
  // LePrincipal and BuscaListaContas appear twice because the report reaches them both when it
  // goes through the register and when a position is given. The layout shows names alone, yet a
  // failure in the categories or in the financial position still ends the report, so both are read
  // whatever fields are chosen.
  const struct {
    std::string_view servidor;
    const char* metodo;
    LONG posicao;
  } casos[] = {
      {SERVIDOR_CADASTRO, "LePrincipal", 0},
      {SERVIDOR_CADASTRO, "LePrincipal", GAMA},
      {SERVIDOR_PLANO, "BuscaListaContas", 0},
      {SERVIDOR_PLANO, "BuscaListaContas", GRUPO_SUL},
      {SERVIDOR_CATEGORIA, "BuscaCodigo", 0},
      {SERVIDOR_RECPAG, "BuscaPosicaoFinanceira", 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::Message() << caso.metodo << " " << caso.posicao);
    // Removes the fault of the previous case, so the HRESULT that comes back belongs to the call
    // named in this one.
    m_falhas->Limpa();
    m_falhas->FalhaNaChamada(caso.servidor, caso.metodo, FALHA);
    PedidoCadastro pedido;
    pedido.reg.lPosicaoPlano = static_cast<ULONG>(caso.posicao);
    RelatorioCadastro relatorio;
    EXPECT_EQ(relatorio.CadastroCFRT(&pedido.reg), FALHA);
    EXPECT_FALSE(RelatorioGerado());
  }
}

TEST_F(CRelCadastroCFRTTest, SemEntradasGeraRelatorioSemLinhas)
{
  Leiaute(LEIAUTE_NOME);
  PedidoCadastro pedido;
  pedido.reg.cTipoRelatorio = 1;
  // Both suppliers have category 11. An empty selection is not a failure: the run answers S_OK and
  // writes a file with titles, the column heading and one blank line.
  pedido.reg.iPonteiroCarteira = 12;  // no supplier there
  RelatorioCadastro relatorio;
  ASSERT_EQ(relatorio.CadastroCFRT(&pedido.reg), S_OK);
  EXPECT_TRUE(relatorio.Modelo()->Linhas().empty());
  EXPECT_EQ(Relatorio(), "*T|Empresa Ltda\r\n*T|Cadastro\r\n*C|Nome|52|E\r\nD||\r\n");
}

}  // namespace
