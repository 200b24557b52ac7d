#include "reportserver/server/AqueceServidor.h"

#include <chrono>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "reportserver/core/CPrioridadeThread.h"
#include "reportserver/server/DevolveMemoria.h"
#include "servers/store/ArmazemMapaCompartilhado.h"
#include "servers/store/Armazem.h"
#include "servers/store/ArmazensAbertos.h"

namespace {

// The store's map is filled at start, all its pages, those the system does
// not hold in its file cache read from the disk: the first report would
// otherwise pay for every page it reads the first time (a warm call of a
// large report reads gigabytes of it, at several microseconds a page, far
// more for one read from the disk), and a fill that runs beside it slows it
// down more than it spares it. So the fill runs before the first object is made, for
// as long as PRAZO_NA_PARTIDA, which a store of a few gigabytes fills within;
// of a store too large for that, the rest fills in the background, held
// while a report runs, until PRAZO_MAPA after the start.
constexpr auto PRAZO_NA_PARTIDA = std::chrono::seconds(12);
constexpr auto PRAZO_MAPA = std::chrono::seconds(16);
// The stores one report holds at once, of each mode its servers open them
// in: opened (file, log and schema read) before the first call, which paid
// for each of them.
constexpr int ARMAZENS_AQUECIDOS = 4;
constexpr ModoArmazem MODOS_AQUECIDOS[] = {ModoArmazem::Leitura, ModoArmazem::Gravacao};

}  // namespace

MapaEmPreenchimento AqueceServidor()
{
  AqueceMemoria();
  const std::string caminho = Armazem::CaminhoConfigurado();
  if (caminho.empty())
    return {};
  // Held together, so each is a store of its own; they go back to the
  // process's kept stores, the map with them.
  std::vector<ArmazemAberto> abertos;
  for (const ModoArmazem modo : MODOS_AQUECIDOS)
    for (int vez = 0; vez < ARMAZENS_AQUECIDOS; ++vez)
      abertos.push_back(ArmazensAbertos::DoProcesso().Abre(caminho, modo));
  if (!abertos.front()->Aberto())
    return {};
  // The fill reads through a store of its own, which no report is lent
  // while it runs.
  const auto inicio = std::chrono::steady_clock::now();
  PreencheMapa(abertos.front()->Db(), std::numeric_limits<std::size_t>::max(), inicio + PRAZO_NA_PARTIDA);
  if (std::chrono::steady_clock::now() < inicio + PRAZO_NA_PARTIDA)
    return {};  // all filled
  return MapaEmPreenchimento(std::jthread([armazem = std::move(abertos.front()), prazo = inicio + PRAZO_MAPA](
                                              std::stop_token parada) {
    // Below the reports (THREAD_PRIORITY_LOWEST); its helpers take this
    // thread's priority.
    const CPrioridadeThread abaixoDosRelatorios(THREAD_PRIORITY_IDLE);
    PreencheMapa(armazem->Db(), std::numeric_limits<std::size_t>::max(), prazo, std::move(parada),
                 HaRelatorioEmCurso);
  }));
}
