/*
 * Runs the Python SMTP server as a child process and gives tests what it received. The
 * certificates are made first, with openssl commands, because the server is started with their
 * paths. The constructor returns only after the child has announced its port on a pipe; from then
 * on the two processes share just the output folder, whose files the reading methods open afresh
 * on each call. The destructor stops the child and reaps it.
 */
#include "ServidorSmtp.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {

// A full path, since posix_spawn does not search PATH.
constexpr char PYTHON[] = "/usr/bin/python3";

// The command goes through the shell as it stands, so the folder in it must have no blanks or
// shell characters. Its output is dropped; the exception carries the command instead.
void Executa(const std::string& comando)
{
  if (std::system((comando + " >/dev/null 2>&1").c_str()) != 0) throw std::runtime_error("falhou: " + comando);
}

// A file that cannot be opened gives an empty text, not an error; Mensagem relies on this for a
// message that never came.
std::string LeArquivo(const std::string& caminho)
{
  std::ifstream arquivo(caminho, std::ios::binary);
  std::ostringstream conteudo;
  conteudo << arquivo.rdbuf();
  return conteudo.str();
}

// The CA has to come first, because its key signs the certificates made after it.
std::string Certificados(const std::string& pasta)
{
  const std::string base = pasta + "/certificados";
  std::filesystem::create_directories(base);
  const std::string chaveEc = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
  Executa("openssl req -x509" + chaveEc + " -keyout " + base + "/ca.key -out " + base + "/ca.pem -days 2 -subj /CN=Travessol-Teste-CA");
  const auto assinado = [&](const std::string& nome, const std::string& nomes) {
    // The temporary stream closes at the end of the statement, so the extensions are on disk
    // before openssl reads them in the signing step.
    std::ofstream(base + "/" + nome + ".ext") << "subjectAltName=" << nomes << "\nbasicConstraints=CA:FALSE\n";
    Executa("openssl req" + chaveEc + " -keyout " + base + "/" + nome + ".key -out " + base + "/" + nome + ".csr -subj /CN=" + nome);
    Executa("openssl x509 -req -in " + base + "/" + nome + ".csr -CA " + base + "/ca.pem -CAkey " + base + "/ca.key -CAcreateserial -days 2 -out " +
            base + "/" + nome + ".pem -extfile " + base + "/" + nome + ".ext");
  };
  assinado("localhost", "DNS:localhost,IP:127.0.0.1");
  // Signed by the same CA, so for a client of "localhost" only the name is wrong; in
  // "autoassinado" the names are right and only the trust is missing.
  assinado("outro", "DNS:outro.exemplo");
  Executa("openssl req -x509" + chaveEc + " -keyout " + base + "/autoassinado.key -out " + base +
          "/autoassinado.pem -days 2 -subj /CN=localhost -addext subjectAltName=DNS:localhost,IP:127.0.0.1");
  return base;
}

}  // namespace

// The variable is set from m_pasta, so m_pasta must stay declared before m_confiaveis in the
// class.
CertificadosTeste::CertificadosTeste(const std::string& pasta)
    : m_pasta(Certificados(pasta)), m_confiaveis("SSL_CERT_FILE", (m_pasta + "/ca.pem").c_str())
{
}

