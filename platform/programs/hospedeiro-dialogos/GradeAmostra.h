// The sample's browse grid: a few receivable titles (document, due date,
// amount), sortable by a click on a header, printed through Imprimir.
#pragma once

#include "ferulon/CQVBrowserWnd.h"

class CGradeAmostra : public CQVBrowserWnd {
public:
  void OnInitialUpdate() override;
  void GetInformacaoColuna(int coluna, CQVInformacaoColuna& info) override;
  LONG OnGetRecordCount() override;
  void OnLoadCellStyle(ROWCOL linha, ROWCOL coluna, CGXStyle& estilo, LPCSTR valor) override;

  // The middle of the header of a column (0-based, in the template's order)
  // in the grid's client coordinates: where a user clicks to sort by it.
  static CPoint PontoNoCabecalho(int coluna);
};
