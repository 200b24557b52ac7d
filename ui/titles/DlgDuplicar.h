// CDlgDuplicar: the multiply dialog "Multiplicar Lançamento". Its tab
// control holds the main page ("Principal") and, for payables and
// receivables, the page of the other suppliers ("Cedente") or customers
// ("Sacado"). On OK it keeps the main page's answers and the list of codes.
//
//   CDlgDuplicar dlg(pai);
//   dlg.SetDados(empresa, usuario, sessao, tipo, titulo);
//   if (dlg.DoModal() == IDOK) { dlg.GetDados(); dlg.GetListaCodigos(); }
#pragma once

#include <memory>

#include "ferulon/CQVTabCtrl.h"
#include "mfc/CDialog.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "ui/titles/DadosDuplicacao.h"

class CDlgDadosDuplicar;
class CDlgDadosSacado;

class CDlgDuplicar : public CDialog {
public:
  enum { IDD = 1517, IDC_PASTAS = 2115 };
  // Title kinds with a customer/supplier page.
  static constexpr WORD TIPO_PAGAR = 2;
  static constexpr WORD TIPO_RECEBER = 4;

  explicit CDlgDuplicar(CWnd* pai = nullptr);
  ~CDlgDuplicar() override;

  void SetDados(const char* empresa, WORD usuario, LONG sessao, WORD tipo, const tagREG_RECPAGPS& titulo);
  const REG_DADOS_DUPLICACAO& GetDados() const { return m_dados; }
  // Each code in decimal followed by "|"; empty without a page or codes.
  const CString& GetListaCodigos() const { return m_listaCodigos; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // The pages while the window lives.
  CDlgDadosDuplicar* GetPrincipal() const { return m_principal.get(); }
  CDlgDadosSacado* GetSacado() const { return m_sacado.get(); }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void PostNcDestroy() override;

private:
  REG_DADOS_DUPLICACAO m_dados{};
  CString m_listaCodigos;
  CString m_empresa;
  WORD m_usuario = 0;
  LONG m_sessao = 0;
  WORD m_tipo = 0;
  CQVTabCtrl m_pastas;
  tagREG_RECPAGPS m_titulo{};
  std::unique_ptr<CDlgDadosDuplicar> m_principal;
  std::unique_ptr<CDlgDadosSacado> m_sacado;
};
