// A grid's columns as a table: title, alignment (0 left, 1 centred, 2
// right), width and fourth byte, every column shown.
//
//   constexpr ColunaGrade COLUNAS[] = {{"Tipo", 0, 50, 3}, {"Valor", 2, 145, 2}};
//   DescreveColuna(COLUNAS, coluna, info);
#pragma once

#include <span>

#include "ferulon/CQVGrid.h"

struct ColunaGrade {
  const char* titulo;
  int alinhamento;
  int largura;
  BYTE byte4;
};

// Fills `info` with column `coluna` of the table (nothing beyond its end).
inline void DescreveColuna(std::span<const ColunaGrade> colunas, int coluna, CQVInformacaoColuna& info)
{
  info.m_nValor4 = 10;
  info.m_byte1 = 0;
  if (coluna < 0 || static_cast<std::size_t>(coluna) >= colunas.size()) return;
  const ColunaGrade& descricao = colunas[static_cast<std::size_t>(coluna)];
  info.m_strTitulo = descricao.titulo;
  info.m_nAlinhamento = descricao.alinhamento;
  info.m_nLargura = descricao.largura;
  info.m_bMostrada = 1;
  info.m_byte4 = descricao.byte4;
}
