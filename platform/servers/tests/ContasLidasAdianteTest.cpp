// The classification texts of entries that the receivables server reads
// ahead answer exactly what a read of that one key answers: in any order of
// keys, across the blocks read, with owner kinds asked in turn, after a
// write by another connection, and for each company apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/BstrPtr.h"
#include "servers/ArgumentosServidor.h"
#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/recpag/ContasLidasAdiante.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/SqliteDb.h"

namespace {

const WORD DATA = DataCompacta(5, 3, 2026);
const WORD MES_ANO = MesAnoDaData(DATA);
// More entries than one block holds, so the answers cross blocks.
constexpr LONG ENTRADAS = 2 * static_cast<LONG>(ContasLidasAdiante::DEPOIS) + 40;

// Every seventh entry has no classification; number 0 and the numbers past
// the last have no entry.
std::string TextoEsperado(const char* prefixo, LONG numero)
{
  return numero % 7 == 0 ? std::string() : prefixo + std::to_string(numero);
}

class ContasLidasAdianteTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    for (const auto& [empresa, prefixo] : {std::pair{"EMPRESA", "e"}, std::pair{"OUTRA", "o"}}) {
      Fixture f(armazem_.Caminho(), empresa);
      for (LONG numero = 1; numero <= ENTRADAS; ++numero)
        f.Lancamento(NovoLancamento(numero, DATA, 1, numero), "", TextoEsperado(prefixo, numero));
      ASSERT_TRUE(f.Conclui());
    }
  }

  // "result|text" of the classification of an entry of the month.
  static std::string Contas(IQVZR_RecPag* servidor, LONG numero, LONG origem = ORIGEM_LANCAMENTO)
  {
    BSTR texto = nullptr;
    const HRESULT lido = servidor->BuscaContas(MES_ANO, numero, origem, &texto);
    const BstrPtr guarda(texto);
    return std::to_string(lido) + "|" + (texto == nullptr ? std::string("(nulo)") : TextoCp1252(texto));
  }
  // The calls an object answers key by key, made on keys far from the ones
  // the test asks.
  static void PassaDasAvulsas(IQVZR_RecPag* servidor)
  {
    for (std::size_t vez = 0; vez < ContasLidasAdiante::AVULSAS; ++vez)
      Contas(servidor, ENTRADAS);
  }
  // What a fresh server object answers for that one key.
  std::string ContasSozinha(LONG numero, LONG origem = ORIGEM_LANCAMENTO) const
  {
    IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag, u"EMPRESA");
    const std::string texto = Contas(servidor, numero, origem);
    servidor->Release();
    return texto;
  }

  ArmazemTemporario armazem_;
};

TEST_F(ContasLidasAdianteTest, AnswersWhatEachKeyReadAloneAnswersInAnyOrder)
{
  std::vector<LONG> crescente;
  for (LONG numero = 0; numero <= ENTRADAS + 2; ++numero)
    crescente.push_back(numero);
  const std::vector<LONG> decrescente(crescente.rbegin(), crescente.rend());
  std::vector<LONG> saltos;
  for (LONG numero = 3; numero <= ENTRADAS + 2; numero += 97)
    saltos.push_back(numero);
  saltos.insert(saltos.end(), {ENTRADAS, 1, ENTRADAS / 2, 2});
  const struct {
    const char* ordem;
    std::vector<LONG> numeros;
  } casos[] = {{"ascending", crescente}, {"descending", decrescente}, {"jumps", saltos}};
  EXPECT_EQ(ContasSozinha(1), "0|e1");
  EXPECT_EQ(ContasSozinha(7), "0|");
  EXPECT_EQ(ContasSozinha(ENTRADAS + 1), "1|(nulo)");
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.ordem);
    IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
    PassaDasAvulsas(servidor);
    for (const LONG numero : caso.numeros)
      EXPECT_EQ(Contas(servidor, numero), ContasSozinha(numero)) << numero;
    servidor->Release();
  }
}

