// A fixed-size record kept with its runs of zero bytes left out: most of a
// register's record is unused text and reserved space, so a map of many of
// them holds a fraction of their size. Expande gives back the same bytes.
//
//   std::string guardado = RegistroCompacto::Compacta(registro);
//   RegistroCompacto::Expande(guardado, &registro);
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace RegistroCompacto {

// Each piece: the zeros before it and its length (two bytes each), then its bytes.
namespace detalhe {

// Zero runs shorter than this stay inside a piece: its head costs more.
constexpr std::size_t ZEROS_MINIMOS = 8;

std::string Compacta(const unsigned char* bytes, std::size_t tamanho);
void Expande(std::string_view compacto, unsigned char* bytes, std::size_t tamanho);

}  // namespace detalhe

template <class Registro>
std::string Compacta(const Registro& registro)
{
  static_assert(std::is_trivially_copyable_v<Registro> && sizeof(Registro) <= UINT16_MAX);
  return detalhe::Compacta(reinterpret_cast<const unsigned char*>(&registro), sizeof(Registro));
}

template <class Registro>
void Expande(std::string_view compacto, Registro* registro)
{
  static_assert(std::is_trivially_copyable_v<Registro> && sizeof(Registro) <= UINT16_MAX);
  detalhe::Expande(compacto, reinterpret_cast<unsigned char*>(registro), sizeof(Registro));
}

}  // namespace RegistroCompacto
