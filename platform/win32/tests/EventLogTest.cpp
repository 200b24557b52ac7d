/*
 * Checks the event log calls through GravadorEventos, which collects the reported entries for the
 * tests to read back. A handle from RegisterEventSourceA carries the source name into each
 * ReportEventA until DeregisterEventSource ends it. An entry goes to the innermost recorder alive
 * when it is reported, not to the one alive when the source was opened. Refused calls must answer
 * null or false, set the last error where it is checked, and leave no entry.
 */
#include "win32/EventLog.h"

#include <gtest/gtest.h>

#include "win32/LastError.h"

namespace {

TEST(EventLog, EntradaComoFoiRelatada)
{
  GravadorEventos gravador;
  HANDLE const fonte = RegisterEventSourceA(nullptr, "Travessol");
  ASSERT_NE(fonte, nullptr);
  LPCSTR textos[] = {"\n\nErro instanciando servidor", "\nHR: 0x80040154 (Classe não registrada)\n"};
  const BYTE dados[] = {1, 2, 3};
  // The 2 and the 3 count the strings and the raw bytes; the null before them is the user, which
  // is why comUsuario is false below. The cast is needed because the parameter for the raw data is
  // not const.
  EXPECT_TRUE(ReportEventA(fonte, EVENTLOG_ERROR_TYPE, 7, 0x80040154u, nullptr, 2, 3, textos,
                           const_cast<BYTE*>(dados)));
  EXPECT_TRUE(DeregisterEventSource(fonte));

  // Read after the source was closed: the entries belong to the recorder and outlive the handle.
  const std::vector<EntradaEvento> entradas = gravador.Entradas();
  ASSERT_EQ(entradas.size(), 1u);
  const EntradaEvento& entrada = entradas[0];
  EXPECT_EQ(entrada.fonte, "Travessol");
  EXPECT_EQ(entrada.tipo, EVENTLOG_ERROR_TYPE);
  EXPECT_EQ(entrada.categoria, 7);
  EXPECT_EQ(entrada.idEvento, 0x80040154u);
  EXPECT_FALSE(entrada.comUsuario);
  ASSERT_EQ(entrada.textos.size(), 2u);
  EXPECT_EQ(entrada.textos[0], "\n\nErro instanciando servidor");
  EXPECT_EQ(entrada.textos[1], "\nHR: 0x80040154 (Classe n\xE3o registrada)\n");  // 1252 bytes kept
  EXPECT_EQ(entrada.dados, (std::vector<BYTE>{1, 2, 3}));
}

TEST(EventLog, AberturaRecusada)
{
  const struct {
    const char* nome;
    LPCSTR servidor;
    LPCSTR fonte;
    bool recusa;
    DWORD erro;
  } casos[] = {
      {"fonte nula", nullptr, nullptr, false, ERROR_INVALID_PARAMETER},
      {"fonte vazia", nullptr, "", false, ERROR_INVALID_PARAMETER},
      {"outra máquina", "SERVIDOR2", "Travessol", false, ERROR_INVALID_PARAMETER},
      {"log que o gravador recusa", nullptr, "Travessol", true, ERROR_ACCESS_DENIED},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // A recorder for each case, so a refusal set for one does not reach the next.
    GravadorEventos gravador;
    gravador.RecusaAbertura(caso.recusa);
    SetLastError(0);
    EXPECT_EQ(RegisterEventSourceA(caso.servidor, caso.fonte), nullptr);
    EXPECT_EQ(GetLastError(), caso.erro);
  }
  GravadorEventos gravador;
  HANDLE const local = RegisterEventSourceA("", "Travessol");  // empty name: this machine
  EXPECT_NE(local, nullptr);
  EXPECT_TRUE(DeregisterEventSource(local));
}

TEST(EventLog, HandleFechadoOuArgumentosFaltandoNaoEscrevem)
{
  GravadorEventos gravador;
  HANDLE const fonte = RegisterEventSourceA(nullptr, "Travessol");
  ASSERT_NE(fonte, nullptr);
  // The three reports below each announce more than they pass: two strings of which the second is
  // null, one string without an array, and four bytes without data.
  LPCSTR comNulo[] = {"a", nullptr};

  EXPECT_FALSE(ReportEventA(fonte, EVENTLOG_WARNING_TYPE, 0, 1, nullptr, 2, 0, comNulo, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(ReportEventA(fonte, EVENTLOG_WARNING_TYPE, 0, 1, nullptr, 1, 0, nullptr, nullptr));
  EXPECT_FALSE(ReportEventA(fonte, EVENTLOG_WARNING_TYPE, 0, 1, nullptr, 0, 4, nullptr, nullptr));

  EXPECT_TRUE(DeregisterEventSource(fonte));
  // A second close must fail like the later use of the closed handle. The last error was
  // ERROR_INVALID_PARAMETER before, so the new value shows that this call set it.
  EXPECT_FALSE(DeregisterEventSource(fonte));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(ReportEventA(fonte, EVENTLOG_WARNING_TYPE, 0, 1, nullptr, 0, 0, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(gravador.Entradas().empty());
}

TEST(EventLog, GravadoresAninhados)
{
  GravadorEventos externo;
  HANDLE const fonte = RegisterEventSourceA(nullptr, "Travessol");
  {
    GravadorEventos interno;
    // The source was opened under externo, yet the entry lands in interno.
    EXPECT_TRUE(ReportEventA(fonte, EVENTLOG_INFORMATION_TYPE, 0, 1, nullptr, 0, 0, nullptr, nullptr));
    EXPECT_EQ(interno.Entradas().size(), 1u);
  }
  EXPECT_TRUE(ReportEventA(fonte, EVENTLOG_INFORMATION_TYPE, 0, 2, nullptr, 0, 0, nullptr, nullptr));
  ASSERT_EQ(externo.Entradas().size(), 1u);
  // Event 2 as the sole entry shows that event 1 was not also copied to the outer recorder, and
  // that the outer one receives again once the inner is gone.
  EXPECT_EQ(externo.Entradas()[0].idEvento, 2u);
  DeregisterEventSource(fonte);
}

}  // namespace
