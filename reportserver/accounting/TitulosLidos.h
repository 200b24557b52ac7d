// TitulosLidos: the titles of a selection as the server handed them, kept in
// blocks of a fixed size, so a large selection is never one allocation that
// is copied again each time it grows, and their order.
//
//   TitulosLidos lidos;
//   for (...) lidos.Acrescenta(titulo);
//   for (const tagREG_RECPAGPS* titulo : lidos.PorDataENumero()) ...
#pragma once

#include <cstddef>
#include <vector>

#include "servers/interfaces/RegistrosRecPag.h"

class TitulosLidos {
 public:
  void Acrescenta(const tagREG_RECPAGPS& titulo);
  std::size_t Quantidade() const { return m_quantidade; }
  // Every title, in the order read. The pointers hold while the object lives.
  std::vector<const tagREG_RECPAGPS*> NaOrdemLida() const;
  // Every title by its reference date (byte 322) and number; titles that
  // tie keep the order read.
  std::vector<const tagREG_RECPAGPS*> PorDataENumero() const;

 private:
  std::vector<std::vector<tagREG_RECPAGPS>> m_blocos;
  std::size_t m_quantidade = 0;
};
