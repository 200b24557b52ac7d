// RegistrosCompactos: records kept compact (servers/store/RegistroCompacto.h)
// one after another in blocks of a fixed size, each found again by the
// position it was given. A report that keeps thousands of titles or
// settlements takes a fraction of their bytes, and never copies a whole
// array again as it grows: memory touched for the first time is dear.
//
//   RegistrosCompactos<tagREG_BAIXAPS> baixas;
//   const std::size_t posicao = baixas.Acrescenta(baixa);
//   ... const tagREG_BAIXAPS deNovo = baixas.Registro(posicao);
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "servers/store/RegistroCompacto.h"

template <class Tipo>
class RegistrosCompactos {
 public:
  // Bytes of a block: a few hundred records, well under the allocator's
  // largest reused size.
  static constexpr std::size_t BYTES_POR_BLOCO = 64 * 1024;
  static_assert(MaximoCompacto<Tipo>() <= BYTES_POR_BLOCO);

  // The record kept; its position (0 the first kept).
  std::size_t Acrescenta(const Tipo& registro)
  {
    std::array<unsigned char, MaximoCompacto<Tipo>()> compacto;
    const std::size_t tamanho = Compacta(registro, compacto.data());
    if (m_blocos.empty() || tamanho > BYTES_POR_BLOCO - m_usadosNoBloco) {
      m_blocos.push_back(std::make_unique_for_overwrite<unsigned char[]>(BYTES_POR_BLOCO));
      m_usadosNoBloco = 0;
    }
    std::memcpy(m_blocos.back().get() + m_usadosNoBloco, compacto.data(), tamanho);
    m_inicios.push_back((m_blocos.size() - 1) * BYTES_POR_BLOCO + m_usadosNoBloco);
    m_usadosNoBloco += tamanho;
    return m_inicios.size() - 1;
  }

  std::size_t Quantidade() const { return m_inicios.size(); }

  // The record kept at that position.
  Tipo Registro(std::size_t posicao) const
  {
    const std::uint64_t inicio = m_inicios.at(posicao);
    return Expande<Tipo>(m_blocos[inicio / BYTES_POR_BLOCO].get() + inicio % BYTES_POR_BLOCO);
  }

 private:
  std::vector<std::unique_ptr<unsigned char[]>> m_blocos;
  std::size_t m_usadosNoBloco = 0;
  std::vector<std::uint64_t> m_inicios;  // of each record: its block × bytes of a block + where it starts in it
};
