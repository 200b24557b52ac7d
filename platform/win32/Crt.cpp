/*
 * Formats text by the rules of the 32-bit Windows runtime, whatever the integer sizes of the host.
 * CrtFormatV copies plain text and, at each '%', has LeDescritor parse the conversion into a
 * DescritorFormato, which FormataConversao hands to the integer, real, text or pointer formatter.
 * They all draw on one argument list, so arguments must be taken strictly in format order. The
 * integer-to-text calls share EscreveInteiro and write straight into the caller's buffer; _gcvt
 * does the same with the decimal helpers that the real conversions use.
 */
#include "win32/Crt.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "win32/FormaReal.h"
#include "win32/NumeroDecimal.h"

namespace {

// Size of an integer argument as the 32-bit Windows runtime reads it: "%ld"
// and "%Id" are 32 bits there.
enum class TamanhoInteiro { Char, Short, Bits32, Bits64 };

struct DescritorFormato {
    bool esquerda = false;
    bool sinalMais = false;
    bool sinalEspaco = false;
    bool zeros = false;
    bool alternativa = false;
    int largura = 0;
    int precisao = -1;  // -1: not given
    TamanhoInteiro tamanho = TamanhoInteiro::Bits32;
    char conversao = 0;
};

bool Comeca(const char* texto, const char* prefixo) {
    // strncmp stops at the terminator, so a format that ends inside the prefix is not read past
    // its end.
    return std::strncmp(texto, prefixo, std::strlen(prefixo)) == 0;
}

// Answers 0 when there are no digits, so "%.f" means precision 0 and not the default.
int LeNumero(const char*& cursor) {
    int numero = 0;
    while (*cursor >= '0' && *cursor <= '9') {
        // Further digits are passed over without being counted, which keeps the int from
        // overflowing; the largest result is 999,999,999.
        if (numero < 100000000) numero = numero * 10 + (*cursor - '0');
        ++cursor;
    }
    return numero;
}

// Reads one conversion after its '%'; answers false when the text after the
// '%' is not a conversion the runtime knows (the cursor then stays put and
// no argument is taken).
bool LeDescritor(const char*& cursor, va_list& argumentos, DescritorFormato& descritor) {
    const char* p = cursor;
    for (;; ++p) {
        if (*p == '-') descritor.esquerda = true;
        else if (*p == '+') descritor.sinalMais = true;
        else if (*p == ' ') descritor.sinalEspaco = true;
        else if (*p == '0') descritor.zeros = true;
        else if (*p == '#') descritor.alternativa = true;
        else break;
    }
    // A star is only noted here. Its argument is taken further down, once the conversion letter
    // has proved valid, so that a refused conversion takes nothing from the list.
    const bool larguraNoArgumento = *p == '*';
    if (larguraNoArgumento) ++p;
    else descritor.largura = LeNumero(p);
    bool precisaoNoArgumento = false;
    if (*p == '.') {
        ++p;
        precisaoNoArgumento = *p == '*';
        if (precisaoNoArgumento) ++p;
        else descritor.precisao = LeNumero(p);
    }
    // Longer prefixes are tried before their first letter alone; otherwise "I64d" would match 'I'
    // and leave '6' to be read as the conversion letter.
    if (Comeca(p, "I64")) {
        descritor.tamanho = TamanhoInteiro::Bits64;
        p += 3;
    } else if (Comeca(p, "I32")) {
        p += 3;
    } else if (Comeca(p, "ll")) {
        descritor.tamanho = TamanhoInteiro::Bits64;
        p += 2;
    } else if (Comeca(p, "hh")) {
        descritor.tamanho = TamanhoInteiro::Char;
        p += 2;
    } else if (*p == 'h') {
        descritor.tamanho = TamanhoInteiro::Short;
        ++p;
    } else if (*p == 'l' || *p == 'L' || *p == 'I') {
        ++p;
    }
    // strchr also finds the terminator of its own text, so the end of the format needs its own
    // test.
    if (*p == '\0' || std::strchr("diouxXcsfeEgGp%", *p) == nullptr) return false;
    descritor.conversao = *p;
    cursor = p + 1;

    // Width, precision, then the value: the order in which the caller passed them.
    if (larguraNoArgumento) {
        const int largura = va_arg(argumentos, int);
        // A negative width left-justifies.
        if (largura < 0) descritor.esquerda = true;
        // INT32_MIN has no positive counterpart in an int and becomes width 0. An argument of -8
        // gives width 8, left-justified.
        descritor.largura = largura == INT32_MIN ? 0 : (largura < 0 ? -largura : largura);
    }
    if (precisaoNoArgumento) {
        const int precisao = va_arg(argumentos, int);
        // A negative precision counts as not given, so a real number goes back to six decimals.
        descritor.precisao = precisao < 0 ? -1 : precisao;
    }
    return true;
}

// Pads `corpo` (already with its sign) to the width: zeros go after the sign.
void Acrescenta(std::string& saida, const DescritorFormato& descritor, const std::string& sinal, const std::string& corpo,
                bool preencheComZeros) {
    const std::size_t tamanho = sinal.size() + corpo.size();
    // The sizes are unsigned, so the comparison must come before the subtraction: a body longer
    // than the width would wrap to a huge padding.
    const std::size_t falta = descritor.largura > 0 && static_cast<std::size_t>(descritor.largura) > tamanho
                                  ? static_cast<std::size_t>(descritor.largura) - tamanho
                                  : 0;
    // Left justification wins over the '0' flag, since zeros after the digits would change the
    // number.
    if (descritor.esquerda) {
        saida += sinal + corpo;
        saida.append(falta, ' ');
    } else if (preencheComZeros && descritor.zeros) {
        // "%07.1f" of -2.5 has 4 characters and lacks 3, which gives "-0002.5".
        saida += sinal;
        saida.append(falta, '0');
        saida += corpo;
    } else {
        saida.append(falta, ' ');
        saida += sinal + corpo;
    }
}

// The '+' flag wins over the space flag when both are given.
std::string Sinal(bool negativo, const DescritorFormato& descritor) {
    if (negativo) return "-";
    if (descritor.sinalMais) return "+";
    if (descritor.sinalEspaco) return " ";
    return "";
}

// A decimal integer with at most a width and the '0' flag ("%d", "%02u",
// "%5I64d"): the C library's digits without its cost. Answers false for
// any other form.
bool FormataDecimalSimples(std::string& saida, const DescritorFormato& descritor, long long valor) {
    if (descritor.conversao != 'd' && descritor.conversao != 'i' && descritor.conversao != 'u') return false;
    if (descritor.esquerda || descritor.sinalMais || descritor.sinalEspaco || descritor.alternativa ||
        descritor.precisao >= 0)
        return false;
    char digitos[24];
    const bool negativo = descritor.conversao != 'u' && valor < 0;
    // Subtracting from zero in unsigned arithmetic gives the right magnitude even for the lowest
    // long long, whose own negation would overflow.
    const unsigned long long magnitude =
        negativo ? 0ULL - static_cast<unsigned long long>(valor) : static_cast<unsigned long long>(valor);
    const char* const fim = std::to_chars(digitos, digitos + sizeof digitos, magnitude).ptr;
    const std::size_t quantos = static_cast<std::size_t>(fim - digitos) + (negativo ? 1 : 0);
    const std::size_t enchimento =
        descritor.largura > 0 && static_cast<std::size_t>(descritor.largura) > quantos
            ? static_cast<std::size_t>(descritor.largura) - quantos
            : 0;
    // Spaces go before the sign and zeros after it: -7 in width 4 gives "  -7", or "-007" with the
    // '0' flag.
    if (!descritor.zeros) saida.append(enchimento, ' ');
    if (negativo) saida += '-';
    if (descritor.zeros) saida.append(enchimento, '0');
    saida.append(digitos, static_cast<std::size_t>(fim - digitos));
    return true;
}

// Integers go to the C library with the value widened to 64 bits: the
// digits, precision and '#' prefixes are the same on both runtimes.
void FormataInteiro(std::string& saida, const DescritorFormato& descritor, va_list& argumentos) {
    const bool comSinal = descritor.conversao == 'd' || descritor.conversao == 'i';
    long long valor = 0;
    switch (descritor.tamanho) {
        case TamanhoInteiro::Bits64:
            valor = va_arg(argumentos, long long);
            if (!comSinal) valor = static_cast<long long>(static_cast<unsigned long long>(valor));
            break;
        case TamanhoInteiro::Bits32: {
            // Char and short arguments are promoted to int in a variable argument list, so the
            // smaller cases also take an int and cut it down afterwards.
            const int lido = va_arg(argumentos, int);
            // Passing through uint32_t clears the upper half, so -1 prints as 4294967295 with "%u"
            // and ffffffff with "%x", not as a 64-bit value.
            valor = comSinal ? lido : static_cast<long long>(static_cast<std::uint32_t>(lido));
            break;
        }
        case TamanhoInteiro::Short: {
            const int lido = va_arg(argumentos, int);
            // Only the low 16 bits count: 40000 prints as -25536 with "%hd" and as 40000 with
            // "%hu".
            valor = comSinal ? static_cast<std::int16_t>(lido) : static_cast<long long>(static_cast<std::uint16_t>(lido));
            break;
        }
        case TamanhoInteiro::Char: {
            const int lido = va_arg(argumentos, int);
            valor = comSinal ? static_cast<std::int8_t>(lido) : static_cast<long long>(static_cast<std::uint8_t>(lido));
            break;
        }
    }
    if (FormataDecimalSimples(saida, descritor, valor)) return;
    // The conversion is written out again with stars already replaced by their numbers and the
    // size set to "ll", to match the widened value.
    std::string formato = "%";
    if (descritor.esquerda) formato += '-';
    if (descritor.sinalMais) formato += '+';
    if (descritor.sinalEspaco) formato += ' ';
    if (descritor.zeros) formato += '0';
    if (descritor.alternativa) formato += '#';
    if (descritor.largura > 0) formato += std::to_string(descritor.largura);
    if (descritor.precisao >= 0) formato += '.' + std::to_string(descritor.precisao);
    formato += "ll";
    formato += descritor.conversao;

    // The first call only measures. The extra byte holds the terminator that the second call
    // writes, and the resize drops it.
    const int tamanho = std::snprintf(nullptr, 0, formato.c_str(), valor);
    std::string texto(static_cast<std::size_t>(tamanho) + 1, '\0');
    std::snprintf(texto.data(), texto.size(), formato.c_str(), valor);
    texto.resize(static_cast<std::size_t>(tamanho));
    saida += texto;
}

void FormataReal(std::string& saida, const DescritorFormato& descritor, va_list& argumentos) {
    const double valor = va_arg(argumentos, double);
    const bool maiuscula = descritor.conversao == 'E' || descritor.conversao == 'G';
    // signbit also sees the sign of negative zero, which a comparison with zero would miss.
    const std::string sinal = Sinal(std::signbit(valor), descritor);
    // Infinity and NaN have no digits to lay out, and they are padded with spaces even under the
    // '0' flag.
    if (!std::isfinite(valor)) {
        Acrescenta(saida, descritor, sinal, std::isnan(valor) ? (maiuscula ? "NAN" : "nan") : (maiuscula ? "INF" : "inf"),
                   false);
        return;
    }
    const NumeroDecimal numero = NumeroDecimalExato(valor);
    const int precisao = descritor.precisao < 0 ? 6 : descritor.precisao;
    const char letra = maiuscula ? 'E' : 'e';
    std::string corpo;
    if (descritor.conversao == 'f') {
        corpo = FormaFixa(numero, precisao, descritor.alternativa);
    } else if (descritor.conversao == 'e' || descritor.conversao == 'E') {
        corpo = FormaExponencial(numero, precisao, descritor.alternativa, letra);
    } else {
        corpo = FormaGeral(numero, precisao, descritor.alternativa ? ZerosFinais::Mantem : ZerosFinais::TiraComPonto, letra);
    }
    // The sign is passed apart from the digits so that zeros can go between them.
    Acrescenta(saida, descritor, sinal, corpo, true);
}

void FormataTexto(std::string& saida, const DescritorFormato& descritor, va_list& argumentos) {
    const char* texto = va_arg(argumentos, const char*);
    // The replacement text still obeys width and precision: "%.3s" of a null pointer gives "(nu".
    if (texto == nullptr) texto = "(null)";
    // With a precision the scan stops there, so the text needs no terminator if it has at least
    // that many bytes.
    const std::size_t tamanho = descritor.precisao < 0 ? std::strlen(texto)
                                                   : strnlen(texto, static_cast<std::size_t>(descritor.precisao));
    Acrescenta(saida, descritor, "", std::string(texto, tamanho), false);
}

// "%p" as the runtime prints it: upper-case hexadecimal of the full pointer
// width, zero-filled.
void FormataPonteiro(std::string& saida, const DescritorFormato& descritor, va_list& argumentos) {
    const void* ponteiro = va_arg(argumentos, const void*);
    char texto[2 * sizeof(void*) + 1];
    std::snprintf(texto, sizeof texto, "%0*llX", static_cast<int>(2 * sizeof(void*)),
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(ponteiro)));
    Acrescenta(saida, descritor, "", texto, false);
}

