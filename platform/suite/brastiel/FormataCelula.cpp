#include "FormataCelula.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "servers/interfaces/CalendarioCompacto.h"

namespace {

constexpr unsigned char PRIMEIRO_ESTILO = 0xF0;
constexpr unsigned char ULTIMO_ESTILO = 0xFE;
constexpr WORD ANO_BASE = 1848;

template <typename T>
std::optional<T> LeBinario(const CelulaRelatorio& celula) {
  if (celula.bytes.size() < sizeof(T)) return std::nullopt;
  T valor;
  std::memcpy(&valor, celula.bytes.data(), sizeof valor);
  return valor;
}

// The decimal digits of a whole number, as "%u" or "%d" print them.
template <typename Inteiro>
std::string Decimal(Inteiro valor) {
  char texto[24];
  const auto fim = std::to_chars(texto, texto + sizeof texto, valor).ptr;
  return std::string(texto, fim);
}

// At least `largura` digits, zeros on the left ("%02u", "%04u").
void AcrescentaComZeros(std::string& texto, unsigned valor, std::size_t largura) {
  const std::string digitos = Decimal(valor);
  if (digitos.size() < largura) texto.append(largura - digitos.size(), '0');
  texto += digitos;
}

// "1234567" -> "1.234.567".
std::string AgrupaMilhares(const std::string& digitos) {
  std::string resultado;
  const std::size_t n = digitos.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) resultado += '.';
    resultado += digitos[i];
  }
  return resultado;
}

// Rounds ten-thousandths to hundredths, half away from zero.
__int128 ArredondaMeioParaLongeDoZero(__int128 dezMilesimos) {
  return dezMilesimos >= 0 ? (dezMilesimos + 50) / 100 : (dezMilesimos - 50) / 100;
}

}  // namespace

bool EhTipoNumerico(WORD tipo) {
  return tipo == TIPO_INTEIRO16 || tipo == TIPO_INTEIRO32 || tipo == TIPO_MOEDA || tipo == TIPO_MOEDA4 ||
         tipo == TIPO_NUMERO_TEXTO || tipo == TIPO_VALOR_TEXTO;
}

std::string FormataValorBrasileiro(LONGLONG dezMilesimos, int casas) {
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
  std::string texto = negativo ? "-" : "";
  texto += AgrupaMilhares(Decimal(inteiro));
  texto += ',';
  AcrescentaComZeros(texto, fracao, static_cast<std::size_t>(decimais));
  return texto;
}

std::string FormataDataCompacta(WORD data, bool quatroDigitos) {
  if (data == 0) return "";
  const WORD mesAno = MesAnoDaData(data);
  const WORD ano = static_cast<WORD>(ANO_BASE + (mesAno - 1) / 12);
  const WORD mes = static_cast<WORD>((mesAno - 1) % 12 + 1);
  const WORD primeiro = DataCompacta(1, mes, ano);
  if (primeiro == 0) return Decimal(static_cast<unsigned>(data));
  const unsigned dia = static_cast<unsigned>(data - primeiro + 1);
  std::string texto;
  AcrescentaComZeros(texto, dia, 2);
  texto += '/';
  AcrescentaComZeros(texto, mes, 2);
  texto += '/';
  AcrescentaComZeros(texto, quatroDigitos ? ano : ano % 100u, quatroDigitos ? 4 : 2);
  return texto;
}

std::string TextoImprimivel(std::string_view texto) {
  std::string resultado;
  TextoImprimivel(texto, resultado);
  return resultado;
}

void TextoImprimivel(std::string_view texto, std::string& destino) {
  texto = texto.substr(0, texto.find('\0'));
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    const auto byte = static_cast<unsigned char>(texto[inicio]);
    if (byte < PRIMEIRO_ESTILO || byte > ULTIMO_ESTILO) break;
    ++inicio;
  }
  destino.assign(texto.substr(inicio));
  for (char& c : destino) {
    if (c == '|') c = '/';
    if (c == '\r' || c == '\n') c = ' ';
  }
}

std::string FormataCelula(const CelulaRelatorio& celula, WORD tipo, bool quatroDigitos) {
  std::string texto;
  FormataCelula(celula, tipo, quatroDigitos, texto);
  return texto;
}

void FormataCelula(const CelulaRelatorio& celula, WORD tipo, bool quatroDigitos, std::string& destino) {
  switch (tipo) {
    case TIPO_INTEIRO16: {
      const auto valor = LeBinario<WORD>(celula);
      destino = valor ? Decimal(static_cast<unsigned>(*valor)) : "";
      return;
    }
    case TIPO_INTEIRO32: {
      const auto valor = LeBinario<LONG>(celula);
      destino = valor ? Decimal(static_cast<int>(*valor)) : "";
      return;
    }
    case TIPO_MOEDA:
    case TIPO_MOEDA4: {
      const auto valor = LeBinario<LONGLONG>(celula);
      destino = valor ? FormataValorBrasileiro(*valor, tipo == TIPO_MOEDA ? 2 : 4) : "";
      return;
    }
    case TIPO_DATA: {
      const auto valor = LeBinario<WORD>(celula);
      destino = valor ? FormataDataCompacta(*valor, quatroDigitos) : "";
      return;
    }
    default:
      // Texts (1, 7, 8, 10, 30, 32) and undeclared cells.
      TextoImprimivel(celula.bytes, destino);
      return;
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
      return LeBinario<LONGLONG>(celula);
    case TIPO_VALOR_TEXTO: {
      // "-1.234,56" -> ten-thousandths.
      const std::string texto = TextoImprimivel(celula.bytes);
      std::size_t i = texto.find_first_not_of(' ');
      if (i == std::string::npos) return std::nullopt;
      const bool negativo = texto[i] == '-';
      if (negativo) ++i;
      LONGLONG inteiro = 0, fracao = 0;
      int casas = -1;
      bool algum = false;
      for (; i < texto.size() && texto[i] != ' '; ++i) {
        const char c = texto[i];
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
      if (!algum || texto.find_first_not_of(' ', i) != std::string::npos) return std::nullopt;
      for (int k = casas < 0 ? 0 : casas; k < 4; ++k) fracao *= 10;
      const LONGLONG valor = inteiro * 10000 + fracao;
      return negativo ? -valor : valor;
    }
    default:
      return std::nullopt;
  }
}
