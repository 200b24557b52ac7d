#include "servers/recpag/PosicoesFinanceiras.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "com/MemoriaTarefa.h"
#include "servers/ArgumentosServidor.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "servers/recpag/LimitesCredito.h"
#include "servers/recpag/OrdemPorMes.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/tests/ArmazemTemporario.h"
#include "servers/tests/FiltroFinanceiroTeste.h"

namespace {

constexpr LONGLONG REAL = 10000;  // CY units

using posicoes_teste::D;
using posicoes_teste::Filtro;

// The position as the entry's own reads give it.
REG_POSICAO_FINANCEIRA Sozinha(const SqliteDb& db, const std::string& empresa, REG_FILTRO_FINANCEIRO filtro,
                               WORD codigo)
{
  filtro.codigo = codigo;
  return CalculaPosicaoFinanceira(filtro, LeMovimentoFinanceiro(db, empresa, codigo));
}

// Writes the rows of `tabela` again in the reverse of their order in the
// file, as a store whose rows were written out of key order keeps them.
void InverteOrdemNoArquivo(const std::string& caminho, const std::string& tabela)
{
  const SqliteDb db(caminho, SqliteDb::Abertura::Grava);
  const std::string sql = "BEGIN; CREATE TEMP TABLE copia AS SELECT * FROM " + tabela + "; DELETE FROM " + tabela +
                          "; INSERT INTO " + tabela + " SELECT * FROM copia ORDER BY rowid DESC; DROP TABLE copia; COMMIT;";
  ASSERT_EQ(db.Execute(sql.c_str()), SQLITE_OK) << tabela;
}

// Keys of month/year (high half) and number as the passes read them.
struct ChaveLida {
  std::uint64_t chave;
  WORD Mes() const { return static_cast<WORD>(chave >> 32); }
};

std::uint64_t K(WORD mes, std::uint32_t numero) { return (std::uint64_t{mes} << 32) | numero; }

// Rows in key order, nearly so (months interleaved, a few runs within one),
// or in none: the order found is that of a sort, the rows of equal keys in
// the order read.
TEST(OrdemPorMes, GivesTheKeyOrderOfRowsInAnyOrder)
{
  struct Caso {
    const char* nome;
    std::vector<std::uint64_t> chaves;
  };
  std::vector<std::uint64_t> aoAcaso;
  std::uint64_t semente = 12345;
  for (int i = 0; i < 500; ++i) {
    semente = semente * 6364136223846793005u + 1442695040888963407u;
    aoAcaso.push_back(K(static_cast<WORD>(2070 + (semente >> 60)), static_cast<std::uint32_t>((semente >> 20) % 97)));
  }
  const Caso casos[] = {
      {"empty", {}},
      {"one", {K(2077, 5)}},
      {"in order", {K(2077, 1), K(2077, 2), K(2078, 1), K(2079, 3)}},
      {"months interleaved", {K(2077, 1), K(2077, 2), K(2078, 1), K(2077, 3), K(2078, 2), K(2077, 4), K(2079, 1)}},
      {"runs in a month", {K(2077, 5), K(2077, 6), K(2077, 1), K(2077, 7), K(2077, 2), K(2077, 3), K(2077, 0)}},
      {"reversed", {K(2079, 2), K(2079, 1), K(2078, 9), K(2078, 3), K(2077, 8), K(2077, 2)}},
      {"equal keys", {K(2078, 1), K(2077, 4), K(2078, 1), K(2077, 4), K(2077, 4)}},
      {"months far apart", {K(65535, 1), K(0, 7), K(65535, 0), K(0, 3)}},
      {"at random", aoAcaso},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    std::vector<ChaveLida> lidas;
    for (const std::uint64_t chave : caso.chaves)
      lidas.push_back(ChaveLida{chave});
    std::vector<std::uint32_t> esperada(lidas.size());
    std::iota(esperada.begin(), esperada.end(), 0u);
    std::stable_sort(esperada.begin(), esperada.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return lidas[a].chave < lidas[b].chave; });
    EXPECT_EQ(OrdemPorMes(
                  lidas, [](const ChaveLida& lida) { return lida.Mes(); },
                  [](const ChaveLida& a, const ChaveLida& b) { return a.chave < b.chave; }),
              esperada);
  }
}

