#include "servers/tesouraria/ArmazemTesouraria.h"

#include <cstdint>
#include <map>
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

std::vector<AdiantamentoComLinhas> ArmazemTesouraria::LeAdiantamentosComLinhas(LONG pessoa, LONG transacao,
                                                                             const ValoresDosLidos* valores) const
{
  return LeComLinhas("l.pessoa = ?2 AND l.transacao = ?3", pessoa, transacao, valores);
}

namespace {

// A kind of line joined to the entries, and its list in the entry.
struct LinhasJuntadas {
  const char* tabela;
  std::vector<tagREG_ADIANTAMENTO_TESPS> AdiantamentoComLinhas::*lista;
};

}  // namespace

std::vector<AdiantamentoComLinhas> ArmazemTesouraria::LeComLinhas(const char* onde, LONG valor2, LONG valor3,
                                                                  const ValoresDosLidos* valores) const
{
  // One walk of the entries `onde` picks, through the index it names, with
  // each kind of line looked up by the entry's key: no temporary table nor
  // sort in the store, the entries are put in key order here. An entry's
  // rows are every combination of its lines of the joined tables, each
  // table's in its order, so a line is taken when its number in that order
  // is above the last one taken (no line reads as -1).
  std::vector<LinhasJuntadas> juntadas{{"baixa_adiantamento", &AdiantamentoComLinhas::baixas}};
  if (ExisteTabela(db_, "uso_adiantamento"))
    juntadas.push_back({"uso_adiantamento", &AdiantamentoComLinhas::usos});
  if (ExisteTabela(db_, "estorno_adiantamento"))
    juntadas.push_back({"estorno_adiantamento", &AdiantamentoComLinhas::estornos});
  std::string colunas = "SELECT l.mesano, l.numero, l.imagem, l.complemento";
  std::string juncoes = " FROM lancamento l";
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
    colunas += ", d.numero IS NOT NULL, d.texto, ifnull(v.ordem, -1), v.imagem";
    junta("valor_descricao", "d", " AND d.dono = ?4");
    junta("valor", "v", " AND v.dono = ?4");
  }
  const std::string sql = colunas + juncoes + " WHERE l.empresa = ?1 AND " + onde;

  std::map<ChaveMesAno, AdiantamentoComLinhas> lidos;
  AdiantamentoComLinhas* atual = nullptr;
  std::vector<std::int64_t> ultimas;  // per joined table, then the value lines
  bool comDescricao = false;
  Consulta consulta = valores != nullptr ? Consulta(db_, sql.c_str(), empresa_, valor2, valor3, valores->dono)
                                         : Consulta(db_, sql.c_str(), empresa_, valor2, valor3);
  while (consulta.Proxima()) {
    const ChaveMesAno chave = ChaveDaLinha(consulta);
    if (atual == nullptr || ChaveDe(atual->chave) != chave) {
      atual = &lidos[chave];
      atual->chave = REG_PONTEIRO_PS{chave.first, chave.second};
      atual->lancamento = RegistroSemTextos<tagREG_TESOURARIAPS>(consulta.Vista(2));
      atual->complemento = consulta.Blob(3);
      ultimas.assign(juntadas.size() + 1, -1);
      comDescricao = false;
    }
    int coluna = 4;
    const auto nova = [&](std::size_t i) {
      const std::int64_t ordem = consulta.Inteiro(coluna);
      const bool ha = ordem > ultimas[i];
      if (ha)
        ultimas[i] = ordem;
      return ha;
    };
    for (std::size_t i = 0; i < juntadas.size(); ++i, coluna += 2)
      if (nova(i))
        (atual->*juntadas[i].lista).push_back(RegistroSemTextos<tagREG_ADIANTAMENTO_TESPS>(consulta.Vista(coluna + 1)));
    if (valores == nullptr)
      continue;
    if (!comDescricao && consulta.Inteiro(coluna) != 0) {
      comDescricao = true;
      valores->visita(chave, true, consulta.Vista(coluna + 1));
    }
    coluna += 2;
    if (nova(juntadas.size()))
      valores->visita(chave, false, consulta.Vista(coluna + 1));
  }
  std::vector<AdiantamentoComLinhas> emOrdem;
  emOrdem.reserve(lidos.size());
  for (auto& [chave, lido] : lidos)
    emOrdem.push_back(std::move(lido));
  return emOrdem;
}
