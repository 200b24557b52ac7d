// CFRTLidos: the persons a report has read, each kept compact
// (RegistroCompacto) one after another in a single buffer and found by
// code through an open table of their places. A report asks for the person
// of every title it reads, in no order of code: a lookup touches one entry
// of the table and the person's bytes, where a node map walks a chain of
// nodes spread over the heap and each compact text sits in an allocation
// of its own.
//
//   CFRTLidos lidos;
//   if (!lidos.Le(codigo, &pessoa)) { ...read...; lidos.Guarda(codigo, pessoa); }
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reportserver/core/RegistroCompacto.h"
#include "servers/interfaces/QVCFRT.h"
#include "servers/store/TabelaAberta.h"
#include "win32/WinTypes.h"

class CFRTLidos {
 public:
  // The person kept under `codigo` into *registro; false when none is.
  bool Le(LONG codigo, QVCFRT* registro) const
  {
    const std::uint64_t* const lugar = m_lugares.Acha(Chave(codigo));
    if (lugar == nullptr)
      return false;
    RegistroCompacto::Expande(std::string_view(m_bytes).substr(*lugar >> BITS_TAMANHO, *lugar & MASCARA_TAMANHO),
                              registro);
    return true;
  }

  // Keeps `registro` under `codigo`, replacing what was kept.
  void Guarda(LONG codigo, const QVCFRT& registro)
  {
    const std::string compacto = RegistroCompacto::Compacta(registro);
    const std::uint64_t inicio = m_bytes.size();
    m_bytes += compacto;
    m_lugares[Chave(codigo)] = inicio << BITS_TAMANHO | compacto.size();
  }

 private:
  // A compact record is at most a few bytes over the record's own size.
  static constexpr int BITS_TAMANHO = 16;
  static constexpr std::uint64_t MASCARA_TAMANHO = (std::uint64_t{1} << BITS_TAMANHO) - 1;
  static_assert(2 * sizeof(QVCFRT) <= MASCARA_TAMANHO);

  static std::uint64_t Chave(LONG codigo) { return static_cast<std::uint32_t>(codigo); }

  TabelaAberta<std::uint64_t> m_lugares;  // start in m_bytes << 16 | length
  std::string m_bytes;
};
