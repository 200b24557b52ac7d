/*
 * Keeps a list dialog's layout in the profile and its controls in step with its size. Grava writes
 * the placements of the dialog, list and buttons, then the column order and widths, under m_secao;
 * Le reads them back by the same names and ignores a value whose size does not match.
 * AcompanhaTamanho works apart from the profile, shifting the controls by the change in window
 * size.
 */
#include "ui/titles/LeiauteDialogoLista.h"

#include <cstring>
#include <memory>
#include <vector>

#include "mfc/CWinThread.h"
#include "mfc/PosicaoJanela.h"

namespace {

struct ControleGuardado {
  UINT id;  // 0: the dialog itself
  const char* nome;
};

constexpr char DIALOGO[] = "Dialog";
constexpr char CABECALHO[] = "Cabecalho";
constexpr char COLUNAS[] = "Colunas";

// A binary value of the profile; empty when absent.
std::vector<BYTE> LeBinario(const char* secao, const char* nome)
{
  BYTE* dados = nullptr;
  UINT tamanho = 0;
  if (!AfxGetApp()->GetProfileBinary(secao, nome, &dados, &tamanho)) return {};
  // GetProfileBinary allocates the buffer with new[] and leaves it to the caller, so it is owned
  // here before the vector is built.
  const std::unique_ptr<BYTE[]> posse(dados);
  return std::vector<BYTE>(dados, dados + tamanho);
}

template <class Registro>
void GravaBinario(const char* secao, const char* nome, const Registro* registros, std::size_t quantos)
{
  AfxGetApp()->WriteProfileBinary(secao, nome, reinterpret_cast<const BYTE*>(registros),
                                  static_cast<UINT>(quantos * sizeof(Registro)));
}

// The 32-bit values of a kept value, when it holds exactly `quantos`.
std::vector<LONG> ValoresPorColuna(const std::vector<BYTE>& bytes, int quantos)
{
  // The exact size ties a kept value to the number of columns: 5 columns need 20 bytes. A value
  // kept for a list with other columns is dropped whole, not applied in part.
  if (quantos <= 0 || bytes.size() != static_cast<std::size_t>(quantos) * sizeof(LONG)) return {};
  std::vector<LONG> valores(static_cast<std::size_t>(quantos));
  std::memcpy(valores.data(), bytes.data(), bytes.size());
  return valores;
}

HWND JanelaDe(const CWnd& dialogo, UINT id) { return id == 0 ? dialogo.GetSafeHwnd() : dialogo.GetDlgItem(static_cast<int>(id))->GetSafeHwnd(); }

}  // namespace

void LeiauteDialogoLista::Le(CWnd& dialogo, CListCtrl& lista, std::span<const int> ordemPadrao) const
{
  // These names must match those in Grava letter for letter, "ButttonCancel" included, or the kept
  // placements are no longer found.
  const ControleGuardado controles[] = {{m_idLista, "ListCtrl"}, {IDOK, "ButtonOK"}, {IDCANCEL, "ButttonCancel"}};
  const std::vector<BYTE> doDialogo = LeBinario(m_secao, DIALOGO);
  if (doDialogo.size() == sizeof(WINDOWPLACEMENT)) {
    WINDOWPLACEMENT lugar;
    std::memcpy(&lugar, doDialogo.data(), sizeof lugar);
    // The dialog is placed before its controls, so that their own kept placements have the last
    // word over any move its resizing causes. Without a kept dialog placement the controls are not
    // restored either.
    SetWindowPlacement(dialogo.GetSafeHwnd(), &lugar);
    for (const ControleGuardado& controle : controles) {
      const std::vector<BYTE> bytes = LeBinario(m_secao, controle.nome);
      if (bytes.size() != sizeof(WINDOWPLACEMENT)) continue;
      std::memcpy(&lugar, bytes.data(), sizeof lugar);
      SetWindowPlacement(JanelaDe(dialogo, controle.id), &lugar);
    }
  }

  const int colunas = lista.GetColumnCount();
  const std::vector<LONG> ordem = ValoresPorColuna(LeBinario(m_secao, CABECALHO), colunas);
  if (!ordem.empty()) {
    const std::vector<int> indices(ordem.begin(), ordem.end());
    lista.SetColumnOrderArray(colunas, indices.data());
  } else if (static_cast<int>(ordemPadrao.size()) == colunas) {
    lista.SetColumnOrderArray(colunas, ordemPadrao.data());
  }
  const std::vector<LONG> larguras = ValoresPorColuna(LeBinario(m_secao, COLUNAS), colunas);
  // Widths go by column index, not by position on screen, so the order set above does not affect
  // them. Only the low 16 bits of each kept value are used.
  for (std::size_t i = 0; i < larguras.size(); ++i)
    lista.SetColumnWidth(static_cast<int>(i), static_cast<int>(larguras[i] & 0xFFFF));
}

void LeiauteDialogoLista::Grava(const CWnd& dialogo, const CListCtrl& lista) const
{
  const ControleGuardado janelas[] = {{0, DIALOGO}, {m_idLista, "ListCtrl"}, {IDOK, "ButtonOK"}, {IDCANCEL, "ButttonCancel"}};
  for (const ControleGuardado& janela : janelas) {
    WINDOWPLACEMENT lugar;
    if (GetWindowPlacement(JanelaDe(dialogo, janela.id), &lugar)) GravaBinario(m_secao, janela.nome, &lugar, 1);
  }
  const int colunas = lista.GetColumnCount();
  std::vector<int> ordem(static_cast<std::size_t>(colunas));
  lista.GetColumnOrderArray(ordem.data(), colunas);
  // The order is widened to LONG because ValoresPorColuna reads 32-bit values back.
  const std::vector<LONG> ordemGuardada(ordem.begin(), ordem.end());
  GravaBinario(m_secao, CABECALHO, ordemGuardada.data(), ordemGuardada.size());
  std::vector<LONG> larguras;
  for (int i = 0; i < colunas; ++i) larguras.push_back(lista.GetColumnWidth(i));
  GravaBinario(m_secao, COLUNAS, larguras.data(), larguras.size());
}

// Needs the WM_NCCALCSIZE form sent with wParam TRUE, where rgrc[0] is the new window rectangle
// and rgrc[1] the old one. Growing from 400 x 300 to 450 x 320 stretches the list by 50 and 20 and
// shifts the buttons by as much, their size unchanged.
void LeiauteDialogoLista::AcompanhaTamanho(const CWnd& dialogo, const NCCALCSIZE_PARAMS& calculo) const
{
  const CRect novo = calculo.rgrc[0];
  const CRect antigo = calculo.rgrc[1];
  const int largura = novo.Width() - antigo.Width();
  const int altura = novo.Height() - antigo.Height();
  if (largura == 0 && altura == 0) return;
  const auto move = [&](UINT id, bool cresce) {
    CWnd* const controle = dialogo.GetDlgItem(static_cast<int>(id));
    WINDOWPLACEMENT lugar;
    // A control the dialog does not have is skipped, so a dialog without a cancel button works
    // too.
    if (controle == nullptr || !GetWindowPlacement(controle->GetSafeHwnd(), &lugar)) return;
    CRect r = lugar.rcNormalPosition;
    r.right += largura;
    r.bottom += altura;
    if (!cresce) {
      r.left += largura;
      r.top += altura;
    }
    controle->MoveWindow(&r, TRUE);
  };
  move(m_idLista, true);
  move(IDOK, false);
  move(IDCANCEL, false);
}
