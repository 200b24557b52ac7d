// vedrol-cliente: asks the report server for one report from the command
// line and shows what came back.
//
//   vedrol-cliente cCodigoRelatorio=22 bsEmpresa=EMP iDataInicial=01/03/2026 vValorInicial=123,45
//
// Prints "Resultado: 0x%08X", then "campo: antes -> depois" for each field
// the server changed, then "Arquivo: <path>" for each file written; what an
// answer means, when the user has to act on it, goes to standard error.
// Exit 0 for S_OK, 3 for a positive result (the report was not made), 1
// for a failure, 2 for a bad command line (DesfechoResultado.h).
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "CamposPedido.h"
#include "DesfechoResultado.h"
#include "com/Criacao.h"
#include "com/Inicializacao.h"
#include "servers/interfaces/IQVZR_Relatorio.h"
#include "servers/relatorio/MarshalRelatorio.h"
#include "win32/CodePage.h"
#include "win32/Crt.h"

namespace {

constexpr int SAIDA_USO = 2;

// The record's texts are freed however main ends.
class PedidoDoCliente {
 public:
  ~PedidoDoCliente() { LiberaTextos(pedido); }
  REG_VEDROLPS pedido{};
};

// COM for the main thread, for main's lifetime.
class ComDoCliente {
 public:
  ComDoCliente() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  ~ComDoCliente() { CoUninitialize(); }
  ComDoCliente(const ComDoCliente&) = delete;
  ComDoCliente& operator=(const ComDoCliente&) = delete;
};

// `problema` is the program's own text, `argumento` the command line's (UTF-8).
int Uso(const char* problema, std::string_view argumento)
{
  const std::string texto = Cp1252ParaUtf8(problema);
  std::fprintf(stderr, "vedrol-cliente: %s: %.*s\n", texto.c_str(), static_cast<int>(argumento.size()),
               argumento.data());
  std::fprintf(stderr, "uso: vedrol-cliente campo=valor ...\ncampos:");
  for (const CampoPedido& campo : CamposPedido())
    std::fprintf(stderr, " %s", campo.nome);
  std::fprintf(stderr, "\n");
  return SAIDA_USO;
}

void Imprime(const std::string& linha) { std::fprintf(stdout, "%s\n", linha.c_str()); }

// The client reads a few rows of the registry once. SQLite's reserves for a
// connection (lookaside slots, a first bulk of cache pages) are written
// through as it opens one, and would be most of the memory the client
// touches. Set before the library's first use.
void SemReservasDoSqlite()
{
  sqlite3_config(SQLITE_CONFIG_LOOKASIDE, 0, 0);
  sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
}

}  // namespace

int main(int argc, char** argv)
{
  SemReservasDoSqlite();
  PedidoDoCliente cliente;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argumento(argv[i]);
    const std::size_t igual = argumento.find('=');
    const CampoPedido* campo = igual == std::string_view::npos ? nullptr : CampoPorNome(argumento.substr(0, igual));
    if (campo == nullptr)
      return Uso("campo desconhecido", argumento);
    if (!PoeCampo(cliente.pedido, *campo, argumento.substr(igual + 1)))
      return Uso(MotivoDaRecusa(*campo, argumento.substr(igual + 1)).c_str(), argumento);
  }

  const ComDoCliente com;
  RegistraMarshalRelatorio();
  const std::vector<std::string> antes = ValoresDoPedido(cliente.pedido);
  IQVZR_Relatorio* relatorio = nullptr;
  HRESULT resultado = CoCreateInstance(CLSID_QVZR_Relatorio, nullptr, CLSCTX_LOCAL_SERVER, IID_IQVZR_Relatorio,
                                       reinterpret_cast<void**>(&relatorio));
  if (SUCCEEDED(resultado)) {
    resultado = relatorio->GeraRelatorio(&cliente.pedido);
    relatorio->Release();
  }
  Imprime(CrtFormat("Resultado: 0x%08X", static_cast<unsigned>(resultado)));
  for (const std::string& linha : CamposAlterados(antes, ValoresDoPedido(cliente.pedido)))
    Imprime(linha);
  for (const std::string& arquivo : ArquivosUltimaChamada())
    Imprime("Arquivo: " + Cp1252ParaUtf8(arquivo));
  const DesfechoCliente desfecho = DesfechoDoResultado(resultado, cliente.pedido);
  if (!desfecho.explicacao.empty())
    std::fprintf(stderr, "vedrol-cliente: %s\n", Cp1252ParaUtf8(desfecho.explicacao).c_str());
  return desfecho.saida;
}
