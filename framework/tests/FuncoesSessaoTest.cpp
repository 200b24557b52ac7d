/*
 * Drives the three session calls against a fake server registered under CLSID_QVSessao. The fake
 * records in a shared state the company, arguments, buffers and records it receives, and answers
 * with the results set there. The tests make the calls, then compare those recordings and the
 * returned HRESULT. After each test the fixture checks that no server object or BSTR was left
 * behind.
 */
#include "framework/FuncoesSessao.h"

#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ServidoresFalsos.h"
#include "com/OleAuto.h"
#include "win32/Clock.h"
#include "win32/EventLog.h"

namespace {

// Fills the record with 1, 2, 3 and so on, so a shifted or shortened copy differs from the
// original.
REG_OPERACAO_SESSAO Registro()
{
  REG_OPERACAO_SESSAO registro{};
  for (std::size_t i = 0; i < sizeof registro.bytes; ++i)
    registro.bytes[i] = static_cast<BYTE>(i + 1);
  return registro;
}

// Member order matters: the state is built before the class registration that is given it, and
// destroyed after it. The BSTR count is taken last, once the other members are set up.
class FuncoesSessaoTest : public ::testing::Test {
 protected:
  RelogioVirtual relogio{SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0}};
  GravadorEventos eventos;
  EstadoSessao estado;
  ClasseRegistrada classe{CLSID_QVSessao, FabricaDe<SessaoFalsa>(estado)};
  LONG bstrsAntes = BstrsVivos();

  void TearDown() override
  {
    EXPECT_EQ(estado.vivos, 0);  // the server was released
    EXPECT_EQ(BstrsVivos(), bstrsAntes);
  }
};

// Only the first number comes from the caller; 0, 15, 65 and 80 are sent on every call, the last
// matching the buffer size.
TEST_F(FuncoesSessaoTest, OperacaoTextoPassaOsArgumentosFixosEOBufferDe80)
{
  const std::string longo(100, 'x');
  EXPECT_EQ(SessaoOperacaoTexto("Empresa Ç", 1234, longo.c_str()), S_OK);
  EXPECT_EQ(SessaoOperacaoTexto("E2", -1, "curto"), S_OK);
  EXPECT_EQ(SessaoOperacaoTexto("E3", 0, nullptr), S_OK);

  EXPECT_EQ(estado.empresas, (std::vector<std::string>{"Empresa \xC7", "E2", "E3"}));
  ASSERT_EQ(estado.argumentosTexto.size(), 3u);
  EXPECT_EQ(estado.argumentosTexto[0], (std::vector<LONG>{1234, 0, 15, 65, 80}));
  EXPECT_EQ(estado.argumentosTexto[1][0], -1);
  EXPECT_EQ(estado.buffersTexto[0], std::string(79, 'x') + '\0');  // 79 characters, terminated
  // The rest of the buffer must be zeros: 5 characters and 75 zeros make 80.
  EXPECT_EQ(estado.buffersTexto[1], std::string("curto") + std::string(75, '\0'));
  EXPECT_EQ(estado.buffersTexto[2], std::string(80, '\0'));
}

TEST_F(FuncoesSessaoTest, OperacoesDeRegistro)
{
  EXPECT_EQ(SessaoOperacaoRegistro("E", Registro()), S_OK);
  EXPECT_EQ(SessaoOperacaoRegistroEx("E", Registro(), 7, -8), S_OK);
  const REG_OPERACAO_SESSAO registro = Registro();
  const std::vector<BYTE> bytes(registro.bytes, registro.bytes + sizeof registro.bytes);
  EXPECT_EQ(estado.registros, (std::vector<std::vector<BYTE>>{bytes, bytes}));
  EXPECT_EQ(estado.valoresEx, (std::vector<std::vector<LONG>>{{7, -8}}));
}

// Each call runs three times: all well, Inicializa refused, server not available. Only the last
// two failures reach the caller.
TEST_F(FuncoesSessaoTest, ResultadoDaCriacaoDaInicializacaoOu0)
{
  const std::function<HRESULT()> chamadas[] = {
      [] { return SessaoOperacaoTexto("E", 1, "t"); },
      [] { return SessaoOperacaoRegistro("E", Registro()); },
      [] { return SessaoOperacaoRegistroEx("E", Registro(), 1, 2); },
  };
  for (const auto& chamada : chamadas) {
    // Set again in each round, since the previous one left a refusal here.
    estado.respostaInicializa = S_OK;
    estado.respostaOperacao = E_FAIL;
    EXPECT_EQ(chamada(), S_OK);  // the operation's answer is not looked at

    estado.respostaInicializa = E_ACCESSDENIED;
    EXPECT_EQ(chamada(), E_ACCESSDENIED);

    // Lives until the end of the loop body, so the next round can create the server again.
    RoteiroCriacao roteiro(CLSID_QVSessao);
    roteiro.Indisponivel(1'000'000);
    EXPECT_EQ(chamada(), RPC_E_SERVIDOR_INDISPONIVEL);
  }
  // Only the calls whose Inicializa answered 0 reached an operation.
  EXPECT_EQ(estado.argumentosTexto.size() + estado.registros.size(), 3u);
  // Three calls times the two runs that created a server: the company is recorded even when
  // Inicializa refuses, but not when creation fails.
  EXPECT_EQ(estado.empresas.size(), 6u);
}

}  // namespace
