/*
 * Reads the values and advance uses of entries, either for one key alone or for a block of keys at
 * once. A call to Valores first compares its key with the previous one and with the entry known to
 * follow the last one read, which decides whether the read-ahead object gets a real block or a
 * block of one key. Both ways of reading values refresh that following entry, so the decision
 * depends on the order of the calls made on one object. ValoresDoLancamento reads one key and
 * keeps no state.
 */
#include "servers/tesouraria/DoLancamentoEmOrdem.h"

#include <cstddef>
#include <utility>

#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/store/ListasEmOrdem.h"
#include "servers/tesouraria/ArmazemTesouraria.h"

namespace {

constexpr LONG DONO_LANCAMENTO = static_cast<LONG>(DonoValores::Lancamento);

using BlocoValores = LidosEmOrdem<ChaveMesAno, ValoresGuardados>::Bloco;

// Rows of a query keyed by month/year and number (columns 0 and 1) handed,
// key by key, to the entry of the block that has that key.
template <class Acrescenta>
void DistribuiPorChave(BlocoValores& bloco, Consulta& linhas, Acrescenta&& acrescenta)
{
  // Entries and rows both ascend by key, so a single cursor that never goes back pairs them in one
  // pass; a query not sorted by key would lose rows.
  auto lancamento = bloco.valores.begin();
  while (linhas.Proxima()) {
    const ChaveMesAno chave = ChaveDaLinha(linhas);
    while (lancamento != bloco.valores.end() && lancamento->first < chave)
      ++lancamento;
    // The cursor stays on a matched entry, so further rows of the same key reach it too. With
    // entries 1 and 3 of a month and rows 1, 1, 2, 3, entry 1 gets two rows, row 2 moves the
    // cursor to entry 3 and is dropped, and row 3 matches.
    if (lancamento != bloco.valores.end() && lancamento->first == chave)
      acrescenta(lancamento->second, linhas);
  }
}

// The entries from `desde` on, at most `limite`, each with its value lines
// and descriptions: three walks in key order. `seguinte` gets the entry
// after the last one (none at the end).
BlocoValores LeBlocoValores(const SessaoServidor& sessao, ChaveMesAno desde, std::size_t limite,
                            std::optional<ChaveMesAno>& seguinte)
{
  BlocoValores bloco;
  // One row more than the limit is asked for, only to learn which entry follows the block; it goes
  // to seguinte and not into the block.
  Consulta lancamentos(sessao.Db(),
                       "SELECT mesano, numero FROM lancamento WHERE empresa = ?1"
                       " AND (mesano, numero) >= (?2, ?3) ORDER BY mesano, numero LIMIT ?4",
                       sessao.Empresa(), desde.first, desde.second, static_cast<LONG>(limite + 1));
  seguinte.reset();
  while (lancamentos.Proxima()) {
    if (bloco.valores.size() == limite) {
      seguinte = ChaveDaLinha(lancamentos);
      break;
    }
    bloco.valores.emplace_back(ChaveDaLinha(lancamentos), ValoresGuardados{});
  }
  // With no following entry the block reaches the last possible key, even when it holds nothing.
  bloco.fim = seguinte ? bloco.valores.back().first : ULTIMA_CHAVE_MES_ANO;
  if (bloco.valores.empty())
    return bloco;
  const ChaveMesAno primeira = bloco.valores.front().first;
  const ChaveMesAno ultima = bloco.valores.back().first;
  Consulta descricoes(sessao.Db(),
                      "SELECT mesano, numero, texto FROM valor_descricao WHERE empresa = ?1 AND dono = ?2"
                      " AND (mesano, numero) >= (?3, ?4) AND (mesano, numero) <= (?5, ?6) ORDER BY mesano, numero",
                      sessao.Empresa(), DONO_LANCAMENTO, primeira.first, primeira.second, ultima.first,
                      ultima.second);
  DistribuiPorChave(bloco, descricoes,
                    [](ValoresGuardados& valores, const Consulta& linha) { valores.descricoes = linha.Blob(2); });
  // Sorting by ordem within each key matters because the lines are appended to their entry as they
  // come.
  Consulta linhas(sessao.Db(),
                  "SELECT mesano, numero, imagem FROM valor WHERE empresa = ?1 AND dono = ?2"
                  " AND (mesano, numero) >= (?3, ?4) AND (mesano, numero) <= (?5, ?6)"
                  " ORDER BY mesano, numero, ordem",
                  sessao.Empresa(), DONO_LANCAMENTO, primeira.first, primeira.second, ultima.first, ultima.second);
  DistribuiPorChave(bloco, linhas, [](ValoresGuardados& valores, const Consulta& linha) {
    valores.linhas.push_back(RegistroSemTextos<tagREG_VALORES_RECPAGPS>(linha.Vista(2)));
  });
  return bloco;
}

// The values of the entry of the key, each part through its own index in
// its order (no sort); nullopt when the entry does not exist. With
// `seguinte`, it gets the entry after the key's (none at the end).
std::optional<ValoresGuardados> LeValoresDaChave(const SessaoServidor& sessao, ChaveMesAno chave,
                                                 std::optional<ChaveMesAno>* seguinte)
{
  // The search starts at the key and not only on it, so the same query tells whether the entry
  // exists and, with a second row, which one follows.
  Consulta lancamentos(sessao.Db(),
                       "SELECT mesano, numero FROM lancamento WHERE empresa = ?1"
                       " AND (mesano, numero) >= (?2, ?3) ORDER BY mesano, numero LIMIT ?4",
                       sessao.Empresa(), chave.first, chave.second, seguinte != nullptr ? 2 : 1);
  const bool achou = lancamentos.Proxima();
  const bool existe = achou && ChaveDaLinha(lancamentos) == chave;
  if (seguinte != nullptr) {
    seguinte->reset();
    // If the key exists, the second row is the follower; if not, the first row already is. Asking
    // 2 with entries 2 and 3 stored steps on to 3; with only 3 and 4 stored, the current row, 3,
    // is taken without another step.
    if (achou && (!existe || lancamentos.Proxima()))
      *seguinte = ChaveDaLinha(lancamentos);
  }
  if (!existe)
    return std::nullopt;
  ValoresGuardados valores;
  Consulta descricao(sessao.Db(),
                     "SELECT texto FROM valor_descricao WHERE empresa = ?1 AND dono = ?2 AND mesano = ?3 AND numero = ?4",
                     sessao.Empresa(), DONO_LANCAMENTO, chave.first, chave.second);
  if (descricao.Proxima())
    valores.descricoes = descricao.Blob(0);
  Consulta linhas(sessao.Db(),
                  "SELECT imagem FROM valor WHERE empresa = ?1 AND dono = ?2 AND mesano = ?3 AND numero = ?4"
                  " ORDER BY ordem",
                  sessao.Empresa(), DONO_LANCAMENTO, chave.first, chave.second);
  while (linhas.Proxima())
    valores.linhas.push_back(RegistroSemTextos<tagREG_VALORES_RECPAGPS>(linhas.Vista(0)));
  return valores;
}

}  // namespace

