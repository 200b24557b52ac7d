/*
 * Maps grid rows to the owner's records and fetches cell contents from the owner when a style is
 * composed. m_ordem holds the record for each row after a sort; GetRecordFromRow falls back to the
 * records' own order when it is empty or out of step with the count. Sorting reads the column
 * through the normal cell path, then replaces m_ordem and redraws.
 */
#include "grid/CGXBrowserWnd.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

void CGXBrowserWnd::OnLoadCellStyle(ROWCOL, ROWCOL, CGXStyle&, LPCSTR) {}

// A negative count from the owner is taken as 0 before the cast to a row number.
ROWCOL CGXBrowserWnd::GetRowCount() { return static_cast<ROWCOL>(std::max<LONG>(0, OnGetRecordCount())); }

void CGXBrowserWnd::ComposeStyleRowCol(ROWCOL linha, ROWCOL coluna, CGXStyle* estilo)
{
  CGXGridWnd::ComposeStyleRowCol(linha, coluna, estilo);
  if (linha == 0 || coluna == 0) return;
  // Copied before the call, because the owner changes estilo while it still reads the earlier
  // value. Header cells have already returned and keep what the base grid composed.
  const CString existente = estilo->GetValue();
  OnLoadCellStyle(linha, coluna, *estilo, existente);
}

LONG CGXBrowserWnd::GetRecordFromRow(ROWCOL linha)
{
  const LONG registros = OnGetRecordCount();
  if (linha == 0 || static_cast<LONG>(linha) > registros) return -1;
  // An order made for 5 records is ignored once there are 6. A change that keeps the count is not
  // noticed here, so the owner has to call ResetOrdem.
  if (m_ordem.size() != static_cast<std::size_t>(registros)) return static_cast<LONG>(linha) - 1;
  return m_ordem[linha - 1];
}

ROWCOL CGXBrowserWnd::GetRowFromRecord(LONG registro)
{
  // A linear search through GetRecordFromRow, so both directions agree whichever order is in
  // force.
  for (ROWCOL linha = 1; linha <= GetRowCount(); ++linha)
    if (GetRecordFromRow(linha) == registro) return linha;
  return 0;
}

void CGXBrowserWnd::SortByColumn(ROWCOL coluna, bool crescente)
{
  const LONG registros = OnGetRecordCount();
  std::vector<CString> textos;
  std::vector<LONG> ordem(static_cast<std::size_t>(std::max<LONG>(0, registros)));
  std::iota(ordem.begin(), ordem.end(), 0);
  m_ordem.clear();  // read the cells in record order
  for (LONG r = 0; r < registros; ++r) textos.push_back(GetValueRowCol(static_cast<ROWCOL>(r + 1), coluna));
  // Points are dropped as thousands separators and the comma becomes the decimal point: "1.234,5"
  // is read as 1234.5. The text counts as a number when strtod consumes all of it, so "12a" does
  // not.
  const auto numero = [](const CString& t, double& v) {
    CString limpo = t;
    limpo.Remove('.');
    limpo.Replace(',', '.');
    char* fim = nullptr;
    v = std::strtod(limpo, &fim);
    return !limpo.IsEmpty() && *fim == '\0';
  };
  // Descending order swaps the operands instead of negating the result, so equal cells compare
  // false both ways and the stable sort leaves them in record order.
  std::stable_sort(ordem.begin(), ordem.end(), [&](LONG a, LONG b) {
    const CString& ta = textos[static_cast<std::size_t>(a)];
    const CString& tb = textos[static_cast<std::size_t>(b)];
    double va = 0, vb = 0;
    const bool menor = numero(ta, va) && numero(tb, vb) ? va < vb : ta.CompareNoCase(tb) < 0;
    const bool maior = numero(ta, va) && numero(tb, vb) ? vb < va : tb.CompareNoCase(ta) < 0;
    return crescente ? menor : maior;
  });
  m_ordem = std::move(ordem);
  Redraw();
}
