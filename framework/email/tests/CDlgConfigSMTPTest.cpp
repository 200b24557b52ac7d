// The settings dialog driven by a scripted user: what each check box
// enables, the refusals of OK, saving in both stores, and its picture.
#include <gtest/gtest.h>

#include "framework/CChaveRegistro.h"
#include "framework/email/CDlgConfigSMTP.h"
#include "framework/email/ContasOutlook.h"
#include "framework/email/SenhaEmail.h"
#include "mfc/RoteiroUsuario.h"
#include "mfc/tests/ConfereRetrato.h"
#include "ui/resources/RecursosCalvimo.h"
#include "win32/Clock.h"
#include "win32/MessageBox.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

// The same path that ContasOutlook.cpp reads, so the accounts written here are the ones its
// functions find.
constexpr char CHAVE_CONTAS[] = "Software\\Microsoft\\Internet Account Manager\\Accounts";

// The id must belong to a control of the dialog, because the result of GetDlgItem is used
// directly.
bool Habilitado(CWnd& dialogo, UINT id) { return dialogo.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; }
bool Marcado(CWnd& dialogo, UINT id) { return dialogo.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }
CString Texto(CWnd& dialogo, UINT id)
{
  CString texto;
  dialogo.GetDlgItemText(static_cast<int>(id), texto);
  return texto;
}

// Gives each test its own folder, registry, clock, dialog resources and scripted user. The members
// are built before the constructor body runs, so its registry write already has the temporary
// registry in place.
class CDlgConfigSMTPTest : public ::testing::Test {
protected:
  CDlgConfigSMTPTest()
  {
    CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol\\Sarvo Empresarial", "Path", "C:\\Sarvo\\");
    // Creating a file makes the folder exist that the "Path" value names; the file-mode settings
    // are found there as carvenel.ini.
    m_pasta.CriaArquivo("c/Sarvo/.mantem", "");
  }

  static void Conta(const char* chave, const char* nome, const char* servidor)
  {
    const std::string subchave = std::string(CHAVE_CONTAS) + "\\" + chave;
    CChaveRegistro::GravaStringEm(HKEY_CURRENT_USER, subchave.c_str(), "Account Name", nome);
    CChaveRegistro::GravaStringEm(HKEY_CURRENT_USER, subchave.c_str(), "SMTP Server", servidor);
    CChaveRegistro::GravaStringEm(HKEY_CURRENT_USER, subchave.c_str(), "SMTP Email Address", (std::string(chave) + "@exemplo.com.br").c_str());
  }

  // Must stay ahead of m_configuracoes, whose initializer takes its path; members are built in
  // order of declaration.
  PastaTemporaria m_pasta;
  TemporaryRegistry m_registro;
  // Sends the password key to this folder, as config/travessol/email.chave, so the tests neither
  // read nor create one in the real user's settings.
  VariavelAmbiente m_configuracoes{"XDG_CONFIG_HOME", (m_pasta.Caminho() + "/config").c_str()};
  RecursosDoModulo m_recursos{TabelaCalvimo()};
  RelogioVirtual m_relogio{SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0}};
  RoteiroUsuario m_usuario;
  RoteiroMensagens m_caixas;
};

