// Test fixture of the e-mail client: one test CA and its certificates for
// the whole suite (trusted through SSL_CERT_FILE), a temporary folder per
// test, a fixed clock, and the text of a thrown CQVEmailException.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ServidorSmtp.h"
#include "framework/CQVEmailException.h"
#include "framework/email/CSmtpEmail.h"
#include "win32/Clock.h"

class AmbienteEmail : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    s_pastaCertificados = std::make_unique<PastaTemporaria>();
    s_certificados = std::make_unique<CertificadosTeste>(s_pastaCertificados->Caminho());
  }
  static void TearDownTestSuite()
  {
    s_certificados.reset();
    s_pastaCertificados.reset();
  }

  std::unique_ptr<ServidorSmtp> Servidor(ServidorSmtp::Opcoes opcoes) const
  {
    return std::make_unique<ServidorSmtp>(m_pasta.Caminho(), opcoes, *s_certificados);
  }

  // Settings for the test server on this machine.
  static CConfigSmtp Config(const ServidorSmtp& servidor, int tipo, const char* usuario = "", const char* senha = "")
  {
    CConfigSmtp config;
    config.SetServidor("localhost");
    config.SetPorta(servidor.Porta());
    config.SetAutenticacao(tipo, usuario, senha);
    return config;
  }

  // The text of the CQVEmailException the action throws; "<nada>" when it
  // throws none.
  static std::string FalhaDe(const std::function<void()>& acao)
  {
    try {
      acao();
    } catch (CQVEmailException* e) {
      char texto[2048];
      const BOOL temTexto = e->GetErrorMessage(texto, sizeof texto);
      e->Delete();
      return temTexto ? texto : "";
    }
    return "<nada>";
  }

  PastaTemporaria m_pasta;
  RelogioVirtual m_relogio{SYSTEMTIME{2026, 3, 0, 5, 10, 30, 15, 0}};

  static inline std::unique_ptr<PastaTemporaria> s_pastaCertificados;
  static inline std::unique_ptr<CertificadosTeste> s_certificados;
};
