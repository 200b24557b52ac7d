// The SMTP client against a real server on this machine (aiosmtpd): the
// whole dialogue over STARTTLS with AUTH LOGIN, and each way it must refuse
// or fail instead of sending or hanging.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "AmbienteEmail.h"

namespace {

// Drives CSmtpEmail through whole and broken dialogues and checks both ends. A typical test starts
// a server, builds the client from its Config, calls Conecta, MailFrom, RcptTo, Data, EnviaTexto
// and FimDados in that order, and then compares what the server recorded, or the text FalhaDe
// caught. The last part swaps the real server for a scripted one on a loopback thread, which
// controls how replies are split into lines and pieces.
class CSmtpEmailTest : public AmbienteEmail {};

TEST_F(CSmtpEmailTest, DialogoCompletoSobreStartTlsComAuthLoginEntregaOTextoComPontosRestaurados)
{
  const auto servidor = Servidor(ServidorSmtp::ComUsuario("ana", "s3nh@"));
  CSmtpEmail smtp(Config(*servidor, AUTENTICACAO_BASE64, "ana", "s3nh@"));
  smtp.Conecta();
  EXPECT_TRUE(smtp.EstaConectado());
  EXPECT_TRUE(smtp.UsaTls());
  smtp.MailFrom("financeiro@exemplo.com.br");
  smtp.RcptTo("ana@exemplo.com.br");
  smtp.RcptTo("bia@exemplo.com.br");
  smtp.Data();
  // A line holding a single dot would end the message in SMTP, so the client has to double leading
  // dots and the server takes the extra one off. The text also ends without a line break: the
  // "\r\n" after "fim" in the expected message is added before the closing dot.
  smtp.EnviaTexto("Subject: Autorizacao\r\n\r\nPrimeira linha\r\n.\r\n.segunda com ponto\r\nfim");
  smtp.FimDados();
  smtp.Quit();

  const auto sessao = servidor->Sessao(1);
  EXPECT_EQ(sessao.at("tls"), "1");
  EXPECT_EQ(sessao.at("autenticado"), "1");
  EXPECT_EQ(sessao.at("de"), "financeiro@exemplo.com.br");
  EXPECT_EQ(sessao.at("para"), "ana@exemplo.com.br,bia@exemplo.com.br");
  EXPECT_EQ(sessao.at("apresentacao").substr(0, 4), "127.") << "EHLO carries the local address";
  EXPECT_EQ(servidor->Mensagem(1), "Subject: Autorizacao\r\n\r\nPrimeira linha\r\n.\r\n.segunda com ponto\r\nfim\r\n")
      << "lines that begin with a dot arrive whole and do not end the data early";
}

TEST_F(CSmtpEmailTest, SenhaErradaNaoDaAConexaoPorFeita)
{
  const auto servidor = Servidor(ServidorSmtp::ComUsuario("ana", "certa"));
  CSmtpEmail smtp(Config(*servidor, AUTENTICACAO_BASE64, "ana", "errada"));
  // This server answers a refused login late: the time limit ends the wait.
  smtp.SetTempoLimite(1000);
  // Any error will do here, because the wait may end by the server's refusal or by the time limit,
  // and their texts differ.
  EXPECT_NE(FalhaDe([&] { smtp.Conecta(); }), "<nada>");
  EXPECT_FALSE(smtp.EstaConectado());
}

TEST_F(CSmtpEmailTest, ServidorCujoCertificadoNaoConfereERecusadoAntesDeQualquerComando)
{
  for (const char* certificado : {"outro", "autoassinado"}) {
    SCOPED_TRACE(certificado);
    const auto servidor = Servidor(ServidorSmtp::ComUsuario("ana", "s3", "smtp", certificado));
    CSmtpEmail smtp(Config(*servidor, AUTENTICACAO_BASE64, "ana", "s3"));
    EXPECT_EQ(FalhaDe([&] { smtp.Conecta(); }), "Erro ao realizar SSL handshake");
    // A handshake that was started but failed must not count as TLS in use.
    EXPECT_FALSE(smtp.UsaTls());
    EXPECT_FALSE(smtp.EstaConectado());
  }
}

TEST_F(CSmtpEmailTest, ServidorMudoEsgotaOTempoEmVezDeBloquear)
{
  const auto servidor = Servidor(ServidorSmtp::SemUsuario("mudo"));
  CSmtpEmail smtp(Config(*servidor, AUTENTICACAO_NENHUMA));
  // Set before Conecta, which is where the client waits for a greeting that does not come.
  smtp.SetTempoLimite(300);
  EXPECT_EQ(FalhaDe([&] { smtp.Conecta(); }), "Erro na comunicação com o servidor SMTP");
}

TEST_F(CSmtpEmailTest, SemStartTlsASenhaSoVaiQuandoPermitidaParaUmServidorLocal)
{
  const auto servidor = Servidor(ServidorSmtp::ComUsuario("ana", "s3", "sem-tls"));
  {
    // The block destroys the refused client before the second one connects to the same server.
    CSmtpEmail smtp(Config(*servidor, AUTENTICACAO_BASE64, "ana", "s3"));
    EXPECT_EQ(FalhaDe([&] { smtp.Conecta(); }), "O servidor não oferece STARTTLS: a senha não é enviada sem criptografia");
  }
  CSmtpEmail smtp(Config(*servidor, AUTENTICACAO_BASE64, "ana", "s3"));
  // Has to come before Conecta, since the login is part of it. Without this call the same settings
  // end in the refusal tested above.
  smtp.PermiteAutenticacaoSemTls(true);
  smtp.Conecta();
  EXPECT_FALSE(smtp.UsaTls());
  smtp.MailFrom("financeiro@exemplo.com.br");
  smtp.RcptTo("ana@exemplo.com.br");
  smtp.Data();
  smtp.EnviaTexto("Subject: x\r\n\r\ncorpo");
  smtp.FimDados();
  smtp.Quit();
  EXPECT_EQ(servidor->Sessao(1).at("autenticado"), "1");
}

TEST_F(CSmtpEmailTest, RcptRecusadoLancaARespostaInteira)
{
  const auto servidor = Servidor(ServidorSmtp::SemUsuario());
  CSmtpEmail smtp(Config(*servidor, AUTENTICACAO_NENHUMA));
  smtp.Conecta();
  smtp.MailFrom("financeiro@exemplo.com.br");
  // The whole reply is the error text: basic code, extended code and the final line break.
  EXPECT_EQ(FalhaDe([&] { smtp.RcptTo("recusado@exemplo.com.br"); }), "550 5.1.1 Destinatario inexistente\r\n");
}

// DATA's reply went unread: after a 554 the text was taken by the server as
// commands, and a body line "RCPT TO:<...>" added a recipient.
TEST_F(CSmtpEmailTest, DataRecusadoEncerraASessaoEOTextoNaoChegaComoComandos)
{
  const auto servidor = Servidor(ServidorSmtp::SemUsuario("recusa-data"));
  CSmtpEmail smtp(Config(*servidor, AUTENTICACAO_NENHUMA));
  smtp.Conecta();
  smtp.MailFrom("financeiro@exemplo.com.br");
  smtp.RcptTo("ana@exemplo.com.br");
  EXPECT_EQ(FalhaDe([&] { smtp.Data(); }), "554 5.7.1 Mensagem recusada\r\n");
  EXPECT_FALSE(smtp.EstaConectado());
  // A caller that goes on regardless.
  smtp.EnviaTexto("RCPT TO:<intruso@exemplo.com.br>");
  EXPECT_EQ(FalhaDe([&] { smtp.FimDados(); }), "Erro na comunicação com o servidor SMTP");
  EXPECT_EQ(servidor->Destinatarios(), std::vector<std::string>{"ana@exemplo.com.br"});
}

// Each receive had the limit, not the step: a peer sending a byte every half
// second held a 1 s connection step for 40 s.
TEST_F(CSmtpEmailTest, PassoComPeerLentoTerminaNoPrazoDoPassoInteiro)
{
  for (const char* modo : {"lento", "lento-tls", "lento-aperto"}) {
    SCOPED_TRACE(modo);
    const auto servidor = Servidor(ServidorSmtp::SemUsuario(modo));
    CSmtpEmail smtp(Config(*servidor, AUTENTICACAO_NENHUMA));
    smtp.SetTempoLimite(1000);
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_NE(FalhaDe([&] { smtp.Conecta(); }), "<nada>");
    // The limit is 1 s for a step; 8 s leaves room for several steps and a busy machine, yet stays
    // far below the 40 s seen when the limit applied to each receive.
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(8));
    EXPECT_FALSE(smtp.EstaConectado());
  }
}

