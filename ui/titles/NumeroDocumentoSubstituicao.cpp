/*
 * Numbers each title of a substitution group from the typed number. A group of one keeps the text
 * as typed; otherwise the presence of '-' or '/' picks between appending a suffix and replacing or
 * keeping the one after '-'. Both paths share the same count-up of leading digits and the same
 * suffix builder.
 */
#include "ui/titles/NumeroDocumentoSubstituicao.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::size_t LIMITE_COM_SUFIXO = 12;   // number and suffix stay under it
constexpr std::size_t CORTE = 11;               // a longer result keeps this many characters

std::size_t FimDosDigitos(std::string_view texto)
{
  std::size_t fim = 0;
  while (fim < texto.size() && std::isdigit(static_cast<unsigned char>(texto[fim])) != 0) ++fim;
  return fim;
}

// The leading digits plus `soma`, zero-padded to their own width; the rest
// of the text kept.
std::string SomaMantendoLargura(std::string_view texto, DWORD soma)
{
  const std::size_t fim = FimDosDigitos(texto);
  // The first installment adds 0 and keeps the typed digits.
  if (fim == 0 || soma == 0) return std::string(texto);
  const std::string digitos(texto.substr(0, fim));
  const unsigned long long valor = std::strtoull(digitos.c_str(), nullptr, 10) + soma;
  char numero[32];
  // The width is a minimum: "0099" plus 1 gives "0100", but "99" plus 1 grows to "100".
  std::snprintf(numero, sizeof numero, "%0*llu", static_cast<int>(fim), valor);
  return numero + std::string(texto.substr(fim));
}

std::string SufixoParcela(char primeiro, char segundo, DWORD parcela, DWORD parcelas)
{
  char sufixo[32];
  // `parcela` counts from 0, so index 1 of 3 prints as "-2/3".
  std::snprintf(sufixo, sizeof sufixo, "%c%lu%c%lu", primeiro, static_cast<unsigned long>(parcela) + 1, segundo,
                static_cast<unsigned long>(parcelas));
  return sufixo;
}

std::string SemSeparadores(const ParcelaDocumento& p)
{
  std::string numero = p.incrementaNumero ? SomaMantendoLargura(p.documento, p.parcela) : std::string(p.documento);
  if (p.incrementaDiferenciador) {
    const std::string sufixo = SufixoParcela('-', '/', p.parcela, p.parcelas);
    // The suffix goes in whole or not at all: "1501" with "-2/3" makes 8 characters and takes it,
    // while a sum of 12 or more leaves it out.
    if (numero.size() + sufixo.size() < LIMITE_COM_SUFIXO) numero += sufixo;
  }
  return numero;
}

std::string ComSeparadores(const ParcelaDocumento& p)
{
  const std::string_view documento = p.documento;
  const std::size_t hifen = documento.find('-');
  const std::string_view antesDoHifen = documento.substr(0, hifen);
  std::string sufixo;
  if (p.incrementaDiferenciador) {
    // NumeroDocumentoSubstituto comes here only after finding a separator, so the index is valid.
    const char primeiro = documento[documento.find_first_of("-/")];
    // The second sign is the other one: "1500-1/3" at index 1 of 3 gets "-2/3" in place of its old
    // suffix.
    sufixo = SufixoParcela(primeiro, primeiro == '-' ? '/' : '-', p.parcela, p.parcelas);
  } else if (hifen != std::string_view::npos) {
    sufixo = std::string(documento.substr(hifen));
  }
  std::string numero =
      (FimDosDigitos(documento) > 0 && p.incrementaNumero ? SomaMantendoLargura(antesDoHifen, p.parcela)
                                                          : std::string(antesDoHifen)) +
      sufixo;
  if (numero.size() > LIMITE_COM_SUFIXO) numero.resize(CORTE);
  return numero;
}

}  // namespace

std::string NumeroDocumentoSubstituto(const ParcelaDocumento& parcela)
{
  if (parcela.parcelas <= 1) return std::string(parcela.documento);
  if (parcela.documento.find_first_of("-/") == std::string_view::npos) return SemSeparadores(parcela);
  return ComSeparadores(parcela);
}
