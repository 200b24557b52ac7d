// CComplementoBase: the edit of a history's complement. The host gives it
// the chosen history's text (where each '*' marks a value the complement
// fills; "*" alone when no history is chosen: the complement is the whole
// history) and the complement, which the user then edits.
//
//   m_complemento.SetComplemento(m_historico.GetNome(), "");
//   CString historico, complemento;
//   m_complemento.GetComplemento(historico, complemento);
#pragma once

#include "ferulon/CQVEditPQ.h"

class CComplementoBase : public CQVEditPQ {
public:
  void SetComplemento(const char* historico, const char* complemento);
  // The history's text and the complement as the field holds it.
  void GetComplemento(CString& historico, CString& complemento) const;
  // False when the history has a value to fill and the complement is empty.
  BOOL EstadoOk() const;

private:
  CString m_historico = "*";
};
