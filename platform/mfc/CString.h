// CString: the class library's byte string, holding Windows-1252 text.
//
// Value semantics over std::string. Format follows the Windows runtime
// (see win32/Crt.h). Upper and lower casing touch ASCII letters only, as the
// catalogue names compared across processes require.
//
//   CString nome("Sábado");          // 6 bytes in CP1252
//   nome.Format("%s-%I64u", "x", v);
#pragma once

#include <compare>
#include <cstdarg>
#include <string>
#include <string_view>

#include "com/OleAuto.h"
#include "win32/WinTypes.h"

class CString {
public:
  CString() = default;
  CString(const char* texto);                  // null gives the empty text
  CString(const char* texto, int tamanho);      // at most `tamanho` bytes
  CString(char c, int repeticoes = 1);
  CString(const OLECHAR* texto);               // UTF-16 → CP1252; null gives empty
  explicit CString(std::string_view texto);
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(const char* texto);
  CString& operator=(char c);
  CString& operator=(const OLECHAR* texto);

  int GetLength() const { return static_cast<int>(m_texto.size()); }
  bool IsEmpty() const { return m_texto.empty(); }
  void Empty() { m_texto.clear(); }

  // Outside 0..GetLength()-1, GetAt reads '\0' and SetAt throws
  // std::out_of_range: nothing past the text is read or written.
  char GetAt(int indice) const;
  void SetAt(int indice, char c);
  char operator[](int indice) const { return GetAt(indice); }
  operator const char*() const { return m_texto.c_str(); }
  const std::string& Texto() const { return m_texto; }

  CString& operator+=(const CString& outro);
  CString& operator+=(const char* texto);
  CString& operator+=(char c);
  friend CString operator+(const CString& a, const CString& b);
  friend CString operator+(const CString& a, const char* b);
  friend CString operator+(const char* a, const CString& b);
  friend CString operator+(const CString& a, char b);
  friend CString operator+(char a, const CString& b);

  // Comparisons are byte-wise (strcmp), as the class library's are under the
  // C locale.
  int Compare(const char* texto) const;
  int CompareNoCase(const char* texto) const;
  int Collate(const char* texto) const { return Compare(texto); }
  friend bool operator==(const CString& a, const CString& b) { return a.m_texto == b.m_texto; }
  friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
  friend bool operator<(const CString& a, const CString& b) { return a.m_texto < b.m_texto; }
  // The other orderings, and every comparison with a C string in either
  // order, go through these: never through the pointers of the conversion.
  friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.m_texto <=> b.m_texto; }
  friend std::strong_ordering operator<=>(const CString& a, const char* b) { return a.Compare(b) <=> 0; }

  // Negative or too large positions and counts are clamped to the text.
  CString Left(int quantos) const;
  CString Right(int quantos) const;
  CString Mid(int inicio) const;
  CString Mid(int inicio, int quantos) const;
  CString SpanIncluding(const char* conjunto) const;
  CString SpanExcluding(const char* conjunto) const;

  // Positions are 0-based; -1 when not found or the start is out of range.
  int Find(char c, int inicio = 0) const;
  int Find(const char* texto, int inicio = 0) const;
  int ReverseFind(char c) const;
  int FindOneOf(const char* conjunto) const;

  void MakeUpper();
  void MakeLower();
  void MakeReverse();
  int Replace(char antigo, char novo);
  int Replace(const char* antigo, const char* novo);
  int Remove(char c);
  int Insert(int indice, char c);
  int Insert(int indice, const char* texto);
  int Delete(int indice, int quantos = 1);

  // Without an argument: white space (' ', '\t', '\n', '\r', '\v', '\f').
  void TrimLeft();
  void TrimLeft(char c);
  void TrimLeft(const char* conjunto);
  void TrimRight();
  void TrimRight(char c);
  void TrimRight(const char* conjunto);

  void Format(const char* formato, ...);
  void FormatV(const char* formato, va_list argumentos);

  // The buffer holds at least `minimo` bytes plus a terminator and stays valid
  // until ReleaseBuffer, which takes the length (-1: up to the terminator; a
  // length past the buffer stops at its end). In between, GetLength counts
  // the whole buffer.
  char* GetBuffer(int minimo);
  char* GetBufferSetLength(int tamanho);
  void ReleaseBuffer(int novoTamanho = -1);

  // A new BSTR of the text converted from CP1252; the caller frees it.
  BSTR AllocSysString() const;
  // Frees *destino and puts a new BSTR of the text in its place.
  BSTR SetSysString(BSTR* destino) const;

private:
  std::string m_texto;
};
