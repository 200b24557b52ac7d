// A number as its decimal digits, and rounding of those digits half away
// from zero (the Windows runtime's rule for "%.*f", "%e" and _gcvt, and the
// rule of the number formatter).
//
// The digits of a double are its exact binary value written in decimal, so
// 2.675 (stored as 2.67499999999999982236431605997495353221893310546875)
// rounds to 2.67 at two decimals while 0.125 rounds to 0.13.
//
//   NumeroDecimal n = NumeroDecimalExato(2.675);
//   n.ArredondaDecimais(2);   // n.algarismos == "267", n.expoente == 0
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct NumeroDecimal {
    bool negativo = false;
    // Significant digits without leading or trailing zeros; empty for zero.
    std::string algarismos;
    // Power of ten of the first digit: value = d1.d2d3... x 10^expoente.
    int expoente = 0;

    bool EhZero() const { return algarismos.empty(); }

    // Digit at the given power of ten ('0' outside the stored digits).
    char AlgarismoNaPotencia(int potencia) const;

    // Keeps `quantos` leading digits, rounding half away from zero; a
    // rounding that carries out of the first digit raises the exponent
    // (9.99 to two digits is 10). quantos <= 0 leaves zero or one unit of the
    // first dropped place.
    void ArredondaAlgarismos(int quantos);
    // Keeps `decimais` digits after the decimal point, rounding as above.
    void ArredondaDecimais(int decimais);
};

// The exact value of a finite double.
NumeroDecimal NumeroDecimalExato(double valor);
// The same, always through all 767 significant digits.
NumeroDecimal NumeroDecimalCompleto(double valor);

// Reads plain decimal text: optional sign, digits, optional point and
// digits ("-1234.5", ".5", "12."). No exponent, no spaces, no grouping;
// answers nothing for anything else.
std::optional<NumeroDecimal> LeNumeroDecimal(std::string_view texto);
