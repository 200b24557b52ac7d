/*
 * Speaks the client side of SMTP over one socket, in plain text at first and through OpenSSL once
 * STARTTLS is accepted. Conecta comes first, then sender, recipients, Data, the text, FimDados and
 * Quit. Commands such as MailFrom go through ExecutaComando, which restarts the shared m_prazo;
 * Comando then sends, LeResposta gathers the reply in m_leitor, and Espera turns an unexpected
 * code into an exception. EnviaNaEtapa and RecebeNaEtapa pick TLS or the bare socket by whether
 * m_tls is set, so the layers above need not care.
 */
#include "framework/email/CSmtpEmail.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/Base64.h"
#include "framework/CQVEmailException.h"

namespace {

// Largest piece Comando hands over at once: a text of 5000 bytes goes out as 2048, 2048 and 904.
constexpr int TAMANHO_PEDACO = 2048;

constexpr char ERRO_COMUNICACAO[] = "Erro na comunicação com o servidor SMTP";

[[noreturn]] void Falha(const char* texto) { throw new CQVEmailException(texto); }

bool EnderecoIp(const char* servidor)
{
  // Sized for IPv6, the larger of the two address forms inet_pton writes here.
  unsigned char endereco[sizeof(in6_addr)];
  return inet_pton(AF_INET, servidor, endereco) == 1 || inet_pton(AF_INET6, servidor, endereco) == 1;
}

// The text with every "." that opens a line doubled.
std::string ComPontosDobrados(const char* texto)
{
  std::string saida;
  // Starts true because the text itself opens a line: without the doubling, a line holding only
  // "." would end the message early. "a\n.b" becomes "a\n..b", and the receiving server removes
  // the extra dot.
  bool inicioLinha = true;
  for (const char* c = texto; *c != '\0'; ++c) {
    if (inicioLinha && *c == '.') saida += '.';
    saida += *c;
    inicioLinha = *c == '\n';
  }
  return saida;
}

// Before each read or write of the TLS session on its socket: the time left
// of the step, or the operation fails when none is left.
long AntesDoSocket(BIO* bio, int operacao, const char*, std::size_t, int, long, int resultado, std::size_t*)
{
  // OpenSSL also calls this after each operation, with a return flag added to the code; those
  // calls and other operations keep their result unchanged.
  if (operacao != BIO_CB_READ && operacao != BIO_CB_WRITE) return resultado;
  auto* prazo = reinterpret_cast<PrazoEtapa*>(BIO_get_callback_arg(bio));
  // A negative answer before the operation makes OpenSSL give it up without touching the socket.
  return prazo->Aplica() ? resultado : -1;
}

}  // namespace

CSmtpEmail::CSmtpEmail(const CConfigSmtp& config) : CConfigSmtp(config) { AfxSocketInit(nullptr); }

CSmtpEmail::~CSmtpEmail() { Desconecta(); }

void CSmtpEmail::ConfereTextoLinha(const char* texto)
{
  // A line break inside an address would end the command there and turn the rest into a command of
  // its own.
  if (texto != nullptr && std::strpbrk(texto, "\r\n") != nullptr) Falha("Texto inválido no cabeçalho do e-mail (quebra de linha)");
}

void CSmtpEmail::Conecta()
{
  // The step starts once for the whole connection; the calls below use Comando rather than
  // ExecutaComando, which would restart the time at each command.
  m_prazo.Inicia();
  m_leitor.Limpa();
  if (!m_socket.Create()) Falha("Erro criando socket");
  if (!m_prazo.Aplica() || !m_socket.Connect(GetServidor(), static_cast<UINT>(GetPorta()))) Falha("Erro conectando ao servidor");

  int resultado = 0;
  // The server speaks first in SMTP, so this reply is read without a command being sent.
  const CStringEx saudacao = LeResposta(1023, resultado);
  if (resultado < 0) Falha(ERRO_COMUNICACAO);
  if (resultado == 0) Falha("A conexão com o servidor foi perdida");
  if (!saudacao.ComecaCom("220")) Falha(saudacao);

  CString endereco;
  UINT porta = 0;
  m_socket.GetSockName(endereco, porta);
  CString apresentacao;
  // AUTH is an extension that needs EHLO, so configured authentication forces EHLO even when the
  // greeting does not mention ESMTP.
  apresentacao.Format(saudacao.Find("ESMTP") >= 0 || GetTipoAutenticacao() != 0 ? "EHLO %s" : "HELO %s",
                      static_cast<const char*>(endereco));
  const CStringEx recursos = Espera(Comando(apresentacao, true), "250");
  if (recursos.Find("STARTTLS") >= 0) {
    Espera(Comando("STARTTLS", true), "220");
    IniciaTls();
    // What the server announced before TLS no longer counts, so the client must introduce itself
    // again on the encrypted session.
    Espera(Comando(apresentacao, true), "250");
  }
  if (GetTipoAutenticacao() != 0) Autentica();
  // Set only after every step has passed, as MailFrom relies on it.
  m_conectado = true;
}