ServidorSmtp::ServidorSmtp(const std::string& pasta, const Opcoes& opcoes, const CertificadosTeste& certificados)
    : m_saida(pasta + "/recebidas")
{
  std::filesystem::create_directories(m_saida);
  const std::string script = std::string(PASTA_SCRIPTS) + "/servidor_smtp.py";
  std::vector<std::string> argumentos = {PYTHON, script, "--modo", opcoes.modo, "--cert", certificados.Certificado(opcoes.certificado),
                                         "--chave", certificados.Chave(opcoes.certificado), "--saida", m_saida,
                                         "--usuario", opcoes.usuario, "--senha", opcoes.senha, "--limite", "120"};
  // These pointers lead into the strings of `argumentos`, which must not change or go away before
  // the spawn. The list ends with a null pointer, as posix_spawn requires.
  std::vector<char*> argv;
  for (std::string& argumento : argumentos) argv.push_back(argumento.data());
  argv.push_back(nullptr);

  int saida[2];
  // Close-on-exec keeps both original ends out of the child, which is left only with the copy made
  // on its standard output.
  if (pipe2(saida, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_adddup2(&acoes, saida[1], STDOUT_FILENO);
  // The server's own complaints (a refused handshake) go to a log of the test.
  posix_spawn_file_actions_addopen(&acoes, STDERR_FILENO, (m_saida + "/servidor.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int erro = posix_spawn(&m_processo, PYTHON, &acoes, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acoes);
  // With the parent's write end closed, a child that dies early ends the read at once instead of
  // leaving the loop to wait for its timeout.
  close(saida[1]);
  if (erro != 0) {
    close(saida[0]);
    throw std::runtime_error("posix_spawn");
  }
  // "PRONTO <porta>" within 30 seconds.
  std::string linha;
  pollfd espera{saida[0], POLLIN, 0};
  // The line may come in pieces, such as "PRON" and then the rest, so reading goes on until a line
  // end. The 30000 ms apply to each wait, not to the whole loop.
  while (linha.find('\n') == std::string::npos && poll(&espera, 1, 30000) == 1) {
    char c[64];
    const ssize_t n = read(saida[0], c, sizeof c);
    if (n <= 0) break;
    linha.append(c, static_cast<std::size_t>(n));
  }
  close(saida[0]);
  if (std::sscanf(linha.c_str(), "PRONTO %d", &m_porta) != 1) throw std::runtime_error("o servidor de teste não começou: " + linha);
}

ServidorSmtp::~ServidorSmtp()
{
  // A zero or negative id would make kill signal a whole group or every process it can reach.
  if (m_processo <= 0) return;
  kill(m_processo, SIGTERM);
  int estado = 0;
  // Allows about 5 seconds, 100 waits of 50 ms. Once this loop has reaped the child, the next
  // waitpid returns -1, not 0, so SIGKILL is sent only to one still running.
  for (int i = 0; i < 100 && waitpid(m_processo, &estado, WNOHANG) == 0; ++i) usleep(50000);
  if (waitpid(m_processo, &estado, WNOHANG) == 0) {
    kill(m_processo, SIGKILL);
    waitpid(m_processo, &estado, 0);
  }
}

std::string ServidorSmtp::Mensagem(int n) const { return LeArquivo(m_saida + "/mensagem-" + std::to_string(n) + ".eml"); }

std::map<std::string, std::string> ServidorSmtp::Sessao(int n) const
{
  std::map<std::string, std::string> sessao;
  std::istringstream linhas(LeArquivo(m_saida + "/mensagem-" + std::to_string(n) + ".sessao"));
  for (std::string linha; std::getline(linhas, linha);) {
    // Splits at the first "=", so a value may contain others; a line without one is skipped.
    const auto igual = linha.find('=');
    if (igual != std::string::npos) sessao[linha.substr(0, igual)] = linha.substr(igual + 1);
  }
  return sessao;
}

std::vector<std::string> ServidorSmtp::Destinatarios() const
{
  std::vector<std::string> enderecos;
  std::istringstream linhas(LeArquivo(m_saida + "/destinatarios.log"));
  for (std::string linha; std::getline(linhas, linha);) enderecos.push_back(linha);
  return enderecos;
}

// If the command cannot be started the list is empty, and the caller's expectations fail on that.
std::vector<std::string> LeMensagemPython(const std::string& arquivo)
{
  const std::string comando = std::string(PYTHON) + " " + PASTA_SCRIPTS + "/le_mensagem.py " + arquivo;
  std::vector<std::string> linhas;
  FILE* saida = popen(comando.c_str(), "r");
  if (saida == nullptr) return linhas;
  std::string texto;
  char bloco[4096];
  // Reads to the end before pclose, which waits for the program to finish.
  for (std::size_t n; (n = std::fread(bloco, 1, sizeof bloco, saida)) > 0;) texto.append(bloco, n);
  pclose(saida);
  std::istringstream fluxo(texto);
  for (std::string linha; std::getline(fluxo, linha);) linhas.push_back(linha);
  return linhas;
}
