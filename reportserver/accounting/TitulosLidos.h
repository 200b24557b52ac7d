// TitulosLidos: the titles of a selection as the server handed them, kept
// compact (RegistrosCompactos.h), so a large selection takes a fraction of
// its records' bytes and is never one allocation copied again each time it
// grows; and their order.
//
//   TitulosLidos lidos;
//   for (...) lidos.Acrescenta(titulo);
//   for (const std::size_t posicao : lidos.PorDataENumero()) ... lidos.Titulo(posicao) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "reportserver/accounting/RegistrosCompactos.h"
#include "servers/interfaces/RegistrosRecPag.h"

class TitulosLidos {
 public:
  void Acrescenta(const tagREG_RECPAGPS& titulo);
  std::size_t Quantidade() const { return m_titulos.Quantidade(); }
  // The title read at that position (0 the first read).
  tagREG_RECPAGPS Titulo(std::size_t posicao) const { return m_titulos.Registro(posicao); }
  // Every title's position, in the order read.
  std::vector<std::size_t> NaOrdemLida() const;
  // Every title's position by its reference date (byte 322) and number;
  // titles that tie keep the order read.
  std::vector<std::size_t> PorDataENumero() const;

 private:
  RegistrosCompactos<tagREG_RECPAGPS> m_titulos;
  std::vector<std::uint64_t> m_datasNumeros;  // of each title, sorting as (date, number) does
};