// Covers file mode from an empty start: the controls enabled at each point, the password's length
// limit, the saved values, and the same values in a second dialog.
TEST_F(CDlgConfigSMTPTest, NoArquivoOUsuarioPreencheAutenticacaoEOkGravaComASenhaMascarada)
{
  // The steps are only recorded here; they play when DoModal opens the dialog, so the script has
  // to be complete before that call.
  m_usuario.AoAbrir(IDD_CONFIG_SMTP)
      .Executa([](CWnd& d) {
        EXPECT_FALSE(Marcado(d, IDC_SMTP_USA_OUTLOOK));
        EXPECT_FALSE(Habilitado(d, IDC_SMTP_USA_OUTLOOK)) << "no accounts in file mode";
        EXPECT_FALSE(Habilitado(d, IDC_SMTP_CONTA));
        EXPECT_TRUE(Habilitado(d, IDC_SMTP_EMAIL));
        EXPECT_TRUE(Habilitado(d, IDC_SMTP_SERVIDOR));
        // User, password and Base64 depend on the authentication box: disabled now, enabled by the
        // check that follows its click.
        for (UINT id : {IDC_SMTP_USUARIO, IDC_SMTP_SENHA, IDC_SMTP_BASE64}) EXPECT_FALSE(Habilitado(d, id)) << id;
        EXPECT_NE(d.GetDlgItem(IDC_SMTP_SENHA)->GetStyle() & ES_PASSWORD, 0u);
      })
      .Clica(IDC_SMTP_EMAIL)
      .Digita("financeiro@exemplo.com.br")
      .Clica(IDC_SMTP_SERVIDOR)
      .Digita("smtp.exemplo.com.br")
      .Clica(IDC_SMTP_AUTENTICACAO)
      .Executa([](CWnd& d) {
        for (UINT id : {IDC_SMTP_USUARIO, IDC_SMTP_SENHA, IDC_SMTP_BASE64}) EXPECT_TRUE(Habilitado(d, id)) << id;
      })
      .Clica(IDC_SMTP_CONFIRMACAO)
      .Clica(IDC_SMTP_USUARIO)
      .Digita("ana")
      .Clica(IDC_SMTP_SENHA)
      .Digita("s3nh@ muito longa que passa de vinte e cinco")
      .Executa([](CWnd& d) { EXPECT_EQ(Texto(d, IDC_SMTP_SENHA), "s3nh@ muito longa que pas") << "25 characters at most"; })
      .Digita("\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b")
      .Clica(IDC_SMTP_BASE64)
      .Executa([](CWnd& d) { ConfereRetrato(PASTA_GOLDEN, "config_smtp_arquivo_preenchido", d.m_hWnd); })
      .Clica(IDOK);

  CDlgConfigSMTP dlg(nullptr, CONFIG_EMAIL_ARQUIVO);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // Problems met while playing the script are collected, so they are compared with an empty list
  // once the dialog has closed.
  EXPECT_EQ(m_usuario.Falhas(), std::vector<std::string>{});
  EXPECT_TRUE(m_caixas.Mostradas().empty());

  const CConfigEmail gravada = CarregaConfigEmail(nullptr, CONFIG_EMAIL_ARQUIVO);
  EXPECT_EQ(gravada.GetEmail(), "financeiro@exemplo.com.br");
  EXPECT_EQ(gravada.GetSmtp().GetServidor(), "smtp.exemplo.com.br");
  // Authentication and Base64 are two boxes but one stored type: both ticked give
  // AUTENTICACAO_BASE64.
  EXPECT_EQ(gravada.GetSmtp().GetTipoAutenticacao(), AUTENTICACAO_BASE64);
  EXPECT_EQ(gravada.GetSmtp().GetUsuario(), "ana");
  // The field kept 25 of the characters typed, and twenty backspaces left the first five.
  EXPECT_EQ(gravada.GetSmtp().GetSenha(), "s3nh@");
  EXPECT_EQ(gravada.GetSmtp().GetConfirmacao(), 1);
  // The loaded password above shows that it was stored; this shows that the file does not hold it
  // in plain form.
  EXPECT_EQ(m_pasta.LeArquivo("c/Sarvo/carvenel.ini").find("s3nh@"), std::string::npos);

  // Opened again, the dialog shows what was saved.
  m_usuario.AoAbrir(IDD_CONFIG_SMTP)
      .Executa([](CWnd& d) {
        EXPECT_EQ(Texto(d, IDC_SMTP_EMAIL), "financeiro@exemplo.com.br");
        EXPECT_EQ(Texto(d, IDC_SMTP_SENHA), "s3nh@");
        EXPECT_TRUE(Marcado(d, IDC_SMTP_AUTENTICACAO));
        EXPECT_TRUE(Marcado(d, IDC_SMTP_BASE64));
        EXPECT_TRUE(Habilitado(d, IDC_SMTP_USUARIO));
      })
      .Clica(IDCANCEL);
  // A separate dialog object, so what it shows must come from the store and not from the first
  // one's members.
  CDlgConfigSMTP outro(nullptr, CONFIG_EMAIL_ARQUIVO);
  EXPECT_EQ(outro.DoModal(), IDCANCEL);
}

