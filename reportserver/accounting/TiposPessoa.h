// TiposPessoa: the person type ('F', 'J') and register type of each
// customer/supplier a report has read, asked once per title and entry.
// An open table of small entries: a lookup touches one place in memory,
// whatever the number of people.
//
//   TiposPessoa tipos;
//   if (const TiposPessoa::Tipos* lidos = tipos.Acha(cfrt)) ... lidos->tipoPessoa ...
//   tipos.Guarda(cfrt, {registro.tipoPessoa, registro.tipo});
#pragma once

#include <cstddef>
#include <vector>

#include "win32/WinTypes.h"

class TiposPessoa {
 public:
  struct Tipos {
    char tipoPessoa = 0;
    char tipoCadastro = 0;
  };

  // The types kept for the code; null when it was never kept.
  const Tipos* Acha(LONG cfrt) const;
  // Keeps (or replaces) the types of the code.
  void Guarda(LONG cfrt, Tipos tipos);
  std::size_t Quantidade() const { return m_quantidade; }

 private:
  struct Entrada {
    LONG cfrt = 0;
    Tipos tipos;
    bool ocupada = false;
  };

  // The place of the code, or the free place where it would go.
  std::size_t Lugar(LONG cfrt) const;
  void Cresce();

  std::vector<Entrada> m_entradas;  // a power of two in size, at most half full
  std::size_t m_quantidade = 0;
};
