// The travel slots of the treasury server answer from the rows kept after an
// advance query exactly what the store holds: for the advances answered and
// for the others, and after a write by another connection.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "servers/ArgumentosServidor.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureViagens.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/SqliteDb.h"

namespace {

constexpr LONGLONG REAL = 10000;

WORD Marco(WORD dia) { return DataCompacta(dia, 3, 2026); }

tagREG_TESOURARIAPS Entrada(LONG numero, WORD data, BYTE tipo)
{
  tagREG_TESOURARIAPS lancamento = NovoLancamento(numero, data, 5, numero * REAL);
  lancamento.tipoViagem = tipo;
  return lancamento;
}

template <class Item>
std::vector<Item> Solta(BLOCO_LISTA<Item>* bloco)
{
  std::vector<Item> itens;
  if (bloco == nullptr)
    return itens;
  const Item* const lidos = bloco->itens.Resolve();
  itens.assign(lidos, lidos + bloco->quantidade);
  CoTaskMemFree(bloco->itens.Solta());
  CoTaskMemFree(bloco);
  return itens;
}

std::string Texto(BSTR texto) { return texto == nullptr ? std::string("(nulo)") : TextoCp1252(texto); }

class ViagensGuardadasTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    blocosAntes_ = BlocosTarefaVivos();
    bstrsAntes_ = BstrsVivos();
    FixtureViagens f(armazem_.Caminho(), "EMPRESA");
    for (LONG chave = 1; chave <= 3; ++chave)
      f.Adiantamento(NovoAdiantamentoViagem(chave, Marco(static_cast<WORD>(10 * chave)), 71, 1, 1000 * REAL));
    f.Lancamento(1, Entrada(11, Marco(10), 1), "pago", "");
    f.Lancamento(1, Entrada(12, Marco(12), 3), "gastos", "1\n65\n300,00\n");
    f.Lancamento(3, Entrada(31, Marco(30), 1), "terceiro", "");
    f.Abastecimento(1, NovoAbastecimento("NF1", "Posto Sol", 65, 1200, 25 * REAL, 150 * REAL));
    f.Abastecimento(3, NovoAbastecimento("NF3", "Posto Lua", 65, 3300, 10 * REAL, 60 * REAL));
    ASSERT_TRUE(f.Conclui());
    servidor_ = CriaInicializado<IQVZR_Tesouraria>(CLSID_QVZR_Tesouraria, IID_IQVZR_Tesouraria);
    ASSERT_NE(servidor_, nullptr);
  }
  void TearDown() override
  {
    if (servidor_ != nullptr)
      servidor_->Release();
    EXPECT_EQ(BlocosTarefaVivos(), blocosAntes_);
    EXPECT_EQ(BstrsVivos(), bstrsAntes_);
  }

  // The advance query of March up to the given day.
  std::vector<LONG> Adiantamentos(WORD ateDia) const
  {
    REG_FILTRO_ADIANTAMENTOS filtro{};
    filtro.dataInicial = Marco(1);
    filtro.dataFinal = Marco(ateDia);
    filtro.tipo = 'C';
    BLOCO_LISTA<REG_ADIANTAMENTO_VIAGEM>* bloco = nullptr;
    EXPECT_EQ(servidor_->BuscaAdiantamentosViagem(filtro, &bloco), S_OK);
    std::vector<LONG> chaves;
    for (const REG_ADIANTAMENTO_VIAGEM& adiantamento : Solta(bloco))
      chaves.push_back(adiantamento.chave);
    return chaves;
  }
  // "number:kind" of each entry of the advance.
  std::vector<std::string> Lancamentos(LONG chave) const
  {
    BLOCO_LISTA<tagREG_TESOURARIAPS>* bloco = nullptr;
    EXPECT_EQ(servidor_->BuscaLancamentosAdiantamento(chave, &bloco), S_OK);
    std::vector<std::string> lidos;
    for (const tagREG_TESOURARIAPS& lancamento : Solta(bloco))
      lidos.push_back(std::to_string(lancamento.numero) + ":" + std::to_string(lancamento.tipoViagem));
    return lidos;
  }
  // The odometer readings of the advance's refuelling.
  std::vector<LONG> Abastecimentos(LONG chave) const
  {
    BLOCO_LISTA<REG_ABASTECIMENTO>* bloco = nullptr;
    EXPECT_EQ(servidor_->BuscaAbastecimentos(chave, 0, 0, &bloco), S_OK);
    std::vector<LONG> leituras;
    for (const REG_ABASTECIMENTO& abastecimento : Solta(bloco))
      leituras.push_back(LONG{abastecimento.odometro});  // out of the packed record
    return leituras;
  }
  // "result|value|complement|classification" of one entry (slots 8 and 28).
  std::string Lancamento(LONG numero, WORD data) const
  {
    const WORD mesAno = MesAnoDaData(data);
    tagREG_TESOURARIAPS lancamento{};
    BSTR complemento = nullptr;
    const HRESULT lido = servidor_->BuscaLancamento(numero, mesAno, &lancamento, &complemento);
    const BstrPtr guardaComplemento(complemento);
    BSTR contas = nullptr;
    const HRESULT classificado = servidor_->BuscaContas(mesAno, numero, 1, &contas);
    const BstrPtr guardaContas(contas);
    return std::to_string(lido) + "/" + std::to_string(classificado) + "|" +
           std::to_string(lancamento.valor.int64 / REAL) + "|" + Texto(complemento) + "|" + Texto(contas);
  }

  ArmazemTemporario armazem_;
  IQVZR_Tesouraria* servidor_ = nullptr;
  LONG blocosAntes_ = 0;
  LONG bstrsAntes_ = 0;
};

