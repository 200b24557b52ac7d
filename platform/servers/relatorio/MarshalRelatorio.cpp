/*
 * Carries a GeraRelatorio call to another process and back. The proxy encodes the caller's record,
 * sends it through the channel and decodes the whole reply before it touches that record.
 * AtendeChamada decodes the call on the other side, runs the object and encodes the record again,
 * followed by the files written. Both directions share EscrevePedidoRelatorio and
 * LePedidoRelatorio, so a change to one needs its match in the other, in both processes.
 */
#include "servers/relatorio/MarshalRelatorio.h"

#include <array>
#include <cstring>
#include <memory>
#include <utility>

#include "com/BstrPtr.h"
#include "com/CanalCliente.h"
#include "com/Marshal.h"
#include "com/ObjetoCom.h"
#include "servers/interfaces/IQVZR_Relatorio.h"
#include "win32/ArquivosGerados.h"

namespace {

constexpr DWORD METODO_GERA_RELATORIO = 3;  // the interface slot
constexpr std::size_t QUANTOS_TEXTOS = std::size(TEXTOS_VEDROLPS);

thread_local std::vector<std::string> arquivosUltimaChamada;

// Measured on a throwaway record, because offsetof cannot take a member pointer held in a table.
std::size_t OffsetDoTexto(std::size_t indice)
{
  const REG_VEDROLPS modelo{};
  return static_cast<std::size_t>(reinterpret_cast<const BYTE*>(&(modelo.*TEXTOS_VEDROLPS[indice])) -
                                  reinterpret_cast<const BYTE*>(&modelo));
}

bool MesmoTexto(BSTR a, BSTR b)
{
  // Null and empty count as different texts, so a change from one to the other still reaches the
  // caller.
  if (a == nullptr || b == nullptr)
    return a == b;
  const UINT tamanho = SysStringByteLen(a);
  return tamanho == SysStringByteLen(b) && std::memcmp(a, b, tamanho) == 0;
}

// A new BSTR with the same bytes; null for null.
BSTR CopiaTexto(BSTR texto)
{
  // Copies by byte length, so zeros inside the text survive.
  return texto != nullptr ? SysAllocStringByteLen(reinterpret_cast<const char*>(texto), SysStringByteLen(texto))
                          : nullptr;
}

// Frees the record's texts when the scope ends, however it ends.
class TextosDoPedido {
 public:
  explicit TextosDoPedido(REG_VEDROLPS& pedido) : pedido_(pedido) {}
  ~TextosDoPedido() { LiberaTextos(pedido_); }
  TextosDoPedido(const TextosDoPedido&) = delete;
  TextosDoPedido& operator=(const TextosDoPedido&) = delete;

 private:
  // Must outlive this guard: AtendeChamada declares the record first, so it is destroyed last.
  REG_VEDROLPS& pedido_;
};

// The reply as the proxy reads it before touching the caller's record.
struct RespostaRelatorio {
  REG_VEDROLPS registro{};
  std::vector<std::string> arquivos;
  ~RespostaRelatorio() { LiberaTextos(registro); }
};

bool LeResposta(LeituraQuadro& leitura, RespostaRelatorio& resposta)
{
  if (!LePedidoRelatorio(leitura, resposta.registro))
    return false;
  DWORD quantos = 0;
  if (!leitura.U32(quantos))
    return false;
  // Nothing is reserved from the count, so one larger than the names sent just ends at the first
  // failed read.
  for (DWORD i = 0; i < quantos; ++i) {
    std::string arquivo;
    if (!leitura.Texto(arquivo))
      return false;
    resposta.arquivos.push_back(std::move(arquivo));
  }
  return leitura.Restante() == 0;
}

// Writes the reply into the caller's record: every field but the texts as
// they came, and each text that changed as a new BSTR.
void DevolveAoChamador(RespostaRelatorio& resposta, REG_VEDROLPS& pedido)
{
  // The caller's handles are set aside because the whole-record copy below would replace them with
  // the reply's, which RespostaRelatorio frees.
  std::array<BstrSlot, QUANTOS_TEXTOS> textosDoChamador;
  for (std::size_t i = 0; i < QUANTOS_TEXTOS; ++i)
    textosDoChamador[i] = pedido.*TEXTOS_VEDROLPS[i];
  REG_VEDROLPS devolvido = resposta.registro;
  for (std::size_t i = 0; i < QUANTOS_TEXTOS; ++i)
    devolvido.*TEXTOS_VEDROLPS[i] = textosDoChamador[i];
  pedido = devolvido;
  for (BstrSlot REG_VEDROLPS::* texto : TEXTOS_VEDROLPS) {
    const BSTR novo = (resposta.registro.*texto).Resolve();
    if (!MesmoTexto(novo, (pedido.*texto).Resolve()))
      (pedido.*texto).Guarda(CopiaTexto(novo));
  }
}

class ProxyRelatorio final : public ObjetoCom<ProxyRelatorio, IQVZR_Relatorio> {
 public:
  explicit ProxyRelatorio(std::unique_ptr<CanalCliente> canal) : canal_(std::move(canal)) {}
  static const IID& IidInterface() { return IID_IQVZR_Relatorio; }

