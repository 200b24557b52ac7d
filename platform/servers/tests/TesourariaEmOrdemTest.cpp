// Entries with their advance lines, advances' settlement lines, entries'
// classification texts, values and advance uses, read ahead for calls in key order answer exactly what a read of that one key
// answers, in any order of keys, across block boundaries, and after a write
// by another connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "com/BstrPtr.h"
#include "servers/Falhas.h"
#include "servers/SessaoServidor.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureAdiantamentos.h"
#include "servers/fixtures/FixtureOperacoes.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/tesouraria/AdiantamentosEmOrdem.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/tesouraria/ArmazemTesouraria.h"
#include "servers/tesouraria/BaixasAdiantamentoEmOrdem.h"
#include "servers/tesouraria/ContasLancamentosEmOrdem.h"
#include "servers/tesouraria/DoLancamentoEmOrdem.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/SqliteDb.h"

namespace {

// Entrada gives this date to each entry it makes, so the keys in these tests share one MES_ANO and
// differ only in their number.
const WORD DATA = DataCompacta(1, 2, 2026);
const WORD MES_ANO = MesAnoDaData(DATA);
// Entries 1..ULTIMO, every seventh number left out; the ones after name nothing.
constexpr LONG ULTIMO = 2 * ContasLancamentosEmOrdem::BLOCO + 40;
// ULTIMO is measured in blocks of ContasLancamentosEmOrdem. As long as the blocks here are no
// larger, a run up to ULTIMO is longer than two of them as well.
static_assert(ContasLancamentosEmOrdem::BLOCO >= AdiantamentosEmOrdem::BLOCO);
constexpr LONG USOU = ULTIMO + 1;  // the entry that used and reversed advances
// No entry, but more settlement lines under it than a block reads.
constexpr LONG SEM_LANCAMENTO = ULTIMO + 3;
static_assert(ContasLancamentosEmOrdem::BLOCO >= BaixasAdiantamentoEmOrdem::BLOCO);

// Tells the numbered entries from the gaps: 14 is a gap and 15 an entry. USOU lies past ULTIMO and
// gives false, although SetUp stores it too.
bool Existe(LONG numero) { return numero >= 1 && numero <= ULTIMO && numero % 7 != 0; }
// Every fifth entry has no classification; a few keys of no entry have one.
bool ComContas(LONG numero) { return numero % 5 != 0 && (Existe(numero) || numero % 7 == 0 || numero > ULTIMO); }

// Depends on the number alone, so the same call names an entry when it is stored, settled, used or
// written again. Entrada(6) passes 1 and 10000006 to NovoLancamento and sets clienteFornecedor to
// 502.
tagREG_TESOURARIAPS Entrada(LONG numero)
{
  tagREG_TESOURARIAPS lancamento = NovoLancamento(numero, DATA, numero % 3 == 0 ? 1 : 5, 1000 * 10000LL + numero);
  lancamento.clienteFornecedor = 500 + numero % 4;
  return lancamento;
}

tagREG_ADIANTAMENTO_TESPS Linha(LONGLONG valor, LONG numero) { return NovaLinhaAdiantamento(valor, MES_ANO, numero); }

// The brackets keep an empty text, "[]", apart from no text at all, "nenhum".
std::string Texto(const std::optional<std::string>& contas) { return contas ? "[" + *contas + "]" : "nenhum"; }

std::string Texto(const std::vector<tagREG_ADIANTAMENTO_TESPS>& linhas)
{
  // The count comes first so that a test can check it from the start of the text, as with "3:".
  // The raw bytes after it make both the order of the lines and their contents count.
  std::string texto = std::to_string(linhas.size()) + ":";
  for (const tagREG_ADIANTAMENTO_TESPS& linha : linhas)
    texto.append(reinterpret_cast<const char*>(&linha), sizeof linha);
  return texto;
}

std::string Texto(const std::optional<ValoresGuardados>& valores)
{
  if (!valores)
    return "nenhum";
  std::string texto = "[" + valores->descricoes + "]";
  for (const tagREG_VALORES_RECPAGPS& linha : valores->linhas)
    texto.append(reinterpret_cast<const char*>(&linha), sizeof linha);
  return texto;
}

// Some entries have value lines, some descriptions too; a few keys of no
// entry have them, and titles have them under the same keys.
void GravaValores(Fixture& f, LONG numero)
{
  std::vector<tagREG_VALORES_RECPAGPS> linhas(static_cast<std::size_t>(numero % 3));
  for (std::size_t i = 0; i < linhas.size(); ++i)
    linhas[i].valor.int64 = numero * 100 + static_cast<LONGLONG>(i);
  // Number 4 gets one line of 400 with "desc 4", number 5 gets lines of 500 and 501 without a
  // description, and number 6 gets nothing, since 6 % 3 is 0.
  if (!linhas.empty())
    f.Valores(DonoValores::Lancamento, {MES_ANO, numero}, linhas, numero % 2 == 0 ? "desc " + std::to_string(numero) : "");
  // A title under the same key as an entry: a reader that mixed up the owners would answer
  // "titulo". Number 12 gives a title with no lines.
  if (numero % 4 == 0)
    f.Valores(DonoValores::Titulo, {MES_ANO, numero}, linhas, "titulo");
}

std::string Texto(const std::optional<AdiantamentoComLinhas>& lido)
{
  if (!lido)
    return "nenhum";
  std::string texto = std::to_string(lido->Saldo().int64) + "|" + lido->complemento + "|";
  texto.append(reinterpret_cast<const char*>(&lido->lancamento), sizeof lido->lancamento);
  // The bar before each list keeps them apart, so a line that moved from usos to estornos changes
  // the text even though the bytes are the same.
  for (const auto* linhas : {&lido->baixas, &lido->usos, &lido->estornos}) {
    texto += "|";
    for (const tagREG_ADIANTAMENTO_TESPS& linha : *linhas)
      texto.append(reinterpret_cast<const char*>(&linha), sizeof linha);
  }
  return texto;
}

// Holds the store and the reads that give the expected answers. Each DaChave method opens a read
// connection of its own, reads a single key and returns plain text, so nothing it read earlier can
// colour the answer. The tests set these texts against those of the readers that keep blocks
// between calls on one session.
class TesourariaEmOrdemTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    {
      Fixture f(armazem_.Caminho(), "EMPRESA");
      for (LONG numero = 1; numero <= ULTIMO; ++numero) {
        if (!Existe(numero))
          continue;
        f.Lancamento(Entrada(numero), "compl " + std::to_string(numero));
        // Entry 6 gets two lines, of 10 and 20; entries whose number is a multiple of four get
        // none.
        for (LONG linha = 0; linha < numero % 4; ++linha)
          f.BaixaAdiantamento(Entrada(numero), Linha(10 * (linha + 1), 40 + linha));
      }
      // Runs past ULTIMO and through the gaps, so that keys of no entry hold texts and values as
      // well. The readers must answer "nenhum" for those.
      for (LONG numero = 1; numero <= ULTIMO + 3; ++numero) {
        if (ComContas(numero))
          f.Contas(ORIGEM_LANCAMENTO, {MES_ANO, numero}, "lanc " + std::to_string(numero));
        // Another origin under the same keys, whose text must not turn up in the answer for an
        // entry.
        if (numero % 3 == 0)
          f.Contas(ORIGEM_PAGAR, {MES_ANO, numero}, "titulo " + std::to_string(numero));
        GravaValores(f, numero);
      }
      f.Lancamento(Entrada(USOU), "usou");
      // The values run from 1 to BLOCO + 5, each different, so a line lost or repeated where a
      // block ends changes the text.
      for (LONG linha = 0; linha < BaixasAdiantamentoEmOrdem::BLOCO + 5; ++linha)
        f.BaixaAdiantamento(Entrada(SEM_LANCAMENTO), Linha(linha + 1, 60));
      ASSERT_TRUE(f.Conclui());
    }
    FixtureAdiantamentos adiantamentos(armazem_.Caminho(), "EMPRESA");
    // Takes entries 1, 6, 11, 16 and so on, passing over gaps such as 21. Entry 6 is even, so it
    // gets a use with 6 and a reversal with 12.
    for (LONG numero = 1; numero <= ULTIMO; numero += 5) {
      if (!Existe(numero))
        continue;
      adiantamentos.UsoAdiantamento(Entrada(numero), Entrada(USOU), numero);
      if (numero % 2 == 0)
        adiantamentos.EstornoAdiantamento(Entrada(numero), Entrada(USOU), 2 * numero);
    }
    ASSERT_TRUE(adiantamentos.Conclui());
  }

  std::string DaChave(LONG numero) const
  {
    const SqliteDb db(armazem_.Caminho(), SqliteDb::Abertura::Le);
    return Texto(ArmazemTesouraria(db, "EMPRESA").LeAdiantamentoComLinhas({MES_ANO, numero}));
  }

  // Does not ask whether the entry exists, so the lines under SEM_LANCAMENTO are answered although
  // that key has no entry.
  std::string BaixasDaChave(LONG numero) const
  {
    const SqliteDb db(armazem_.Caminho(), SqliteDb::Abertura::Le);
    return Texto(ArmazemTesouraria(db, "EMPRESA").LeBaixasAdiantamento({MES_ANO, numero}));
  }

  // The text of the entry as the server read it by its key alone.
  std::string ContasDaChave(LONG numero) const
  {
    const SqliteDb db(armazem_.Caminho(), SqliteDb::Abertura::Le);
    // The entry is looked for first because a text may be stored without one. Key 7 has a text but
    // no entry and gives "nenhum"; entry 5 has no text and gives "[]".
    if (!ArmazemTesouraria(db, "EMPRESA").LeLancamento({MES_ANO, numero}))
      return "nenhum";
    return Texto(ArmazemRecPag(db, "EMPRESA").LeContas(ORIGEM_LANCAMENTO, MES_ANO, numero).value_or(""));
  }

  std::string ValoresDaChave(LONG numero) const
  {
    const SqliteDb db(armazem_.Caminho(), SqliteDb::Abertura::Le);
    // As with the classification texts, key 7 has a value line but no entry and gives "nenhum",
    // while entry 3 has no values and gives "[]".
    if (!ArmazemTesouraria(db, "EMPRESA").LeLancamento({MES_ANO, numero}))
      return "nenhum";
    return Texto(ArmazemRecPag(db, "EMPRESA").LeValores(DonoValores::Lancamento, MES_ANO, numero).value_or(ValoresGuardados{}));
  }

  std::string UsosDaChave(LONG numero) const
  {
    const SqliteDb db(armazem_.Caminho(), SqliteDb::Abertura::Le);
    return Texto(ArmazemTesouraria(db, "EMPRESA").LeUsosAdiantamento({MES_ANO, numero}));
  }

  ArmazemTemporario armazem_;
};

