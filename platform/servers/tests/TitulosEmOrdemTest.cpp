// Titles read in the order of a count (or kept from a filtered count), and
// their classification read a block at a time, answer exactly what a read
// of each key alone answers: keys in order, with long gaps, missing,
// repeated or going back, after a write, and titles' classification asked
// between an entry's.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "com/BstrPtr.h"
#include "servers/ArgumentosServidor.h"
#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/recpag/ContasLidasAdiante.h"
#include "servers/recpag/FiltroTitulos.h"
#include "servers/recpag/TitulosEmOrdem.h"
#include "servers/tests/ArmazemTemporario.h"
#include "servers/tests/SelecaoDeTodos.h"
#include "win32/SqliteDb.h"

namespace {

const WORD MARCO = DataCompacta(5, 3, 2026);
const WORD ABRIL = DataCompacta(5, 4, 2026);
// More titles a month than a block of classification texts holds.
constexpr LONG POR_MES = 2 * static_cast<LONG>(ContasLidasAdiante::DEPOIS) + 40;

// Every fifth number has no title; every seventh title has no classification.
bool TemTitulo(LONG numero) { return numero % 5 != 0; }
std::string TextoContas(WORD mesAno, LONG numero)
{
  return numero % 7 == 0 ? std::string() : "c" + std::to_string(mesAno) + "-" + std::to_string(numero);
}

class TitulosEmOrdemTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    Fixture f(armazem_.Caminho(), "EMPRESA");
    for (const WORD data : {MARCO, ABRIL})
      for (LONG numero = 1; numero <= POR_MES; ++numero) {
        if (!TemTitulo(numero))
          continue;
        const tagREG_RECPAGPS titulo = NovoTitulo(numero, 'R', data, 100 * numero + data);
        f.Titulo(titulo);
        if (const std::string texto = TextoContas(MesAnoDaData(data), numero); !texto.empty())
          f.Contas(ORIGEM_RECEBER, REG_PONTEIRO_PS{MesAnoDaData(data), numero}, texto);
      }
    f.Lancamento(NovoLancamento(3, MARCO, 1, 500), "", "lancamento");
    ASSERT_TRUE(f.Conclui());
  }

  // A walk over keys of both months: in order, with gaps longer than the
  // walk passes over, past the last, back, repeated and missing.
  static std::vector<REG_PONTEIRO_PS> Chaves()
  {
    const WORD marco = MesAnoDaData(MARCO);
    const WORD abril = MesAnoDaData(ABRIL);
    std::vector<REG_PONTEIRO_PS> chaves;
    for (LONG numero = 0; numero <= 60; ++numero)
      chaves.push_back({marco, numero});
    for (LONG numero = 61; numero <= POR_MES; numero += TitulosEmOrdem::SALTO_MAXIMO + 9)
      chaves.push_back({marco, numero});
    chaves.push_back({marco, POR_MES + 1});
    for (LONG numero = 1; numero <= POR_MES; numero += 3)
      chaves.push_back({abril, numero});
    chaves.insert(chaves.end(), {{abril, 7}, {abril, 7}, {marco, 2}, {abril, POR_MES}, {abril, POR_MES + 5}});
    return chaves;
  }

  // "result|text" of a title's classification.
  static std::string Contas(IQVZR_RecPag* servidor, REG_PONTEIRO_PS chave, LONG origem = ORIGEM_RECEBER)
  {
    BSTR texto = nullptr;
    const HRESULT lido = servidor->BuscaContas(chave.mesAno, chave.numero, origem, &texto);
    const BstrPtr guarda(texto);
    return std::to_string(lido) + "|" + (texto == nullptr ? std::string("(nulo)") : TextoCp1252(texto));
  }

  ArmazemTemporario armazem_;
};

TEST_F(TitulosEmOrdemTest, EachTitleIsWhatItsKeyReadAloneGives)
{
  const SqliteDb db(armazem_.Caminho(), SqliteDb::Abertura::Le);
  const ArmazemRecPag dados(db, "EMPRESA");
  TitulosEmOrdem titulos(db, "EMPRESA");
  for (const REG_PONTEIRO_PS chave : Chaves()) {
    const WORD mesAno = chave.mesAno;
    const LONG numero = chave.numero;
    SCOPED_TRACE(std::to_string(mesAno) + "/" + std::to_string(numero));
    const std::optional<tagREG_RECPAGPS> lido = titulos.Le(chave);
    const std::optional<tagREG_RECPAGPS> sozinho = dados.LeTitulo(mesAno, numero);
    ASSERT_EQ(lido.has_value(), sozinho.has_value());
    if (lido) {
      EXPECT_EQ(std::memcmp(&*lido, &*sozinho, sizeof *lido), 0);
    }
  }
}

