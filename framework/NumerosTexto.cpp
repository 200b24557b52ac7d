/*
 * Turns a money value into a run of digits and checks that a text is a Brazilian number. The
 * conversion has OLE Automation write the value, pads it to four decimals and keeps the digits.
 * The check cuts the text at its last separator and runs both halves through one automaton,
 * entered at a different state for each.
 */
#include "framework/NumerosTexto.h"

#include <array>
#include <string>
#include <string_view>

#include "com/BstrPtr.h"
#include "framework/CopiaLimitada.h"

namespace {

bool EhDigito(char c) { return c >= '0' && c <= '9'; }

constexpr std::size_t casasDoCurrency = 4;

}  // namespace

char* CurrencyParaDigitos(CY valor, char* saida, std::size_t tamanho) {
  BSTR escrito = nullptr;
  if (FAILED(VarBstrFromCy(valor, LOCALE_PORTUGUES_BRASIL, 0, &escrito))) return CopiaLimitada({}, saida, tamanho);
  const BstrPtr dono(escrito);
  std::string texto = CString(dono.get()).Texto();

  // The minus sign is in the set so that it is not taken for the separator. "12,5" has one decimal
  // and gets three zeros: "125000"; "7" has no separator and gets four: "70000".
  const std::size_t separador = texto.find_last_not_of("0123456789-");
  const std::size_t decimais = separador == std::string::npos ? 0 : texto.size() - separador - 1;
  if (decimais < casasDoCurrency) texto.append(casasDoCurrency - decimais, '0');

  std::string digitos;
  for (const char c : texto)
    if (EhDigito(c)) digitos += c;
  return CopiaLimitada(digitos, saida, tamanho);
}

namespace {

// The automaton of a number's integer part (and, from state 4, of its
// decimals): an optional sign, then digits without grouping or one to three
// digits followed by groups of "." and exactly three digits.
class AutomatoNumero {
public:
  static constexpr int estadoInicial = 0;
  static constexpr int estadoDecimais = 4;

  static bool Aceita(std::string_view texto, int estado) {
    for (const char c : texto) {
      estado = transicoes[estado][Classe(c)];
      if (estado == rejeita) return false;
    }
    return aceitacao[estado];
  }

private:
  // The values index the columns of transicoes, so both orders must agree.
  enum ClasseCaractere { digito, ponto, sinal, outro };
  static constexpr int rejeita = -1;
  // States 2 to 4 count the first digits, 5 is a longer ungrouped run, 6 follows a "." and 9
  // completes a group. "1.234" walks 2, 6, 7, 8, 9 and passes; "1.23" stops at 8 and fails.
  static constexpr int estados = 10;

  static ClasseCaractere Classe(char c) {
    if (EhDigito(c)) return digito;
    if (c == '.') return ponto;
    if (c == '+' || c == '-') return sinal;
    return outro;
  }

  // Columns: digit, ".", sign, other.
  static constexpr std::array<std::array<int, 4>, estados> transicoes = {{
      {2, rejeita, 1, rejeita},
      {2, rejeita, rejeita, rejeita},
      {3, 6, rejeita, rejeita},
      {4, 6, rejeita, rejeita},
      {5, 6, rejeita, rejeita},
      {5, rejeita, rejeita, rejeita},
      {7, rejeita, rejeita, rejeita},
      {8, rejeita, rejeita, rejeita},
      {9, rejeita, rejeita, rejeita},
      {rejeita, 6, rejeita, rejeita},
  }};
  static constexpr std::array<bool, estados> aceitacao = {false, false, true, true, true,
                                                          true,  false, false, false, true};
};

}  // namespace

BOOL ValidaNumeroTexto(const CString& texto) {
  CString aparado = texto;
  aparado.TrimLeft();
  aparado.TrimRight();
  if (aparado.IsEmpty()) return TRUE;

  const std::string_view bytes = texto.Texto();
  const std::size_t separador = bytes.find_last_of(",.");
  // A leading separator does not split: ",5" goes whole to the automaton, which refuses it.
  const bool temSeparador = separador != std::string_view::npos && separador > 0;
  const std::string_view inteiro = temSeparador ? bytes.substr(0, separador) : bytes;

  if (!AutomatoNumero::Aceita(inteiro, AutomatoNumero::estadoInicial)) return FALSE;
  if (!temSeparador) return TRUE;
  // State 4 accepts, so the empty decimals of "12," would pass if not refused here.
  if (separador + 1 == bytes.size()) return FALSE;
  return AutomatoNumero::Aceita(bytes.substr(separador + 1), AutomatoNumero::estadoDecimais) ? TRUE : FALSE;
}
