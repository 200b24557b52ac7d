/*
 * Holds a history's text beside the complement in the edit, and judges whether a '*' in that text
 * still lacks its value.
 */
#include "ferulon/CComplementoBase.h"

namespace {

// A lone line break is no complement.
bool Vazio(const CString& complemento)
{
  return complemento.IsEmpty() || complemento == "\n" || complemento == "\r" || complemento == "\r\n";
}

}  // namespace

void CComplementoBase::SetComplemento(const char* historico, const char* complemento)
{
  // A null history becomes empty text, has no '*', and so needs no complement.
  m_historico = historico != nullptr ? historico : "";
  SetWindowText(complemento != nullptr ? complemento : "");
}

void CComplementoBase::GetComplemento(CString& historico, CString& complemento) const
{
  historico = m_historico;
  GetWindowText(complemento);
}

BOOL CComplementoBase::EstadoOk() const
{
  CString complemento;
  GetWindowText(complemento);
  // "Pagamento de *" with a lone line break gives FALSE.
  return m_historico.Find('*') < 0 || !Vazio(complemento) ? TRUE : FALSE;
}