TEST_F(CSmtpEmailTest, EnderecoComQuebraDeLinhaERecusadoSemNadaEnviado)
{
  const auto servidor = Servidor(ServidorSmtp::SemUsuario());
  CSmtpEmail smtp(Config(*servidor, AUTENTICACAO_NENHUMA));
  smtp.Conecta();
  const std::string recusa = "Texto inválido no cabeçalho do e-mail (quebra de linha)";
  // Sent as it is, this address would close the angle bracket and put a second command on the next
  // line.
  EXPECT_EQ(FalhaDe([&] { smtp.MailFrom("a@exemplo.com.br>\r\nRCPT TO: <intruso@exemplo.com.br"); }), recusa);
  // The refusal leaves the session usable: the same connection goes on with a good address. The
  // second refusal, for a bare "\n" without "\r", behaves the same way, and the server ends up
  // with one recipient.
  smtp.MailFrom("financeiro@exemplo.com.br");
  EXPECT_EQ(FalhaDe([&] { smtp.RcptTo("b@exemplo.com.br\nDATA"); }), recusa);
  smtp.RcptTo("ana@exemplo.com.br");
  smtp.Data();
  smtp.EnviaTexto("Subject: x\r\n\r\ncorpo");
  smtp.FimDados();
  EXPECT_EQ(servidor->Sessao(1).at("para"), "ana@exemplo.com.br");
}

