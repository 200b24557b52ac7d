/*
 * Filters typed characters before the edit stores them: OnChar consults the derived class's hooks
 * in turn, and a printable character reaches the window procedure only once accepted.
 */
#include "ferulon/CTecladoEdit.h"

#include <algorithm>

#include "mfc/ArvoreJanelas.h"

BEGIN_MESSAGE_MAP(CTecladoEdit, CEdit)
  ON_WM_CHAR()
END_MESSAGE_MAP()

CString CTecladoEdit::TextoComInsercao(const CString& inserido) const
{
  int inicio = 0, fim = 0;
  GetSel(inicio, fim);
  CString texto;
  GetWindowText(texto);
  const int de = std::min(inicio, fim);
  const int ate = std::max(inicio, fim);
  // With "12345" and the selection from 1 to 3, inserting "9" gives "1945".
  return texto.Left(de) + inserido + texto.Mid(ate);
}

bool CTecladoEdit::TemFoco() const { return m_hWnd != nullptr && FocoAtual() == m_hWnd; }

void CTecladoEdit::OnChar(UINT caractere, UINT repeticoes, UINT flags)
{
  const auto digitado = static_cast<char>(caractere);
  if (static_cast<unsigned char>(digitado) < 0x20 || (GetStyle() & ES_READONLY) != 0) {
    Default();
    return;
  }
  if (TrataCaractere(digitado)) return;
  const char aceito = TrocaCaractere(digitado);
  if (!AceitaTexto(TextoComInsercao(CString(aceito)))) return;
  // Default() would replay the original message; this call passes the replaced character.
  DefWindowProc(WM_CHAR, static_cast<unsigned char>(aceito), MAKELPARAM(static_cast<WORD>(repeticoes), static_cast<WORD>(flags)));
}