void CSmtpEmail::Autentica()
{
  // Without TLS, both conditions are needed: the caller's permission and a server on this machine.
  if (m_tls == nullptr && !(m_autenticaSemTls && ServidorLocal()))
    Falha("O servidor não oferece STARTTLS: a senha não é enviada sem criptografia");
  // Only AUTENTICACAO_BASE64 encodes the user and password; any other nonzero type sends them as
  // they are.
  const bool base64 = GetTipoAutenticacao() == AUTENTICACAO_BASE64;
  // AUTH LOGIN asks for the user and then the password; servers word the
  // two prompts differently ("Username:", "User Name"), so their order
  // decides, not their text.
  Espera(Comando(base64 ? "AUTH LOGIN" : "AUTH LOGIN PLAIN", true), "334");
  Espera(Comando(base64 ? CodificaBase64(GetUsuario()) : GetUsuario(), true), "334");
  Espera(Comando(base64 ? CodificaBase64(GetSenha()) : GetSenha(), true), "235");
}

bool CSmtpEmail::ServidorLocal() const
{
  const CString& servidor = GetServidor();
  if (servidor.CompareNoCase("localhost") == 0 || servidor == "::1") return true;
  in_addr v4{};
  return inet_pton(AF_INET, servidor, &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

void CSmtpEmail::IniciaTls()
{
  OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS, nullptr);
  SSL_CTX* contexto = SSL_CTX_new(TLS_client_method());
  if (contexto == nullptr) Falha("Erro ao criar objeto de contexto SSL");
  // With this flag the handshake fails when the server's certificate does not verify.
  SSL_CTX_set_verify(contexto, SSL_VERIFY_PEER, nullptr);
  SSL_CTX_set_default_verify_paths(contexto);
  m_tls = SSL_new(contexto);
  // The session holds its own reference to the context, so this one can be dropped at once.
  SSL_CTX_free(contexto);
  if (m_tls == nullptr) Falha("Erro ao criar objeto de SSL");

  const char* servidor = GetServidor();
  const bool ip = EnderecoIp(servidor);
  // An IP address is compared with the certificate's address entries and a name with its host
  // names. The name is also sent in the handshake (SNI), which carries host names only, hence the
  // exception for addresses.
  const int nomeConferido = ip ? X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(m_tls), servidor) : SSL_set1_host(m_tls, servidor);
  if (nomeConferido != 1 || (!ip && SSL_set_tlsext_host_name(m_tls, servidor) != 1)) {
    LiberaTls();
    Falha("Erro ao criar objeto de SSL");
  }
  ULONG bloqueante = 0;
  // Event notification has to be cancelled first, because Winsock refuses to make a socket
  // blocking while it is active. Blocking mode matters since SSL_connect below is not retried.
  if (!m_socket.AsyncSelect(0)) {
    LiberaTls();
    Falha("Erro ao alterar socket para modo síncrono (1)");
  }
  if (ioctlsocket(m_socket.m_hSocket, FIONBIO_MODO, &bloqueante) != 0) {
    LiberaTls();
    Falha("Erro ao alterar socket para modo síncrono (2)");
  }
  if (SSL_set_fd(m_tls, m_socket.m_hSocket) == 0) {
    LiberaTls();
    Falha("Erro ao selecionar socket para SSL");
  }
  // SSL_set_fd uses one BIO for both directions, so the callback on the read side covers writes
  // too. It is set before the handshake so that the handshake also respects the time limit.
  BIO* bio = SSL_get_rbio(m_tls);
  BIO_set_callback_ex(bio, AntesDoSocket);
  BIO_set_callback_arg(bio, reinterpret_cast<char*>(&m_prazo));
  if (SSL_connect(m_tls) < 1) {
    LiberaTls();
    ERR_clear_error();
    Falha("Erro ao realizar SSL handshake");
  }
}

void CSmtpEmail::LiberaTls()
{
  if (m_tls == nullptr) return;
  SSL_free(m_tls);
  // The null pointer sends later traffic to the bare socket and keeps Desconecta from shutting
  // down a freed session.
  m_tls = nullptr;
}

void CSmtpEmail::Desconecta()
{
  m_leitor.Limpa();
  if (m_tls != nullptr) {
    // The close notice gets a step of its own.
    m_prazo.Inicia();
    // The close notice travels over the socket, so it must precede Close.
    SSL_shutdown(m_tls);
    LiberaTls();
    ERR_clear_error();
  }
  m_socket.Close();
  m_conectado = false;
}

void CSmtpEmail::MailFrom(const char* endereco)
{
  if (!m_conectado) throw "Não está conectado ao servidor";
  ConfereTextoLinha(endereco);
  CString comando;
  comando.Format("MAIL From: <%s>", endereco);
  Espera(ExecutaComando(comando, true), "250");
}

