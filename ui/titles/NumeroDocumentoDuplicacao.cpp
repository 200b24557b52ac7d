/*
 * Builds a copy's document number in two steps: Decompoe splits the title's number into
 * installment, total and letter, and NumeroDocumentoCopia then chooses between a plain suffix,
 * when no part was found, and one that continues the parts. The plain builder leaves out a suffix
 * that would make the text too long, the numbered one cuts the end. CabeSufixoDuplicacao builds no
 * number: it measures whether the largest suffix fits.
 */
#include "ui/titles/NumeroDocumentoDuplicacao.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::size_t LIMITE_BASE_E_SUFIXO = 21;   // plain suffix: base and suffix stay under it
constexpr std::size_t LIMITE_NUMERADO = 13;        // numbered suffix: the result is cut to it
constexpr std::size_t LIMITE_VERIFICACAO = 12;     // prefix and longest suffix
constexpr std::size_t DIGITOS_SEIS = 6;
constexpr std::size_t MINIMO_SEIS_DIGITOS = 7;

// The number at the start of the text, as the runtime's atoi reads it.
long long NumeroNoInicio(std::string_view texto)
{
  // strtoll needs a terminated string, which a string_view does not promise. Text without a
  // leading number gives 0.
  const std::string copia(texto);
  return std::strtoll(copia.c_str(), nullptr, 10);
}

// The number that follows the first `separador`; 0 when there is none.
long long NumeroApos(std::string_view texto, char separador)
{
  const std::size_t posicao = texto.find(separador);
  return posicao == std::string_view::npos ? 0 : NumeroNoInicio(texto.substr(posicao + 1));
}

std::string Formata(const char* formato, auto... valores)
{
  char texto[64];
  std::snprintf(texto, sizeof texto, formato, valores...);
  return texto;
}

// The text with its leading digits replaced by the decimal text of their
// value plus `soma`; the text itself when it does not begin with a digit.
std::string SomaNoNumeroInicial(std::string_view texto, long long soma)
{
  // The cast keeps isdigit defined for accented characters, whose char value may be negative.
  if (texto.empty() || std::isdigit(static_cast<unsigned char>(texto.front())) == 0) return std::string(texto);
  std::size_t fim = 0;
  while (fim < texto.size() && std::isdigit(static_cast<unsigned char>(texto[fim])) != 0) ++fim;
  // The width is not kept: "0012A" plus 1 gives "13A".
  return Formata("%lld", NumeroNoInicio(texto) + soma) + std::string(texto.substr(fim));
}

struct PartesNumero {
  long long parcela = 0;  // A
  long long total = 0;    // B
  char letra = '\0';      // the installment letter after '-', when kept
  bool seisDigitos = false;
};

PartesNumero Decompoe(const CopiaDocumento& copia)
{
  const std::string_view documento = copia.documento;
  PartesNumero partes;
  const std::size_t hifen = documento.find('-');
  partes.parcela = NumeroApos(documento, '-');
  // A '-' with no number after it counts as installment 1, so "55-A" gives parcela 1 and letra 'A'
  // and takes the numbered path.
  if (hifen != std::string_view::npos && partes.parcela == 0) {
    partes.parcela = 1;
    // A '-' that ends the number keeps no letter.
    if (hifen + 1 < documento.size()) partes.letra = documento[hifen + 1];
  }
  partes.total = NumeroApos(documento, '/');
  // At least seven characters leave one before the six digits. "1234001003" splits into 001 and
  // 003, that is installment 1 of 3.
  if (hifen == std::string_view::npos && partes.total == 0 && documento.size() >= MINIMO_SEIS_DIGITOS && copia.seisDigitos) {
    partes.seisDigitos = true;
    const std::string_view final = documento.substr(documento.size() - DIGITOS_SEIS);
    partes.parcela = NumeroNoInicio(final.substr(0, 3));
    partes.total = NumeroNoInicio(final.substr(3));
  }
  return partes;
}

