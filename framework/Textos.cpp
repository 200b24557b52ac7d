/*
 * Trims, pads and filters byte texts. The in-place filters share one compaction loop, Mantem, and
 * differ just in the predicate they hand it; the CString versions build a new text instead.
 * Character tests compare plain values, so the locale plays no part.
 */
#include "framework/Textos.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/CopiaLimitada.h"

namespace {

bool EhDigito(char c) { return c >= '0' && c <= '9'; }

// Keeps, in place, the characters the predicate accepts.
template <typename Predicado>
char* Mantem(char* texto, Predicado mantem) {
  if (texto == nullptr) return texto;
  // The write position never passes the read position, so no unread character is lost: "1a2" keeps
  // '1', skips 'a', writes '2' over it and ends as "12".
  char* destino = texto;
  for (const char* c = texto; *c != '\0'; ++c)
    if (mantem(*c)) *destino++ = *c;
  *destino = '\0';
  return texto;
}

// Widths from this one on never pad.
constexpr int larguraSemPreenchimento = 399;

}  // namespace

char* RTrim(char* texto) {
  if (texto == nullptr) return texto;
  std::size_t tamanho = std::strlen(texto);
  while (tamanho > 0 && texto[tamanho - 1] == ' ') --tamanho;
  texto[tamanho] = '\0';
  return texto;
}

CString RTrim(const CString& texto) {
  const std::string& bytes = texto.Texto();
  const std::size_t ultimo = bytes.find_last_not_of(' ');
  // npos means the text is empty or all blanks and gives length 0; otherwise the index plus one is
  // the length to keep.
  return CString(std::string_view(bytes).substr(0, ultimo == std::string::npos ? 0 : ultimo + 1));
}

char* AjustaTamanho(char* texto, int largura) {
  if (texto == nullptr || largura < 0) return texto;
  const std::size_t tamanho = std::strlen(texto);
  const std::size_t alvo = static_cast<std::size_t>(largura);
  if (tamanho >= alvo) {
    texto[alvo] = '\0';
  } else if (largura < larguraSemPreenchimento) {
    // The blanks start on the old terminator, so a new one has to follow: "123" at width 10 gets
    // blanks at 3 to 9 and NUL at 10.
    std::memset(texto + tamanho, ' ', alvo - tamanho);
    texto[alvo] = '\0';
  }
  return texto;
}

char* CompletaComNulos(char* campo, int largura) {
  if (campo == nullptr || largura <= 0) return campo;
  const std::size_t largo = static_cast<std::size_t>(largura);
  // The bounded count stops at the field's end, so a full field without a terminator has nothing
  // to fill.
  const std::size_t tamanho = strnlen(campo, largo);
  std::memset(campo + tamanho, '\0', largo - tamanho);
  return campo;
}

char* SomenteDigitos(char* texto) { return Mantem(texto, EhDigito); }

char* SomenteDigitosPonto(char* texto) {
  return Mantem(texto, [](char c) { return EhDigito(c) || c == '.'; });
}

char* SomenteDigitosVirgula(char* texto) {
  return Mantem(texto, [](char c) { return EhDigito(c) || c == ','; });
}

char* RetiraAspas(char* texto) {
  return Mantem(texto, [](char c) { return c != '"'; });
}

CString SomenteDigitos(const CString& texto) {
  std::string digitos;
  std::copy_if(texto.Texto().begin(), texto.Texto().end(), std::back_inserter(digitos), EhDigito);
  return CString(std::string_view(digitos));
}

int CopiaDigitos(const char* origem, char* destino, std::size_t tamanhoDestino) {
  if (origem == nullptr || destino == nullptr) return 0;
  std::string digitos;
  for (const char* c = origem; *c != '\0'; ++c)
    if (EhDigito(*c)) digitos += *c;
  CopiaLimitada(digitos, destino, tamanhoDestino);
  // Counts what is in the destination after the cut; with size 0 there is no byte to read.
  return tamanhoDestino == 0 ? 0 : static_cast<int>(std::strlen(destino));
}

BOOL EhNumeroFormatado(const char* texto) {
  if (texto == nullptr) return TRUE;
  for (const char* c = texto; *c != '\0'; ++c)
    if (!EhDigito(*c) && std::strchr(" -./", *c) == nullptr) return FALSE;
  return TRUE;
}
