// CQVEditData: the suite's date edit. It shows a compact date as
// "dd/mm/yy" and reads the typed text back; an empty or impossible text is
// the empty date 0. Two-digit years fall in the compact dates' window
// (27..99 are 1927..1999, 00..26 are 2000..2026).
//
//   m_data.SubclassDlgItem(2339, this);
//   m_data.SetHoje();
//   WORD data = m_data.GetDataComoNumero();
#pragma once

#include "mfc/CEdit.h"

class CQVEditData : public CEdit {
public:
  // Today by the platform's clock.
  void SetHoje();
  // Shows the compact date (0 empties the edit).
  void SetData(WORD data);
  // The compact date of the text; 0 when empty or not a date.
  WORD GetDataComoNumero() const;
  // Only the day/month/two-digit-year form is offered.
  void SetFormato(int formato) { m_formato = formato; }

private:
  int m_formato = 0;
};
