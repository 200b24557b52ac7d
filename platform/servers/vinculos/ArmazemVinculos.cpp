/*
 * Keeps the linked items of a company and their links in two SQLite tables: a row per item,
 * holding its record whole as bytes, and a row per link. The queries bind the company given at
 * construction, so objects for different companies can share one database without mixing rows.
 * GravaItem and GravaVinculo write what LeItens, LeItem and LeVinculos read, and the tables must
 * exist before either side is used.
 */
#include "servers/vinculos/ArmazemVinculos.h"

#include <cstring>
#include <string_view>

#include "servers/store/Consulta.h"

bool ArmazemVinculos::CriaTabelas(const SqliteDb& db)
{
  // IF NOT EXISTS makes a second call harmless. vinculo_conta declares no key, so the same account
  // linked twice to an item stays as two rows.
  return db.Execute("CREATE TABLE IF NOT EXISTS vinculo_item (empresa BLOB NOT NULL, numero INTEGER NOT NULL, "
                    "tipo INTEGER NOT NULL, imagem BLOB NOT NULL, PRIMARY KEY (empresa, numero));"
                    "CREATE TABLE IF NOT EXISTS vinculo_conta (empresa BLOB NOT NULL, item INTEGER NOT NULL, "
                    "conta INTEGER NOT NULL, valor INTEGER NOT NULL)") == SQLITE_OK;
}

std::vector<LONG> ArmazemVinculos::LeItens(char tipo) const
{
  std::vector<LONG> itens;
  Consulta consulta(db_, "SELECT numero FROM vinculo_item WHERE empresa = ? AND tipo = ? ORDER BY numero", empresa_,
                    tipo);
  while (consulta.Proxima())
    itens.push_back(static_cast<LONG>(consulta.Inteiro(0)));
  return itens;
}

std::optional<REG_CONTA_VINCULADA> ArmazemVinculos::LeItem(LONG numero) const
{
  Consulta consulta(db_, "SELECT imagem FROM vinculo_item WHERE empresa = ? AND numero = ?", empresa_, numero);
  if (!consulta.Proxima())
    return std::nullopt;
  const std::string imagem = consulta.Blob(0);
  // Zeroed first and copied up to the smaller of the two sizes: a shorter image leaves the
  // remaining fields at zero, a longer one is cut.
  REG_CONTA_VINCULADA registro{};
  std::memcpy(&registro, imagem.data(), std::min(imagem.size(), sizeof registro));
  return registro;
}

std::vector<REG_ITEM_VINCULO> ArmazemVinculos::LeVinculos(LONG item) const
{
  std::vector<REG_ITEM_VINCULO> vinculos;
  Consulta consulta(db_, "SELECT conta, valor FROM vinculo_conta WHERE empresa = ? AND item = ? ORDER BY rowid",
                    empresa_, item);
  while (consulta.Proxima()) {
    REG_ITEM_VINCULO vinculo{};
    vinculo.chave = static_cast<DWORD>(consulta.Inteiro(0)) & MASCARA_NUMERO_VINCULO;
    // Narrowed to 16 bits: a stored 65537 would come back as 1.
    vinculo.valor = static_cast<WORD>(consulta.Inteiro(1));
    vinculos.push_back(vinculo);
  }
  return vinculos;
}

bool ArmazemVinculos::GravaItem(char tipo, const REG_CONTA_VINCULADA& registro) const
{
  const std::string_view imagem(reinterpret_cast<const char*>(&registro), sizeof registro);
  // The key is company and number, without the kind, so writing a number again under another kind
  // moves the item there instead of adding a second one. Its links stay as they are.
  Consulta consulta(db_, "INSERT OR REPLACE INTO vinculo_item (empresa, numero, tipo, imagem) VALUES (?, ?, ?, ?)",
                    empresa_, registro.numero, tipo, imagem);
  return consulta.Executa();
}

bool ArmazemVinculos::GravaVinculo(LONG item, LONG conta, WORD valor) const
{
  Consulta consulta(db_, "INSERT INTO vinculo_conta (empresa, item, conta, valor) VALUES (?, ?, ?, ?)", empresa_,
                    item, conta, valor);
  return consulta.Executa();
}
