// TabelaPorCodigo: values by the code of a customer, supplier or account.
// Such codes run from near zero to a few times their count, so a code below
// a bound finds its value in a flat list at its own place: a cash flow asks
// one per entry, title or settlement, and the list of a large register stays
// small enough for the processor's cache, where an open table of twice as
// many 16-byte places does not. Any other code goes to an open table.
//
//   TabelaPorCodigo<bool> antecipa;
//   antecipa[codigo] = true;                    // made false when new
//   if (const bool* lida = antecipa.Acha(codigo)) ...
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "servers/store/TabelaAberta.h"
#include "win32/WinTypes.h"

template <class Valor>
class TabelaPorCodigo {
 public:
  // The value of the code; null when the code was never given.
  const Valor* Acha(LONG codigo) const
  {
    const auto lugar = static_cast<std::uint32_t>(codigo);
    if (lugar >= LIMITE_LISTA)
      return m_outros.Acha(lugar);
    if (lugar >= m_presentes.size() || !m_presentes[lugar])
      return nullptr;
    return &m_valores[lugar].valor;
  }

  // The value of the code, made (value-initialised) when the code is new.
  // The reference holds until another code is made.
  Valor& operator[](LONG codigo)
  {
    const auto lugar = static_cast<std::uint32_t>(codigo);
    if (lugar >= LIMITE_LISTA)
      return m_outros[lugar];
    if (lugar >= m_presentes.size()) {
      const std::size_t tamanho = std::max<std::size_t>(lugar + std::size_t{1}, 2 * m_presentes.size());
      m_presentes.resize(std::min<std::size_t>(tamanho, LIMITE_LISTA));
      m_valores.resize(m_presentes.size());
    }
    m_presentes[lugar] = true;
    return m_valores[lugar].valor;
  }

 private:
  // Codes below it are kept in the list: a few megabytes at most.
  static constexpr std::uint32_t LIMITE_LISTA = 1u << 20;

  // A value in a wrapper: a list of bool would hand out no reference.
  struct Celula {
    Valor valor{};
  };

  std::vector<bool> m_presentes;
  std::vector<Celula> m_valores;
  TabelaAberta<Valor> m_outros;
};
