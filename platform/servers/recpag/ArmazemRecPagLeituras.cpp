#include "servers/recpag/ArmazemRecPag.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <span>
#include <utility>
#include <vector>

#include "servers/recpag/PosicoesFinanceirasEmParalelo.h"
#include "servers/store/ChaveMesAno.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/store/IndiceBaixasPorData.h"
#include "servers/store/LeituraArmazem.h"

std::optional<std::string> ArmazemRecPag::LeComplemento(WORD mesAno, LONG numero) const
{
  Consulta consulta(db_, "SELECT complemento FROM titulo WHERE empresa = ? AND mesano = ? AND numero = ?", empresa_,
                    mesAno, numero);
  if (!consulta.Proxima())
    return std::nullopt;
  return consulta.Blob(0);
}

std::optional<tagREG_BAIXAPS> ArmazemRecPag::LeBaixa(WORD mesAno, LONG numeroBaixa) const
{
  // The first by order. A number names one settlement of the month, so
  // keeping the lowest of the rows read costs less than sorting them.
  Consulta consulta(db_, "SELECT ordem, imagem, textos FROM baixa WHERE empresa = ? AND mesano = ? AND numero_baixa = ?",
                    empresa_, mesAno, numeroBaixa);
  std::optional<std::int64_t> primeira;
  std::string imagem;
  std::string textos;
  while (consulta.Proxima()) {
    const std::int64_t ordem = consulta.Inteiro(0);
    if (primeira && *primeira <= ordem)
      continue;
    primeira = ordem;
    imagem = consulta.Blob(1);
    textos = consulta.Blob(2);
  }
  if (!primeira)
    return std::nullopt;
  return RegistroDe<tagREG_BAIXAPS>(imagem, textos);
}

namespace {

// The keys as a JSON list of [month/year, number] pairs, for json_each.
std::string ListaDeChaves(std::span<const REG_PONTEIRO_PS> chaves)
{
  std::string lista = "[";
  for (const REG_PONTEIRO_PS& chave : chaves) {
    const WORD mesAno = chave.mesAno;  // packed: read apart
    const LONG numero = chave.numero;
    lista += (lista.size() > 1 ? ",[" : "[") + std::to_string(mesAno) + "," + std::to_string(numero) + "]";
  }
  return lista + "]";
}

}  // namespace

void ArmazemRecPag::LeBaixasPorChave(std::span<const REG_PONTEIRO_PS> chaves, tagREG_BAIXAPS* baixas,
                                     BYTE* achadas) const
{
  const std::string lista = ListaDeChaves(chaves);
  std::fill(baixas, baixas + chaves.size(), tagREG_BAIXAPS{});
  std::fill(achadas, achadas + chaves.size(), BYTE{0});
  // Each key's rows, as the settlement-number index meets them; the first
  // of the lowest order is the one LeBaixa picks.
  std::vector<std::int64_t> ordens(chaves.size());
  Consulta linhas(db_,
                  "SELECT k.key, b.ordem, b.imagem, b.textos FROM json_each(CAST(?1 AS TEXT)) k"
                  " CROSS JOIN baixa b ON b.empresa = ?2 AND b.mesano = json_extract(k.value, '$[0]')"
                  "   AND b.numero_baixa = json_extract(k.value, '$[1]')",
                  lista, empresa_);
  while (linhas.Proxima()) {
    const auto i = static_cast<std::size_t>(linhas.Inteiro(0));
    const std::int64_t ordem = linhas.Inteiro(1);
    if (i >= chaves.size() || (achadas[i] != 0 && ordens[i] <= ordem))
      continue;
    baixas[i].texto.Libera();
    baixas[i] = RegistroDe<tagREG_BAIXAPS>(linhas.Vista(2), linhas.Vista(3));
    achadas[i] = 1;
    ordens[i] = ordem;
  }
}

