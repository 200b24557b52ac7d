// Test support of the cash flow by customer/supplier: the cash-flow test
// company with accounts of customers and suppliers and of treasury entries
// and exits, and in March 2026 their titles, a settlement and classified
// entries.
//
//   1.1.01 Cliente Alfa (301, receivables): a title of 400 due 10/03 with
//     150 settled on 05/03, and a title of 60 due 20/02;
//   1.1.02 Cliente Beta (302, receivables): nothing;
//   2.1.01 Fornecedor Gama (401, payables): a title of 90 due 11/03;
//   3.9 Receitas diversas (501, treasury entries): 250 on 03/03;
//   4.9 Despesas diversas (502, treasury exits): 80 on 04/03;
//   a receivable of 1.000 due 10/03 of customer 999, who has no line.
#pragma once

#include <string_view>

#include "reportserver/treasury/tests/AmbienteFluxo.h"

inline constexpr LONG CLIENTE_ALFA = 301;
inline constexpr LONG CLIENTE_BETA = 302;
inline constexpr LONG FORNECEDOR_GAMA = 401;
inline constexpr WORD CONTA_RECEITAS_DIVERSAS = 501;
inline constexpr WORD CONTA_DESPESAS_DIVERSAS = 502;

class AmbienteSacadoCedente : public AmbienteFluxo {
 protected:
  void SetUp() override
  {
    AmbienteFluxo::SetUp();
    PlanoPessoas();
    MovimentoPessoas();
  }

  // An account of the plan with the given flag positions set (2: byte 166
  // customer, 3: 167 supplier, 8: 172 entry, 9: 173 exit, 10: 174 treasury).
  static _RegContaPS ContaMarcada(LONG numero, std::string_view classificacao, std::string_view nome,
                                  std::string_view codigo, std::initializer_list<int> marcas)
  {
    _RegContaPS conta = NovaConta(numero, classificacao, nome, CONTA_ANALITICA);
    PoeTexto(conta.codigo, codigo);
    for (const int marca : marcas)
      conta.flags[marca] = 'S';
    return conta;
  }

  void PlanoPessoas() const
  {
    FixtureCadastro plano(Caminho(), EMPRESA_SALDOS);
    plano.Conta(PLANO_CONTABIL, ContaMarcada(CLIENTE_ALFA, "1.1.01", "Cliente Alfa", "CLI-ALFA", {2}));
    plano.Conta(PLANO_CONTABIL, ContaMarcada(CLIENTE_BETA, "1.1.02", "Cliente Beta", "CLI-BETA", {2}));
    plano.Conta(PLANO_CONTABIL, ContaMarcada(FORNECEDOR_GAMA, "2.1.01", "Fornecedor Gama", "FOR-GAMA", {3}));
    plano.Conta(PLANO_CONTABIL,
                ContaMarcada(CONTA_RECEITAS_DIVERSAS, "3.9", "Receitas diversas", "REC-DIV", {8, 10}));
    plano.Conta(PLANO_CONTABIL,
                ContaMarcada(CONTA_DESPESAS_DIVERSAS, "4.9", "Despesas diversas", "DES-DIV", {9, 10}));
  }

  static tagREG_RECPAGPS TituloDe(LONG numero, char tipo, LONG pessoa, WORD emissao, WORD vencimento,
                                  LONGLONG reais)
  {
    tagREG_RECPAGPS titulo = NovoTitulo(numero, tipo, emissao, reais * REAIS);
    titulo.clienteFornecedor = pessoa;
    titulo.vencimento = vencimento;
    titulo.filial = 1;
    titulo.contaBancaria = 5;
    return titulo;
  }

  void MovimentoPessoas() const
  {
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    tagREG_RECPAGPS parcial = TituloDe(30, 'R', CLIENTE_ALFA, D(15, 2), D(10, 3), 400);
    parcial.valorBaixado.int64 = 150 * REAIS;
    parcial.quantidadeBaixas = 1;
    fixture.Titulo(parcial);
    tagREG_BAIXAPS baixa{};
    baixa.numeroBaixa = 1;
    baixa.dataBaixa = D(5, 3);
    baixa.valorPrincipal.int64 = 150 * REAIS;
    baixa.clienteFornecedor = CLIENTE_ALFA;
    baixa.banco = 5;
    fixture.Baixa(parcial, baixa);
    fixture.Titulo(TituloDe(31, 'P', FORNECEDOR_GAMA, D(20, 2), D(11, 3), 90));
    fixture.Titulo(TituloDe(32, 'R', CLIENTE_ALFA, D(1, 2), D(20, 2), 60));
    fixture.Titulo(TituloDe(33, 'R', 999, D(1, 3), D(10, 3), 1000));

    fixture.Lancamento(Lancamento(40, 5, 0, D(3, 3), 250), "", Classificacao(1, 250, CONTA_RECEITAS_DIVERSAS));
    fixture.Lancamento(Lancamento(41, 0, 5, D(4, 3), 80), "", Classificacao(1, 80, CONTA_DESPESAS_DIVERSAS));
  }
};
