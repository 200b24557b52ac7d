/*
 * Keeps issued cheques as one row per company and key, the record as its raw bytes beside its
 * texts. Grava takes the key from the record itself through ChaveDe, so writing the same key again
 * replaces the row, and Le copies the bytes back into a record. CriaTabelas must have made the
 * table before either is called.
 */
#include "servers/tesouraria/ArmazemChequesEmitidos.h"

#include <cstring>

#include "servers/store/Consulta.h"
#include "servers/store/ExisteTabela.h"

namespace {

constexpr std::size_t POSICAO_CHAVE = 8;

}  // namespace

bool ArmazemChequesEmitidos::CriaTabelas(const SqliteDb& db)
{
  return db.Execute("CREATE TABLE IF NOT EXISTS cheque_emitido (empresa BLOB NOT NULL, chave INTEGER NOT NULL,"
                    " imagem BLOB NOT NULL, textos BLOB NOT NULL, PRIMARY KEY (empresa, chave))") == SQLITE_OK;
}

bool ArmazemChequesEmitidos::TemTabelas(const SqliteDb& db) { return ExisteTabela(db, "cheque_emitido"); }

LONG ArmazemChequesEmitidos::ChaveDe(const REG_CHEQUE_EMPRESA& cheque)
{
  // Copied bytewise, so the key's place in the record needs no alignment.
  LONG chave = 0;
  std::memcpy(&chave, reinterpret_cast<const BYTE*>(&cheque) + POSICAO_CHAVE, sizeof chave);
  return chave;
}

std::optional<ArmazemChequesEmitidos::Cheque> ArmazemChequesEmitidos::Le(LONG chave) const
{
  Consulta consulta(db_, "SELECT imagem, textos FROM cheque_emitido WHERE empresa = ? AND chave = ?", empresa_,
                    chave);
  if (!consulta.Proxima())
    return std::nullopt;
  Cheque cheque;
  const std::string_view imagem = consulta.Vista(0);
  // The size must match exactly before the copy below: a shorter image would be read past its end,
  // a longer one cut.
  if (imagem.size() != sizeof cheque.registro)
    throw FalhaArmazem(SQLITE_CORRUPT);
  std::memcpy(&cheque.registro, imagem.data(), sizeof cheque.registro);
  cheque.textos = consulta.Blob(1);
  return cheque;
}

bool ArmazemChequesEmitidos::Grava(const REG_CHEQUE_EMPRESA& cheque, std::string_view textos) const
{
  const std::string_view imagem(reinterpret_cast<const char*>(&cheque), sizeof cheque);
  return Consulta(db_, "INSERT OR REPLACE INTO cheque_emitido (empresa, chave, imagem, textos) VALUES (?, ?, ?, ?)",
                  empresa_, ChaveDe(cheque), imagem, textos)
      .Executa();
}
