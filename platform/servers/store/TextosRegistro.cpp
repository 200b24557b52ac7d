#include "servers/store/TextosRegistro.h"

#include <cstring>
#include <limits>

#include "com/Handles.h"
#include "com/OleAuto.h"
#include "win32/WinTypes.h"

// Encoding of the texts: per slot, a 32-bit little-endian count of UTF-16
// units (all ones for a null slot), then the units, little-endian.
namespace {

constexpr DWORD SLOT_NULO = std::numeric_limits<DWORD>::max();

void AcrescentaDword(std::string& destino, DWORD valor)
{
  for (int i = 0; i < 4; ++i)
    destino.push_back(static_cast<char>((valor >> (8 * i)) & 0xFF));
}

bool LeDword(std::string_view& origem, DWORD& valor)
{
  if (origem.size() < 4)
    return false;
  valor = 0;
  for (int i = 0; i < 4; ++i)
    valor |= static_cast<DWORD>(static_cast<BYTE>(origem[static_cast<std::size_t>(i)])) << (8 * i);
  origem.remove_prefix(4);
  return true;
}

BstrSlot SlotEm(const void* registro, std::size_t posicao)
{
  BstrSlot slot;
  std::memcpy(&slot, static_cast<const BYTE*>(registro) + posicao, sizeof slot);
  return slot;
}

// A new BSTR from the next encoded text; null for a null slot or a text cut
// short (a damaged blob loses the text, never the record).
BSTR ProximoTexto(std::string_view& textos)
{
  DWORD unidades = 0;
  if (!LeDword(textos, unidades) || unidades == SLOT_NULO || textos.size() / 2 < unidades)
    return nullptr;
  std::u16string texto(unidades, u'\0');
  for (DWORD i = 0; i < unidades; ++i)
    texto[i] = static_cast<char16_t>(static_cast<BYTE>(textos[2 * i]) | (static_cast<BYTE>(textos[2 * i + 1]) << 8));
  textos.remove_prefix(2 * static_cast<std::size_t>(unidades));
  return SysAllocStringLen(texto.data(), unidades);
}

}  // namespace

RegistroArmazenado SeparaTextos(const void* registro, std::size_t tamanho, std::span<const std::size_t> slots)
{
  RegistroArmazenado armazenado{std::string(static_cast<const char*>(registro), tamanho), std::string()};
  for (const std::size_t posicao : slots) {
    const BSTR texto = SlotEm(registro, posicao).Resolve();
    std::memset(armazenado.imagem.data() + posicao, 0, sizeof(BstrSlot));
    if (texto == nullptr) {
      AcrescentaDword(armazenado.textos, SLOT_NULO);
      continue;
    }
    const UINT unidades = SysStringLen(texto);
    AcrescentaDword(armazenado.textos, unidades);
    for (UINT i = 0; i < unidades; ++i) {
      armazenado.textos.push_back(static_cast<char>(texto[i] & 0xFF));
      armazenado.textos.push_back(static_cast<char>(texto[i] >> 8));
    }
  }
  return armazenado;
}

void ReanexaTextos(void* registro, std::size_t tamanho, std::span<const std::size_t> slots, std::string_view imagem,
                   std::string_view textos)
{
  CopiaImagem(registro, tamanho, imagem);
  for (const std::size_t posicao : slots) {
    BstrSlot slot{};
    slot.Guarda(ProximoTexto(textos));
    std::memcpy(static_cast<BYTE*>(registro) + posicao, &slot, sizeof slot);
  }
}

std::string_view BytesDoRegistro(const void* registro, std::size_t tamanho)
{
  return std::string_view(static_cast<const char*>(registro), tamanho);
}

void CopiaImagem(void* registro, std::size_t tamanho, std::string_view imagem)
{
  const std::size_t copiados = std::min(tamanho, imagem.size());
  if (copiados > 0)  // an empty blob's view may have no bytes at all: no null source for memcpy
    std::memcpy(registro, imagem.data(), copiados);
  std::memset(static_cast<BYTE*>(registro) + copiados, 0, tamanho - copiados);
}
