/*
 * Reads advances together with their settlement lines, uses and reversals, works out what is left
 * of them, and keeps the treasury parameters and the uses. A single advance and a person's
 * advances both come from LeComLinhas, which joins all the tables in one query and removes the
 * repetition that the joins cause. LeAdiantamentosDesde serves long walks instead, with one
 * ordered query per table merged by key. Both ask TabelasPresentes first, because a store may lack
 * the tables of uses and reversals.
 */
#include "servers/tesouraria/ArmazemTesouraria.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "servers/store/ChaveMesAno.h"
#include "servers/store/Consulta.h"
#include "servers/store/ExisteTabela.h"
#include "servers/store/ImagemRegistro.h"

// Both tables come from one call, and running it again on a store that has them changes nothing.
// The order is part of the key of the uses, so two uses of an advance cannot share a place.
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
  // A query that names a missing table cannot be prepared, so the table is looked for first and
  // its absence reads as no parameters.
  if (!ExisteTabela(db_, "parametros_tesouraria"))
    return std::nullopt;
  Consulta consulta(db_, "SELECT imagem FROM parametros_tesouraria WHERE empresa = ?", empresa_);
  if (!consulta.Proxima())
    return std::nullopt;
  return RegistroSemTextos<REG_PARAMETROS_TESOURARIA>(consulta.Blob(0));
}

bool ArmazemTesouraria::GravaParametros(const REG_PARAMETROS_TESOURARIA& parametros) const
{
  // The company is the whole key of the table, so it has at most one row of parameters and each
  // write replaces it.
  Consulta consulta(db_, "INSERT OR REPLACE INTO parametros_tesouraria (empresa, imagem) VALUES (?, ?)", empresa_,
                    ImagemDe(parametros).imagem);
  return consulta.Executa();
}

std::vector<tagREG_ADIANTAMENTO_TESPS> ArmazemTesouraria::LeUsosAdiantamento(REG_PONTEIRO_PS adiantamento) const
{
  std::vector<tagREG_ADIANTAMENTO_TESPS> usos;
  // A store without the table reads as an advance with no uses.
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
  // The place is the number of uses already there: after three, orders 0 to 2, the next gets 3.
  // This holds as long as the orders run from 0 without gaps. Company and key are bound twice
  // because each plain ? takes a value of its own.
  Consulta consulta(db_,
                    "INSERT INTO uso_adiantamento (empresa, mesano, numero, ordem, imagem) VALUES (?, ?, ?, "
                    "(SELECT COUNT(*) FROM uso_adiantamento WHERE empresa = ? AND mesano = ? AND numero = ?), ?)",
                    empresa_, adiantamento.mesAno, adiantamento.numero, empresa_, adiantamento.mesAno,
                    adiantamento.numero, ImagemDe(uso).imagem);
  return consulta.Executa();
}

CY AdiantamentoComLinhas::Saldo() const
{
  // CY counts ten-thousandths in an integer, so the subtraction is exact. A value of 1000.00 is
  // 10000000; less a settlement of 2500000, a use of 1000000 and a reversal of 500000 it leaves
  // 6000000, or 600.00. Lines that add up to more than the value give a negative balance.
  CY saldo = lancamento.valor;
  for (const auto* linhas : {&baixas, &usos, &estornos})
    for (const tagREG_ADIANTAMENTO_TESPS& linha : *linhas)
      saldo.int64 -= linha.valor.int64;
  return saldo;
}

std::optional<CY> ArmazemTesouraria::SaldoAdiantamento(REG_PONTEIRO_PS adiantamento) const
{
  const std::optional<AdiantamentoComLinhas> lido = LeAdiantamentoComLinhas(adiantamento);
  // Keeps an entry that does not exist apart from one whose balance is zero.
  if (!lido)
    return std::nullopt;
  return lido->Saldo();
}

std::optional<AdiantamentoComLinhas> ArmazemTesouraria::LeAdiantamentoComLinhas(REG_PONTEIRO_PS adiantamento) const
{
  // The condition is fixed text and the key goes through ?2 and ?3; ?1 is the company, bound by
  // LeComLinhas.
  std::vector<AdiantamentoComLinhas> lidos =
      LeComLinhas("l.mesano = ?2 AND l.numero = ?3", adiantamento.mesAno, adiantamento.numero);
  if (lidos.empty())
    return std::nullopt;
  return std::move(lidos.front());
}

std::vector<AdiantamentoComLinhas> ArmazemTesouraria::LeAdiantamentosComLinhas(LONG pessoa, LONG transacao,
                                                                             const ValoresDosLidos* valores) const
{
  return LeComLinhas("l.pessoa = ?2 AND l.transacao = ?3", pessoa, transacao, valores);
}