// Rows kept past the end of a block read back as they were put.
TEST(EmBlocos, KeepsRowsAcrossBlocks)
{
  struct Grande {
    char bytes[1 << 17];
    int valor;
  };
  static_assert(EmBlocos<Grande>::POR_BLOCO == 4);
  EmBlocos<Grande> lista;
  auto grande = std::make_unique<Grande>();
  for (int i = 0; i < 11; ++i) {
    grande->valor = i;
    grande->bytes[i] = static_cast<char>(i + 1);
    lista.push_back(*grande);
  }
  ASSERT_EQ(lista.size(), 11u);
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(lista[static_cast<std::size_t>(i)].valor, i);
    EXPECT_EQ(lista[static_cast<std::size_t>(i)].bytes[i], static_cast<char>(i + 1));
  }
}

// Every entry of the demo company, customers and suppliers with titles,
// settlements, advances and cheques: the pass over the company gives each
// the position its own reads give, for filters with and without dates.
TEST(PosicoesDaEmpresa, EachEntryAsItsOwnReadsGiveIt)
{
  ArmazemTemporario armazem;
  GeraDemo(armazem.Caminho(), TamanhoDemo::Demo);
  const Armazem lido(armazem.Caminho());
  const std::string empresa(EMPRESA_DEMO);
  std::vector<WORD> codigos;
  Consulta pessoas(lido.Db(), "SELECT codigo FROM pessoa WHERE empresa = ? ORDER BY codigo", empresa);
  while (pessoas.Proxima())
    codigos.push_back(static_cast<WORD>(pessoas.Inteiro(0)));
  ASSERT_GT(codigos.size(), 50u);
  codigos.push_back(9999);  // no movement at all

  const REG_FILTRO_FINANCEIRO filtros[] = {Filtro(0, 0, 0, 0), Filtro(0, D(1, 1, 2025), D(30, 11), 1),
                                           Filtro(0, D(1, 3, 2024), D(15, 6, 2024), 0)};
  for (const REG_FILTRO_FINANCEIRO& filtro : filtros) {
    const PosicoesDaEmpresa daEmpresa = CalculaPosicoesDaEmpresa(lido.Db(), empresa, filtro);
    int comMovimento = 0;
    for (const WORD codigo : codigos) {
      SCOPED_TRACE("codigo " + std::to_string(codigo) + " dataFinal " + std::to_string(filtro.dataFinal));
      comMovimento += daEmpresa.posicoes.Busca(codigo) != nullptr ? 1 : 0;
      REG_FILTRO_FINANCEIRO daEntrada = filtro;
      daEntrada.codigo = codigo;
      EXPECT_TRUE(MesmosBytes(daEmpresa.Posicao(daEntrada), Sozinha(lido.Db(), empresa, filtro, codigo)));
    }
    EXPECT_GT(comMovimento, 50);
  }
}

