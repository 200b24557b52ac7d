/*
 * Checks what the user is told about a server's answer, at two levels. The first tests call
 * DesfechoDoResultado directly; the others run the real client as a child process against a test
 * report server, registered under a temporary registry and given a socket folder of its own.
 * Explanations are in code page 1252 but the client writes UTF-8 to standard error, so the process
 * tests convert the expected fragment before they search for it.
 */
#include "DesfechoResultado.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "com/Criacao.h"
#include "com/Guid.h"
#include "servers/interfaces/IQVZR_Relatorio.h"
#include "servers/relatorio/MarshalRelatorio.h"
#include "win32/CodePage.h"
#include "win32/Registry.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the client
// sees the variables set by the test.
extern char** environ;

namespace {

TEST(DesfechoResultado, SoSOkSaiComZeroEPositivosSaoAvisosExplicados)
{
  struct Caso {
    HRESULT resultado;
    int saida;
    const char* trecho;  // part of the explanation; "" when there is none
  };
  // 0x405FC has no wording of its own and shows the general warning, with the code padded to eight
  // digits. E_NOTIMPL names code 0 and E_INVALIDARG gets the general text because this overload
  // supplies a blank request that does have a company.
  const Caso casos[] = {
      {S_OK, SAIDA_SUCESSO, ""},
      {1, SAIDA_AVISO, "nada a imprimir"},
      {0x00040078, SAIDA_AVISO, "nada a imprimir"},
      {0x00040200, SAIDA_AVISO, "nada a imprimir"},
      {0x405E0, SAIDA_AVISO, "entrada desconhecida"},
      {0x405FC, SAIDA_AVISO, "0x000405FC"},
      {E_FAIL, SAIDA_FALHA, "falha 0x80004005 do servidor"},
      {E_NOTIMPL, SAIDA_FALHA, "não produz o código 0"},
      {E_INVALIDARG, SAIDA_FALHA, "pedido inválido"},
      {E_UNEXPECTED, SAIDA_FALHA, "registro de eventos"},
      {E_ACCESSDENIED, SAIDA_FALHA, "acesso negado"},
      {MakeHResult(0x80040154), SAIDA_FALHA, "VEDROL -RegServer"},
      {MakeHResult(0x800706BA), SAIDA_FALHA, "não está disponível"},
      {MakeHResult(0x80070003), SAIDA_FALHA, "Travessol\\Relatorios"},
      {MakeHResult(0x80070002), SAIDA_FALHA, "run `make run` or set TRAVESSOL_DADOS"},
      {MakeHResult(0x80070570), SAIDA_FALHA, "danificado ou não é um armazém deste sistema"},
      {MakeHResult(0x800706BB), SAIDA_FALHA, "recusou a conexão"},
  };
  for (const Caso& caso : casos) {
    const DesfechoCliente desfecho = DesfechoDoResultado(caso.resultado);
    EXPECT_EQ(desfecho.saida, caso.saida) << std::hex << caso.resultado;
    // The empty fragment needs an exact comparison, since find("") succeeds in any string.
    if (*caso.trecho == '\0')
      EXPECT_EQ(desfecho.explicacao, "") << std::hex << caso.resultado;
    else
      EXPECT_NE(desfecho.explicacao.find(caso.trecho), std::string::npos) << desfecho.explicacao;
  }
}

// E_INVALIDARG is worded from the request that was sent.
TEST(DesfechoResultado, ArgumentoInvalidoDizSeOPeriodoEstaInvertidoOuFaltaAEmpresa)
{
  struct Caso {
    const char* nome;
    WORD inicial, final, ocorreInicial, ocorreFinal;
    const char* trecho;
  };
  // Either pair of dates can be the reversed one, as 200 to 100 is in the first two cases. A final
  // date of 0 leaves the period open, so 200 to 0 is not reversed.
  const Caso casos[] = {
      {"periodo invertido", 200, 100, 0, 0, "período invertido: a data inicial é posterior à final"},
      {"baixas invertidas", 0, 0, 200, 100, "período invertido: a data inicial é posterior à final"},
      {"sem fim", 200, 0, 0, 0, "pedido inválido"},
      {"em ordem", 100, 200, 100, 200, "pedido inválido"},
  };
  for (const Caso& caso : casos) {
    REG_VEDROLPS pedido{};
    // Without a company the last two cases would be answered with "empresa não informada" instead
    // of the general text.
    pedido.bsEmpresa.Guarda(SysAllocString(u"DEMO"));
    pedido.iDataInicial = caso.inicial;
    pedido.iDataFinal = caso.final;
    pedido.iDataOcorreInicial = caso.ocorreInicial;
    pedido.iDataOcorreFinal = caso.ocorreFinal;
    const DesfechoCliente desfecho = DesfechoDoResultado(E_INVALIDARG, pedido);
    EXPECT_EQ(desfecho.saida, SAIDA_FALHA) << caso.nome;
    EXPECT_NE(desfecho.explicacao.find(caso.trecho), std::string::npos) << caso.nome << ": " << desfecho.explicacao;
    pedido.bsEmpresa.Libera();
  }
  // A zeroed record has no company, and its period of 0 to 0 is not reversed, so the company is
  // what gets reported.
  REG_VEDROLPS pedido{};
  EXPECT_NE(DesfechoDoResultado(E_INVALIDARG, pedido).explicacao.find("empresa não informada"), std::string::npos);
  pedido.cCodigoRelatorio = 7;
  EXPECT_NE(DesfechoDoResultado(E_NOTIMPL, pedido).explicacao.find("código 7"), std::string::npos);
}

// The client run as a user runs it, against the test report server.
class ClienteDeLinhaDeComando : public ::testing::Test {
 protected:
  ClienteDeLinhaDeComando() : sockets_("TRAVESSOL_SOCKETS", (pasta_.Caminho() + "/soquetes").c_str())
  {
    HKEY chave = nullptr;
    const std::string subchave = "CLSID\\" + TextoDoGuid(CLSID_QVZR_Relatorio) + "\\LocalServer32";
    const std::string programa = SERVIDOR_RELATORIO_TESTE;
    EXPECT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, subchave.c_str(), &chave), ERROR_SUCCESS);
    // The null name writes the key's default value, where COM looks for the server's program. The
    // size counts the terminating zero, as REG_SZ data requires.
    RegSetValueExA(chave, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(programa.c_str()),
                   static_cast<DWORD>(programa.size() + 1));
    RegCloseKey(chave);
  }

  struct Execucao {
    // The client's own statuses run from 0 to 3, so -1 can't be mistaken for one; it stands for a
    // failed start, a timeout or an end by signal.
    int saida = -1;
    std::string erros;  // standard error, UTF-8
  };

  // Runs vedrol-cliente with the arguments; -1 when it did not end in 30 s.
  Execucao Executa(const std::vector<std::string>& argumentos)
  {
    const std::string arquivoErros = pasta_.Caminho() + "/erros.txt";
    std::vector<std::string> textos{VEDROL_CLIENTE};
    textos.insert(textos.end(), argumentos.begin(), argumentos.end());
    // These pointers lead into the strings of textos, which must not change until the spawn is
    // done. The list ends in a null pointer, and its first entry is the program's path, which the
    // client skips.
    std::vector<char*> argv;
    for (std::string& texto : textos)
      argv.push_back(texto.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, 1, "/dev/null", O_WRONLY, 0);
    // Truncating the file keeps the messages of an earlier run in the same test out of this one.
    posix_spawn_file_actions_addopen(&acoes, 2, arquivoErros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // posix_spawn returns the error number itself. After an error pid names no child, so the
    // function returns before any wait.
    const int erro = posix_spawn(&pid, VEDROL_CLIENTE, &acoes, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    Execucao execucao;
    if (erro != 0)
      return execucao;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int estado = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs, so the loop can watch the time
    // limit between naps of 10 ms.
    while (waitpid(pid, &estado, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > limite) {
        kill(pid, SIGKILL);
        // The killed child still has to be collected, or it would stay behind as a zombie.
        waitpid(pid, &estado, 0);
        return execucao;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // WEXITSTATUS has a meaning only for a process that exited by itself.
    execucao.saida = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    std::ostringstream erros;
    erros << std::ifstream(arquivoErros).rdbuf();
    execucao.erros = erros.str();
    return execucao;
  }

  // Members are built in this order: the folder must exist before sockets_ takes its path, and the
  // temporary registry before the constructor's body writes the server's key. They are destroyed
  // in reverse, so the folder goes last.
  PastaTemporaria pasta_;
  TemporaryRegistry registro_;
  VariavelAmbiente sockets_;
};

// An unknown entry (a positive answer) used to exit 0, as a report made.
TEST_F(ClienteDeLinhaDeComando, StatusDeSaidaSegueAResposta)
{
  struct Caso {
    const char* codigo;
    int saida;
    const char* trecho;  // of standard error
  };
  // The unknown field name ends the client with 2 while it reads its arguments, before it asks COM
  // for a server. The other rows depend on what the test server answers to each code.
  const Caso casos[] = {
      {"cCodigoRelatorio=1", 0, ""},
      {"cCodigoRelatorio=6", 3, "entrada desconhecida"},
      {"cCodigoRelatorio=7", 3, "nada a imprimir"},
      {"cCodigoRelatorio=5", 1, ""},
      {"cCodigoInexistente=5", 2, "campo desconhecido"},
  };
  for (const Caso& caso : casos) {
    const Execucao execucao = Executa({caso.codigo});
    EXPECT_EQ(execucao.saida, caso.saida) << caso.codigo;
    // An empty fragment matches any output, so for those rows the exit status alone decides.
    EXPECT_NE(execucao.erros.find(Cp1252ParaUtf8(caso.trecho)), std::string::npos) << caso.codigo << ": " << execucao.erros;
  }
}

// A client the server would not serve waited with nothing said; it is
// refused at once and says why.
TEST_F(ClienteDeLinhaDeComando, RecusaDoServidorEFalhaExplicadaNaHora)
{
  // The limit has to be in the environment before CoCreateInstance, as that call may start the
  // server.
  const VariavelAmbiente porUsuario("TRAVESSOL_MAX_CONEXOES_USUARIO", "1");
  // Here the test process is a client too, so it registers the marshalling just as the client's
  // main does.
  RegistraMarshalRelatorio();
  IQVZR_Relatorio* ocupando = nullptr;  // this user's one connection
  ASSERT_EQ(CoCreateInstance(CLSID_QVZR_Relatorio, nullptr, CLSCTX_LOCAL_SERVER, IID_IQVZR_Relatorio,
                             reinterpret_cast<void**>(&ocupando)),
            S_OK);
  const auto inicio = std::chrono::steady_clock::now();
  const Execucao execucao = Executa({"cCodigoRelatorio=1"});
  // Ten seconds is well below the 30 that Executa allows, so a client that waited for a free place
  // would fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(10));
  EXPECT_EQ(execucao.saida, SAIDA_FALHA);
  EXPECT_NE(execucao.erros.find(Cp1252ParaUtf8("recusou a conexão")), std::string::npos) << execucao.erros;
  // Giving the connection back lets the next run succeed, which shows that the limit caused the
  // refusal.
  ocupando->Release();
  EXPECT_EQ(Executa({"cCodigoRelatorio=1"}).saida, SAIDA_SUCESSO);  // its place is free again
}

}  // namespace
