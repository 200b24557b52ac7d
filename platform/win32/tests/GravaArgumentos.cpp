// Test program: writes the arguments it received after its name, one per
// line, into the file named by GRAVA_ARGUMENTOS_ARQUIVO (complete when the
// file appears: it is written aside and renamed).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
  const char* arquivo = std::getenv("GRAVA_ARGUMENTOS_ARQUIVO");
  if (arquivo == nullptr)
    return 1;
  const std::string provisorio = std::string(arquivo) + ".parcial";
  {
    std::ofstream saida(provisorio, std::ios::binary);
    for (int i = 1; i < argc; ++i)
      saida << argv[i] << '\n';
  }
  return std::rename(provisorio.c_str(), arquivo) == 0 ? 0 : 1;
}
