/*
 * Turns the raw bytes of a report cell into printable text, and back into a number for column
 * totals. The writers work on a caller's buffer and return the end of what they wrote, with no
 * NUL; the std::string versions size a buffer for the worst case, call a writer and cut the string
 * at that end. FormataCelulaEm picks the reading by field kind: binary kinds go through LeBinario
 * to a number, amount or date writer, and the rest are copied as text. Nothing is kept between
 * calls, so the buffer's size is the only precondition the writers share.
 */
#include "FormataCelula.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>

#include "servers/interfaces/CalendarioCompacto.h"

namespace {

constexpr unsigned char PRIMEIRO_ESTILO = 0xF0;
constexpr unsigned char ULTIMO_ESTILO = 0xFE;
// Month 1 of the month count read in EscreveDataCompacta is January of this year.
constexpr WORD ANO_BASE = 1848;

template <typename T>
std::optional<T> LeBinario(const CelulaRelatorio& celula) {
  // Only a cell too short is refused; bytes past the value's size are ignored.
  if (celula.bytes.size() < sizeof(T)) return std::nullopt;
  T valor;
  // Copied rather than cast, as the cell's bytes need not be aligned for T.
  std::memcpy(&valor, celula.bytes.data(), sizeof valor);
  return valor;
}

// The decimal digits of a whole number, as "%u" or "%d" print them, at `destino`;
// returns their end. `destino` has room for 24 bytes.
template <typename Inteiro>
char* EscreveDecimal(Inteiro valor, char* destino) {
  return std::to_chars(destino, destino + 24, valor).ptr;
}

// At least `largura` digits (at most 4), zeros on the left ("%02u", "%04u").
char* EscreveComZeros(unsigned valor, std::size_t largura, char* destino) {
  char digitos[24];
  char* const fim = EscreveDecimal(valor, digitos);
  const auto quantos = static_cast<std::size_t>(fim - digitos);
  // 57 at width 4 gives "0057"; a number wider than `largura` is written whole, never cut.
  for (std::size_t i = quantos; i < largura; ++i) *destino++ = '0';
  return std::copy(digitos, fim, destino);
}

// "1234567" -> "1.234.567", at `destino`; returns its end.
char* EscreveMilhares(unsigned long long valor, char* destino) {
  char digitos[24];
  const std::size_t n = static_cast<std::size_t>(EscreveDecimal(valor, digitos) - digitos);
  for (std::size_t i = 0; i < n; ++i) {
    // A dot goes before a digit when the digits left, itself included, are a multiple of 3: for
    // 1234567 at i = 1 (6 left) and i = 4 (3 left). The test on i keeps 123456 from starting with
    // a dot.
    if (i > 0 && (n - i) % 3 == 0) *destino++ = '.';
    *destino++ = digitos[i];
  }
  return destino;
}

// Room for any number, amount or date printed: the longest is an amount, a
// sign, 20 digits with 6 dots, a comma and 4 decimals.
constexpr std::size_t MAIOR_NUMERO = 1 + 20 + 6 + 1 + 4;

// Rounds ten-thousandths to hundredths, half away from zero.
__int128 ArredondaMeioParaLongeDoZero(__int128 dezMilesimos) {
  // Division truncates toward zero, so the 50 must carry the value's sign: -12350 becomes -12400 /
  // 100 = -124.
  return dezMilesimos >= 0 ? (dezMilesimos + 50) / 100 : (dezMilesimos - 50) / 100;
}

}  // namespace

// Dates are not in the list, while two kinds stored as text are; ValorParaTotal reads only the
// second of those.
bool EhTipoNumerico(WORD tipo) {
  return tipo == TIPO_INTEIRO16 || tipo == TIPO_INTEIRO32 || tipo == TIPO_MOEDA || tipo == TIPO_MOEDA4 ||
         tipo == TIPO_NUMERO_TEXTO || tipo == TIPO_VALOR_TEXTO;
}

