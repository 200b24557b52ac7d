/*
 * Converts text to packed nibbles and back, two characters to a byte. Nibble 10 links both
 * directions: packing writes it for a space and for positions past the end, and unpacking turns it
 * into a NUL.
 */
#include "framework/DigitosCompactados.h"

#include <string>

#include "framework/CopiaLimitada.h"

namespace {

constexpr BYTE nibbleVazio = 10;

// The nibble of the next character of the text; past its end, always empty.
class LeitorNibbles {
public:
  explicit LeitorNibbles(const char* texto) : m_posicao(texto) {}

  BYTE Proximo() {
    if (m_posicao == nullptr || *m_posicao == '\0') return nibbleVazio;
    const char c = *m_posicao++;
    return c == ' ' ? nibbleVazio : static_cast<BYTE>(c & 0x0F);
  }

private:
  const char* m_posicao;
};

char CaractereDoNibble(BYTE nibble) {
  static constexpr char caracteres[] = {'0', '1', '2', '3', '4', '5', '6', '7',
                                        '8', '9', '\0', ';', '<', '-', '.', '/'};
  return caracteres[nibble & 0x0F];
}

}  // namespace

void CompactaBCD(const char* texto, BYTE* saida, int n) {
  if (saida == nullptr) return;
  LeitorNibbles leitor(texto);
  for (int i = 0; i < n; ++i) {
    // The high nibble is read in its own statement because C++ does not fix the order in which the
    // operands of | are evaluated; two reads in one expression could swap the characters.
    const BYTE alto = leitor.Proximo();
    saida[i] = static_cast<BYTE>(alto << 4 | leitor.Proximo());
  }
}

char* DescompactaBCD(char* saida, std::size_t tamanhoSaida, const BYTE* bytes, int n) {
  std::string texto;
  for (int i = 0; bytes != nullptr && i < n; ++i) {
    texto += CaractereDoNibble(static_cast<BYTE>(bytes[i] >> 4));
    texto += CaractereDoNibble(bytes[i]);
  }
  return CopiaLimitada(texto, saida, tamanhoSaida);
}
