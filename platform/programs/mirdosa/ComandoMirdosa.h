// The command line of the report viewer stand-in: "-E<file> -TV". The file
// follows "-E" in the same argument (the Windows form "-EC:\Rel\SCB1.tmp");
// "-T" switches choose the view and change nothing here.
//
//   ComandoMirdosa comando = LeComandoMirdosa({"-ESCB7QK1.tmp", "-TV"});
//   if (!comando.erro.empty()) ...   // bad command line
//   comando.arquivo == "SCB7QK1.tmp"
#pragma once

#include <string>
#include <vector>

struct ComandoMirdosa {
  std::string arquivo;  // as given after "-E"
  std::string erro;     // why the command line is refused; empty when it is not
};

// The arguments after the program name.
ComandoMirdosa LeComandoMirdosa(const std::vector<std::string>& argumentos);
