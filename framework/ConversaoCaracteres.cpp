/*
 * Translates texts one byte to one byte through 256-entry tables built at compile time. Each
 * public function picks a table and hands it to Traduz. Since no byte is added or dropped, the
 * char* versions work in the caller's own buffer, while the CString version translates a copy.
 */
#include "framework/ConversaoCaracteres.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace {

using TabelaBytes = std::array<unsigned char, 256>;

// Identity except for the bytes of `de`, which become the byte at the same
// position of `para`.
constexpr TabelaBytes MontaTabela(std::string_view de, std::string_view para) {
  TabelaBytes tabela{};
  for (std::size_t i = 0; i < tabela.size(); ++i) tabela[i] = static_cast<unsigned char>(i);
  // Pairs are matched by position, so a letter inserted in one literal needs its partner at the
  // same place in the other.
  for (std::size_t i = 0; i < de.size() && i < para.size(); ++i)
    tabela[static_cast<unsigned char>(de[i])] = static_cast<unsigned char>(para[i]);
  return tabela;
}

// The literals below are CP1252 bytes once compiled.
constexpr TabelaBytes oemParaAnsi = MontaTabela(
    "\x80\x81\x82\x83\x84\x85\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F\x90\x93\x94\x95\x96\x97\x99\x9A"
    "\xA0\xA1\xA2\xA3\xA4\xA5",
    "ÇüéâãàçêëèïîìÄÁÉôõòûùÕÜ"
    "áíóúñÑ");

constexpr TabelaBytes semAcentos = MontaTabela("ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåçèéêëìíîïñòóôõöùúûüýÿ",
                                               "AAAAAACEEEEIIIINOOOOOUUUUYaaaaaaceeeeiiiinooooouuuuyy");

// The cast keeps bytes above 0x7F from becoming negative indexes.
char Traduz(char c, const TabelaBytes& tabela) { return static_cast<char>(tabela[static_cast<unsigned char>(c)]); }

void Traduz(char* texto, const TabelaBytes& tabela) {
  for (char* c = texto; *c != '\0'; ++c) *c = Traduz(*c, tabela);
}

}  // namespace

char* OemParaAnsi(char* texto) {
  // A null text is answered as null.
  if (texto != nullptr) Traduz(texto, oemParaAnsi);
  return texto;
}

char* RetiraAcentos(char* texto) {
  if (texto != nullptr) Traduz(texto, semAcentos);
  return texto;
}

CString RetiraAcentos(const CString& texto) {
  std::string copia = texto.Texto();
  for (char& c : copia) c = Traduz(c, semAcentos);
  return CString(std::string_view(copia));
}
