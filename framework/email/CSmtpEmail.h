// CSmtpEmail: an SMTP client over a blocking socket, switching to TLS
// (verified against the system's trusted certificates and the server's
// name) when the server offers STARTTLS, and authenticating with AUTH LOGIN
// when the settings ask for it. Each step throws on an unexpected reply:
// a heap CQVEmailException (the catcher deletes it) with the reply as text.
//
//   CSmtpEmail smtp(config.GetSmtp());
//   smtp.Conecta();
//   smtp.MailFrom(config.GetEmail());
//   smtp.RcptTo("ana@exemplo.com.br");
//   smtp.Data();
//   smtp.EnviaTexto(texto);
//   smtp.FimDados();
//   smtp.Quit();
#pragma once

#include <openssl/ssl.h>

#include "framework/CStringEx.h"
#include "framework/email/ConfigEmail.h"
#include "framework/email/LeitorRespostaSmtp.h"
#include "framework/email/PrazoEtapa.h"
#include "mfc/CSocket.h"

class CMensagemEmail;
class CAnexoEmail;

class CSmtpEmail : public CConfigSmtp {
public:
  explicit CSmtpEmail(const CConfigSmtp& config);
  ~CSmtpEmail() override;
  CSmtpEmail(const CSmtpEmail&) = delete;
  CSmtpEmail& operator=(const CSmtpEmail&) = delete;

  // Connection, greeting, EHLO/HELO, STARTTLS and authentication.
  void Conecta();
  // Throws the plain C string "Não está conectado ao servidor" when not
  // connected. Addresses holding CR, LF or NUL are refused.
  void MailFrom(const char* endereco);
  void RcptTo(const char* endereco);
  // The reply must begin with "354"; any other ends the session (QUIT and
  // disconnection) before the server's reply is thrown, so no text that
  // follows can reach the server as commands.
  void Data();
  // The text and CR LF, a "." opening a line doubled; no reply is read.
  void EnviaTexto(const char* texto);
  void FimDados();
  void Quit();
  void Desconecta();

  // The message as MIME, from MAIL FROM to QUIT.
  void EnviaMensagem(const CMensagemEmail& mensagem);
  void EnviaAnexo(const CAnexoEmail& anexo);

  // The bytes over TLS when it is on; bytes sent or received, 0 when the
  // peer closed, negative on error or at the time limit. Each call is a
  // step of its own.
  int Envia(const void* dados, int tamanho);
  int Recebe(void* destino, int maximo);
  // The text and CR LF; with `leResposta`, the whole reply (every line of a
  // multi-line one), empty when the receive failed. One step.
  CStringEx ExecutaComando(const char* texto, bool leResposta);

  // Authentication without TLS is refused; a caller may allow it for a
  // relay on this machine (the server a loopback address or "localhost").
  void PermiteAutenticacaoSemTls(bool permite) { m_autenticaSemTls = permite; }
  // Longest time a step may take, however the server's bytes arrive (60 s
  // by default). Conecta is one step; so is each command with its reply.
  void SetTempoLimite(DWORD milissegundos) { m_prazo.SetLimite(milissegundos); }

  bool EstaConectado() const { return m_conectado; }
  bool UsaTls() const { return m_tls != nullptr; }

private:
  void IniciaTls();
  void LiberaTls();
  // Within the step under way: the text in pieces and CR LF, then the reply.
  CStringEx Comando(const char* texto, bool leResposta);
  int EnviaNaEtapa(const void* dados, int tamanho);
  int RecebeNaEtapa(void* destino, int maximo);
  // The reply read, `maximoPorLeitura` bytes at a time, until its last line
  // ("ddd " + text + CR LF); empty when a receive failed (`resultado` then
  // holds its result: 0 when the peer closed, negative on error or at the
  // end of the step's time).
  CStringEx LeResposta(int maximoPorLeitura, int& resultado);
  // The reply must begin with the code.
  CStringEx Espera(const CStringEx& resposta, const char* codigo) const;
  void Autentica();
  bool ServidorLocal() const;
  // Throws when a text meant for one line of the dialogue holds CR or LF.
  static void ConfereTextoLinha(const char* texto);

  CSocket m_socket;
  PrazoEtapa m_prazo{m_socket};
  LeitorRespostaSmtp m_leitor;
  SSL* m_tls = nullptr;
  bool m_conectado = false;
  bool m_autenticaSemTls = false;
};