namespace {

using TituloEmOrdem = std::pair<ChaveMesAno, std::size_t>;  // a title's key and its place

// Runs of keys per connection: more than one, so that a connection whose
// thread is held up (a busy machine) leaves the others little to wait for.
constexpr std::size_t SEQUENCIAS_POR_LEITOR = 4;

// A field of a settlement's stored image at its offset in the record,
// without the copy of the whole record; 0 past the image's end.
template <class Campo>
Campo CampoDaBaixa(std::string_view imagem, std::size_t posicao)
{
  Campo campo{};
  if (posicao + sizeof campo <= imagem.size())
    std::memcpy(&campo, imagem.data() + posicao, sizeof campo);
  return campo;
}

// Adds into `totais` the settlements of the titles `emOrdem` (a run in key
// order) dated inside, in one walk from the run's first key to its last.
void SomaBaixasDaSequencia(const SqliteDb& db, const std::string& empresa, std::span<const TituloEmOrdem> emOrdem,
                           std::span<const WORD> quantidades, WORD dataInicial, WORD dataFinal,
                           std::vector<std::uint64_t>& totais)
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
    const WORD data = CampoDaBaixa<WORD>(imagem, offsetof(tagREG_BAIXAPS, dataBaixa));
    if (data < dataInicial || (dataFinal != 0 && data > dataFinal))
      continue;
    const auto valor = CampoDaBaixa<std::uint64_t>(imagem, offsetof(tagREG_BAIXAPS, valorPrincipal));
    // A title listed more than once has its sum at each of its places.
    for (std::size_t k = posicao; k < emOrdem.size() && emOrdem[k].first == chave; ++k)
      if (daVez < quantidades[emOrdem[k].second])
        totais[emOrdem[k].second] += valor;
  }
}

}  // namespace

void ArmazemRecPag::SomaBaixasDosTitulos(std::span<const REG_PONTEIRO_PS> titulos, std::span<const WORD> quantidades,
                                         WORD dataInicial, WORD dataFinal, CY* somas, std::size_t leitores) const
{
  std::fill(somas, somas + titulos.size(), CY{});
  if (titulos.empty())
    return;
  // The titles' places in key order: the settlements are read in one walk
  // over the keys from the first title's to the last one's.
  std::vector<TituloEmOrdem> emOrdem;
  emOrdem.reserve(titulos.size());
  for (std::size_t i = 0; i < titulos.size(); ++i)
    emOrdem.emplace_back(ChaveDe(titulos[i]), i);
  if (!std::is_sorted(emOrdem.begin(), emOrdem.end()))
    std::sort(emOrdem.begin(), emOrdem.end());
  std::vector<std::uint64_t> totais(titulos.size(), 0);  // unsigned: the sums wrap
  // Runs of about one size, each walked apart; each place is in one run.
  const std::size_t sequencias = leitores > 1 ? leitores * SEQUENCIAS_POR_LEITOR : 1;
  const std::size_t partes = std::clamp<std::size_t>(sequencias, 1, emOrdem.size());
  LeitoresEmParalelo paralelo(leitores);
  for (std::size_t parte = 0; parte < partes; ++parte) {
    const std::span<const TituloEmOrdem> sequencia = std::span(emOrdem).subspan(
        parte * emOrdem.size() / partes, (parte + 1) * emOrdem.size() / partes - parte * emOrdem.size() / partes);
    paralelo.Agenda([&, sequencia](const SqliteDb& db) {
      SomaBaixasDaSequencia(db, empresa_, sequencia, quantidades, dataInicial, dataFinal, totais);
    });
  }
  paralelo.Executa(db_);
  for (std::size_t i = 0; i < titulos.size(); ++i)
    somas[i].int64 = static_cast<std::int64_t>(totais[i]);
}

std::optional<std::vector<ChaveMesAno>> ArmazemRecPag::TitulosComBaixaEntre(DatasDeBaixa datas) const
{
  return TitulosComBaixaNoIndice(db_, empresa_, datas.inicial, datas.final);
}
