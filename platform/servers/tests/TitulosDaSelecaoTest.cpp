// The titles a filtered count kept answer records calls made a block at a
// time as a read of each key alone does: across the blocks they are kept
// in, after a write between two calls, and after the count's last title
// was read. Kept compact, any title comes back byte for byte.
#include "servers/recpag/TitulosDaSelecao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "com/BstrPtr.h"
#include "servers/Falhas.h"
#include "servers/SessaoServidor.h"
#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/tests/ArmazemTemporario.h"
#include "servers/tests/SelecaoDeTodos.h"
#include "win32/SqliteDb.h"

namespace {

// Receivables over two months, written mixed, several records calls' worth,
// with payables between them.
constexpr LONG TITULOS = 6144;
// Titles of a records call: blocks of the report and of the store cut apart.
constexpr LONG POR_CHAMADA = 1000;

tagREG_RECPAGPS Titulo(LONG numero, LONGLONG valor = 0)
{
  const WORD emissao = DataCompacta(static_cast<WORD>(1 + numero % 28), numero % 2 == 0 ? 3 : 4, 2026);
  return NovoTitulo(numero, numero % 7 == 0 ? 'P' : 'R', emissao, valor != 0 ? valor : 100 * numero);
}

class TitulosDaSelecaoTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    Fixture f(armazem_.Caminho(), "EMPRESA");
    for (LONG numero = 1; numero <= TITULOS; ++numero)
      f.Titulo(Titulo(numero));
    ASSERT_TRUE(f.Conclui());
    servidor_ = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
    ASSERT_NE(servidor_, nullptr);
    chaves_ = SelecionaTodosOsReceber(*servidor_);
    ASSERT_GT(chaves_.size(), 4u * POR_CHAMADA);
    ASSERT_TRUE(std::is_sorted(chaves_.begin(), chaves_.end(),
                               [](const auto& a, const auto& b) { return ChaveDe(a) < ChaveDe(b); }));
  }
  void TearDown() override
  {
    if (servidor_ != nullptr)
      servidor_->Release();
  }

  // The records of the keys from `inicio` (a call's worth), each checked
  // against a read of its key alone; the call's result.
  HRESULT LeEConfere(std::size_t inicio)
  {
    const std::size_t quantidade = std::min<std::size_t>(POR_CHAMADA, chaves_.size() - inicio);
    std::vector<tagREG_RECPAGPS> titulos(quantidade);
    const HRESULT lido =
        servidor_->BuscaRegistros(static_cast<LONG>(quantidade), chaves_.data() + inicio, titulos.data());
    const SqliteDb db(armazem_.Caminho(), SqliteDb::Abertura::Le);
    const ArmazemRecPag dados(db, "EMPRESA");
    for (std::size_t i = 0; i < quantidade; ++i) {
      const REG_PONTEIRO_PS chave = chaves_[inicio + i];
      const tagREG_RECPAGPS esperado = dados.LeTitulo(chave.mesAno, chave.numero).value_or(tagREG_RECPAGPS{});
      EXPECT_EQ(std::memcmp(&titulos[i], &esperado, sizeof esperado), 0) << inicio + i;
    }
    return lido;
  }

  ArmazemTemporario armazem_;
  IQVZR_RecPag* servidor_ = nullptr;
  std::vector<REG_PONTEIRO_PS> chaves_;
};

TEST_F(TitulosDaSelecaoTest, EachBlockOfRecordsIsWhatTheStoreHolds)
{
  for (std::size_t inicio = 0; inicio < chaves_.size(); inicio += POR_CHAMADA)
    EXPECT_EQ(LeEConfere(inicio), S_OK) << inicio;
  // Read again after the last: from the store.
  EXPECT_EQ(LeEConfere(0), S_OK);
}

