// CDlgPreferencias: the sheet "Preferências" with the pages that fit the
// kind of screen asking: the settlement screens "Baixa", the entry screens
// "Lançamento", the treasury "Tesouraria", and "Árvore" for all. No Apply
// and no Help button; one row of tabs.
//
//   CDlgPreferencias folha(CZRPreferencias::TIPO_BAIXA_PAGAR, usuario, empresa);
//   folha.SetPreferencias(registro);
//   if (folha.DoModal() == IDOK) registro = folha.GetPreferencias();
#pragma once

#include <vector>

#include "mfc/CPropertySheet.h"
#include "mfc/CString.h"
#include "ui/treasury/DlgPPDadosBaixa.h"
#include "ui/treasury/DlgPPLancamento.h"
#include "ui/treasury/DlgPPTesouraria.h"
#include "ui/treasury/DlgPPTreeCFRT.h"

class CDlgPreferencias : public CPropertySheet {
public:
  CDlgPreferencias(UINT tipo, WORD usuario, const CString& empresa);

  // false for a kind without pages.
  bool TemPaginas() const { return !m_mostradas.empty(); }
  // The pages' answers start from the record.
  void SetPreferencias(const REG_ZR_PREFERENCIAS& registro);
  // The record with the answers of the pages shown; the other bytes as
  // they were given.
  REG_ZR_PREFERENCIAS GetPreferencias() const;

private:
  void Adiciona(CPaginaPreferencias& pagina);

  CDlgPPDadosBaixa m_baixa;
  CDlgPPLancamento m_lancamento;
  CDlgPPTreeCFRT m_arvore;
  CDlgPPTesouraria m_tesouraria;
  std::vector<CPaginaPreferencias*> m_mostradas;
  REG_ZR_PREFERENCIAS m_registro = PreferenciasPadrao();
  UINT m_tipo;
  WORD m_usuario;
  CString m_empresa;
};
