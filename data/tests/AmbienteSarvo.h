// Test support: the thirteen fake master-data servers of CDadosSarvo,
// registered in the class table for as long as the object lives, with one
// EstadoSarvo per class, a virtual clock on 05/03/2026 10:00 and a recorder
// of the error reports.
//
//   class CDadosSarvoTest : public TesteSemVazamentos, public AmbienteSarvo {
//    protected:
//     CDadosSarvo dados_;  // declared after the base: released before it
//   };
//   TEST_F(CDadosSarvoTest, X) { portador.respostasInicializa = {E_FAIL}; ... }
#pragma once

#include "com/FabricaClasses.h"
#include "data/tests/ServidoresSarvoFalsos.h"
#include "suite/pelmora/QVTrataErro.h"
#include "win32/Clock.h"
#include "win32/WinTypes.h"

class AmbienteSarvo {
 public:
  EstadoSarvo banco, documento, tipoCobranca, filial, historico, plano, modulo, portador, usuario, vencimento, mes,
      integracao, veiculo;

  // Live server objects of every class.
  LONG Vivos() const
  {
    LONG total = 0;
    for (const EstadoSarvo* estado : {&banco, &documento, &tipoCobranca, &filial, &historico, &plano, &modulo,
                                      &portador, &usuario, &vencimento, &mes, &integracao, &veiculo})
      total += estado->vivos;
    return total;
  }

 protected:
  RelogioVirtual relogio_{SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0}};
  GravadorErros gravador_;

 private:
  ClasseRegistrada classes_[13] = {
      {CLSID_QVContasBancarias, FabricaDe<BancoFalso>(banco)},
      {CLSID_QVDocumento, FabricaDe<DocumentoFalso>(documento)},
      {CLSID_QVTipoCobranca, FabricaDe<TipoCobrancaFalso>(tipoCobranca)},
      {CLSID_QVYH_Filial, FabricaDe<FilialFalsa>(filial)},
      {CLSID_Historicos, FabricaDe<HistoricoFalso>(historico)},
      {CLSID_QVPQ_Plano, FabricaDe<PlanoSarvoFalso>(plano)},
      {CLSID_QVModulo, FabricaDe<ModuloFalso>(modulo)},
      {CLSID_QVPortador, FabricaDe<PortadorFalso>(portador)},
      {CLSID_QVPQ_Usuario, FabricaDe<UsuarioFalso>(usuario)},
      {CLSID_QVVencimento, FabricaDe<VencimentoFalso>(vencimento)},
      {CLSID_QVMesContabil, FabricaDe<MesFalso>(mes)},
      {CLSID_QVIntegracao, FabricaDe<IntegracaoFalsa>(integracao)},
      {CLSID_QVVeiculo, FabricaDe<VeiculoFalso>(veiculo)},
  };
};
