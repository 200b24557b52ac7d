// VEDROL: the report server process.
#include "reportserver/server/LinhaComandoServidor.h"

int main(int argc, char** argv) { return ExecutaServidor(LinhaComandoDoProcesso(argc, argv)); }