void CSmtpEmail::RcptTo(const char* endereco)
{
  ConfereTextoLinha(endereco);
  CString comando;
  comando.Format("RCPT TO: <%s>", endereco);
  Espera(ExecutaComando(comando, true), "250");
}

void CSmtpEmail::Data()
{
  const CStringEx resposta = ExecutaComando("DATA", true);
  if (resposta.ComecaCom("354")) return;
  // An empty reply means the receive failed, so there is no point in sending QUIT.
  if (!resposta.IsEmpty()) Comando("QUIT", true);
  Desconecta();
  // The reply cannot begin with "354" here, so this call always throws.
  Espera(resposta, "354");
}

// A null text counts as empty and still sends its CR LF.
void CSmtpEmail::EnviaTexto(const char* texto) { ExecutaComando(ComPontosDobrados(texto != nullptr ? texto : "").c_str(), false); }

// The lone dot goes straight to ExecutaComando, past the doubling in EnviaTexto, because here it
// must end the message.
void CSmtpEmail::FimDados() { Espera(ExecutaComando(".", true), "250"); }

// The reply is read but not checked; the socket stays open until Desconecta or the destructor.
void CSmtpEmail::Quit() { ExecutaComando("QUIT", true); }

int CSmtpEmail::Envia(const void* dados, int tamanho)
{
  m_prazo.Inicia();
  return EnviaNaEtapa(dados, tamanho);
}

int CSmtpEmail::Recebe(void* destino, int maximo)
{
  m_prazo.Inicia();
  return RecebeNaEtapa(destino, maximo);
}

int CSmtpEmail::EnviaNaEtapa(const void* dados, int tamanho)
{
  if (tamanho <= 0) return 0;
  // No time check is needed on this path, as AntesDoSocket makes it at each socket operation.
  if (m_tls != nullptr) return SSL_write(m_tls, dados, tamanho);
  if (!m_prazo.Aplica()) return SOCKET_ERROR;
  return m_socket.Send(dados, tamanho);
}

int CSmtpEmail::RecebeNaEtapa(void* destino, int maximo)
{
  if (m_tls != nullptr) {
    const int lidos = SSL_read(m_tls, destino, maximo);
    if (lidos > 0) return lidos;
    // SSL_get_error looks at the thread's error queue, so it must run before the queue is cleared.
    // A proper TLS close becomes 0, and everything else becomes -1.
    const int erro = SSL_get_error(m_tls, lidos);
    ERR_clear_error();
    return erro == SSL_ERROR_ZERO_RETURN ? 0 : -1;
  }
  if (!m_prazo.Aplica()) return SOCKET_ERROR;
  return m_socket.Receive(destino, maximo);
}

CStringEx CSmtpEmail::ExecutaComando(const char* texto, bool leResposta)
{
  m_prazo.Inicia();
  return Comando(texto, leResposta);
}

CStringEx CSmtpEmail::Comando(const char* texto, bool leResposta)
{
  const int tamanho = static_cast<int>(std::strlen(texto));
  for (int enviados = 0; enviados < tamanho; enviados += TAMANHO_PEDACO)
    EnviaNaEtapa(texto + enviados, std::min(TAMANHO_PEDACO, tamanho - enviados));
  EnviaNaEtapa("\r\n", 2);
  if (!leResposta) return {};
  int resultado = 0;
  return LeResposta(2047, resultado);
}

CStringEx CSmtpEmail::LeResposta(int maximoPorLeitura, int& resultado)
{
  std::string pedaco(static_cast<std::size_t>(maximoPorLeitura), '\0');
  while (!m_leitor.Completa()) {
    if (m_leitor.Excessiva()) {
      m_leitor.Limpa();
      resultado = -1;
      return {};
    }
    resultado = RecebeNaEtapa(pedaco.data(), maximoPorLeitura);
    if (resultado <= 0) {
      // Drops a partial reply so that its bytes do not end up in front of the next one.
      m_leitor.Limpa();
      return {};
    }
    m_leitor.Acrescenta(std::string_view(pedaco.data(), static_cast<std::size_t>(resultado)));
  }
  const std::string resposta = m_leitor.Retira();
  // On success the result is the size of the whole reply, not of the last read: "220-a\r\n" and
  // "220 b\r\n" arriving separately give 14.
  resultado = static_cast<int>(resposta.size());
  return CStringEx(CString(std::string_view(resposta)));
}

CStringEx CSmtpEmail::Espera(const CStringEx& resposta, const char* codigo) const
{
  // An empty reply has no server text to show, so a fixed message takes its place.
  if (resposta.IsEmpty()) Falha(ERRO_COMUNICACAO);
  if (!resposta.ComecaCom(codigo)) Falha(resposta);
  return resposta;
}
