/*
 * Checks how a command line becomes a server action and how a result becomes an exit status.
 * LinhaComandoDoProcesso joins the arguments into one line, and ProcuraPalavraChave looks for a
 * keyword at the end of that line; StatusDeSaida is tested apart.
 */
#include "reportserver/server/LinhaComandoServidor.h"

#include <gtest/gtest.h>

TEST(LinhaComandoServidor, PalavraChaveSoContaComoFimDaLinha)
{
  // A keyword counts, in either case, when it is the whole text after some slash or dash. A
  // trailing space or an extra letter is enough to spoil the match, and the server then just
  // starts.
  const struct {
    const char* linha;
    AcaoServidor acao;
  } casos[] = {
      {"/usr/bin/VEDROL /regserver", AcaoServidor::Registrar},
      {"/usr/bin/VEDROL -REGSERVER", AcaoServidor::Registrar},
      {"VEDROL -UnregServer", AcaoServidor::RemoverRegistro},
      {"VEDROL /unregserver", AcaoServidor::RemoverRegistro},
      {"VEDROL -Service", AcaoServidor::RegistrarServico},
      {"VEDROL", AcaoServidor::Iniciar},
      {"/usr/bin/VEDROL", AcaoServidor::Iniciar},
      {"VEDROL -RegServer /s", AcaoServidor::Iniciar},  // neither remainder is a keyword
      {"VEDROL -RegServer ", AcaoServidor::Iniciar},
      {"VEDROL RegServer", AcaoServidor::Iniciar},
      {"VEDROL -Services", AcaoServidor::Iniciar},
      {"VEDROL --RegServer", AcaoServidor::Registrar},  // the second dash leaves the keyword
      {"/opt/x-Service", AcaoServidor::RegistrarServico},  // the program path is scanned too
      {"", AcaoServidor::Iniciar},
      {"-", AcaoServidor::Iniciar},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(ProcuraPalavraChave(caso.linha), caso.acao) << caso.linha;
}

TEST(LinhaComandoServidor, LinhaDoProcessoJuntaOsArgumentosComoOWindowsOsDaria)
{
  const char* const argumentos[] = {"/opt/Meus Apps/VEDROL", "-RegServer"};
  EXPECT_EQ(LinhaComandoDoProcesso(2, argumentos), "\"/opt/Meus Apps/VEDROL\" -RegServer");
  EXPECT_EQ(ProcuraPalavraChave(LinhaComandoDoProcesso(2, argumentos)), AcaoServidor::Registrar);
  // The space makes the argument quoted, so what follows the dash is the two words and a closing
  // quote, which is no keyword.
  const char* const entreAspas[] = {"VEDROL", "-Reg Server"};
  EXPECT_EQ(ProcuraPalavraChave(LinhaComandoDoProcesso(2, entreAspas)), AcaoServidor::Iniciar);
}

// A failure such as 0x80040100 cut to its low byte read as success (0).
TEST(LinhaComandoServidor, FalhaComByteBaixoZeroNaoSaiComoSucesso)
{
  // The status is the low byte, except that a nonzero result whose low byte is zero gives 1.
  const struct {
    DWORD resultado;
    int status;
  } casos[] = {{0, 0}, {2, 2}, {0x80070005, 5}, {0x80040100, 1}, {0x100, 1}};
  for (const auto& caso : casos)
    EXPECT_EQ(StatusDeSaida(caso.resultado), caso.status) << std::hex << caso.resultado;
}
