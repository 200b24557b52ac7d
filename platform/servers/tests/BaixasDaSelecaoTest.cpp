#include "servers/recpag/BaixasDaSelecao.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "com/BstrPtr.h"
#include "servers/Falhas.h"
#include "servers/SessaoServidor.h"
#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/SqliteDb.h"

namespace {

constexpr LONG RECEBER = 300;  // a large selection

tagREG_RECPAGPS Titulo(LONG numero, char tipo)
{
  return NovoTitulo(numero, tipo, DataCompacta(static_cast<WORD>(1 + numero % 28), 3, 2025), 100000);
}

tagREG_BAIXAPS Baixa(LONG numero)
{
  tagREG_BAIXAPS baixa{};
  baixa.numeroBaixa = numero;
  baixa.dataBaixa = DataCompacta(1, 4, 2025);
  return baixa;
}

// Receivables with two settlements each, and a payable with one.
class BaixasDaSelecaoTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    {
      Fixture fixture(armazem_.Caminho(), "EMPRESA");
      for (LONG numero = 1; numero <= RECEBER; ++numero) {
        fixture.Titulo(Titulo(numero, 'R'));
        fixture.Baixa(Titulo(numero, 'R'), Baixa(numero * 10));
        fixture.Baixa(Titulo(numero, 'R'), Baixa(numero * 10 + 1));
      }
      fixture.Titulo(Titulo(1000, 'P'));
      fixture.Baixa(Titulo(1000, 'P'), Baixa(10000));
    }
    ASSERT_EQ(CoCreateInstance(CLSID_QVZR_RecPag, nullptr, CLSCTX_INPROC_SERVER, IID_IQVZR_RecPag,
                               reinterpret_cast<void**>(&servidor_)),
              S_OK);
    BstrPtr empresa(SysAllocString(u"EMPRESA"));
    ASSERT_EQ(servidor_->Inicializa(empresa.get(), 1, 0), S_OK);
    BstrPtr tipo(SysAllocString(u"R"));
    LONG quantidade = 0;
    ASSERT_EQ(servidor_->BuscaQuantidade(tipo.get(), 0, 0, 0, 0, nullptr, &quantidade), S_OK);
    ASSERT_EQ(quantidade, RECEBER);
  }
  void TearDown() override
  {
    if (servidor_ != nullptr)
      servidor_->Release();
  }

  // The numbers of the title's settlements as slot 12 answers them.
  std::vector<LONG> NumerosDasBaixas(LONG numero, WORD quantidade = 4)
  {
    const REG_PONTEIRO_PS chave = ChaveDoTitulo(Titulo(numero, numero < 1000 ? 'R' : 'P'));
    std::vector<tagREG_BAIXAPS> baixas(quantidade);
    EXPECT_EQ(servidor_->BuscaRegistrosBaixa(chave.mesAno, chave.numero, quantidade, baixas.data()), S_OK);
    std::vector<LONG> numeros;
    for (const tagREG_BAIXAPS& baixa : baixas)
      if (const LONG numeroBaixa = baixa.numeroBaixa; numeroBaixa != 0)
        numeros.push_back(numeroBaixa);
    return numeros;
  }

  ArmazemTemporario armazem_;
  IQVZR_RecPag* servidor_ = nullptr;
};

TEST_F(BaixasDaSelecaoTest, CadaTituloDaSelecaoComAsSuasBaixasNaOrdem)
{
  for (const LONG numero : {LONG{1}, LONG{150}, RECEBER})
    EXPECT_EQ(NumerosDasBaixas(numero), (std::vector<LONG>{numero * 10, numero * 10 + 1})) << numero;
  // Outside the selection: read alone.
  EXPECT_EQ(NumerosDasBaixas(1000), std::vector<LONG>{10000});
}

// What was read once goes when the store changes.
TEST_F(BaixasDaSelecaoTest, UmaBaixaGravadaDepoisApareceNaLeituraSeguinte)
{
  EXPECT_EQ(NumerosDasBaixas(7).size(), 2u);
  {
    Fixture fixture(armazem_.Caminho(), "EMPRESA");
    fixture.Baixa(Titulo(7, 'R'), Baixa(77777));
  }
  EXPECT_EQ(NumerosDasBaixas(7), (std::vector<LONG>{70, 71, 77777}));
}

