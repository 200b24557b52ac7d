/*
 * Shows and reads a CY amount as text, in a plain form with the focus and a formatted one without
 * it. The window text is the only store of the amount: each change of focus reads it with GetValor
 * and writes it back in the other form, while an empty text stays empty. The overrides for typing
 * decide which characters and texts are allowed.
 */
#include "ferulon/CQVEditValor.h"

#include <algorithm>
#include <cmath>

#include "ferulon/TextoValor.h"

namespace {

constexpr int CASAS_CY = 4;

bool EhDigito(char c) { return c >= '0' && c <= '9'; }

// The decimals that carry a digit other than 0 (0 to 4).
int CasasUsadas(CY valor)
{
  int casas = CASAS_CY;
  // A CY counts ten-thousandths, so 1,23 is 12300: two zeros drop off and 2 decimals remain. For 0
  // the loop ends at no decimals.
  for (LONGLONG resto = valor.int64; casas > 0 && resto % 10 == 0; resto /= 10) --casas;
  return casas;
}

}  // namespace

BEGIN_MESSAGE_MAP(CQVEditValor, CTecladoEdit)
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CQVEditValor::SetValor(CY valor) { MostraValor(valor, TemFoco()); }

void CQVEditValor::SetValor(WORD valor)
{
  CY convertido{};
  VarCyFromR8(valor / std::pow(10.0, m_decimais), &convertido);
  SetValor(convertido);
}

CY CQVEditValor::GetValor() const
{
  CString texto;
  GetWindowText(texto);
  return ValorDoCampo(texto, m_decimais);
}

void CQVEditValor::SetDecimais(int decimais)
{
  m_decimais = decimais;
  if (m_hWnd == nullptr || GetWindowTextLength() == 0) return;
  CString texto;
  GetWindowText(texto);
  SetWindowText(TextoComCasas(texto, decimais));
  if (TemFoco()) SetSel(0, -1);
}

bool CQVEditValor::TrataCaractere(char caractere)
{
  if (caractere != '%' || !m_trocaModo) return false;
  // Only the flag changes; the number in the text stays.
  m_percentual = !m_percentual;
  return true;
}

char CQVEditValor::TrocaCaractere(char caractere) const { return caractere == ':' ? ',' : caractere; }

bool CQVEditValor::AceitaTexto(const CString& texto) const
{
  const std::string& t = texto.Texto();
  // Without a comma this is npos, so every digit counts as an integer digit.
  const std::size_t virgula = t.find(',');
  int inteiros = 0;
  int casas = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    const bool antesDaVirgula = i < virgula;
    if (EhDigito(c)) {
      (antesDaVirgula ? inteiros : casas) += 1;
    } else if (c == '-') {
      if (!m_podeNegativo || i != 0) return false;
    } else if (c == ',') {
      // Refuses a second comma, and the first one too when no decimals may be typed.
      if (i != virgula || MaximoCasasDigitadas() == 0) return false;
    } else if (c != '.' || !antesDaVirgula) {
      return false;
    }
  }
  return inteiros <= m_inteiros && casas <= MaximoCasasDigitadas();
}

void CQVEditValor::OnSetFocus(CWnd* anterior)
{
  CTecladoEdit::OnSetFocus(anterior);
  if (GetWindowTextLength() > 0) MostraValor(GetValor(), true);
}

void CQVEditValor::OnKillFocus(CWnd* proxima)
{
  if (GetWindowTextLength() > 0) MostraValor(GetValor(), false);
  CTecladoEdit::OnKillFocus(proxima);
}

int CQVEditValor::CasasParaMostrar(CY valor) const
{
  // With 2 decimals and excess allowed, 1,2345 shows four decimals and 1,5 still shows two.
  return m_excederDecimais ? std::max(m_decimais, CasasUsadas(valor)) : m_decimais;
}

int CQVEditValor::MaximoCasasDigitadas() const { return m_excederDecimais ? std::max(m_decimais, CASAS_CY) : m_decimais; }

void CQVEditValor::MostraValor(CY valor, bool comFoco)
{
  SetWindowText(TextoDoCampoValor(valor, CasasParaMostrar(valor), comFoco));
  if (comFoco) SetSel(0, -1);
}
