#include "servers/indices/ArmazemIndices.h"

#include "servers/store/Consulta.h"

bool ArmazemIndices::CriaTabela(const SqliteDb& db)
{
  return db.Execute("CREATE TABLE IF NOT EXISTS cotacao_indice (nome BLOB NOT NULL, data INTEGER NOT NULL, "
                    "valor INTEGER NOT NULL, PRIMARY KEY (nome, data))") == SQLITE_OK;
}

std::optional<ArmazemIndices::Periodo> ArmazemIndices::LePeriodo(std::string_view nome) const
{
  Consulta consulta(db_, "SELECT MIN(data), MAX(data), COUNT(*) FROM cotacao_indice WHERE nome = ?", nome);
  if (!consulta.Proxima() || consulta.Inteiro(2) == 0)
    return std::nullopt;
  return Periodo{static_cast<WORD>(consulta.Inteiro(0)), static_cast<WORD>(consulta.Inteiro(1))};
}

std::vector<CY> ArmazemIndices::LeCotacoes(std::string_view nome, WORD primeira, WORD ultima) const
{
  std::vector<CY> cotacoes(primeira <= ultima ? static_cast<std::size_t>(ultima - primeira) + 1 : 0);
  Consulta consulta(db_, "SELECT data, valor FROM cotacao_indice WHERE nome = ? AND data BETWEEN ? AND ?", nome,
                    primeira, ultima);
  while (consulta.Proxima())
    cotacoes[static_cast<std::size_t>(consulta.Inteiro(0) - primeira)].int64 = consulta.Inteiro(1);
  return cotacoes;
}

bool ArmazemIndices::GravaCotacao(std::string_view nome, WORD data, CY cotacao) const
{
  Consulta consulta(db_, "INSERT OR REPLACE INTO cotacao_indice (nome, data, valor) VALUES (?, ?, ?)", nome, data,
                    cotacao.int64);
  return consulta.Executa();
}
