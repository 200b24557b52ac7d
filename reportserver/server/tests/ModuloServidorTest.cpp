/*
 * Checks the service module's answer to control codes, its limit on message length and the client
 * wait read from the environment, reading messages back by capturing the standard output.
 */
#include "reportserver/server/ModuloServidor.h"

#include <gtest/gtest.h>

#include <string>

#include "win32/tests/PastaTemporaria.h"

TEST(ModuloServidor, SoControleDesconhecidoRegistraBadServiceRequest)
{
  CServiceModule& modulo = ModuloServidor();
  ASSERT_FALSE(modulo.ModoServico());  // messages go to the standard output
  testing::internal::CaptureStdout();
  for (const DWORD controle : {SERVICE_CONTROL_PAUSE, SERVICE_CONTROL_CONTINUE, SERVICE_CONTROL_INTERROGATE,
                               SERVICE_CONTROL_SHUTDOWN, DWORD{128}})
    modulo.Handler(controle);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Bad service request\n");
}

TEST(ModuloServidor, MensagemCortadaEm255Caracteres)
{
  testing::internal::CaptureStdout();
  ModuloServidor().LogEvent(std::string(300, 'x'));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(255, 'x') + "\n");
}

TEST(ModuloServidor, EsperaPorCliente)
{
  // Only a whole number within the accepted range is taken: "0" stays 0, while "2x", "-1" and
  // "999999" fall back to 30, as an unset variable does.
  const struct {
    const char* valor;
    DWORD segundos;
  } casos[] = {{nullptr, 30}, {"", 30}, {"1", 1}, {"0", 0}, {"2x", 30}, {"-1", 30}, {"999999", 30}};
  for (const auto& caso : casos) {
    VariavelAmbiente espera("TRAVESSOL_ESPERA_CLIENTE", caso.valor);
    EXPECT_EQ(EsperaPorClienteSegundos(), caso.segundos) << (caso.valor ? caso.valor : "(null)");
  }
}
