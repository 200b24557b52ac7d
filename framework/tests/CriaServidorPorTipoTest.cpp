/*
 * Checks the mapping from a numeric type to the server class and interface that get created. Each
 * valid type is tried against a fake that is registered under the expected class and implements
 * the expected interface. The remaining tests cover a server that stays unavailable and types
 * beyond the last one, where the output pointer must keep its value.
 */
#include "framework/CriaServidorPorTipo.h"

#include <functional>

#include <gtest/gtest.h>

#include "ServidoresFalsos.h"
#include "servers/interfaces/Clsids.h"
#include "win32/Clock.h"
#include "win32/EventLog.h"

namespace {

class CriaServidorPorTipoTest : public ::testing::Test {
 protected:
  RelogioVirtual relogio{SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0}};
  GravadorEventos eventos;
  EstadoSimples estado;
};

TEST_F(CriaServidorPorTipoTest, CadaTipoCriaSuaClasseComSuaInterface)
{
  // Types 0 to 5 in order. A new type needs a row here, and the first value in
  // TipoAcimaDe5NaoCriaNada has to move up with it.
  const struct {
    WORD tipo;
    CLSID clsid;
    FabricaObjeto fabrica;
  } casos[] = {
      {0, CLSID_QVPQ_Plano, FabricaDe<ServidorSimples<IID_IQVPQ_Plano>>(estado)},
      {1, CLSID_Historicos, FabricaDe<ServidorSimples<IID_IHistoricos>>(estado)},
      {2, CLSID_CadastroCFRT, FabricaDe<ServidorSimples<IID_ICadastroCFRT>>(estado)},
      {3, CLSID_QVYH_Filial, FabricaDe<ServidorSimples<IID_IQVYH_Filial>>(estado)},
      {4, CLSID_QVPQ_Usuario, FabricaDe<ServidorSimples<IID_IQVPQ_Usuario>>(estado)},
      {5, CLSID_Feriados, FabricaDe<ServidorSimples<IID_IFeriados>>(estado)},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.tipo);
    // Each class answers only its own interface, so a wrong IID fails.
    ClasseRegistrada classe(caso.clsid, caso.fabrica);
    RoteiroCriacao roteiro(caso.clsid);
    void* servidor = nullptr;
    ASSERT_EQ(CriaServidorPorTipo(caso.tipo, &servidor), S_OK);
    ASSERT_NE(servidor, nullptr);
    EXPECT_EQ(roteiro.Chamadas().at(0).contexto, 0x17u);
    EXPECT_EQ(estado.vivos, 1);  // the caller owns it
    static_cast<IUnknown*>(servidor)->Release();
    // Back to zero before the next row, since `estado` is shared and the check for exactly one
    // live object depends on it.
    EXPECT_EQ(estado.vivos, 0);
  }
}

TEST_F(CriaServidorPorTipoTest, FalhaDevolveOResultadoSemTocarNaSaida)
{
  RoteiroCriacao roteiro(CLSID_Feriados);
  roteiro.Indisponivel(1'000'000);
  void* servidor = &estado;
  EXPECT_EQ(CriaServidorPorTipo(5, &servidor), RPC_E_SERVIDOR_INDISPONIVEL);
  EXPECT_EQ(servidor, &estado);
  EXPECT_EQ(roteiro.Chamadas().size(), 500u);  // flags 3
  // One warning during the retries and one error at the end, as logging is on as well.
  EXPECT_EQ(eventos.Entradas().size(), 2u);
}

TEST_F(CriaServidorPorTipoTest, TipoAcimaDe5NaoCriaNada)
{
  // 6 is the first value outside the table and 0xFFFF the largest WORD. The result is S_OK
  // although nothing is created, so a caller cannot tell from the HRESULT alone and has to set its
  // pointer to null beforehand and test it afterwards.
  for (WORD tipo : {WORD{6}, WORD{0xFFFF}}) {
    void* servidor = &estado;
    EXPECT_EQ(CriaServidorPorTipo(tipo, &servidor), S_OK);
    EXPECT_EQ(servidor, &estado);
  }
  EXPECT_TRUE(eventos.Entradas().empty());
}

}  // namespace
