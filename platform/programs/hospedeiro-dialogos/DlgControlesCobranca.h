// A sample page of the library's lookup edits and combos, for the gallery:
// the collection-portfolio edit with its label, the balance of a bank
// account, the bar-code entry row of a collection bill, and the highlight,
// index and borderô-layout combos. Its template is its own (not one of the
// library's); RecursosControlesCobranca joins it to the resources.
//
//   RecursosControlesCobranca recursos;
//   CDlgControlesCobranca dlg(&principal, empresa, usuario, sessao);
//   dlg.DoModal();
#pragma once

#include <string>

#include "mfc/CDialog.h"
#include "mfc/Recursos.h"
#include "ui/controls/CCarteiraCobrancaEdit.h"
#include "ui/controls/CCtrlCodigoBarras.h"
#include "ui/controls/CDestaqueCombo.h"
#include "ui/controls/CIndiceCombo.h"
#include "ui/controls/CLeiauteBorderoCombo.h"
#include "ui/controls/CSaldoEdit.h"

class CDlgControlesCobranca : public CDialog {
public:
  static constexpr UINT IDD = 38000;
  static constexpr UINT IDC_CARTEIRA = 38001;
  static constexpr UINT IDC_NOME_CARTEIRA = 38002;
  static constexpr UINT IDC_SALDO = 38003;
  static constexpr UINT IDC_CODIGO_BARRAS = 38010;  // the first of eight parts
  static constexpr UINT IDC_DESTAQUE = 38020;
  static constexpr UINT IDC_INDICE = 38021;
  static constexpr UINT IDC_LEIAUTE = 38022;

  CDlgControlesCobranca(CWnd* pai, std::string empresa, WORD usuario, LONG sessao, const REG_NOMES_INDICES& indices,
                       std::string banco);

  BOOL OnInitDialog() override;

  CCarteiraCobrancaEdit m_carteira;
  CSaldoEdit m_saldo;
  CCtrlCodigoBarras m_codigoBarras;
  CDestaqueCombo m_destaque;
  CIndiceCombo m_indice;
  CLeiauteBorderoCombo m_leiaute;

private:
  const std::string m_empresa;
  const WORD m_usuario;
  const LONG m_sessao;
  const REG_NOMES_INDICES m_indices;
  const std::string m_banco;
};

class RecursosControlesCobranca {
public:
  RecursosControlesCobranca();

private:
  RecursosDoModulo m_registro;
};
