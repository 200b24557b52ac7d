/*
 * Stores each category as one raw record image in SQLite, keyed by company, list and code.
 * NovaCategoria builds a record, GravaCategoria saves it under the code it carries, and
 * LeCategoria fetches it back by the same key.
 */
#include "servers/categoria/ArmazemCategoria.h"

#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/store/LeituraArmazem.h"
#include "servers/store/TextoCampo.h"

REG_CATEGORIA NovaCategoria(WORD codigo, std::string_view nome)
{
  REG_CATEGORIA categoria{};
  categoria.codigo = codigo;
  // At most one byte less than the field is passed on: a longer name loses its tail, and a byte
  // remains for the closing zero.
  PoeTexto(categoria.nome, nome.substr(0, sizeof categoria.nome - 1));
  return categoria;
}

std::optional<REG_CATEGORIA> ArmazemCategoria::LeCategoria(LONG lista, LONG codigo) const
{
  Consulta consulta(db_, "SELECT imagem FROM categoria WHERE empresa = ? AND tipo = ? AND codigo = ?", empresa_, lista,
                    codigo);
  return LeRegistro<REG_CATEGORIA>(consulta);
}

// The key comes from the record itself, so saving a record after changing its code leaves the row
// of the old code in place.
bool ArmazemCategoria::GravaCategoria(LONG lista, const REG_CATEGORIA& categoria) const
{
  const WORD codigo = categoria.codigo;  // a packed field: copied, never bound to a reference
  return Consulta(db_, "INSERT OR REPLACE INTO categoria (empresa, tipo, codigo, imagem) VALUES (?, ?, ?, ?)",
                  empresa_, lista, codigo, ImagemDe(categoria).imagem)
      .Executa();
}