// The pass reads the rows in the file's order and puts them in key order:
// titles, settlements and advances written after rows of later keys give
// the position their key order gives (the first of the largest titles, the
// last title of the latest day, each title with its settlements).
TEST(PosicoesDaEmpresa, RowsWrittenOutOfKeyOrder)
{
  ArmazemTemporario armazem;
  {
    Fixture fixture(armazem.Caminho(), "EMPRESA");
    const auto titulo = [&fixture](LONG numero, WORD emissao, LONGLONG reais) {
      tagREG_RECPAGPS novo = NovoTitulo(numero, 'R', emissao, reais * REAL);
      novo.vencimento = static_cast<WORD>(emissao + 10);
      novo.clienteFornecedor = 7;
      fixture.Titulo(novo);
      return novo;
    };
    const auto baixa = [&fixture](const tagREG_RECPAGPS& titulo, WORD dia, LONGLONG reais) {
      tagREG_BAIXAPS nova{};
      nova.dataBaixa = dia;
      nova.valorPrincipal.int64 = reais * REAL;
      fixture.Baixa(titulo, nova);
    };
    const tagREG_RECPAGPS quarto = titulo(4, D(20, 3), 300);  // the last title of 20/03
    const tagREG_RECPAGPS segundo = titulo(2, D(1, 3), 1000);
    titulo(3, D(20, 3), 700);
    baixa(segundo, D(10, 4), 400);
    const tagREG_RECPAGPS primeiro = titulo(1, D(5, 3), 1000);  // the first of the largest
    baixa(primeiro, D(2, 4), 1000);
    baixa(segundo, D(1, 4), 100);
    baixa(quarto, D(25, 4), 50);
    tagREG_TESOURARIAPS depois = NovoLancamento(9, D(1, 6), TRANSACAO_ADIANTAMENTO_TESOURARIA, 80 * REAL);
    depois.clienteFornecedor = 7;
    fixture.Lancamento(depois);
    tagREG_TESOURARIAPS antes = NovoLancamento(3, D(1, 2), TRANSACAO_ADIANTAMENTO_TESOURARIA, 20 * REAL);
    antes.clienteFornecedor = 7;
    fixture.Lancamento(antes);
    ASSERT_TRUE(fixture.Conclui());
  }
  const Armazem lido(armazem.Caminho());
  for (const REG_FILTRO_FINANCEIRO& filtro : {Filtro(0, 0, 0, 0), Filtro(0, D(1, 3), D(5, 4), 1)}) {
    SCOPED_TRACE("dataFinal " + std::to_string(filtro.dataFinal));
    const PosicoesPorCodigo posicoes = CalculaPosicoesDaEmpresa(lido.Db(), "EMPRESA", filtro).posicoes;
    ASSERT_NE(posicoes.Busca(7), nullptr);
    const REG_POSICAO_FINANCEIRA posicao = posicoes.Busca(7)->Posicao(0);
    EXPECT_TRUE(MesmosBytes(posicao, Sozinha(lido.Db(), "EMPRESA", filtro, 7)));
    EXPECT_EQ(posicao.dataMaiorTitulo, D(5, 3));
    EXPECT_EQ(posicao.ultimoTitulo.int64, 300 * REAL);
  }
  // With no dates every settlement and advance counts, and nothing is overdue.
  const REG_POSICAO_FINANCEIRA tudo =
      CalculaPosicoesDaEmpresa(lido.Db(), "EMPRESA", Filtro(0, 0, 0, 0)).posicoes.Busca(7)->Posicao(0);
  EXPECT_EQ(tudo.baixado.int64, 1550 * REAL);
  EXPECT_EQ(tudo.aVencer.int64, 1450 * REAL);
  EXPECT_EQ(tudo.titulosAVencer, 3);
  EXPECT_EQ(tudo.saldoAdiantamentos.int64, 100 * REAL);
}

// A store whose tables keep their rows out of key order (titles,
// settlements, advances and their uses, cheques and their changes, each
// written in the reverse of the key's order) gives every entry the position
// its rows in key order give.
TEST(PosicoesDaEmpresa, TablesInReverseKeyOrderGiveTheSamePositions)
{
  ArmazemTemporario armazem;
  GeraDemo(armazem.Caminho(), TamanhoDemo::Tiny);
  const std::string empresa(EMPRESA_DEMO);
  const REG_FILTRO_FINANCEIRO filtros[] = {Filtro(0, 0, 0, 0), Filtro(0, D(1, 1, 2025), D(30, 6), 1)};
  std::vector<std::map<LONG, std::vector<BYTE>>> emOrdem;
  const auto posicoes = [&](const REG_FILTRO_FINANCEIRO& filtro) {
    const Armazem lido(armazem.Caminho());
    std::map<LONG, std::vector<BYTE>> bytes;
    for (const auto& [codigo, acumulador] : CalculaPosicoesDaEmpresa(lido.Db(), empresa, filtro).posicoes) {
      const REG_POSICAO_FINANCEIRA posicao = acumulador.Posicao(0);
      const auto* const inicio = reinterpret_cast<const BYTE*>(&posicao);
      bytes[codigo].assign(inicio, inicio + sizeof posicao);
    }
    return bytes;
  };
  for (const REG_FILTRO_FINANCEIRO& filtro : filtros)
    emOrdem.push_back(posicoes(filtro));
  ASSERT_GT(emOrdem[0].size(), 5u);
  for (const char* tabela :
       {"titulo", "baixa", "lancamento", "baixa_adiantamento", "cheque_terceiro", "cheque_situacao"})
    InverteOrdemNoArquivo(armazem.Caminho(), tabela);
  for (std::size_t i = 0; i < std::size(filtros); ++i) {
    SCOPED_TRACE("dataFinal " + std::to_string(filtros[i].dataFinal));
    EXPECT_EQ(posicoes(filtros[i]), emOrdem[i]);
  }
}