std::vector<AdiantamentoComLinhas> ArmazemTesouraria::LeAdiantamentosDesde(REG_PONTEIRO_PS desde, int quantos) const
{
  // One walk of the entries in key order, then one of each kind of line
  // over the same keys, put beside them: no seek per entry.
  const ChaveMesAno primeira = ChaveDe(desde);
  std::vector<AdiantamentoComLinhas> lidos;
  Consulta lancamentos(db_,
                       "SELECT mesano, numero, imagem, complemento FROM lancamento WHERE empresa = ?1"
                       " AND (mesano, numero) >= (?2, ?3) ORDER BY mesano, numero LIMIT ?4",
                       empresa_, primeira.first, primeira.second, quantos);
  while (lancamentos.Proxima()) {
    AdiantamentoComLinhas& lido = lidos.emplace_back();
    const ChaveMesAno chave = ChaveDaLinha(lancamentos);
    lido.chave = REG_PONTEIRO_PS{chave.first, chave.second};
    lido.lancamento = RegistroSemTextos<tagREG_TESOURARIAPS>(lancamentos.Vista(2));
    lido.complemento = lancamentos.Blob(3);
  }
  if (lidos.empty())
    return lidos;
  // The last entry read closes the range for the lines, so each table is walked only over the keys
  // of these entries. Here `quantos` limits entries, and each one comes with all its lines.
  const ChaveMesAno ultima = ChaveDe(lidos.back().chave);
  // Pairs each table with the member that receives its lines, so one loop serves the three kinds.
  const std::pair<const char*, std::vector<tagREG_ADIANTAMENTO_TESPS> AdiantamentoComLinhas::*> tipos[] = {
      {"baixa_adiantamento", &AdiantamentoComLinhas::baixas},
      {"uso_adiantamento", &AdiantamentoComLinhas::usos},
      {"estorno_adiantamento", &AdiantamentoComLinhas::estornos}};
  const TabelasAdiantamento::Presentes presentes = TabelasPresentes();
  for (const auto& [tabela, lista] : tipos) {
    // Only the uses and the reversals may have no table; the settlement lines are queried without
    // asking.
    if ((lista == &AdiantamentoComLinhas::usos && !presentes.usos) ||
        (lista == &AdiantamentoComLinhas::estornos && !presentes.estornos))
      continue;
    const std::string sql = std::string("SELECT mesano, numero, imagem FROM ") + tabela +
                            " WHERE empresa = ?1 AND (mesano, numero) >= (?2, ?3) AND (mesano, numero) <= (?4, ?5)"
                            " ORDER BY mesano, numero, ordem";
    Consulta linhas(db_, sql.c_str(), empresa_, primeira.first, primeira.second, ultima.first, ultima.second);
    // Starts again at the first entry for each kind. The iterator stays on an entry while its
    // lines keep coming, so they are added in their order, and a line whose key matches no entry
    // is passed over.
    auto lido = lidos.begin();
    while (linhas.Proxima()) {
      const ChaveMesAno chave = ChaveDaLinha(linhas);
      while (lido != lidos.end() && ChaveDe(lido->chave) < chave)
        ++lido;
      if (lido != lidos.end() && ChaveDe(lido->chave) == chave)
        ((*lido).*lista).push_back(RegistroSemTextos<tagREG_ADIANTAMENTO_TESPS>(linhas.Vista(2)));
    }
  }
  return lidos;
}

namespace {

// A kind of line joined to the entries, and its list in the entry.
struct LinhasJuntadas {
  const char* tabela;
  std::vector<tagREG_ADIANTAMENTO_TESPS> AdiantamentoComLinhas::*lista;
};

// An entry as its rows come: each kind of line by its place in its order,
// so a line that comes in several rows is kept once.
struct AdiantamentoEmLeitura {
  AdiantamentoComLinhas adiantamento;
  // One map per joined table, at the same position as in the list of joined tables.
  std::vector<std::map<std::int64_t, tagREG_ADIANTAMENTO_TESPS>> linhas;
  // Without a value when there is no description row, which differs from a description with empty
  // text.
  std::optional<std::string> descricoes;
  std::map<std::int64_t, std::string> valores;
};

}  // namespace

// With the caller's check the answer comes from what it keeps between reads; without one, both
// tables are looked up at each call.
TabelasAdiantamento::Presentes ArmazemTesouraria::TabelasPresentes() const
{
  if (tabelas_ != nullptr)
    return tabelas_->Le(db_);
  return TabelasAdiantamento::Presentes{ExisteTabela(db_, "uso_adiantamento"), ExisteTabela(db_, "estorno_adiantamento")};
}