// Each refused OK leaves the focus on the field at fault, and the next Digita types there without
// a click, so the script also proves that the focus is usable.
TEST_F(CDlgConfigSMTPTest, OkRecusaCadaCampoQueFaltaComAMensagemEOFocoNele)
{
  m_usuario.AoAbrir(IDD_CONFIG_SMTP)
      .Clica(IDOK)
      .Executa([](CWnd& d) { EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_SMTP_EMAIL)); })
      .Digita("financeiro@exemplo.com.br")
      .Clica(IDOK)
      .Executa([](CWnd& d) { EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_SMTP_SERVIDOR)); })
      .Digita("smtp.exemplo.com.br")
      .Clica(IDC_SMTP_AUTENTICACAO)
      .Clica(IDOK)
      .Executa([](CWnd& d) { EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_SMTP_USUARIO)); })
      .Digita("ana")
      .Clica(IDOK)
      .Executa([](CWnd& d) { EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_SMTP_SENHA)); })
      .Clica(IDC_SMTP_AUTENTICACAO)  // no authentication after all
      .Clica(IDOK);
  // One answer for each refusal: address, server, user and password. The fifth OK passes, because
  // clearing the authentication box drops the need for the last two.
  for (int caixa = 0; caixa < 4; ++caixa) m_usuario.RespondeCaixa(IDOK);

  CDlgConfigSMTP dlg(nullptr, CONFIG_EMAIL_ARQUIVO);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(m_usuario.Falhas(), std::vector<std::string>{});
  std::vector<std::string> textos;
  for (const auto& caixa : m_caixas.Mostradas()) textos.push_back(caixa.texto);
  // Exactly four messages in this order: the fields are checked one at a time, and OK stops at the
  // first one lacking.
  EXPECT_EQ(textos, (std::vector<std::string>{"Informe o e-mail do remetente.", "Informe o servidor SMTP.",
                                              "Informe o usuário para a autenticação no servidor.",
                                              "Informe a senha para a autenticação no servidor."}));
  const CConfigEmail gravada = CarregaConfigEmail(nullptr, CONFIG_EMAIL_ARQUIVO);
  EXPECT_EQ(gravada.GetSmtp().GetTipoAutenticacao(), AUTENTICACAO_NENHUMA) << "authentication cleared is not kept";
  // "ana" was typed before the box was cleared, yet it is not saved.
  EXPECT_EQ(gravada.GetSmtp().GetUsuario(), "");
}

