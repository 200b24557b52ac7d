// The issued borderôs and authorisations: the document (its texts beside
// its image) and the keys of its items in the order registered.
#include <limits>
#include <string>

#include "servers/recpag/ArmazemRecPag.h"
#include "servers/recpag/DocumentoEmitido.h"
#include "servers/store/Consulta.h"
#include "servers/store/ExisteTabela.h"
#include "servers/store/TextosRegistro.h"

namespace {

// A company without documents answers 0, so its first identifier is 1. The result is good for
// choosing the next identifier only while the caller holds the write transaction.
std::int64_t MaiorIdentificador(const SqliteDb& db, const std::string& empresa)
{
  Consulta maior(db, "SELECT COALESCE(MAX(identificador), 0) FROM documento_emitido WHERE empresa = ?", empresa);
  return maior.Proxima() ? maior.Inteiro(0) : 0;
}

}  // namespace

bool ArmazemRecPag::CriaTabelasDocumentosEmitidos(const SqliteDb& db)
{
  // The tables are made in turn, stopping at the first failure. The index on company, kind and
  // identifier serves LeDocumentosEmitidos, which filters by the first two and sorts by the third.
  return db.Execute("CREATE TABLE IF NOT EXISTS documento_emitido (empresa BLOB NOT NULL, "
                    "identificador INTEGER NOT NULL, tipo INTEGER NOT NULL, imagem BLOB NOT NULL, "
                    "textos BLOB NOT NULL, PRIMARY KEY (empresa, identificador))") == SQLITE_OK &&
         db.Execute("CREATE INDEX IF NOT EXISTS documento_emitido_tipo ON documento_emitido "
                    "(empresa, tipo, identificador)") == SQLITE_OK &&
         db.Execute("CREATE TABLE IF NOT EXISTS documento_emitido_item (empresa BLOB NOT NULL, "
                    "identificador INTEGER NOT NULL, ordem INTEGER NOT NULL, mes_ano INTEGER NOT NULL, "
                    "numero INTEGER NOT NULL, PRIMARY KEY (empresa, identificador, ordem))") == SQLITE_OK;
}

// Files the document and its item keys in one transaction, and answers the identifier only after
// the commit. The record comes by value, so the identifier and count written into it here do not
// reach the caller's own copy.
std::optional<DWORD> ArmazemRecPag::RegistraDocumentoEmitido(tagREG_LISTAPS documento,
                                                             std::span<const REG_PONTEIRO_PS> itens) const
{
  // The document holds its item count in a WORD, so more than 65535 items are refused before
  // anything is written; the cast below would otherwise cut the count short.
  if (itens.size() > std::numeric_limits<WORD>::max() || !CriaTabelasDocumentosEmitidos(db_))
    return std::nullopt;
  SqliteTransaction escrita(db_, SqliteTransaction::Tipo::Escrita);
  if (!escrita.Started())
    return std::nullopt;
  // Read inside the write transaction, so two registrations cannot be given the same number.
  const std::int64_t proximo = MaiorIdentificador(db_, empresa_) + 1;
  // The sum is kept in 64 bits so that passing 4294967295 is seen here instead of wrapping to 0.
  if (proximo > std::numeric_limits<DWORD>::max())
    return std::nullopt;
  const auto identificador = static_cast<DWORD>(proximo);
  // Both fields must be set before SeparaTextos takes the image, or the stored bytes would keep
  // the identifier and count the caller sent.
  GravaCampoDocumento<DWORD>(documento, DOCUMENTO_IDENTIFICADOR, identificador);
  // The count is that of the keys kept, which is what a later fill hands out.
  GravaCampoDocumento<WORD>(documento, DOCUMENTO_QUANTIDADE, static_cast<WORD>(itens.size()));
  const RegistroArmazenado guardado = SeparaTextos(&documento, sizeof documento, DOCUMENTO_TEXTOS);
  // The kind is copied out of the record into its own column, which is what LeDocumentosEmitidos
  // selects by.
  if (!Consulta(db_, "INSERT INTO documento_emitido (empresa, identificador, tipo, imagem, textos) "
                "VALUES (?, ?, ?, ?, ?)",
                empresa_, proximo, CampoDocumento<BYTE>(documento, DOCUMENTO_TIPO), guardado.imagem,
                guardado.textos)
           .Executa())
    return std::nullopt;
  LONG ordem = 0;
  // Orders run 0, 1, 2 as the keys came. They are part of the primary key, so the same title may
  // appear twice in one document.
  for (const REG_PONTEIRO_PS& item : itens) {
    if (!Consulta(db_, "INSERT INTO documento_emitido_item (empresa, identificador, ordem, mes_ano, numero) "
                  "VALUES (?, ?, ?, ?, ?)",
                  empresa_, proximo, ordem++, item.mesAno, item.numero)
             .Executa())
      return std::nullopt;
  }
  if (!escrita.Commit())
    return std::nullopt;
  return identificador;
}

std::optional<tagREG_LISTAPS> ArmazemRecPag::LeDocumentoEmitido(DWORD identificador) const
{
  if (!ExisteTabela(db_, "documento_emitido"))
    return std::nullopt;
  // Widened to 64 bits, so identifiers above 2147483647 are bound as the positive numbers they
  // were stored as.
  Consulta consulta(db_, "SELECT imagem FROM documento_emitido WHERE empresa = ? AND identificador = ?", empresa_,
                    static_cast<std::int64_t>(identificador));
  if (!consulta.Proxima())
    return std::nullopt;
  tagREG_LISTAPS documento;
  CopiaImagem(&documento, sizeof documento, consulta.Vista(0));
  return documento;
}

std::vector<REG_PONTEIRO_PS> ArmazemRecPag::LeItensDocumentoEmitido(DWORD identificador) const
{
  std::vector<REG_PONTEIRO_PS> itens;
  if (!ExisteTabela(db_, "documento_emitido_item"))
    return itens;
  // The order column brings the keys back in the sequence they were registered in; an unknown
  // identifier gives an empty list.
  Consulta consulta(db_, "SELECT mes_ano, numero FROM documento_emitido_item WHERE empresa = ? AND identificador = ? "
                    "ORDER BY ordem",
                    empresa_, static_cast<std::int64_t>(identificador));
  while (consulta.Proxima())
    itens.push_back(REG_PONTEIRO_PS{static_cast<WORD>(consulta.Inteiro(0)), static_cast<LONG>(consulta.Inteiro(1))});
  return itens;
}

std::vector<tagREG_LISTAPS> ArmazemRecPag::LeDocumentosEmitidos(LONG tipo) const
{
  std::vector<tagREG_LISTAPS> documentos;
  if (!ExisteTabela(db_, "documento_emitido"))
    return documentos;
  Consulta consulta(db_, "SELECT imagem, textos FROM documento_emitido WHERE empresa = ? AND tipo = ? "
                    "ORDER BY identificador",
                    empresa_, tipo);
  // The texts reattached to earlier documents pass to the caller only when the vector is returned.
  // If a later row throws, they are released here before the exception goes on, since nobody else
  // would hold them.
  try {
    while (consulta.Proxima()) {
      tagREG_LISTAPS documento;
      ReanexaTextos(&documento, sizeof documento, DOCUMENTO_TEXTOS, consulta.Vista(0), consulta.Vista(1));
      documentos.push_back(documento);
    }
  } catch (...) {
    LiberaTextosDocumentos(documentos);
    throw;
  }
  return documentos;
}