TEST_F(TesourariaEmOrdemTest, AnswersWhatEachKeyReadAloneAnswersInAnyOrder)
{
  struct Caso {
    const char* nome;
    std::vector<LONG> numeros;
  };
  std::vector<LONG> crescente;
  // Starts at 0 so that a key's position in the lists of expected texts is its own number. It ends
  // at USOU + 4, which is ULTIMO + 5, the highest key that a case asks for.
  for (LONG numero = 0; numero <= USOU + 4; ++numero)
    crescente.push_back(numero);
  std::vector<LONG> decrescente(crescente.rbegin(), crescente.rend());
  std::vector<LONG> salteada;
  for (LONG numero = 3; numero <= USOU + 3; numero += 97)
    salteada.push_back(numero);
  std::vector<LONG> deDuasEmDuas;
  for (LONG numero = 1; numero <= 60; numero += 2)
    deDuasEmDuas.push_back(numero);
  // Gives 1, 2, 5, 7, 9 and so on up to 59: the start is a run of neighbours, and then every
  // second key is skipped. The + 2 leaves out the 1 and 3 of the other list.
  std::vector<LONG> vizinhasDepoisSalteadas{1, 2};
  vizinhasDepoisSalteadas.insert(vizinhasDepoisSalteadas.end(), deDuasEmDuas.begin() + 2, deDuasEmDuas.end());
  const std::vector<Caso> casos{
      {"crescente", crescente},
      {"de duas em duas", deDuasEmDuas},
      {"vizinhas e depois salteadas", vizinhasDepoisSalteadas},
      {"decrescente", decrescente},
      {"salteada", salteada},
      {"idas e voltas", {5, 6, 300, 2, 3, 7, 8, ULTIMO, 9, ULTIMO + 5, 1, 2}},
      {"chave de muitas linhas", {ULTIMO, SEM_LANCAMENTO, SEM_LANCAMENTO + 1, 10, SEM_LANCAMENTO, SEM_LANCAMENTO - 1}},
  };
  // Filled once for all the cases, which is sound because none of them writes to the store.
  std::vector<std::string> adiantamentos, baixasDe, contasDe, valoresDe, usosDe;
  for (const LONG numero : crescente) {
    adiantamentos.push_back(DaChave(numero));
    baixasDe.push_back(BaixasDaChave(numero));
    contasDe.push_back(ContasDaChave(numero));
    valoresDe.push_back(ValoresDaChave(numero));
    usosDe.push_back(UsosDaChave(numero));
  }
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Each case gets a new session and new readers, so a block read in one case cannot answer for
    // another. Within a case the readers take turns on the one session.
    SessaoServidor sessao(SERVIDOR_TESOURARIA);
    ASSERT_EQ(InicializaNaEmpresa(sessao), S_OK);
    AdiantamentosEmOrdem emOrdem;
    BaixasAdiantamentoEmOrdem baixas;
    ContasLancamentosEmOrdem contas;
    DoLancamentoEmOrdem doLancamento;
    for (const LONG numero : caso.numeros) {
      EXPECT_EQ(Texto(emOrdem.Le(sessao, {MES_ANO, numero})), adiantamentos[numero]) << numero;
      EXPECT_EQ(Texto(baixas.Le(sessao, {MES_ANO, numero})), baixasDe[numero]) << numero;
      EXPECT_EQ(Texto(contas.Le(sessao, {MES_ANO, numero})), contasDe[numero]) << numero;
      EXPECT_EQ(Texto(doLancamento.Valores(sessao, {MES_ANO, numero})), valoresDe[numero]) << numero;
      EXPECT_EQ(Texto(doLancamento.Usos(sessao, {MES_ANO, numero})), usosDe[numero]) << numero;
    }
  }
}

