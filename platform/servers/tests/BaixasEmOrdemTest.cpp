// Settlements read in the order a filtered count tests its titles answer
// what a read of each title alone answers (without the texts): titles in
// order, with long gaps, without settlements, missing, repeated or going back.
// The titles the index of settlement dates names for a span are those with
// a settlement dated inside, also after a later write; a store without the
// index names every title; a read of the whole company does not walk it.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/recpag/BaixasEmOrdem.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/store/IndiceBaixasPorData.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/SqliteDb.h"

namespace {

const WORD MARCO = DataCompacta(5, 3, 2026);
const WORD ABRIL = DataCompacta(5, 4, 2026);
constexpr LONG POR_MES = 3 * BaixasEmOrdem::SALTO_MAXIMO;

// Title n has n % 3 settlements, dated one day apart.
class BaixasEmOrdemTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    Fixture f(armazem_.Caminho(), "EMPRESA");
    for (const WORD data : {MARCO, ABRIL})
      for (LONG numero = 1; numero <= POR_MES; ++numero) {
        const tagREG_RECPAGPS titulo = NovoTitulo(numero, 'P', data, 100 * numero);
        f.Titulo(titulo);
        for (LONG ordem = 0; ordem < numero % 3; ++ordem) {
          tagREG_BAIXAPS baixa{};
          baixa.numeroBaixa = numero * 10 + ordem;
          baixa.dataBaixa = static_cast<WORD>(data + ordem);
          f.Baixa(titulo, baixa);
        }
      }
    ASSERT_TRUE(f.Conclui());
  }

  ArmazemTemporario armazem_;
};

TEST_F(BaixasEmOrdemTest, EachTitlesSettlementsAreWhatItsKeyReadAloneGives)
{
  const WORD marco = MesAnoDaData(MARCO);
  const WORD abril = MesAnoDaData(ABRIL);
  std::vector<REG_PONTEIRO_PS> chaves;
  for (LONG numero = 0; numero <= 10; ++numero)
    chaves.push_back({marco, numero});
  for (LONG numero = 11; numero <= POR_MES + 1; numero += BaixasEmOrdem::SALTO_MAXIMO + 7)
    chaves.push_back({marco, numero});
  for (LONG numero = 2; numero <= POR_MES; numero += 4)
    chaves.push_back({abril, numero});
  chaves.insert(chaves.end(), {{abril, 8}, {abril, 8}, {marco, 2}, {abril, POR_MES}, {abril, POR_MES + 5}});

  const SqliteDb db(armazem_.Caminho(), SqliteDb::Abertura::Le);
  const ArmazemRecPag dados(db, "EMPRESA");
  BaixasEmOrdem baixas(db, "EMPRESA");
  for (const REG_PONTEIRO_PS chave : chaves) {
    const WORD mesAno = chave.mesAno;
    const LONG numero = chave.numero;
    SCOPED_TRACE(std::to_string(mesAno) + "/" + std::to_string(numero));
    const std::vector<tagREG_BAIXAPS> lidas = baixas.Le(chave);
    std::vector<tagREG_BAIXAPS> sozinhas = dados.LeBaixas(mesAno, numero);
    ASSERT_EQ(lidas.size(), sozinhas.size());
    for (std::size_t i = 0; i < lidas.size(); ++i) {
      // Fields of packed records are compared as copies (unary +).
      EXPECT_EQ(+lidas[i].numeroBaixa, +sozinhas[i].numeroBaixa);
      EXPECT_EQ(+lidas[i].dataBaixa, +sozinhas[i].dataBaixa);
      EXPECT_EQ(LONGLONG{lidas[i].valorPrincipal.int64}, LONGLONG{sozinhas[i].valorPrincipal.int64});
    }
    LiberaTextos(std::span(sozinhas));
  }
}

