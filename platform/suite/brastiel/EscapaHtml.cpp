/*
 * Turns CP1252 text into UTF-8 that can stand in HTML, either through a SaidaTexto or straight
 * into memory. Both functions take replacements from one table, built on first use, and ask
 * ESPECIAIS_HTML which bytes need them. A byte marked there without an entry in the table would
 * vanish from the output.
 */
#include "EscapaHtml.h"

#include <string>

#include "win32/CodePage.h"

namespace {

// What each byte is written as where it is not written as it is.
const std::array<std::string, 256>& Trocas() {
  static const std::array<std::string, 256> tabela = [] {
    std::array<std::string, 256> trocas;
    trocas['&'] = "&amp;";
    trocas['<'] = "&lt;";
    trocas['>'] = "&gt;";
    trocas['"'] = "&quot;";
    trocas['\''] = "&#39;";
    for (std::size_t byte = 0x80; byte < trocas.size(); ++byte) {
      const char cp1252 = static_cast<char>(byte);
      trocas[byte] = Cp1252ParaUtf8(std::string_view(&cp1252, 1));
    }
    return trocas;
  }();
  return tabela;
}

}  // namespace

void Escapa(std::string_view cp1252, SaidaTexto& saida) {
  const std::array<std::string, 256>& trocas = Trocas();
  std::size_t simples = 0;  // bytes written as they are, not yet passed on
  for (std::size_t i = 0; i < cp1252.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(cp1252[i]);
    if (!ESPECIAIS_HTML[byte]) {
      ++simples;
      continue;
    }
    // For "ab<c" the run "ab" goes out in one piece, then "&lt;"; the remaining "c" is written
    // after the loop.
    saida.Escreve(cp1252.substr(i - simples, simples));
    simples = 0;
    saida.Escreve(trocas[byte]);
  }
  saida.Escreve(cp1252.substr(cp1252.size() - simples));
}

// Nothing checks the room at destino: allow six bytes per input byte, the length of "&quot;". The
// result is the end of the text, with no terminator written.
char* EscapaEm(std::string_view cp1252, char* destino) {
  const std::array<std::string, 256>& trocas = Trocas();
  for (const char c : cp1252) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (!ESPECIAIS_HTML[byte]) {
      *destino++ = c;
      continue;
    }
    destino = Copia(trocas[byte], destino);
  }
  return destino;
}
