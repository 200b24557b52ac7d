/*
 * Escapes texts byte by byte under the control of a lookup table. The two tables are built at
 * compile time from the characters each format keeps, and both public encoders hand theirs to
 * CodificaTexto. Neither table keeps its own escape character, so a literal one in the text is
 * escaped too.
 */
#include "framework/CodificacaoTexto.h"

#include <cstring>
#include <string>

namespace {

constexpr bool EhLetraOuDigito(unsigned c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Escapes every byte except letters, digits and `mantidos`.
constexpr TabelaEscape EscapaExceto(const char* mantidos) {
  TabelaEscape tabela{};
  for (unsigned c = 0; c < tabela.size(); ++c) tabela[c] = EhLetraOuDigito(c) ? 0 : 1;
  for (const char* c = mantidos; *c != '\0'; ++c) tabela[static_cast<unsigned char>(*c)] = 0;
  return tabela;
}

constexpr TabelaEscape escapaURL = EscapaExceto("!'()*-._");
constexpr TabelaEscape escapaQuotedPrintable = EscapaExceto("!'()*-._ ");

}  // namespace

CString CodificaTexto(const char* texto, char escape, const TabelaEscape& escapa) {
  static constexpr char hexadecimal[] = "0123456789ABCDEF";
  std::string codificado;
  if (texto != nullptr) {
    for (const char* c = texto; *c != '\0'; ++c) {
      // Where char is signed, a byte above 0x7F would index the table with a negative number.
      const unsigned char byte = static_cast<unsigned char>(*c);
      if (escapa[byte]) {
        codificado += escape;
        // High half first: the blank, 0x20, gives '2' and then '0'.
        codificado += hexadecimal[byte >> 4];
        codificado += hexadecimal[byte & 0x0F];
      } else {
        codificado += *c;
      }
    }
  }
  return CString(std::string_view(codificado));
}

CString CodificaURL(const char* texto) { return CodificaTexto(texto, '%', escapaURL); }

CString CodificaQuotedPrintable(const char* texto) { return CodificaTexto(texto, '=', escapaQuotedPrintable); }
