// Reading and writing a field of a server record by its offset, for the
// fields that a record or filter carries among its unnamed bytes, and the
// offsets of those fields of the received cheque.
//
//   const LONG cliente = LeCampo<LONG>(&cheque, CampoCheque::CLIENTE);
//   PoeCampo<WORD>(&cheque, CampoCheque::EMISSAO, DataCompacta(2, 1, 2026));
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "win32/WinTypes.h"

template <class Campo>
Campo LeCampo(const void* registro, std::size_t posicao)
{
  static_assert(std::is_trivially_copyable_v<Campo>);
  Campo campo;
  std::memcpy(&campo, static_cast<const BYTE*>(registro) + posicao, sizeof campo);
  return campo;
}

template <class Campo>
void PoeCampo(void* registro, std::size_t posicao, const Campo& campo)
{
  static_assert(std::is_trivially_copyable_v<Campo>);
  std::memcpy(static_cast<BYTE*>(registro) + posicao, &campo, sizeof campo);
}

// Fields of tagREG_CHEQUE_3PS among its unnamed bytes.
struct CampoCheque {
  static constexpr std::size_t SEQUENCIA = 8;      // DWORD, within the month of issue
  static constexpr std::size_t FORNECEDOR = 12;    // LONG, the supplier it was passed to
  static constexpr std::size_t BANCO = 20;         // WORD
  static constexpr std::size_t EMISSAO = 24;       // WORD, compact date
  static constexpr std::size_t CORRENTISTA = 28;   // 52 bytes of text
  static constexpr std::size_t CPF_CNPJ = 80;      // 16 bytes of digits
  static constexpr std::size_t NUMERO = 96;        // 12 bytes of text
  static constexpr std::size_t CONTA = 108;        // 12 bytes of text
  static constexpr std::size_t CLIENTE = 148;      // LONG, the customer who gave it
  static constexpr std::size_t TAMANHO_CORRENTISTA = 52;
  static constexpr std::size_t TAMANHO_CPF_CNPJ = 16;
  static constexpr std::size_t TAMANHO_NUMERO = 12;
  static constexpr std::size_t TAMANHO_CONTA = 12;
};
