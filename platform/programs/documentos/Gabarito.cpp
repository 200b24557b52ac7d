/*
 * Loads a layout text file into a list of positions and answers which places a field has. Abre
 * checks the name, finds the file beside the executable and passes its content to DoTexto, which
 * parses it line by line. The list keeps the order of the file, and that order numbers the places
 * given by Lugar.
 */
#include "Gabarito.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "win32/Caminhos.h"

namespace {

bool NomeAceito(const std::string& nome)
{
  // A zero byte is refused because a system path ends there, which would cut off the ".txt".
  return !nome.empty() && nome.front() != '.' && nome.find_first_of("/\\:") == std::string::npos &&
         nome.find('\0') == std::string::npos;
}

std::optional<Posicao> LeLinha(const std::string& linha)
{
  std::istringstream entrada(linha);
  Posicao posicao;
  char separador1 = 0;
  char separador2 = 0;
  if (!(entrada >> posicao.campo >> separador1 >> posicao.esquerda >> separador2 >> posicao.topo) ||
      separador1 != ';' || separador2 != ';' || posicao.campo < 0 || posicao.campo > 0xFFFF)
    return std::nullopt;
  // Whitespace after the third number is accepted, but "1;2;3;4" leaves ";4" and is refused.
  std::string resto;
  if (entrada >> resto)
    return std::nullopt;
  return posicao;
}

}  // namespace

std::optional<Gabarito> Gabarito::Abre(const std::string& pasta, const std::string& nome)
{
  if (!NomeAceito(nome))
    return std::nullopt;
  const std::string caminho = NomeNaPastaLinux(NomeNaPastaLinux(PastaDoPrograma(), pasta), nome + ".txt");
  std::error_code erro;
  if (!std::filesystem::is_regular_file(caminho, erro))
    return std::nullopt;
  std::ifstream arquivo(caminho, std::ios::binary);
  return DoTexto(std::string(std::istreambuf_iterator<char>(arquivo), std::istreambuf_iterator<char>()));
}

std::optional<Gabarito> Gabarito::DoTexto(const std::string& texto)
{
  Gabarito gabarito;
  std::istringstream linhas(texto);
  for (std::string linha; std::getline(linhas, linha);) {
    if (!linha.empty() && linha.back() == '\r')
      linha.pop_back();
    // The '#' counts only in the first column; an indented one goes to LeLinha and makes the whole
    // file fail.
    if (linha.find_first_not_of(" \t") == std::string::npos || linha.front() == '#')
      continue;
    const std::optional<Posicao> posicao = LeLinha(linha);
    if (!posicao)
      return std::nullopt;
    gabarito.m_posicoes.push_back(*posicao);
  }
  return gabarito;
}

int Gabarito::Quantidade(int campo) const
{
  return static_cast<int>(
      std::count_if(m_posicoes.begin(), m_posicoes.end(), [campo](const Posicao& p) { return p.campo == campo; }));
}

std::optional<Posicao> Gabarito::Lugar(int campo, int n) const
{
  // n goes down only on lines of this field, since && skips the decrement on the others. For
  // fields 1, 2, 1, Lugar(1, 1) passes the first line, skips the second and returns the third.
  for (const Posicao& posicao : m_posicoes)
    if (posicao.campo == campo && n-- == 0)
      return posicao;
  return std::nullopt;
}

std::string PastaDoPrograma()
{
  std::error_code erro;
  // Follows the running executable, so the result does not depend on the current directory; it is
  // empty if the link cannot be read.
  return std::filesystem::read_symlink("/proc/self/exe", erro).parent_path().string();
}
