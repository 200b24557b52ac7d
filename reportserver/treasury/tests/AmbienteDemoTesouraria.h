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

#include <ctime>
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
#include "win32/Registry.h"

class AmbienteDemoTesouraria : public AmbienteSaldos {
 protected:
  void SetUp() override
  {
    AmbienteSaldos::SetUp();
    GeraDemo(Caminho(), TamanhoDemo::Tiny);
    const std::time_t agora = std::time(nullptr);
    std::tm local{};
    localtime_r(&agora, &local);
    char real[32];
    std::strftime(real, sizeof real, "%d/%m/%Y;%H:%M:%S", &local);
    const std::string hoje = std::string("1;30/11/2026;12:00:00:0;") + real + ":0";
    HKEY chave = nullptr;
    RegCreateKeyA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment", &chave);
    RegSetValueExA(chave, "QV_DATETIME", 0, REG_SZ, reinterpret_cast<const BYTE*>(hoje.c_str()),
                   static_cast<DWORD>(hoje.size() + 1));
    RegCloseKey(chave);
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
