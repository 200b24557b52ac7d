// The digit bodies of the Windows runtime's floating conversions, without
// sign or padding: fixed ("1234.50"), exponential with a three-digit
// exponent ("1.2345e+003") and the shortest-of-both "%g" form.
//
//   FormaFixa(NumeroDecimalExato(0.125), 2, false)   // "0.13"
//   FormaExponencial(NumeroDecimalExato(1e15), 6, false, 'e')  // "1.000000e+015"
#pragma once

#include <string>

#include "win32/NumeroDecimal.h"

// `decimais` digits after the point, rounded half away from zero; the point
// is written when there are decimals or `pontoSempre`.
std::string FormaFixa(NumeroDecimal numero, int decimais, bool pontoSempre);

// One digit, the point, `decimais` digits and the exponent of at least
// three digits.
std::string FormaExponencial(NumeroDecimal numero, int decimais, bool pontoSempre, char letraExpoente);

// What "%g" does with the zeros after the last significant decimal:
// "%#g" keeps them, "%g" drops them and a bare point, _gcvt keeps the point.
enum class ZerosFinais { Mantem, TiraComPonto, TiraMantendoPonto };

// "%g": `significativos` digits; exponential when the exponent is below -4
// or not below `significativos`.
std::string FormaGeral(NumeroDecimal numero, int significativos, ZerosFinais zeros, char letraExpoente);
