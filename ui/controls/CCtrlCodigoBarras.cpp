/*
 * Keeps one code string in step with a row of subclassed edits, each showing a slice of it.
 * SetEditInicial must succeed first, since layout and key handling do nothing without parts. A key
 * arrives through OnKeyDown before its edit reacts, so positions are computed from the old text
 * and the string is changed to match what the edit is about to do. Once the limits are filled, or
 * on SetTexto, DistribuiValor rewrites the edits from the string.
 */
#include "ui/controls/CCtrlCodigoBarras.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "framework/CCodigoBarras.h"
#include "mfc/ArvoreJanelas.h"
#include "mfc/CDC.h"
#include "mfc/Teclado.h"

namespace {

bool EhEdit(HWND janela)
{
  return janela != nullptr && JanelaExiste(janela) && ClasseDe(janela) == "Edit";
}

// The result tells whether the source had text, not whether it fitted: eight characters into a
// buffer of five copy four plus the terminator and still return true.
bool CopiaTexto(const CString& texto, char* destino, std::size_t tamanho)
{
  if (destino == nullptr || tamanho == 0) return !texto.IsEmpty();
  const std::size_t copiados = std::min(static_cast<std::size_t>(texto.GetLength()), tamanho - 1);
  std::memcpy(destino, static_cast<const char*>(texto), copiados);
  destino[copiados] = '\0';
  return !texto.IsEmpty();
}

// The digits of the text's first line, in order.
CString DigitosDaPrimeiraLinha(const char* texto)
{
  CString digitos;
  for (const char* c = texto; *c != '\0' && *c != '\r' && *c != '\n'; ++c)
    if (*c >= '0' && *c <= '9') digitos += *c;
  return digitos;
}

}  // namespace

CCtrlCodigoBarras::~CCtrlCodigoBarras() { LiberaPartes(); }

void CCtrlCodigoBarras::LiberaPartes()
{
  // The windows belong to the dialog and can outlive these objects, so each is detached before its
  // object goes.
  for (const auto& parte : m_partes)
    if (parte->m_hWnd != nullptr) parte->UnsubclassWindow();
  m_partes.clear();
}

BOOL CCtrlCodigoBarras::SetEditInicial(CWnd* pai, UINT idPrimeiro, int quantidade, const int* limites)
{
  HWND primeiro = nullptr;
  if (pai != nullptr) pai->GetDlgItem(static_cast<int>(idPrimeiro), &primeiro);
  return SetEditInicial(pai, primeiro, quantidade, limites);
}

int CCtrlCodigoBarras::SetEditInicial(CWnd* pai, HWND primeiro, int quantidade, const int* limites)
{
  LiberaPartes();
  if (quantidade < 1) return 0;
  HWND janela = primeiro;
  for (int i = 0; i < quantidade; ++i) {
    if (!EhEdit(janela)) {
      LiberaPartes();
      return 0;
    }
    auto parte = std::make_unique<CEditCodigoBarras>();
    parte->SubclassWindow(janela);
    parte->SetCtrlCodigoBarras(this);
    if (limites != nullptr) parte->LimitText(limites[i]);
    // The next sibling window becomes the next part, so no other control may stand between the
    // edits; EhEdit stops at the first one that does, and the parts already taken are released.
    const CWnd* proxima = parte->GetWindow(GW_HWNDNEXT);
    janela = proxima != nullptr ? proxima->m_hWnd : nullptr;
    m_partes.push_back(std::move(parte));
  }
  m_limites.assign(limites != nullptr ? limites : nullptr, limites != nullptr ? limites + quantidade : nullptr);
  m_pai = pai;
  m_codigo.Empty();
  m_avancou = false;
  return 1;
}

void CCtrlCodigoBarras::SetLeiauteBarras(UINT tipo, int reposiciona)
{
  if (m_partes.empty()) return;
  if (reposiciona != 0 && !m_limites.empty()) {
    TEXTMETRIC metricas;
    CClientDC dc(m_partes.front().get());
    dc.GetTextMetrics(&metricas);
    int esquerda = 0;
    for (std::size_t i = 0; i < m_partes.size(); ++i) {
      CEditCodigoBarras& parte = *m_partes[i];
      CRect retangulo;
      parte.GetWindowRect(&retangulo);
      parte.GetParent()->ScreenToClient(&retangulo);
      if (i == 0) esquerda = retangulo.left;
      // With limit 5 and an average width of 6, a part is (5 + 1) * 6 = 36 pixels wide and the
      // next one starts 39 pixels further right.
      const int largura = (m_limites[i] + 1) * metricas.tmAveCharWidth;
      parte.SetWindowPos(nullptr, esquerda, retangulo.top, largura, retangulo.Height(), SWP_NOZORDER);
      esquerda += largura + ESPACO_PARTES;
    }
  }
  m_tipo = static_cast<int>(tipo);
}