// A use of an advance names the settlement made with it (the title's
// month/year and the settlement's number). The demo wrote the title's
// number there, so a position at a past date found some other settlement's
// day and took uses made after that date off the advance.
TEST(PosicoesDaEmpresa, EveryUseOfADemoAdvanceNamesTheSettlementMadeWithIt)
{
  ArmazemTemporario armazem;
  GeraDemo(armazem.Caminho(), TamanhoDemo::Tiny);
  const Armazem lido(armazem.Caminho());
  const std::string empresa(EMPRESA_DEMO);
  Consulta usos(lido.Db(),
                "SELECT lancamento.pessoa, baixa_adiantamento.imagem FROM baixa_adiantamento JOIN lancamento"
                " ON lancamento.empresa = baixa_adiantamento.empresa AND lancamento.mesano = baixa_adiantamento.mesano"
                " AND lancamento.numero = baixa_adiantamento.numero WHERE baixa_adiantamento.empresa = ?",
                empresa);
  int lidos = 0;
  while (usos.Proxima()) {
    ++lidos;
    const LONG pessoa = static_cast<LONG>(usos.Inteiro(0));
    const auto uso = RegistroSemTextos<tagREG_ADIANTAMENTO_TESPS>(usos.Blob(1));
    const WORD mesAno = uso.mesAno;  // not references into the packed records
    const LONG numero = uso.numero;
    const LONGLONG usado = uso.valor.int64;
    Consulta baixa(lido.Db(), "SELECT imagem FROM baixa WHERE empresa = ? AND mesano = ? AND numero_baixa = ?",
                   empresa, mesAno, numero);
    ASSERT_TRUE(baixa.Proxima()) << "use " << mesAno << "/" << numero;
    const auto feita = RegistroSemTextos<tagREG_BAIXAPS>(baixa.Blob(0));
    const LONG deQuem = feita.clienteFornecedor;
    const LONGLONG comAdiantamento = feita.adiantamento.int64;
    EXPECT_EQ(deQuem, pessoa) << "use " << mesAno << "/" << numero;
    EXPECT_EQ(comAdiantamento, usado) << "use " << mesAno << "/" << numero;
  }
  EXPECT_GT(lidos, 0);
}

