/*
 * Loads and saves the e-mail settings in an INI file or in the registry, according to the mode
 * passed. CarregaConfigEmail first runs ConverteConfigAntiga, which moves an old binary record
 * into the registry, and then reads the chosen store; SalvaConfigEmail picks the matching writer.
 * Both stores share their value names, and the password goes through CodificaSenha when written
 * and DecodificaSenha when read. Only the registry can refer to an Outlook Express account, whose
 * settings are fetched through LeContaOutlook at each load.
 */
#include "framework/email/ConfigEmail.h"

#include <cstring>

#include "framework/CArquivoRegistro.h"
#include "framework/CChaveRegistro.h"
#include "framework/Produtos.h"
#include "framework/Registro.h"
#include "framework/email/ContasOutlook.h"
#include "framework/email/SenhaEmail.h"
#include "win32/Arquivos.h"
#include "win32/ArquivosIni.h"

namespace {

constexpr char SECAO[] = "carvenel";
constexpr char CHAVE_CONFIG[] = "Sarvo Email\\Config";
constexpr char ARQUIVO_ANTIGO[] = "QVCFGEML.DAT";

// These names are part of the stored format: renaming one makes the settings already saved under
// it read as missing.
constexpr char VALOR_USA_OUTLOOK[] = "Use Outlook";
constexpr char VALOR_CONTA_OUTLOOK[] = "Outlook Account";
constexpr char VALOR_EMAIL[] = "SMTP Email Address";
constexpr char VALOR_SERVIDOR[] = "SMTP Server";
constexpr char VALOR_USUARIO[] = "SMTP User Name";
constexpr char VALOR_CONFIRMACAO[] = "Request Confirmation";
constexpr char VALOR_AUTENTICACAO[] = "SMTP Authentication Type";
constexpr char VALOR_SENHA[] = "SMTP Password";

#pragma pack(push, 1)
// Mirrors the old file's record byte for byte, so field order and sizes must not change.
struct RegistroConfigAntiga {
  BYTE usaOutlook;
  char contaOutlook[9];
  char servidor[30];
  char email[50];
  BYTE autenticacao;
  char usuario[30];
  char senha[30];
  BYTE base64;
  BYTE livre[236];
};
#pragma pack(pop)
static_assert(sizeof(RegistroConfigAntiga) == 388);
// The offsets are running sums: 1 + 9 puts the server at 10, 30 more the e-mail at 40, and 50 more
// the authentication flag at 90.
static_assert(offsetof(RegistroConfigAntiga, servidor) == 10);
static_assert(offsetof(RegistroConfigAntiga, email) == 40);
static_assert(offsetof(RegistroConfigAntiga, autenticacao) == 90);
static_assert(offsetof(RegistroConfigAntiga, usuario) == 91);
static_assert(offsetof(RegistroConfigAntiga, senha) == 121);
static_assert(offsetof(RegistroConfigAntiga, base64) == 151);

// A zero-terminated field, cut at its size when the terminator is missing.
CString Campo(const char* campo, std::size_t tamanho) { return CString(campo, static_cast<int>(strnlen(campo, tamanho))); }

void ConverteConfigAntiga()
{
  CArquivoRegistro arquivo;
  // A nonzero answer ends the conversion, which is the usual way out once the old file is gone.
  if (arquivo.Abre(ARQUIVO_ANTIGO, 'L', sizeof(RegistroConfigAntiga), FALSE) != 0) return;
  RegistroConfigAntiga antigo{};
  if (arquivo.LeRegistro(0, &antigo) == 0) {
    CConfigEmail config;
    config.SetEmail(Campo(antigo.email, sizeof antigo.email));
    config.GetSmtp().SetServidor(Campo(antigo.servidor, sizeof antigo.servidor));
    // With the flag at zero, the old user and password are not carried over.
    if (antigo.autenticacao != 0)
      config.GetSmtp().SetAutenticacao(antigo.base64 != 0 ? AUTENTICACAO_BASE64 : AUTENTICACAO_TEXTO,
                                       Campo(antigo.usuario, sizeof antigo.usuario),
                                       Campo(antigo.senha, sizeof antigo.senha));
    // Held in a local because the pointer passed below must stay valid during the call.
    const CString conta = Campo(antigo.contaOutlook, sizeof antigo.contaOutlook);
    // The target is the registry, whatever mode the caller of CarregaConfigEmail asked for.
    SalvaConfigEmail(config, antigo.usaOutlook != 0 ? static_cast<const char*>(conta) : nullptr, CONFIG_EMAIL_REGISTRO);
  }
  // Closed before the deletion, since Windows normally refuses to delete a file still open. With
  // the file gone, later loads skip the conversion.
  arquivo.Fecha();
  DeleteFileA(ARQUIVO_ANTIGO);
}

CString LeIni(const char* chave, const CString& arquivo)
{
  // Holds up to 1023 characters and the terminator; a longer value is cut.
  char valor[1024];
  GetPrivateProfileStringA(SECAO, chave, "", valor, sizeof valor, arquivo);
  return CString(valor);
}

CConfigEmail CarregaDoArquivo()
{
  const CString arquivo = CaminhoConfigEmail();
  CConfigEmail config;
  config.SetEmail(LeIni(VALOR_EMAIL, arquivo));
  config.GetSmtp().SetServidor(LeIni(VALOR_SERVIDOR, arquivo));
  const CString senha = DecodificaSenha(LeIni(VALOR_SENHA, arquivo));
  const int tipo = static_cast<int>(GetPrivateProfileIntA(SECAO, VALOR_AUTENTICACAO, 0, arquivo));
  // With type 0 the user and password stay empty, even if the file has values for them.
  if (tipo != 0) config.GetSmtp().SetAutenticacao(tipo, LeIni(VALOR_USUARIO, arquivo), senha);
  // Any nonzero number in the store is reduced to 1.
  config.GetSmtp().SetConfirmacao(GetPrivateProfileIntA(SECAO, VALOR_CONFIRMACAO, 0, arquivo) != 0 ? 1 : 0);
  return config;
}

CConfigEmail CarregaDoRegistro(char* chaveConta)
{
  CChaveRegistro chave;
  // When the key cannot be opened the caller gets default settings: empty texts, port 25 and no
  // authentication.
  if (chave.AbreUsuario(CHAVE_CONFIG, FALSE) != ERROR_SUCCESS) return {};
  const CString senha = DecodificaSenha(chave.LeString(VALOR_SENHA));
  const int tipo = static_cast<int>(chave.LeDWORD(VALOR_AUTENTICACAO, 0));
  if (chave.LeDWORD(VALOR_USA_OUTLOOK, 0) != 0) {
    const CString conta = chave.LeString(VALOR_CONTA_OUTLOOK);
    CConfigEmail config = LeContaOutlook(conta);
    if (chaveConta != nullptr) {
      std::strncpy(chaveConta, conta, TAMANHO_CHAVE_CONTA - 1);
      // strncpy adds no terminator when the key fills the space, so the last byte is set by hand.
      chaveConta[TAMANHO_CHAVE_CONTA - 1] = '\0';
    }
    // The type and password come from this key, while the user comes from the Outlook Express
    // account.
    if (tipo != 0) config.GetSmtp().SetAutenticacao(tipo, config.GetSmtp().GetUsuario(), senha);
    return config;
  }
  CConfigEmail config;
  config.SetEmail(chave.LeString(VALOR_EMAIL));
  config.GetSmtp().SetServidor(chave.LeString(VALOR_SERVIDOR));
  if (tipo != 0) config.GetSmtp().SetAutenticacao(tipo, chave.LeString(VALOR_USUARIO), senha);
  config.GetSmtp().SetConfirmacao(chave.LeDWORD(VALOR_CONFIRMACAO, 0) != 0 ? 1 : 0);
  return config;
}

// The INI functions write only text, so numbers pass through here: 2 becomes "2".
CString Numero(int valor)
{
  CString texto;
  texto.Format("%d", valor);
  return texto;
}

void SalvaNoArquivo(const CConfigEmail& config)
{
  const CString arquivo = CaminhoConfigEmail();
  const CConfigSmtp& smtp = config.GetSmtp();
  WritePrivateProfileStringA(SECAO, VALOR_EMAIL, config.GetEmail(), arquivo);
  WritePrivateProfileStringA(SECAO, VALOR_SERVIDOR, smtp.GetServidor(), arquivo);
  WritePrivateProfileStringA(SECAO, VALOR_USUARIO, smtp.GetUsuario(), arquivo);
  WritePrivateProfileStringA(SECAO, VALOR_CONFIRMACAO, Numero(smtp.GetConfirmacao()), arquivo);
  WritePrivateProfileStringA(SECAO, VALOR_AUTENTICACAO, Numero(smtp.GetTipoAutenticacao()), arquivo);
  WritePrivateProfileStringA(SECAO, VALOR_SENHA, CodificaSenha(smtp.GetSenha()), arquivo);
}

void SalvaNoRegistro(const CConfigEmail& config, const char* chaveConta)
{
  CChaveRegistro chave;
  if (chave.CriaUsuario(CHAVE_CONFIG) != ERROR_SUCCESS) return;
  const CConfigSmtp& smtp = config.GetSmtp();
  // Values of the previous save go first, so switching to an Outlook Express account leaves no old
  // server or address beside it.
  chave.ApagaValores();
  chave.SetGravaVazio(0);
  // This flag decides which branch CarregaDoRegistro takes, so it must agree with the values
  // written below.
  chave.GravaDWORD(VALOR_USA_OUTLOOK, chaveConta != nullptr ? 1 : 0);
  if (chaveConta == nullptr) {
    chave.GravaString(VALOR_EMAIL, config.GetEmail());
    chave.GravaString(VALOR_SERVIDOR, smtp.GetServidor());
    chave.GravaString(VALOR_USUARIO, smtp.GetUsuario());
    chave.GravaDWORD(VALOR_CONFIRMACAO, smtp.GetConfirmacao());
  } else {
    chave.GravaString(VALOR_CONTA_OUTLOOK, chaveConta);
  }
  // Type and password are written in both cases, because loading takes them from this key even for
  // an Outlook Express account.
  chave.GravaDWORD(VALOR_AUTENTICACAO, static_cast<DWORD>(smtp.GetTipoAutenticacao()));
  chave.GravaString(VALOR_SENHA, CodificaSenha(smtp.GetSenha()));
}

}  // namespace

