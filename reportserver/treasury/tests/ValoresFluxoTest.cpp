// The placing of the classified amounts of a cash flow: the side an entry
// moves decides its sign, an open title counts what it still has to pay
// by the end of the flow, a settlement takes its title's classification in
// proportion to what the enabled branches hold, an amount falls in the
// column of its date only, and a failing plan read is the answer.
#include "reportserver/treasury/ValoresFluxo.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/Datas.h"
#include "servers/interfaces/CalendarioCompacto.h"

namespace {

constexpr LONGLONG REAIS = 10000;
constexpr WORD RECEITA = 101;  // an entry account
constexpr WORD ALUGUEL = 201;  // an exit account
constexpr WORD OUTRA = 102;

WORD D(WORD dia) { return DataCompacta(dia, 3, 2026); }

CY Reais(LONGLONG reais) { return CY{.int64 = reais * REAIS}; }

class ValoresFluxoTest : public testing::Test {
 protected:
  ValoresFluxoTest()
  {
    m_parametros.oQue = FLUXO_TODOS;
    m_parametros.ultimoDiaFluxo = D(20);
    m_parametros.selecao = &m_selecao;
    m_parametros.filialAtiva = [](WORD filial) { return filial == 1; };
    m_parametros.lePlano = [this](WORD conta, _RegContaPS& registro) {
      ++m_leiturasPlano;
      registro = _RegContaPS{};
      registro.flags[conta == ALUGUEL ? 9 : 8] = 'S';
      return m_falhaPlano;
    };
  }

  void Lancamento(LONG numero, WORD entrada, WORD saida, WORD data, WORD conta, LONGLONG reais)
  {
    tagREG_TESOURARIAPS lancamento{};
    lancamento.numero = numero;
    lancamento.contaEntrada = entrada;
    lancamento.contaSaida = saida;
    lancamento.dataLancamento = data;
    lancamento.dataDisponibilidade = data;
    lancamento.transacao = 1;
    m_dados.lancamentos.push_back(lancamento);
    const LinhaClassificada linha{conta, 1, Reais(reais)};
    m_dados.GuardaClassificacao(CLASSIFICACAO_LANCAMENTO, DataParaMesAno(data), numero, {&linha, 1});
  }

  // A receivable issued on 01/03, due on `vencimento`, with its lines.
  tagREG_RECPAGPS& Titulo(LONG numero, WORD vencimento, LONGLONG reais, std::vector<LinhaClassificada> linhas)
  {
    tagREG_RECPAGPS titulo{};
    titulo.numero = numero;
    titulo.emissao = D(1);
    titulo.vencimento = vencimento;
    titulo.valorTitulo = Reais(reais);
    titulo.tipo = 'R';
    const WORD mesAno = DataParaMesAno(D(1));
    m_dados.GuardaValorTitulo(mesAno, numero, Reais(reais));
    m_dados.GuardaClassificacao(CLASSIFICACAO_TITULO, mesAno, numero, linhas);
    return m_dados.titulos.emplace_back(titulo);
  }

  void Baixa(tagREG_RECPAGPS& titulo, LONG numero, WORD data, LONGLONG reais)
  {
    tagREG_BAIXAPS baixa{};
    baixa.mesAno = DataParaMesAno(titulo.emissao);
    baixa.numeroTitulo = titulo.numero;
    baixa.numeroBaixa = numero;
    baixa.disponibilidade = data;
    baixa.valorPrincipal = Reais(reais);
    baixa.banco = 5;
    m_dados.baixas.push_back(baixa);
    const CY baixado = titulo.valorBaixado;
    titulo.valorBaixado = CY{.int64 = baixado.int64 + reais * REAIS};
  }

  // Columns of 02/03 to 06/03 and of 09/03 to 13/03.
  HRESULT Calcula()
  {
    const DWORD contas[] = {RECEITA, ALUGUEL, OUTRA};
    const ValoresFluxo::Coluna colunas[] = {{0, {D(2), D(6)}}, {1, {D(9), D(13)}}};
    return m_valores.Calcula(m_dados, contas, colunas, m_parametros);
  }

  LONGLONG EmReais(WORD conta, int coluna) const { return m_valores.Valor(conta, coluna).int64 / REAIS; }

