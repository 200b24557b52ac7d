/*
 * Chooses the folder of the local servers' sockets, creates it when absent and builds a class's
 * socket path inside it. The folder is accepted only as a directory that belongs to the effective
 * user and is closed to group and others.
 */
#include "com/PastaSockets.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

std::string Variavel(const char* nome)
{
  // Unset and empty give the same answer, so both move on to the next choice of folder.
  const char* valor = std::getenv(nome);
  return valor != nullptr ? std::string(valor) : std::string();
}

}  // namespace

std::string PastaDosSockets()
{
  if (std::string pasta = Variavel("TRAVESSOL_SOCKETS"); !pasta.empty())
    return pasta;
  if (const std::string execucao = Variavel("XDG_RUNTIME_DIR"); !execucao.empty())
    return execucao + "/travessol";
  return "/tmp/travessol-" + std::to_string(::geteuid());
}

HRESULT PreparaPastaSockets(std::string& pasta)
{
  const std::string caminho = PastaDosSockets();
  // An existing entry is no error here; the checks below decide whether it will do.
  if (::mkdir(caminho.c_str(), 0700) == -1 && errno != EEXIST)
    return E_FAIL;
  struct stat estado {};
  // stat would follow a symbolic link and describe its target instead.
  if (::lstat(caminho.c_str(), &estado) == -1)
    return E_FAIL;
  // Mode 0700 passes; 0750 does not, since 0750 & 077 leaves 050.
  const bool privada = S_ISDIR(estado.st_mode) && estado.st_uid == ::geteuid() && (estado.st_mode & 077) == 0;
  if (!privada)
    return E_ACCESSDENIED;
  pasta = caminho;
  return S_OK;
}

HRESULT CaminhoSocketDaClasse(REFCLSID clsid, std::string& caminho)
{
  std::string pasta;
  if (const HRESULT resultado = PreparaPastaSockets(pasta); FAILED(resultado))
    return resultado;
  caminho = pasta + "/" + TextoDoGuid(clsid) + ".sock";
  return S_OK;
}