// Starts from a saved choice of an Outlook account, switches to another, then gives up Outlook and
// saves settings typed by hand.
TEST_F(CDlgConfigSMTPTest, NoRegistroAContaDoOutlookEscolhidaEDepoisDeixadaGravaAContaPropria)
{
  Conta("00000001", "Conta Um", "smtp.um");
  Conta("00000003", "Conta Três", "smtp.tres");
  CChaveRegistro::GravaStringEm(HKEY_CURRENT_USER, CHAVE_CONTAS, "", "");
  // "lixo" is not eight digits, so ListaContasOutlook skips it; the combo box must then count 2
  // entries although three subkeys exist.
  CChaveRegistro::GravaStringEm(HKEY_CURRENT_USER, (std::string(CHAVE_CONTAS) + "\\lixo").c_str(), "Account Name", "não lista");
  const char* config = "Software\\Travessol\\Sarvo Email\\Config";
  CChaveRegistro::GravaDWORDEm(HKEY_CURRENT_USER, config, "Use Outlook", 1);
  CChaveRegistro::GravaStringEm(HKEY_CURRENT_USER, config, "Outlook Account", "00000003");
  CChaveRegistro::GravaDWORDEm(HKEY_CURRENT_USER, config, "SMTP Authentication Type", 2);
  // The password is stored in its encrypted form beside the account choice, as the account keys
  // hold none.
  CChaveRegistro::GravaStringEm(HKEY_CURRENT_USER, config, "SMTP Password", CodificaSenha("daconta"));

  m_usuario.AoAbrir(IDD_CONFIG_SMTP)
      .Executa([](CWnd& d) {
        auto* contas = static_cast<CComboBox*>(d.GetDlgItem(IDC_SMTP_CONTA));
        // A failed ASSERT leaves only this lambda, which keeps GetLBText from running on a list of
        // the wrong size.
        ASSERT_EQ(contas->GetCount(), 2);
        CString nome;
        contas->GetLBText(contas->GetCurSel(), nome);
        // The saved key "00000003" must select its own entry, the second, and not simply the first
        // of the list.
        EXPECT_EQ(nome, "Conta Três");
        EXPECT_TRUE(Marcado(d, IDC_SMTP_USA_OUTLOOK));
        EXPECT_TRUE(Habilitado(d, IDC_SMTP_CONTA));
        // While an account is in use its own data rules, so the fields for typed settings are
        // locked.
        for (UINT id : {IDC_SMTP_EMAIL, IDC_SMTP_SERVIDOR, IDC_SMTP_AUTENTICACAO, IDC_SMTP_CONFIRMACAO})
          EXPECT_FALSE(Habilitado(d, id)) << id;
        EXPECT_EQ(Texto(d, IDC_SMTP_SERVIDOR), "smtp.tres");
        // Password and Base64 mark come from the saved configuration, since the account written by
        // Conta has neither.
        EXPECT_EQ(Texto(d, IDC_SMTP_SENHA), "daconta");
        EXPECT_TRUE(Marcado(d, IDC_SMTP_BASE64));
      })
      .Escolhe(IDC_SMTP_CONTA, 0)
      .Executa([](CWnd& d) { EXPECT_EQ(Texto(d, IDC_SMTP_SERVIDOR), "smtp.um"); })
      .Clica(IDC_SMTP_USA_OUTLOOK)
      .Executa([](CWnd& d) {
        EXPECT_FALSE(Habilitado(d, IDC_SMTP_CONTA));
        // The reverse of the opening state: the account list is locked and the typed settings are
        // open.
        for (UINT id : {IDC_SMTP_EMAIL, IDC_SMTP_SERVIDOR, IDC_SMTP_AUTENTICACAO, IDC_SMTP_CONFIRMACAO})
          EXPECT_TRUE(Habilitado(d, id)) << id;
        EXPECT_EQ(Texto(d, IDC_SMTP_SERVIDOR), "") << "the dialog's own record, empty";
      })
      .Clica(IDC_SMTP_EMAIL)
      .Digita("proprio@exemplo.com.br")
      .Clica(IDC_SMTP_SERVIDOR)
      .Digita("smtp.proprio")
      .Clica(IDOK);

  CDlgConfigSMTP dlg(nullptr, CONFIG_EMAIL_REGISTRO);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(m_usuario.Falhas(), std::vector<std::string>{});
  // The buffer starts with a marker: "x" still there after loading shows that no account key was
  // written into it.
  char chave[TAMANHO_CHAVE_CONTA] = "x";
  const CConfigEmail gravada = CarregaConfigEmail(chave, CONFIG_EMAIL_REGISTRO);
  EXPECT_STREQ(chave, "x") << "no account any more";
  EXPECT_EQ(gravada.GetEmail(), "proprio@exemplo.com.br");
  EXPECT_EQ(gravada.GetSmtp().GetServidor(), "smtp.proprio");
  // The default "<ausente>" tells a removed value from one left empty, so this proves that the old
  // account choice was deleted.
  EXPECT_EQ(CChaveRegistro::LeStringDe(HKEY_CURRENT_USER, config, "Outlook Account", "<ausente>"), "<ausente>");
}

// The opposite change: with no saved choice, ticking the Outlook box alone must pick the only
// account and save its key.
TEST_F(CDlgConfigSMTPTest, NoRegistroOkComAContaGravaAChaveDaConta)
{
  Conta("00000001", "Conta Um", "smtp.um");
  m_usuario.AoAbrir(IDD_CONFIG_SMTP)
      .Executa([](CWnd& d) {
        // One listed account is enough to enable the box, but without a saved choice it opens
        // unticked.
        EXPECT_TRUE(Habilitado(d, IDC_SMTP_USA_OUTLOOK));
        EXPECT_FALSE(Marcado(d, IDC_SMTP_USA_OUTLOOK));
      })
      .Clica(IDC_SMTP_USA_OUTLOOK)
      .Executa([](CWnd& d) { EXPECT_EQ(Texto(d, IDC_SMTP_SERVIDOR), "smtp.um"); })
      .Clica(IDOK);
  CDlgConfigSMTP dlg(nullptr, CONFIG_EMAIL_REGISTRO);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(m_usuario.Falhas(), std::vector<std::string>{});
  // Eight digits and the terminator fill the nine places exactly.
  char chave[TAMANHO_CHAVE_CONTA] = {};
  const CConfigEmail gravada = CarregaConfigEmail(chave, CONFIG_EMAIL_REGISTRO);
  EXPECT_STREQ(chave, "00000001");
  // The server was not typed in this test, so it can only have come from the account.
  EXPECT_EQ(gravada.GetSmtp().GetServidor(), "smtp.um");
}

}  // namespace
