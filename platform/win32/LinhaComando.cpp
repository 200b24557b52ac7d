/*
 * Splits a Windows command line into its arguments in one pass from left to right. The readers
 * take an index and answer the one where they stopped, which the next step continues from. The
 * program name has a simpler rule than the arguments after it; DivideParametros is for text
 * without a program.
 */
#include "win32/LinhaComando.h"

namespace {

bool Branco(char c) { return c == ' ' || c == '\t'; }

std::size_t PulaBrancos(std::string_view linha, std::size_t i)
{
  while (i < linha.size() && Branco(linha[i]))
    ++i;
  return i;
}

// The program: quoted up to the next quote, else up to the next blank.
std::size_t LePrograma(std::string_view linha, std::size_t i, std::string& programa)
{
  // Backslashes are ordinary here, so a quoted path ending in one still closes at its quote.
  bool entreAspas = false;
  for (; i < linha.size(); ++i) {
    const char c = linha[i];
    if (c == '"')
      entreAspas = !entreAspas;
    else if (Branco(c) && !entreAspas)
      break;
    else
      programa += c;
  }
  return i;
}

// One argument after the program, by the backslash and quote rules.
std::size_t LeArgumento(std::string_view linha, std::size_t i, std::string& argumento)
{
  bool entreAspas = false;
  while (i < linha.size()) {
    const char c = linha[i];
    if (c == '\\') {
      std::size_t barras = 0;
      while (i < linha.size() && linha[i] == '\\') {
        ++barras;
        ++i;
      }
      if (i < linha.size() && linha[i] == '"') {
        argumento.append(barras / 2, '\\');
        if (barras % 2 == 1) {
          argumento += '"';
          ++i;
        }
      } else {
        argumento.append(barras, '\\');
      }
      continue;
    }
    if (c == '"') {
      // A doubled quote inside quotes gives one quote and stays inside: "a""b" reads as a"b.
      if (entreAspas && i + 1 < linha.size() && linha[i + 1] == '"') {
        argumento += '"';
        i += 2;
        continue;
      }
      // The quote itself is not copied, so a bare "" still yields an empty argument.
      entreAspas = !entreAspas;
      ++i;
      continue;
    }
    if (Branco(c) && !entreAspas)
      break;
    argumento += c;
    ++i;
  }
  return i;
}

void AcrescentaArgumentos(std::string_view linha, std::size_t i, std::vector<std::string>& argumentos)
{
  // LeArgumento starts on a character that is not blank and consumes it, so the loop advances;
  // trailing blanks add no argument.
  for (i = PulaBrancos(linha, i); i < linha.size(); i = PulaBrancos(linha, i)) {
    std::string argumento;
    i = LeArgumento(linha, i, argumento);
    argumentos.push_back(std::move(argumento));
  }
}

}  // namespace

std::vector<std::string> DivideLinhaComando(std::string_view linha)
{
  std::vector<std::string> argumentos;
  std::size_t i = PulaBrancos(linha, 0);
  // An empty or blank line gives an empty list, not an empty program name.
  if (i == linha.size())
    return argumentos;
  std::string programa;
  i = LePrograma(linha, i, programa);
  argumentos.push_back(std::move(programa));
  AcrescentaArgumentos(linha, i, argumentos);
  return argumentos;
}

std::vector<std::string> DivideParametros(std::string_view parametros)
{
  std::vector<std::string> argumentos;
  AcrescentaArgumentos(parametros, 0, argumentos);
  return argumentos;
}