// Advances 1 and 2 answered, 3 not: each slot answers the same for all,
// the first time (what was kept) and the second (what the store holds).
TEST_F(ViagensGuardadasTest, AnsweredAndOtherAdvancesAsStored)
{
  EXPECT_EQ(Adiantamentos(25), (std::vector<LONG>{1, 2}));
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    EXPECT_EQ(Lancamentos(1), (std::vector<std::string>{"11:1", "12:3"}));
    EXPECT_EQ(Lancamentos(2), (std::vector<std::string>{}));
    EXPECT_EQ(Lancamentos(3), (std::vector<std::string>{"31:1"}));
    EXPECT_EQ(Lancamentos(9), (std::vector<std::string>{}));
    EXPECT_EQ(Abastecimentos(1), (std::vector<LONG>{1200}));
    EXPECT_EQ(Abastecimentos(2), (std::vector<LONG>{}));
    EXPECT_EQ(Abastecimentos(3), (std::vector<LONG>{3300}));
    EXPECT_EQ(Lancamento(11, Marco(10)), "0/0|11|pago|");
    EXPECT_EQ(Lancamento(12, Marco(12)), "0/0|12|gastos|1\n65\n300,00\n");
    EXPECT_EQ(Lancamento(31, Marco(30)), "0/0|31|terceiro|");
    EXPECT_EQ(Lancamento(99, Marco(10)), "1/1|0|(nulo)|(nulo)");
  }
}

// Entries asked out of the order read (the last first) and one linked to
// two advances, asked twice: each answer is the store's, and the second
// time as well.
TEST_F(ViagensGuardadasTest, EntriesAskedInAnyOrderAnswerAsStored)
{
  {
    FixtureViagens f(armazem_.Caminho(), "EMPRESA");
    f.Lancamento(2, Entrada(12, Marco(12), 3), "gastos", "1\n65\n300,00\n");
    ASSERT_TRUE(f.Conclui());
  }
  EXPECT_EQ(Adiantamentos(31), (std::vector<LONG>{1, 2, 3}));
  EXPECT_EQ(Lancamentos(1), (std::vector<std::string>{"11:1", "12:3"}));
  EXPECT_EQ(Lancamentos(2), (std::vector<std::string>{"12:3"}));
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    EXPECT_EQ(Lancamento(31, Marco(30)), "0/0|31|terceiro|");
    EXPECT_EQ(Lancamento(12, Marco(12)), "0/0|12|gastos|1\n65\n300,00\n");
    EXPECT_EQ(Lancamento(11, Marco(10)), "0/0|11|pago|");
    EXPECT_EQ(Lancamento(12, Marco(12)), "0/0|12|gastos|1\n65\n300,00\n");
  }
}

// Entries and refuelling written by another connection after the advance
// query are in the next answers, and a rewritten entry answers its new form.
TEST_F(ViagensGuardadasTest, AWriteAfterTheQueryIsSeen)
{
  EXPECT_EQ(Adiantamentos(31), (std::vector<LONG>{1, 2, 3}));
  EXPECT_EQ(Lancamentos(1), (std::vector<std::string>{"11:1", "12:3"}));
  {
    FixtureViagens f(armazem_.Caminho(), "EMPRESA");
    f.Lancamento(2, Entrada(21, Marco(20), 1), "segundo", "");
    f.Abastecimento(1, NovoAbastecimento("NF2", "Posto Sol", 65, 1400, 25 * REAL, 150 * REAL));
    ASSERT_TRUE(f.Conclui());
  }
  {
    Fixture f(armazem_.Caminho(), "EMPRESA");
    tagREG_TESOURARIAPS outro = Entrada(11, Marco(10), 1);
    outro.valor.int64 = 111 * REAL;
    f.Lancamento(outro, "corrigido", "2\n11\n");
    ASSERT_TRUE(f.Conclui());
  }
  for (int vez = 0; vez < 2; ++vez) {  // the first answer after the write and the one after it
    SCOPED_TRACE(vez);
    EXPECT_EQ(Lancamentos(2), (std::vector<std::string>{"21:1"}));
    EXPECT_EQ(Abastecimentos(1), (std::vector<LONG>{1200, 1400}));
    EXPECT_EQ(Lancamento(11, Marco(10)), "0/0|111|corrigido|2\n11\n");
    EXPECT_EQ(Lancamento(21, Marco(20)), "0/0|21|segundo|");
  }
}

