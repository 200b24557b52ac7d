#include "servers/tesouraria/ArmazemTesouraria.h"

#include <cstdint>
#include <string>

#include "servers/store/ChaveMesAno.h"
#include "servers/store/Consulta.h"
#include "servers/store/ExisteTabela.h"
#include "servers/store/ImagemRegistro.h"

bool ArmazemTesouraria::CriaTabelasAdiantamentos(const SqliteDb& db)
{
  return db.Execute("CREATE TABLE IF NOT EXISTS parametros_tesouraria (empresa BLOB NOT NULL PRIMARY KEY, "
                    "imagem BLOB NOT NULL);"
                    "CREATE TABLE IF NOT EXISTS uso_adiantamento (empresa BLOB NOT NULL, mesano INTEGER NOT NULL, "
                    "numero INTEGER NOT NULL, ordem INTEGER NOT NULL, imagem BLOB NOT NULL, "
                    "PRIMARY KEY (empresa, mesano, numero, ordem))") == SQLITE_OK;
}

std::optional<REG_PARAMETROS_TESOURARIA> ArmazemTesouraria::LeParametros() const
{
  if (!ExisteTabela(db_, "parametros_tesouraria"))
    return std::nullopt;
  Consulta consulta(db_, "SELECT imagem FROM parametros_tesouraria WHERE empresa = ?", empresa_);
  if (!consulta.Proxima())
    return std::nullopt;
  return RegistroSemTextos<REG_PARAMETROS_TESOURARIA>(consulta.Blob(0));
}

bool ArmazemTesouraria::GravaParametros(const REG_PARAMETROS_TESOURARIA& parametros) const
{
  Consulta consulta(db_, "INSERT OR REPLACE INTO parametros_tesouraria (empresa, imagem) VALUES (?, ?)", empresa_,
                    ImagemDe(parametros).imagem);
  return consulta.Executa();
}

std::vector<tagREG_ADIANTAMENTO_TESPS> ArmazemTesouraria::LeUsosAdiantamento(REG_PONTEIRO_PS adiantamento) const
{
  std::vector<tagREG_ADIANTAMENTO_TESPS> usos;
  if (!ExisteTabela(db_, "uso_adiantamento"))
    return usos;
  Consulta consulta(db_,
                    "SELECT imagem FROM uso_adiantamento WHERE empresa = ? AND mesano = ? AND numero = ? ORDER BY ordem",
                    empresa_, adiantamento.mesAno, adiantamento.numero);
  while (consulta.Proxima())
    usos.push_back(RegistroSemTextos<tagREG_ADIANTAMENTO_TESPS>(consulta.Blob(0)));
  return usos;
}

bool ArmazemTesouraria::AcrescentaUsoAdiantamento(REG_PONTEIRO_PS adiantamento,
                                                  const tagREG_ADIANTAMENTO_TESPS& uso) const
{
  Consulta consulta(db_,
                    "INSERT INTO uso_adiantamento (empresa, mesano, numero, ordem, imagem) VALUES (?, ?, ?, "
                    "(SELECT COUNT(*) FROM uso_adiantamento WHERE empresa = ? AND mesano = ? AND numero = ?), ?)",
                    empresa_, adiantamento.mesAno, adiantamento.numero, empresa_, adiantamento.mesAno,
                    adiantamento.numero, ImagemDe(uso).imagem);
  return consulta.Executa();
}

CY AdiantamentoComLinhas::Saldo() const
{
  CY saldo = lancamento.valor;
  for (const auto* linhas : {&baixas, &usos, &estornos})
    for (const tagREG_ADIANTAMENTO_TESPS& linha : *linhas)
      saldo.int64 -= linha.valor.int64;
  return saldo;
}

std::optional<CY> ArmazemTesouraria::SaldoAdiantamento(REG_PONTEIRO_PS adiantamento) const
{
  const std::optional<AdiantamentoComLinhas> lido = LeAdiantamentoComLinhas(adiantamento);
  if (!lido)
    return std::nullopt;
  return lido->Saldo();
}

std::optional<AdiantamentoComLinhas> ArmazemTesouraria::LeAdiantamentoComLinhas(REG_PONTEIRO_PS adiantamento) const
{
  std::vector<AdiantamentoComLinhas> lidos =
      LeComLinhas("l.mesano = ?2 AND l.numero = ?3", adiantamento.mesAno, adiantamento.numero);
  if (lidos.empty())
    return std::nullopt;
  return std::move(lidos.front());
}

std::vector<AdiantamentoComLinhas> ArmazemTesouraria::LeAdiantamentosComLinhas(LONG pessoa, LONG transacao) const
{
  return LeComLinhas("l.pessoa = ?2 AND l.transacao = ?3", pessoa, transacao);
}

std::vector<AdiantamentoComLinhas> ArmazemTesouraria::LeComLinhas(const char* onde, LONG valor2, LONG valor3) const
{
  // The entries `onde` picks, then the lines of each table the store holds,
  // all in key order with the entry before its lines; the keys as
  // expressions, so each part reads through the index `onde` names and the
  // whole is sorted after, never read in key order through the table.
  std::string sql = "SELECT +l.mesano, +l.numero, 0, 0, l.imagem, l.complemento FROM lancamento l WHERE l.empresa = ?1 AND ";
  sql += onde;
  const auto linhas = [&](const char* tabela, char tipo) {
    sql += " UNION ALL SELECT +x.mesano, +x.numero, ";
    sql += tipo;
    sql += ", x.ordem, x.imagem, NULL FROM lancamento l CROSS JOIN ";
    sql += tabela;
    sql += " x ON x.empresa = l.empresa AND x.mesano = l.mesano AND x.numero = l.numero WHERE l.empresa = ?1 AND ";
    sql += onde;
  };
  linhas("baixa_adiantamento", '1');
  if (ExisteTabela(db_, "uso_adiantamento"))
    linhas("uso_adiantamento", '2');
  if (ExisteTabela(db_, "estorno_adiantamento"))
    linhas("estorno_adiantamento", '3');
  sql += " ORDER BY 1, 2, 3, 4";

  std::vector<AdiantamentoComLinhas> lidos;
  Consulta consulta(db_, sql.c_str(), empresa_, valor2, valor3);
  while (consulta.Proxima()) {
    const std::int64_t tipo = consulta.Inteiro(2);
    if (tipo == 0) {
      const ChaveMesAno chave = ChaveDaLinha(consulta);
      AdiantamentoComLinhas& lido = lidos.emplace_back();
      lido.chave = REG_PONTEIRO_PS{chave.first, chave.second};
      lido.lancamento = RegistroSemTextos<tagREG_TESOURARIAPS>(consulta.Vista(4));
      lido.complemento = consulta.Blob(5);
      continue;
    }
    if (lidos.empty())
      continue;
    AdiantamentoComLinhas& dono = lidos.back();  // joined on its key, the entry sorts before its lines
    auto& lista = tipo == 1 ? dono.baixas : tipo == 2 ? dono.usos : dono.estornos;
    lista.push_back(RegistroSemTextos<tagREG_ADIANTAMENTO_TESPS>(consulta.Vista(4)));
  }
  return lidos;
}
