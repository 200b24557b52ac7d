/*
 * Looks titles up along one ordered walk of the titulo table: a key the walk cannot reach is read
 * alone through ArmazemRecPag, and one it finds no row for gives nullopt.
 */
#include "servers/recpag/TitulosEmOrdem.h"

#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/ImagemRegistro.h"

TitulosEmOrdem::TitulosEmOrdem(const SqliteDb& db, std::string empresa)
    : db_(db),
      empresa_(empresa),
      percurso_(db, std::move(empresa),
                "SELECT mesano, numero, imagem FROM titulo WHERE empresa = ?1 AND (mesano, numero) >= (?2, ?3)"
                " ORDER BY mesano, numero")
{
}

std::optional<tagREG_RECPAGPS> TitulosEmOrdem::Le(REG_PONTEIRO_PS chave)
{
  const ChaveMesAno procurada = ChaveDe(chave);
  if (!percurso_.Alcanca(procurada))
    return ArmazemRecPag(db_, empresa_).LeTitulo(procurada.first, procurada.second);
  if (!percurso_.Em(procurada))
    return std::nullopt;
  // Decoded before Avanca, which moves the walk off this row.
  const tagREG_RECPAGPS titulo = RegistroDe<tagREG_RECPAGPS>(percurso_.Registro());
  percurso_.Avanca();
  return titulo;
}
