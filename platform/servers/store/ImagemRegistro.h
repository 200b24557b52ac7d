// A record of the servers to and from its stored form: the string slots of
// each record kind (which travel as texts beside the image) and the typed
// conversions the store uses.
//
//   RegistroArmazenado guardado = ImagemDe(baixa);      // image + slot texts
//   tagREG_BAIXAPS lida = RegistroDe<tagREG_BAIXAPS>(guardado.imagem, guardado.textos);
//   // lida.texto holds a new BSTR: the reader owns it
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>

#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "servers/store/TextosRegistro.h"

// The offsets of a record kind's BSTR slots; none unless specialised.
template <class Registro>
struct SlotsDeTexto {
  static constexpr std::array<std::size_t, 0> posicoes{};
};
template <>
struct SlotsDeTexto<tagREG_BAIXAPS> {
  static constexpr std::array<std::size_t, 1> posicoes{offsetof(tagREG_BAIXAPS, texto)};
};
template <>
struct SlotsDeTexto<tagREG_RECIBOPS> {
  static constexpr std::array<std::size_t, 3> posicoes{offsetof(tagREG_RECIBOPS, textos),
                                                       offsetof(tagREG_RECIBOPS, textos) + sizeof(BstrSlot),
                                                       offsetof(tagREG_RECIBOPS, textos) + 2 * sizeof(BstrSlot)};
};
template <>
struct SlotsDeTexto<tagREG_CHEQUE_3PS> {
  static constexpr std::array<std::size_t, 1> posicoes{offsetof(tagREG_CHEQUE_3PS, observacoes)};
};

template <class Registro>
RegistroArmazenado ImagemDe(const Registro& registro)
{
  static_assert(std::is_trivially_copyable_v<Registro>);
  return SeparaTextos(&registro, sizeof registro, SlotsDeTexto<Registro>::posicoes);
}

// The record of a stored image, with new BSTRs in its slots (the caller's).
template <class Registro>
Registro RegistroDe(std::string_view imagem, std::string_view textos = {})
{
  Registro registro;
  ReanexaTextos(&registro, sizeof registro, SlotsDeTexto<Registro>::posicoes, imagem, textos);
  return registro;
}

// The record of a stored image whose string slots are not wanted: the image
// keeps them empty, so no text is made.
template <class Registro>
Registro RegistroSemTextos(std::string_view imagem)
{
  static_assert(std::is_trivially_copyable_v<Registro>);
  Registro registro;
  CopiaImagem(&registro, sizeof registro, imagem);
  return registro;
}

// Frees the BSTRs of records that were read and not handed out.
template <class Registro>
void LiberaTextos(std::span<Registro> registros)
{
  for (Registro& registro : registros)
    for (const std::size_t posicao : SlotsDeTexto<Registro>::posicoes)
      reinterpret_cast<BstrSlot*>(reinterpret_cast<BYTE*>(&registro) + posicao)->Libera();
}
