#include "reportserver/server/AqueceServidor.h"

#include <cstddef>
#include <string>

#include "reportserver/server/DevolveMemoria.h"
#include "servers/store/ArmazemMapaCompartilhado.h"
#include "servers/store/Armazem.h"
#include "servers/store/ArmazensAbertos.h"

namespace {

// The most of the store's map filled at start: all of a store of some
// hundred thousand titles; of a larger one, what fills in a second or so, as
// the client that started the server waits for it.
constexpr std::size_t MAPA_AQUECIDO = std::size_t{512} << 20;
// The stores one report holds at once, of each mode its servers open them
// in: opened (file, log and schema read) before the first call, which paid
// for each of them.
constexpr int ARMAZENS_AQUECIDOS = 4;
constexpr ModoArmazem MODOS_AQUECIDOS[] = {ModoArmazem::Leitura, ModoArmazem::Gravacao};

}  // namespace

void AqueceServidor()
{
  AqueceMemoria();
  const std::string caminho = Armazem::CaminhoConfigurado();
  if (caminho.empty())
    return;
  // Held together, so each is a store of its own; they go back to the
  // process's kept stores, the map with them.
  std::vector<ArmazemAberto> abertos;
  for (const ModoArmazem modo : MODOS_AQUECIDOS)
    for (int vez = 0; vez < ARMAZENS_AQUECIDOS; ++vez)
      abertos.push_back(ArmazensAbertos::DoProcesso().Abre(caminho, modo));
  if (abertos.front()->Aberto())
    PreencheMapa(abertos.front()->Db(), MAPA_AQUECIDO);
}
