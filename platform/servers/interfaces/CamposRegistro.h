// Reading and writing a field of a server record by its offset, for the
// fields that a record or filter carries among its unnamed bytes, and the
// offsets of the received cheque's fields.
//
//   const LONG cliente = LeCampo<LONG>(&cheque, CampoCheque::CLIENTE);
//   PoeCampo<WORD>(&cheque, CampoCheque::EMISSAO, DataCompacta(2, 1, 2026));
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "servers/interfaces/RegistrosTesouraria.h"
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

// The offsets and text widths of the received cheque's fields, for code
// that writes them by position.
struct CampoCheque {
  static constexpr std::size_t SEQUENCIA = offsetof(tagREG_CHEQUE_3PS, sequencia);
  static constexpr std::size_t FORNECEDOR = offsetof(tagREG_CHEQUE_3PS, fornecedor);
  static constexpr std::size_t BANCO = offsetof(tagREG_CHEQUE_3PS, banco);
  static constexpr std::size_t EMISSAO = offsetof(tagREG_CHEQUE_3PS, emissao);
  static constexpr std::size_t CORRENTISTA = offsetof(tagREG_CHEQUE_3PS, correntista);
  static constexpr std::size_t CPF_CNPJ = offsetof(tagREG_CHEQUE_3PS, cpfCnpj);
  static constexpr std::size_t NUMERO = offsetof(tagREG_CHEQUE_3PS, numeroCheque);
  static constexpr std::size_t CONTA = offsetof(tagREG_CHEQUE_3PS, conta);
  static constexpr std::size_t CLIENTE = offsetof(tagREG_CHEQUE_3PS, cliente);
  static constexpr std::size_t TAMANHO_CORRENTISTA = sizeof(tagREG_CHEQUE_3PS::correntista);
  static constexpr std::size_t TAMANHO_CPF_CNPJ = sizeof(tagREG_CHEQUE_3PS::cpfCnpj);
  static constexpr std::size_t TAMANHO_NUMERO = sizeof(tagREG_CHEQUE_3PS::numeroCheque);
  static constexpr std::size_t TAMANHO_CONTA = sizeof(tagREG_CHEQUE_3PS::conta);
};
