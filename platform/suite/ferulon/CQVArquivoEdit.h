// CQVArquivoEdit: the suite's file-name edit. It holds a path as typed;
// the file need not exist (the dialog that owns it decides what to do with
// a missing one). The kind and the filter ("Correio (*.eml)|*.eml||":
// description and pattern pairs separated by '|', ended by "||") are what
// a file chooser opened for it would take.
//
//   m_modelo.SubclassDlgItem(2538, this);
//   m_modelo.SetTipo(CQVArquivoEdit::TIPO_ARQUIVO);
//   m_modelo.SetFiltro("Correio (*.eml)|*.eml||");
#pragma once

#include "mfc/CEdit.h"

class CQVArquivoEdit : public CEdit {
public:
  // A file, existing or not.
  static constexpr int TIPO_ARQUIVO = 0;

  void SetTipo(int tipo) { m_tipo = tipo; }
  int GetTipo() const { return m_tipo; }
  void SetFiltro(LPCSTR filtro) { m_filtro = filtro != nullptr ? filtro : ""; }
  const CString& GetFiltro() const { return m_filtro; }

private:
  int m_tipo = TIPO_ARQUIVO;
  CString m_filtro;
};