void CConfigSmtp::SetAutenticacao(int tipo, const char* usuario, const char* senha)
{
  // The three values are replaced together, so a caller that wants to keep the user must pass it
  // back, as CarregaDoRegistro does.
  m_tipoAutenticacao = tipo;
  m_usuario = usuario;
  m_senha = senha;
}

CString CaminhoConfigEmail() { return GetPathModulo(LINHA_PRODUTO_EMPRESARIAL) + "carvenel.ini"; }

CConfigEmail CarregaConfigEmail(char* chaveConta, int modo)
{
  ConverteConfigAntiga();
  // Any mode other than CONFIG_EMAIL_ARQUIVO reads the registry. The buffer `chaveConta` is
  // written only when an Outlook Express account is in use, so the caller should set it to a known
  // value beforehand.
  return modo == CONFIG_EMAIL_ARQUIVO ? CarregaDoArquivo() : CarregaDoRegistro(chaveConta);
}

void SalvaConfigEmail(const CConfigEmail& config, const char* chaveConta, int modo)
{
  // In file mode `chaveConta` is ignored, as the file has no entry for an account.
  if (modo == CONFIG_EMAIL_ARQUIVO)
    SalvaNoArquivo(config);
  else
    SalvaNoRegistro(config, chaveConta);
}

bool TemConfigEmail(int modo)
{
  // This is a full load, conversion included, so even this check can write to the registry and
  // delete the old file.
  const CConfigEmail config = CarregaConfigEmail(nullptr, modo);
  return !config.GetSmtp().GetServidor().IsEmpty() && !config.GetEmail().IsEmpty();
}