void FormataConversao(std::string& saida, const DescritorFormato& descritor, va_list& argumentos) {
    switch (descritor.conversao) {
        // Takes no value and ignores flags, width and precision.
        case '%':
            saida += '%';
            break;
        case 'c':
            // The string is built by length, so a zero byte is kept in the output.
            Acrescenta(saida, descritor, "", std::string(1, static_cast<char>(va_arg(argumentos, int))), false);
            break;
        case 's':
            FormataTexto(saida, descritor, argumentos);
            break;
        case 'p':
            FormataPonteiro(saida, descritor, argumentos);
            break;
        case 'f':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            FormataReal(saida, descritor, argumentos);
            break;
        // Of the letters LeDescritor accepts, d, i, o, u, x and X are left for this case.
        default:
            FormataInteiro(saida, descritor, argumentos);
            break;
    }
}

// Writes `magnitude` in `base` (2 to 36, lower-case letters), with a minus sign
// when asked; answers an empty text for a base out of range.
char* EscreveInteiro(UINT64 magnitude, bool negativo, char* destino, int base) {
    if (base < 2 || base > 36) {
        destino[0] = '\0';
        return destino;
    }
    // Base 2 is the longest case, with 64 digits for a 64-bit value. The digits come out lowest
    // first and are reversed into the output below.
    char invertido[65];
    std::size_t tamanho = 0;
    // The test comes last so that zero still yields one digit.
    do {
        invertido[tamanho++] = "0123456789abcdefghijklmnopqrstuvwxyz"[magnitude % static_cast<UINT64>(base)];
        magnitude /= static_cast<UINT64>(base);
    } while (magnitude != 0);
    // No size is passed, so the caller's buffer must hold the sign, the digits and the terminator:
    // 33 bytes for _itoa in base 2.
    char* cursor = destino;
    if (negativo) *cursor++ = '-';
    while (tamanho > 0) *cursor++ = invertido[--tamanho];
    *cursor = '\0';
    return destino;
}

