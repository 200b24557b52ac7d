// ArmazemRecPag::SomaBaixasDosTitulos: the principal of the first
// settlements of many titles, in few reads of the settlements' table. A run
// of titles in key order is read in the file's order between the rowids of
// its first and last titles' first settlements, which costs less than a
// walk of the key's index (a table seek per row); a title whose first
// settlements that read did not all meet (filed elsewhere in the file, or
// fewer than asked) is read through the index.
#include "servers/recpag/ArmazemRecPag.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "servers/interfaces/CamposRegistro.h"
#include "servers/recpag/PosicoesFinanceirasEmParalelo.h"
#include "servers/store/ChaveMesAno.h"
#include "servers/store/Consulta.h"

namespace {

using TituloEmOrdem = std::pair<ChaveMesAno, std::size_t>;  // a title's key and its place

// Runs of keys per connection: more than one, so that a connection whose
// thread is held up (a busy machine) leaves the others little to wait for.
constexpr std::size_t SEQUENCIAS_POR_LEITOR = 4;
// A run is read in the file's order when its settlements' rowids span at
// most this many rows per settlement asked (the table filed about in key
// order), plus a few; else through the index.
constexpr std::size_t LINHAS_POR_BAIXA_PEDIDA = 4;
constexpr std::size_t LINHAS_A_MAIS = 1024;
// A title read through the index costs about as much as this many rows of
// a read in the file's order.
constexpr std::size_t LINHAS_POR_BUSCA = 16;

struct Periodo {
  WORD inicial;
  WORD final;  // 0: no end

