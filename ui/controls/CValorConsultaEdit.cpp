/*
 * Keeps the amount only as the window's text: SetValor formats it there and GetValor parses it
 * back, so without a window setting shows nothing and reading gives zero.
 */
#include "ui/controls/CValorConsultaEdit.h"

#include <cmath>

#include "ui/controls/ValorCampoConsulta.h"

bool CValorConsultaEdit::TemFoco() const
{
  const CWnd* const foco = GetFocus();
  return m_hWnd != nullptr && foco != nullptr && foco->m_hWnd == m_hWnd;
}

void CValorConsultaEdit::SetDecimais(int decimais)
{
  m_decimais = decimais;
  if (m_hWnd == nullptr) return;
  const CString texto = GetText();
  if (texto.IsEmpty()) return;
  SetText(TextoComDecimais(texto, decimais));
  if (TemFoco()) SetSel(0, -1);
}

void CValorConsultaEdit::MostraValor(CY valor, bool seleciona)
{
  if (m_hWnd == nullptr) return;
  const bool comFoco = TemFoco();
  SetText(TextoDoValorCampo(valor, m_decimais, comFoco));
  if (comFoco && seleciona) SetSel(0, -1);
}

void CValorConsultaEdit::SetValor(WORD valor)
{
  double divisor = 1;
  for (int i = 0; i < m_decimais; ++i) divisor *= 10;
  CY convertido{};
  // CY counts ten-thousandths: 150 with 2 decimals is 150 / 100 * 10000 = 15000, shown as 1,50.
  // The call below is virtual, so a derived class's SetValor(CY) receives it.
  convertido.int64 = std::llround(static_cast<double>(valor) / divisor * 10000.0);
  SetValor(convertido);
}

CY CValorConsultaEdit::GetValor() const
{
  if (m_hWnd == nullptr) return CY{};
  return ValorDoTextoCampo(GetText(), m_decimais);
}

BOOL CValorConsultaEdit::Existe(CString* texto) { return texto == nullptr || TextoEhValor(*texto) ? TRUE : FALSE; }