  HRESULT GeraRelatorio(REG_VEDROLPS* pRegVEDROLps) override
  {
    // Cleared before any return, so a failed call cannot show the files of an earlier one.
    arquivosUltimaChamada.clear();
    if (pRegVEDROLps == nullptr)
      return E_POINTER;
    EscritaQuadro argumentos;
    EscrevePedidoRelatorio(argumentos, *pRegVEDROLps);
    std::vector<BYTE> saida;
    const HRESULT resultado = canal_->Chama(METODO_GERA_RELATORIO, argumentos.Dados(), saida);
    // AtendeChamada writes nothing when it refuses a call, so no bytes means there is only the
    // HRESULT to hand back.
    if (saida.empty())
      return resultado;
    LeituraQuadro leitura(saida);
    RespostaRelatorio resposta;
    if (!LeResposta(leitura, resposta))
      return RPC_X_BAD_STUB_DATA;
    // Done for a failing HRESULT too: the record comes back as the object left it.
    DevolveAoChamador(resposta, *pRegVEDROLps);
    arquivosUltimaChamada = std::move(resposta.arquivos);
    return resultado;
  }

 private:
  // The base destroys the object; the private destructor keeps other code from deleting it
  // directly.
  friend class ObjetoCom<ProxyRelatorio, IQVZR_Relatorio>;
  ~ProxyRelatorio() = default;

  std::unique_ptr<CanalCliente> canal_;
};

HRESULT CriaProxy(std::unique_ptr<CanalCliente> canal, void** objeto)
{
  *objeto = static_cast<IQVZR_Relatorio*>(new ProxyRelatorio(std::move(canal)));
  return S_OK;
}

HRESULT AtendeChamada(IUnknown* objeto, DWORD metodo, LeituraQuadro& argumentos, EscritaQuadro& saida)
{
  if (metodo != METODO_GERA_RELATORIO)
    return E_NOTIMPL;
  REG_VEDROLPS pedido{};
  const TextosDoPedido textos(pedido);  // from the moment they are read, refused call or not
  if (!LePedidoRelatorio(argumentos, pedido) || argumentos.Restante() != 0)
    return RPC_X_BAD_STUB_DATA;
  // Starts just before the call and is read after it, so it covers the object's work.
  const DiarioArquivosGerados diario;
  const HRESULT resultado = static_cast<IQVZR_Relatorio*>(objeto)->GeraRelatorio(&pedido);
  EscrevePedidoRelatorio(saida, pedido);
  saida.U32(static_cast<DWORD>(diario.Arquivos().size()));
  for (const std::string& arquivo : diario.Arquivos())
    saida.Texto(arquivo);
  return resultado;
}

}  // namespace

void RegistraMarshalRelatorio() { RegistraMarshal(IID_IQVZR_Relatorio, CriaProxy, AtendeChamada); }

// The reference is to this thread's own list, which its next GeraRelatorio clears; copy it to keep
// it.
const std::vector<std::string>& ArquivosUltimaChamada() { return arquivosUltimaChamada; }

void EscrevePedidoRelatorio(EscritaQuadro& escrita, const REG_VEDROLPS& pedido)
{
  // Zeroed first, so padding travels as zeros. A field added after cRelacionarContasFilial would
  // also travel as zero until the copy's bound moves.
  std::array<BYTE, sizeof(REG_VEDROLPS)> imagem{};
  std::memcpy(imagem.data(), &pedido, offsetof(REG_VEDROLPS, cRelacionarContasFilial) + 1);  // not the padding
  for (std::size_t i = 0; i < QUANTOS_TEXTOS; ++i) {
    // Counted from 1 so that 0 can mean null: with only the third text set, the slots hold 0, 0,
    // 3, 0 and so on. An empty text that is not null still gets its index.
    const DWORD indice = (pedido.*TEXTOS_VEDROLPS[i]).Resolve() != nullptr ? static_cast<DWORD>(i + 1) : 0;
    std::memcpy(imagem.data() + OffsetDoTexto(i), &indice, sizeof indice);
  }
  escrita.Bytes(imagem.data(), imagem.size());
  for (BstrSlot REG_VEDROLPS::* texto : TEXTOS_VEDROLPS)
    escrita.Bstr((pedido.*texto).Resolve());
}

bool LePedidoRelatorio(LeituraQuadro& leitura, REG_VEDROLPS& pedido)
{
  std::array<BYTE, sizeof(REG_VEDROLPS)> imagem{};
  if (!leitura.Bytes(imagem.data(), imagem.size()))
    return false;
  std::array<BstrPtr, QUANTOS_TEXTOS> textos;
  // A null text has length 0 and passes; 3 bytes are refused, 4 accepted.
  for (BstrPtr& texto : textos)
    if (!leitura.Bstr(texto) || SysStringByteLen(texto.get()) % sizeof(OLECHAR) != 0)
      return false;
  std::array<DWORD, QUANTOS_TEXTOS> indices{};
  for (std::size_t i = 0; i < QUANTOS_TEXTOS; ++i) {
    std::memcpy(&indices[i], imagem.data() + OffsetDoTexto(i), sizeof indices[i]);
    // Checked before use as a subscript: with eight texts, 9 would read past the end of `textos`.
    if (indices[i] > QUANTOS_TEXTOS)
      return false;
  }
  REG_VEDROLPS lido;
  std::memcpy(&lido, imagem.data(), imagem.size());
  for (BstrSlot REG_VEDROLPS::* texto : TEXTOS_VEDROLPS)
    lido.*texto = BstrSlot{};  // indices, not handles: never freed
  // Two slots may name the same text; each gets its own copy, so LiberaTextos frees each handle
  // once.
  for (std::size_t i = 0; i < QUANTOS_TEXTOS; ++i) {
    if (indices[i] == 0 || !textos[indices[i] - 1])
      continue;
    const BSTR copia = CopiaTexto(textos[indices[i] - 1].get());
    if (copia == nullptr) {
      LiberaTextos(lido);
      return false;
    }
    (lido.*TEXTOS_VEDROLPS[i]).Guarda(copia);
  }
  // Reached only when every copy succeeded; the new BSTRs now belong to `pedido`.
  pedido = lido;
  return true;
}