TEST_F(TitulosEmOrdemTest, TheCountsRecordsAreThoseOfTheirKeys)
{
  const std::vector<REG_PONTEIRO_PS> chaves = Chaves();
  IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  std::vector<tagREG_RECPAGPS> titulos(chaves.size());
  EXPECT_EQ(servidor->BuscaRegistros(static_cast<LONG>(chaves.size()), chaves.data(), titulos.data()), S_FALSE);
  const SqliteDb db(armazem_.Caminho(), SqliteDb::Abertura::Le);
  const ArmazemRecPag dados(db, "EMPRESA");
  for (std::size_t i = 0; i < chaves.size(); ++i) {
    const tagREG_RECPAGPS esperado = dados.LeTitulo(chaves[i].mesAno, chaves[i].numero).value_or(tagREG_RECPAGPS{});
    EXPECT_EQ(std::memcmp(&titulos[i], &esperado, sizeof esperado), 0) << i;
  }
  servidor->Release();
}

// After a filtered count, the records of its keys are those it read, and a
// write between the count and the records is seen; into a buffer handed in
// zeroed (written in place) or not (read aside first).
TEST_F(TitulosEmOrdemTest, TheRecordsAfterAFilteredCountAreThoseOfTheStore)
{
  const SqliteDb db(armazem_.Caminho(), SqliteDb::Abertura::Le);
  const ArmazemRecPag dados(db, "EMPRESA");
  const struct {
    bool escreve;
    int preenchimento;
  } casos[] = {{false, 0}, {true, 0}, {false, 0x5A}};
  for (const auto [escreve, preenchimento] : casos) {
    SCOPED_TRACE(std::string(escreve ? "written after the count" : "as counted") + ", buffer of " +
                 std::to_string(preenchimento));
    IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
    ASSERT_NE(servidor, nullptr);
    std::vector<REG_PONTEIRO_PS> chaves = SelecionaTodosOsReceber(*servidor);
    if (escreve) {
      Fixture f(armazem_.Caminho(), "EMPRESA");
      f.Titulo(NovoTitulo(2, 'R', MARCO, 1));
      ASSERT_TRUE(f.Conclui());
    }
    chaves.push_back({MesAnoDaData(ABRIL), POR_MES + 1});  // none such
    std::vector<tagREG_RECPAGPS> titulos(chaves.size());
    std::memset(static_cast<void*>(titulos.data()), preenchimento, titulos.size() * sizeof(tagREG_RECPAGPS));
    EXPECT_EQ(servidor->BuscaRegistros(static_cast<LONG>(chaves.size()), chaves.data(), titulos.data()), S_FALSE);
    for (std::size_t i = 0; i < chaves.size(); ++i) {
      const tagREG_RECPAGPS esperado = dados.LeTitulo(chaves[i].mesAno, chaves[i].numero).value_or(tagREG_RECPAGPS{});
      EXPECT_EQ(std::memcmp(&titulos[i], &esperado, sizeof esperado), 0) << i;
    }
    servidor->Release();
  }
}

TEST_F(TitulosEmOrdemTest, ClassificationOfTitlesIsWhatEachKeyAloneGives)
{
  const auto sozinha = [&](REG_PONTEIRO_PS chave) {
    IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
    const std::string texto = Contas(servidor, chave);
    servidor->Release();
    return texto;
  };
  const WORD marco = MesAnoDaData(MARCO);
  EXPECT_EQ(sozinha({marco, 1}), "0|" + TextoContas(marco, 1));
  EXPECT_EQ(sozinha({marco, 7}), "0|");
  EXPECT_EQ(sozinha({marco, 5}), "1|(nulo)");

  // After a count of every title, as a report asks them.
  IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  const BstrPtr tipo(SysAllocString(u"R"));
  LONG quantidade = 0;
  ASSERT_EQ(servidor->BuscaQuantidade(tipo.get(), 0, 0, 0, 0, nullptr, &quantidade), S_OK);
  for (const REG_PONTEIRO_PS chave : Chaves()) {
    EXPECT_EQ(Contas(servidor, chave), sozinha(chave)) << chave.numero;
    // An entry's classification between titles' reads a store of its own.
    EXPECT_EQ(Contas(servidor, {marco, 3}, ORIGEM_LANCAMENTO), "0|lancamento");
  }
  // A counted title without a classification, deleted since the count.
  {
    SqliteDb outro(armazem_.Caminho(), SqliteDb::Abertura::Grava);
    ASSERT_EQ(outro.Execute(("DELETE FROM titulo WHERE numero = 14 AND mesano = " + std::to_string(marco)).c_str()),
              SQLITE_OK);
  }
  EXPECT_EQ(Contas(servidor, {marco, 14}), "1|(nulo)");
  EXPECT_EQ(Contas(servidor, {marco, 21}), "0|");
  servidor->Release();
}

}  // namespace
