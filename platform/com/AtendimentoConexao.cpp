/*
 * Serves one connection, frame by frame, until it closes or breaks the protocol. AtendeConexao
 * reads a frame, Responde turns it into a creation or a method call, and ObjetoDaConexao holds the
 * object and its stub between frames. A hello must therefore come before the calls, which
 * otherwise get E_UNEXPECTED.
 */
#include "com/AtendimentoConexao.h"

#include <optional>
#include <utility>

#include "com/AposResposta.h"
#include "com/Marshal.h"
#include "com/Quadros.h"

namespace {

// The connection's object and the stub of the interface it was made for.
class ObjetoDaConexao {
 public:
  ~ObjetoDaConexao() { Libera(); }

  bool Existe() const { return objeto_ != nullptr; }

  HRESULT Cria(REFCLSID clsidPedido, REFIID iid, REFCLSID clsid, const FabricaObjeto& fabrica)
  {
    if (Existe())
      return E_UNEXPECTED;
    if (clsidPedido != clsid)
      return REGDB_E_CLASSNOTREG;
    // Looked up before the factory runs, so no object is made that could not be called.
    std::optional<StubInterface> stub = StubDe(iid);
    if (!stub)
      return E_NOINTERFACE;
    void* criado = nullptr;
    HRESULT resultado = fabrica(nullptr, iid, &criado);
    // A factory that reports success without an object counts as a failure, so objeto_ is never
    // set to null under a success code.
    if (SUCCEEDED(resultado) && criado == nullptr)
      resultado = E_NOINTERFACE;
    if (FAILED(resultado))
      return resultado;
    objeto_ = static_cast<IUnknown*>(criado);
    stub_ = std::move(*stub);
    return resultado;
  }

  HRESULT Chama(DWORD metodo, LeituraQuadro& argumentos, EscritaQuadro& saida)
  {
    return Existe() ? stub_(objeto_, metodo, argumentos, saida) : E_UNEXPECTED;
  }

  void Libera()
  {
    // Cleared before Release, so a later call, or the destructor, cannot release it twice.
    IUnknown* const objeto = std::exchange(objeto_, nullptr);
    if (objeto == nullptr)
      return;
    try {
      objeto->Release();
    } catch (...) {
      // The object is gone either way; nothing to answer.
    }
  }

 private:
  IUnknown* objeto_ = nullptr;
  StubInterface stub_;
};

// The reply's HRESULT and data for one frame; false when the frame breaks
// the protocol.
bool Responde(const Quadro& pedido, REFCLSID clsid, const FabricaObjeto& fabrica, ObjetoDaConexao& objeto,
              HRESULT& resultado, EscritaQuadro& saida)
{
  LeituraQuadro leitura(pedido.dados);
  if (pedido.metodo == METODO_OLA) {
    CLSID clsidPedido{};
    IID iid{};
    if (!leitura.Guid(clsidPedido) || !leitura.Guid(iid))
      return false;
    resultado = objeto.Cria(clsidPedido, iid, clsid, fabrica);
    return true;
  }
  DWORD metodo = 0;
  // The method number comes first; the stub reads its arguments from the same reader, right after
  // it.
  if (!leitura.U32(metodo))
    return false;
  resultado = objeto.Chama(metodo, leitura, saida);
  return true;
}

}  // namespace

void AtendeConexao(SocketLocal& conexao, REFCLSID clsid, const FabricaObjeto& fabrica)
{
  ObjetoDaConexao objeto;
  Quadro pedido;
  while (RecebeQuadro(conexao, pedido, MAIOR_PEDIDO) == SocketLocal::Leitura::Completa) {
    conexao.TiraPrazo();  // the first frame came in time
    if (pedido.metodo == METODO_LIBERACAO) {
      // A release gets no reply, and the connection stays open for further frames.
      objeto.Libera();
      continue;
    }
    if (pedido.metodo != METODO_OLA && pedido.metodo != METODO_CHAMADA)
      return;
    // What the call leaves to free goes after its reply is sent.
    LiberacoesAposResposta liberacoes;
    HRESULT resultado = S_OK;
    EscritaQuadro saida;
    try {
      if (!Responde(pedido, clsid, fabrica, objeto, resultado, saida))
        return;
    } catch (...) {
      resultado = E_UNEXPECTED;
      // Drops whatever the call wrote before it threw, so the reply carries only the error code.
      saida = EscritaQuadro();
    }
    EscritaQuadro resposta;
    // The result always precedes the data, and the reply repeats the request's method and call id.
    resposta.I32(resultado);
    resposta.Bytes(saida.Dados().data(), saida.Dados().size());
    if (!EnviaQuadro(conexao, Quadro{pedido.metodo, pedido.idChamada, resposta.Solta()}))
      return;
  }
}
