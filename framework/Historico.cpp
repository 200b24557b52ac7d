/*
 * Expands a template in one pass from left to right, copying plain characters and replacing
 * placeholders. LeMarcador decides what an asterisk introduces and how many characters it covers.
 * LinhasComplemento is a cursor over the complement, so the order of the line placeholders decides
 * which line each one gets. CamposHistorico reads placeholders through the same LeMarcador, which
 * keeps its answer in step with the expansion.
 */
#include "framework/Historico.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/CopiaLimitada.h"

namespace {

constexpr std::size_t tamanhoMaximoModelo = 500;

// valor1 to valor4 must stay consecutive and in this order: MontaHistorico subtracts valor1 to get
// an index into its array of values.
enum class Campo { nenhum, linhaComplemento, valor1, valor2, valor3, valor4 };

struct Marcador {
  Campo campo;
  std::size_t tamanho;  // with the asterisk
};

char Maiuscula(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The placeholder that starts at the asterisk `texto[0]`.
Marcador LeMarcador(std::string_view texto) {
  // Positions past the end read as '\0', which matches no letter, so the tests below need no
  // length checks.
  const auto letra = [texto](std::size_t i) { return i < texto.size() ? Maiuscula(texto[i]) : '\0'; };
  const char a = letra(1);
  const char b = letra(2);
  if (a == 'N') return {Campo::linhaComplemento, 2};
  // Has to be tested before the plain *D, or "*DMA" would give the first value followed by "MA".
  // "*DM" without the A still falls through to *D.
  if (a == 'D' && b == 'M' && letra(3) == 'A') return {Campo::linhaComplemento, 4};
  if (a == 'M' && b == 'A') return {Campo::linhaComplemento, 3};
  // The blank or comma is not part of the placeholder; it is copied next.
  if (texto.size() == 1 || a == ' ' || a == ',') return {Campo::linhaComplemento, 1};
  if (a == 'D') return {Campo::valor1, 2};
  if (a == 'C') return {Campo::valor2, 2};
  if (a == 'G' && b == 'D') return {Campo::valor3, 3};
  if (a == 'G' && b == 'C') return {Campo::valor4, 3};
  return {Campo::nenhum, 1};
}

// Successive lines of the complement: each ends at a CR, an LF or the end of
// the text, and the next starts after the LF.
class LinhasComplemento {
public:
  explicit LinhasComplemento(const char* complemento)
      : m_resto(complemento == nullptr ? std::string_view() : std::string_view(complemento)) {}

  std::string_view Proxima() {
    const std::size_t fim = m_resto.find_first_of("\r\n");
    const std::string_view linha = m_resto.substr(0, fim);
    // Looking for the LF from the break onwards makes a CR LF pair count once: "a\r\nb" gives "a"
    // and then "b". With no LF left, the remainder becomes empty and later calls answer empty
    // lines.
    const std::size_t lf = fim == std::string_view::npos ? fim : m_resto.find('\n', fim);
    m_resto = lf == std::string_view::npos ? std::string_view() : m_resto.substr(lf + 1);
    return linha;
  }

private:
  // A view into the caller's text, which must outlive this object.
  std::string_view m_resto;
};

std::string_view Texto(const char* texto) { return texto == nullptr ? std::string_view() : std::string_view(texto); }

}  // namespace

CString MontaHistorico(const char* modelo, const char* complemento, const char* valor1, const char* valor2,
                       const char* valor3, const char* valor4) {
  // strnlen stops at the limit, so a longer template is not read beyond its first 500 characters.
  const std::string_view molde =
      modelo == nullptr ? std::string_view() : std::string_view(modelo, strnlen(modelo, tamanhoMaximoModelo));
  if (molde.empty()) return CString(complemento);

  const std::array<std::string_view, 4> valores = {Texto(valor1), Texto(valor2), Texto(valor3), Texto(valor4)};
  LinhasComplemento linhas(complemento);
  std::string expandido;
  // Inserted text goes straight to `expandido` and is not scanned again, so an asterisk inside a
  // value or a complement line is left alone.
  for (std::size_t i = 0; i < molde.size();) {
    if (molde[i] != '*') {
      expandido += molde[i++];
      continue;
    }
    const Marcador marcador = LeMarcador(molde.substr(i));
    if (marcador.campo == Campo::linhaComplemento) {
      // Once the lines have run out this adds nothing and the placeholder disappears, whereas a
      // value placeholder without a value stays visible.
      expandido += linhas.Proxima();
      i += marcador.tamanho;
      continue;
    }
    if (marcador.campo != Campo::nenhum) {
      const std::string_view valor = valores[static_cast<std::size_t>(marcador.campo) -
                                             static_cast<std::size_t>(Campo::valor1)];
      if (!valor.empty()) {
        expandido += valor;
        i += marcador.tamanho;
        continue;
      }
    }
    // Not a placeholder, or its value is missing: the asterisk stays and the
    // letters after it are copied as plain text.
    expandido += molde[i++];
  }
  return CString(std::string_view(expandido));
}

char* MontaHistorico(const char* modelo, const char* complemento, char* saida, std::size_t tamanhoSaida,
                     const char* valor1, const char* valor2, const char* valor3, const char* valor4) {
  // The temporary CString lives until the end of the full expression, so its text is still there
  // during the copy.
  return CopiaLimitada(MontaHistorico(modelo, complemento, valor1, valor2, valor3, valor4).Texto(), saida,
                       tamanhoSaida);
}

int CamposHistorico(const char* modelo) {
  const std::string_view molde = Texto(modelo);
  int campos = 0;
  for (std::size_t i = 0; i < molde.size(); ++i) {
    if (molde[i] != '*') continue;
    // Each kind sets its own bit, so repeats change nothing: "*D *GC *D" gives 1 | 8 = 9.
    switch (LeMarcador(molde.substr(i)).campo) {
      case Campo::valor1: campos |= 1; break;
      case Campo::valor2: campos |= 2; break;
      case Campo::valor3: campos |= 4; break;
      case Campo::valor4: campos |= 8; break;
      default: break;
    }
  }
  return campos;
}
