/*
 * Formats a number by working on its decimal digits, without going through floating point.
 * GetNumberFormatA checks the arguments, parses and rounds the value, then builds the text in
 * layers: ParteInteira gives the integer digits, SemSinal adds the decimals and ComSinal places
 * the minus. The output buffer is written only once the whole text is known to fit.
 */
#include "win32/NumberFormat.h"

#include <cstring>
#include <optional>
#include <string>

#include "win32/LastError.h"
#include "win32/NumeroDecimal.h"

namespace {

constexpr UINT kMaisDecimais = 9;
constexpr UINT kMaiorAgrupamento = 9;
constexpr UINT kMaiorOrdemNegativa = 4;

int Falha(DWORD erro) {
    SetLastError(erro);
    return 0;
}

bool FormatoValido(const NUMBERFMTA* formato) {
    return formato != nullptr && formato->lpDecimalSep != nullptr && formato->lpThousandSep != nullptr &&
           formato->NumDigits <= kMaisDecimais && formato->Grouping <= kMaiorAgrupamento && formato->NegativeOrder <= kMaiorOrdemNegativa;
}

std::string ParteInteira(const NumeroDecimal& numero, const NUMBERFMTA& formato) {
    std::string algarismos;
    if (numero.EhZero()) return algarismos;
    // Below one the exponent is negative, so the loop does not run and the result is empty. Powers
    // past the stored digits read as '0': 1200 is held as "12" with exponent 3 and comes out
    // whole.
    for (int potencia = numero.expoente; potencia >= 0; --potencia) {
        algarismos.push_back(numero.AlgarismoNaPotencia(potencia));
    }
    // Grouping 0 has to leave here, since the steps below divide by it.
    if (formato.Grouping == 0 || algarismos.size() <= formato.Grouping) return algarismos;
    std::string agrupados;
    const std::size_t primeiroGrupo = algarismos.size() % formato.Grouping;
    for (std::size_t i = 0; i < algarismos.size(); ++i) {
        if (i != 0 && (i - primeiroGrupo) % formato.Grouping == 0) agrupados += formato.lpThousandSep;
        agrupados.push_back(algarismos[i]);
    }
    return agrupados;
}

std::string SemSinal(const NumeroDecimal& numero, const NUMBERFMTA& formato) {
    std::string inteira = ParteInteira(numero, formato);
    // Below one the integer part is a zero only with LeadingZero, or when
    // nothing else would be shown.
    if (inteira.empty() && (formato.LeadingZero != 0 || formato.NumDigits == 0)) inteira.push_back('0');
    if (formato.NumDigits == 0) return inteira;
    std::string texto = inteira + formato.lpDecimalSep;
    for (int potencia = -1; potencia >= -static_cast<int>(formato.NumDigits); --potencia) {
        texto.push_back(numero.AlgarismoNaPotencia(potencia));
    }
    return texto;
}

std::string ComSinal(const std::string& texto, UINT ordemNegativa) {
    switch (ordemNegativa) {
        case 0:
            return "(" + texto + ")";
        case 2:
            return "- " + texto;
        case 3:
            return texto + "-";
        case 4:
            return texto + " -";
        // Only order 1 arrives here, as FormatoValido refuses values above 4.
        default:
            return "-" + texto;
    }
}

}  // namespace

int GetNumberFormatA(LCID /*locale*/, DWORD flags, LPCSTR valor, const NUMBERFMTA* formato, LPSTR saida,
                     int tamanho) {
    // LeNumeroDecimal accepts a leading '+', so it is refused here.
    if (flags != 0 || valor == nullptr || !FormatoValido(formato) || tamanho < 0 ||
        (saida == nullptr && tamanho > 0) || valor[0] == '+') {
        return Falha(ERROR_INVALID_PARAMETER);
    }
    std::optional<NumeroDecimal> numero = LeNumeroDecimal(valor);
    if (!numero) return Falha(ERROR_INVALID_PARAMETER);
    // Rounding must come before the text is built, because a carry can lengthen the integer part
    // (999.96 to one decimal is 1000.0) and the sign test needs the rounded value.
    numero->ArredondaDecimais(static_cast<int>(formato->NumDigits));

    const std::string semSinal = SemSinal(*numero, *formato);
    const std::string texto = numero->negativo && !numero->EhZero() ? ComSinal(semSinal, formato->NegativeOrder) : semSinal;
    const int necessario = static_cast<int>(texto.size()) + 1;
    if (tamanho == 0) return necessario;
    if (necessario > tamanho) return Falha(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(saida, texto.c_str(), texto.size() + 1);
    return necessario;
}
