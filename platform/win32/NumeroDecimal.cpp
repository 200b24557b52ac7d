#include "win32/NumeroDecimal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// Decimals written in fixed notation before the full expansion is used
// instead: values down to about 1e-23.
constexpr int kMaisDecimaisFixos = 128;
// The integer digits of the largest double.
constexpr int kAlgarismosInteirosDouble = std::numeric_limits<double>::max_exponent10 + 1;

// Drops trailing zeros; a number without digits left is zero.
void Normaliza(NumeroDecimal& numero) {
    const std::size_t ultimo = numero.algarismos.find_last_not_of('0');
    numero.algarismos.erase(ultimo == std::string::npos ? 0 : ultimo + 1);
    if (numero.algarismos.empty()) numero.expoente = 0;
}

}  // namespace

char NumeroDecimal::AlgarismoNaPotencia(int potencia) const {
    const long indice = static_cast<long>(expoente) - potencia;
    if (indice < 0 || indice >= static_cast<long>(algarismos.size())) return '0';
    return algarismos[static_cast<std::size_t>(indice)];
}

void NumeroDecimal::ArredondaAlgarismos(int quantos) {
    if (EhZero() || quantos >= static_cast<int>(algarismos.size())) return;
    if (quantos < 0) {
        algarismos.clear();
        expoente = 0;
        return;
    }
    const bool sobe = algarismos[static_cast<std::size_t>(quantos)] >= '5';
    algarismos.resize(static_cast<std::size_t>(quantos));
    if (sobe) {
        int posicao = quantos - 1;
        while (posicao >= 0 && algarismos[static_cast<std::size_t>(posicao)] == '9') {
            algarismos[static_cast<std::size_t>(posicao)] = '0';
            --posicao;
        }
        if (posicao >= 0) {
            ++algarismos[static_cast<std::size_t>(posicao)];
        } else {
            algarismos.insert(algarismos.begin(), '1');
            ++expoente;
        }
    }
    Normaliza(*this);
}

void NumeroDecimal::ArredondaDecimais(int decimais) {
    if (EhZero()) return;
    // Keeps every digit whose power of ten is at least -decimais.
    const long quantos = static_cast<long>(expoente) + 1 + decimais;
    if (quantos >= static_cast<long>(algarismos.size())) return;
    ArredondaAlgarismos(quantos < 0 ? -1 : static_cast<int>(quantos));
}

NumeroDecimal NumeroDecimalCompleto(double valor) {
    // A double has at most 767 significant decimal digits; glibc writes them
    // exactly, so rounding below works on the true binary value.
    constexpr int kPrecisaoExata = 767;
    char texto[kPrecisaoExata + 16];
    std::snprintf(texto, sizeof texto, "%+.*e", kPrecisaoExata, valor);

    NumeroDecimal numero;
    numero.negativo = texto[0] == '-';
    const char* cursor = texto + 1;
    for (; *cursor != 'e'; ++cursor) {
        if (*cursor != '.') numero.algarismos.push_back(*cursor);
    }
    numero.expoente = std::atoi(cursor + 1);
    Normaliza(numero);
    return numero;
}

NumeroDecimal NumeroDecimalExato(double valor) {
    // The last bit of the mantissa weighs 2^(e - 53), whose decimal
    // expansion has 53 - e places after the point: fixed notation with that
    // many decimals is exact, and far shorter than all 767 digits for the
    // values a report prints.
    int expoenteBinario = 0;
    std::frexp(valor, &expoenteBinario);
    const int decimais = std::max(0, std::numeric_limits<double>::digits - expoenteBinario);
    if (!std::isfinite(valor) || decimais > kMaisDecimaisFixos) return NumeroDecimalCompleto(valor);
    char texto[kAlgarismosInteirosDouble + kMaisDecimaisFixos + 4];
    std::snprintf(texto, sizeof texto, "%.*f", decimais, valor);
    return *LeNumeroDecimal(texto);
}

std::optional<NumeroDecimal> LeNumeroDecimal(std::string_view texto) {
    NumeroDecimal numero;
    std::size_t posicao = 0;
    if (!texto.empty() && (texto[0] == '-' || texto[0] == '+')) {
        numero.negativo = texto[0] == '-';
        ++posicao;
    }
    std::string algarismos;
    long digitosInteiros = 0;
    bool viuPonto = false;
    for (; posicao < texto.size(); ++posicao) {
        const char c = texto[posicao];
        if (c == '.' && !viuPonto) {
            viuPonto = true;
        } else if (c >= '0' && c <= '9') {
            algarismos.push_back(c);
            if (!viuPonto) ++digitosInteiros;
        } else {
            return std::nullopt;
        }
    }
    if (algarismos.empty()) return std::nullopt;

    const std::size_t primeiro = algarismos.find_first_not_of('0');
    if (primeiro == std::string::npos) return numero;
    numero.algarismos = algarismos.substr(primeiro);
    numero.expoente = static_cast<int>(digitosInteiros - 1 - static_cast<long>(primeiro));
    Normaliza(numero);
    return numero;
}
