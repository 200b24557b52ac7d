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

}  // namespace

void AqueceServidor()
{
  AqueceMemoria();
  const std::string caminho = Armazem::CaminhoConfigurado();
  if (caminho.empty())
    return;
  // Goes back to the process's kept stores, its map with it.
  const ArmazemAberto armazem = ArmazensAbertos::DoProcesso().Abre(caminho, ModoArmazem::Leitura);
  if (armazem->Aberto())
    PreencheMapa(armazem->Db(), MAPA_AQUECIDO);
}
