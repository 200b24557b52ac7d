// The grid part of the suite's grid bases: how a grid describes its columns
// (CQVInformacaoColuna) and the operations every module grid may override,
// in the order the suite's library declares them.
//
//   void CMinhaGrade::GetInformacaoColuna(int coluna, CQVInformacaoColuna& info)
//   {
//     info.m_nValor4 = 10;
//     if (coluna == 0) { info.m_strTitulo = "Nome"; info.m_nLargura = 180; info.m_bMostrada = 1; }
//   }
#pragma once

#include "mfc/CArray.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

using CDWordArray = CArray<DWORD>;

// One column as a grid describes it: title, alignment (0 left, 1 centred,
// 2 right), width in pixels, a further int and four bytes, the second of
// which shows the column (0 hides it).
struct CQVInformacaoColuna {
  CString m_strTitulo;
  int m_nAlinhamento = 0;
  int m_nLargura = 0;
  int m_nValor4 = 0;
  BYTE m_byte1 = 0;
  BYTE m_bMostrada = 0;
  BYTE m_byte3 = 0;
  BYTE m_byte4 = 0;
};

class CQVGrid {
public:
  // 0 one row, 1 several rows, 2 several rows as the compensation and
  // period grids select them.
  enum CQVSelecaoGrid { SelecaoUmaLinha = 0, SelecaoVariasLinhas = 1, SelecaoLinhasCompensacao = 2 };

  virtual ~CQVGrid() = default;
  // The record index (or row) newly selected; -1 or less when none.
  virtual void OnLinhaSelecionada(int) {}
  virtual void OnLinhaSelecionada(int, BOOL, CDWordArray*) {}
  virtual void GetInformacaoColuna(int coluna, CQVInformacaoColuna& info) = 0;
  virtual void OrdenaPorColuna() {}
  virtual void LeGridDoRegistry() = 0;
  virtual void GravaGridNoRegistry() = 0;
  virtual void SelecionaLinha(int linha, int flag) = 0;
  virtual void SetEnableTotalizacao(bool) {}
  virtual long GetIDLinha(int linha) { return linha; }
};