// The count of a selected title's settlements answers as a read of the
// store does: after a write, and for a title deleted since the count.
TEST_F(BaixasDaSelecaoTest, QuantidadeDeBaixasDoTituloSelecionadoSegueOArmazem)
{
  const auto quantidade = [&](LONG numero) {
    const REG_PONTEIRO_PS chave = ChaveDoTitulo(Titulo(numero, 'R'));
    WORD baixas = 99;
    const HRESULT lido = servidor_->BuscaQuantidadeBaixas(chave.mesAno, chave.numero, &baixas, nullptr);
    return std::to_string(lido) + "|" + std::to_string(baixas);
  };
  EXPECT_EQ(quantidade(1), "0|2");
  EXPECT_EQ(NumerosDasBaixas(1).size(), 2u);
  EXPECT_EQ(quantidade(RECEBER), "0|2");
  {
    Fixture fixture(armazem_.Caminho(), "EMPRESA");
    fixture.Baixa(Titulo(9, 'R'), Baixa(99999));
  }
  EXPECT_EQ(quantidade(9), "0|3");
  {
    SqliteDb outro(armazem_.Caminho(), SqliteDb::Abertura::Grava);
    const REG_PONTEIRO_PS chave = ChaveDoTitulo(Titulo(8, 'R'));
    const WORD mesAno = chave.mesAno;
    const LONG numero = chave.numero;
    ASSERT_EQ(outro.Execute(("DELETE FROM titulo WHERE mesano = " + std::to_string(mesAno) +
                             " AND numero = " + std::to_string(numero)).c_str()),
              SQLITE_OK);
  }
  EXPECT_EQ(quantidade(8), "1|0");
  EXPECT_EQ(quantidade(9), "0|3");
}

// Titles of a selection without settlements, and settlements of titles
// outside it between theirs: each selected title has exactly its own, in
// their order, as a read of its key alone gives them.
TEST(BaixasDaSelecaoIntercaladas, CadaTituloSelecionadoTemAsSuasBaixas)
{
  ArmazemTemporario armazem;
  const auto titulo = [](LONG numero) { return Titulo(numero, numero % 3 == 0 ? 'P' : 'R'); };
  const auto baixas = [](LONG numero) { return numero % 5 == 0 ? 0 : numero % 4 + 1; };
  constexpr LONG TITULOS = 3 * static_cast<LONG>(BaixasDaSelecao::SELECAO_MINIMA);
  {
    Fixture fixture(armazem.Caminho(), "EMPRESA");
    for (LONG numero = 1; numero <= TITULOS; ++numero) {
      fixture.Titulo(titulo(numero));
      for (LONG ordem = 0; ordem < baixas(numero); ++ordem)
        fixture.Baixa(titulo(numero), Baixa(numero * 10 + ordem));
    }
  }
  IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  const BstrPtr tipo(SysAllocString(u"R"));
  LONG quantidade = 0;
  ASSERT_EQ(servidor->BuscaQuantidade(tipo.get(), 0, 0, 0, 0, nullptr, &quantidade), S_OK);
  ASSERT_GE(quantidade, static_cast<LONG>(BaixasDaSelecao::SELECAO_MINIMA));
  for (LONG numero = 1; numero <= TITULOS; ++numero) {
    const REG_PONTEIRO_PS chave = ChaveDoTitulo(titulo(numero));
    WORD contadas = 99;
    ASSERT_EQ(servidor->BuscaQuantidadeBaixas(chave.mesAno, chave.numero, &contadas, nullptr), S_OK) << numero;
    EXPECT_EQ(contadas, baixas(numero)) << numero;
    std::vector<tagREG_BAIXAPS> lidas(6);
    ASSERT_EQ(servidor->BuscaRegistrosBaixa(chave.mesAno, chave.numero, 6, lidas.data()), S_OK) << numero;
    std::vector<LONG> numeros;
    for (const tagREG_BAIXAPS& baixa : lidas)
      if (const LONG numeroBaixa = baixa.numeroBaixa; numeroBaixa != 0)
        numeros.push_back(numeroBaixa);
    std::vector<LONG> esperados;
    for (LONG ordem = 0; ordem < baixas(numero); ++ordem)
      esperados.push_back(numero * 10 + ordem);
    EXPECT_EQ(numeros, esperados) << numero;
  }
  servidor->Release();
}

// Titles of several months numbered from 1 in each, as a company numbers
// them; every third is a payable, left out of the selection of receivables.
class BaixasDaSelecaoEmQualquerOrdem : public ::testing::Test {
 protected:
  static constexpr WORD MESES = 4;
  static constexpr LONG POR_MES = 900;

