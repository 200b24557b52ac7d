// The company name the branches server gives for a branch.
#include <gtest/gtest.h>

#include "servers/Falhas.h"
#include "servers/filial/ServidorFilial.h"
#include "servers/fixtures/Fixture.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/CodePage.h"

namespace {

TEST(ServidorFilialEmpresa, TheBranchsNameOrNoneForAnUnknownBranch)
{
  // The store must outlive both the fixture and the server. The inner block ends the fixture
  // before the server is created.
  const ArmazemTemporario armazem;
  {
    Fixture fixture(armazem.Caminho(), "EMPRESA");
    fixture.Filial(1, "Travessol Comércio Ltda");
    ASSERT_TRUE(fixture.Conclui());
  }
  IQVYH_Filial* const filiais = CriaInicializado<IQVYH_Filial>(CLSID_QVYH_Filial, IID_IQVYH_Filial);
  BSTR nome = nullptr;
  ASSERT_EQ(filiais->BuscaNomeEmpresa(1, &nome, 0), S_OK);
  // The BSTR holds UTF-16, so it is turned into code page 1252 before being compared with the text
  // given to the fixture.
  EXPECT_EQ(Utf16ParaCp1252(std::u16string_view(nome, SysStringLen(nome))), "Travessol Comércio Ltda");
  SysFreeString(nome);
  // A junk pointer, not null, so the null check below shows that the server clears the output
  // itself for unknown branch 7.
  nome = reinterpret_cast<BSTR>(1);
  EXPECT_EQ(filiais->BuscaNomeEmpresa(7, &nome, 0), S_FALSE);
  EXPECT_EQ(nome, nullptr);
  EXPECT_EQ(filiais->BuscaNomeEmpresa(1, nullptr, 0), E_POINTER);
  filiais->Release();
}

}  // namespace
