// CTecladoEdit: the suite's keyboard edit, the base of its typed-value
// edits. Each printable character typed is looked at before the edit takes
// it: the derived class may consume it (TrataCaractere), turn it into
// another (TrocaCaractere) and judge the text the edit would then hold
// (AceitaTexto); a refused character leaves the text and the selection as
// they were. Control characters (Backspace) and read-only edits keep the
// edit's own handling.
//
//   class CEditDigitos : public CTecladoEdit {
//     bool AceitaTexto(const CString& texto) const override { return SoDigitos(texto); }
//   };
#pragma once

#include "mfc/CEdit.h"
#include "mfc/MapaMensagens.h"

class CTecladoEdit : public CEdit {
protected:
  // True when the character was a command to the edit and is not typed.
  virtual bool TrataCaractere(char) { return false; }
  virtual char TrocaCaractere(char caractere) const { return caractere; }
  virtual bool AceitaTexto(const CString&) const { return true; }

  // The text with the selection replaced by `inserido`.
  CString TextoComInsercao(const CString& inserido) const;
  bool TemFoco() const;

  void OnChar(UINT caractere, UINT repeticoes, UINT flags);

  DECLARE_MESSAGE_MAP()
};