// Once a full check found the kept rows current, the checks after it read
// only the log index: a commit by another connection after them is still
// seen by the very next answer.
TEST_F(ViagensGuardadasTest, AWriteAfterAnswersFromKeptRowsIsSeen)
{
  EXPECT_EQ(Adiantamentos(31), (std::vector<LONG>{1, 2, 3}));
  EXPECT_EQ(Lancamentos(1), (std::vector<std::string>{"11:1", "12:3"}));  // reads the rows
  EXPECT_EQ(Lancamentos(3), (std::vector<std::string>{"31:1"}));          // full check, current
  EXPECT_EQ(Abastecimentos(3), (std::vector<LONG>{3300}));                // index only
  {
    FixtureViagens f(armazem_.Caminho(), "EMPRESA");
    f.Abastecimento(1, NovoAbastecimento("NF2", "Posto Sol", 65, 1400, 25 * REAL, 150 * REAL));
    ASSERT_TRUE(f.Conclui());
  }
  EXPECT_EQ(Abastecimentos(1), (std::vector<LONG>{1200, 1400}));
  EXPECT_EQ(Adiantamentos(31), (std::vector<LONG>{1, 2, 3}));
  EXPECT_EQ(Lancamentos(2), (std::vector<std::string>{}));
  EXPECT_EQ(Lancamentos(3), (std::vector<std::string>{"31:1"}));
  EXPECT_EQ(Abastecimentos(3), (std::vector<LONG>{3300}));
  EXPECT_EQ(Lancamento(12, Marco(12)), "0/0|12|gastos|1\n65\n300,00\n");  // index only
  {
    Fixture f(armazem_.Caminho(), "EMPRESA");
    tagREG_TESOURARIAPS outro = Entrada(11, Marco(10), 1);
    outro.valor.int64 = 111 * REAL;
    f.Lancamento(outro, "corrigido", "2\n11\n");
    ASSERT_TRUE(f.Conclui());
  }
  EXPECT_EQ(Lancamento(11, Marco(10)), "0/0|111|corrigido|2\n11\n");
}

// The store's write-ahead log emptied into the file by a connection of
// its own: 0 when done whole, 1 when a reader held it back.
int EsvaziaDiario(const std::string& caminho)
{
  SqliteDb db(caminho, SqliteDb::Abertura::Grava);
  SqliteStatement checkpoint(db, "PRAGMA wal_checkpoint(TRUNCATE)");
  return checkpoint.Step() == SQLITE_ROW ? static_cast<int>(checkpoint.Int64(0)) : -1;
}

// While the rows of a query are kept, another connection writes without
// waiting; once the report took every answer nothing of the store stays
// held, so a checkpoint empties the log whole, and the answers after it are
// read from the store as it is.
TEST_F(ViagensGuardadasTest, KeptRowsHoldNothingOnceHandedOut)
{
  EXPECT_EQ(Adiantamentos(31), (std::vector<LONG>{1, 2, 3}));
  EXPECT_EQ(Lancamentos(1), (std::vector<std::string>{"11:1", "12:3"}));
  {
    FixtureViagens f(armazem_.Caminho(), "EMPRESA");
    f.Abastecimento(3, NovoAbastecimento("NF4", "Posto Lua", 65, 3500, 10 * REAL, 60 * REAL));
    ASSERT_TRUE(f.Conclui());
  }
  EXPECT_EQ(Adiantamentos(31), (std::vector<LONG>{1, 2, 3}));
  for (LONG chave = 1; chave <= 3; ++chave) {
    Lancamentos(chave);
    Abastecimentos(chave);
  }
  for (const auto& [numero, data] : {std::pair<LONG, WORD>{11, Marco(10)}, {12, Marco(12)}, {31, Marco(30)}})
    Lancamento(numero, data);
  EXPECT_EQ(EsvaziaDiario(armazem_.Caminho()), 0);
  EXPECT_EQ(Abastecimentos(3), (std::vector<LONG>{3300, 3500}));
  EXPECT_EQ(Lancamento(12, Marco(12)), "0/0|12|gastos|1\n65\n300,00\n");
}

}  // namespace