// The cheques held on a past day are those held then, by each cheque's
// changes of state: the store kept only the current state, so a cheque
// cleared after the day was missing from a position at that day.
TEST(PosicoesDaEmpresa, ChequesHeldOnAPastDayAsTheirHistoryTells)
{
  constexpr BYTE EM_MAOS = 1;
  constexpr BYTE DEVOLVIDO = 6;
  constexpr BYTE COMPENSADO = 11;
  ArmazemTemporario armazem;
  {
    Fixture fixture(armazem.Caminho(), "EMPRESA");
    const auto cheque = [&fixture](WORD recebido, LONGLONG reais) {
      tagREG_CHEQUE_3PS novo{};
      novo.valor.int64 = reais * REAL;
      novo.emissao = recebido;
      novo.situacao = EM_MAOS;
      novo.cliente = 7;
      return fixture.ChequeTerceiro(novo);
    };
    fixture.SituacaoCheque(cheque(D(10, 6), 700), D(15, 7), COMPENSADO);
    fixture.SituacaoCheque(cheque(D(20, 6), 50), D(25, 6), DEVOLVIDO);
    tagREG_CHEQUE_3PS semCliente{};  // its changes are no customer's
    semCliente.valor.int64 = 900 * REAL;
    semCliente.situacao = EM_MAOS;
    fixture.SituacaoCheque(fixture.ChequeTerceiro(semCliente), D(2, 7), DEVOLVIDO);
    cheque(D(1, 7), 300);  // still held
    ASSERT_TRUE(fixture.Conclui());
  }
  const Armazem lido(armazem.Caminho());
  struct Caso {
    WORD dia;
    LONGLONG emMaos;  // reais
  };
  const Caso casos[] = {
      {D(9, 6), 0},   {D(10, 6), 700}, {D(24, 6), 750}, {D(25, 6), 700},
      {D(30, 6), 700}, {D(14, 7), 1000}, {D(15, 7), 300}, {D(31, 7), 300},
      {0, 300},  // today
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE("dia " + std::to_string(caso.dia));
    const REG_FILTRO_FINANCEIRO filtro = Filtro(0, 0, caso.dia, 0);
    EXPECT_EQ(Sozinha(lido.Db(), "EMPRESA", filtro, 7).chequesEmMaos.int64, caso.emMaos * REAL);
    const PosicoesPorCodigo posicoes = CalculaPosicoesDaEmpresa(lido.Db(), "EMPRESA", filtro).posicoes;
    ASSERT_NE(posicoes.Busca(7), nullptr);
    EXPECT_EQ(posicoes.Busca(7)->Posicao(0).chequesEmMaos.int64, caso.emMaos * REAL);
  }
}

// The demo's cheques change state on their days: at a past day each
// customer's cheques held are those whose last change up to that day left
// them held (read here straight from the history), cheques cleared since
// among them.
TEST(PosicoesDaEmpresa, DemoChequesHeldOnAPastDayByTheirChanges)
{
  ArmazemTemporario armazem;
  GeraDemo(armazem.Caminho(), TamanhoDemo::Tiny);
  const Armazem lido(armazem.Caminho());
  const std::string empresa(EMPRESA_DEMO);
  const WORD dia = D(30, 6);
  std::map<LONG, LONGLONG> esperado;
  int compensadosDepois = 0;
  Consulta cheques(lido.Db(), "SELECT ordem, imagem FROM cheque_terceiro WHERE empresa = ?", empresa);
  while (cheques.Proxima()) {
    const auto cheque = RegistroSemTextos<tagREG_CHEQUE_3PS>(cheques.Blob(1));
    Consulta ultima(lido.Db(),
                    "SELECT situacao FROM cheque_situacao WHERE empresa = ? AND cheque = ? AND data <= ?"
                    " ORDER BY data DESC, ordem DESC LIMIT 1",
                    empresa, cheques.Inteiro(0), dia);
    if (!ultima.Proxima() || ultima.Inteiro(0) != 1)
      continue;
    esperado[cheque.cliente] += cheque.valor.int64;
    compensadosDepois += cheque.situacao != 1 ? 1 : 0;
  }
  ASSERT_FALSE(esperado.empty());
  EXPECT_GT(compensadosDepois, 0) << "no cheque held on the day and cleared since";
  const PosicoesPorCodigo posicoes = CalculaPosicoesDaEmpresa(lido.Db(), empresa, Filtro(0, 0, dia, 0)).posicoes;
  for (const auto& [cliente, valor] : esperado)
    EXPECT_NE(posicoes.Busca(cliente), nullptr) << "cliente " << cliente;
  for (const auto& [cliente, acumulador] : posicoes) {
    const LONGLONG emMaos = esperado.count(cliente) == 0 ? 0 : esperado.at(cliente);
    EXPECT_EQ(acumulador.Posicao(0).chequesEmMaos.int64, emMaos) << "cliente " << cliente;
  }
}