  static tagREG_RECPAGPS TituloDoMes(WORD mes, LONG numero)
  {
    return NovoTitulo(numero, numero % 3 == 0 ? 'P' : 'R', DataCompacta(static_cast<WORD>(1 + numero % 28), mes, 2025),
                      100000);
  }
  static LONG QuantidadeDeBaixas(LONG numero) { return numero % 5 == 0 ? 0 : numero % 4 + 1; }
  static LONG NumeroDaBaixa(WORD mes, LONG numero, LONG ordem) { return (mes * 10000 + numero) * 10 + ordem; }

  void SetUp() override
  {
    {
      Fixture fixture(armazem_.Caminho(), "EMPRESA");
      for (WORD mes = 1; mes <= MESES; ++mes)
        for (LONG numero = 1; numero <= POR_MES; ++numero) {
          const tagREG_RECPAGPS titulo = TituloDoMes(mes, numero);
          fixture.Titulo(titulo);
          std::vector<LONG>& esperadas = esperadas_[ChaveDe(ChaveDoTitulo(titulo))];
          for (LONG ordem = 0; ordem < QuantidadeDeBaixas(numero); ++ordem) {
            fixture.Baixa(titulo, Baixa(NumeroDaBaixa(mes, numero, ordem)));
            esperadas.push_back(NumeroDaBaixa(mes, numero, ordem));
          }
          if (titulo.tipo == 'R') {
            selecao_.push_back(ChaveDoTitulo(titulo));
            baixasSelecionadas_ += QuantidadeDeBaixas(numero);
          }
        }
    }
    std::sort(selecao_.begin(), selecao_.end(), [](const REG_PONTEIRO_PS& a, const REG_PONTEIRO_PS& b) {
      return ChaveDe(a) < ChaveDe(b);
    });
    ASSERT_EQ(InicializaNaEmpresa(sessao_), S_OK);
    sqlite3_trace_v2(sessao_.Db().Handle(), SQLITE_TRACE_ROW, ContaLinha, &linhasLidas_);
  }
  void TearDown() override { sqlite3_trace_v2(sessao_.Db().Handle(), 0, nullptr, nullptr); }

  // Rows of settlements the session's connection stepped through.
  static int ContaLinha(unsigned, void* contador, void* comando, void*)
  {
    if (std::strstr(sqlite3_sql(static_cast<sqlite3_stmt*>(comando)), "FROM baixa") != nullptr)
      ++*static_cast<long*>(contador);
    return 0;
  }

  // The numbers of the settlements BaixasDaSelecao answers for the title,
  // and those the store holds for it.
  static std::vector<LONG> Numeros(std::vector<tagREG_BAIXAPS> baixas)
  {
    std::vector<LONG> numeros;
    for (tagREG_BAIXAPS& baixa : baixas) {
      const LONG numero = baixa.numeroBaixa;  // packed: read apart
      numeros.push_back(numero);
      baixa.texto.Libera();
    }
    return numeros;
  }
  std::vector<LONG> Esperados(REG_PONTEIRO_PS chave) const { return esperadas_.at(ChaveDe(chave)); }

  ArmazemTemporario armazem_;
  SessaoServidor sessao_{SERVIDOR_RECPAG};
  std::vector<REG_PONTEIRO_PS> selecao_;  // in key order
  std::map<ChaveMesAno, std::vector<LONG>> esperadas_;  // each title's settlements
  long baixasSelecionadas_ = 0;
  long linhasLidas_ = 0;
};

