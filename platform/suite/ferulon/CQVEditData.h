// CQVEditData: the suite's date edit. As a date edit (the default kind) it
// shows a compact date as "dd/mm/yy" and reads the typed text back; as a
// month/year edit (SetTipoData(2)) it shows a month/year number
// ((year - 1848) * 12 + month) as "mm/aaaa". An empty or impossible text is
// 0. Two-digit years fall in the compact dates' window (27..99 are
// 1927..1999, 00..26 are 2000..2026), and so must four-digit ones.
//
//   m_data.SubclassDlgItem(2339, this);
//   m_data.SetHoje();
//   WORD data = m_data.GetDataComoNumero();
//   m_mes.SetTipoData(2);
//   m_mes.SetData(mesAno);                  // "03/2026"
#pragma once

#include "mfc/CEdit.h"

class CQVEditData : public CEdit {
public:
  static constexpr int TIPO_DATA = 0;
  static constexpr int TIPO_MES_ANO = 2;

  // Today (or this month) by the platform's clock.
  void SetHoje();
  // Shows the compact date, or the month/year number (0 empties the edit).
  void SetData(WORD data);
  // The compact date, or month/year number, of the text; 0 when empty or
  // not a date.
  WORD GetDataComoNumero() const;
  // Only the day/month/two-digit-year form is offered.
  void SetFormato(int formato) { m_formato = formato; }
  // TIPO_DATA or TIPO_MES_ANO; the text already shown is kept.
  void SetTipoData(int tipo) { m_tipo = tipo; }
  int GetTipoData() const { return m_tipo; }

private:
  bool EhMesAno() const { return m_tipo == TIPO_MES_ANO; }

  int m_formato = 0;
  int m_tipo = TIPO_DATA;
};
