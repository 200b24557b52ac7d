/*
 * Adds searching, splitting, trimming and formatting to CString. The searches and comparisons read
 * the std::string given by CString::Texto and take a null argument as empty text; the methods that
 * change the text go through the operations of CString.
 */
#include "framework/CStringEx.h"

#include <cstdarg>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/Textos.h"

namespace {

std::string_view Vista(const char* texto) { return texto == nullptr ? std::string_view() : std::string_view(texto); }

}  // namespace

int CStringEx::UltimaPosicao(const char* texto) const {
  const std::string_view procurado = Vista(texto);
  if (procurado.empty()) return -1;
  const std::size_t posicao = CString::Texto().rfind(procurado);
  return posicao == std::string::npos ? -1 : static_cast<int>(posicao);
}

int CStringEx::ContaOcorrencias(const char* texto) const {
  const std::string_view procurado = Vista(texto);
  if (procurado.empty()) return 0;
  int ocorrencias = 0;
  // The search resumes one character after each match, so overlapping matches count: "aaa" holds
  // "aa" twice.
  for (std::size_t posicao = CString::Texto().find(procurado); posicao != std::string::npos;
       posicao = CString::Texto().find(procurado, posicao + 1))
    ++ocorrencias;
  return ocorrencias;
}

void CStringEx::Separa(char separador, BOOL pulaVazios, CArray<CStringEx, const CStringEx&>& pecas) const {
  pecas.RemoveAll();
  const std::string_view texto = CString::Texto();
  std::size_t inicio = 0;
  // Split at ';', "a;;b" gives "a", "" and "b", or just "a" and "b" when pulaVazios is set. The
  // piece is added before the end test, so the text after the last separator is kept, and an empty
  // text gives one empty piece unless those are skipped.
  for (;;) {
    const std::size_t fim = texto.find(separador, inicio);
    const std::string_view peca = texto.substr(inicio, fim == std::string_view::npos ? fim : fim - inicio);
    // The length is passed because a piece inside the text ends at a separator, not at a
    // terminator.
    if (!pulaVazios || !peca.empty()) pecas.Add(CStringEx(peca.data(), static_cast<int>(peca.size())));
    if (fim == std::string_view::npos) break;
    inicio = fim + 1;
  }
}

// An empty or null prefix matches any text.
bool CStringEx::ComecaCom(const char* texto) const {
  const std::string_view prefixo = Vista(texto);
  const std::string& proprio = CString::Texto();
  return proprio.size() >= prefixo.size() && proprio.compare(0, prefixo.size(), prefixo) == 0;
}

bool CStringEx::TerminaCom(const char* texto) const {
  const std::string_view sufixo = Vista(texto);
  const std::string& proprio = CString::Texto();
  // Without this test the unsigned subtraction below would wrap for a suffix longer than the text.
  if (sufixo.size() > proprio.size()) return false;
  return proprio.compare(proprio.size() - sufixo.size(), sufixo.size(), sufixo) == 0;
}

void CStringEx::Trim() {
  TrimRight();
  TrimLeft();
}

void CStringEx::Trim(char c) {
  TrimRight(c);
  TrimLeft(c);
}

void CStringEx::Trim(const char* conjunto) {
  TrimRight(conjunto);
  TrimLeft(conjunto);
}

void CStringEx::SetTamanho(int n) {
  if (n < 0) return;
  // GetBuffer makes room for n characters before ReleaseBuffer sets the length to n.
  GetBuffer(n);
  ReleaseBuffer(n);
}

void CStringEx::SemBrancosFinais() { CString::operator=(RTrim(*this)); }

// The leading :: selects the free function; the bare name would find this method instead.
void CStringEx::SomenteDigitos() { CString::operator=(::SomenteDigitos(*this)); }

void CStringEx::SemAspas() { Remove('"'); }

void CStringEx::AcrescentaFormato(const char* formato, ...) {
  va_list argumentos;
  va_start(argumentos, formato);
  // The text is built apart and then appended, so an argument may point into this object's own
  // text.
  CString formatado;
  formatado.FormatV(formato, argumentos);
  va_end(argumentos);
  *this += formatado;
}

CStringEx CStringEx::Formata(const char* formato, ...) {
  va_list argumentos;
  va_start(argumentos, formato);
  CStringEx formatado;
  formatado.FormatV(formato, argumentos);
  va_end(argumentos);
  return formatado;
}