std::optional<ValoresGuardados> ValoresDoLancamento(const SessaoServidor& sessao, REG_PONTEIRO_PS chave)
{
  return LeValoresDaChave(sessao, ChaveDe(chave), nullptr);
}

std::optional<ValoresGuardados> DoLancamentoEmOrdem::ValoresAvulsos(const SessaoServidor& sessao, ChaveMesAno chave)
{
  return LeValoresDaChave(sessao, chave, &seguinte_);
}

std::optional<ValoresGuardados> DoLancamentoEmOrdem::Valores(const SessaoServidor& sessao, REG_PONTEIRO_PS ponteiro)
{
  const ChaveMesAno chave = ChaveDe(ponteiro);
  const std::optional<ChaveMesAno> anterior = std::exchange(anterior_, chave);
  // A repeated or lower key starts a new walk. Within a walk, one request for the known follower
  // turns blocks on, and they stay on even if later keys skip entries. For example, reading 1
  // alone notes 2 as its follower, and asking 2 next sets vizinhas_.
  if (!anterior || !(*anterior < chave))
    vizinhas_ = false;  // a new walk
  else if (seguinte_ == chave)
    vizinhas_ = true;
  return valores_.Le(
      sessao, chave,
      [&](ChaveMesAno desde, std::size_t limite) {
        if (vizinhas_)
          return LeBlocoValores(sessao, desde, limite, seguinte_);
        // Scattered keys: the block holds the one key.
        BlocoValores uma;
        if (std::optional<ValoresGuardados> valores = ValoresAvulsos(sessao, desde))
          uma.valores.emplace_back(desde, std::move(*valores));
        // The block ends at its own key, so it vouches for nothing beyond it; if the entry is
        // missing, it is an empty block for that key.
        uma.fim = desde;
        return uma;
      },
      [&](ChaveMesAno uma) { return ValoresAvulsos(sessao, uma); });
}

std::vector<tagREG_ADIANTAMENTO_TESPS> DoLancamentoEmOrdem::Usos(const SessaoServidor& sessao, REG_PONTEIRO_PS chave)
{
  // Uses leave anterior_, seguinte_ and vizinhas_ alone, so asking them between two calls to
  // Valores does not break its walk.
  return ListaEmOrdem(usos_, sessao, ChaveDe(chave), TabelaDeListas{"uso_adiantamento", "", true}, [&](ChaveMesAno uma) {
    return ArmazemTesouraria(sessao.Db(), sessao.Empresa()).LeUsosAdiantamento(REG_PONTEIRO_PS{uma.first, uma.second});
  });
}
