// Test support of the treasury reports over the tiny demo company through
// a real VEDROL process: the store generated, the server's "today" set to
// the demo's, the store's own entries and bank accounts read for an
// accountant's recomputation, and a request run through the socket.
//
//   class MeuTeste : public AmbienteDemoTesouraria {};
//   TEST_F(MeuTeste, Algo) {
//     PedidoSaldos pedido(14, u"extrato.txt");
//     ASSERT_EQ(Gera(pedido), S_OK);
//   }
#pragma once

#include <map>
#include <string>
#include <vector>

#include "reportserver/receivables/tests/VedrolLocal.h"
#include "reportserver/treasury/tests/AmbienteSaldos.h"
#include "servers/contasbancarias/ArmazemContasBancarias.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/store/Armazem.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"

class AmbienteDemoTesouraria : public AmbienteSaldos {
 protected:
  void SetUp() override
  {
    AmbienteSaldos::SetUp();
    GeraDemoNoSeuDia(TamanhoDemo::Tiny);
    const Armazem armazem(Caminho(), ModoArmazem::Leitura);
    Consulta consulta(armazem.Db(), "SELECT imagem FROM lancamento WHERE empresa = ?", std::string("DEMO"));
    while (consulta.Proxima())
      m_lancamentos.push_back(RegistroSemTextos<tagREG_TESOURARIAPS>(consulta.Vista(0)));
    const ArmazemContasBancarias contas(armazem.Db(), "DEMO");
    for (const WORD conta : {11, 12, 13})
      m_bancos[conta] = contas.LeConta(conta)->registro;
  }

  // The request by the demo's user, through the socket.
  HRESULT Gera(PedidoSaldos& pedido)
  {
    pedido.reg.iUsuario = 1;
    pedido.reg.lNumeroSessao = 1;
    pedido.reg.bsEmpresa.Libera();
    pedido.reg.bsEmpresa.Guarda(SysAllocString(u"DEMO"));
    VedrolLocal vedrol(m_pasta.Raiz() + "/soquetes");
    EXPECT_TRUE(vedrol.Iniciado());
    return vedrol.GeraRelatorio(pedido.reg);
  }

  // An accountant's balance of `conta` at the end of each day from `inicio`
  // to `fim`: the bank's opening balance and the effective entries from the
  // account's opening date, by availability date. Day `inicio - 1` holds
  // the balance brought forward.
  std::map<WORD, LONGLONG> SaldosDiarios(WORD conta, WORD inicio, WORD fim) const
  {
    const _REG_BANCO_ps& banco = m_bancos.at(conta);
    std::map<WORD, LONGLONG> movimento;
    LONGLONG anterior = banco.saldo.int64;
    for (const tagREG_TESOURARIAPS& lancamento : m_lancamentos) {
      const WORD data = lancamento.dataDisponibilidade;
      if (lancamento.previsao != 'N' || data < banco.dataInicio || data > fim)
        continue;
      LONGLONG valor = 0;
      if (lancamento.contaEntrada == conta)
        valor += lancamento.valor.int64;
      if (lancamento.contaSaida == conta)
        valor -= lancamento.valor.int64;
      if (data < inicio)
        anterior += valor;
      else
        movimento[data] += valor;
    }
    std::map<WORD, LONGLONG> saldos{{static_cast<WORD>(inicio - 1), anterior}};
    LONGLONG saldo = anterior;
    for (WORD dia = inicio; dia <= fim; ++dia) {
      saldo += movimento[dia];
      saldos[dia] = saldo;
    }
    return saldos;
  }

  std::vector<tagREG_TESOURARIAPS> m_lancamentos;
  std::map<WORD, _REG_BANCO_ps> m_bancos;
};
