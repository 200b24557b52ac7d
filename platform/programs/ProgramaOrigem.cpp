// A stand-in for the suite's module programs that show an originating
// document: it writes how it was started, its program name and then each
// argument, one per line, into the file named by TRAVESSOL_ARGUMENTOS_ORIGEM,
// and ends. The file appears whole (written aside, then renamed), so a waiting
// reader never sees half of it.
//
//   TRAVESSOL_ARGUMENTOS_ORIGEM=/tmp/args ProgramaOrigem -E"EMP" -U7
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char* argv[]) {
  const char* destino = std::getenv("TRAVESSOL_ARGUMENTOS_ORIGEM");
  if (!destino || !*destino) return 2;
  const std::string provisorio = std::string(destino) + ".parcial";
  {
    std::ofstream arquivo(provisorio, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < argc; ++i) arquivo << argv[i] << '\n';
    if (!arquivo.flush()) return 1;
  }
  return std::rename(provisorio.c_str(), destino) == 0 ? 0 : 1;
}