TEST_F(CSmtpEmailTest, MailFromSemConexaoLancaOTextoSimples)
{
  CConfigSmtp config;
  CSmtpEmail smtp(config);
  // This error is thrown as a plain const char*, so the test catches that type itself.
  try {
    smtp.MailFrom("a@exemplo.com.br");
    FAIL() << "nothing thrown";
  } catch (const char* texto) {
    EXPECT_STREQ(texto, "Não está conectado ao servidor");
  }
}

TEST_F(CSmtpEmailTest, ServidorInexistenteLancaErroDeConexao)
{
  CConfigSmtp config;
  config.SetServidor("127.0.0.1");
  config.SetPorta(1);
  CSmtpEmail smtp(config);
  EXPECT_EQ(FalhaDe([&] { smtp.Conecta(); }), "Erro conectando ao servidor");
}

}  // namespace

namespace {

// A scripted server on loopback: sends each reply in the pieces given,
// after reading one command line for every step but the greeting.
class ServidorRoteirizado {
public:
  // The port stays zero in the address, so bind picks a free one and getsockname reads it back for
  // Porta. The thread starts last because Atende uses the listening socket and the replies.
  explicit ServidorRoteirizado(std::vector<std::vector<std::string>> respostas) : m_respostas(std::move(respostas))
  {
    m_escuta = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    if (bind(m_escuta, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0 || listen(m_escuta, 1) != 0 ||
        getsockname(m_escuta, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0)
      throw std::runtime_error("servidor roteirizado");
    m_porta = ntohs(endereco.sin_port);
    m_linha = std::thread([this] { Atende(); });
  }
  // The shutdown wakes a thread still waiting in accept, and the join comes before close so the
  // descriptor is not closed under it. A thread waiting in recv is released when the client
  // disconnects, so declare the client after the server: it is then destroyed first.
  ~ServidorRoteirizado()
  {
    shutdown(m_escuta, SHUT_RDWR);
    m_linha.join();
    close(m_escuta);
  }
  int Porta() const { return m_porta; }
  // Not locked: read it once the last command has been answered, as the thread appends to it while
  // the dialogue runs.
  const std::vector<std::string>& Comandos() const { return m_comandos; }

private:
  void Atende()
  {
    const int conexao = accept(m_escuta, nullptr, nullptr);
    if (conexao < 0) return;
    // Outlives each step because one recv can bring several lines. If "corpo\r\n.\r\n" arrives at
    // once, one step takes "corpo" and leaves ".\r\n" for the next.
    std::string lidos;
    for (std::size_t passo = 0; passo < m_respostas.size(); ++passo) {
      if (passo > 0) {
        std::size_t fim;
        char bloco[512];
        while ((fim = lidos.find("\r\n")) == std::string::npos) {
          const ssize_t n = recv(conexao, bloco, sizeof bloco, 0);
          // A client that closed, or a read error, ends the script early; the commands read so far
          // stay recorded.
          if (n <= 0) return static_cast<void>(close(conexao));
          lidos.append(bloco, static_cast<std::size_t>(n));
        }
        m_comandos.push_back(lidos.substr(0, fim));
        lidos.erase(0, fim + 2);
      }
      for (const std::string& pedaco : m_respostas[passo]) {
        // MSG_NOSIGNAL turns a write to a closed client into an error return instead of a signal
        // that would end the test program.
        send(conexao, pedaco.data(), pedaco.size(), MSG_NOSIGNAL);
        // Without the pause TCP could join the pieces, and the client would see a split reply as
        // one.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
      }
    }
    close(conexao);
  }

  std::vector<std::vector<std::string>> m_respostas;
  std::vector<std::string> m_comandos;
  int m_escuta = -1;
  int m_porta = 0;
  std::thread m_linha;
};

TEST(CSmtpEmailRespostasTest, RespostaEmVariasLinhasEEmPedacosELidaInteiraAntesDoProximoComando)
{
  // Eight steps, the first being the greeting, make seven commands. "250-SIZE 100" and "0\r\n" cut
  // a line in the middle. A client that stopped at the first line of the RCPT reply would take the
  // second "250" as the answer to DATA, where 354 is due. No STARTTLS is offered, so the dialogue
  // stays readable as lines.
  ServidorRoteirizado servidor({
      {"220-mail.exemplo ESMTP\r\n", "220 pronto\r\n"},
      {"250-mail.exemplo\r\n250-SIZE 100", "0\r\n", "250 HELP\r\n"},
      {"250 2.1.0 ", "Ok\r\n"},
      {"250-2.1.5 Ok\r\n250 2.1.5 Ok de novo\r\n"},
      {"354 Fim com .\r\n"},
      {},  // the text: no reply
      {"250 Aceita\r\n"},
      {"221 Tchau\r\n"},
  });
  CConfigSmtp config;
  config.SetServidor("127.0.0.1");
  config.SetPorta(servidor.Porta());
  CSmtpEmail smtp(config);
  smtp.Conecta();
  smtp.MailFrom("a@exemplo.com.br");
  smtp.RcptTo("b@exemplo.com.br");
  smtp.Data();
  smtp.EnviaTexto("corpo");
  smtp.FimDados();
  smtp.Quit();
  smtp.Desconecta();
  ASSERT_EQ(servidor.Comandos().size(), 7u);
  // The expected text has 14 characters; taking 15 also catches anything that follows the address.
  EXPECT_EQ(servidor.Comandos()[0].substr(0, 15), "EHLO 127.0.0.1");
  EXPECT_EQ(servidor.Comandos()[1], "MAIL From: <a@exemplo.com.br>");
  EXPECT_EQ(servidor.Comandos()[2], "RCPT TO: <b@exemplo.com.br>");
  // EnviaTexto was given no line break, so "corpo" and "." as separate commands show that one was
  // added between them.
  EXPECT_EQ(servidor.Comandos()[4], "corpo");
  EXPECT_EQ(servidor.Comandos()[5], ".");
  EXPECT_EQ(servidor.Comandos()[6], "QUIT");
}

}  // namespace
