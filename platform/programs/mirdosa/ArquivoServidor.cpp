/*
 * Joins a stored file's pieces into one string, and gives nothing when the name holds a separator,
 * the store is not open or the query fails.
 */
#include "ArquivoServidor.h"

#include "servers/store/Armazem.h"
#include "servers/store/Consulta.h"

std::optional<std::string> ArquivoDoServidor(const std::string& nome) {
  if (nome.find_first_of("\\/:") != std::string::npos) return std::nullopt;
  const Armazem armazem(Armazem::CaminhoConfigurado());
  if (!armazem.Aberto()) return std::nullopt;
  try {
    Consulta pedacos(armazem.Db(),
                     "SELECT conteudo FROM arquivo WHERE nome = ?1"
                     " AND empresa = (SELECT MIN(empresa) FROM arquivo WHERE nome = ?1) ORDER BY parte",
                     nome);
    std::optional<std::string> bytes;
    while (pedacos.Proxima()) {
      // Created at the first row, so a file of empty pieces is still told apart from no file.
      if (!bytes) bytes.emplace();
      *bytes += pedacos.Blob(0);
    }
    return bytes;
  } catch (const FalhaArmazem&) {
    return std::nullopt;
  }
}
