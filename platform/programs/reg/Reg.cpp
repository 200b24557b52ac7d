// reg: the registry command of the platform, over the registry store that

// TRAVESSOL_REGISTRO names. Scripts use it to set up a machine.
//
//   reg add "HKLM\SOFTWARE\Travessol" /v Relatorios /d "C:\Relatorios\" /f
//   reg add "HKLM\SOFTWARE\Travessol" /v Versao /t REG_DWORD /d 3 /f
//   reg query "HKLM\SOFTWARE\Travessol" /v Relatorios
//   reg delete "HKLM\SOFTWARE\Travessol" /v Relatorios /f
//
// Texts arrive from the terminal in UTF-8 and are stored in Windows-1252;
// what query prints goes back to UTF-8.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win32/ChaveAberta.h"
#include "win32/CodePage.h"
#include "win32/Registry.h"

namespace {

constexpr const char* USO =
    "uso: reg add <chave> [/v <nome> | /ve] [/t REG_SZ|REG_EXPAND_SZ|REG_DWORD] [/d <dados>] [/f]\n"
    "     reg query <chave> [/v <nome> | /ve]\n"
    "     reg delete <chave> [/v <nome> | /ve] [/f]\n";

// One parsed command line. An absent valor means the key itself, which differs from an empty one:
// "add" then only creates the key and "delete" removes it whole, while "query" reads the default
// value in both cases.
struct Pedido {
  std::string operacao;
  HKEY raiz = nullptr;
  std::string subchave;
  std::optional<std::string> valor;  // empty text: the default value
  DWORD tipo = REG_SZ;
  std::string dados;
};

// Accepts the short and the long name of a root, in exactly this spelling: "hklm" is not found.
std::optional<HKEY> RaizDe(std::string_view nome)
{
  struct Raiz { std::string_view curto, longo; HKEY chave; };
  const Raiz raizes[] = {
      {"HKLM", "HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
      {"HKCR", "HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
      {"HKCU", "HKEY_CURRENT_USER", HKEY_CURRENT_USER},
  };
  for (const Raiz& raiz : raizes)
    if (nome == raiz.curto || nome == raiz.longo)
      return raiz.chave;
  return std::nullopt;
}

std::optional<DWORD> TipoDe(std::string_view nome)
{
  if (nome == "REG_SZ") return REG_SZ;
  if (nome == "REG_EXPAND_SZ") return REG_EXPAND_SZ;
  if (nome == "REG_DWORD") return REG_DWORD;
  return std::nullopt;
}

// Gives nothing for a command line it does not understand, and main answers with the usage text.
// The operation's name is only copied here; main checks it.
std::optional<Pedido> LePedido(int argc, char** argv)
{
  if (argc < 3)
    return std::nullopt;
  Pedido pedido;
  pedido.operacao = argv[1];
  const std::string chave = Utf8ParaCp1252(argv[2]);
  const std::size_t barra = chave.find('\\');
  // For "HKLM\SOFTWARE\Travessol" barra is 4: "HKLM" is looked up as the root and the rest becomes
  // the subkey. Without a backslash the whole text is the root and the subkey stays empty.
  const std::optional<HKEY> raiz = RaizDe(std::string_view(chave).substr(0, barra));
  if (!raiz)
    return std::nullopt;
  pedido.raiz = *raiz;
  pedido.subchave = barra == std::string::npos ? std::string() : chave.substr(barra + 1);
  for (int i = 3; i < argc; ++i) {
    const std::string_view opcao = argv[i];
    // An option that lacks its argument fails this test, falls through to the last branch and is
    // refused.
    const bool temArgumento = i + 1 < argc;
    if (opcao == "/ve") {
      pedido.valor = std::string();
    } else if (opcao == "/f") {
      // never asks anyway
    } else if (opcao == "/v" && temArgumento) {
      // The next argument is taken whatever it looks like, so "/v /f" names a value "/f". When an
      // option is repeated, the last one counts.
      pedido.valor = Utf8ParaCp1252(argv[++i]);
    } else if (opcao == "/d" && temArgumento) {
      pedido.dados = Utf8ParaCp1252(argv[++i]);
    } else if (opcao == "/t" && temArgumento) {
      const std::optional<DWORD> tipo = TipoDe(argv[++i]);
      if (!tipo)
        return std::nullopt;
      pedido.tipo = *tipo;
    } else {
      return std::nullopt;
    }
  }
  return pedido;
}

// Prints the error and returns the exit status 1, so callers can report and leave in one
// statement.
int Falha(LONG erro, const char* oque)
{
  std::fprintf(stderr, "reg: %s: erro %d\n", oque, static_cast<int>(erro));
  return 1;
}

int Adiciona(const Pedido& pedido)
{
  HKEY criada = nullptr;
  // RegCreateKeyA opens the key when it already exists, so adding to an existing key takes the
  // same path.
  if (const LONG erro = RegCreateKeyA(pedido.raiz, pedido.subchave.c_str(), &criada); erro != ERROR_SUCCESS)
    return Falha(erro, "criando a chave");
  const ChaveAberta chave(criada);
  if (!pedido.valor)
    return 0;
  LONG erro;
  if (pedido.tipo == REG_DWORD) {
    char* fim = nullptr;
    // Base 0 lets the prefix choose: "16" and "0x10" are both sixteen, and "010" is eight.
    const unsigned long numero = std::strtoul(pedido.dados.c_str(), &fim, 0);
    // strtoul stops at the first character it cannot use, so "3x" is caught by what is left over.
    // An empty text leaves nothing over and needs its own test.
    if (pedido.dados.empty() || *fim != '\0' || numero > 0xFFFFFFFFul)
      return Falha(ERROR_INVALID_PARAMETER, "número inválido");
    const DWORD valor = static_cast<DWORD>(numero);
    erro = RegSetValueExA(chave.get(), pedido.valor->c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&valor),
                          sizeof valor);
  } else {
    // The size includes the terminating null: "abc" is stored as 4 bytes, and missing data as a
    // single null. REG_EXPAND_SZ text is stored here unexpanded.
    erro = RegSetValueExA(chave.get(), pedido.valor->c_str(), 0, pedido.tipo,
                          reinterpret_cast<const BYTE*>(pedido.dados.c_str()),
                          static_cast<DWORD>(pedido.dados.size() + 1));
  }
  return erro == ERROR_SUCCESS ? 0 : Falha(erro, "gravando o valor");
}

int Consulta(const Pedido& pedido)
{
  HKEY aberta = nullptr;
  if (const LONG erro = RegOpenKeyExA(pedido.raiz, pedido.subchave.c_str(), 0, KEY_READ, &aberta);
      erro != ERROR_SUCCESS)
    return Falha(erro, "abrindo a chave");
  const ChaveAberta chave(aberta);
  const std::string nome = pedido.valor.value_or(std::string());
  DWORD tipo = 0;
  DWORD tamanho = 0;
  if (const LONG erro = RegQueryValueExA(chave.get(), nome.c_str(), nullptr, &tipo, nullptr, &tamanho);
      erro != ERROR_SUCCESS)
    return Falha(erro, "lendo o valor");
  // The extra zero byte ends a text stored without its terminator, and keeps the buffer usable
  // when the value is empty.
  std::vector<BYTE> dados(tamanho + 1, 0);
  if (const LONG erro = RegQueryValueExA(chave.get(), nome.c_str(), nullptr, &tipo, dados.data(), &tamanho);
      erro != ERROR_SUCCESS)
    return Falha(erro, "lendo o valor");
  // A REG_DWORD of another size is not read as a number and goes to the text branch.
  if (tipo == REG_DWORD && tamanho == sizeof(DWORD)) {
    DWORD numero = 0;
    std::copy_n(dados.data(), sizeof numero, reinterpret_cast<BYTE*>(&numero));
    std::printf("%u\n", static_cast<unsigned>(numero));
  } else {
    std::printf("%s\n", Cp1252ParaUtf8(reinterpret_cast<const char*>(dados.data())).c_str());
  }
  return 0;
}

int Remove(const Pedido& pedido)
{
  // Without /v or /ve the key itself goes; with /ve valor is present but empty, and only the
  // default value is removed.
  if (!pedido.valor) {
    const LONG erro = RegDeleteKeyA(pedido.raiz, pedido.subchave.c_str());
    return erro == ERROR_SUCCESS ? 0 : Falha(erro, "removendo a chave");
  }
  HKEY aberta = nullptr;
  if (const LONG erro = RegOpenKeyExA(pedido.raiz, pedido.subchave.c_str(), 0, KEY_WRITE, &aberta);
      erro != ERROR_SUCCESS)
    return Falha(erro, "abrindo a chave");
  const ChaveAberta chave(aberta);
  const LONG erro = RegDeleteValueA(chave.get(), pedido.valor->c_str());
  return erro == ERROR_SUCCESS ? 0 : Falha(erro, "removendo o valor");
}

}  // namespace

// Ends with 0 on success, 1 when a registry call or the data fails and 2 when the command line is
// not understood, an unknown operation included.
int main(int argc, char** argv)
{
  const std::optional<Pedido> pedido = LePedido(argc, argv);
  if (!pedido) {
    std::fputs(USO, stderr);
    return 2;
  }
  if (pedido->operacao == "add")
    return Adiciona(*pedido);
  if (pedido->operacao == "query")
    return Consulta(*pedido);
  if (pedido->operacao == "delete")
    return Remove(*pedido);
  std::fputs(USO, stderr);
  return 2;
}