// A title rewritten and one deleted between two calls are seen by the calls after.
TEST_F(TitulosDaSelecaoTest, AWriteBetweenCallsIsSeenByTheNextOne)
{
  ASSERT_EQ(LeEConfere(0), S_OK);
  const REG_PONTEIRO_PS reescrito = chaves_[3 * POR_CHAMADA + 5];
  const REG_PONTEIRO_PS apagado = chaves_[2 * POR_CHAMADA + 7];
  {
    Fixture f(armazem_.Caminho(), "EMPRESA");
    f.Titulo(Titulo(reescrito.numero, 123456789));
    ASSERT_TRUE(f.Conclui());
    SqliteDb outro(armazem_.Caminho(), SqliteDb::Abertura::Grava);
    const WORD mesAno = apagado.mesAno;
    const LONG numero = apagado.numero;
    ASSERT_EQ(outro.Execute(("DELETE FROM titulo WHERE mesano = " + std::to_string(mesAno) +
                             " AND numero = " + std::to_string(numero)).c_str()),
              SQLITE_OK);
  }
  EXPECT_EQ(LeEConfere(POR_CHAMADA), S_OK);
  EXPECT_EQ(LeEConfere(2 * POR_CHAMADA), S_FALSE);  // the deleted one is zeroed
  EXPECT_EQ(LeEConfere(3 * POR_CHAMADA), S_OK);
}

// Titles of every shape of zero and other bytes, over several blocks, given
// in no key order: each handed out by its key as it was given, once; or
// none kept when they take more than the limit.
TEST(TitulosDaSelecaoGuardados, CadaTituloVoltaComoFoiGuardado)
{
  std::mt19937 sorteio(20261216);
  const auto formato = [&](int caso) {
    tagREG_RECPAGPS titulo{};
    auto* const bytes = reinterpret_cast<unsigned char*>(&titulo);
    for (std::size_t i = 0; i < sizeof titulo; ++i)
      switch (caso) {
        case 0: break;                                                        // all zeros
        case 1: bytes[i] = 0xFF; break;                                       // no zeros
        case 2: bytes[i] = i % 2 == 0 ? 0 : 7; break;                         // alternating, zero first
        case 3: bytes[i] = i % 2 == 0 ? 7 : 0; break;                         // alternating, other first
        case 4: bytes[i] = i >= 300 ? 1 : 0; break;                           // zeros past one run's length
        case 5: bytes[i] = i == sizeof titulo - 1 ? 9 : 0; break;             // one byte at the end
        default: bytes[i] = sorteio() % 3 == 0 ? 0 : static_cast<unsigned char>(sorteio()); break;
      }
    return titulo;
  };
  constexpr int CASOS = 7;
  constexpr std::size_t BLOCO = TitulosDaSelecao::BYTES_POR_BLOCO;
  // Some 400 bytes each kept: several blocks.
  constexpr LONG QUANTIDADE = 14000;
  const struct {
    std::size_t limite;
    bool guardados;
  } casos[] = {
      {TitulosDaSelecao::MAXIMO_BYTES, true},
      {2 * BLOCO, false},
  };

  ArmazemTemporario armazem;
  SessaoServidor sessao(SERVIDOR_RECPAG);
  ASSERT_EQ(InicializaNaEmpresa(sessao), S_OK);
  std::vector<tagREG_RECPAGPS> dados;
  std::vector<REG_PONTEIRO_PS> chaves;
  for (LONG i = 0; i < QUANTIDADE; ++i) {
    dados.push_back(formato(static_cast<int>(i % CASOS)));
    chaves.push_back(REG_PONTEIRO_PS{static_cast<WORD>(2100 + i % 3), i + 1});
  }
  std::vector<std::size_t> ordem(dados.size());
  for (std::size_t i = 0; i < ordem.size(); ++i)
    ordem[i] = i;
  std::shuffle(ordem.begin(), ordem.end(), sorteio);
  for (const auto& caso : casos) {
    TitulosDaSelecao titulos(caso.limite);
    titulos.Inicia();
    for (const std::size_t i : ordem)
      titulos.Guarda(chaves[i], dados[i]);
    titulos.Conclui(sessao);
    ASSERT_EQ(titulos.Atual(sessao), caso.guardados) << caso.limite;
    for (std::size_t i = 0; i < dados.size(); ++i) {
      tagREG_RECPAGPS entregue{};
      ASSERT_EQ(titulos.Entrega(chaves[i], entregue), caso.guardados) << caso.limite << " " << i;
      if (caso.guardados) {
        EXPECT_EQ(std::memcmp(&entregue, &dados[i], sizeof(tagREG_RECPAGPS)), 0) << caso.limite << " " << i;
      }
    }
    // Each handed out once; asked again, the caller's record stays as it was.
    tagREG_RECPAGPS deNovo = Titulo(7);
    EXPECT_FALSE(titulos.Entrega(chaves.front(), deNovo));
    EXPECT_EQ(LONG{deNovo.numero}, 7);
  }
}