// A settlement line, a use, a new entry, a changed entry and a changed text
// written by another connection inside the block already read are in the
// next answers.
TEST_F(TesourariaEmOrdemTest, AWriteAfterTheReadAheadIsSeen)
{
  SessaoServidor sessao(SERVIDOR_TESOURARIA);
  ASSERT_EQ(InicializaNaEmpresa(sessao), S_OK);
  AdiantamentosEmOrdem emOrdem;
  BaixasAdiantamentoEmOrdem baixas;
  ContasLancamentosEmOrdem contas;
  // The calls read alone first, so that key 2 reads a block.
  for (std::size_t i = 0; i < LidosEmOrdem<ChaveMesAno, int>::AVULSAS; ++i) {
    emOrdem.Le(sessao, {MES_ANO, 1});
    baixas.Le(sessao, {MES_ANO, 1});
    contas.Le(sessao, {MES_ANO, 1});
  }
  for (LONG numero = 1; numero <= 4; ++numero) {
    ASSERT_EQ(Texto(emOrdem.Le(sessao, {MES_ANO, numero})), DaChave(numero));
    ASSERT_EQ(Texto(baixas.Le(sessao, {MES_ANO, numero})), BaixasDaChave(numero));
    ASSERT_EQ(Texto(contas.Le(sessao, {MES_ANO, numero})), ContasDaChave(numero));
  }
  // Entry 5 is not written below, so this answer must come back unchanged after the store has
  // changed around it.
  const std::string antes = Texto(emOrdem.Le(sessao, {MES_ANO, 5}));
  {
    Fixture f(armazem_.Caminho(), "EMPRESA");
    // The writes build on what SetUp left: 6 has two lines already, 7 was a gap, 8 keeps the same
    // Entrada and changes only its complement, 9 had "lanc 9", and 10, a multiple of five, had no
    // text.
    f.BaixaAdiantamento(Entrada(6), Linha(77, 50));
    f.Lancamento(Entrada(7), "nova");
    f.Lancamento(Entrada(8), "mudou");
    f.Contas(ORIGEM_LANCAMENTO, {MES_ANO, 9}, "mudou");
    f.Contas(ORIGEM_LANCAMENTO, {MES_ANO, 10}, "nova");
    ASSERT_TRUE(f.Conclui());
  }
  {
    FixtureAdiantamentos adiantamentos(armazem_.Caminho(), "EMPRESA");
    adiantamentos.UsoAdiantamento(Entrada(9), Entrada(USOU), 99);
    ASSERT_TRUE(adiantamentos.Conclui());
  }
  EXPECT_EQ(Texto(emOrdem.Le(sessao, {MES_ANO, 5})), antes) << "unchanged entry";
  for (LONG numero = 6; numero <= 10; ++numero) {
    EXPECT_EQ(Texto(emOrdem.Le(sessao, {MES_ANO, numero})), DaChave(numero)) << numero;
    EXPECT_EQ(Texto(baixas.Le(sessao, {MES_ANO, numero})), BaixasDaChave(numero)) << numero;
    EXPECT_EQ(Texto(contas.Le(sessao, {MES_ANO, numero})), ContasDaChave(numero)) << numero;
  }
  // The loop above shows only that both ways of reading agree. These checks show that the writes
  // are really in the answers, such as the third line of entry 6 in "3:".
  EXPECT_NE(DaChave(7), "nenhum");
  EXPECT_EQ(BaixasDaChave(6).substr(0, 2), "3:");
  EXPECT_EQ(ContasDaChave(9), "[mudou]");
  EXPECT_EQ(ContasDaChave(10), "[nova]");
}

