/*
 * Fills a combo box with the withholding kinds still available and turns the chosen entry into a
 * one-bit mask. m_mascara serves both ways: it filters the list on opening and OnOK overwrites it
 * with the choice, so set it again before reusing the dialog.
 */
#include "ui/classification/DlgTipoRetencao.h"

#include "mfc/CDataExchange.h"
#include "mfc/Icones.h"
#include "ui/classification/TiposRetencao.h"

namespace {

struct TipoOferecido {
  WORD bit;
  const char* texto;
};

constexpr TipoOferecido TIPOS[] = {
    {MASCARA_IRRF, "IRRF"}, {MASCARA_ISS, "ISS"},  {MASCARA_INSS, "INSS/FUNRURAL"}, {MASCARA_PCC, "PIS/COFINS/CSLL"},
    {MASCARA_PIS, "PIS"},   {MASCARA_COFINS, "COFINS"}, {MASCARA_CSLL, "CSLL"},
};

}  // namespace

void CDlgTipoRetencao::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ICONE, m_icone);
  DDX_Control(pDX, IDC_TIPOS, m_tipos);
}

BOOL CDlgTipoRetencao::OnInitDialog()
{
  CDialog::OnInitDialog();
  m_icone.SetIcon(LoadIcon(nullptr, IDI_QUESTION));
  m_tipos.ResetContent();
  for (const TipoOferecido& tipo : TIPOS) {
    if ((m_mascara & tipo.bit) != 0) continue;
    // Income tax is left out when the process value is 0, even if its bit is free.
    if (tipo.bit == MASCARA_IRRF && m_processo == 0) continue;
    // The bit travels with the entry because skipped kinds make list positions differ from those
    // in TIPOS.
    m_tipos.SetItemData(m_tipos.AddString(tipo.texto), tipo.bit);
  }
  m_tipos.SetCurSel(0);
  return TRUE;
}

void CDlgTipoRetencao::OnOK()
{
  const int escolhido = m_tipos.GetCurSel();
  // An empty list has no selection, so the dialog stays open and the mask unchanged.
  if (escolhido < 0) return;
  m_mascara = static_cast<WORD>(m_tipos.GetItemData(escolhido));
  EndDialog(IDOK);
}
