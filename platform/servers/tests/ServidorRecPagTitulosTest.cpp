/*
 * Files titles and settlements in a temporary store, then reads them back through the
 * receivables/payables COM server. Data goes in through a Fixture that is gone before the server
 * is created, and the tests then compare records, counts, complements and sums with what was
 * filed. Block calls are held against their one-at-a-time counterparts, so the two ways of reading
 * must agree. The sum tests also call ArmazemRecPag directly with several reader counts, since
 * splitting the work must not change a sum. One last test reads a treasury entry in the same
 * manner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "com/BstrPtr.h"
#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/SqliteDb.h"

namespace {

// A receivables/payables server of company "EMPRESA" over a fresh store
// holding what Preenche files.
class ComServidorRecPag : public ::testing::Test {
protected:
  // Called from SetUp and not from a constructor: the override reads title members of the derived
  // class, which do not exist yet while the base is being constructed, and a virtual call made
  // there would not reach it.
  virtual void Preenche(Fixture& fixture) const = 0;

  void SetUp() override
  {
    {
      // The inner block destroys the Fixture before the server is created, so the two never hold
      // the store at the same time.
      Fixture fixture(armazem_.Caminho(), "EMPRESA");
      Preenche(fixture);
    }
    // ASSERT ends SetUp at once on failure and googletest then skips the test body, so no test
    // runs with a null servidor_.
    ASSERT_EQ(CoCreateInstance(CLSID_QVZR_RecPag, nullptr, CLSCTX_INPROC_SERVER, IID_IQVZR_RecPag,
                               reinterpret_cast<void**>(&servidor_)),
              S_OK);
    BstrPtr empresa(SysAllocString(u"EMPRESA"));
    ASSERT_EQ(servidor_->Inicializa(empresa.get(), 1, 0), S_OK);
  }
  void TearDown() override
  {
    // TearDown runs even when SetUp stopped early, hence the null check. The release happens here,
    // before armazem_ is destroyed with the test object, so the server does not outlive its store.
    if (servidor_ != nullptr) servidor_->Release();
  }

  ArmazemTemporario armazem_;
  IQVZR_RecPag* servidor_ = nullptr;
};

// One title with a complement and two settlements.
class ServidorRecPagTitulosTest : public ComServidorRecPag {
protected:
  void Preenche(Fixture& fixture) const override
  {
    fixture.Titulo(titulo_, "Parcela 1/3");
    // The first settlement is all zeros, so its number is 0; the second is number 2. Number 1 is
    // left unused, and BaixasPorChaveComoUmaAUma counts on key 0 being found.
    fixture.Baixa(titulo_, tagREG_BAIXAPS{});
    tagREG_BAIXAPS segunda{};
    segunda.numeroBaixa = 2;
    fixture.Baixa(titulo_, segunda);
  }

  const tagREG_RECPAGPS titulo_ = NovoTitulo(42, 'R', DataCompacta(15, 3, 2009), 100000);
  // Records are looked up by month/year and number together, so this must come from the same issue
  // date as titulo_.
  const WORD mesAno_ = MesAnoDaData(DataCompacta(15, 3, 2009));
};

TEST_F(ServidorRecPagTitulosTest, BuscaTituloComComplemento)
{
  tagREG_RECPAGPS lido{};
  BSTR complemento = nullptr;
  ASSERT_EQ(servidor_->BuscaTitulo(42, mesAno_, &lido, &complemento), S_OK);
  // Takes over the returned string so that it is freed when the test ends, whatever the
  // comparisons say; complemento stays usable as a plain alias until then.
  const BstrPtr dono(complemento);
  EXPECT_EQ(std::memcmp(&lido, &titulo_, sizeof lido), 0);
  EXPECT_EQ(std::u16string(complemento, SysStringLen(complemento)), u"Parcela 1/3");

  // An unknown number is answered with S_FALSE, which is a success code: a caller that tests only
  // FAILED would take the untouched text pointer for a found title.
  tagREG_RECPAGPS ausente{};
  BSTR nada = nullptr;
  EXPECT_EQ(servidor_->BuscaTitulo(43, mesAno_, &ausente, &nada), S_FALSE);
  EXPECT_EQ(nada, nullptr);
  EXPECT_EQ(servidor_->BuscaTitulo(42, mesAno_, nullptr, nullptr), E_POINTER);
}

TEST_F(ServidorRecPagTitulosTest, QuantidadeDeBaixasEComplemento)
{
  // Starts at 99 so that the 2 has to come from the server. The second call starts from that 2 and
  // must bring it down to 0, which shows that a miss overwrites the count.
  WORD quantidade = 99;
  CY valor{};
  EXPECT_EQ(servidor_->BuscaQuantidadeBaixas(mesAno_, 42, &quantidade, &valor), S_OK);
  EXPECT_EQ(quantidade, 2);
  EXPECT_EQ(servidor_->BuscaQuantidadeBaixas(mesAno_, 43, &quantidade, &valor), S_FALSE);
  EXPECT_EQ(quantidade, 0);

  BSTR complemento = nullptr;
  ASSERT_EQ(servidor_->BuscaComplemento(mesAno_, 42, &complemento), S_OK);
  const BstrPtr dono(complemento);
  EXPECT_EQ(std::u16string(complemento, SysStringLen(complemento)), u"Parcela 1/3");
  BSTR nada = nullptr;
  EXPECT_EQ(servidor_->BuscaComplemento(mesAno_, 43, &nada), S_FALSE);
  EXPECT_EQ(nada, nullptr);
}

TEST_F(ServidorRecPagTitulosTest, BaixaPeloNumeroDaBaixa)
{
  tagREG_BAIXAPS baixa{};
  // The key is the settlement's own number with the month of its title: the filed settlement has
  // no date of its own, yet it is found under mesAno_. It also comes back with title number 42,
  // which Preenche never set in the record.
  ASSERT_EQ(servidor_->BuscaBaixa(mesAno_, 2, &baixa), S_OK);
  EXPECT_EQ(LONG{baixa.numeroBaixa}, 2);
  EXPECT_EQ(LONG{baixa.numeroTitulo}, 42);
  EXPECT_EQ(servidor_->BuscaBaixa(mesAno_, 3, &baixa), S_FALSE);
  EXPECT_EQ(servidor_->BuscaBaixa(mesAno_, 2, nullptr), E_POINTER);
}

// Many keys in one call, in any order, each answered as BuscaBaixa answers it.
TEST_F(ServidorRecPagTitulosTest, BaixasPorChaveComoUmaAUma)
{
  // Two keys exist, numbers 2 and 0 of the title's month. Number 3 was not filed, and number 2 is
  // asked again in another month, where it must not be found; the expected flags are 1, 0, 1, 0.
  const REG_PONTEIRO_PS chaves[] = {{mesAno_, 2}, {mesAno_, 3}, {mesAno_, 0}, {static_cast<WORD>(mesAno_ + 1), 2}};
  constexpr std::size_t QUANTAS = std::size(chaves);
  tagREG_BAIXAPS baixas[QUANTAS]{};
  BYTE achadas[QUANTAS]{};
  ASSERT_EQ(servidor_->BuscaBaixasPorChave(static_cast<LONG>(QUANTAS), chaves, baixas, achadas), S_OK);
  for (std::size_t i = 0; i < QUANTAS; ++i) {
    SCOPED_TRACE(i);
    tagREG_BAIXAPS uma{};
    const WORD mesAno = chaves[i].mesAno;
    const LONG numero = chaves[i].numero;
    const HRESULT lida = servidor_->BuscaBaixa(mesAno, numero, &uma);
    EXPECT_EQ(achadas[i], lida == S_OK ? 1 : 0);
    uma.texto.Libera();  // handles differ: the records are compared without them
    baixas[i].texto.Libera();
    EXPECT_EQ(std::memcmp(&baixas[i], &uma, sizeof uma), 0);
  }
  // The loop would also pass if both ways of reading found nothing, so the total of two hits is
  // fixed here.
  EXPECT_EQ(achadas[0] + achadas[1] + achadas[2] + achadas[3], 2);
  // With a count of zero the null arrays are accepted. With a count of one a null record buffer is
  // refused, and a negative count is refused even with good buffers.
  EXPECT_EQ(servidor_->BuscaBaixasPorChave(0, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(servidor_->BuscaBaixasPorChave(1, chaves, nullptr, achadas), E_POINTER);
  EXPECT_EQ(servidor_->BuscaBaixasPorChave(-1, chaves, baixas, achadas), E_INVALIDARG);
}

// Titles with settlements on several dates, for the sums of a block of
// titles against the settlements read title by title.
class SomaBaixasDosTitulosTest : public ComServidorRecPag {
protected:
  void Preenche(Fixture& fixture) const override
  {
    for (const tagREG_RECPAGPS& titulo : {primeiro_, entre_, semBaixas_, outroMes_})
      fixture.Titulo(titulo, "");
    // Files a settlement that carries just a number, a date and a principal, the fields the sums
    // depend on; the rest stays zero.
    const auto baixa = [&](const tagREG_RECPAGPS& titulo, LONG numero, WORD data, LONGLONG valor) {
      tagREG_BAIXAPS lida{};
      lida.numeroBaixa = numero;
      lida.dataBaixa = data;
      lida.valorPrincipal.int64 = valor;
      fixture.Baixa(titulo, lida);
    };
    // The amounts 100, 200 and 400 add up differently in every combination, so a wrong sum tells
    // which settlements were taken: 300 is the first two, 600 the last two, 700 all three.
    baixa(primeiro_, 1, DataCompacta(10, 3, 2009), 100);
    baixa(primeiro_, 2, DataCompacta(20, 3, 2009), 200);
    baixa(primeiro_, 3, DataCompacta(5, 4, 2009), 400);
    baixa(entre_, 4, DataCompacta(10, 3, 2009), 1000);  // in the key range, never listed
    // Numbers 1 and 2 are used again here, under April instead of March, and the negative amount
    // makes the full sum 50 - 30 = 20.
    baixa(outroMes_, 1, DataCompacta(15, 4, 2009), 50);
    baixa(outroMes_, 2, DataCompacta(16, 4, 2009), -30);
  }

  // The key leaves out the 'R' or 'P' of the title, so titles of both kinds share one range of
  // numbers within a month.
  static REG_PONTEIRO_PS Chave(const tagREG_RECPAGPS& titulo)
  {
    return REG_PONTEIRO_PS{MesAnoDaData(titulo.emissao), titulo.numero};
  }

  // The principal of the first `quantidade` settlements of the title dated
  // in the window, through the one-title slot.
  LONGLONG UmaAUma(REG_PONTEIRO_PS chave, WORD quantidade, WORD inicio, WORD fim)
  {
    // The records start zeroed and the call's answer is not looked at: asking for 5 settlements of
    // a title that has 3 leaves two that add nothing to the sum.
    std::vector<tagREG_BAIXAPS> baixas(quantidade);
    if (quantidade > 0)
      servidor_->BuscaRegistrosBaixa(chave.mesAno, chave.numero, quantidade, baixas.data());
    LONGLONG soma = 0;
    for (tagREG_BAIXAPS& baixa : baixas) {
      const WORD data = baixa.dataBaixa;
      // Both ends are inclusive. An end of 0 means no upper limit, while a start of 0 needs no
      // special case because the date is unsigned. Compact dates are compared as plain numbers.
      if (data >= inicio && (fim == 0 || data <= fim)) soma += baixa.valorPrincipal.int64;
      // The text handle belongs to the caller, so it is freed for settlements outside the window
      // too.
      baixa.texto.Libera();
    }
    return soma;
  }

  const tagREG_RECPAGPS primeiro_ = NovoTitulo(1, 'R', DataCompacta(2, 3, 2009), 100000);
  const tagREG_RECPAGPS entre_ = NovoTitulo(2, 'P', DataCompacta(2, 3, 2009), 100000);
  const tagREG_RECPAGPS semBaixas_ = NovoTitulo(3, 'R', DataCompacta(2, 3, 2009), 100000);
  const tagREG_RECPAGPS outroMes_ = NovoTitulo(7, 'R', DataCompacta(2, 4, 2009), 100000);
};

// Titles out of key order, one twice, one unknown; each window and count
// gives what the settlements read one title at a time give.
TEST_F(SomaBaixasDosTitulosTest, SomaComoUmaAUma)
{
  const REG_PONTEIRO_PS titulos[] = {Chave(outroMes_), Chave(primeiro_), Chave(semBaixas_), Chave(primeiro_),
                                     REG_PONTEIRO_PS{MesAnoDaData(DataCompacta(2, 3, 2009)), 99}};
  constexpr std::size_t QUANTOS = std::size(titulos);
  // The two arrays run parallel to titulos: position i holds the count asked for and the sum
  // expected for the title listed at i.
  struct Caso {
    const char* nome;
    WORD inicio;
    WORD fim;
    WORD quantidades[QUANTOS];
    LONGLONG esperadas[QUANTOS];
  };
  // With the start at 15 March the first title keeps 200 + 400 = 600; with the end at 31 March it
  // keeps 100 + 200 = 300. An end of 15 April still takes the 50 of that day and drops the -30 of
  // the 16th. In the last case the title listed twice has a count of its own at each place: 2
  // gives 300, 0 gives 0.
  const Caso casos[] = {
      {"sem janela", 0, 0, {5, 5, 5, 5, 5}, {20, 700, 0, 700, 0}},
      {"so o inicio", DataCompacta(15, 3, 2009), 0, {5, 5, 5, 5, 5}, {20, 600, 0, 600, 0}},
      {"so o fim", 0, DataCompacta(31, 3, 2009), {5, 5, 5, 5, 5}, {0, 300, 0, 300, 0}},
      {"inicio e fim", DataCompacta(15, 3, 2009), DataCompacta(15, 4, 2009), {5, 5, 5, 5, 5}, {50, 600, 0, 600, 0}},
      {"as primeiras de cada", 0, 0, {1, 2, 5, 0, 1}, {50, 300, 0, 0, 0}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    CY somas[QUANTOS];
    // Filled with -1 so that an expected 0, as for the title without settlements or the unknown
    // one, must have been written by the call.
    for (CY& soma : somas) soma.int64 = -1;
    ASSERT_EQ(servidor_->SomaBaixasDosTitulos(static_cast<LONG>(QUANTOS), titulos, caso.quantidades, caso.inicio,
                                              caso.fim, somas),
              S_OK);
    for (std::size_t i = 0; i < QUANTOS; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(somas[i].int64, caso.esperadas[i]);
      EXPECT_EQ(somas[i].int64, UmaAUma(titulos[i], caso.quantidades[i], caso.inicio, caso.fim));
    }
    // The keys split into runs read on several connections, down to one
    // title a run (the title listed twice then in two runs).
    const SqliteDb db(armazem_.Caminho(), SqliteDb::Abertura::Le);
    // There are five listed titles, so these are 2, 3, 5 and 10 readers; the last asks for more
    // readers than there are titles to share out.
    for (const std::size_t leitores : {std::size_t{2}, std::size_t{3}, QUANTOS, 2 * QUANTOS}) {
      SCOPED_TRACE("leitores " + std::to_string(leitores));
      CY emParalelo[QUANTOS];
      ArmazemRecPag(db, "EMPRESA")
          .SomaBaixasDosTitulos(titulos, caso.quantidades, caso.inicio, caso.fim, emParalelo, leitores);
      for (std::size_t i = 0; i < QUANTOS; ++i)
        EXPECT_EQ(emParalelo[i].int64, caso.esperadas[i]) << i;
    }
  }
}

TEST_F(SomaBaixasDosTitulosTest, ArgumentosInvalidos)
{
  const REG_PONTEIRO_PS titulos[] = {Chave(primeiro_)};
  const WORD quantidades[] = {3};
  CY somas[1]{};
  // A count of zero returns before the pointers matter; the cases below spoil one argument at a
  // time.
  EXPECT_EQ(servidor_->SomaBaixasDosTitulos(0, nullptr, nullptr, 0, 0, nullptr), S_OK);
  EXPECT_EQ(servidor_->SomaBaixasDosTitulos(1, titulos, nullptr, 0, 0, somas), E_POINTER);
  EXPECT_EQ(servidor_->SomaBaixasDosTitulos(1, titulos, quantidades, 0, 0, nullptr), E_POINTER);
  EXPECT_EQ(servidor_->SomaBaixasDosTitulos(-1, titulos, quantidades, 0, 0, somas), E_INVALIDARG);
}

// Many titles whose settlements were filed in no order of their keys: some
// after every other title's (an old title settled late; the first title
// among them, so that its first settlement lies past the others'), payables
// filed between them, and titles whose first settlement was removed (their
// orders start at 1). Counts above what a title has, and titles listed
// twice.
class SomaBaixasEmQualquerOrdemTest : public SomaBaixasDosTitulosTest {
protected:
  static constexpr LONG POR_MES = 40;
  static constexpr WORD MESES = 3;

  void Preenche(Fixture& fixture) const override
  {
    // The fixed seed repeats the same data from run to run, so a failure can be reproduced.
    std::mt19937 sorteio(20261218);
    std::vector<std::pair<tagREG_RECPAGPS, tagREG_BAIXAPS>> tardias;
    // Runs on across titles and months, so no two settlements share a number.
    LONG numeroBaixa = 0;
    for (WORD mes = 3; mes < 3 + MESES; ++mes)
      for (LONG numero = 1; numero <= POR_MES; ++numero) {
        // Numbers 3, 7, 11 and so on become payables, 10 of the 40 in a month. The test builds its
        // list with the same remainder, so the two must change together.
        const bool receber = numero % 4 != 3;
        const tagREG_RECPAGPS titulo = NovoTitulo(numero, receber ? 'R' : 'P', DataCompacta(1, mes, 2009), 100000);
        fixture.Titulo(titulo, "");
        const bool tarde = numero == 1 || sorteio() % 8 == 0;
        // Gives a title 0 to 4 settlements; title 1 gets one more, 1 to 5, so it is never without
        // any.
        for (std::uint32_t i = sorteio() % 5 + (numero == 1 ? 1 : 0); i > 0; --i) {
          tagREG_BAIXAPS baixa{};
          baixa.numeroBaixa = ++numeroBaixa;
          // Days stop at 28 to be valid in any month. The month is drawn from March to June
          // whatever the month of the title, so windows cut through the settlements of a title.
          baixa.dataBaixa = DataCompacta(static_cast<WORD>(1 + sorteio() % 28), static_cast<WORD>(3 + sorteio() % 4), 2009);
          // Amounts run from 1 to 1000 and are never zero, so a settlement missed or read twice
          // shows in the sum.
          baixa.valorPrincipal.int64 = 1 + static_cast<LONGLONG>(sorteio() % 1000);
          if (tarde && receber)
            tardias.emplace_back(titulo, baixa);
          else
            fixture.Baixa(titulo, baixa);
        }
      }
    // Written after all the others, so the rows of one title end up far from those of its
    // neighbours.
    for (const auto& [titulo, baixa] : tardias)
      fixture.Baixa(titulo, baixa);
  }

  void SetUp() override
  {
    // The base SetUp fills the store and starts the server first; the rows are then deleted
    // through a separate connection. The remaining rows keep their ordem, which is why some titles
    // start at 1.
    SomaBaixasDosTitulosTest::SetUp();
    const SqliteDb escrita(armazem_.Caminho(), SqliteDb::Abertura::Grava);
    ASSERT_EQ(escrita.Execute("DELETE FROM baixa WHERE ordem = 0 AND numero % 10 = 5"), SQLITE_OK);
  }
};

TEST_F(SomaBaixasEmQualquerOrdemTest, SomaComoUmaAUma)
{
  std::mt19937 sorteio(7);
  std::vector<REG_PONTEIRO_PS> titulos;
  for (WORD mes = 3; mes < 3 + MESES; ++mes)
    for (LONG numero = 1; numero <= POR_MES; ++numero)
      if (numero % 4 != 3)
        titulos.push_back(REG_PONTEIRO_PS{MesAnoDaData(DataCompacta(1, mes, 2009)), numero});
  // Index 5 is title 8 of March, as the receivable numbers go 1, 2, 4, 5, 6, 8; index 0 is title
  // 1, whose settlements were filed late. The list has 3 x 30 + 2 = 92 keys.
  titulos.push_back(titulos[5]);
  titulos.push_back(titulos[0]);
  std::shuffle(titulos.begin(), titulos.end(), sorteio);
  struct Caso {
    const char* nome;
    WORD inicio;
    WORD fim;
    WORD quantidadeMaxima;
  };
  const Caso casos[] = {
      {"sem janela, ate o que tem", 0, 0, 4},
      {"sem janela, mais do que tem", 0, 0, 6},
      {"so o inicio", DataCompacta(1, 4, 2009), 0, 4},
      {"inicio e fim", DataCompacta(10, 3, 2009), DataCompacta(20, 5, 2009), 3},
  };
  const SqliteDb db(armazem_.Caminho(), SqliteDb::Abertura::Le);
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    std::vector<WORD> quantidades;
    // The remainder is taken of the maximum plus one, so counts run from 0 to the maximum
    // inclusive.
    for (std::size_t i = 0; i < titulos.size(); ++i)
      quantidades.push_back(static_cast<WORD>(sorteio() % (caso.quantidadeMaxima + 1)));
    std::vector<LONGLONG> esperadas;
    // The expected sums are worked out once per case through the server and then held against each
    // number of readers, one reader being the undivided reading.
    for (std::size_t i = 0; i < titulos.size(); ++i)
      esperadas.push_back(UmaAUma(titulos[i], quantidades[i], caso.inicio, caso.fim));
    for (const std::size_t leitores : {std::size_t{1}, std::size_t{2}, std::size_t{4}}) {
      SCOPED_TRACE("leitores " + std::to_string(leitores));
      std::vector<CY> somas(titulos.size());
      ArmazemRecPag(db, "EMPRESA").SomaBaixasDosTitulos(titulos, quantidades, caso.inicio, caso.fim, somas.data(),
                                                        leitores);
      for (std::size_t i = 0; i < titulos.size(); ++i)
        EXPECT_EQ(somas[i].int64, esperadas[i]) << i;
    }
  }
}

// The treasury server's entry with its complement.
TEST(ServidorTesourariaLancamentoTest, BuscaLancamentoComComplemento)
{
  ArmazemTemporario armazem;
  const tagREG_TESOURARIAPS lancamento = NovoLancamento(7, DataCompacta(2, 1, 2026), 1, 5000);
  {
    Fixture fixture(armazem.Caminho(), "EMPRESA");
    fixture.Lancamento(lancamento, "Suprimento de caixa");
  }
  IQVZR_Tesouraria* servidor = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_QVZR_Tesouraria, nullptr, CLSCTX_INPROC_SERVER, IID_IQVZR_Tesouraria,
                             reinterpret_cast<void**>(&servidor)),
            S_OK);
  BstrPtr empresa(SysAllocString(u"EMPRESA"));
  ASSERT_EQ(servidor->Inicializa(empresa.get(), 1, 0), S_OK);
  tagREG_TESOURARIAPS lido{};
  BSTR complemento = nullptr;
  EXPECT_EQ(servidor->BuscaLancamento(7, MesAnoDaData(DataCompacta(2, 1, 2026)), &lido, &complemento), S_OK);
  const BstrPtr dono(complemento);
  EXPECT_EQ(std::memcmp(&lido, &lancamento, sizeof lido), 0);
  // Stops here on a null text, since building a string from it below would not be valid.
  ASSERT_NE(complemento, nullptr);
  EXPECT_EQ(std::u16string(complemento, SysStringLen(complemento)), u"Suprimento de caixa");
  BSTR nada = nullptr;
  EXPECT_EQ(servidor->BuscaLancamento(8, MesAnoDaData(DataCompacta(2, 1, 2026)), &lido, &nada), S_FALSE);
  EXPECT_EQ(nada, nullptr);
  servidor->Release();
}

}  // namespace
