/*
 * Checks the client that sends layout and printing commands to a child program over a pair of
 * pipes. The first command starts the child, so an idle client costs nothing; a command is its
 * number as a 4-byte integer followed by its arguments, and some then wait for integer replies.
 * FechaLeiaute or Finaliza ends the conversation with command 0, after which a new command needs a
 * new child. The tests compare the bytes the child received, the replies handed back, the number
 * of starts and the behaviour when the child is absent, dies or stays silent.
 */
#include "framework/CClienteLeiaute.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <functional>
#include <string>

#include "AmbienteFilhos.h"
#include "ArquivoGolden.h"

namespace {

class CClienteLeiauteTest : public AmbienteFilhos {
protected:
  CClienteLeiauteTest() { Instala(FILHO_CANAL, "Tesquel"); }

  // The bytes one operation sends on a client of its own, Finaliza's
  // command 0 included.
  std::string BytesDe(const std::function<void(CClienteLeiaute&)>& operacao)
  {
    // Drops what an earlier child left, so Recebido returns the bytes of this operation.
    std::filesystem::remove(m_pasta.Caminho() + "/recebido");
    {
      // The inner block destroys the client, and with it its end of the pipes, before the received
      // bytes are read.
      CClienteLeiaute cliente;
      operacao(cliente);
      cliente.Finaliza();
    }
    return Recebido();
  }
};

// Every command of the table once, framed as the layout program expects.
TEST_F(CClienteLeiauteTest, BytesDeCadaComando)
{
  // Three replies because Comando24 reads that many: one for each of its two outputs and one for
  // its result.
  Respostas({0x00012345, 9, 11});
  WORD saida16 = 0;
  LONG saida32 = 0;
  // The FechaLeiaute entry sends Comando1 first because a client without a child sends nothing on
  // closing, and its line would be empty.
  const struct {
    const char* nome;
    std::function<void(CClienteLeiaute&)> operacao;
  } casos[] = {
      {"Comando1", [](CClienteLeiaute& c) { c.Comando1(-2); }},
      {"AbreLeiaute", [](CClienteLeiaute& c) { c.AbreLeiaute("GPS Padrão"); }},
      {"SetCampo", [](CClienteLeiaute& c) { c.SetCampo(65535, "x"); }},
      {"Imprime", [](CClienteLeiaute& c) { c.Imprime(); }},
      {"Comando5", [](CClienteLeiaute& c) { c.Comando5(); }},
      {"Inicializa", [](CClienteLeiaute& c) { c.Inicializa("EMP", 7, 12, "PQ", "GPS"); }},
      {"Comando7", [](CClienteLeiaute& c) { c.Comando7("a", 2, 3); }},
      {"Comando8", [](CClienteLeiaute& c) { c.Comando8("b"); }},
      {"GetQuantidadeCampo", [](CClienteLeiaute& c) { c.GetQuantidadeCampo(24); }},
      {"FechaLeiaute", [](CClienteLeiaute& c) { c.Comando1(0); c.FechaLeiaute(); }},
      {"Comando11", [](CClienteLeiaute& c) { c.Comando11(4); }},
      {"NovaPagina", [](CClienteLeiaute& c) { c.NovaPagina(); }},
      {"Visualiza", [](CClienteLeiaute& c) { c.Visualiza(0); }},
      {"Comando14", [&](CClienteLeiaute& c) { c.Comando14(5, "c", saida16); }},
      {"Comando15", [](CClienteLeiaute& c) { c.Comando15(6, "d"); }},
      {"Comando16", [](CClienteLeiaute& c) { c.Comando16(7, "e", -8); }},
      {"SetImpressao", [](CClienteLeiaute& c) { c.SetImpressao(1); }},
      {"Comando18", [](CClienteLeiaute& c) { c.Comando18(9, 10); }},
      {"Comando19", [](CClienteLeiaute& c) { c.Comando19("f"); }},
      {"Comando20", [](CClienteLeiaute& c) { c.Comando20("g", "", "hi"); }},
      {"Comando21", [](CClienteLeiaute& c) { c.Comando21("j", 11); }},
      {"Comando22", [&](CClienteLeiaute& c) { c.Comando22(saida16); }},
      {"SetModo", [](CClienteLeiaute& c) { c.SetModo(1); }},
      {"Comando24", [&](CClienteLeiaute& c) { c.Comando24(12, saida32, saida16); }},
      {"Comando25", [](CClienteLeiaute& c) { c.Comando25(13, "k"); }},
      {"Comando26", [](CClienteLeiaute& c) { c.Comando26(14, -15, 0xFFFFFFF0u); }},
      {"Comando27", [](CClienteLeiaute& c) { c.Comando27("l"); }},
      {"Comando28", [](CClienteLeiaute& c) { c.Comando28(); }},
      {"Comando29", [](CClienteLeiaute& c) { c.Comando29("m"); }},
  };
  std::string linhas;
  // Every line starts with the command's name, so a difference from the golden file points at the
  // command whose frame changed.
  for (const auto& caso : casos)
    linhas += std::string(caso.nome) + ": " + Hexa(BytesDe(caso.operacao)) + "\n";
  ComparaComGolden("leiaute-comandos.hex", linhas);
}

TEST_F(CClienteLeiauteTest, SetCampoDe65535ComUmCaractereEsperaUmInteiro)
{
  Respostas({1});
  int resposta = 0;
  // In order: command 3, the field number 65535 widened without sign, the length 1, the character
  // 0x78, and command 0 from the Finaliza inside BytesDe.
  EXPECT_EQ(Hexa(BytesDe([&](CClienteLeiaute& c) { resposta = c.SetCampo(65535, "x"); })),
            "03 00 00 00 FF FF 00 00 01 00 00 00 78 00 00 00 00");
  EXPECT_EQ(resposta, 1);
}

TEST_F(CClienteLeiauteTest, RespostasVaoParaAsSaidasDoChamador)
{
  // Used up strictly in order: Comando14 takes one, Comando22 two, Comando24 three and Comando28
  // the last. A command that read one too many or too few would shift the values after it.
  Respostas({0x00012345, 0x00010002, 9, -5, 0x00010003, 11, 0x55});
  CClienteLeiaute cliente;
  WORD saida16 = 0;
  LONG saida32 = 0;
  EXPECT_EQ(cliente.Comando14(1, "a", saida16), 0x00012345);
  // The same reply serves twice: the result keeps 0x00012345 whole, while the 16-bit output keeps
  // its low half, 0x2345.
  EXPECT_EQ(saida16, 0x2345);
  EXPECT_EQ(cliente.Comando22(saida16), 9);
  // The output comes first, 0x00010002 cut to 2, and the result 9 second. Comando24 follows the
  // same order, with its 32-bit output before the 16-bit one.
  EXPECT_EQ(saida16, 2);
  EXPECT_EQ(cliente.Comando24(2, saida32, saida16), 11);
  EXPECT_EQ(saida32, -5);
  EXPECT_EQ(saida16, 3);
  // Command 5 answers 1 and reads nothing: the next reply is still there.
  EXPECT_EQ(cliente.Comando5(), 1);
  EXPECT_EQ(cliente.Comando28(), 0x55);
  // No more replies: 0, without waiting.
  EXPECT_EQ(cliente.Imprime(), 0);
}

TEST_F(CClienteLeiauteTest, ClienteOciosoNaoIniciaNemEscreve)
{
  {
    CClienteLeiaute ocioso;
    ocioso.FechaLeiaute();
    ocioso.Finaliza();
  }
  // Finaliza twice sends command 0 once.
  EXPECT_EQ(Hexa(BytesDe([](CClienteLeiaute& c) {
              // 0x17 is command 23 with the argument 1, then a single command 0, although BytesDe
              // calls Finaliza a second time.
              c.SetModo(1);
              c.Finaliza();
            })),
            "17 00 00 00 01 00 00 00 00 00 00 00");
  // The one start belongs to the client that sent a command; the idle one started none.
  EXPECT_EQ(Inicios(), 1);
}

TEST_F(CClienteLeiauteTest, FechaLeiauteEncerraEOComandoSeguinteIniciaOutroFilho)
{
  // FechaLeiaute sends command 10 and then command 0 itself, so the Finaliza in BytesDe adds
  // nothing.
  EXPECT_EQ(Hexa(BytesDe([](CClienteLeiaute& c) {
              c.NovaPagina();
              c.FechaLeiaute();
            })),
            "0C 00 00 00 0A 00 00 00 00 00 00 00");
  EXPECT_EQ(Hexa(BytesDe([](CClienteLeiaute& c) { c.NovaPagina(); })), "0C 00 00 00 00 00 00 00");
  EXPECT_EQ(Inicios(), 2);
}

// A program that is not there makes every call fail instead of pretending
// that the layout took the commands.
TEST_F(CClienteLeiauteTest, ProgramaAusenteDaFalhaEmCadaChamada)
{
  std::filesystem::remove(PastaPrograma() + "/Tesquel");
  CClienteLeiaute cliente;
  // Construction cannot fail, as the child is started by the first command; that is where a
  // missing program shows.
  EXPECT_FALSE(cliente.SetModo(1));
  EXPECT_FALSE(cliente.Inicializa("EMP", 1, 2, "PQ", "GPS"));
  EXPECT_EQ(cliente.AbreLeiaute("GPS"), 0);
  EXPECT_EQ(cliente.GetQuantidadeCampo(1), 0);
  EXPECT_EQ(cliente.Imprime(), 0);
  // Closing after failed starts must return quietly, since callers do it without looking at
  // earlier results.
  cliente.FechaLeiaute();
  cliente.Finaliza();
}

// Without SIGPIPE ignored, the first write after the child's end would end
// the program that prints.
TEST_F(CClienteLeiauteTest, FilhoQueMorreNoMeioDoDocumentoDaChamadaFalha)
{
  // This program exits at once without reading. With the signal back at its default, the test
  // would die here if the client did not guard its writes.
  std::filesystem::copy_file("/bin/true", PastaPrograma() + "/Tesquel", std::filesystem::copy_options::overwrite_existing);
  ::signal(SIGPIPE, SIG_DFL);
  CClienteLeiaute cliente;
  // This command waits for a reply, so it returns 0 once the child's end of the pipe is closed.
  EXPECT_EQ(cliente.AbreLeiaute("GPS"), 0);
  EXPECT_EQ(cliente.SetCampo(1, "x"), 0);
  EXPECT_FALSE(cliente.Visualiza(0));
  cliente.FechaLeiaute();
}

// A child that takes the command and never answers, or answers half of the
// integer, used to hold the program that prints for good: now the wait runs
// out, the reply is 0, the child is ended and the next command starts
// another.
TEST_F(CClienteLeiauteTest, FilhoQueNaoRespondeNoPrazoEEncerradoEOComandoSeguinteIniciaOutro)
{
  // Shortens the wait for a reply, so that it ends well within the 30-second limit further down.
  const VariavelAmbiente espera("TRAVESSOL_ESPERA_FILHO", "1");
  FilhoCala();
  const struct {
    const char* caso;
    std::string bytes;
  } casos[] = {{"sem resposta", ""}, {"metade de um inteiro", std::string("\x01\x00", 2)}};
  for (const auto& caso : casos) {
    RespostasEmBytes(caso.bytes);
    std::filesystem::remove(m_pasta.Caminho() + "/recebido");
    // The count of starts carries over from one case to the next, so the checks below are relative
    // to it.
    const int antes = Inicios();
    {
      std::filesystem::remove(m_pasta.Caminho() + "/conexao");
      CClienteLeiaute cliente;
      // The wait starts once the child is there, however slow the machine.
      ASSERT_TRUE(cliente.SetModo(1));
      ASSERT_EQ(Espera("conexao"), "1");
      int resposta = -1;
      DWORD erro = 0;
      // The call runs under a limit, so a client that waits forever fails the test and does not
      // hang it.
      ASSERT_TRUE(RetornaSozinha(
          [&] {
            resposta = cliente.AbreLeiaute("GPS");
            // Fetched right after the call and inside the same function, because the last error
            // belongs to the thread that made the call.
            erro = GetLastError();
          },
          std::chrono::seconds(30)))
          << caso.caso;
      EXPECT_EQ(resposta, 0) << caso.caso;
      EXPECT_EQ(erro, 1460u) << caso.caso;  // ERROR_TIMEOUT
      const std::vector<int> ids = IdsDosFilhos();
      ASSERT_EQ(ids.size(), static_cast<std::size_t>(antes + 1)) << caso.caso;
      // Returning 0 is not enough: the silent child must be gone too, or a late reply of its own
      // could be taken for the answer to a later command.
      EXPECT_TRUE(ProcessoSumiu(ids.back())) << caso.caso;
      EXPECT_TRUE(cliente.NovaPagina()) << caso.caso;
    }
    // Just the second child's bytes: command 12, then the command 0 that the client sent on going
    // out of scope, since no Finaliza is called here.
    EXPECT_EQ(Hexa(Recebido()), "0C 00 00 00 00 00 00 00") << caso.caso;
    EXPECT_EQ(Inicios(), antes + 2) << caso.caso;
  }
}

}  // namespace
