// Block reads of LidosEmOrdem over tables keyed by month/year and number:
// the rows of a query in key order gathered under their keys.
//
//   Consulta linhas(db, "SELECT mesano, numero, imagem FROM ... ORDER BY mesano, numero, ordem LIMIT ?", ...);
//   return ListasPorChave<tagREG_ADIANTAMENTO_TESPS>(linhas, limite);
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "servers/store/ChaveMesAno.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/store/LidosEmOrdem.h"

// Above every key a table holds: a block that reached the end covers up to it.
inline constexpr ChaveMesAno ULTIMA_CHAVE_MES_ANO{std::numeric_limits<WORD>::max(), std::numeric_limits<LONG>::max()};

// The records of a query that gives month/year, number and a record's
// image per row, in key order, at most `limite` rows, gathered by key.
// When the limit cuts the rows, the last key read may lack some: the block
// ends before it.
template <class Registro>
typename LidosEmOrdem<ChaveMesAno, std::vector<Registro>>::Bloco ListasPorChave(Consulta& linhas, std::size_t limite)
{
  typename LidosEmOrdem<ChaveMesAno, std::vector<Registro>>::Bloco bloco;
  std::size_t lidas = 0;
  while (linhas.Proxima()) {
    ++lidas;
    const ChaveMesAno chave = ChaveDaLinha(linhas);
    if (bloco.valores.empty() || bloco.valores.back().first != chave)
      bloco.valores.emplace_back(chave, std::vector<Registro>());
    bloco.valores.back().second.push_back(RegistroSemTextos<Registro>(linhas.Vista(2)));
  }
  if (lidas < limite) {
    bloco.fim = ULTIMA_CHAVE_MES_ANO;
    return bloco;
  }
  bloco.valores.pop_back();
  if (!bloco.valores.empty())
    bloco.fim = bloco.valores.back().first;
  return bloco;
}
