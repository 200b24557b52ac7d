// The balances of advance entries asked in key order, and the settlements
// their settlement lines name, answer BuscaSaldoAdiantamentos and
// BuscaBaixa exactly as a read of that one key does (a server object that
// never read ahead): lines naming no settlement, a settlement number filed
// under two titles, keys no line names, entries that are not advances, and
// after a write by another connection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "servers/Falhas.h"
#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/recpag/SaldosAdiantamentoEmOrdem.h"
#include "servers/store/LidosEmOrdem.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

const WORD DATA = DataCompacta(3, 4, 2026);
const WORD MES_ANO = MesAnoDaData(DATA);
constexpr BYTE ADIANTAMENTO = 22;
constexpr BYTE OUTRA_TRANSACAO = 1;
// Enough entries that the later ones are read in a block.
constexpr LONG ENTRADAS = 3 * LidosEmOrdem<ChaveMesAno, CY>::AVULSAS;
// Settlement numbers: entry n's line (none when n is a multiple of 3) names
// 1000 + n, filed under title 1 unless n is a multiple of 5 and under
// title 2 too when n is a multiple of 4.
LONG BaixaDaEntrada(LONG numero) { return 1000 + numero; }

tagREG_BAIXAPS NovaBaixa(LONG numeroBaixa, LONGLONG valor)
{
  tagREG_BAIXAPS baixa{};
  baixa.numeroBaixa = numeroBaixa;
  baixa.dataBaixa = DATA;
  baixa.valorPrincipal.int64 = valor;
  return baixa;
}

IQVZR_RecPag* Servidor() { return CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag); }

// "saldo result|value" of the entry, then "baixa result|bytes" of the
// settlement number.
std::string Respostas(IQVZR_RecPag* servidor, LONG entrada, LONG numeroBaixa)
{
  CY saldo{};
  const HRESULT saldoLido = servidor->BuscaSaldoAdiantamentos(0, MES_ANO, entrada, &saldo, 0);
  tagREG_BAIXAPS baixa{};
  const HRESULT baixaLida = servidor->BuscaBaixa(MES_ANO, numeroBaixa, &baixa);
  baixa.texto.Libera();
  return "saldo " + std::to_string(saldoLido) + "|" + std::to_string(saldo.int64) + "\nbaixa " +
         std::to_string(baixaLida) + "|" + std::string(reinterpret_cast<const char*>(&baixa), sizeof baixa);
}

// What an object that never read ahead answers.
std::string RespostasAvulsas(LONG entrada, LONG numeroBaixa)
{
  IQVZR_RecPag* const servidor = Servidor();
  std::string respostas = Respostas(servidor, entrada, numeroBaixa);
  servidor->Release();
  return respostas;
}

class SaldosAdiantamentoEmOrdemTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    Fixture f(armazem_.Caminho(), "EMPRESA");
    f.Titulo(NovoTitulo(1, 'R', DATA, 500000), "");
    f.Titulo(NovoTitulo(2, 'P', DATA, 500000), "");
    for (LONG numero = 1; numero <= ENTRADAS; ++numero) {
      const BYTE transacao = numero % 7 == 0 ? OUTRA_TRANSACAO : ADIANTAMENTO;
      const tagREG_TESOURARIAPS lancamento = NovoLancamento(numero, DATA, transacao, numero * 10000LL);
      f.Lancamento(lancamento);
      tagREG_ADIANTAMENTO_TESPS linha{};
      linha.valor.int64 = numero * 1000LL;
      linha.numero = BaixaDaEntrada(numero);
      linha.mesAno = MES_ANO;
      if (numero % 3 != 0)
        f.BaixaAdiantamento(lancamento, linha);
      if (numero % 5 != 0)
        f.Baixa(NovoTitulo(1, 'R', DATA, 500000), NovaBaixa(BaixaDaEntrada(numero), numero));
      if (numero % 4 == 0)
        f.Baixa(NovoTitulo(2, 'P', DATA, 500000), NovaBaixa(BaixaDaEntrada(numero), -numero));
    }
    ASSERT_TRUE(f.Conclui());
  }

  ArmazemTemporario armazem_;
};

TEST_F(SaldosAdiantamentoEmOrdemTest, AnswersWhatEachKeyReadAloneAnswers)
{
  IQVZR_RecPag* const servidor = Servidor();
  for (LONG numero = 1; numero <= ENTRADAS + 1; ++numero) {
    EXPECT_EQ(Respostas(servidor, numero, BaixaDaEntrada(numero)), RespostasAvulsas(numero, BaixaDaEntrada(numero)))
        << numero;
    // A settlement of another entry's line, of no line, and of none.
    for (const LONG outra : {BaixaDaEntrada(numero + 1), BaixaDaEntrada(numero) + 500, LONG{0}})
      EXPECT_EQ(Respostas(servidor, numero, outra), RespostasAvulsas(numero, outra)) << numero << " " << outra;
  }
  servidor->Release();
}

// The settlements are kept only with the block of entries whose lines name
// them, and only while the store is unchanged.
TEST_F(SaldosAdiantamentoEmOrdemTest, KeepsTheBlocksSettlementsWhileTheStoreIsUnchanged)
{
  SessaoServidor sessao(SERVIDOR_RECPAG);
  ASSERT_EQ(InicializaNaEmpresa(sessao), S_OK);
  SaldosAdiantamentoEmOrdem saldos;
  tagREG_BAIXAPS baixa{};
  EXPECT_EQ(saldos.Baixa(sessao, MES_ANO, BaixaDaEntrada(1), &baixa), std::nullopt) << "nothing read yet";
  const LONG ultima = ENTRADAS - 1;
  for (LONG numero = 1; numero <= ultima; ++numero)
    ASSERT_TRUE(saldos.Saldo(sessao, REG_PONTEIRO_PS{MES_ANO, numero}).has_value()) << numero;
  const struct {
    LONG numeroBaixa;
    std::optional<HRESULT> baixa;
  } casos[] = {{BaixaDaEntrada(ultima), S_OK}, {BaixaDaEntrada(20), S_OK}, {BaixaDaEntrada(10), S_FALSE},
               {BaixaDaEntrada(ENTRADAS - 3), std::nullopt}, {BaixaDaEntrada(1), std::nullopt}};
  for (const auto& caso : casos) {
    EXPECT_EQ(saldos.Baixa(sessao, MES_ANO, caso.numeroBaixa, &baixa), caso.baixa) << caso.numeroBaixa;
    baixa.texto.Libera();
  }
  EXPECT_EQ(saldos.Baixa(sessao, MES_ANO, BaixaDaEntrada(ultima), nullptr), std::nullopt);
  {
    Fixture f(armazem_.Caminho(), "EMPRESA");
    f.Baixa(NovoTitulo(1, 'R', DATA, 500000), NovaBaixa(BaixaDaEntrada(10), 7));
    ASSERT_TRUE(f.Conclui());
  }
  EXPECT_EQ(saldos.Baixa(sessao, MES_ANO, BaixaDaEntrada(ultima), &baixa), std::nullopt) << "the store changed";
}

}  // namespace
