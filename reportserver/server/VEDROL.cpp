// VEDROL: the report server process.
#include "reportserver/server/LinhaComandoServidor.h"
#include "reportserver/server/RelatoriosVedrol.h"
#include "servers/Servidores.h"

int main(int argc, char** argv)
{
  RegistraServidores();  // the suite's servers run in-process here
  RegistraRelatoriosVedrol();
  return ExecutaServidor(LinhaComandoDoProcesso(argc, argv));
}
