/*
 * Stores whole records as binary images in tables of one shape, so the same few statements serve
 * every kind. The templates in the header choose the table name and convert between record and
 * image; the functions here see only names, codes, keys and bytes. Values are bound as parameters,
 * and only the table name is put into the SQL text. Rows are always filtered by the company given
 * at construction, and CriaTabelas must have run on the store before the other calls.
 */
#include "servers/mestres/ArmazemMestres.h"

#include "servers/store/Consulta.h"

namespace {

// Every kind's table has one shape ("{}" stands for its name); `chave` is
// the text the servers select on.
constexpr const char* TABELA_MESTRE = R"(
CREATE TABLE IF NOT EXISTS {} (
  empresa BLOB NOT NULL, codigo INTEGER NOT NULL, chave BLOB NOT NULL, imagem BLOB NOT NULL,
  PRIMARY KEY (empresa, codigo));)";

// A new TabelaMestre specialisation must also be listed here, or CriaTabelas will not make its
// table.
constexpr const char* TABELAS_MESTRES[] = {
    TabelaMestre<REG_PORTADOR>::NOME,        TabelaMestre<_REG_DOCUMENTOPS>::NOME,
    TabelaMestre<tagREG_CADDOCPS>::NOME,     TabelaMestre<REG_HISTORICO>::NOME,
    TabelaMestre<tagREG_VENCIMENTOPS>::NOME, TabelaMestre<REG_CARTEIRA_COBRANCA>::NOME,
    TabelaMestre<REG_VEICULO>::NOME,         TabelaMestre<REG_USUARIO>::NOME,
    TabelaMestre<FILIAIS_ATIVAS>::NOME};

constexpr const char* TABELA_PERMISSOES = R"(
CREATE TABLE IF NOT EXISTS usuario_permissao (
  empresa BLOB NOT NULL, usuario INTEGER NOT NULL, modulo BLOB NOT NULL, item INTEGER NOT NULL,
  resposta INTEGER NOT NULL,
  PRIMARY KEY (empresa, usuario, modulo, item));
)";

// A statement on one of the kinds' tables (a name of TabelaMestre, never
// outside text): "{}" stands for the table.
std::string NaTabela(std::string_view sql, const char* tabela)
{
  // Only the first "{}" is replaced, and the text must contain one: without it find returns npos
  // and replace throws.
  std::string texto(sql);
  texto.replace(texto.find("{}"), 2, tabela);
  return texto;
}

}  // namespace

bool ArmazemMestres::CriaTabelas(const SqliteDb& db)
{
  std::string esquema;
  // All the statements are joined into one script, so each must keep its closing semicolon.
  for (const char* tabela : TABELAS_MESTRES)
    esquema += NaTabela(TABELA_MESTRE, tabela);
  esquema += TABELA_PERMISSOES;
  return db.Execute(esquema.c_str()) == SQLITE_OK;
}

std::optional<std::string> ArmazemMestres::LeImagem(const char* tabela, LONG codigo) const
{
  // The finished SQL stays in a named local so that its characters outlive the query that was
  // given the pointer.
  const std::string sql = NaTabela("SELECT imagem FROM {} WHERE empresa = ? AND codigo = ?", tabela);
  Consulta consulta(db_, sql.c_str(), empresa_, codigo);
  if (!consulta.Proxima())
    return std::nullopt;
  return consulta.Blob(0);
}

std::vector<std::string> ArmazemMestres::LeImagens(const char* tabela, std::optional<std::string_view> chave) const
{
  // The first parameter after the company is a switch. Without a key it is 0 and every row of the
  // company passes; with one it is 1 and the key must match. A key that is present but empty
  // therefore selects only rows stored with an empty key, not all rows.
  const std::string sql =
      NaTabela("SELECT imagem FROM {} WHERE empresa = ? AND (? = 0 OR chave = ?) ORDER BY codigo", tabela);
  Consulta consulta(db_, sql.c_str(), empresa_, chave.has_value() ? 1 : 0, chave.value_or(std::string_view()));
  std::vector<std::string> imagens;
  while (consulta.Proxima())
    imagens.push_back(consulta.Blob(0));
  return imagens;
}

LONG ArmazemMestres::ContaLinhas(const char* tabela, std::optional<std::string_view> chave) const
{
  // This filter must stay the same as the one in LeImagens, or Conta and Lista would disagree.
  const std::string sql = NaTabela("SELECT count(*) FROM {} WHERE empresa = ? AND (? = 0 OR chave = ?)", tabela);
  Consulta consulta(db_, sql.c_str(), empresa_, chave.has_value() ? 1 : 0, chave.value_or(std::string_view()));
  return consulta.Proxima() ? static_cast<LONG>(consulta.Inteiro(0)) : 0;
}

std::optional<std::pair<LONG, std::string>> ArmazemMestres::LeImagemPorChave(const char* tabela,
                                                                             std::string_view chave) const
{
  // Keys are not unique in the table, so the order decides: with codes 4 and 9 under one key, 4 is
  // returned.
  const std::string sql =
      NaTabela("SELECT codigo, imagem FROM {} WHERE empresa = ? AND chave = ? ORDER BY codigo LIMIT 1", tabela);
  Consulta consulta(db_, sql.c_str(), empresa_, chave);
  if (!consulta.Proxima())
    return std::nullopt;
  return std::pair<LONG, std::string>(static_cast<LONG>(consulta.Inteiro(0)), consulta.Blob(1));
}

bool ArmazemMestres::GravaImagem(const char* tabela, LONG codigo, std::string_view chave,
                                 const std::string& imagem) const
{
  // Replacing the row also replaces its key, so rewriting a record without its key leaves the key
  // empty.
  const std::string sql =
      NaTabela("INSERT OR REPLACE INTO {} (empresa, codigo, chave, imagem) VALUES (?, ?, ?, ?)", tabela);
  return Consulta(db_, sql.c_str(), empresa_, codigo, chave, imagem).Executa();
}

// No stored answer is nullopt, which stays distinct from a stored answer of 0.
std::optional<LONG> ArmazemMestres::LePermissao(WORD usuario, std::string_view modulo, LONG item) const
{
  Consulta consulta(db_,
                    "SELECT resposta FROM usuario_permissao WHERE empresa = ? AND usuario = ? AND modulo = ? AND item = ?",
                    empresa_, usuario, modulo, item);
  if (!consulta.Proxima())
    return std::nullopt;
  return static_cast<LONG>(consulta.Inteiro(0));
}

bool ArmazemMestres::GravaPermissao(WORD usuario, std::string_view modulo, LONG item, LONG resposta) const
{
  return Consulta(db_,
                  "INSERT OR REPLACE INTO usuario_permissao (empresa, usuario, modulo, item, resposta)"
                  " VALUES (?, ?, ?, ?, ?)",
                  empresa_, usuario, modulo, item, resposta)
      .Executa();
}