  bool Contem(WORD data) const { return data >= inicial && (final == 0 || data <= final); }
};

// A field of a settlement's stored image at its offset in the record,
// without the copy of the whole record; 0 past the image's end.
template <class Campo>
Campo CampoDaBaixa(std::string_view imagem, std::size_t posicao)
{
  return posicao + sizeof(Campo) <= imagem.size() ? LeCampo<Campo>(imagem.data(), posicao) : Campo{};
}

WORD DataDaBaixa(std::string_view imagem) { return CampoDaBaixa<WORD>(imagem, offsetof(tagREG_BAIXAPS, dataBaixa)); }

std::uint64_t PrincipalDaBaixa(std::string_view imagem)
{
  return CampoDaBaixa<std::uint64_t>(imagem, offsetof(tagREG_BAIXAPS, valorPrincipal));
}

bool MesmaChave(const TituloEmOrdem& a, const TituloEmOrdem& b) { return a.first == b.first; }

// Adds into `totais` the settlements of the titles `emOrdem` (places in key
// order) dated inside, in one walk of the key's index from the first
// title's key to the last one's.
void SomaPeloIndice(const SqliteDb& db, const std::string& empresa, std::span<const TituloEmOrdem> emOrdem,
                    std::span<const WORD> quantidades, Periodo periodo, std::vector<std::uint64_t>& totais)
{
  const ChaveMesAno primeiro = emOrdem.front().first;
  const ChaveMesAno ultimo = emOrdem.back().first;
  Consulta linhas(db,
                  "SELECT mesano, numero, imagem FROM baixa WHERE empresa = ?"
                  " AND (mesano, numero) >= (?, ?) AND (mesano, numero) <= (?, ?) ORDER BY mesano, numero, ordem",
                  empresa, primeiro.first, primeiro.second, ultimo.first, ultimo.second);
  std::size_t posicao = 0;
  std::size_t daVez = 0;  // settlements of the row's title before it
  std::optional<ChaveMesAno> anterior;
  while (linhas.Proxima()) {
    const ChaveMesAno chave = ChaveDaLinha(linhas);
    daVez = anterior == chave ? daVez + 1 : 0;
    anterior = chave;
    while (posicao < emOrdem.size() && emOrdem[posicao].first < chave)
      ++posicao;
    if (posicao == emOrdem.size())
      break;
    if (emOrdem[posicao].first != chave)
      continue;  // a title not asked for
    const std::string_view imagem = linhas.Vista(2);
    if (!periodo.Contem(DataDaBaixa(imagem)))
      continue;
    const std::uint64_t valor = PrincipalDaBaixa(imagem);
    // A title listed more than once has its sum at each of its places.
    for (std::size_t k = posicao; k < emOrdem.size() && emOrdem[k].first == chave; ++k)
      if (daVez < quantidades[emOrdem[k].second])
        totais[emOrdem[k].second] += valor;
  }
}

// The rowids of the first settlements filed of the first and of the last
// key that have any between `primeiro` and `ultimo`; nothing when none has.
// The last title's later settlements, and those filed after much else (a
// settlement of an old title), may lie past the second.
std::optional<FaixaDeLinhas> LinhasDasBaixas(const SqliteDb& db, const std::string& empresa, ChaveMesAno primeiro,
                                             ChaveMesAno ultimo)
{
  Consulta primeira(db,
                    "SELECT rowid, mesano, numero FROM baixa WHERE empresa = ? AND (mesano, numero) >= (?, ?)"
                    " ORDER BY mesano, numero, ordem LIMIT 1",
                    empresa, primeiro.first, primeiro.second);
  if (!primeira.Proxima() || ChaveDaLinha(primeira, 1) > ultimo)
    return std::nullopt;
  Consulta ultimaChave(db,
                       "SELECT mesano, numero FROM baixa WHERE empresa = ? AND (mesano, numero) <= (?, ?)"
                       " ORDER BY mesano DESC, numero DESC, ordem DESC LIMIT 1",
                       empresa, ultimo.first, ultimo.second);
  if (!ultimaChave.Proxima())
    return std::nullopt;
  const ChaveMesAno chave = ChaveDaLinha(ultimaChave);
  Consulta ultima(db, "SELECT rowid FROM baixa WHERE empresa = ? AND mesano = ? AND numero = ? ORDER BY ordem LIMIT 1",
                  empresa, chave.first, chave.second);
  if (!ultima.Proxima())
    return std::nullopt;
  return FaixaDeLinhas{primeira.Inteiro(0), ultima.Inteiro(0)};
}

// Adds into `totais` the sums of the places of `emOrdem` whose first
// settlements all lie in the rows `faixa`, read in the file's order; the
// settlement of order n is a title's (n+1)th when the title's orders below
// its count are all there. Answers the places left out, in key order.
std::vector<TituloEmOrdem> SomaPelasLinhas(const SqliteDb& db, const std::string& empresa,
                                           std::span<const TituloEmOrdem> emOrdem, std::span<const WORD> quantidades,
                                           Periodo periodo, FaixaDeLinhas faixa, std::vector<std::uint64_t>& totais)
{
  std::vector<std::size_t> achadas(emOrdem.size(), 0);  // per place: settlements of an order below its count
  std::vector<std::uint64_t> somas(emOrdem.size(), 0);  // unsigned: the sums wrap
  Consulta linhas(db, "SELECT mesano, numero, ordem, imagem FROM baixa WHERE rowid BETWEEN ? AND ? AND +empresa = ?",
                  faixa.primeira, faixa.ultima, empresa);
  std::size_t posicao = 0;
  while (linhas.Proxima()) {
    const ChaveMesAno chave = ChaveDaLinha(linhas);
    // The rows come about in key order: onwards from the last title, or
    // searched for from the start when one goes back.
    if (posicao == emOrdem.size() || chave < emOrdem[posicao].first)
      posicao = 0;
    posicao = static_cast<std::size_t>(
        std::lower_bound(emOrdem.begin() + static_cast<std::ptrdiff_t>(posicao), emOrdem.end(), chave,
                         [](const TituloEmOrdem& titulo, ChaveMesAno procurada) { return titulo.first < procurada; }) -
        emOrdem.begin());
    if (posicao == emOrdem.size() || emOrdem[posicao].first != chave)
      continue;  // a title not asked for
    const std::int64_t ordem = linhas.Inteiro(2);
    const std::string_view imagem = linhas.Vista(3);
    const bool dentro = periodo.Contem(DataDaBaixa(imagem));
    const std::uint64_t valor = PrincipalDaBaixa(imagem);
    for (std::size_t k = posicao; k < emOrdem.size() && emOrdem[k].first == chave; ++k) {
      if (ordem < 0 || ordem >= quantidades[emOrdem[k].second])
        continue;
      ++achadas[k];
      if (dentro)
        somas[k] += valor;
    }
  }
  std::vector<TituloEmOrdem> faltam;
  for (std::size_t k = 0; k < emOrdem.size(); ++k) {
    if (achadas[k] == quantidades[emOrdem[k].second])
      totais[emOrdem[k].second] += somas[k];
    else
      faltam.push_back(emOrdem[k]);
  }
  return faltam;
}

// Adds into `totais` the settlements of the titles `emOrdem` (a run in key
// order) dated inside.
void SomaBaixasDaSequencia(const SqliteDb& db, const std::string& empresa, std::span<const TituloEmOrdem> emOrdem,
                           std::span<const WORD> quantidades, Periodo periodo, std::vector<std::uint64_t>& totais)
{
  std::size_t pedidas = 0;
  for (const TituloEmOrdem& titulo : emOrdem)
    pedidas += quantidades[titulo.second];
  if (pedidas == 0)
    return;
  const std::optional<FaixaDeLinhas> faixa = LinhasDasBaixas(db, empresa, emOrdem.front().first, emOrdem.back().first);
  if (!faixa)
    return;  // no settlement of these titles
  // Settlements filed in no order of their titles' keys: the index's order.
  if (faixa->ultima < faixa->primeira || faixa->Tamanho() > pedidas * LINHAS_POR_BAIXA_PEDIDA + LINHAS_A_MAIS) {
    SomaPeloIndice(db, empresa, emOrdem, quantidades, periodo, totais);
    return;
  }
  const std::vector<TituloEmOrdem> faltam =
      SomaPelasLinhas(db, empresa, emOrdem, quantidades, periodo, *faixa, totais);
  if (faltam.empty())
    return;
  // Few read one by one, many in one more walk.
  if (faltam.size() * LINHAS_POR_BUSCA >= faixa->Tamanho()) {
    SomaPeloIndice(db, empresa, faltam, quantidades, periodo, totais);
    return;
  }
  for (auto titulo = faltam.begin(); titulo != faltam.end();) {
    const auto alem = std::find_if_not(titulo, faltam.end(), [&](const TituloEmOrdem& outro) {
      return MesmaChave(outro, *titulo);
    });
    SomaPeloIndice(db, empresa, std::span(titulo, alem), quantidades, periodo, totais);
    titulo = alem;
  }
}

}  // namespace

