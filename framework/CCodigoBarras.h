// One collection code in its three forms: the bar code, the digitable line
// and the packed 24 bytes stored with titles and settlements. Three kinds:
//   0  bank collection bill: 44-digit bar code, 47-digit line;
//   1  utility bill: 44-digit bar code, 48-digit line (four blocks of 11
//      digits, each followed by its check digit);
//   2  cheque magnetic band (CMC7): the 30 band digits, held as a line of 47
//      characters with delimiters ("." when built from the digits).
// Positions are 1-based. The codec reports nothing: a code that fails its
// check digits is still stored, split and formatted; Valida (or the result
// of loading) tells the caller.
//
//   CCodigoBarras codigo(TIPO_BOLETO);
//   if (codigo.SetTexto(linhaDigitada, ORIGEM_LINHA)) {
//     CString barras = codigo.GetTexto(false);
//     WORD vencimento = codigo.GetVencimento();
//   }
#pragma once

#include "com/OleAuto.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

constexpr int TIPO_BOLETO = 0;
constexpr int TIPO_ARRECADACAO = 1;
constexpr int TIPO_CMC7 = 2;

// Origins of a loaded text: the bar code, or any other value for the line.
constexpr int ORIGEM_BARRAS = 0;
constexpr int ORIGEM_LINHA = 1;

constexpr int TAMANHO_CODIGO_COMPACTADO = 24;
// The longest text the codec takes: a utility bill's line.
constexpr int TAMANHO_MAXIMO_CODIGO = 48;

// The line or bar code as a fixed record: at most 48 characters and a
// terminator, the rest zero.
struct REG_TEXTO_CODIGO_BARRAS {
  char szCodigo[50];
};

class CCodigoBarras {
public:
  // An empty code of the kind (SetTipo).
  explicit CCodigoBarras(int tipo);
  // Sets the kind and, for kinds 0 to 2, loads the text (SetTexto, without
  // the whole-band flag).
  CCodigoBarras(const char* texto, int origem, int tipo);
  virtual ~CCodigoBarras() = default;

  // Back to the templates: bar code of 44 "0", line of 47 "0", packed code
  // zero. Kinds 0 to 2 set the group widths and the kind; another kind
  // leaves both as they were (a new codec starts as kind 0).
  void SetTipo(int tipo);
  int GetTipo() const { return m_tipo; }

  // Loads a typed text: for kinds 0 and 1 a bar code (origin 0) or a line
  // (any other origin); for kind 2 the 30 band digits, or with `bandaInteira`
  // a whole typed band line. An empty text empties the code. A text longer
  // than 48 characters is refused: the code is emptied and the result is
  // false. Otherwise the result of Valida.
  bool SetTexto(const char* texto, int origem, bool bandaInteira = false);
  bool SetTexto(const CString& texto, int origem, bool bandaInteira = false);
  // Loads the 24 packed bytes; all zero empties the code. A bar code that
  // fails the checks of kind 0 or 1 switches the codec to the other of the
  // two.
  void SetCodigo(const BYTE* compactado);
  // Writes one group of the line (1-8, 1-9 for a band), cut to its width or
  // filled with "0" on the right (a bill's group 8 on the left). A bill's
  // group 8 rebuilds the bar code, a band's groups 6 and 9 pack the code:
  // those answer Valida, the others true. A band's bar code always follows
  // its line. A group out of range changes nothing: true.
  bool SetCampo(int grupo, const char* texto);
  // Direction 0: bar code to line; 1: line to bar code. Stores and returns
  // the result (a band's text is returned unchanged and nothing is stored).
  CString Converte(const char* texto, int direcao);

  // The group of the line; empty out of range or for an empty line.
  CString GetCampo(int grupo) const;
  // The line formatted by kind; empty for an empty line. Only a band tells
  // apart `comDelimitadores`.
  CString Formata(bool comDelimitadores) const;
  bool Valida() const;
  // The line when `linha`, else the bar code.
  CString GetTexto(bool linha) const;
  REG_TEXTO_CODIGO_BARRAS GetCodigo(bool linha) const;
  const BYTE* GetCodigoCompactado() const { return m_compactado; }

  // Parts of the code by kind; empty (or 0) for a kind without them and when
  // the text they read is empty.
  CString GetBanco() const;
  // Kind 0: the currency code; kind 1: the value identifier.
  CString GetMoeda() const;
  CString GetFatorVencimento() const;
  // Kind 0: the compact due date of the factor, in the factor's cycle
  // nearest to today; 0 for no factor ("0000" or empty) or a date outside
  // the compact-date window.
  WORD GetVencimento() const;
  CString GetValorTexto() const;
  // The value digits read as cents.
  CY GetValor() const;
  CString GetCampoLivre() const;
  CString GetAgencia() const;
  CString GetNumeroCheque() const;
  CString GetConta(bool comDigito) const;
  CString GetDigitoConta() const;

private:
  void Esvazia();
  void Compacta();
  // Line positions of a group: first position and width.
  int InicioCampo(int grupo) const;
  int UltimoCampo() const;
  bool ValidaBoleto() const;
  bool ValidaArrecadacao() const;
  bool ValidaCMC7() const;
  CString DeCodigoBarras(const CString& barras) const;
  CString DeLinha(const CString& linha) const;

  BYTE m_compactado[TAMANHO_CODIGO_COMPACTADO] = {};
  CString m_barras;
  CString m_linha;
  WORD m_larguras[10] = {};
  LONG m_tipo = TIPO_BOLETO;
};
