/*
 * Keeps the window text equal to the mask filled with the accepted characters. A key press is
 * worked out on the bare places, not on the text: Substitui takes the fixed characters away,
 * changes the places under the selection, checks the new ones and has Mostra format and write the
 * result. Text set by the program meets the same rules in WindowProc, so both ways end in Lugares
 * and Formata.
 */
#include "ferulon/CQVEditMascara.h"

#include <algorithm>
#include <cctype>

#include "ferulon/DigitosDocumento.h"

namespace {

constexpr char LUGAR = '1';
constexpr std::size_t BASE_CNPJ = 12;

}  // namespace

BEGIN_MESSAGE_MAP(CQVEditMascara, CTecladoEdit)
  ON_WM_CHAR()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CQVEditMascara::SetMascara(LPCSTR mascara, int verificacao)
{
  // Read before m_mascara changes, because the old mask decides how the text shown is taken apart.
  const CString atual = GetTextoSemMascara();
  m_mascara = mascara != nullptr ? mascara : "";
  m_verificacao = verificacao;
  if (m_hWnd != nullptr) SetWindowText(atual);
}

CString CQVEditMascara::GetTextoSemMascara() const
{
  if (m_hWnd == nullptr) return CString();
  CString texto;
  GetWindowText(texto);
  return m_mascara.empty() ? texto : CString(Lugares(texto.Texto()));
}

BOOL CQVEditMascara::MascaraValida() const
{
  const std::string lugares = GetTextoSemMascara().Texto();
  // Without a mask there are no places, so no text passes.
  if (lugares.empty() || lugares.size() != QuantidadeLugares()) return FALSE;
  switch (m_verificacao) {
    case VERIFICA_CPF: return CPFValido(lugares) ? TRUE : FALSE;
    case VERIFICA_CNPJ: return CNPJValido(lugares) ? TRUE : FALSE;
    default: return TRUE;
  }
}

LRESULT CQVEditMascara::WindowProc(UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  // With no mask, or a null text, the message goes on unchanged.
  if (mensagem != WM_SETTEXT || m_mascara.empty() || lParam == 0) return CTecladoEdit::WindowProc(mensagem, wParam, lParam);
  const std::string formatado = Formata(Lugares(reinterpret_cast<const char*>(lParam)));
  return CTecladoEdit::WindowProc(mensagem, wParam, reinterpret_cast<LPARAM>(formatado.c_str()));
}

void CQVEditMascara::OnChar(UINT caractere, UINT repeticoes, UINT flags)
{
  if (m_mascara.empty() || (GetStyle() & ES_READONLY) != 0) {
    CTecladoEdit::OnChar(caractere, repeticoes, flags);
    return;
  }
  const auto digitado = static_cast<char>(caractere);
  // Backspace arrives as a character and takes the place before the caret, stepping over fixed
  // ones. Other control characters are dropped here.
  if (digitado == '\b') Substitui("", 1, 0);
  else if (static_cast<unsigned char>(digitado) >= 0x20) Substitui(std::string(1, digitado), 0, 0);
}

void CQVEditMascara::OnKeyDown(UINT tecla, UINT repeticoes, UINT flags)
{
  // Delete produces no WM_CHAR, so it has to be caught as a key.
  if (tecla != VK_DELETE || m_mascara.empty() || (GetStyle() & ES_READONLY) != 0) {
    CTecladoEdit::OnKeyDown(tecla, repeticoes, flags);
    return;
  }
  Substitui("", 0, 1);
}

char CQVEditMascara::NoLugar(char caractere, std::size_t lugar) const
{
  const auto c = static_cast<unsigned char>(caractere);
  if (std::isdigit(c)) return caractere;
  // Only the first twelve places take letters; the two check digits stay numeric. The 0x80 limit
  // keeps out accented letters, which isalpha may accept in some locales.
  if (m_verificacao == VERIFICA_CNPJ && lugar < BASE_CNPJ && std::isalpha(c) && c < 0x80)
    return static_cast<char>(std::toupper(c));
  return 0;
}

std::string CQVEditMascara::Lugares(const std::string& texto) const
{
  std::string lugares;
  for (const char c : texto) {
    if (lugares.size() == QuantidadeLugares()) break;
    // A refused character uses up no place; the next one is tried for the same place.
    if (const char aceito = NoLugar(c, lugares.size())) lugares += aceito;
  }
  return lugares;
}

std::string CQVEditMascara::Formata(const std::string& lugares) const
{
  std::string texto;
  std::size_t usados = 0;
  for (const char m : m_mascara) {
    // Stops before the fixed characters that follow the last filled place: in "111.111.111-11",
    // "111" stays "111" and "1114" becomes "111.4".
    if (usados == lugares.size()) break;
    texto += m == LUGAR ? lugares[usados++] : m;
  }
  return texto;
}

std::size_t CQVEditMascara::LugaresAntes(int posicao) const
{
  // Text and mask positions match one to one, so the mask alone gives the count: position 5 has 4
  // places before it.
  const auto fim = m_mascara.begin() + std::clamp<std::ptrdiff_t>(posicao, 0, static_cast<std::ptrdiff_t>(m_mascara.size()));
  return static_cast<std::size_t>(std::count(m_mascara.begin(), fim, LUGAR));
}

std::size_t CQVEditMascara::QuantidadeLugares() const
{
  return static_cast<std::size_t>(std::count(m_mascara.begin(), m_mascara.end(), LUGAR));
}

void CQVEditMascara::Mostra(const std::string& lugares, std::size_t cursor)
{
  const std::string texto = Formata(lugares);
  SetWindowText(texto.c_str());
  // The caret goes past the `cursor`-th place and the fixed characters after it.
  std::size_t posicao = 0;
  // With "111.4" shown and cursor 3, the caret passes the '.' and stops at 4.
  for (std::size_t vistos = 0; posicao < texto.size() && (vistos < cursor || m_mascara[posicao] != LUGAR); ++posicao)
    vistos += m_mascara[posicao] == LUGAR ? 1 : 0;
  SetSel(static_cast<int>(posicao), static_cast<int>(posicao));
}

void CQVEditMascara::Substitui(const std::string& novo, std::size_t antes, std::size_t depois)
{
  int inicio = 0, fim = 0;
  GetSel(inicio, fim);
  const std::string atual = GetTextoSemMascara().Texto();
  std::size_t de = std::min(LugaresAntes(std::min(inicio, fim)), atual.size());
  std::size_t ate = std::min(LugaresAntes(std::max(inicio, fim)), atual.size());
  // True also when the selection covers fixed characters only. The min keeps the unsigned `de`
  // from going below 0.
  if (de == ate) {
    de -= std::min(de, antes);
    ate = std::min(atual.size(), ate + depois);
  }
  std::string lugares = atual.substr(0, de) + novo + atual.substr(ate);
  // Returning before Mostra leaves text and caret as they were, here and for a refused character
  // below.
  if (lugares.size() > QuantidadeLugares()) return;
  for (std::size_t i = de; i < de + novo.size(); ++i) {
    const char aceito = NoLugar(lugares[i], i);
    if (aceito == 0) return;
    lugares[i] = aceito;
  }
  Mostra(lugares, de + novo.size());
}