void ArmazemRecPag::SomaBaixasDosTitulos(std::span<const REG_PONTEIRO_PS> titulos, std::span<const WORD> quantidades,
                                         WORD dataInicial, WORD dataFinal, CY* somas, std::size_t leitores) const
{
  std::fill(somas, somas + titulos.size(), CY{});
  if (titulos.empty())
    return;
  // The titles' places in key order: each run is read from its first
  // title's settlements to its last one's.
  std::vector<TituloEmOrdem> emOrdem;
  emOrdem.reserve(titulos.size());
  for (std::size_t i = 0; i < titulos.size(); ++i)
    emOrdem.emplace_back(ChaveDe(titulos[i]), i);
  if (!std::is_sorted(emOrdem.begin(), emOrdem.end()))
    std::sort(emOrdem.begin(), emOrdem.end());
  std::vector<std::uint64_t> totais(titulos.size(), 0);  // unsigned: the sums wrap
  // Runs of about one size, each read apart; each place is in one run.
  const std::size_t sequencias = leitores > 1 ? leitores * SEQUENCIAS_POR_LEITOR : 1;
  const std::size_t partes = std::clamp<std::size_t>(sequencias, 1, emOrdem.size());
  const Periodo periodo{dataInicial, dataFinal};
  LeitoresEmParalelo paralelo(leitores);
  for (std::size_t parte = 0; parte < partes; ++parte) {
    const std::span<const TituloEmOrdem> sequencia = std::span(emOrdem).subspan(
        parte * emOrdem.size() / partes, (parte + 1) * emOrdem.size() / partes - parte * emOrdem.size() / partes);
    paralelo.Agenda([&, sequencia](const SqliteDb& db) {
      SomaBaixasDaSequencia(db, empresa_, sequencia, quantidades, periodo, totais);
    });
  }
  paralelo.Executa(db_);
  for (std::size_t i = 0; i < titulos.size(); ++i)
    somas[i].int64 = static_cast<std::int64_t>(totais[i]);
}
