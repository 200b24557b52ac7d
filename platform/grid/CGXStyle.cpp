/*
 * Keeps a cell's value as text whatever type it was set from, and merges styles attribute by
 * attribute. The number setters format the text and mark the type numeric; GetLongValue parses
 * that text again. ChangeStyle relies on empty optionals to tell "not set" from a default.
 */
#include "grid/CGXStyle.h"

#include <cstdio>
#include <cstdlib>

CGXStyle& CGXStyle::SetValue(const char* valor)
{
  m_valor = CString(valor);
  return *this;
}

CGXStyle& CGXStyle::SetValue(LONG valor)
{
  char texto[16];
  std::snprintf(texto, sizeof texto, "%d", valor);
  m_valor = CString(texto);
  m_tipo = GX_VT_NUMERIC;
  return *this;
}

CGXStyle& CGXStyle::SetValue(double valor)
{
  char texto[40];
  // Fifteen significant digits hide binary rounding: 0.1 becomes "0.1", not a long tail of digits.
  std::snprintf(texto, sizeof texto, "%.15g", valor);
  m_valor = CString(texto);
  m_tipo = GX_VT_NUMERIC;
  return *this;
}

const CString& CGXStyle::GetValue() const
{
  static const CString vazio;
  return m_valor ? *m_valor : vazio;
}

LONG CGXStyle::GetLongValue() const { return static_cast<LONG>(std::atol(GetValue())); }

CString CGXStyle::GetUserAttribute(WORD id) const
{
  const auto it = m_atributos.find(id);
  return it == m_atributos.end() ? CString() : it->second;
}

void CGXStyle::ChangeStyle(const CGXStyle& outro, GXModifyType como)
{
  if (como == GXModifyType::gxCopy) {
    *this = outro;
    return;
  }
  const bool sobrepor = como == GXModifyType::gxOverride;
  // With this text blue and the other's red, gxOverride gives red and gxApplyNew keeps blue; an
  // unset colour in the other changes nothing in either mode.
  const auto aplica = [sobrepor](auto& meu, const auto& dele) {
    if (dele && (sobrepor || !meu)) meu = dele;
  };
  aplica(m_valor, outro.m_valor);
  aplica(m_tipo, outro.m_tipo);
  aplica(m_controle, outro.m_controle);
  aplica(m_corTexto, outro.m_corTexto);
  aplica(m_fundo, outro.m_fundo);
  aplica(m_somenteLeitura, outro.m_somenteLeitura);
  aplica(m_habilitada, outro.m_habilitada);
  aplica(m_alinhamento, outro.m_alinhamento);
  for (const auto& [id, valor] : outro.m_atributos)
    if (sobrepor || m_atributos.count(id) == 0) m_atributos[id] = valor;
}
