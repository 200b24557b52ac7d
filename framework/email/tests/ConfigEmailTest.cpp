// The e-mail settings in both stores, the password at rest, the old record
// file and the Outlook Express accounts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "framework/CChaveRegistro.h"
#include "framework/email/ConfigEmail.h"
#include "framework/email/ContasOutlook.h"
#include "framework/email/SenhaEmail.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

// Saves and loads CConfigEmail through the ini file and the registry, and checks what is really
// stored as well as what comes back. The fixture gives each test a temporary folder, a temporary
// registry and its own configuration folder, where the password key is kept. A derived fixture
// adds an old fixed-size record file in the current directory, which loading converts and deletes.
// The last test reads accounts straight from Outlook Express keys.
constexpr char CHAVE_CONFIG[] = "Software\\Travessol\\Sarvo Email\\Config";
constexpr char CHAVE_CONTAS[] = "Software\\Microsoft\\Internet Account Manager\\Accounts";

class ConfigEmailTest : public ::testing::Test {
protected:
  ConfigEmailTest()
  {
    // This value decides where the ini file goes: "C:\Sarvo\" is c/Sarvo under the temporary
    // folder. The placeholder file below makes that folder exist before the first save.
    CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol\\Sarvo Empresarial", "Path", "C:\\Sarvo\\");
    m_pasta.CriaArquivo("c/Sarvo/.mantem", "");
  }

  static CConfigEmail Exemplo(int tipo, const char* usuario, const char* senha, BYTE confirmacao)
  {
    CConfigEmail config;
    config.SetEmail("financeiro@exemplo.com.br");
    config.GetSmtp().SetServidor("smtp.exemplo.com.br");
    config.GetSmtp().SetAutenticacao(tipo, usuario, senha);
    config.GetSmtp().SetConfirmacao(confirmacao);
    return config;
  }

  static void ConfereIgual(const CConfigEmail& lida, const CConfigEmail& gravada)
  {
    EXPECT_EQ(lida.GetEmail(), gravada.GetEmail());
    EXPECT_EQ(lida.GetSmtp().GetServidor(), gravada.GetSmtp().GetServidor());
    EXPECT_EQ(lida.GetSmtp().GetTipoAutenticacao(), gravada.GetSmtp().GetTipoAutenticacao());
    EXPECT_EQ(lida.GetSmtp().GetUsuario(), gravada.GetSmtp().GetUsuario());
    EXPECT_EQ(lida.GetSmtp().GetSenha(), gravada.GetSmtp().GetSenha());
    EXPECT_EQ(lida.GetSmtp().GetConfirmacao(), gravada.GetSmtp().GetConfirmacao());
    // Exemplo sets no port, so this checks the default rather than a stored value.
    EXPECT_EQ(lida.GetSmtp().GetPorta(), 25);
  }

  std::string ArquivoChave() const { return m_pasta.Caminho() + "/config/travessol/email.chave"; }

  // Must stay the first member: m_configuracoes builds its path from it, and members are destroyed
  // in reverse order, so the folder goes last.
  PastaTemporaria m_pasta;
  TemporaryRegistry m_registro;
  VariavelAmbiente m_configuracoes{"XDG_CONFIG_HOME", (m_pasta.Caminho() + "/config").c_str()};
};

TEST_F(ConfigEmailTest, IdaEVoltaNosDoisArmazensComASenhaCifrada)
{
  // The first password holds "=", ";" and accented letters, which an ini file could mistake for
  // syntax or change in conversion. The order matters too: the second case is the last one saved
  // to the file, so the checks on the ini text below see its authentication type, 0.
  const struct {
    int modo;
    int tipo;
    const char* usuario;
    const char* senha;
    BYTE confirmacao;
  } casos[] = {
      {CONFIG_EMAIL_ARQUIVO, AUTENTICACAO_BASE64, "ana", "Senha=Forte;çã 25 caracteres", 1},
      {CONFIG_EMAIL_ARQUIVO, AUTENTICACAO_NENHUMA, "", "", 0},
      {CONFIG_EMAIL_REGISTRO, AUTENTICACAO_TEXTO, "bia", "s3nh@", 1},
      {CONFIG_EMAIL_REGISTRO, AUTENTICACAO_NENHUMA, "", "", 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::to_string(caso.modo) + "/" + caso.usuario);
    const CConfigEmail gravada = Exemplo(caso.tipo, caso.usuario, caso.senha, caso.confirmacao);
    SalvaConfigEmail(gravada, nullptr, caso.modo);
    ConfereIgual(CarregaConfigEmail(nullptr, caso.modo), gravada);
    EXPECT_TRUE(TemConfigEmail(caso.modo));
  }
  const std::string ini = m_pasta.LeArquivo("c/Sarvo/carvenel.ini");
  EXPECT_EQ(ini.substr(0, 12), "[carvenel]\r\n");
  EXPECT_NE(ini.find("\r\nSMTP Server=smtp.exemplo.com.br\r\n"), std::string::npos);
  EXPECT_NE(ini.find("\r\nSMTP Authentication Type=0\r\n"), std::string::npos);
  // Searching from the last position checks that the file ends with a line break.
  EXPECT_EQ(ini.find('\n', ini.size() - 1), ini.size() - 1);
  struct stat dados {};
  // A failed stat would leave the mode at zero, so the test stops here. The 0777 mask then drops
  // the file type bits and keeps the permissions.
  ASSERT_EQ(stat(ArquivoChave().c_str(), &dados), 0);
  EXPECT_EQ(dados.st_mode & 0777, 0600u) << "the key is readable by its owner only";
}

