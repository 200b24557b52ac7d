// CStringEx: a CString with the text operations the e-mail client and the
// MIME composer use (search from the end, counting, splitting, prefix and
// suffix tests, trimming, filtering, formatted appends).
//
//   CStringEx resposta("250-STARTTLS");
//   if (resposta.ComecaCom("250")) ...
//   CArray<CStringEx, const CStringEx&> pecas;
//   CStringEx("a;;b").Separa(';', TRUE, pecas);       // "a", "b"
#pragma once

#include "mfc/CArray.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CStringEx : public CString {
public:
  CStringEx() = default;
  CStringEx(const CString& texto) : CString(texto) {}
  CStringEx(char c, int repeticoes) : CString(c, repeticoes) {}
  CStringEx(const char* texto) : CString(texto) {}
  CStringEx(const OLECHAR* texto) : CString(texto) {}
  CStringEx(const char* texto, int tamanho) : CString(texto, tamanho) {}
  CStringEx& operator=(const CString& texto) {
    CString::operator=(texto);
    return *this;
  }

  // Index of the last occurrence, -1 when none (or the text is empty).
  int UltimaPosicao(const char* texto) const;
  // Occurrences, overlapping ones included; 0 for an empty text.
  int ContaOcorrencias(const char* texto) const;
  // Replaces the array's contents by the pieces between separators and the
  // piece after the last one; `pulaVazios` drops the empty pieces.
  void Separa(char separador, BOOL pulaVazios, CArray<CStringEx, const CStringEx&>& pecas) const;
  bool ComecaCom(const char* texto) const;
  bool TerminaCom(const char* texto) const;

  // TrimRight then TrimLeft with the same argument.
  void Trim();
  void Trim(char c);
  void Trim(const char* conjunto);

  // GetBuffer(n) then ReleaseBuffer(n); a negative length changes nothing.
  void SetTamanho(int n);
  void SemBrancosFinais();
  void SomenteDigitos();
  void SemAspas();

  void AcrescentaFormato(const char* formato, ...);
  static CStringEx Formata(const char* formato, ...);
};
