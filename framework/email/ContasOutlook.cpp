/*
 * Reads Outlook Express accounts from HKEY_CURRENT_USER. A caller lists the account keys first,
 * then passes one of them to the reader, which fills a settings object from that key's values. The
 * confirmation flag and the store folder belong to the default identity instead, so both go
 * through one path lookup and fall back when it finds no identity.
 */
#include "framework/email/ContasOutlook.h"

#include <cctype>

#include "framework/CChaveRegistro.h"

namespace {

constexpr char CHAVE_CONTAS[] = "Software\\Microsoft\\Internet Account Manager\\Accounts";
constexpr char CHAVE_IDENTIDADES[] = "Identities";

bool OitoDigitos(const CString& nome)
{
  // With the length fixed first, the loop can index 0 to 7: "00000001" passes, "lixo" stops here.
  // The cast below is needed because isdigit is undefined for a negative char.
  if (nome.GetLength() != 8) return false;
  for (int i = 0; i < 8; ++i)
    if (!std::isdigit(static_cast<unsigned char>(nome[i]))) return false;
  return true;
}

// "Identities\<id>\Software\Microsoft\Outlook Express\5.0" of the default
// identity; empty when it is unknown.
CString ChaveIdentidade()
{
  CChaveRegistro identidades;
  if (identidades.Abre(HKEY_CURRENT_USER, CHAVE_IDENTIDADES, FALSE) != ERROR_SUCCESS) return {};
  const CString id = identidades.LeString("Default User ID").Left(40);
  if (id.IsEmpty()) return {};
  CString chave;
  chave.Format("Identities\\%s\\Software\\Microsoft\\Outlook Express\\5.0", static_cast<const char*>(id));
  return chave;
}

}  // namespace

void ListaContasOutlook(CStringArray& chaves)
{
  chaves.RemoveAll();
  CChaveRegistro contas;
  if (contas.Abre(HKEY_CURRENT_USER, CHAVE_CONTAS, FALSE) != ERROR_SUCCESS) return;
  CStringArray nomes;
  contas.ListaSubchaves(nomes);
  for (int i = 0; i < nomes.GetSize(); ++i)
    if (OitoDigitos(nomes[i])) chaves.Add(nomes[i]);
}

CConfigEmail LeContaOutlook(const char* chave)
{
  CConfigEmail config;
  CChaveRegistro conta;
  if (chave == nullptr || conta.Abre(HKEY_CURRENT_USER, CString(CHAVE_CONTAS) + "\\" + chave, FALSE) != ERROR_SUCCESS)
    return config;
  config.SetNomeConta(conta.LeString("Account Name"));
  config.SetEmail(conta.LeString("SMTP Email Address"));
  config.GetSmtp().SetServidor(conta.LeString("SMTP Server"));
  const DWORD sicily = conta.LeDWORD("SMTP Use Sicily", 0);
  // Zero leaves the authentication of a new CConfigSmtp. The value 2 takes the POP3 user name,
  // other non-zero values the SMTP one.
  if (sicily != 0)
    config.GetSmtp().SetAutenticacao(AUTENTICACAO_TEXTO, conta.LeString(sicily == 2 ? "POP3 User Name" : "SMTP User Name"), "");
  config.GetSmtp().SetConfirmacao(LeConfirmacaoOutlook() ? 1 : 0);
  return config;
}

bool LeConfirmacaoOutlook()
{
  const CString chave = ChaveIdentidade();
  return !chave.IsEmpty() && CChaveRegistro::LeDWORDDe(HKEY_CURRENT_USER, chave, "RequestMDN", 0) != 0;
}

CString LePastaOutlook()
{
  const CString chave = ChaveIdentidade();
  // An empty path means no identity was found, so there is no key to ask for the folder.
  if (chave.IsEmpty()) return {};
  return CChaveRegistro::LeStringDe(HKEY_CURRENT_USER, chave, "Store Root", nullptr, TRUE);
}