std::vector<AdiantamentoComLinhas> ArmazemTesouraria::LeComLinhas(const char* onde, LONG valor2, LONG valor3,
                                                                  const ValoresDosLidos* valores) const
{
  // One walk of the entries `onde` picks, through the index it names, with
  // each kind of line looked up by the entry's key: no temporary table nor
  // sort in the store, the entries and lines are put in order here. An
  // entry's rows are every combination of its lines of the joined tables
  // (no line reads as order -1).
  const TabelasAdiantamento::Presentes presentes = TabelasPresentes();
  // The position in this list gives the alias, the columns and the map of each kind. In a store
  // with reversals but no uses, the reversals are x1 and take columns 6 and 7.
  std::vector<LinhasJuntadas> juntadas{{"baixa_adiantamento", &AdiantamentoComLinhas::baixas}};
  if (presentes.usos)
    juntadas.push_back({"uso_adiantamento", &AdiantamentoComLinhas::usos});
  if (presentes.estornos)
    juntadas.push_back({"estorno_adiantamento", &AdiantamentoComLinhas::estornos});
  std::string colunas = "SELECT l.mesano, l.numero, l.imagem, l.complemento";
  std::string juncoes = " FROM lancamento l";
  // The owner's condition belongs to the join: in the WHERE it would drop the entries that have no
  // value lines or description.
  const auto junta = [&](const std::string& tabela, const std::string& x, const char* dono) {
    juncoes += " LEFT JOIN " + tabela + " " + x + " ON " + x + ".empresa = l.empresa" + dono + " AND " + x +
               ".mesano = l.mesano AND " + x + ".numero = l.numero";
  };
  for (std::size_t i = 0; i < juntadas.size(); ++i) {
    std::string x = "x";
    x += std::to_string(i);
    colunas += ", ifnull(" + x + ".ordem, -1), " + x + ".imagem";
    junta(juntadas[i].tabela, x, "");
  }
  if (valores != nullptr) {
    // These four columns follow those of the line tables: with three tables joined they are
    // columns 10 to 13.
    colunas += ", d.numero IS NOT NULL, d.texto, ifnull(v.ordem, -1), v.imagem";
    junta("valor_descricao", "d", " AND d.dono = ?4");
    junta("valor", "v", " AND v.dono = ?4");
  }
  const std::string sql = colunas + juncoes + " WHERE l.empresa = ?1 AND " + onde;

  // The map sorts by month and number, which gives the key order that the query does not ask for.
  std::map<ChaveMesAno, AdiantamentoEmLeitura> lidos;
  Consulta consulta = valores != nullptr ? Consulta(db_, sql.c_str(), empresa_, valor2, valor3, valores->dono)
                                         : Consulta(db_, sql.c_str(), empresa_, valor2, valor3);
  // An advance with two settlement lines, three uses and no reversal comes in 2 x 3 x 1 = 6 rows,
  // each settlement line three times and each use twice. Keeping lines by their order brings them
  // back to two and three.
  while (consulta.Proxima()) {
    const ChaveMesAno chave = ChaveDaLinha(consulta);
    const auto [lugar, novo] = lidos.try_emplace(chave);
    AdiantamentoEmLeitura& lido = lugar->second;
    // The entry's own columns are the same in all its rows, so they are taken from the first. The
    // maps must be sized here, before the lines below are put in them.
    if (novo) {
      lido.adiantamento.chave = REG_PONTEIRO_PS{chave.first, chave.second};
      lido.adiantamento.lancamento = RegistroSemTextos<tagREG_TESOURARIAPS>(consulta.Vista(2));
      lido.adiantamento.complemento = consulta.Blob(3);
      lido.linhas.resize(juntadas.size());
    }
    // Columns 0 to 3 are the entry's. The loop leaves `coluna` just past the line tables, on the
    // first of the value columns.
    int coluna = 4;
    for (std::size_t i = 0; i < juntadas.size(); ++i, coluna += 2)
      if (const std::int64_t ordem = consulta.Inteiro(coluna); ordem >= 0 && !lido.linhas[i].contains(ordem))
        lido.linhas[i].emplace(ordem, RegistroSemTextos<tagREG_ADIANTAMENTO_TESPS>(consulta.Vista(coluna + 1)));
    if (valores == nullptr)
      continue;
    // The flag tells a description row from the nulls of a join that found none, so an empty text
    // still counts as a description.
    if (!lido.descricoes && consulta.Inteiro(coluna) != 0)
      lido.descricoes = consulta.Blob(coluna + 1);
    if (const std::int64_t ordem = consulta.Inteiro(coluna + 2); ordem >= 0 && !lido.valores.contains(ordem))
      lido.valores.emplace(ordem, consulta.Blob(coluna + 3));
  }
  std::vector<AdiantamentoComLinhas> emOrdem;
  emOrdem.reserve(lidos.size());
  // Visits begin only after all rows were read, so a read that fails partway has handed nothing to
  // the visitor. They go entry by entry in key order, the description first and then the value
  // lines in their order.
  for (auto& [chave, lido] : lidos) {
    for (std::size_t i = 0; i < juntadas.size(); ++i)
      for (auto& [ordem, linha] : lido.linhas[i])
        (lido.adiantamento.*juntadas[i].lista).push_back(linha);
    if (valores != nullptr) {
      if (lido.descricoes)
        valores->visita(chave, true, *lido.descricoes);
      for (const auto& [ordem, linha] : lido.valores)
        valores->visita(chave, false, linha);
    }
    // Moved only now, after its lists were filled from the maps above.
    emOrdem.push_back(std::move(lido.adiantamento));
  }
  return emOrdem;
}
