// The store's highlights: a new highlight takes the company's next code.
#include <limits>

#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/Consulta.h"

std::optional<WORD> ArmazemRecPag::AcrescentaDestaque(tagREG_DESTAQUEPS destaque) const
{
  // The write transaction opens before the highest code is read, so that no other writer takes the
  // same code before the commit.
  SqliteTransaction escrita(db_, SqliteTransaction::Tipo::Escrita);
  Consulta maior(db_, "SELECT COALESCE(MAX(codigo), 0) FROM destaque WHERE empresa = ?", empresa_);
  if (!maior.Proxima()) return std::nullopt;
  const std::int64_t proximo = maior.Inteiro(0) + 1;
  // Codes are WORDs: 65535 is the last given, and 65536 would wrap to 0 in the cast.
  if (proximo > std::numeric_limits<WORD>::max()) return std::nullopt;
  destaque.codigo = static_cast<WORD>(proximo);
  if (!GravaDestaque(destaque) || !escrita.Commit()) return std::nullopt;
  return destaque.codigo;
}