namespace {

// FormataValorBrasileiro at `destino`, which has room for MAIOR_NUMERO bytes; returns the end.
char* EscreveValorBrasileiro(LONGLONG dezMilesimos, int casas, char* destino) {
  // Zero, the most common amount of a line.
  if (dezMilesimos == 0) {
    constexpr std::string_view ZERO = "0,0000";
    // The first 4 characters are "0,00", so one literal serves both widths.
    return std::copy_n(ZERO.data(), casas == 2 ? 4 : ZERO.size(), destino);
  }
  // Most amounts: the same in 64 bits, far from where rounding could overflow.
  constexpr LONGLONG LIMITE_64 = LONGLONG{1} << 60;
  if (dezMilesimos > -LIMITE_64 && dezMilesimos < LIMITE_64) {
    LONGLONG valor = dezMilesimos;
    unsigned long long divisor = 10000;
    std::size_t decimais = 4;
    if (casas == 2) {
      // Rounding comes before the sign test, so -49 becomes 0 and prints "0,00" without a minus,
      // while -50 becomes -1 and prints "-0,01".
      valor = valor >= 0 ? (valor + 50) / 100 : (valor - 50) / 100;
      divisor = 100;
      decimais = 2;
    }
    if (valor < 0) *destino++ = '-';
    const unsigned long long absoluto =
        valor < 0 ? static_cast<unsigned long long>(-valor) : static_cast<unsigned long long>(valor);
    // 12345678 with 2 decimals was rounded to 123457, which splits into 1234 and 57: "1.234,57".
    destino = EscreveMilhares(absoluto / divisor, destino);
    *destino++ = ',';
    return EscreveComZeros(static_cast<unsigned>(absoluto % divisor), decimais, destino);
  }
  // Near the ends of the 64-bit range, adding 50 or negating the lowest value would overflow, so
  // the same steps run in 128 bits.
  __int128 valor = dezMilesimos;
  int decimais = 4;
  if (casas == 2) {
    valor = ArredondaMeioParaLongeDoZero(valor);
    decimais = 2;
  }
  const bool negativo = valor < 0;
  unsigned __int128 absoluto = negativo ? static_cast<unsigned __int128>(-valor) : static_cast<unsigned __int128>(valor);
  const unsigned divisor = decimais == 2 ? 100u : 10000u;
  const auto inteiro = static_cast<unsigned long long>(absoluto / divisor);
  const auto fracao = static_cast<unsigned>(absoluto % divisor);
  if (negativo) *destino++ = '-';
  destino = EscreveMilhares(inteiro, destino);
  *destino++ = ',';
  return EscreveComZeros(fracao, static_cast<std::size_t>(decimais), destino);
}

// FormataDataCompacta at `destino`, which has room for MAIOR_NUMERO bytes; returns the end.
char* EscreveDataCompacta(WORD data, bool quatroDigitos, char* destino) {
  if (data == 0) return destino;
  const WORD mesAno = MesAnoDaData(data);
  // The count starts at 1, hence the - 1 before dividing: 12 is month 12 of 1848, 13 is month 1 of
  // 1849.
  const WORD ano = static_cast<WORD>(ANO_BASE + (mesAno - 1) / 12);
  const WORD mes = static_cast<WORD>((mesAno - 1) % 12 + 1);
  const WORD primeiro = DataCompacta(1, mes, ano);
  if (primeiro == 0) return EscreveDecimal(static_cast<unsigned>(data), destino);
  // Compact dates are consecutive day numbers, so the distance from the month's first day, plus 1,
  // is the day.
  const unsigned dia = static_cast<unsigned>(data - primeiro + 1);
  destino = EscreveComZeros(dia, 2, destino);
  *destino++ = '/';
  destino = EscreveComZeros(mes, 2, destino);
  *destino++ = '/';
  // The short year needs its padding too: 2005 % 100 is 5, printed "05".
  return EscreveComZeros(quatroDigitos ? ano : ano % 100u, quatroDigitos ? 4 : 2, destino);
}

}  // namespace

std::string FormataValorBrasileiro(LONGLONG dezMilesimos, int casas) {
  char texto[MAIOR_NUMERO];
  return std::string(texto, EscreveValorBrasileiro(dezMilesimos, casas, texto));
}

std::string FormataDataCompacta(WORD data, bool quatroDigitos) {
  char texto[MAIOR_NUMERO];
  return std::string(texto, EscreveDataCompacta(data, quatroDigitos, texto));
}

std::string TextoImprimivel(std::string_view texto) {
  std::string resultado;
  TextoImprimivel(texto, resultado);
  return resultado;
}

namespace {

// TextoImprimivel at `destino`, which has room for `texto`; returns the end.
char* EscreveTextoImprimivel(std::string_view texto, char* destino) {
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    // Plain char may be signed, which would make 0xF0 negative and defeat the range test.
    const auto byte = static_cast<unsigned char>(texto[inicio]);
    // Only the leading run is skipped; the same byte values after the first other byte are copied
    // as they stand.
    if (byte < PRIMEIRO_ESTILO || byte > ULTIMO_ESTILO) break;
    ++inicio;
  }
  // Up to the first NUL, in one walk.
  for (std::size_t i = inicio; i < texto.size(); ++i) {
    char c = texto[i];
    if (c == '\0') break;
    // Each replacement is one byte for one byte, so the result is never longer than `texto`; the
    // callers' buffer sizes rely on it. A CR LF pair becomes two blanks.
    if (c == '|') c = '/';
    if (c == '\r' || c == '\n') c = ' ';
    *destino++ = c;
  }
  return destino;
}

}  // namespace

void TextoImprimivel(std::string_view texto, std::string& destino) {
  destino.resize(texto.size());
  // Shrinking keeps the string's capacity, so a `destino` used for many cells seldom allocates.
  destino.resize(static_cast<std::size_t>(EscreveTextoImprimivel(texto, destino.data()) - destino.data()));
}