// Signed values print their sign only in base 10; other bases print the
// two's complement of the value's own width.
template <typename Inteiro, typename SemSinal>
char* EscreveComSinal(Inteiro valor, char* destino, int base) {
    if (base == 10 && valor < 0) {
        // Negating as unsigned is defined for the lowest value too: the int -2147483648 gives the
        // magnitude 2147483648.
        return EscreveInteiro(static_cast<SemSinal>(-static_cast<SemSinal>(valor)), true, destino, base);
    }
    // Casting to the unsigned type of the same width first stops the sign from spreading into 64
    // bits: -1 in base 16 gives 8 digits through _itoa and 16 through _i64toa.
    return EscreveInteiro(static_cast<SemSinal>(valor), false, destino, base);
}

}  // namespace

std::string CrtFormatV(const char* formato, va_list argumentos) {
    if (formato == nullptr) return {};
    va_list copia;
    // Reading from a copy leaves the caller's list where it was. It also gives the helpers a true
    // va_list to take by reference, since on some platforms the parameter itself has decayed to a
    // pointer.
    va_copy(copia, argumentos);
    std::string saida;
    for (const char* cursor = formato; *cursor != '\0';) {
        if (*cursor != '%') {
            saida += *cursor++;
            continue;
        }
        // LeDescritor starts after the '%'. If it refuses, the cursor is still here and the loop
        // copies the rest as plain text, so "%y" prints as "%y" and a '%' at the end prints as
        // itself.
        ++cursor;
        DescritorFormato descritor;
        if (LeDescritor(cursor, copia, descritor)) {
            FormataConversao(saida, descritor, copia);
        } else {
            // Unknown conversion: printed as written, no argument taken.
            saida += '%';
        }
    }
    va_end(copia);
    return saida;
}