// The register behind the credit-limit tests: entry 7's account names
// person 1007, 8's names none, 9's a person the register lacks; 10 has a
// limit of 0 and 11 no account; another company has a person 12 and an
// account 11 naming it.
void GravaLimites(const std::string& caminho)
{
  const auto grava = [&caminho](const char* empresa, std::initializer_list<std::pair<LONG, LONG>> contas,
                                std::initializer_list<std::pair<LONG, LONGLONG>> limites) {
    FixtureCadastro cadastro(caminho, empresa);
    for (const auto& [numero, pessoa] : contas) {
      _RegContaPS conta = NovaConta(numero, "1.1." + std::to_string(numero), "Conta", CONTA_ANALITICA);
      conta.codigoCadastro = pessoa;
      cadastro.Conta(PLANO_CONTABIL, conta);
    }
    for (const auto& [codigo, reais] : limites) {
      PessoaCadastro pessoa;
      DefineLimiteCredito(pessoa.principal, CyDe(reais * REAL));
      cadastro.Pessoa(codigo, pessoa);
    }
    ASSERT_TRUE(cadastro.Conclui());
  };
  grava("EMPRESA", {{7, 1007}, {8, 0}, {9, 2000}}, {{1007, 2500}, {7, 1}, {8, 900}, {10, 0}, {11, 300}});
  grava("OUTRA", {{11, 12}}, {{12, 700}, {8, 5}});
}

// The limits read at once are those each entry's own read gives.
TEST(LimitesCredito, AsEachEntrysOwnRead)
{
  ArmazemTemporario armazem;
  GravaLimites(armazem.Caminho());
  const Armazem lido(armazem.Caminho());
  const LimitesCredito limites = LimitesCredito::Le(lido.Db(), "EMPRESA");
  struct Caso {
    LONG codigo;
    LONGLONG limite;  // reais
  };
  const Caso casos[] = {
      {7, 2500},  // its account's person, not the person 7
      {8, 900},   // an account naming no one: the person of the code
      {9, 0},     // an account naming a person the register lacks
      {10, 0},    {11, 300}, {1007, 2500},
      {12, 0},    // another company's
      {0, 0},     {-3, 0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE("codigo " + std::to_string(caso.codigo));
    EXPECT_EQ(limites.Limite(caso.codigo), caso.limite * REAL);
    EXPECT_EQ(LeLimiteCredito(lido.Db(), "EMPRESA", caso.codigo), caso.limite * REAL);
  }
}

class PosicoesFinanceirasTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    Fixture fixture(armazem_.Caminho(), "EMPRESA");
    Titulo(fixture, 1, 7, D(1, 3), 1000);
    Titulo(fixture, 2, 8, D(5, 4), 3000);
    Titulo(fixture, 3, 9, D(5, 4), 200);
    servidor_ = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
    ASSERT_NE(servidor_, nullptr);
  }
  void TearDown() override
  {
    if (servidor_ != nullptr)
      servidor_->Release();
  }

  static void Titulo(Fixture& fixture, LONG numero, LONG pessoa, WORD emissao, LONGLONG reais)
  {
    tagREG_RECPAGPS titulo = NovoTitulo(numero, 'R', emissao, reais * REAL);
    titulo.vencimento = static_cast<WORD>(emissao + 30);
    titulo.clienteFornecedor = pessoa;
    fixture.Titulo(titulo);
  }

  REG_POSICAO_FINANCEIRA Posicao(const REG_FILTRO_FINANCEIRO& filtro) const
  {
    REG_POSICAO_FINANCEIRA posicao{};
    EXPECT_EQ(servidor_->BuscaPosicaoFinanceira(filtro, &posicao), S_OK);
    return posicao;
  }

  ArmazemTemporario armazem_;
  IQVZR_RecPag* servidor_ = nullptr;
};