// A key given twice (a count that read a title twice) keeps none.
TEST(TitulosDaSelecaoGuardados, UmaChaveRepetidaNaoGuardaNenhum)
{
  ArmazemTemporario armazem;
  SessaoServidor sessao(SERVIDOR_RECPAG);
  ASSERT_EQ(InicializaNaEmpresa(sessao), S_OK);
  TitulosDaSelecao titulos;
  titulos.Inicia();
  titulos.Guarda(REG_PONTEIRO_PS{2100, 2}, Titulo(2));
  titulos.Guarda(REG_PONTEIRO_PS{2100, 1}, Titulo(1));
  titulos.Guarda(REG_PONTEIRO_PS{2100, 2}, Titulo(3));
  titulos.Conclui(sessao);
  EXPECT_FALSE(titulos.Atual(sessao));
  tagREG_RECPAGPS entregue{};
  EXPECT_FALSE(titulos.Entrega(REG_PONTEIRO_PS{2100, 1}, entregue));
}

// A read of the whole company walks the table in the file's order, where
// the fixture wrote the two months' titles mixed: it gives the keys in key
// order, the same as the months read apart through the key, and each title
// with its own key.
TEST(SelecionaTitulos, TodaAEmpresaDaAsChavesDosMesesLidosAParte)
{
  ArmazemTemporario armazem;
  {
    Fixture f(armazem.Caminho(), "EMPRESA");
    for (LONG numero = 1; numero <= 300; ++numero)
      f.Titulo(Titulo(numero));
    ASSERT_TRUE(f.Conclui());
  }
  const SqliteDb db(armazem.Caminho(), SqliteDb::Abertura::Le);
  const ArmazemRecPag dados(db, "EMPRESA");
  const auto selecao = [&](WORD inicial, WORD final) {
    CriteriosTitulos criterios;
    criterios.tipo = 'R';
    criterios.dataInicial = inicial;
    criterios.dataFinal = final;
    return dados.SelecionaTitulosComChave(criterios, [](REG_PONTEIRO_PS chave, const tagREG_RECPAGPS& titulo) {
      EXPECT_EQ(ChaveDe(chave), ChaveDe(ChaveDoTitulo(titulo)));
      return titulo.numero % 3 != 0;
    });
  };
  const std::vector<REG_PONTEIRO_PS> todos = selecao(0, 0);
  std::vector<REG_PONTEIRO_PS> porMes = selecao(DataCompacta(1, 3, 2026), DataCompacta(31, 3, 2026));
  const std::vector<REG_PONTEIRO_PS> abril = selecao(DataCompacta(1, 4, 2026), DataCompacta(30, 4, 2026));
  porMes.insert(porMes.end(), abril.begin(), abril.end());
  ASSERT_EQ(todos.size(), porMes.size());
  ASSERT_GT(todos.size(), 100u);
  for (std::size_t i = 0; i < todos.size(); ++i)
    EXPECT_EQ(ChaveDe(todos[i]), ChaveDe(porMes[i])) << i;
}

}  // namespace
