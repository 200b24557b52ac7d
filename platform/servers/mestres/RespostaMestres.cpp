/*
 * Brings three forms of opening a session down to one: the record form extracts its company text,
 * the text form makes an automation string, and that form calls the session.
 */
#include "servers/mestres/RespostaMestres.h"

#include "com/BstrPtr.h"
#include "servers/ArgumentosServidor.h"
#include "servers/mestres/ArmazemMestres.h"
#include "servers/store/TextoCampo.h"

HRESULT InicializaMestres(SessaoServidor& sessao, BSTR empresa, std::string argumentos)
{
  return sessao.Inicializa(empresa, std::move(argumentos));
}

HRESULT InicializaMestres(SessaoServidor& sessao, std::string_view empresa, std::string argumentos)
{
  // Owns the temporary string until the call below has returned.
  const BstrPtr texto(NovoBstr(empresa));
  return InicializaMestres(sessao, texto.get(), std::move(argumentos));
}

HRESULT InicializaMestres(SessaoServidor& sessao, const REG_SESSAO_PS& registro)
{
  const WORD usuario = registro.usuario;  // packed fields: copied, never bound to a reference
  const LONG numeroSessao = registro.sessao;
  // User and session number go only into the argument text; the company alone selects the data.
  return InicializaMestres(sessao, TextoDoCampo(registro.empresa),
                           ArgumentosChamada("usuario", usuario, "sessao", numeroSessao));
}