std::string FormataCelula(const CelulaRelatorio& celula, WORD tipo, bool quatroDigitos) {
  std::string texto;
  FormataCelula(celula, tipo, quatroDigitos, texto);
  return texto;
}

void FormataCelula(const CelulaRelatorio& celula, WORD tipo, bool quatroDigitos, std::string& destino) {
  destino.resize(MaiorTextoDaCelula(celula));
  destino.resize(static_cast<std::size_t>(FormataCelulaEm(celula, tipo, quatroDigitos, destino.data()) - destino.data()));
}

// A number can print longer than its cell (2 bytes give "65535") and a text can be longer than any
// number, so the larger bound covers every kind.
std::size_t MaiorTextoDaCelula(const CelulaRelatorio& celula) { return std::max(celula.bytes.size(), MAIOR_NUMERO); }

char* FormataCelulaEm(const CelulaRelatorio& celula, WORD tipo, bool quatroDigitos, char* destino) {
  switch (tipo) {
    case TIPO_INTEIRO16:
      // Read as unsigned: bytes FF FF print "65535", while the 32-bit kind is signed.
      if (const auto valor = LeBinario<WORD>(celula)) return EscreveDecimal(static_cast<unsigned>(*valor), destino);
      return destino;
    case TIPO_INTEIRO32:
      if (const auto valor = LeBinario<LONG>(celula)) return EscreveDecimal(static_cast<int>(*valor), destino);
      return destino;
    case TIPO_MOEDA:
    case TIPO_MOEDA4:
      if (const auto valor = LeBinario<LONGLONG>(celula))
        return EscreveValorBrasileiro(*valor, tipo == TIPO_MOEDA ? 2 : 4, destino);
      return destino;
    case TIPO_DATA:
      if (const auto valor = LeBinario<WORD>(celula)) return EscreveDataCompacta(*valor, quatroDigitos, destino);
      return destino;
    default:
      // Texts (1, 7, 8, 10, 30, 32) and undeclared cells.
      return EscreveTextoImprimivel(celula.bytes, destino);
  }
}

std::optional<LONGLONG> ValorParaTotal(const CelulaRelatorio& celula, WORD tipo) {
  switch (tipo) {
    case TIPO_INTEIRO16:
      if (const auto valor = LeBinario<WORD>(celula)) return *valor;
      return std::nullopt;
    case TIPO_INTEIRO32:
      if (const auto valor = LeBinario<LONG>(celula)) return *valor;
      return std::nullopt;
    case TIPO_MOEDA:
    case TIPO_MOEDA4:
      // The stored value, not the printed one: two cells of 50 each print "0,01" with 2 decimals,
      // yet add up to 100, which is also "0,01".
      return LeBinario<LONGLONG>(celula);
    case TIPO_VALOR_TEXTO: {
      // "-1.234,56" -> ten-thousandths.
      const std::string texto = TextoImprimivel(celula.bytes);
      // Works on the text as printed, so style bytes and whatever follows a NUL do not count, and
      // line breaks pass as blanks.
      std::size_t i = texto.find_first_not_of(' ');
      if (i == std::string::npos) return std::nullopt;
      const bool negativo = texto[i] == '-';
      if (negativo) ++i;
      LONGLONG inteiro = 0, fracao = 0;
      // -1 until the comma is met, then the number of decimals read.
      int casas = -1;
      bool algum = false;
      for (; i < texto.size() && texto[i] != ' '; ++i) {
        const char c = texto[i];
        // Dots before the comma are skipped without checking their places; after it, a dot or a
        // second comma falls through to the refusal below.
        if (c == '.' && casas < 0) continue;
        if (c == ',' && casas < 0) {
          casas = 0;
          continue;
        }
        if (c < '0' || c > '9' || casas >= 4 || inteiro > std::numeric_limits<LONGLONG>::max() / 100000)
          return std::nullopt;
        algum = true;
        if (casas < 0) {
          inteiro = inteiro * 10 + (c - '0');
        } else {
          fracao = fracao * 10 + (c - '0');
          ++casas;
        }
      }
      // Refuses a text without digits ("-" or ",") and anything but blanks after the number, such
      // as "12 34".
      if (!algum || texto.find_first_not_of(' ', i) != std::string::npos) return std::nullopt;
      // Scales the decimals to four places: "1.234,5" has fracao 5, which becomes 5000, for a
      // value of 12345000.
      for (int k = casas < 0 ? 0 : casas; k < 4; ++k) fracao *= 10;
      const LONGLONG valor = inteiro * 10000 + fracao;
      // The sign is applied last, so "-0,50" stays negative although its whole part is 0.
      return negativo ? -valor : valor;
    }
    default:
      return std::nullopt;
  }
}