std::string CrtFormat(const char* formato, ...) {
    va_list argumentos;
    va_start(argumentos, formato);
    std::string texto = CrtFormatV(formato, argumentos);
    va_end(argumentos);
    return texto;
}

int _snprintf(char* destino, std::size_t tamanho, const char* formato, ...) {
    va_list argumentos;
    va_start(argumentos, formato);
    const std::string texto = CrtFormatV(formato, argumentos);
    va_end(argumentos);
    // The terminator is written only when there is room for it; text that
    // fills the buffer exactly answers its length, longer text -1.
    const std::size_t copiados = texto.size() < tamanho ? texto.size() : tamanho;
    // With room for 4, "abc" is terminated and answers 3, "abcd" answers 4 with no terminator, and
    // "abcde" leaves "abcd" and answers -1. With room 0 the buffer is not touched.
    if (copiados > 0) std::memcpy(destino, texto.data(), copiados);
    if (texto.size() < tamanho) destino[texto.size()] = '\0';
    return texto.size() <= tamanho ? static_cast<int>(texto.size()) : -1;
}

char* _itoa(int valor, char* destino, int base) { return EscreveComSinal<int, std::uint32_t>(valor, destino, base); }

char* _ltoa(LONG valor, char* destino, int base) { return EscreveComSinal<LONG, ULONG>(valor, destino, base); }

char* _ultoa(ULONG valor, char* destino, int base) { return EscreveInteiro(valor, false, destino, base); }

char* _i64toa(INT64 valor, char* destino, int base) { return EscreveComSinal<INT64, UINT64>(valor, destino, base); }

char* _ui64toa(UINT64 valor, char* destino, int base) { return EscreveInteiro(valor, false, destino, base); }

char* _gcvt(double valor, int digitos, char* destino) {
    std::string texto;
    if (!std::isfinite(valor)) {
        texto = std::isnan(valor) ? "nan" : (valor < 0 ? "-inf" : "inf");
    } else {
        const NumeroDecimal numero = NumeroDecimalExato(valor);
        // Negative zero loses its minus here, while the real conversions of CrtFormat keep it.
        if (numero.negativo && !numero.EhZero()) texto.push_back('-');
        texto += FormaGeral(numero, digitos, ZerosFinais::TiraMantendoPonto, 'e');
    }
    // The extra byte copies the terminator. The buffer's size is not known here, so the caller
    // must leave room for the sign, point and exponent besides the digits.
    std::memcpy(destino, texto.c_str(), texto.size() + 1);
    return destino;
}