// The texts of settlements asked in turn with those of entries, key after
// key, each answer its own kind's.
TEST_F(ContasLidasAdianteTest, KindsAskedInTurnAnswerTheirOwnTexts)
{
  {
    Fixture f(armazem_.Caminho(), "EMPRESA");
    for (LONG numero = 1; numero <= ENTRADAS; numero += 3)
      f.Contas(ORIGEM_BAIXA_RECEBER, REG_PONTEIRO_PS{MES_ANO, numero}, "b" + std::to_string(numero));
    ASSERT_TRUE(f.Conclui());
  }
  IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  PassaDasAvulsas(servidor);
  for (LONG numero = 0; numero <= ENTRADAS + 2; ++numero) {
    EXPECT_EQ(Contas(servidor, numero), ContasSozinha(numero)) << numero;
    EXPECT_EQ(Contas(servidor, numero, ORIGEM_BAIXA_RECEBER), ContasSozinha(numero, ORIGEM_BAIXA_RECEBER)) << numero;
  }
  EXPECT_EQ(ContasSozinha(4, ORIGEM_BAIXA_RECEBER), "0|b4");
  servidor->Release();
}

// After a block was read and a check found it current, the answers come
// from it with no read of the table; a commit by another connection then
// is seen by the next answer, a text changed, added or removed alike.
TEST_F(ContasLidasAdianteTest, AWriteBetweenCallsIsSeen)
{
  IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  PassaDasAvulsas(servidor);
  EXPECT_EQ(Contas(servidor, 1), "0|e1");
  EXPECT_EQ(Contas(servidor, 2), "0|e2");
  EXPECT_EQ(Contas(servidor, 3), "0|e3");
  {
    Fixture f(armazem_.Caminho(), "EMPRESA");
    f.Contas(ORIGEM_LANCAMENTO, REG_PONTEIRO_PS{MES_ANO, 4}, "mudou");
    f.Contas(ORIGEM_LANCAMENTO, REG_PONTEIRO_PS{MES_ANO, 14}, "nova");
    ASSERT_TRUE(f.Conclui());
  }
  EXPECT_EQ(Contas(servidor, 4), "0|mudou");
  EXPECT_EQ(Contas(servidor, 5), "0|e5");
  EXPECT_EQ(Contas(servidor, 6), "0|e6");
  {
    SqliteDb outro(armazem_.Caminho(), SqliteDb::Abertura::Grava);
    ASSERT_EQ(outro.Execute("DELETE FROM contas WHERE origem = 1 AND numero = 8"), SQLITE_OK);
  }
  EXPECT_EQ(Contas(servidor, 8), "0|");
  EXPECT_EQ(Contas(servidor, 14), "0|nova");
  servidor->Release();
}

// An object that answered a few calls (a dialog's) holds no read of the
// store: a checkpoint after a write empties the log whole.
TEST_F(ContasLidasAdianteTest, AFewCallsHoldNoReadOfTheStore)
{
  IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  for (LONG numero = 1; numero <= 5; ++numero)
    EXPECT_EQ(Contas(servidor, numero), "0|" + TextoEsperado("e", numero));
  {
    Fixture f(armazem_.Caminho(), "EMPRESA");
    f.Contas(ORIGEM_LANCAMENTO, REG_PONTEIRO_PS{MES_ANO, 4}, "mudou");
    ASSERT_TRUE(f.Conclui());
  }
  SqliteDb db(armazem_.Caminho(), SqliteDb::Abertura::Grava);
  SqliteStatement checkpoint(db, "PRAGMA wal_checkpoint(TRUNCATE)");
  ASSERT_EQ(checkpoint.Step(), SQLITE_ROW);
  EXPECT_EQ(checkpoint.Int64(0), 0);  // not held back by a reader
  EXPECT_EQ(Contas(servidor, 4), "0|mudou");
  servidor->Release();
}

// Two server objects of two companies asked the same keys in turn, and one
// object initialised again for the other company, never answer each
// other's texts.
TEST_F(ContasLidasAdianteTest, CompaniesNeverShareAnswers)
{
  IQVZR_RecPag* const empresa = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag, u"EMPRESA");
  IQVZR_RecPag* const outra = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag, u"OUTRA");
  PassaDasAvulsas(empresa);
  PassaDasAvulsas(outra);
  for (LONG numero = 1; numero <= 10; ++numero) {
    EXPECT_EQ(Contas(empresa, numero), "0|" + TextoEsperado("e", numero));
    EXPECT_EQ(Contas(outra, numero), "0|" + TextoEsperado("o", numero));
  }
  const BstrPtr nome(SysAllocString(u"OUTRA"));
  ASSERT_EQ(empresa->Inicializa(nome.get(), 1, 0), S_OK);
  for (LONG numero = 11; numero <= 13; ++numero)
    EXPECT_EQ(Contas(empresa, numero), "0|" + TextoEsperado("o", numero));
  outra->Release();
  empresa->Release();
}

}  // namespace
