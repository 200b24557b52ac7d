// The two grids of the compensation dialog: CGridCompensacaoCre lists the
// receivables, CGridCompensacaoCpa the payables. They hold no records: for
// row r each cell asks the owning dialog for title r-1, settlement r-1 and
// the settlement's customer or supplier, so a repaint shows the owner's
// current data. Both keep their column layout under one grid id.
//
//   m_gridCre = new CGridCompensacaoCre;
//   m_gridCre->SubclassDlgItem(2342, this);
//   m_gridCre->SetDono(this);
//   m_gridCre->Initialize();
//   m_gridCre->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_INCLUI_LINHAS, quantidade);
#pragma once

#include <optional>

#include "ferulon/CQVGridWnd.h"

class CDlgCompensacao;

class CGridCompensacao : public CQVGridWnd {
public:
  static constexpr char ID_GRID[] = "GridCompensacaoCre";
  static constexpr int NUMERO_COLUNAS = 8;

  void SetDono(CDlgCompensacao* dono) { m_dono = dono; }
  char GetTipo() const { return m_tipo; }

  void OnInitialUpdate() override;
  void GetInformacaoColuna(int coluna, CQVInformacaoColuna& info) override;

protected:
  CGridCompensacao(char tipo, const char* tituloPrimeiraColuna) : m_tipo(tipo), m_tituloPrimeiraColuna(tituloPrimeiraColuna) {}

  // The text of the logical column for row `linha` (1-based).
  std::optional<CString> TextoCelula(ROWCOL linha, int logica) override;

private:
  CDlgCompensacao* m_dono = nullptr;
  const char m_tipo;
  const char* const m_tituloPrimeiraColuna;
};

class CGridCompensacaoCpa : public CGridCompensacao {
public:
  CGridCompensacaoCpa() : CGridCompensacao('P', "Cedente") {}
};

class CGridCompensacaoCre : public CGridCompensacao {
public:
  CGridCompensacaoCre() : CGridCompensacao('R', "Sacado") {}
};
