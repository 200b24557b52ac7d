// CDlgConfigSMTP: the dialog "Configuração do servidor SMTP" that edits the
// e-mail settings in one of their stores (CONFIG_EMAIL_ARQUIVO or
// CONFIG_EMAIL_REGISTRO); in the registry the account may come from an
// Outlook Express account picked in the combo.
//
//   CDlgConfigSMTP dlg(pai, CONFIG_EMAIL_ARQUIVO);
//   dlg.SetModulo("ZR");
//   dlg.DoModal();
#pragma once

#include <memory>
#include <vector>

#include "framework/email/ConfigEmail.h"
#include "mfc/CComboBox.h"
#include "mfc/CDialog.h"

constexpr UINT IDD_CONFIG_SMTP = 4399;
constexpr UINT IDC_SMTP_AUTENTICACAO = 4400;
constexpr UINT IDC_SMTP_USUARIO = 4401;
constexpr UINT IDC_SMTP_SENHA = 4402;
constexpr UINT IDC_SMTP_BASE64 = 4403;
constexpr UINT IDC_SMTP_CONTA = 4404;
constexpr UINT IDC_SMTP_CONFIRMACAO = 4405;
constexpr UINT IDC_SMTP_USA_OUTLOOK = 4406;
constexpr UINT IDC_SMTP_EMAIL = 4407;
constexpr UINT IDC_SMTP_SERVIDOR = 4408;

// The longest password the dialog takes.
constexpr int MAXIMO_SENHA_SMTP = 25;

class CDlgConfigSMTP : public CDialog {
public:
  CDlgConfigSMTP(CWnd* pai, int modo);

  // The module whose messages and help the dialog shows ("PQ" by default).
  void SetModulo(const char* modulo) { m_modulo = modulo; }

  BOOL OnInitDialog() override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnUsaOutlook();
  void OnAutenticacao();
  void OnSelecionaConta();
  BOOL OnHelpInfo(HELPINFO* ajuda);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  // The checked fields into `config`; authentication only when ticked.
  void ControlesParaRegistro(CConfigEmail& config) const;
  void RegistroParaControles(const CConfigEmail& config);
  // The key of the selected account; null when none is selected.
  const CString* ChaveSelecionada() const;
  // Message `numero` of the module, the focus to the control, FALSE.
  BOOL Recusa(WORD numero, UINT controle);

  CConfigEmail m_config;
  CString m_senhaOutlook;
  CComboBox m_contas;
  std::vector<std::unique_ptr<CString>> m_chavesContas;
  int m_usaOutlook = 0;
  CString m_email;
  CString m_servidor;
  int m_autenticacao = 0;
  int m_confirmacao = 0;
  CString m_usuario;
  CString m_senha;
  int m_base64 = 0;
  CString m_modulo = "PQ";
  int m_modo;
};
