// Test program: the child end of the pipe tests. In the folder named by
// FILHO_CANAL_PASTA it appends its process id to "inicios", writes every
// argument it got (index 0 first, one per line) to "argumentos" and the
// result of CCanalIpc::ConectaPai to "conexao" ("1" or "0"). Connected, it
// sends the bytes of the file "respostas" (when there is one), closes its
// write end, and writes everything it reads until the parent closes to
// "recebido". Each file appears whole (written aside and renamed).
// With a file "cala" in the folder it keeps its write end open (one more
// reply is waited for in vain); with "surdo" it reads nothing either.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/CCanalIpc.h"
#include "win32/ProcessoAtual.h"

namespace {

void GravaArquivo(const std::string& caminho, const std::string& bytes)
{
  const std::string provisorio = caminho + ".parcial";
  std::ofstream(provisorio, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::rename(provisorio.c_str(), caminho.c_str());
}

void AnotaInicio(const std::string& pasta)
{
  const std::string linha = std::to_string(::getpid()) + "\n";
  const int arquivo = ::open((pasta + "/inicios").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (arquivo >= 0) {
    [[maybe_unused]] const ssize_t escritos = ::write(arquivo, linha.data(), linha.size());
    ::close(arquivo);
  }
}

// The handle of the write end named by the "-pipe:" argument.
HANDLE EscritaDosArgumentos()
{
  for (const std::string& argumento : ArgumentosProcessoAtual()) {
    unsigned leitura = 0;
    unsigned escrita = 0;
    if (std::sscanf(argumento.c_str(), "-pipe:%x;%x", &leitura, &escrita) == 2)
      return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(escrita));
  }
  return nullptr;
}

}  // namespace

int main()
{
  const char* variavel = std::getenv("FILHO_CANAL_PASTA");
  if (variavel == nullptr)
    return 1;
  const std::string pasta = variavel;
  AnotaInicio(pasta);
  std::string argumentos;
  for (const std::string& argumento : ArgumentosProcessoAtual())
    argumentos += argumento + "\n";
  GravaArquivo(pasta + "/argumentos", argumentos);

  CCanalIpc canal;
  const BOOL conectado = canal.ConectaPai();
  GravaArquivo(pasta + "/conexao", conectado ? "1" : "0");
  if (!conectado)
    return 0;

  std::ifstream arquivoRespostas(pasta + "/respostas", std::ios::binary);
  const std::string respostas{std::istreambuf_iterator<char>(arquivoRespostas), std::istreambuf_iterator<char>()};
  if (!respostas.empty())
    canal.Escreve(respostas.data(), static_cast<DWORD>(respostas.size()));
  if (std::filesystem::exists(pasta + "/surdo"))
    while (true)
      ::pause();
  // No more replies: a client that reads one more gets the end, not a wait.
  if (!std::filesystem::exists(pasta + "/cala"))
    CloseHandle(EscritaDosArgumentos());

  std::string recebido;
  char byte = 0;
  while (canal.Le(&byte, 1))
    recebido += byte;
  GravaArquivo(pasta + "/recebido", recebido);
  // The write handle was closed behind the channel's back: leave at once.
  ::_exit(0);
}
