// Block reads of LidosEmOrdem over tables keyed by month/year and number:
// the rows of a query in key order gathered under their keys, and the read
// of a key's list from a table of lists.
//
//   Consulta linhas(db, "SELECT mesano, numero, imagem FROM ... ORDER BY mesano, numero, ordem LIMIT ?", ...);
//   return ListasPorChave<tagREG_ADIANTAMENTO_TESPS>(linhas, limite);
//
//   return ListaEmOrdem(comissoes_, sessao, chave, TabelaDeListas{"comissao"}, leUma);
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "servers/SessaoServidor.h"
#include "servers/store/ChaveMesAno.h"
#include "servers/store/Consulta.h"
#include "servers/store/ExisteTabela.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/store/LidosEmOrdem.h"

// Above every key a table holds: a block that reached the end covers up to it.
inline constexpr ChaveMesAno ULTIMA_CHAVE_MES_ANO{std::numeric_limits<WORD>::max(), std::numeric_limits<LONG>::max()};

// The records of a query that gives month/year, number and a record's
// image per row, in key order, at most `limite` rows, gathered by key.
// When the limit cuts the rows, the last key read may lack some: the block
// ends before it.
template <class Registro>
typename LidosEmOrdem<ChaveMesAno, std::vector<Registro>>::Bloco ListasPorChave(Consulta& linhas, std::size_t limite)
{
  typename LidosEmOrdem<ChaveMesAno, std::vector<Registro>>::Bloco bloco;
  std::size_t lidas = 0;
  while (linhas.Proxima()) {
    ++lidas;
    const ChaveMesAno chave = ChaveDaLinha(linhas);
    if (bloco.valores.empty() || bloco.valores.back().first != chave)
      bloco.valores.emplace_back(chave, std::vector<Registro>());
    bloco.valores.back().second.push_back(RegistroSemTextos<Registro>(linhas.Vista(2)));
  }
  if (lidas < limite) {
    bloco.fim = ULTIMA_CHAVE_MES_ANO;
    return bloco;
  }
  bloco.valores.pop_back();
  if (!bloco.valores.empty())
    bloco.fim = bloco.valores.back().first;
  return bloco;
}

// A table of lists by month/year and number: columns empresa, mesano,
// numero, ordem and a record's imagem. `condicao` narrows its rows, with
// values bound from ?5 on (" AND tipo = ?5"). Both texts are the code's
// own, never outside input.
struct TabelaDeListas {
  const char* nome;
  const char* condicao = "";
  // A store without the table holds no list (else its read fails).
  bool podeFaltar = false;
};

// The list of `chave` in the table, read ahead through `lidos` for keys
// asked in order; `leUma(chave)` reads one key's list alone. `valores` are
// the condition's. Throws FalhaArmazem.
template <class Registro, class LeUma, class... Valores>
std::vector<Registro> ListaEmOrdem(LidosEmOrdem<ChaveMesAno, std::vector<Registro>>& lidos,
                                   const SessaoServidor& sessao, ChaveMesAno chave, const TabelaDeListas& tabela,
                                   LeUma&& leUma, Valores... valores)
{
  const auto leBloco = [&](ChaveMesAno desde, std::size_t limite) {
    if (tabela.podeFaltar && !ExisteTabela(sessao.Db(), tabela.nome))
      return typename LidosEmOrdem<ChaveMesAno, std::vector<Registro>>::Bloco{{}, ULTIMA_CHAVE_MES_ANO};
    const std::string sql = std::string("SELECT mesano, numero, imagem FROM ") + tabela.nome + " WHERE empresa = ?1" +
                            tabela.condicao +
                            " AND (mesano, numero) >= (?2, ?3) ORDER BY mesano, numero, ordem LIMIT ?4";
    Consulta linhas(sessao.Db(), sql.c_str(), sessao.Empresa(), desde.first, desde.second, static_cast<LONG>(limite),
                    valores...);
    return ListasPorChave<Registro>(linhas, limite);
  };
  return lidos.Le(sessao, chave, leBloco, [&](ChaveMesAno uma) { return std::optional(leUma(uma)); })
      .value_or(std::vector<Registro>());
}
