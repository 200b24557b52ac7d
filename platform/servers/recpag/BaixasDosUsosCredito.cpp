#include "servers/recpag/BaixasDosUsosCredito.h"

#include <string>

#include "servers/store/Consulta.h"

namespace {

// Per key, the settlement the read of that one key picks (the first in
// order of its title's settlements) and the title it settled.
constexpr char BAIXAS_E_TITULOS[] =
    "SELECT k.mesano, k.numero, b.imagem IS NOT NULL, b.imagem, b.textos, b.mesano, b.numero,"
    " t.imagem IS NOT NULL, t.imagem, t.complemento"
    " FROM (SELECT json_extract(value, '$[0]') AS mesano, json_extract(value, '$[1]') AS numero"
    "       FROM json_each(CAST(?1 AS TEXT))) k"
    " LEFT JOIN baixa b ON b.rowid = (SELECT rowid FROM baixa WHERE empresa = ?2 AND mesano = k.mesano"
    "   AND numero_baixa = k.numero ORDER BY ordem LIMIT 1)"
    " LEFT JOIN titulo t ON t.empresa = b.empresa AND t.mesano = b.mesano AND t.numero = b.numero";

}  // namespace

void BaixasDosUsosCredito::Le(const SqliteDb& db, const std::string& empresa, const std::vector<REG_USO_CREDITO>& usos)
{
  Esvazia();
  std::map<Chave, std::optional<BaixaGuardada>> baixas;
  for (const REG_USO_CREDITO& uso : usos)
    baixas.emplace(Chave{uso.mesAno, uso.numeroBaixa}, std::nullopt);
  if (baixas.empty())
    return;
  std::string chaves = "[";
  for (const auto& [chave, baixa] : baixas)
    chaves += (chaves.size() > 1 ? ",[" : "[") + std::to_string(chave.first) + "," + std::to_string(chave.second) + "]";
  chaves += "]";
  std::map<Chave, std::optional<TituloGuardado>> titulos;
  Consulta linhas(db, BAIXAS_E_TITULOS, chaves, empresa);
  while (linhas.Proxima()) {
    if (linhas.Inteiro(2) == 0)
      continue;  // no settlement of that key
    const Chave daBaixa{static_cast<WORD>(linhas.Inteiro(0)), static_cast<LONG>(linhas.Inteiro(1))};
    baixas[daBaixa] = BaixaGuardada{linhas.Blob(3), linhas.Blob(4)};
    std::optional<TituloGuardado>& titulo =
        titulos[Chave{static_cast<WORD>(linhas.Inteiro(5)), static_cast<LONG>(linhas.Inteiro(6))}];
    if (linhas.Inteiro(7) != 0)
      titulo = TituloGuardado{linhas.Blob(8), linhas.Blob(9)};
  }
  baixas_ = std::move(baixas);
  titulos_ = std::move(titulos);
}

void BaixasDosUsosCredito::Esvazia()
{
  baixas_.clear();
  titulos_.clear();
}

const std::optional<BaixasDosUsosCredito::BaixaGuardada>* BaixasDosUsosCredito::Baixa(const Chave& chave) const
{
  const auto achada = baixas_.find(chave);
  return achada != baixas_.end() ? &achada->second : nullptr;
}

const std::optional<BaixasDosUsosCredito::TituloGuardado>* BaixasDosUsosCredito::Titulo(const Chave& chave) const
{
  const auto achado = titulos_.find(chave);
  return achado != titulos_.end() ? &achado->second : nullptr;
}