TEST_F(ConfigEmailTest, ASenhaNaoFicaEmClaroNemEmBase64SimplesENaoSeLeSemAChave)
{
  SalvaConfigEmail(Exemplo(AUTENTICACAO_BASE64, "ana", "segredo", 0), nullptr, CONFIG_EMAIL_REGISTRO);
  const CString guardada = CChaveRegistro::LeStringDe(HKEY_CURRENT_USER, CHAVE_CONFIG, "SMTP Password");
  EXPECT_FALSE(guardada.IsEmpty());
  EXPECT_EQ(guardada.Find("segredo"), -1);
  EXPECT_EQ(guardada.Find("c2VncmVkbw"), -1);
  EXPECT_EQ(guardada.FindOneOf("\r\n"), -1) << "one line, as a settings value must be";
  EXPECT_NE(CodificaSenha("segredo"), guardada) << "a fresh nonce every time";

  // A value changed at rest, or a key that is not the one it was written with, reads as no password.
  CString alterada = guardada;
  // Swaps one character for a different letter: "A" becomes "B" and anything else becomes "A", so
  // the value changes whatever the random nonce produced.
  alterada.SetAt(5, alterada[5] == 'A' ? 'B' : 'A');
  EXPECT_EQ(DecodificaSenha(alterada), "");
  std::filesystem::remove(ArquivoChave());
  EXPECT_EQ(DecodificaSenha(guardada), "");
  // Loading goes on without an error when the password cannot be read; that field is just empty.
  EXPECT_EQ(CarregaConfigEmail(nullptr, CONFIG_EMAIL_REGISTRO).GetSmtp().GetSenha(), "");
}

TEST_F(ConfigEmailTest, ChaveLegivelPorOutrosNaoEUsada)
{
  // The first call also creates the key file that chmod needs below.
  EXPECT_NE(CodificaSenha("segredo"), "");
  chmod(ArquivoChave().c_str(), 0644);
  // A key with mode 0644 makes encoding return an empty string instead of falling back to clear
  // text. Once the mode is 0600 again, encoding and decoding work.
  EXPECT_EQ(CodificaSenha("segredo"), "");
  chmod(ArquivoChave().c_str(), 0600);
  EXPECT_NE(DecodificaSenha(CodificaSenha("segredo")), "");
}

TEST_F(ConfigEmailTest, RegistroSemUsuarioNemConfirmacaoNaoGuardaEssesValores)
{
  // Planted before the save, to show that a value the save does not know is removed as well.
  CChaveRegistro::GravaStringEm(HKEY_CURRENT_USER, CHAVE_CONFIG, "Sobra", "de antes");
  SalvaConfigEmail(Exemplo(AUTENTICACAO_NENHUMA, "", "", 0), nullptr, CONFIG_EMAIL_REGISTRO);
  CChaveRegistro chave;
  ASSERT_EQ(chave.Abre(HKEY_CURRENT_USER, CHAVE_CONFIG, FALSE), ERROR_SUCCESS);
  // A type of 0 means that the value does not exist, which an empty string read back could not
  // tell apart from a stored empty one.
  EXPECT_EQ(chave.TipoValor("SMTP User Name"), 0u);
  EXPECT_EQ(chave.TipoValor("Request Confirmation"), 0u);
  EXPECT_EQ(chave.TipoValor("SMTP Password"), 0u);
  EXPECT_EQ(chave.TipoValor("Sobra"), 0u) << "every save starts from an empty key";
  EXPECT_EQ(chave.LeString("SMTP Server"), "smtp.exemplo.com.br");
  const CConfigEmail lida = CarregaConfigEmail(nullptr, CONFIG_EMAIL_REGISTRO);
  EXPECT_EQ(lida.GetSmtp().GetUsuario(), "");
  EXPECT_EQ(lida.GetSmtp().GetConfirmacao(), 0);
}

