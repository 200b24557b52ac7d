// How the query grids start: rows selected as the compensation grid selects
// them, columns the user may move, resize, sort and configure, kept in the
// registry under the grid's id.
//
//   void CGridX::OnInitialUpdate() { ConfiguraGradeConsulta(*this, ID_GRID, NUMERO_COLUNAS); CQVGridWnd::OnInitialUpdate(); }
#pragma once

#include "ferulon/CQVGrid.h"

inline void ConfiguraGradeConsulta(CQVGrid& grade, const char* id, int colunas)
{
  grade.SetGridID(id);
  grade.SetTipoSelecao(CQVGrid::SelecaoLinhasCompensacao);
  grade.SetPodeMoverColunas(true);
  grade.SetPodeMudarTamanhoColunas(true);
  grade.SetGravarConfiguracoes(true);
  grade.SetPodeOrdenar(true);
  grade.SetPodeConfigurar(true);
  grade.SetNumeroColunas(colunas);
}
