#include "com/OleAuto.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

// A BSTR block: the 32-bit byte length, the characters, then zero bytes up
// to a whole OLECHAR terminator: one more for an odd byte length, so a scan
// for the terminator by characters never leaves the block.
namespace {

constexpr std::size_t kPrefixo = sizeof(DWORD);
constexpr std::size_t kTerminador = sizeof(OLECHAR);
constexpr std::uint64_t kMaiorTamanho = 0xFFFFFFFFu;

std::atomic<LONG> g_vivos{0};

// Room for `tamanho` bytes, zeroed, copied from `origem` when there is one.
// Null when the length does not fit the 32-bit prefix or memory runs out.
BSTR Aloca(const void* origem, std::uint64_t tamanho)
{
  if (tamanho > kMaiorTamanho)
    return nullptr;
  const std::uint64_t enchimento = tamanho % sizeof(OLECHAR);
  auto* bloco = static_cast<BYTE*>(std::calloc(1, kPrefixo + tamanho + enchimento + kTerminador));
  if (bloco == nullptr)
    return nullptr;
  const DWORD prefixo = static_cast<DWORD>(tamanho);
  std::memcpy(bloco, &prefixo, kPrefixo);
  if (origem != nullptr && tamanho > 0)
    std::memcpy(bloco + kPrefixo, origem, tamanho);
  ++g_vivos;
  return reinterpret_cast<BSTR>(bloco + kPrefixo);
}

BYTE* Bloco(BSTR texto) { return reinterpret_cast<BYTE*>(texto) - kPrefixo; }

}  // namespace

BSTR SysAllocString(const OLECHAR* texto)
{
  if (texto == nullptr)
    return nullptr;
  std::uint64_t caracteres = 0;
  while (texto[caracteres] != u'\0')
    ++caracteres;
  return Aloca(texto, caracteres * sizeof(OLECHAR));
}

BSTR SysAllocStringLen(const OLECHAR* texto, UINT caracteres)
{
  return Aloca(texto, std::uint64_t{caracteres} * sizeof(OLECHAR));
}

BSTR SysAllocStringByteLen(const char* bytes, UINT tamanho) { return Aloca(bytes, tamanho); }

void SysFreeString(BSTR texto)
{
  if (texto == nullptr)
    return;
  std::free(Bloco(texto));
  --g_vivos;
}

UINT SysStringByteLen(BSTR texto)
{
  if (texto == nullptr)
    return 0;
  DWORD tamanho = 0;
  std::memcpy(&tamanho, Bloco(texto), kPrefixo);
  return tamanho;
}

UINT SysStringLen(BSTR texto) { return SysStringByteLen(texto) / sizeof(OLECHAR); }

LONG BstrsVivos() { return g_vivos.load(); }
