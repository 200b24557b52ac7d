// How a record with string slots is stored and read back: the image keeps
// the record's bytes with each slot zeroed (a handle means nothing outside
// the process), and the slots' texts travel beside it, encoded in one blob.
// On reading, each text becomes a new BSTR attached to its slot, which the
// caller then owns; a null slot stays null.
//
//   constexpr std::size_t SLOTS[] = {offsetof(tagREG_BAIXAPS, bsTexto)};
//   RegistroArmazenado guardado = SeparaTextos(&baixa, sizeof baixa, SLOTS);
//   ... store guardado.imagem and guardado.textos ...
//   ReanexaTextos(&lida, sizeof lida, SLOTS, guardado.imagem, guardado.textos);
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

struct RegistroArmazenado {
  std::string imagem;
  std::string textos;
};

// The stored form of a record: its bytes with the slots zeroed, and the
// slots' texts.
RegistroArmazenado SeparaTextos(const void* registro, std::size_t tamanho, std::span<const std::size_t> slots);

// Fills `registro` from a stored image (zero-padded or cut to `tamanho`) and
// attaches a new BSTR to each slot. The record must not hold handles of its
// own: its bytes are overwritten.
void ReanexaTextos(void* registro, std::size_t tamanho, std::span<const std::size_t> slots, std::string_view imagem,
                   std::string_view textos);

// The stored image of a record without string slots.
std::string_view BytesDoRegistro(const void* registro, std::size_t tamanho);
// Fills `registro` from a stored image, zero-padded or cut to its size.
void CopiaImagem(void* registro, std::size_t tamanho, std::string_view imagem);