TEST_F(ConfigEmailTest, PastaDesconhecidaUsaOArquivoNaPastaDoWindows)
{
  CChaveRegistro::ApagaValorDe(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol\\Sarvo Empresarial", "Path");
  // With no installation folder known, the path is a bare file name, and the profile functions
  // place such a name in the Windows folder. That folder has to exist before the save, hence the
  // placeholder file.
  EXPECT_EQ(CaminhoConfigEmail(), "carvenel.ini");
  m_pasta.CriaArquivo("c/Windows/.mantem", "");
  SalvaConfigEmail(Exemplo(AUTENTICACAO_NENHUMA, "", "", 0), nullptr, CONFIG_EMAIL_ARQUIVO);
  EXPECT_TRUE(m_pasta.Existe("c/Windows/carvenel.ini"));
  EXPECT_TRUE(TemConfigEmail(CONFIG_EMAIL_ARQUIVO));
}

TEST_F(ConfigEmailTest, ArquivoIniLidoSemDistinguirCaixaEComBrancos)
{
  // The same key stands first in another section with a wrong value, so a search that ignored
  // sections would return "errado". The right one differs in case and has blanks around both name
  // and value.
  m_pasta.CriaArquivo("c/Sarvo/carvenel.ini",
                      "; comentário\r\n[Outra]\r\nSMTP Server=errado\r\n\r\n[CARVENEL]\r\n smtp server = smtp.exemplo.com.br \r\n"
                      "SMTP Email Address=joão@exemplo.com.br\r\nRequest Confirmation=1\r\n");
  const CConfigEmail lida = CarregaConfigEmail(nullptr, CONFIG_EMAIL_ARQUIVO);
  EXPECT_EQ(lida.GetSmtp().GetServidor(), "smtp.exemplo.com.br");
  EXPECT_EQ(lida.GetEmail(), "joão@exemplo.com.br");
  EXPECT_EQ(lida.GetSmtp().GetConfirmacao(), 1);
  SalvaConfigEmail(lida, nullptr, CONFIG_EMAIL_ARQUIVO);
  const std::string ini = m_pasta.LeArquivo("c/Sarvo/carvenel.ini");
  EXPECT_NE(ini.find("[Outra]\r\nSMTP Server=errado\r\n"), std::string::npos) << "other sections stay";
  EXPECT_NE(ini.find("; comentário\r\n"), std::string::npos);
  EXPECT_NE(ini.find("SMTP Email Address=jo\xE3o@exemplo.com.br\r\n"), std::string::npos) << "CP1252 bytes";
}

class ArquivoAntigoTest : public ConfigEmailTest {
protected:
  // The old file is looked for by its bare name, so the test has to move into a folder of its own.
  // The current directory belongs to the whole process; the previous one is saved before the move.
  ArquivoAntigoTest() : m_anterior(std::filesystem::current_path())
  {
    std::filesystem::create_directories(m_pasta.Caminho() + "/atual");
    std::filesystem::current_path(m_pasta.Caminho() + "/atual");
  }
  // Runs before the members of the base class are destroyed, so the process has left the temporary
  // folder by the time it is removed.
  ~ArquivoAntigoTest() override { std::filesystem::current_path(m_anterior); }

  // Builds the 388-byte record: flag at 0, account key at 1, server at 10, address at 40,
  // authentication flag at 90, user at 91, password at 121 and Base64 flag at 151. The zero fill
  // ends each string. The account key has 9 bytes up to the server, so 8 characters and a
  // terminator fit. A non-empty "completo" replaces the whole record.
  static void GravaAntigo(bool usaOutlook, const char* conta, bool autentica, bool base64, const std::string& completo = "")
  {
    std::string registro(388, '\0');
    registro[0] = usaOutlook ? 1 : 0;
    std::memcpy(&registro[1], conta, std::strlen(conta));
    std::memcpy(&registro[10], "smtp.antigo.com.br", 18);
    std::memcpy(&registro[40], "velho@exemplo.com.br", 20);
    registro[90] = autentica ? 1 : 0;
    std::memcpy(&registro[91], "usuario", 7);
    std::memcpy(&registro[121], "senhaantiga", 11);
    registro[151] = base64 ? 1 : 0;
    if (!completo.empty()) registro = completo;
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // load reads them.
    std::ofstream("QVCFGEML.DAT", std::ios::binary) << registro;
  }

  std::filesystem::path m_anterior;
};

TEST_F(ArquivoAntigoTest, ConvertidoParaORegistroEApagadoNaPrimeiraLeitura)
{
  GravaAntigo(false, "", true, true);
  const CConfigEmail lida = CarregaConfigEmail(nullptr, CONFIG_EMAIL_REGISTRO);
  EXPECT_FALSE(std::filesystem::exists("QVCFGEML.DAT"));
  EXPECT_EQ(lida.GetEmail(), "velho@exemplo.com.br");
  EXPECT_EQ(lida.GetSmtp().GetServidor(), "smtp.antigo.com.br");
  EXPECT_EQ(lida.GetSmtp().GetTipoAutenticacao(), AUTENTICACAO_BASE64);
  EXPECT_EQ(lida.GetSmtp().GetUsuario(), "usuario");
  EXPECT_EQ(lida.GetSmtp().GetSenha(), "senhaantiga");
  // The old record held the password in clear; the conversion must not carry it into the registry
  // that way.
  EXPECT_EQ(CChaveRegistro::LeStringDe(HKEY_CURRENT_USER, CHAVE_CONFIG, "SMTP Password").Find("senhaantiga"), -1);
}

TEST_F(ArquivoAntigoTest, ComContaDoOutlookGuardaAChaveDaConta)
{
  // The account must exist, because the server now comes from it: the result is "smtp.outlook" and
  // not the record's "smtp.antigo.com.br". User and password are still taken from the record.
  CChaveRegistro::GravaStringEm(HKEY_CURRENT_USER, (std::string(CHAVE_CONTAS) + "\\00000002").c_str(), "SMTP Server", "smtp.outlook");
  GravaAntigo(true, "00000002", true, false);
  char chave[TAMANHO_CHAVE_CONTA] = {};
  const CConfigEmail lida = CarregaConfigEmail(chave, CONFIG_EMAIL_REGISTRO);
  EXPECT_STREQ(chave, "00000002");
  EXPECT_EQ(lida.GetSmtp().GetServidor(), "smtp.outlook");
  EXPECT_EQ(lida.GetSmtp().GetTipoAutenticacao(), AUTENTICACAO_TEXTO);
  EXPECT_EQ(lida.GetSmtp().GetSenha(), "senhaantiga");
}

TEST_F(ArquivoAntigoTest, RegistroCurtoDemaisNaoConverteMasApagaOArquivo)
{
  // 100 bytes instead of 388. The file is deleted all the same, so the next load does not meet it
  // again, and the empty server shows that nothing was taken from it.
  GravaAntigo(false, "", false, false, std::string(100, 'x'));
  const CConfigEmail lida = CarregaConfigEmail(nullptr, CONFIG_EMAIL_REGISTRO);
  EXPECT_FALSE(std::filesystem::exists("QVCFGEML.DAT"));
  EXPECT_EQ(lida.GetSmtp().GetServidor(), "");
}

TEST_F(ConfigEmailTest, ContasDoOutlookSoComOitoDigitos)
{
  const auto conta = [](const char* chave, const char* valor, const char* texto) {
    CChaveRegistro::GravaStringEm(HKEY_CURRENT_USER, (std::string(CHAVE_CONTAS) + "\\" + chave).c_str(), valor, texto);
  };
  conta("00000001", "Account Name", "Conta Um");
  conta("00000001", "SMTP Email Address", "um@exemplo.com.br");
  conta("00000001", "SMTP Server", "smtp.um");
  conta("00000001", "POP3 User Name", "usuario.pop");
  // The value 2 reads as AUTENTICACAO_TEXTO. As the account has no SMTP user name, the POP3 one is
  // used.
  CChaveRegistro::GravaDWORDEm(HKEY_CURRENT_USER, (std::string(CHAVE_CONTAS) + "\\00000001").c_str(), "SMTP Use Sicily", 2);
  // Two near misses: seven digits, and eight characters with a letter at the end. Neither may be
  // listed.
  conta("1234567", "Account Name", "sete");
  conta("0000000a", "Account Name", "letra");
  // The confirmation setting is not in the account: the default user ID, "{ID-1}", names the
  // identity subkey where RequestMDN is read.
  CChaveRegistro::GravaStringEm(HKEY_CURRENT_USER, "Identities", "Default User ID", "{ID-1}");
  CChaveRegistro::GravaDWORDEm(HKEY_CURRENT_USER, "Identities\\{ID-1}\\Software\\Microsoft\\Outlook Express\\5.0", "RequestMDN", 1);

  CStringArray chaves;
  ListaContasOutlook(chaves);
  ASSERT_EQ(chaves.GetSize(), 1);
  EXPECT_EQ(chaves[0], "00000001");
  const CConfigEmail lida = LeContaOutlook("00000001");
  EXPECT_EQ(lida.GetNomeConta(), "Conta Um");
  EXPECT_EQ(lida.GetEmail(), "um@exemplo.com.br");
  EXPECT_EQ(lida.GetSmtp().GetTipoAutenticacao(), AUTENTICACAO_TEXTO);
  EXPECT_EQ(lida.GetSmtp().GetUsuario(), "usuario.pop");
  EXPECT_EQ(lida.GetSmtp().GetConfirmacao(), 1);
}

}  // namespace
