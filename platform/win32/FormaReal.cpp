/*
 * Lays out the digits of a decimal number as fixed, exponential or general text. Each public
 * function rounds its own copy first and reads the exponent only afterwards, because rounding can
 * carry into a new leading digit. FormaGeral picks one of the other two forms and then trims the
 * zeros from its result.
 */
#include "win32/FormaReal.h"

#include <cstdlib>

namespace {

// Digits of the powers de..ate (descending), '0' where the number has none.
std::string AlgarismosEntre(const NumeroDecimal& numero, int de, int ate) {
    std::string texto;
    for (int potencia = de; potencia >= ate; --potencia) texto.push_back(numero.AlgarismoNaPotencia(potencia));
    return texto;
}

std::string Expoente(int expoente, char letra) {
    std::string numero = std::to_string(std::abs(expoente));
    // Pads to three digits and never cuts: 5 with 'e' gives "e+005".
    if (numero.size() < 3) numero.insert(0, 3 - numero.size(), '0');
    return std::string(1, letra) + (expoente < 0 ? '-' : '+') + numero;
}

void TiraZerosDecimais(std::string& texto, bool mantemPonto) {
    const std::size_t ponto = texto.find('.');
    if (ponto == std::string::npos) return;
    const std::size_t fimMantissa = texto.find_first_of("eE", ponto);
    // The zeros end at the exponent letter when there is one, so "1.500e+003" becomes "1.5e+003".
    const std::size_t fim = fimMantissa == std::string::npos ? texto.size() : fimMantissa;
    std::size_t corte = fim;
    while (corte > ponto + 1 && texto[corte - 1] == '0') --corte;
    // No decimal is left here: stepping back once more drops the point too, "3.000" giving "3"
    // instead of "3.".
    if (corte == ponto + 1 && !mantemPonto) --corte;
    texto.erase(corte, fim - corte);
}

}  // namespace

std::string FormaFixa(NumeroDecimal numero, int decimais, bool pontoSempre) {
    numero.ArredondaDecimais(decimais);
    // Power 0 is the least start, so numbers below 1 keep a zero before the point.
    const int maiorPotencia = numero.EhZero() || numero.expoente < 0 ? 0 : numero.expoente;
    std::string texto = AlgarismosEntre(numero, maiorPotencia, 0);
    if (decimais > 0 || pontoSempre) texto.push_back('.');
    // With no decimals the range runs from -1 down to 0 and is empty.
    texto += AlgarismosEntre(numero, -1, -decimais);
    return texto;
}

std::string FormaExponencial(NumeroDecimal numero, int decimais, bool pontoSempre, char letraExpoente) {
    numero.ArredondaAlgarismos(decimais + 1);
    const int expoente = numero.expoente;
    std::string texto = AlgarismosEntre(numero, expoente, expoente);
    if (decimais > 0 || pontoSempre) texto.push_back('.');
    texto += AlgarismosEntre(numero, expoente - 1, expoente - decimais);
    return texto + Expoente(expoente, letraExpoente);
}

std::string FormaGeral(NumeroDecimal numero, int significativos, ZerosFinais zeros, char letraExpoente) {
    if (significativos <= 0) significativos = 1;
    numero.ArredondaAlgarismos(significativos);
    const int expoente = numero.expoente;
    // 1234.5 with six digits has exponent 3, so it takes two decimals: "1234.50", trimmed to
    // "1234.5". In the fixed branch the exponent is below `significativos`, so the decimals are
    // never negative.
    std::string texto = expoente < -4 || expoente >= significativos
                            ? FormaExponencial(numero, significativos - 1, true, letraExpoente)
                            : FormaFixa(numero, significativos - 1 - expoente, true);
    if (zeros != ZerosFinais::Mantem) TiraZerosDecimais(texto, zeros == ZerosFinais::TiraMantendoPonto);
    return texto;
}
