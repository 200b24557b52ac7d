/*
 * Loads in one query the settlements for a set of keys, and optionally their titles, then answers
 * lookups from memory. Both public reads end in the private Le, which removes repeated keys,
 * passes them to SQLite as a JSON array and picks one settlement per key. Each read replaces the
 * whole content, so pointers obtained from Baixa or Titulo do not outlive the next one.
 */
#include "servers/recpag/BaixasDosUsosCredito.h"

#include <cstdint>
#include <string>

#include "servers/store/Consulta.h"

namespace {

// Every settlement of each key, in the order of the settlement-number index
// (as the read of one key meets them), with the title it settled; the keys
// lead the join.
constexpr char BAIXAS_E_TITULOS[] =
    "SELECT b.mesano, b.numero_baixa, b.ordem, b.imagem, b.textos, b.numero, t.imagem IS NOT NULL, t.imagem,"
    " t.complemento"
    " FROM json_each(CAST(?1 AS TEXT)) k"
    " CROSS JOIN baixa b ON b.empresa = ?2 AND b.mesano = json_extract(k.value, '$[0]')"
    "   AND b.numero_baixa = json_extract(k.value, '$[1]')"
    " LEFT JOIN titulo t ON t.empresa = b.empresa AND t.mesano = b.mesano AND t.numero = b.numero";
// The same without the titles.
constexpr char BAIXAS_SEM_TITULOS[] =
    "SELECT b.mesano, b.numero_baixa, b.ordem, b.imagem, b.textos, b.numero, 0, NULL, NULL"
    " FROM json_each(CAST(?1 AS TEXT)) k"
    " CROSS JOIN baixa b ON b.empresa = ?2 AND b.mesano = json_extract(k.value, '$[0]')"
    "   AND b.numero_baixa = json_extract(k.value, '$[1]')";

}  // namespace

void BaixasDosUsosCredito::Le(const SqliteDb& db, const std::string& empresa, const std::vector<REG_USO_CREDITO>& usos)
{
  std::vector<Chave> chaves;
  chaves.reserve(usos.size());
  for (const REG_USO_CREDITO& uso : usos)
    chaves.emplace_back(uso.mesAno, uso.numeroBaixa);
  Le(db, empresa, chaves, true);
}

void BaixasDosUsosCredito::LeBaixas(const SqliteDb& db, const std::string& empresa, const std::vector<Chave>& chaves)
{
  Le(db, empresa, chaves, false);
}

void BaixasDosUsosCredito::Le(const SqliteDb& db, const std::string& empresa, const std::vector<Chave>& chavesLidas,
                              bool comTitulos)
{
  // Emptied first and filled only at the end from local maps, so a read that throws leaves nothing
  // kept rather than the previous rows.
  Esvazia();
  // Each key asked starts with no row, which is how Baixa later tells a key the store lacks from
  // one never asked. The map also merges repeated keys.
  std::map<Chave, std::optional<BaixaGuardada>> baixas;
  for (const Chave& chave : chavesLidas)
    baixas.emplace(chave, std::nullopt);
  if (baixas.empty())
    return;
  // Keys (100, 7) and (100, 9) become [[100,7],[100,9]], which json_each splits back into rows.
  std::string chaves = "[";
  for (const auto& [chave, baixa] : baixas)
    chaves += (chaves.size() > 1 ? ",[" : "[") + std::to_string(chave.first) + "," + std::to_string(chave.second) + "]";
  chaves += "]";
  // A key's settlement is its first of the lowest order, as the read of
  // that key picks it; the title is the one that settlement names.
  std::map<Chave, std::pair<std::int64_t, std::optional<TituloGuardado>>> escolhidas;
  Consulta linhas(db, comTitulos ? BAIXAS_E_TITULOS : BAIXAS_SEM_TITULOS, chaves, empresa);
  while (linhas.Proxima()) {
    const Chave daBaixa{static_cast<WORD>(linhas.Inteiro(0)), static_cast<LONG>(linhas.Inteiro(1))};
    const std::int64_t ordem = linhas.Inteiro(2);
    std::optional<BaixaGuardada>& baixa = baixas[daBaixa];
    // An equal order does not replace the row held: rows of orders 2, 1 and 1 leave the second one
    // chosen.
    if (const auto escolhida = escolhidas.find(daBaixa); escolhida != escolhidas.end() && escolhida->second.first <= ordem)
      continue;
    baixa = BaixaGuardada{linhas.Blob(3), linhas.Blob(4), static_cast<LONG>(linhas.Inteiro(5))};
    std::optional<TituloGuardado> titulo;
    // Column 6 tells whether the join found a title; the query without titles puts 0 there, so one
    // loop serves both.
    if (linhas.Inteiro(6) != 0)
      titulo = TituloGuardado{linhas.Blob(7), linhas.Blob(8)};
    escolhidas.insert_or_assign(daBaixa, std::pair(ordem, std::move(titulo)));
  }
  std::map<Chave, std::optional<TituloGuardado>> titulos;
  // Runs after the loop because only then is each key's settlement final; a title of a row that
  // lost is not kept. The title's key joins the settlement's month/year to the title number it
  // names. Every chosen key has its settlement filled, so the dereference holds.
  if (comTitulos)
    for (auto& [chave, escolhida] : escolhidas)
      titulos.insert_or_assign(Chave{chave.first, baixas[chave]->numeroTitulo}, std::move(escolhida.second));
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
  // The pointer leads into the map, and what it points to may itself be empty, so callers check
  // both levels.
  return achada != baixas_.end() ? &achada->second : nullptr;
}

const std::optional<BaixasDosUsosCredito::TituloGuardado>* BaixasDosUsosCredito::Titulo(const Chave& chave) const
{
  const auto achado = titulos_.find(chave);
  return achado != titulos_.end() ? &achado->second : nullptr;
}
