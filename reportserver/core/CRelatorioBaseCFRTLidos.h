// CFRTLidos: the persons a report has read, each kept compact
// (servers/store/RegistroCompacto.h) one after another in a single buffer and found by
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
#include <vector>

#include "servers/interfaces/QVCFRT.h"
#include "servers/store/RegistroCompacto.h"
#include "servers/store/TabelaAberta.h"
#include "win32/WinTypes.h"

class CFRTLidos {
 public:
  // The person kept under `codigo` into *registro; false when none is.
  bool Le(LONG codigo, QVCFRT* registro) const
  {
    const std::uint64_t* const inicio = m_lugares.Acha(Chave(codigo));
    if (inicio == nullptr)
      return false;
    ExpandeEm(m_bytes.data() + *inicio, *registro);
    return true;
  }

  // Keeps `registro` under `codigo`, replacing what was kept.
  void Guarda(LONG codigo, const QVCFRT& registro)
  {
    const std::size_t inicio = m_bytes.size();
    m_bytes.resize(inicio + MaximoCompacto<QVCFRT>());
    m_bytes.resize(inicio + Compacta(registro, m_bytes.data() + inicio));
    m_lugares[Chave(codigo)] = inicio;
  }

 private:
  static std::uint64_t Chave(LONG codigo) { return static_cast<std::uint32_t>(codigo); }

  TabelaAberta<std::uint64_t> m_lugares;  // where each starts in m_bytes
  std::vector<unsigned char> m_bytes;
};