std::string ComSufixoSimples(const CopiaDocumento& copia)
{
  const std::string sufixo = Formata("-%lu/%lu", static_cast<unsigned long>(copia.repeticao) + 1,
                                     static_cast<unsigned long>(copia.vezes) + 1);
  std::string base;
  if (copia.proprioCodigo) {
    base = std::string(copia.documento);
  } else {
    // Another code's copy counts up from the title's number: "1234" at position 0 gives 1235; text
    // without a leading number starts at 1.
    const long long numero = NumeroNoInicio(copia.documento) + copia.posicao + 1;
    base = Formata("%lld", numero < 0 ? 0 : numero);
  }
  if (base.size() + sufixo.size() < LIMITE_BASE_E_SUFIXO) base += sufixo;
  return base;
}

std::string ComSufixoNumerado(const CopiaDocumento& copia, PartesNumero partes)
{
  const long long vezes = copia.vezes;
  // The total grows when the copies pass it: "NF10-1/3" with 4 copies gets total 5, with 2 it
  // stays 3.
  if (vezes + partes.parcela > partes.total && partes.total > 0) partes.total = vezes + partes.parcela;
  // Copies with an unchanged due date keep the title's installment.
  const long long parcela = copia.vencimentoMuda ? partes.parcela + copia.repeticao : partes.parcela;

  std::string sufixo;
  // The order of the tests decides the form: six digits give "002003" for installment 2 of 3, a
  // known total "-2/3", a bare number "-2", and letter 'A' at repetition 1 "-B".
  if (partes.seisDigitos) sufixo = Formata("%03lld%03lld", parcela, partes.total);
  else if (partes.total > 0) sufixo = Formata("-%lld/%lld", parcela, partes.total);
  else if (partes.letra == '\0') sufixo = Formata("-%lld", parcela);
  else sufixo = Formata("-%c", copia.vencimentoMuda ? static_cast<char>(partes.letra + copia.repeticao) : partes.letra);

  std::string texto;
  if (partes.seisDigitos) {
    texto = std::string(copia.documento.substr(0, copia.documento.size() - DIGITOS_SEIS));
  } else {
    texto = std::string(copia.documento.substr(0, copia.documento.find('-')));
    // Only a number that begins with a digit changes per code: "100" at position 0 gives "101",
    // "NF10" stays.
    if (copia.variosCodigos) texto = SomaNoNumeroInicial(texto, copia.posicao + 1);
  }
  texto += sufixo;
  if (texto.size() > LIMITE_NUMERADO) texto.resize(LIMITE_NUMERADO);
  return texto;
}

}  // namespace

bool EmpresaNumeroSeisDigitos(std::string_view nomeEmpresa)
{
  for (const std::string_view nome : EMPRESAS_NUMERO_SEIS_DIGITOS)
    if (nomeEmpresa.starts_with(nome)) return true;
  return false;
}

std::string NumeroDocumentoCopia(const CopiaDocumento& copia)
{
  const PartesNumero partes = Decompoe(copia);
  if (partes.parcela <= 0 && partes.total <= 0) return ComSufixoSimples(copia);
  return ComSufixoNumerado(copia, partes);
}

bool CabeSufixoDuplicacao(std::string_view documento, DWORD vezes)
{
  const std::size_t separador = documento.find_first_of("-/");
  const std::size_t prefixo = separador == std::string_view::npos ? documento.size() : separador;
  const unsigned long maximo = static_cast<unsigned long>(vezes) + 1;
  std::string sufixo;
  // N copies end at N + 1: with 3 the suffix is "-4/4", so eight characters before it fit and nine
  // do not.
  if (separador == std::string_view::npos) {
    sufixo = Formata("-%lu/%lu", maximo, maximo);
  } else {
    const char primeiro = documento[separador];
    sufixo = Formata("%c%lu%c%lu", primeiro, maximo, primeiro == '-' ? '/' : '-', maximo);
  }
  return prefixo + sufixo.size() <= LIMITE_VERIFICACAO;
}
