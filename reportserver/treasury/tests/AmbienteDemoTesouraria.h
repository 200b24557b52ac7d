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

  std::vector<tagREG_TESOURARIAPS> m_lancamentos;
  std::map<WORD, _REG_BANCO_ps> m_bancos;
};