// The third call answers from the pass over the company: a title written
// after it (by another connection) is in the next answer.
TEST_F(PosicoesFinanceirasTest, AWriteBetweenTwoCallsIsSeen)
{
  const REG_FILTRO_FINANCEIRO filtro = Filtro(0, D(1, 1), D(30, 11), 0);
  REG_FILTRO_FINANCEIRO de7 = filtro;
  de7.codigo = 7;
  REG_FILTRO_FINANCEIRO de8 = filtro;
  de8.codigo = 8;
  EXPECT_EQ(Posicao(de7).emitido.int64, 1000 * REAL);
  EXPECT_EQ(Posicao(de8).emitido.int64, 3000 * REAL);
  EXPECT_EQ(Posicao(de7).emitido.int64, 1000 * REAL);
  {
    Fixture fixture(armazem_.Caminho(), "EMPRESA");
    Titulo(fixture, 4, 7, D(1, 6), 500);
    ASSERT_TRUE(fixture.Conclui());
  }
  const REG_POSICAO_FINANCEIRA depois = Posicao(de7);
  EXPECT_EQ(depois.emitido.int64, 1500 * REAL);
  EXPECT_EQ(depois.titulosEmitidos, 2);
  EXPECT_EQ(Posicao(de8).emitido.int64, 3000 * REAL);
}

// The answers from the pass carry the limits read with it, for entries
// with movements and without, as the entry's own reads give them.
TEST_F(PosicoesFinanceirasTest, LimitsAnsweredWithThePass)
{
  GravaLimites(armazem_.Caminho());
  const Armazem lido(armazem_.Caminho());
  const REG_FILTRO_FINANCEIRO filtro = Filtro(0, D(1, 1), D(30, 11), 0);
  for (const WORD codigo : {7, 8, 9, 10, 11, 1007, 12, 7}) {
    REG_FILTRO_FINANCEIRO pedido = filtro;
    pedido.codigo = codigo;
    EXPECT_TRUE(MesmosBytes(Posicao(pedido), Sozinha(lido.Db(), "EMPRESA", filtro, codigo))) << "codigo " << codigo;
  }
  REG_FILTRO_FINANCEIRO de7 = filtro;
  de7.codigo = 7;
  EXPECT_EQ(Posicao(de7).limiteCredito.int64, 2500 * REAL);
}

// Answers kept for one filter are not given for another.
TEST_F(PosicoesFinanceirasTest, TwoFiltersDoNotShareAnswers)
{
  const Armazem lido(armazem_.Caminho());
  const REG_FILTRO_FINANCEIRO ateMarco = Filtro(0, D(1, 1), D(31, 3), 0);
  const REG_FILTRO_FINANCEIRO ateMaio = Filtro(0, D(1, 1), D(31, 5), 0);
  for (const REG_FILTRO_FINANCEIRO& filtro : {ateMarco, ateMaio, ateMarco}) {
    for (const WORD codigo : {7, 8, 9, 8, 7}) {
      REG_FILTRO_FINANCEIRO pedido = filtro;
      pedido.codigo = codigo;
      EXPECT_TRUE(MesmosBytes(Posicao(pedido), Sozinha(lido.Db(), "EMPRESA", filtro, codigo)))
          << "codigo " << codigo << " dataFinal " << filtro.dataFinal;
    }
  }
  REG_FILTRO_FINANCEIRO de8 = ateMarco;
  de8.codigo = 8;
  EXPECT_EQ(Posicao(de8).emitido.int64, 0);  // issued in April
  de8.dataFinal = D(31, 5);
  EXPECT_EQ(Posicao(de8).emitido.int64, 3000 * REAL);
}

class ChequesGuardadosTest : public ::testing::Test {
 protected:
  void SetUp() override { bstrsAntes_ = BstrsVivos(); }
  void TearDown() override { EXPECT_EQ(BstrsVivos(), bstrsAntes_); }

  void Acrescenta(LONG cliente, LONGLONG reais, const char* observacao) const
  {
    Fixture fixture(armazem_.Caminho(), "EMPRESA");
    tagREG_CHEQUE_3PS cheque{};
    cheque.valor.int64 = reais * REAL;
    cheque.situacao = 1;
    cheque.cliente = cliente;
    cheque.observacoes.Guarda(NovoBstr(observacao));
    fixture.ChequeTerceiro(cheque);
    cheque.observacoes.Libera();
    EXPECT_TRUE(fixture.Conclui());
  }