// Whatever order the titles are asked in, each has its own settlements,
// and the rows read stay within a few passes over the selection's (a block
// read for each title asked out of key order would read hundreds of times
// as many).
TEST_F(BaixasDaSelecaoEmQualquerOrdem, CadaTituloTemAsSuasBaixasSemReleituraPorTitulo)
{
  ASSERT_GT(selecao_.size(), 2 * BaixasDaSelecao::POR_JANELA);
  std::vector<REG_PONTEIRO_PS> descendente(selecao_.rbegin(), selecao_.rend());
  std::vector<REG_PONTEIRO_PS> aleatoria = selecao_;
  std::shuffle(aleatoria.begin(), aleatoria.end(), std::mt19937(20250301));
  // Ten forward, five back, over and over.
  std::vector<REG_PONTEIRO_PS> vaiEVolta;
  for (std::size_t i = 0; i < selecao_.size(); i += 10) {
    for (std::size_t j = i; j < std::min(i + 10, selecao_.size()); ++j)
      vaiEVolta.push_back(selecao_[j]);
    for (std::size_t j = std::min(i + 10, selecao_.size()); j-- > std::min(i + 10, selecao_.size()) - 5;)
      vaiEVolta.push_back(selecao_[j]);
  }
  // By number, month after month within each number.
  std::vector<REG_PONTEIRO_PS> porNumero = selecao_;
  std::stable_sort(porNumero.begin(), porNumero.end(), [](const REG_PONTEIRO_PS& a, const REG_PONTEIRO_PS& b) {
    const LONG numeroA = a.numero;
    const LONG numeroB = b.numero;
    return numeroA < numeroB;
  });
  const struct {
    const char* nome;
    std::vector<REG_PONTEIRO_PS> ordem;
  } casos[] = {{"ascendente", selecao_},  {"descendente", descendente}, {"aleatoria", aleatoria},
               {"vai e volta", vaiEVolta}, {"por numero", porNumero}};
  // One object for every case: each count's walks take the windows the last count's left.
  BaixasDaSelecao baixas;
  for (const auto& caso : casos) {
    baixas.Substitui(sessao_, selecao_);
    linhasLidas_ = 0;
    for (const REG_PONTEIRO_PS chave : caso.ordem) {
      const std::optional<std::vector<tagREG_BAIXAPS>> lidas = baixas.Le(sessao_, chave);
      ASSERT_TRUE(lidas.has_value()) << caso.nome;
      ASSERT_EQ(Numeros(*lidas), Esperados(chave)) << caso.nome << " " << NumeroDaChave(ChaveDe(chave));
    }
    EXPECT_LE(linhasLidas_, 4 * baixasSelecionadas_) << caso.nome;
    // A payable is not of the selection: its caller reads it.
    EXPECT_FALSE(baixas.Le(sessao_, ChaveDoTitulo(TituloDoMes(1, 3))).has_value()) << caso.nome;
  }
}

// Every title of the store asked in key order, the payables between the
// receivables too: a receivable has its settlements, a payable (not of the
// selection, however near the last title found) is left to the caller.
TEST_F(BaixasDaSelecaoEmQualquerOrdem, TituloForaDaSelecaoEntreOsDelaNaoEhAchado)
{
  BaixasDaSelecao baixas;
  baixas.Substitui(sessao_, selecao_);
  for (WORD mes = 1; mes <= MESES; ++mes)
    for (LONG numero = 1; numero <= POR_MES; ++numero) {
      const tagREG_RECPAGPS titulo = TituloDoMes(mes, numero);
      const std::optional<std::vector<tagREG_BAIXAPS>> lidas = baixas.Le(sessao_, ChaveDoTitulo(titulo));
      ASSERT_EQ(lidas.has_value(), titulo.tipo == 'R') << mes << " " << numero;
      if (lidas) {
        ASSERT_EQ(Numeros(*lidas), Esperados(ChaveDoTitulo(titulo))) << mes << " " << numero;
      }
    }
}

// A settlement written after a title was read is in the next answer, with
// the same selection and after a new count.
TEST_F(BaixasDaSelecaoEmQualquerOrdem, UmaBaixaGravadaApareceAntesEDepoisDeNovaContagem)
{
  BaixasDaSelecao baixas;
  baixas.Substitui(sessao_, selecao_);
  for (std::size_t i = 0; i < 40; ++i)
    ASSERT_EQ(Numeros(*baixas.Le(sessao_, selecao_[i])), Esperados(selecao_[i]));
  const tagREG_RECPAGPS titulo = TituloDoMes(1, 50);  // ahead, in the window read
  ASSERT_EQ(titulo.tipo, 'R');
  std::vector<LONG> esperados = Esperados(ChaveDoTitulo(titulo));
  {
    Fixture fixture(armazem_.Caminho(), "EMPRESA");
    fixture.Baixa(titulo, Baixa(99999));
  }
  esperados.push_back(99999);
  EXPECT_EQ(Numeros(*baixas.Le(sessao_, ChaveDoTitulo(titulo))), esperados);
  {
    Fixture fixture(armazem_.Caminho(), "EMPRESA");
    fixture.Baixa(titulo, Baixa(99998));
  }
  esperados.push_back(99998);
  baixas.Substitui(sessao_, selecao_);
  for (std::size_t i = 0; i < 60; ++i)
    if (const REG_PONTEIRO_PS chave = selecao_[i]; ChaveDe(chave) != ChaveDe(ChaveDoTitulo(titulo)))
      EXPECT_EQ(Numeros(*baixas.Le(sessao_, chave)), Esperados(chave));
    else
      EXPECT_EQ(Numeros(*baixas.Le(sessao_, chave)), esperados);
}

}  // namespace
