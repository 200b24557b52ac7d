#include "com/AtivacaoLocal.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "com/CanalCliente.h"
#include "com/Marshal.h"
#include "com/PastaSockets.h"
#include "com/ServidorIniciado.h"
#include "com/SocketLocal.h"
#include "com/TravaArquivo.h"
#include "win32/Clock.h"
#include "win32/Registry.h"

namespace {

constexpr DWORD PRIMEIRA_PAUSA = 10;
constexpr DWORD MAIOR_PAUSA = 50;
// Starts of the program one activation may make.
constexpr int MAIS_INICIOS = 4;
// Hellos one activation may send: a server that was ending may drop a
// connection before answering it.
constexpr int TENTATIVAS_OLA = 3;

// An open registry key, closed at scope end.
class ChaveAberta {
 public:
  ~ChaveAberta()
  {
    if (chave != nullptr)
      RegCloseKey(chave);
  }
  HKEY chave = nullptr;
};

// The default value of LocalServer32; nothing when it is absent or empty.
std::optional<std::string> ProgramaDaClasse(REFCLSID clsid)
{
  const std::string subchave = "CLSID\\" + TextoDoGuid(clsid) + "\\LocalServer32";
  ChaveAberta aberta;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, subchave.c_str(), 0, KEY_QUERY_VALUE, &aberta.chave) != ERROR_SUCCESS)
    return std::nullopt;
  DWORD tipo = 0;
  DWORD tamanho = 0;
  if (RegQueryValueExA(aberta.chave, nullptr, nullptr, &tipo, nullptr, &tamanho) != ERROR_SUCCESS ||
      (tipo != REG_SZ && tipo != REG_EXPAND_SZ))
    return std::nullopt;
  std::vector<BYTE> dados(tamanho);
  if (RegQueryValueExA(aberta.chave, nullptr, nullptr, nullptr, dados.data(), &tamanho) != ERROR_SUCCESS)
    return std::nullopt;
  std::string programa(dados.begin(), dados.begin() + std::min<std::size_t>(tamanho, dados.size()));
  programa.erase(std::find(programa.begin(), programa.end(), '\0'), programa.end());
  if (programa.empty())
    return std::nullopt;
  return programa;
}

bool NinguemEscuta(int erro) { return erro == ENOENT || erro == ECONNREFUSED; }

HRESULT ResultadoDaConexao(int erro)
{
  if (erro == 0)
    return S_OK;
  return erro == EACCES || erro == EPERM ? E_ACCESSDENIED : RPC_E_SERVIDOR_INDISPONIVEL;
}

// Time left of the activation's wait, on the platform clock.
class PrazoDoServidor {
 public:
  bool Passou() const { return GetTickCount() - inicio_ >= ESPERA_SERVIDOR_LOCAL; }

 private:
  const DWORD inicio_ = GetTickCount();
};

// Pauses that double from PRIMEIRA_PAUSA up to MAIOR_PAUSA.
class Pausas {
 public:
  void Faz()
  {
    Sleep(pausa_);
    pausa_ = std::min(pausa_ * 2, MAIOR_PAUSA);
  }
  void Recomeca() { pausa_ = PRIMEIRA_PAUSA; }

 private:
  DWORD pausa_ = PRIMEIRA_PAUSA;
};

// With the start lock held: looks at the socket again and, while nobody
// listens, starts the program and waits until it listens or ends. One that
// ends without listening (it lost to a server started elsewhere, or ended
// with its last client before this one connected) is followed at once by
// another look and, when still nobody listens, by a new start.
HRESULT IniciaEConecta(const std::string& caminhoSocket, const std::string& programa, const PrazoDoServidor& prazo,
                       SocketLocal& socket)
{
  int erro = ConectaSocketLocal(caminhoSocket, socket);
  std::unique_ptr<ServidorIniciado> servidor;
  int inicios = 0;
  Pausas pausas;
  while (NinguemEscuta(erro) && !prazo.Passou()) {
    if (!servidor || servidor->Terminou()) {
      if (inicios == MAIS_INICIOS)
        break;
      if (ServidorIniciado::Inicia(programa, servidor) != ERROR_SUCCESS)
        return CO_E_SERVER_EXEC_FAILURE;
      ++inicios;
      pausas.Recomeca();
    }
    pausas.Faz();
    erro = ConectaSocketLocal(caminhoSocket, socket);
    if (NinguemEscuta(erro) && servidor->Terminou())
      erro = ConectaSocketLocal(caminhoSocket, socket);  // it may have lost to one that listens now
  }
  return ResultadoDaConexao(erro);
}

// Connects to the class's server, starting its program when nobody listens.
// Clients that find nobody take turns under a lock file beside the socket:
// the first starts the server and connects before the next one's turn, so
// the others' quick calls cannot end the server before it got there.
// Without turns, starts raced and lost to one another's servers and, while
// servers ended and started again under load, a client could use up its
// starts without finding one listening.
HRESULT ConectaOuInicia(const std::string& caminhoSocket, const std::string& programa, SocketLocal& socket)
{
  const int erro = ConectaSocketLocal(caminhoSocket, socket);
  if (!NinguemEscuta(erro))
    return ResultadoDaConexao(erro);
  const PrazoDoServidor prazo;
  Pausas pausas;
  do {
    const TravaArquivo vez(caminhoSocket + ".inicio", TravaArquivo::SemEsperar);
    if (vez.Ok())
      return IniciaEConecta(caminhoSocket, programa, prazo, socket);
    if (vez.Erro() != EWOULDBLOCK)
      return ResultadoDaConexao(vez.Erro());
    pausas.Faz();
  } while (!prazo.Passou());
  return RPC_E_SERVIDOR_INDISPONIVEL;
}

}  // namespace

bool TemProxy(std::span<const IID* const> interfaces)
{
  return std::any_of(interfaces.begin(), interfaces.end(),
                     [](const IID* iid) { return iid != nullptr && ProxyDe(*iid).has_value(); });
}

HRESULT AtivaServidorLocal(REFCLSID clsid, IUnknown* externo, std::span<const IID* const> interfaces,
                           IUnknown** objeto)
{
  *objeto = nullptr;
  if (externo != nullptr)
    return CLASS_E_NOAGGREGATION;
  const IID* iid = nullptr;
  std::optional<FabricaProxy> proxy;
  for (const IID* pedido : interfaces)
    if (pedido != nullptr && (proxy = ProxyDe(*pedido))) {
      iid = pedido;
      break;
    }
  if (!proxy)
    return E_NOINTERFACE;
  const std::optional<std::string> programa = ProgramaDaClasse(clsid);
  if (!programa)
    return REGDB_E_CLASSNOTREG;
  std::string caminhoSocket;
  if (const HRESULT resultado = CaminhoSocketDaClasse(clsid, caminhoSocket); FAILED(resultado))
    return resultado;
  std::unique_ptr<CanalCliente> canal;
  for (int tentativa = 1;; ++tentativa) {
    SocketLocal socket;
    if (const HRESULT resultado = ConectaOuInicia(caminhoSocket, *programa, socket); FAILED(resultado))
      return resultado;
    canal = std::make_unique<CanalCliente>(std::move(socket));
    const HRESULT ola = canal->Ola(clsid, *iid);
    if (SUCCEEDED(ola))
      break;
    if (ola != RPC_E_DISCONNECTED || tentativa == TENTATIVAS_OLA)
      return ola;
  }
  void* criado = nullptr;
  const HRESULT resultado = (*proxy)(std::move(canal), &criado);
  if (SUCCEEDED(resultado))
    *objeto = static_cast<IUnknown*>(criado);
  return resultado;
}
