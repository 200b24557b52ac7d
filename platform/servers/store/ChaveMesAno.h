// A month/year-and-number key (the servers' packed REG_PONTEIRO_PS) in the
// order the tables keep it, as one number for a hash, and as read from the
// first columns of a row.
//
//   const ChaveMesAno chave = ChaveDe(ponteiro);     // compares in table order
//   vistas.insert(NumeroDaChave(chave));
//   ... ChaveDoNumero(NumeroDaChave(chave)) == chave ...
//   while (consulta.Proxima()) ... ChaveDaLinha(consulta) ...   // mesano, numero
#pragma once

#include <cstdint>
#include <utility>

#include "servers/interfaces/BlocosLista.h"
#include "servers/store/Consulta.h"

using ChaveMesAno = std::pair<WORD, LONG>;

inline ChaveMesAno ChaveDe(REG_PONTEIRO_PS ponteiro)
{
  const WORD mesAno = ponteiro.mesAno;  // packed: read apart
  const LONG numero = ponteiro.numero;
  return {mesAno, numero};
}

inline std::uint64_t NumeroDaChave(ChaveMesAno chave)
{
  return (std::uint64_t{chave.first} << 32) | static_cast<std::uint32_t>(chave.second);
}

// The key NumeroDaChave made `numero` of.
inline ChaveMesAno ChaveDoNumero(std::uint64_t numero)
{
  return {static_cast<WORD>(numero >> 32), static_cast<LONG>(static_cast<std::uint32_t>(numero))};
}

// The key in columns `coluna` (month/year) and `coluna + 1` (number).
inline ChaveMesAno ChaveDaLinha(const Consulta& consulta, int coluna = 0)
{
  return {static_cast<WORD>(consulta.Inteiro(coluna)), static_cast<LONG>(consulta.Inteiro(coluna + 1))};
}
