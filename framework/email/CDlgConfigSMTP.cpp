/*
 * Edits the e-mail sending settings, either typed in or taken from an Outlook account. While an
 * account is shown, m_config keeps the typed settings; while typed settings are shown,
 * m_senhaOutlook keeps the account's password, and OnUsaOutlook swaps them when the check box
 * changes. OnInitDialog loads the stored record and calls OnUsaOutlook to fill the fields; OnOK
 * validates and saves.
 */
#include "framework/email/CDlgConfigSMTP.h"

#include <cstring>

#include "framework/Mensagens.h"
#include "framework/email/ContasOutlook.h"
#include "framework/ui/Ajuda.h"
#include "mfc/AfxMensagem.h"
#include "mfc/CDataExchange.h"
#include "mfc/CEdit.h"

namespace {

// Shown when the module's message file lacks the message.
struct TextoPadrao {
  WORD numero;
  const char* texto;
};
// The numbers must match those OnOK passes to Recusa.
constexpr TextoPadrao TEXTOS_PADRAO[] = {
    {1022, "Informe o e-mail do remetente."},
    {1023, "Informe o servidor SMTP."},
    {1024, "Informe o usuário para a autenticação no servidor."},
    {1025, "Informe a senha para a autenticação no servidor."},
};

}  // namespace

BEGIN_MESSAGE_MAP(CDlgConfigSMTP, CDialog)
  ON_BN_CLICKED(IDC_SMTP_USA_OUTLOOK, OnUsaOutlook)
  ON_BN_CLICKED(IDC_SMTP_AUTENTICACAO, OnAutenticacao)
  ON_CBN_SELCHANGE(IDC_SMTP_CONTA, OnSelecionaConta)
  ON_WM_HELPINFO()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgConfigSMTP::CDlgConfigSMTP(CWnd* pai, int modo) : CDialog(IDD_CONFIG_SMTP, pai), m_modo(modo) {}

void CDlgConfigSMTP::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SMTP_CONTA, m_contas);
  DDX_Check(pDX, IDC_SMTP_USA_OUTLOOK, m_usaOutlook);
  DDX_Text(pDX, IDC_SMTP_EMAIL, m_email);
  DDX_Text(pDX, IDC_SMTP_SERVIDOR, m_servidor);
  DDX_Check(pDX, IDC_SMTP_AUTENTICACAO, m_autenticacao);
  DDX_Check(pDX, IDC_SMTP_CONFIRMACAO, m_confirmacao);
  DDX_Text(pDX, IDC_SMTP_USUARIO, m_usuario);
  DDX_Text(pDX, IDC_SMTP_SENHA, m_senha);
  // DDV_MaxChars refers to the control exchanged last, so it has to follow the password's DDX_Text
  // directly.
  DDV_MaxChars(pDX, m_senha, MAXIMO_SENHA_SMTP);
  DDX_Check(pDX, IDC_SMTP_BASE64, m_base64);
}

BOOL CDlgConfigSMTP::OnInitDialog()
{
  // The base call runs the first data exchange, which attaches m_contas to its window; the combo
  // cannot be filled before it.
  CDialog::OnInitDialog();
  static_cast<CEdit*>(GetDlgItem(IDC_SMTP_SENHA))->LimitText(MAXIMO_SENHA_SMTP);
  if (m_modo != CONFIG_EMAIL_ARQUIVO) {
    CStringArray chaves;
    ListaContasOutlook(chaves);
    for (int i = 0; i < chaves.GetSize(); ++i) {
      // Each key has its own heap object because the combo item stores its address, which must
      // stay valid while the vector grows.
      m_chavesContas.push_back(std::make_unique<CString>(chaves[i]));
      const int item = m_contas.AddString(LeContaOutlook(chaves[i]).GetNomeConta());
      m_contas.SetItemData(item, reinterpret_cast<std::uintptr_t>(m_chavesContas.back().get()));
    }
  }
  char chave[TAMANHO_CHAVE_CONTA] = {};
  const CConfigEmail carregada = CarregaConfigEmail(chave, m_modo);
  // A key in the loaded record means the settings came from an account; without one they are the
  // typed settings.
  const bool comConta = m_modo != CONFIG_EMAIL_ARQUIVO && chave[0] != '\0';
  if (comConta) {
    // Kept aside because OnUsaOutlook puts this password in the field after loading the account.
    m_senhaOutlook = carregada.GetSmtp().GetSenha();
    for (int item = 0; item < m_contas.GetCount(); ++item)
      if (*reinterpret_cast<const CString*>(m_contas.GetItemData(item)) == chave) m_contas.SetCurSel(item);
    CheckDlgButton(IDC_SMTP_USA_OUTLOOK, BST_CHECKED);
  } else {
    m_config = carregada;
  }
  // Without accounts the choice is switched off; otherwise one is always selected, so that ticking
  // the box has a key to load.
  if (m_contas.GetCount() == 0) {
    CheckDlgButton(IDC_SMTP_USA_OUTLOOK, BST_UNCHECKED);
    GetDlgItem(IDC_SMTP_USA_OUTLOOK)->EnableWindow(FALSE);
  } else if (m_contas.GetCurSel() < 0) {
    m_contas.SetCurSel(0);
  }
  OnUsaOutlook();
  // Has to come after OnUsaOutlook, which sets this box from the account's own record.
  if (comConta && carregada.GetSmtp().GetTipoAutenticacao() == AUTENTICACAO_BASE64) CheckDlgButton(IDC_SMTP_BASE64, BST_CHECKED);
  return TRUE;
}