// Whether a settlement of the title, read alone, is dated from `inicial` to
// `final` (0 leaves that end open).
bool TemBaixaLidaEntre(const ArmazemRecPag& dados, REG_PONTEIRO_PS chave, WORD inicial, WORD final)
{
  std::vector<tagREG_BAIXAPS> lidas = dados.LeBaixas(chave.mesAno, chave.numero);
  const bool tem = std::any_of(lidas.begin(), lidas.end(), [&](const tagREG_BAIXAPS& baixa) {
    const WORD data = baixa.dataBaixa;
    return data != 0 && (inicial == 0 || data >= inicial) && (final == 0 || data <= final);
  });
  LiberaTextos(std::span(lidas));
  return tem;
}

TEST_F(BaixasEmOrdemTest, TheIndexNamesTheTitlesWithASettlementInsideTheDates)
{
  {
    // A settlement written after the store was made: dated in May.
    Fixture f(armazem_.Caminho(), "EMPRESA");
    tagREG_BAIXAPS baixa{};
    baixa.numeroBaixa = 9999;
    baixa.dataBaixa = static_cast<WORD>(ABRIL + 30);
    f.Baixa(NovoTitulo(3, 'P', ABRIL, 300), baixa);
    ASSERT_TRUE(f.Conclui());
  }
  const SqliteDb db(armazem_.Caminho(), SqliteDb::Abertura::Le);
  const ArmazemRecPag dados(db, "EMPRESA");
  const struct {
    WORD inicial;
    WORD final;
  } datas[] = {{MARCO, MARCO},      {static_cast<WORD>(MARCO + 1), static_cast<WORD>(ABRIL - 1)},
               {0, MARCO},          {ABRIL, 0},
               {0, 0},              {static_cast<WORD>(ABRIL + 30), static_cast<WORD>(ABRIL + 30)},
               {ABRIL, MARCO}};
  for (const auto& [inicial, final] : datas) {
    SCOPED_TRACE(std::to_string(inicial) + "-" + std::to_string(final));
    BaixasEmOrdem baixas(db, "EMPRESA");
    for (const WORD mes : {MesAnoDaData(MARCO), MesAnoDaData(ABRIL)})
      for (LONG numero = 1; numero <= POR_MES + 1; ++numero) {
        const REG_PONTEIRO_PS chave{mes, numero};
        EXPECT_EQ(baixas.PodeTerBaixaEntre(chave, inicial, final), TemBaixaLidaEntre(dados, chave, inicial, final))
            << mes << "/" << numero;
      }
  }
}

TEST_F(BaixasEmOrdemTest, WithoutTheIndexEveryTitleMayHaveOne)
{
  {
    const SqliteDb escrita(armazem_.Caminho(), SqliteDb::Abertura::Grava);
    ASSERT_EQ(escrita.Execute("DROP INDEX " INDICE_BAIXAS_POR_DATA), SQLITE_OK);
  }
  const SqliteDb db(armazem_.Caminho(), SqliteDb::Abertura::Le);
  BaixasEmOrdem baixas(db, "EMPRESA");
  EXPECT_TRUE(baixas.PodeTerBaixaEntre({MesAnoDaData(MARCO), 3}, ABRIL, ABRIL));  // its settlements are in March
  EXPECT_TRUE(baixas.PodeTerBaixaEntre({MesAnoDaData(ABRIL), 4}, MARCO, MARCO));
}

TEST_F(BaixasEmOrdemTest, AReadOfAllTheCompanysSettlementsDoesNotGoInDateOrder)
{
  const SqliteDb db(armazem_.Caminho(), SqliteDb::Abertura::Le);
  SqliteStatement plano(db, "EXPLAIN QUERY PLAN SELECT imagem FROM baixa WHERE empresa = ?");
  int passo = SQLITE_ROW;
  while ((passo = plano.Step()) == SQLITE_ROW)
    EXPECT_EQ(plano.Blob(3).find(INDICE_BAIXAS_POR_DATA), std::string::npos) << plano.Blob(3);
  EXPECT_EQ(passo, SQLITE_DONE);
}

}  // namespace