// Values, descriptions, a new entry and a use written by another connection
// inside the block of values and uses already read are in the next answers.
TEST_F(TesourariaEmOrdemTest, AWriteAfterTheValuesWereReadAheadIsSeen)
{
  SessaoServidor sessao(SERVIDOR_TESOURARIA);
  ASSERT_EQ(InicializaNaEmpresa(sessao), S_OK);
  DoLancamentoEmOrdem doLancamento;
  // Past the calls read alone: the last one reads a block.
  const LONG primeira = static_cast<LONG>(LidosEmOrdem<ChaveMesAno, int>::AVULSAS) + 1;
  for (LONG numero = 1; numero <= primeira; ++numero) {
    ASSERT_EQ(Texto(doLancamento.Valores(sessao, {MES_ANO, numero})), ValoresDaChave(numero));
    ASSERT_EQ(Texto(doLancamento.Usos(sessao, {MES_ANO, numero})), UsosDaChave(numero));
  }
  const std::vector<tagREG_VALORES_RECPAGPS> linhas(2);
  {
    Fixture f(armazem_.Caminho(), "EMPRESA");
    f.Valores(DonoValores::Lancamento, {MES_ANO, primeira + 1}, linhas, "mudou");
    f.Lancamento(Entrada(primeira + 5), "nova");  // left out until now
    ASSERT_TRUE(f.Conclui());
  }
  {
    FixtureAdiantamentos adiantamentos(armazem_.Caminho(), "EMPRESA");
    adiantamentos.UsoAdiantamento(Entrada(primeira + 2), Entrada(USOU), 99);
    ASSERT_TRUE(adiantamentos.Conclui());
  }
  // The new entry is new only if primeira + 5 is a gap, a multiple of seven, and that depends on
  // AVULSAS: a value of 8 would give 9 + 5 = 14. If that constant changes, the offset may have to
  // change with it.
  ASSERT_FALSE(Existe(primeira + 5));
  // The range takes in keys left alone, such as primeira + 3, along with the written ones, so both
  // kinds must come out right after the change.
  for (LONG numero = primeira + 1; numero <= primeira + 6; ++numero) {
    EXPECT_EQ(Texto(doLancamento.Valores(sessao, {MES_ANO, numero})), ValoresDaChave(numero)) << numero;
    EXPECT_EQ(Texto(doLancamento.Usos(sessao, {MES_ANO, numero})), UsosDaChave(numero)) << numero;
  }
  // Only the first 7 characters are compared, because the bytes of the two value lines follow the
  // description.
  EXPECT_EQ(ValoresDaChave(primeira + 1).substr(0, 7), "[mudou]");
  EXPECT_NE(ValoresDaChave(primeira + 5), "nenhum");
  EXPECT_NE(UsosDaChave(primeira + 2), UsosDaChave(primeira + 3));
}