void CCtrlCodigoBarras::SetTexto(const char* texto)
{
  m_codigo = texto != nullptr ? texto : "";
  DistribuiValor();
}

CString CCtrlCodigoBarras::GetTexto(bool formatado) const
{
  if (!formatado) return m_codigo;
  return CCodigoBarras(m_codigo, ORIGEM_LINHA, m_tipo).Formata(false);
}

bool CCtrlCodigoBarras::GetTexto(char* destino, std::size_t tamanho, bool formatado) const
{
  CopiaTexto(GetTexto(formatado), destino, tamanho);
  return !m_codigo.IsEmpty();
}

bool CCtrlCodigoBarras::GetCodigo(char* destino, std::size_t tamanho) const { return CopiaTexto(m_codigo, destino, tamanho); }

void CCtrlCodigoBarras::DistribuiValor()
{
  const CCodigoBarras codigo(m_codigo, ORIGEM_LINHA, m_tipo);
  for (std::size_t i = 0; i < m_partes.size(); ++i) {
    // For CMC7 the parts take the even groups: parts 0, 1 and 2 show groups 2, 4 and 6. Other
    // kinds map part 0 to group 1, and so on.
    const int grupo = m_tipo == TIPO_CMC7 ? 2 * static_cast<int>(i + 1) : static_cast<int>(i + 1);
    MostraNaParte(i, codigo.GetCampo(grupo));
  }
}

void CCtrlCodigoBarras::MostraNaParte(std::size_t indice, const CString& texto)
{
  CString atual;
  m_partes[indice]->GetWindowText(atual);
  if (atual != texto) m_partes[indice]->SetWindowText(texto);
}

void CCtrlCodigoBarras::EspalhaPelosLimites(int cursor)
{
  int inicio = 0;
  CEditCodigoBarras* comCursor = nullptr;
  int posicaoNaParte = 0;
  for (std::size_t i = 0; i < m_partes.size(); ++i) {
    MostraNaParte(i, m_codigo.Mid(inicio, m_limites[i]));
    // The strict comparison puts a caret that falls on a boundary at the start of the next part:
    // with limits 5, 5, 5, cursor 5 lands in part 1 at 0 and cursor 12 in part 2 at 2.
    if (comCursor == nullptr && cursor < inicio + m_limites[i]) {
      comCursor = m_partes[i].get();
      posicaoNaParte = cursor - inicio;
    }
    inicio += m_limites[i];
  }
  if (comCursor == nullptr) return;
  comCursor->SetFocus();
  comCursor->SetSel(posicaoNaParte, posicaoNaParte);
}

int CCtrlCodigoBarras::IndiceDe(const CEditCodigoBarras* parte) const
{
  const auto achada = std::find_if(m_partes.begin(), m_partes.end(), [parte](const auto& p) { return p.get() == parte; });
  return achada != m_partes.end() ? static_cast<int>(achada - m_partes.begin()) : -1;
}

// Counts what the parts hold now, not their limits: "12345" and "67" in the first two put part 2
// at offset 7, not 10.
int CCtrlCodigoBarras::Deslocamento(int indice) const
{
  int deslocamento = 0;
  for (int i = 0; i < indice; ++i) deslocamento += m_partes[static_cast<std::size_t>(i)]->GetWindowTextLength();
  return deslocamento;
}

// The -1 for a row without limits equals no code length, so typing there does not move the focus
// on.
int CCtrlCodigoBarras::SomaLimites(int indice) const
{
  if (m_limites.empty()) return -1;
  return std::accumulate(m_limites.begin(), m_limites.begin() + indice + 1, 0);
}

void CCtrlCodigoBarras::MoveFoco(CWnd* apos, bool anterior)
{
  if (m_pai == nullptr) return;
  if (CWnd* destino = m_pai->GetNextDlgTabItem(apos, anterior ? TRUE : FALSE)) destino->SetFocus();
}

