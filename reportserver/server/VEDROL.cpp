// VEDROL: the report server process.
#include <malloc.h>
#include <sqlite3.h>

#include "reportserver/server/DevolveMemoria.h"
#include "reportserver/server/LinhaComandoServidor.h"
#include "reportserver/server/PaginasGrandes.h"
#include "reportserver/server/RelatoriosVedrol.h"
#include "reportserver/server/TopoDasArenas.h"
#include "servers/Servidores.h"
#include "servers/store/ArmazemMapaCompartilhado.h"

namespace {

// A report builds and frees tens or hundreds of megabytes. While reports
// are being made the heap keeps what one freed for the next, instead of
// handing it back and faulting it in again: blocks up to 32 MB come from
// it, and up to 256 MB free at its top stay. Once the server has been idle
// for a moment after a reply it goes back to the system (DevolveMemoria.h).
// Reports made at once allocate from arenas of their own (TopoDasArenas.h):
// on one heap they queued on its lock.
void GuardaMemoriaEntreRelatorios()
{
  TopoDasArenas::DoProcesso().Ajusta(ARENAS_DO_HEAP, std::size_t{256} << 20, std::size_t{16} << 20);
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
}

// SQLite counts every allocation of every connection under one process-wide
// lock; nothing here reads those counts, and reports made at once queued on
// it. Set before the library's first use.
void SemContagemDeMemoriaDoArmazem() { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); }

}  // namespace

int main(int argc, char** argv)
{
  ReiniciaComPaginasGrandes(argv);
  SemContagemDeMemoriaDoArmazem();
  GuardaMemoriaEntreRelatorios();
  RegistraMapaCompartilhado();
  RegistraServidores();  // the suite's servers run in-process here
  RegistraRelatoriosVedrol();
  return ExecutaServidor(LinhaComandoDoProcesso(argc, argv));
}