void CDlgConfigSMTP::OnUsaOutlook()
{
  UpdateData(TRUE);
  const BOOL usaOutlook = m_usaOutlook != 0;
  if (usaOutlook) {
    // Saves the typed fields before the account overwrites them; the password goes in last because
    // loading the account replaces that field too.
    ControlesParaRegistro(m_config);
    OnSelecionaConta();
    SetDlgItemText(IDC_SMTP_SENHA, m_senhaOutlook);
  } else {
    // On a switch back from an account, m_senha still holds the password typed for it, so it is
    // saved before the fields are refilled.
    m_senhaOutlook = m_senha;
    RegistroParaControles(m_config);
    OnAutenticacao();
  }
  m_contas.EnableWindow(usaOutlook);
  for (UINT id : {IDC_SMTP_EMAIL, IDC_SMTP_SERVIDOR, IDC_SMTP_AUTENTICACAO, IDC_SMTP_CONFIRMACAO}) GetDlgItem(id)->EnableWindow(!usaOutlook);
}

void CDlgConfigSMTP::OnAutenticacao()
{
  const bool autentica = IsDlgButtonChecked(IDC_SMTP_AUTENTICACAO) == BST_CHECKED;
  const bool usaOutlook = IsDlgButtonChecked(IDC_SMTP_USA_OUTLOOK) == BST_CHECKED;
  // An account supplies its own user name, so that field is locked, while the password stays open
  // for typing.
  GetDlgItem(IDC_SMTP_USUARIO)->EnableWindow(autentica && !usaOutlook);
  GetDlgItem(IDC_SMTP_SENHA)->EnableWindow(autentica);
  GetDlgItem(IDC_SMTP_BASE64)->EnableWindow(autentica);
}

void CDlgConfigSMTP::OnSelecionaConta()
{
  if (m_modo == CONFIG_EMAIL_ARQUIVO) return;
  if (const CString* chave = ChaveSelecionada()) RegistroParaControles(LeContaOutlook(*chave));
  OnAutenticacao();
}

// Works from the members, not the controls, so UpdateData(TRUE) must come first. With
// authentication off, the record's previous authentication is left as it was.
void CDlgConfigSMTP::ControlesParaRegistro(CConfigEmail& config) const
{
  config.SetEmail(m_email);
  config.GetSmtp().SetConfirmacao(m_confirmacao != 0 ? 1 : 0);
  config.GetSmtp().SetServidor(m_servidor);
  if (m_autenticacao != 0)
    config.GetSmtp().SetAutenticacao(m_base64 != 0 ? AUTENTICACAO_BASE64 : AUTENTICACAO_TEXTO, m_usuario, m_senha);
}

void CDlgConfigSMTP::RegistroParaControles(const CConfigEmail& config)
{
  // Picks up the members not set below, such as m_usaOutlook; otherwise the final
  // UpdateData(FALSE) would write old values back to their controls.
  UpdateData(TRUE);
  const CConfigSmtp& smtp = config.GetSmtp();
  m_email = config.GetEmail();
  m_servidor = smtp.GetServidor();
  m_confirmacao = smtp.GetConfirmacao() != 0 ? 1 : 0;
  m_autenticacao = smtp.GetTipoAutenticacao() != 0 ? 1 : 0;
  m_usuario = smtp.GetUsuario();
  m_senha = smtp.GetSenha();
  m_base64 = smtp.GetTipoAutenticacao() == AUTENTICACAO_BASE64 ? 1 : 0;
  UpdateData(FALSE);
}

// The pointer belongs to m_chavesContas and is valid until OnDestroy; null when nothing is
// selected.
const CString* CDlgConfigSMTP::ChaveSelecionada() const
{
  const int item = m_contas.GetCurSel();
  return item >= 0 ? reinterpret_cast<const CString*>(m_contas.GetItemData(item)) : nullptr;
}

BOOL CDlgConfigSMTP::Recusa(WORD numero, UINT controle)
{
  char texto[192];
  LeMensagemModulo(numero, texto, m_modulo);
  // The built-in text is used just when the module's message comes back empty.
  if (texto[0] == '\0')
    for (const TextoPadrao& padrao : TEXTOS_PADRAO)
      if (padrao.numero == numero) std::strcpy(texto, padrao.texto);
  AfxMessageBox(texto, MB_OK | MB_ICONEXCLAMATION);
  GotoDlgCtrl(GetDlgItem(static_cast<int>(controle)));
  return FALSE;
}

void CDlgConfigSMTP::OnOK()
{
  if (!UpdateData(TRUE)) return;
  // A fresh record: authentication cleared in the dialog is not kept.
  CConfigEmail config;
  ControlesParaRegistro(config);
  const bool usaOutlook = m_usaOutlook != 0;
  if (!usaOutlook) {
    if (m_email.IsEmpty()) return static_cast<void>(Recusa(1022, IDC_SMTP_EMAIL));
    if (m_servidor.IsEmpty()) return static_cast<void>(Recusa(1023, IDC_SMTP_SERVIDOR));
    if (m_autenticacao != 0 && m_usuario.IsEmpty()) return static_cast<void>(Recusa(1024, IDC_SMTP_USUARIO));
  }
  // Checked for an account too, since its password can be edited here.
  if (m_autenticacao != 0 && m_senha.IsEmpty()) return static_cast<void>(Recusa(1025, IDC_SMTP_SENHA));
  const CString* chave = usaOutlook ? ChaveSelecionada() : nullptr;
  // The key is null for typed settings.
  SalvaConfigEmail(config, chave != nullptr ? static_cast<const char*>(*chave) : nullptr, m_modo);
  EndDialog(IDOK);
}

BOOL CDlgConfigSMTP::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, m_modulo);
  return TRUE;
}

void CDlgConfigSMTP::OnDestroy()
{
  // The combo items point into this list, so no account key may be read from here on.
  m_chavesContas.clear();
  CDialog::OnDestroy();
}
