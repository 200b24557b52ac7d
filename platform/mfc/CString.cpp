/*
 * Implements a value-type byte string kept in one std::string, m_texto. Arguments are made fit
 * before they reach std::string: a null pointer becomes an empty view or an early answer, and an
 * int position or count is clamped, range-checked or rejected, since std::string takes unsigned
 * sizes. Extraction methods build new objects from views of m_texto, while editing methods change
 * it in place. UTF-16 text is converted to and from CP1252 at the edges, in a constructor, an
 * assignment and the BSTR methods. GetBuffer hands out the storage itself, so ReleaseBuffer has to
 * follow to set the length again.
 */
#include "mfc/CString.h"

#include "win32/CodePage.h"
#include "win32/Crt.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

constexpr const char* kEspacos = " \t\n\r\v\f";

// Building a string_view from a null pointer is undefined, hence the test. The view borrows the
// caller's bytes and must not outlive them.
std::string_view Vista(const char* texto)
{
  return texto == nullptr ? std::string_view() : std::string_view(texto);
}

std::u16string_view VistaLarga(const OLECHAR* texto)
{
  return texto == nullptr ? std::u16string_view() : std::u16string_view(texto);
}

// Plain arithmetic instead of toupper keeps the process locale out of it; accented CP1252 bytes
// pass through unchanged.
char MaiusculaAscii(char c)
{
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char MinusculaAscii(char c)
{
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Reduces a result to -1, 0 or 1, because strcmp promises only the sign: 7 gives 1 - 0 = 1.
int Sinal(int valor)
{
  return (valor > 0) - (valor < 0);
}

// Clamps a position or count into 0..limite.
std::size_t Limita(int valor, std::size_t limite)
{
  // The sign is tested before the cast: -1 as size_t would be huge, and min would then answer
  // limite instead of 0.
  return valor < 0 ? 0 : std::min(static_cast<std::size_t>(valor), limite);
}

}  // namespace

CString::CString(const char* texto) : m_texto(Vista(texto)) {}

CString::CString(const char* texto, int tamanho)
{
  // strnlen stops at the first zero byte or at tamanho, so the source needs no terminator within
  // that count: ("abc", 2) gives "ab" and ("abc", 10) gives "abc".
  if (texto != nullptr && tamanho > 0)
    m_texto.assign(texto, strnlen(texto, static_cast<std::size_t>(tamanho)));
}

CString::CString(char c, int repeticoes)
{
  if (repeticoes > 0)
    m_texto.assign(static_cast<std::size_t>(repeticoes), c);
}

CString::CString(const OLECHAR* texto) : m_texto(Utf16ParaCp1252(VistaLarga(texto))) {}

// The view carries its own length, so zero bytes inside it are kept, unlike with the const char*
// constructor.
CString::CString(std::string_view texto) : m_texto(texto) {}

CString& CString::operator=(const char* texto)
{
  m_texto.assign(Vista(texto));
  return *this;
}

CString& CString::operator=(char c)
{
  m_texto.assign(1, c);
  return *this;
}

CString& CString::operator=(const OLECHAR* texto)
{
  m_texto = Utf16ParaCp1252(VistaLarga(texto));
  return *this;
}

char CString::GetAt(int indice) const
{
  return indice >= 0 && indice < GetLength() ? m_texto[static_cast<std::size_t>(indice)] : '\0';
}

void CString::SetAt(int indice, char c)
{
  if (indice < 0 || indice >= GetLength())
    throw std::out_of_range("CString::SetAt: index out of range");
  m_texto[static_cast<std::size_t>(indice)] = c;
}

CString& CString::operator+=(const CString& outro)
{
  m_texto += outro.m_texto;
  return *this;
}

CString& CString::operator+=(const char* texto)
{
  m_texto += Vista(texto);
  return *this;
}

CString& CString::operator+=(char c)
{
  m_texto += c;
  return *this;
}

CString operator+(const CString& a, const CString& b)
{
  // The append works on a copy, so neither operand changes. += yields a reference, so the result
  // is copied out of the temporary before that dies.
  return CString(a) += b;
}

CString operator+(const CString& a, const char* b)
{
  return CString(a) += b;
}

CString operator+(const char* a, const CString& b)
{
  return CString(a) += b;
}

CString operator+(const CString& a, char b)
{
  return CString(a) += b;
}

CString operator+(char a, const CString& b)
{
  return CString(a) += b;
}

int CString::Compare(const char* texto) const
{
  // strcmp stops at the first zero byte, whereas operator== between two CStrings compares the full
  // lengths. Null compares as the empty text.
  return Sinal(std::strcmp(m_texto.c_str(), texto == nullptr ? "" : texto));
}

int CString::CompareNoCase(const char* texto) const
{
  const std::string_view outro = Vista(texto);
  const std::size_t comum = std::min(m_texto.size(), outro.size());
  for (std::size_t i = 0; i < comum; ++i) {
    // Going through unsigned char makes bytes above 0x7F sort after ASCII, the same order strcmp
    // uses in Compare.
    const auto a = static_cast<unsigned char>(MinusculaAscii(m_texto[i]));
    const auto b = static_cast<unsigned char>(MinusculaAscii(outro[i]));
    if (a != b)
      return a < b ? -1 : 1;
  }
  // The common part is equal, so the longer text is the greater. For "abc" against "ab", comum is
  // 2 and the result is 1 - 0 = 1; equal lengths give 0.
  return Sinal(static_cast<int>(m_texto.size() > comum) - static_cast<int>(outro.size() > comum));
}

CString CString::Left(int quantos) const
{
  return CString(std::string_view(m_texto).substr(0, Limita(quantos, m_texto.size())));
}

CString CString::Right(int quantos) const
{
  // With n clamped, the subtraction below cannot wrap. Right(2) of "abcde" starts at 5 - 2 = 3 and
  // gives "de".
  const std::size_t n = Limita(quantos, m_texto.size());
  return CString(std::string_view(m_texto).substr(m_texto.size() - n));
}

CString CString::Mid(int inicio) const
{
  // The full length may exceed what is left after inicio; the other overload cuts it. Mid(2) of
  // "abcde" asks for 5 bytes and gets the 3 of "cde".
  return Mid(inicio, GetLength());
}

CString CString::Mid(int inicio, int quantos) const
{
  // The start is clamped first because the count's limit is measured from it, and because substr
  // throws when the start lies past the end.
  const std::size_t primeiro = Limita(inicio, m_texto.size());
  return CString(std::string_view(m_texto).substr(primeiro, Limita(quantos, m_texto.size() - primeiro)));
}

CString CString::SpanIncluding(const char* conjunto) const
{
  // A null set matches no byte, so the result is empty; in SpanExcluding the same null set stops
  // at nothing but the terminator.
  return Left(static_cast<int>(std::strspn(m_texto.c_str(), conjunto == nullptr ? "" : conjunto)));
}

CString CString::SpanExcluding(const char* conjunto) const
{
  return Left(static_cast<int>(std::strcspn(m_texto.c_str(), conjunto == nullptr ? "" : conjunto)));
}

int CString::Find(char c, int inicio) const
{
  if (inicio < 0 || inicio >= GetLength())
    return -1;
  const std::size_t posicao = m_texto.find(c, static_cast<std::size_t>(inicio));
  return posicao == std::string::npos ? -1 : static_cast<int>(posicao);
}

int CString::Find(const char* texto, int inicio) const
{
  // A start equal to the length is allowed here, unlike in the char overload, because an empty
  // text is found at the very end: Find("", 3) on "abc" gives 3.
  if (texto == nullptr || inicio < 0 || inicio > GetLength())
    return -1;
  const std::size_t posicao = m_texto.find(texto, static_cast<std::size_t>(inicio));
  return posicao == std::string::npos ? -1 : static_cast<int>(posicao);
}

int CString::ReverseFind(char c) const
{
  const std::size_t posicao = m_texto.rfind(c);
  return posicao == std::string::npos ? -1 : static_cast<int>(posicao);
}

int CString::FindOneOf(const char* conjunto) const
{
  const std::size_t posicao = m_texto.find_first_of(Vista(conjunto));
  return posicao == std::string::npos ? -1 : static_cast<int>(posicao);
}

void CString::MakeUpper()
{
  std::transform(m_texto.begin(), m_texto.end(), m_texto.begin(), MaiusculaAscii);
}

void CString::MakeLower()
{
  std::transform(m_texto.begin(), m_texto.end(), m_texto.begin(), MinusculaAscii);
}

void CString::MakeReverse()
{
  std::reverse(m_texto.begin(), m_texto.end());
}

int CString::Replace(char antigo, char novo)
{
  int trocas = 0;
  for (char& c : m_texto) {
    if (c == antigo) {
      c = novo;
      ++trocas;
    }
  }
  return trocas;
}

int CString::Replace(const char* antigo, const char* novo)
{
  const std::string_view procurado = Vista(antigo);
  const std::string_view substituto = Vista(novo);
  // An empty pattern would match at inicio without moving it forward, and the loop would never
  // end.
  if (procurado.empty())
    return 0;
  std::string resultado;
  int trocas = 0;
  std::size_t inicio = 0;
  // Copies the stretch before each match, then the substitute, and resumes after the match, so
  // inserted text is not searched again. "a-b-c" with "-" to "+-" builds "a+-", then "a+-b+-", and
  // the tail "c" completes it; trocas is 2. Building apart from m_texto also keeps both views
  // valid if they point into this string.
  for (std::size_t achado; (achado = m_texto.find(procurado, inicio)) != std::string::npos; inicio = achado + procurado.size()) {
    resultado.append(m_texto, inicio, achado - inicio).append(substituto);
    ++trocas;
  }
  if (trocas > 0)
    m_texto = resultado.append(m_texto, inicio);
  return trocas;
}

int CString::Remove(char c)
{
  const std::size_t antes = m_texto.size();
  m_texto.erase(std::remove(m_texto.begin(), m_texto.end(), c), m_texto.end());
  return static_cast<int>(antes - m_texto.size());
}

int CString::Insert(int indice, char c)
{
  // Clamping turns a position past the end into an append, where std::string::insert would throw.
  m_texto.insert(Limita(indice, m_texto.size()), 1, c);
  return GetLength();
}

int CString::Insert(int indice, const char* texto)
{
  m_texto.insert(Limita(indice, m_texto.size()), Vista(texto));
  return GetLength();
}

int CString::Delete(int indice, int quantos)
{
  const std::size_t inicio = Limita(indice, m_texto.size());
  m_texto.erase(inicio, Limita(quantos, m_texto.size() - inicio));
  return GetLength();
}

void CString::TrimLeft()
{
  TrimLeft(kEspacos);
}

void CString::TrimLeft(char c)
{
  // If the text holds nothing but c, the search gives npos, and erase(0, npos) empties it.
  m_texto.erase(0, m_texto.find_first_not_of(c));
}

void CString::TrimLeft(const char* conjunto)
{
  m_texto.erase(0, m_texto.find_first_not_of(Vista(conjunto)));
}

void CString::TrimRight()
{
  TrimRight(kEspacos);
}

void CString::TrimRight(char c)
{
  const std::size_t ultimo = m_texto.find_last_not_of(c);
  // ultimo is the last byte to keep: "ab  " trimmed of spaces gives 1, so erasing starts at 2.
  // With npos nothing is kept and erasing starts at 0.
  m_texto.erase(ultimo == std::string::npos ? 0 : ultimo + 1);
}

void CString::TrimRight(const char* conjunto)
{
  const std::size_t ultimo = m_texto.find_last_not_of(Vista(conjunto));
  m_texto.erase(ultimo == std::string::npos ? 0 : ultimo + 1);
}

void CString::Format(const char* formato, ...)
{
  va_list argumentos;
  va_start(argumentos, formato);
  FormatV(formato, argumentos);
  va_end(argumentos);
}

void CString::FormatV(const char* formato, va_list argumentos)
{
  // Formatting finishes before the assignment, so an argument may point into this string's own
  // text.
  m_texto = formato == nullptr ? std::string() : CrtFormatV(formato, argumentos);
}

char* CString::GetBuffer(int minimo)
{
  const std::size_t tamanho = minimo < 0 ? 0 : static_cast<std::size_t>(minimo);
  // Grows but does not shrink, and fills with zeros so that ReleaseBuffer(-1) finds an end after a
  // short write. Growing may move the storage, which invalidates pointers taken earlier.
  if (m_texto.size() < tamanho)
    m_texto.resize(tamanho, '\0');
  return m_texto.data();
}

char* CString::GetBufferSetLength(int tamanho)
{
  m_texto.resize(tamanho < 0 ? 0 : static_cast<std::size_t>(tamanho), '\0');
  return m_texto.data();
}

void CString::ReleaseBuffer(int novoTamanho)
{
  // The search for the terminator is bounded by the size, so a buffer filled without one keeps its
  // whole length. After GetBuffer(10), writing "hello" with its terminator and releasing with -1
  // leaves 5 bytes.
  const std::size_t tamanho =
      novoTamanho < 0 ? strnlen(m_texto.c_str(), m_texto.size()) : Limita(novoTamanho, m_texto.size());
  m_texto.resize(tamanho);
}

BSTR CString::AllocSysString() const
{
  const std::u16string largo = Cp1252ParaUtf16(m_texto);
  // Passing the length keeps zero characters inside the text. SysAllocStringLen copies, so largo
  // may go out of scope afterwards.
  return SysAllocStringLen(largo.data(), static_cast<UINT>(largo.size()));
}

BSTR CString::SetSysString(BSTR* destino) const
{
  if (destino == nullptr)
    return nullptr;
  // *destino must hold null or a valid BSTR, because it is freed whatever it contains. The new
  // text comes from m_texto, so freeing first loses nothing.
  SysFreeString(*destino);
  *destino = AllocSysString();
  return *destino;
}
