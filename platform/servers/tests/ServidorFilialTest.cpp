/*
 * Checks how the branches server answers for a company's default period, including its status
 * codes before initialisation and while it is unavailable. The first test writes a period straight
 * into a temporary store, then reads it back through the COM interface, for the company that has
 * one and for another that has none. The second leaves the store empty and drives the server
 * through injected faults, counting the calls in the log.
 */
#include "servers/filial/ServidorFilial.h"

#include <gtest/gtest.h>

#include <cstring>

#include "servers/filial/ArmazemFilial.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/Falhas.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

TEST(ServidorFilialPeriodo, TheCompanysDefaultPeriodForEveryKindOfReader)
{
  const ArmazemTemporario armazem;
  const WORD inicio = DataCompacta(1, 11, 2026);
  const WORD fim = DataCompacta(30, 11, 2026);
  {
    const Armazem dados(armazem.Caminho(), ModoArmazem::Gravacao);
    ASSERT_TRUE(ArmazemFilial(dados.Db(), "EMPRESA").GravaPeriodo(inicio, fim, MesAnoDaData(inicio) - 1));
  }
  IQVYH_Filial* const filiais = CriaInicializado<IQVYH_Filial>(CLSID_QVYH_Filial, IID_IQVYH_Filial);
  REG_PERIODO_FILIAL periodo;
  // Every byte starts as 0x5A, so a field the server left unwritten would show. This is what gives
  // the check that reservado10 is 0 its meaning.
  std::memset(&periodo, 0x5A, sizeof periodo);
  ASSERT_EQ(filiais->BuscaPeriodo(&periodo), S_OK);
  EXPECT_EQ(periodo.primeiraData, inicio);
  EXPECT_EQ(periodo.ultimaData, fim);
  EXPECT_EQ(periodo.primeiraDataCopia, inicio);
  EXPECT_EQ(periodo.ultimaDataCopia, fim);
  EXPECT_EQ(periodo.ultimoMesFechado, MesAnoDaData(inicio) - 1);
  EXPECT_EQ(periodo.reservado10, 0);
  EXPECT_EQ(filiais->BuscaPeriodo(nullptr), E_POINTER);
  filiais->Release();

  // Another company has no period: a positive answer and zeros.
  IQVYH_Filial* const outra = CriaInicializado<IQVYH_Filial>(CLSID_QVYH_Filial, IID_IQVYH_Filial, u"OUTRA");
  std::memset(&periodo, 0x5A, sizeof periodo);
  EXPECT_EQ(outra->BuscaPeriodo(&periodo), S_FALSE);
  EXPECT_TRUE(MesmosBytes(periodo, REG_PERIODO_FILIAL{}));
  outra->Release();
}

TEST(ServidorFilialPeriodo, FaultsAndCallLog)
{
  const ArmazemTemporario armazem;
  EscopoFalhas falhas;
  IQVYH_Filial* const filiais = CriaServidor<IQVYH_Filial>(CLSID_QVYH_Filial, IID_IQVYH_Filial);
  REG_PERIODO_FILIAL periodo{};
  // CriaServidor hands over an object without initialising it, so the call is refused. It still
  // enters the call log.
  EXPECT_EQ(filiais->BuscaPeriodo(&periodo), E_UNEXPECTED);
  BstrPtr empresa(SysAllocString(u"EMPRESA"));
  ASSERT_EQ(filiais->Inicializa(empresa.get(), 1, 0), S_OK);
  // The next two calls find the server unavailable. The third gets through and answers S_FALSE,
  // because no period was written.
  falhas->IndisponivelNasChamadas(SERVIDOR_FILIAL, 2);
  EXPECT_EQ(filiais->BuscaPeriodo(&periodo), RPC_E_SERVIDOR_INDISPONIVEL);
  EXPECT_EQ(filiais->BuscaPeriodo(&periodo), RPC_E_SERVIDOR_INDISPONIVEL);
  EXPECT_EQ(filiais->BuscaPeriodo(&periodo), S_FALSE);
  // One call before initialisation, two unavailable and one answered make 4.
  EXPECT_EQ(falhas->ContaChamadas(SERVIDOR_FILIAL, "BuscaPeriodo"), 4);
  filiais->Release();
}

}  // namespace