void CCtrlCodigoBarras::OnKeyDown(CEditCodigoBarras* parte, UINT tecla)
{
  const int indice = IndiceDe(parte);
  if (indice < 0) return;
  if (tecla == VK_TAB) {
    // After an automatic advance this Tab only clears the flag. Otherwise Tab in an empty part
    // starts from the last part and so skips the rest of the row, while Shift+Tab steps back from
    // this one.
    if (!m_avancou && parte->GetWindowTextLength() == 0) {
      if ((GetKeyState(VK_SHIFT) & 0x8000) != 0)
        MoveFoco(parte, true);
      else
        MoveFoco(m_partes.back().get(), false);
    }
    m_avancou = false;
  } else if (tecla == VK_DELETE || tecla == VK_BACK) {
    ApagaNaParte(indice, *parte, tecla == VK_BACK);
  } else if (tecla >= '0' && tecla <= '9') {
    DigitaNaParte(indice, *parte, static_cast<char>(tecla));
  }
}

void CCtrlCodigoBarras::ApagaNaParte(int indice, CEditCodigoBarras& parte, bool retrocesso)
{
  const int tamanho = parte.GetWindowTextLength();
  int inicio = 0, fim = 0;
  parte.GetSel(inicio, fim);
  // Without a selection only what the part itself deletes goes: nothing
  // before its first character or after its last.
  int posicao = inicio;
  int quantos = fim - inicio;
  if (quantos == 0) {
    // In "123" with the caret at 2, Backspace removes index 1 and Delete index 2. At the matching
    // end of the text the index falls outside it and the code stays as it is.
    posicao = retrocesso ? inicio - 1 : inicio;
    quantos = posicao >= 0 && posicao < tamanho ? 1 : 0;
  }
  if (quantos > 0) m_codigo.Delete(Deslocamento(indice) + posicao, quantos);
  if (retrocesso && tamanho == 0 && indice > 0) MoveFoco(&parte, true);
}

void CCtrlCodigoBarras::DigitaNaParte(int indice, CEditCodigoBarras& parte, char digito)
{
  int inicio = 0, fim = 0;
  parte.GetSel(inicio, fim);
  // A full part takes no more digits, nor does the code.
  const int limite = m_limites.empty() ? -1 : m_limites[static_cast<std::size_t>(indice)];
  // A selection is about to be replaced, so a full part still accepts a digit typed over one.
  if (inicio == fim && limite >= 0 && parte.GetWindowTextLength() >= limite) return;
  const int deslocamento = Deslocamento(indice);
  if (fim > inicio) m_codigo.Delete(deslocamento + inicio, fim - inicio);
  m_codigo.Insert(deslocamento + inicio, digito);
  // The length of the whole code decides, not this part's text: with limits 5, 5, 5, the tenth
  // digit, typed in part 1 after a full part 0, gives 10 = 5 + 5 and the focus moves on.
  if (m_codigo.GetLength() != SomaLimites(indice)) return;
  if (indice == static_cast<int>(m_partes.size()) - 1) DistribuiValor();
  m_avancou = true;
  MoveFoco(&parte, false);
}

void CCtrlCodigoBarras::Cola(CEditCodigoBarras* parte, const char* texto)
{
  const int indice = IndiceDe(parte);
  if (indice < 0 || texto == nullptr) return;
  const CString digitos = DigitosDaPrimeiraLinha(texto);
  if (digitos.IsEmpty()) return;
  int inicio = 0, fim = 0;
  parte->GetSel(inicio, fim);
  const int posicao = Deslocamento(indice) + inicio;
  if (fim > inicio) m_codigo.Delete(posicao, fim - inicio);
  m_codigo.Insert(posicao, digitos);
  if (m_limites.empty()) {
    DistribuiValor();
    return;
  }
  const int total = SomaLimites(static_cast<int>(m_partes.size()) - 1);
  // With limits adding up to 47, a code of 20 digits is only sliced by the limits, while one of 47
  // or more is cut to 47 and split through the codec.
  if (m_codigo.GetLength() < total) {
    EspalhaPelosLimites(posicao + digitos.GetLength());
    return;
  }
  m_codigo = m_codigo.Left(total);
  DistribuiValor();
  m_avancou = true;
  MoveFoco(m_partes.back().get(), false);
}
