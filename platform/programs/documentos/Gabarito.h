// The stored layouts and models of the document programs: one text file per
// name, "<name>.txt", in a folder beside the program ("Leiautes" of the
// layout program, "Modelos" of the model program), found without regard to
// case. Each line places one field: "<field>;<left mm>;<top mm>"; a field
// on several lines has several places. Blank lines and lines beginning
// with '#' are skipped.
//
//   std::optional<Gabarito> leiaute = Gabarito::Abre("Leiautes", "Etiquetas 3x8");
//   int n = leiaute ? leiaute->Quantidade(1) : 0;
#pragma once

#include <optional>
#include <string>
#include <vector>

struct Posicao {
  int campo = 0;
  double esquerda = 0;
  double topo = 0;
};

class Gabarito {
public:
  // Nothing when the name is empty, holds a folder separator or begins
  // with a dot, or the file is missing or has a line that does not parse.
  static std::optional<Gabarito> Abre(const std::string& pasta, const std::string& nome);
  static std::optional<Gabarito> DoTexto(const std::string& texto);

  // How many places the field has.
  int Quantidade(int campo) const;
  // The n-th place (from 0) of the field; nothing past the last.
  std::optional<Posicao> Lugar(int campo, int n) const;

private:
  std::vector<Posicao> m_posicoes;
};

// The Linux folder of this program's executable.
std::string PastaDoPrograma();