  // "cliente:valor:observação" of each cheque answered, in order.
  static std::vector<std::string> Busca(IQVZR_Tesouraria* servidor, LONG cliente, BYTE situacao = 0)
  {
    REG_FILTRO_CHEQUES filtro{};
    filtro.cliente = cliente;
    filtro.situacoes[0] = situacao;
    BLOCO_LISTA<tagREG_CHEQUE_3PS>* bloco = nullptr;
    EXPECT_EQ(servidor->BuscaChequeTerceiro(filtro, &bloco), S_OK);
    std::vector<std::string> lidos;
    if (bloco == nullptr)
      return lidos;
    tagREG_CHEQUE_3PS* const itens = bloco->itens.Resolve();
    for (LONG i = 0; i < bloco->quantidade; ++i) {
      const BSTR texto = itens[i].observacoes.Resolve();
      lidos.push_back(std::to_string(itens[i].cliente) + ":" + std::to_string(itens[i].valor.int64 / REAL) + ":" +
                      (texto != nullptr ? std::string(texto, texto + SysStringLen(texto)) : std::string()));
      itens[i].observacoes.Libera();
    }
    CoTaskMemFree(bloco->itens.Solta());
    CoTaskMemFree(bloco);
    return lidos;
  }

  ArmazemTemporario armazem_;
  LONG bstrsAntes_ = 0;
};

// Each customer's cheques, in the store's order and with their texts, and a
// cheque written after a call is in the next answer.
TEST_F(ChequesGuardadosTest, ByCustomerInOrderAndAWriteIsSeen)
{
  Acrescenta(7, 10, "a");
  Acrescenta(8, 20, "b");
  Acrescenta(7, 30, "c");
  IQVZR_Tesouraria* const servidor = CriaInicializado<IQVZR_Tesouraria>(CLSID_QVZR_Tesouraria, IID_IQVZR_Tesouraria);
  ASSERT_NE(servidor, nullptr);
  EXPECT_EQ(Busca(servidor, 7), (std::vector<std::string>{"7:10:a", "7:30:c"}));
  EXPECT_EQ(Busca(servidor, 8), (std::vector<std::string>{"8:20:b"}));
  EXPECT_EQ(Busca(servidor, 9), (std::vector<std::string>{}));
  Acrescenta(9, 40, "d");
  Acrescenta(7, 50, "e");
  EXPECT_EQ(Busca(servidor, 7), (std::vector<std::string>{"7:10:a", "7:30:c", "7:50:e"}));
  EXPECT_EQ(Busca(servidor, 9), (std::vector<std::string>{"9:40:d"}));
  EXPECT_EQ(Busca(servidor, 0),
            (std::vector<std::string>{"7:10:a", "8:20:b", "7:30:c", "9:40:d", "7:50:e"}));
  servidor->Release();
}

// Cheques the file keeps out of key order are answered in key order: to
// the first question about a customer (its rows alone), from the cheques
// kept after it, and to questions about every customer, of any situation
// or of the listed ones.
TEST_F(ChequesGuardadosTest, RowsOutOfKeyOrderAnsweredInKeyOrder)
{
  Acrescenta(7, 10, "a");
  Acrescenta(8, 20, "b");
  Acrescenta(7, 30, "c");
  InverteOrdemNoArquivo(armazem_.Caminho(), "cheque_terceiro");
  IQVZR_Tesouraria* const servidor = CriaInicializado<IQVZR_Tesouraria>(CLSID_QVZR_Tesouraria, IID_IQVZR_Tesouraria);
  ASSERT_NE(servidor, nullptr);
  EXPECT_EQ(Busca(servidor, 7), (std::vector<std::string>{"7:10:a", "7:30:c"}));
  EXPECT_EQ(Busca(servidor, 8), (std::vector<std::string>{"8:20:b"}));
  EXPECT_EQ(Busca(servidor, 7), (std::vector<std::string>{"7:10:a", "7:30:c"}));
  EXPECT_EQ(Busca(servidor, 0), (std::vector<std::string>{"7:10:a", "8:20:b", "7:30:c"}));
  EXPECT_EQ(Busca(servidor, 0, 1), (std::vector<std::string>{"7:10:a", "8:20:b", "7:30:c"}));
  EXPECT_EQ(Busca(servidor, 0, 2), (std::vector<std::string>{}));
  servidor->Release();
}

}  // namespace
