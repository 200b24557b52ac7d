// CRetencaoEdit: the value field of a settlement that holds the total
// withheld at settlement, made of six amounts (PIS/COFINS/CSLL together,
// PIS, COFINS, CSLL, other withholdings, IRRF; the settlement record's
// bytes 166 to 213). F4 (or the query button) opens the withholding
// composition dialog; on OK the field takes its amounts and shows their
// sum, on Cancel nothing changes.
//
//   m_retencao.SubclassDlgItem(2215, this);
//   m_retencao.SetDadosLancamento(titulo, cfrt);
//   m_retencao.SetDados(baixa);
//   ... F4 ...
//   m_retencao.GetDados(&baixa);      // only the six amounts are written
#pragma once

#include <array>

#include "servers/interfaces/QVCFRT.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "ui/controls/CValorConsultaEdit.h"

class CRetencaoEdit : public CValorConsultaEdit {
public:
  static constexpr int QUANTIDADE_RETENCOES = 6;

  CRetencaoEdit() = default;
  ~CRetencaoEdit() override = default;

  void SetDadosLancamento(tagREG_RECPAGPS titulo, QVCFRT cfrt);
  void SetDados(tagREG_BAIXAPS baixa);
  void GetDados(tagREG_BAIXAPS* baixa) const;
  // 0 clears the six amounts too (and marks the field cleared).
  void SetValor(WORD valor);
  // Shows the amount; the six amounts stay as they are.
  void SetValor(CY valor);
  using CValorConsultaEdit::GetValor;

  const std::array<CY, QUANTIDADE_RETENCOES>& GetRetencoes() const { return m_retencoes; }

  void OnConsulta(CConsulta* consulta) override;
  void MandaMensagem() override {}
  static void F4(LONG, unsigned short, LONG, unsigned short, CString*) {}

private:
  std::array<CY, QUANTIDADE_RETENCOES> m_retencoes{};
  QVCFRT m_cfrt{};
  tagREG_RECPAGPS m_titulo{};
};
