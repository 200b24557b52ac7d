// Test support: the SMTP peer (servidor_smtp.py over aiosmtpd, on
// 127.0.0.1 with STARTTLS and AUTH LOGIN, or a silent one), the test
// certificates it presents, and the reading of a received message by
// Python's own MIME parser.
//
//   CertificadosTeste certificados(pasta);           // SSL_CERT_FILE = the test CA
//   ServidorSmtp servidor(pasta, ServidorSmtp::ComUsuario("ana", "s3"), certificados);
//   ... connect to "localhost", servidor.Porta() ...
//   std::string bruta = servidor.Mensagem(1);
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "platform/win32/tests/PastaTemporaria.h"

// A test CA trusted through SSL_CERT_FILE for the life of the object, and
// certificates signed by it: "localhost" (names localhost and 127.0.0.1),
// "outro" (names outro.exemplo only); "autoassinado" is a self-signed
// localhost certificate.
class CertificadosTeste {
public:
  explicit CertificadosTeste(const std::string& pasta);
  std::string Certificado(const std::string& nome) const { return m_pasta + "/" + nome + ".pem"; }
  std::string Chave(const std::string& nome) const { return m_pasta + "/" + nome + ".key"; }

private:
  std::string m_pasta;
  VariavelAmbiente m_confiaveis;
};

class ServidorSmtp {
public:
  struct Opcoes {
    // "sem-tls": no STARTTLS; "recusa-data": DATA answered 554; "mudo":
    // accepts and never answers; "lento", "lento-tls", "lento-aperto": one
    // byte every half second of the greeting, of the reply to EHLO over TLS,
    // of the TLS handshake.
    std::string modo = "smtp";
    std::string certificado = "localhost";
    std::string usuario;  // empty: no authentication asked
    std::string senha;
  };
  static Opcoes ComUsuario(std::string usuario, std::string senha, std::string modo = "smtp", std::string certificado = "localhost")
  {
    return Opcoes{std::move(modo), std::move(certificado), std::move(usuario), std::move(senha)};
  }
  static Opcoes SemUsuario(std::string modo = "smtp") { return Opcoes{std::move(modo), "localhost", "", ""}; }
  ServidorSmtp(const std::string& pasta, const Opcoes& opcoes, const CertificadosTeste& certificados);
  ~ServidorSmtp();
  ServidorSmtp(const ServidorSmtp&) = delete;
  ServidorSmtp& operator=(const ServidorSmtp&) = delete;

  int Porta() const { return m_porta; }
  // The bytes of the n-th message received (from 1); empty when none.
  std::string Mensagem(int n) const;
  // Its envelope and session: de, para, tls, autenticado, apresentacao.
  std::map<std::string, std::string> Sessao(int n) const;
  // Every address the server took in RCPT, in order.
  std::vector<std::string> Destinatarios() const;

private:
  std::string m_saida;
  pid_t m_processo = -1;
  int m_porta = 0;
};

// The lines le_mensagem.py prints for the message file.
std::vector<std::string> LeMensagemPython(const std::string& arquivo);