  DadosFluxo m_dados;
  SelecaoContasFluxo m_selecao;
  ParametrosValoresFluxo m_parametros;
  ValoresFluxo m_valores;
  int m_leiturasPlano = 0;
  HRESULT m_falhaPlano = S_OK;
};

struct CasoLado {
  const char* nome;
  WORD entrada;
  WORD saida;
  WORD conta;
  LONGLONG esperado;
};

class ValoresFluxoLadoTest : public ValoresFluxoTest, public testing::WithParamInterface<CasoLado> {};

// A one-sided entry classified against its side counts negative: money
// received on an exit account lowers the exits.
TEST_P(ValoresFluxoLadoTest, SinalPeloLadoDoLancamento)
{
  const CasoLado& caso = GetParam();
  Lancamento(1, caso.entrada, caso.saida, D(3), caso.conta, 300);
  ASSERT_EQ(Calcula(), S_OK);
  EXPECT_EQ(EmReais(caso.conta, 0), caso.esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, ValoresFluxoLadoTest,
                         testing::Values(CasoLado{"PagamentoDeDespesa", 0, 5, ALUGUEL, 300},
                                         CasoLado{"EstornoDeDespesa", 5, 0, ALUGUEL, -300},
                                         CasoLado{"Recebimento", 5, 0, RECEITA, 300},
                                         CasoLado{"DevolucaoDeReceita", 0, 5, RECEITA, -300},
                                         CasoLado{"EntreDuasContas", 5, 15, ALUGUEL, 300}),
                         [](const testing::TestParamInfo<CasoLado>& info) { return info.param.nome; });

TEST_F(ValoresFluxoTest, PlanoLidoUmaVezPorConta)
{
  for (LONG numero = 1; numero <= 5; ++numero)
    Lancamento(numero, 0, 5, D(3), ALUGUEL, 10);
  ASSERT_EQ(Calcula(), S_OK);
  EXPECT_EQ(EmReais(ALUGUEL, 0), 50);
  EXPECT_EQ(m_leiturasPlano, 1);
}

TEST_F(ValoresFluxoTest, FalhaDoPlanoEAResposta)
{
  m_falhaPlano = E_FAIL;
  Lancamento(1, 0, 5, D(3), ALUGUEL, 10);
  EXPECT_EQ(Calcula(), E_FAIL);
}

// Due on the 10th, 500 of which 200 paid on the 4th: the open part on the
// 10th, the payment on the 4th; a payment after the end of the flow is
// not taken from the title.
TEST_F(ValoresFluxoTest, TituloParcialmentePago)
{
  tagREG_RECPAGPS& titulo = Titulo(1, D(10), 500, {{RECEITA, 1, Reais(500)}});
  Baixa(titulo, 1, D(4), 200);
  tagREG_RECPAGPS& tarde = Titulo(2, D(11), 100, {{OUTRA, 1, Reais(100)}});
  Baixa(tarde, 2, D(25), 40);
  ASSERT_EQ(Calcula(), S_OK);
  EXPECT_EQ(EmReais(RECEITA, 0), 200);
  EXPECT_EQ(EmReais(RECEITA, 1), 300);
  EXPECT_EQ(EmReais(OUTRA, 1), 100);
}

// A title split over two accounts, one of them in a branch the user may
// not use: the settlement goes to the enabled part in proportion to it.
TEST_F(ValoresFluxoTest, BaixaPelaParteDasFiliaisAtivas)
{
  tagREG_RECPAGPS& titulo = Titulo(1, D(30), 1000, {{RECEITA, 1, Reais(300)}, {OUTRA, 1, Reais(300)},
                                                    {ALUGUEL, 2, Reais(400)}});
  Baixa(titulo, 1, D(5), 600);
  m_parametros.oQue = FLUXO_REALIZADO;
  ASSERT_EQ(Calcula(), S_OK);
  EXPECT_EQ(EmReais(RECEITA, 0), 300);
  EXPECT_EQ(EmReais(OUTRA, 0), 300);
  EXPECT_EQ(EmReais(ALUGUEL, 0), 0);
}

// A day outside every shown column counts nowhere.
TEST_F(ValoresFluxoTest, ForaDasColunasNaoConta)
{
  Lancamento(1, 5, 0, D(7), RECEITA, 10);
  Lancamento(2, 5, 0, D(16), RECEITA, 10);
  ASSERT_EQ(Calcula(), S_OK);
  EXPECT_EQ(EmReais(RECEITA, 0), 0);
  EXPECT_EQ(EmReais(RECEITA, 1), 0);
}

}  // namespace
