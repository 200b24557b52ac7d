/*
 * Goes from program identifier to class id to server subkeys in the registry, answering FALSE as
 * soon as a step yields nothing.
 */
#include "framework/CaminhoServidorLocal.h"

#include "framework/CChaveRegistro.h"
#include "mfc/CString.h"
#include "win32/Registry.h"

namespace {

bool ChaveExiste(const CString& subchave) {
  CChaveRegistro chave;
  return chave.Abre(HKEY_CLASSES_ROOT, subchave, FALSE) == ERROR_SUCCESS;
}

}  // namespace

BOOL GetCaminhoServidorLocal(const char* identificadorPrograma) {
  CString identificador(identificadorPrograma);
  if (identificador.IsEmpty()) return FALSE;
  if (identificador.Find('.') < 0) identificador += CString(".") + identificadorPrograma;
  identificador += ".1\\CLSID";

  CChaveRegistro chaveIdentificador;
  if (chaveIdentificador.Abre(HKEY_CLASSES_ROOT, identificador, FALSE) != ERROR_SUCCESS) return FALSE;
  const CString classe = chaveIdentificador.LeString("");
  if (classe.IsEmpty()) return FALSE;

  const CString chaveClasse = CString("CLSID\\") + classe;
  // Both tests are needed: a class that has both subkeys still has its local server and gives
  // FALSE.
  return !ChaveExiste(chaveClasse + "\\LocalServer32") && ChaveExiste(chaveClasse + "\\_LocalServer32");
}
