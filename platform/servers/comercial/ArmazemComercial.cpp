/*
 * Stores commercial documents as one row each: the fixed record, its items and its related codes
 * as three blobs. GravaDocumento blanks the pointer slots before writing; LeDocumento rebuilds the
 * vectors and derives the counts from them.
 */
#include "servers/comercial/ArmazemComercial.h"

#include <cstring>
#include <string_view>

#include "servers/store/Consulta.h"
#include "servers/store/ExisteTabela.h"

namespace {

// The view borrows the vector's memory, so the vector must outlive it and stay unchanged. The
// items' memory layout is the stored format.
template <class Item>
std::string_view Bytes(const std::vector<Item>& itens)
{
  return std::string_view(reinterpret_cast<const char*>(itens.data()), itens.size() * sizeof(Item));
}

// Whole items of a stored array; a cut tail is dropped.
template <class Item>
std::vector<Item> Itens(const std::string& bytes)
{
  // The division rounds down: 10 bytes read as 4-byte LONGs give 2 items.
  std::vector<Item> itens(bytes.size() / sizeof(Item));
  if (!itens.empty())
    std::memcpy(static_cast<void*>(itens.data()), bytes.data(), itens.size() * sizeof(Item));
  return itens;
}

}  // namespace

bool ArmazemComercial::CriaTabela(const SqliteDb& db)
{
  return db.Execute("CREATE TABLE IF NOT EXISTS documento_comercial (empresa BLOB NOT NULL, codigo INTEGER NOT NULL, "
                    "imagem BLOB NOT NULL, itens BLOB NOT NULL, codigos BLOB NOT NULL, "
                    "PRIMARY KEY (empresa, codigo))") == SQLITE_OK;
}

bool ArmazemComercial::ExisteTabela(const SqliteDb& db)
{
  return ::ExisteTabela(db, "documento_comercial");
}

std::optional<DocumentoComercial> ArmazemComercial::LeDocumento(LONG codigoMensal) const
{
  Consulta consulta(db_, "SELECT imagem, itens, codigos FROM documento_comercial WHERE empresa = ? AND codigo = ?",
                    empresa_, codigoMensal);
  if (!consulta.Proxima())
    return std::nullopt;
  DocumentoComercial documento;
  const std::string imagem = consulta.Blob(0);
  // A shorter image leaves the rest of the record zero, and a longer one is cut to the record's
  // size.
  std::memcpy(static_cast<void*>(&documento.registro), imagem.data(),
              std::min(imagem.size(), sizeof documento.registro));
  documento.itens = Itens<REG_ITEM_DOCUMENTO_COMERCIAL>(consulta.Blob(1));
  documento.codigos = Itens<LONG>(consulta.Blob(2));
  // The counts follow the arrays just read, whatever the image holds: an image saying 5 beside 3
  // stored items answers 3.
  documento.registro.quantidadeItens = static_cast<WORD>(documento.itens.size());
  documento.registro.quantidadeCodigos = static_cast<WORD>(documento.codigos.size());
  std::memset(static_cast<void*>(&documento.registro.itens), 0, sizeof documento.registro.itens);
  std::memset(static_cast<void*>(&documento.registro.codigos), 0, sizeof documento.registro.codigos);
  return documento;
}

bool ArmazemComercial::GravaDocumento(LONG codigoMensal, const DocumentoComercial& documento) const
{
  // Works on a copy because the caller's document is const and keeps its pointers; addresses would
  // mean nothing once read back.
  REG_DOCUMENTO_COMERCIAL imagem = documento.registro;
  std::memset(static_cast<void*>(&imagem.itens), 0, sizeof imagem.itens);
  std::memset(static_cast<void*>(&imagem.codigos), 0, sizeof imagem.codigos);
  const std::string_view bytes(reinterpret_cast<const char*>(&imagem), sizeof imagem);
  // The bound views point into imagem and the caller's vectors, which all live past Executa.
  Consulta consulta(db_,
                    "INSERT OR REPLACE INTO documento_comercial (empresa, codigo, imagem, itens, codigos) "
                    "VALUES (?, ?, ?, ?, ?)",
                    empresa_, codigoMensal, bytes, Bytes(documento.itens), Bytes(documento.codigos));
  return consulta.Executa();
}
