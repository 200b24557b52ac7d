// Test support of the cash flows: the bank-balance test company with a plan
// of entry and exit accounts, and in the first fortnight of March 2026
// classified treasury entries, a transfer between two banks, an open
// receivable partly settled and an open payable.
//
//   Plan: 3 RECEITAS (T) > 3.1 Vendas, 3.2 Serviços (A, entry accounts);
//         4 DESPESAS (T) > 4.1 Aluguel, 4.2 Tarifas (A, exit accounts).
//   02/03 is a Monday; the user (3) may use branch 1 only.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "reportserver/receivables/tests/VedrolLocal.h"
#include "reportserver/treasury/tests/AmbienteSaldos.h"
#include "servers/fixtures/FixtureMovimento.h"
#include "servers/recpag/ArmazemRecPag.h"

inline constexpr WORD CONTA_RECEITAS = 100;
inline constexpr WORD CONTA_VENDAS = 101;
inline constexpr WORD CONTA_SERVICOS = 102;
inline constexpr WORD CONTA_DESPESAS = 200;
inline constexpr WORD CONTA_ALUGUEL = 201;
inline constexpr WORD CONTA_TARIFAS = 202;

class AmbienteFluxo : public AmbienteSaldos {
 protected:
  void SetUp() override
  {
    AmbienteSaldos::SetUp();
    Plano();
    Movimento();
  }

  // An account of the plan marked as an entry (byte 172) or exit (173)
  // account.
  static _RegContaPS ContaFluxo(LONG numero, std::string_view classificacao, std::string_view nome, BYTE tipo,
                                bool entrada, LONG superior = 0)
  {
    _RegContaPS conta = NovaConta(numero, classificacao, nome, tipo);
    conta.numeroReferencia = superior;
    conta.flags[entrada ? 8 : 9] = 'S';
    return conta;
  }

  // The classification text of one accounting line of `tipo` (1 entry,
  // 2 payable, 4 receivable).
  static std::string Classificacao(BYTE tipo, LONGLONG reais, WORD conta, WORD filial = 1)
  {
    const LinhaContabilFixture linhas[] = {{tipo, reais * REAIS, conta, 0, filial, {}}};
    return TextoClassificacao(linhas);
  }

  void Plano() const
  {
    FixtureCadastro plano(Caminho(), EMPRESA_SALDOS);
    plano.Conta(PLANO_CONTABIL, ContaFluxo(CONTA_RECEITAS, "3", "RECEITAS", CONTA_TOTALIZADORA, true));
    plano.Conta(PLANO_CONTABIL, ContaFluxo(CONTA_VENDAS, "3.1", "Vendas", CONTA_ANALITICA, true, CONTA_RECEITAS));
    plano.Conta(PLANO_CONTABIL, ContaFluxo(CONTA_SERVICOS, "3.2", "Serviços", CONTA_ANALITICA, true, CONTA_RECEITAS));
    plano.Conta(PLANO_CONTABIL, ContaFluxo(CONTA_DESPESAS, "4", "DESPESAS", CONTA_TOTALIZADORA, false));
    plano.Conta(PLANO_CONTABIL, ContaFluxo(CONTA_ALUGUEL, "4.1", "Aluguel", CONTA_ANALITICA, false, CONTA_DESPESAS));
    plano.Conta(PLANO_CONTABIL, ContaFluxo(CONTA_TARIFAS, "4.2", "Tarifas", CONTA_ANALITICA, false, CONTA_DESPESAS));
  }

  void Movimento() const
  {
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    fixture.Lancamento(Lancamento(10, 5, 0, D(3, 3), 1000), "", Classificacao(1, 1000, CONTA_VENDAS));
    fixture.Lancamento(Lancamento(11, 0, 5, D(4, 3), 300), "", Classificacao(1, 300, CONTA_ALUGUEL));
    tagREG_TESOURARIAPS transferencia = Lancamento(12, 15, 5, D(5, 3), 200);
    transferencia.transacao = 6;
    fixture.Lancamento(transferencia);
    // Saturday: counted on Monday 09/03.
    fixture.Lancamento(Lancamento(13, 5, 0, D(7, 3), 50), "", Classificacao(1, 50, CONTA_SERVICOS));
    // A branch the user may not use: counted nowhere.
    tagREG_TESOURARIAPS outraFilial = Lancamento(14, 5, 0, D(3, 3), 70);
    outraFilial.filial = 2;
    fixture.Lancamento(outraFilial, "", Classificacao(1, 70, CONTA_VENDAS, 2));

    tagREG_RECPAGPS receber = NovoTitulo(20, 'R', D(20, 2), 500 * REAIS);
    receber.vencimento = D(10, 3);
    receber.filial = 1;
    receber.valorBaixado.int64 = 200 * REAIS;
    receber.quantidadeBaixas = 1;
    fixture.Titulo(receber);
    fixture.Contas(ORIGEM_RECEBER, ChaveDoTitulo(receber), Classificacao(4, 500, CONTA_VENDAS));
    tagREG_BAIXAPS baixa{};
    baixa.numeroBaixa = 1;
    baixa.dataBaixa = D(6, 3);
    baixa.valorPrincipal.int64 = 200 * REAIS;
    baixa.banco = 5;
    fixture.Baixa(receber, baixa);

    tagREG_RECPAGPS pagar = NovoTitulo(21, 'P', D(25, 2), 120 * REAIS);
    pagar.vencimento = D(9, 3);
    pagar.filial = 1;
    fixture.Titulo(pagar);
    fixture.Contas(ORIGEM_PAGAR, ChaveDoTitulo(pagar), Classificacao(2, 120, CONTA_TARIFAS));
  }

  // The cash flow of report `codigo` into "fluxo.txt", asked of a real
  // VEDROL process.
  HRESULT GeraFluxo(BYTE codigo, BYTE tipo, WORD inicio, WORD oQue, BYTE porPeriodo = 0)
  {
    PedidoSaldos pedido(codigo, u"fluxo.txt");
    pedido.reg.iDataInicial = inicio;
    pedido.reg.iDataFinal = 0;
    pedido.reg.cTipoPeriodo = tipo;
    pedido.reg.iPonteiroHistorico = oQue;
    pedido.reg.cComissao = porPeriodo;
    VedrolLocal vedrol(m_pasta.Raiz() + "/soquetes");
    EXPECT_TRUE(vedrol.Iniciado());
    return vedrol.GeraRelatorio(pedido.reg);
  }

  // The data lines of "fluxo.txt" by their first field.
  std::map<std::string, std::vector<std::string>> PorTitulo() const
  {
    std::map<std::string, std::vector<std::string>> linhas;
    for (const std::vector<std::string>& linha : LinhasDeDados(Relatorio("fluxo.txt")))
      if (!linha.empty())
        linhas[linha[0]] = linha;
    return linhas;
  }
};

// A kept file of the cash flow and the request that gives it.
struct CasoFluxoEsperado {
  const char* arquivo;
  BYTE tipo;
  WORD inicio;
  WORD oQue;
  BYTE porPeriodo;
};

// A case's test name: its file name without dashes and extension.
inline std::string NomeDoCasoFluxo(const testing::TestParamInfo<CasoFluxoEsperado>& info)
{
  std::string nome = info.param.arquivo;
  std::erase(nome, '-');
  return nome.substr(0, nome.find('.'));
}
