#include "framework/CClienteModelo.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <functional>
#include <string>

#include "AmbienteFilhos.h"
#include "ArquivoGolden.h"

namespace {

class CClienteModeloTest : public AmbienteFilhos {
protected:
  CClienteModeloTest() { Instala(FILHO_CANAL, "Brovant"); }

  // Returns the bytes that one operation makes a new client send, including what Finaliza adds
  // when a child was started. The old record is deleted first, so the bytes of an earlier call
  // can't be mistaken for this one's.
  std::string BytesDe(const std::function<void(CClienteModelo&)>& operacao)
  {
    std::filesystem::remove(m_pasta.Caminho() + "/recebido");
    {
      // The inner block destroys the client before the record is read.
      CClienteModelo cliente;
      operacao(cliente);
      cliente.Finaliza();
    }
    return Recebido();
  }
};

TEST_F(CClienteModeloTest, BytesDeCadaComando)
{
  // Queued for Comando21, the one command that waits for an answer.
  Respostas({21});
  const struct {
    const char* nome;
    std::function<void(CClienteModelo&)> operacao;
  } casos[] = {
      {"Inicializa", [](CClienteModelo& c) { c.Inicializa("EMP", 7, 12, "ZR", "APA"); }},
      {"Comando2", [](CClienteModelo& c) { c.Comando2("a", 65535, -1); }},
      {"FechaModelo", [](CClienteModelo& c) { c.NovoDocumento(); c.FechaModelo(); }},
      {"SetTitulo", [](CClienteModelo& c) { c.SetTitulo("Borderô de Pagamento"); }},
      {"Comando5", [](CClienteModelo& c) { c.Comando5(5); }},
      {"Comando6", [](CClienteModelo& c) { c.Comando6("b"); }},
      {"AbreModelo", [](CClienteModelo& c) { c.AbreModelo("APA"); }},
      {"NovoDocumento", [](CClienteModelo& c) { c.NovoDocumento(); }},
      {"SetCampo", [](CClienteModelo& c) { c.SetCampo(3, "1.234,56", 2); }},
      {"Comando10", [](CClienteModelo& c) { c.Comando10(); }},
      {"Comando11", [](CClienteModelo& c) { c.Comando11(); }},
      {"Comando12", [](CClienteModelo& c) { c.Comando12(12); }},
      {"Comando13", [](CClienteModelo& c) { c.Comando13(1); }},
      {"Comando14", [](CClienteModelo& c) { c.Comando14("c", "", "de"); }},
      {"Comando15", [](CClienteModelo& c) { c.Comando15(1); }},
      {"Comando16", [](CClienteModelo& c) { c.Comando16("f", 16); }},
      {"Comando17", [](CClienteModelo& c) { c.Comando17("g", 17, -17); }},
      {"Comando18", [](CClienteModelo& c) { c.Comando18(0); }},
      {"Comando19", [](CClienteModelo& c) { c.Comando19("h"); }},
      {"Comando20", [](CClienteModelo& c) { c.Comando20("i"); }},
      {"Comando21", [](CClienteModelo& c) { c.Comando21("j"); }},
      {"Comando22", [](CClienteModelo& c) { c.Comando22(0); }},
      {"Comando23", [](CClienteModelo& c) { c.Comando23("k", 23, 230); }},
      {"Comando24", [](CClienteModelo& c) { c.Comando24(24, -24, 0x80000000u); }},
  };
  std::string linhas;
  // Each case gets its own client, so its line in the golden file does not depend on the cases
  // before it. FechaModelo needs a NovoDocumento first, because an idle client sends nothing on
  // closing.
  for (const auto& caso : casos)
    linhas += std::string(caso.nome) + ": " + Hexa(BytesDe(caso.operacao)) + "\n";
  ComparaComGolden("modelo-comandos.hex", linhas);
}

TEST_F(CClienteModeloTest, ProdutoAusenteVaiComoMenosUm)
{
  // The row starts at byte 17: 4 for the command number, 5 for "E" and 4 for each of the numbers 1
  // and 2. An unlisted product is sent as -1, hence FF FF FF FF.
  const std::string bytes = BytesDe([](CClienteModelo& c) { c.Inicializa("E", 1, 2, "XX", "T"); });
  // 1, "E", 1, 2, then the row.
  EXPECT_EQ(Hexa(bytes.substr(4 + 5 + 4 + 4, 4)), "FF FF FF FF");
  // A lower-case code is found too, and goes out as 4 in little-endian order.
  const std::string zr = BytesDe([](CClienteModelo& c) { c.Inicializa("E", 1, 2, "zr", "T"); });
  EXPECT_EQ(Hexa(zr.substr(4 + 5 + 4 + 4, 4)), "04 00 00 00");
}

TEST_F(CClienteModeloTest, SetCampoVazioSoEscreveQuatroInteiros)
{
  // The 20 bytes are command 9, field 7 and three zeros; an empty text adds no bytes of its own.
  EXPECT_EQ(Hexa(BytesDe([](CClienteModelo& c) { EXPECT_TRUE(c.SetCampo(7, "", 0)); })),
            "09 00 00 00 07 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
}

TEST_F(CClienteModeloTest, SoOComando21LeResposta)
{
  // If Comando11 consumed a reply, the first Comando21 would get 8 instead of -7.
  Respostas({-7, 8});
  CClienteModelo cliente;
  EXPECT_TRUE(cliente.Comando11());
  EXPECT_EQ(cliente.Comando21("x"), -7);
  EXPECT_EQ(cliente.Comando21("y"), 8);
}

TEST_F(CClienteModeloTest, FechaModeloEFinalizaOciososNaoEscrevem)
{
  {
    // Neither call may start a child just to tell it to stop; the single start counted at the end
    // belongs to the second client.
    CClienteModelo ocioso;
    ocioso.FechaModelo();
    ocioso.Finaliza();
  }
  // Comando10 starts the child, so FechaModelo now sends 3 and Finaliza 0. BytesDe calls Finaliza
  // once more, which must add nothing.
  EXPECT_EQ(Hexa(BytesDe([](CClienteModelo& c) {
              c.Comando10();
              c.FechaModelo();
              c.Finaliza();
            })),
            "0A 00 00 00 03 00 00 00 00 00 00 00");
  EXPECT_EQ(Inicios(), 1);
}

// AbreModelo used to answer 1 even with no program behind the pipes; it
// still cannot know what the program did with the name (no reply exists).
TEST_F(CClienteModeloTest, AbreModeloSoDizQueONomeChegou)
{
  {
    CClienteModelo cliente;
    EXPECT_EQ(cliente.AbreModelo("Modelo que o programa não conhece"), 1);
  }
  // With the executable gone the next client can't start its child, so both calls must report
  // failure.
  std::filesystem::remove(PastaPrograma() + "/Brovant");
  CClienteModelo semPrograma;
  EXPECT_EQ(semPrograma.AbreModelo("APA"), 0);
  EXPECT_FALSE(semPrograma.SetCampo(1, "x", 0));
}

// The only reply of the model program, and a document larger than the pipe
// holds written to a child that reads no more, used to wait for good: now
// the call fails when the wait runs out and the child is ended.
TEST_F(CClienteModeloTest, FilhoParadoNaoPrendeQuemImprime)
{
  // Shortens the wait so that it runs out well before the 30 seconds granted to the call below.
  const VariavelAmbiente espera("TRAVESSOL_ESPERA_FILHO", "1");
  const std::string campoGrande(200 * 1024, 'x');
  const struct {
    const char* caso;
    std::function<void()> paralisa;
    std::function<int(CClienteModelo&)> chamada;
  } casos[] = {
      {"resposta do comando 21 que não vem", [this] { FilhoCala(); },
       [](CClienteModelo& c) { return c.Comando21("j"); }},
      {"campo maior que o pipe para quem não lê", [this] { FilhoSurdo(); },
       [&](CClienteModelo& c) { return c.SetCampo(1, campoGrande.c_str(), 0); }},
  };
  for (const auto& caso : casos) {
    caso.paralisa();
    const int antes = Inicios();
    // Removed so that Espera sees the mark of this case's child, not one left by the previous
    // case.
    std::filesystem::remove(m_pasta.Caminho() + "/conexao");
    CClienteModelo cliente;
    // The wait starts once the child is there, however slow the machine.
    ASSERT_TRUE(cliente.Comando5(5));
    ASSERT_EQ(Espera("conexao"), "1");
    // Starts at -1 so that the 0 expected below must come from the call itself.
    int resultado = -1;
    ASSERT_TRUE(RetornaSozinha([&] { resultado = caso.chamada(cliente); }, std::chrono::seconds(30))) << caso.caso;
    EXPECT_EQ(resultado, 0) << caso.caso;
    const std::vector<int> ids = IdsDosFilhos();
    // Exactly one child more than before, so the last id is the one that had to be ended.
    ASSERT_EQ(ids.size(), static_cast<std::size_t>(antes + 1)) << caso.caso;
    EXPECT_TRUE(ProcessoSumiu(ids.back())) << caso.caso;
    // Nothing is left to end.
    cliente.FechaModelo();
    EXPECT_EQ(Inicios(), antes + 1) << caso.caso;
  }
}

}  // namespace