// A store without advance uses answers none, and one written since by
// another connection is seen.
TEST(DoLancamentoEmOrdemTest, UsesOfAStoreWithoutThemAndOneWrittenSince)
{
  ArmazemTemporario armazem;
  {
    Fixture f(armazem.Caminho(), "EMPRESA");
    for (LONG numero = 1; numero <= 40; ++numero)
      f.Lancamento(Entrada(numero), "");
    f.Lancamento(Entrada(USOU), "usou");
    ASSERT_TRUE(f.Conclui());
  }
  SessaoServidor sessao(SERVIDOR_TESOURARIA);
  ASSERT_EQ(InicializaNaEmpresa(sessao), S_OK);
  DoLancamentoEmOrdem doLancamento;
  // These empty answers come before the use is written, so the reader has already met a store with
  // no uses when the next block of code adds one.
  for (LONG numero = 1; numero <= 20; ++numero)
    ASSERT_TRUE(doLancamento.Usos(sessao, {MES_ANO, numero}).empty()) << numero;
  {
    FixtureAdiantamentos adiantamentos(armazem.Caminho(), "EMPRESA");
    // Entry 25 lies past the 20 keys asked for so far. If the reader went on trusting an empty
    // result it had read ahead, this use would be missed.
    adiantamentos.UsoAdiantamento(Entrada(25), Entrada(USOU), 99);
    ASSERT_TRUE(adiantamentos.Conclui());
  }
  // Exactly one use, and only for 25: the zeros around it show that it is not given to a
  // neighbouring key.
  for (LONG numero = 21; numero <= 30; ++numero)
    EXPECT_EQ(doLancamento.Usos(sessao, {MES_ANO, numero}).size(), numero == 25 ? 1u : 0u) << numero;
}

}  // namespace
