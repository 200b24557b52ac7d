#include "mfc/NavegacaoDialogo.h"

#include <algorithm>
#include <vector>

#include "mfc/ArvoreJanelas.h"

namespace {

bool EhPaiDeControles(HWND janela)
{
  return (EstiloExDe(janela) & WS_EX_CONTROLPARENT) != 0 && (EstiloDe(janela) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

// Every window of the tab order, depth first.
void Percorre(HWND pai, std::vector<HWND>& ordem)
{
  for (HWND filho : FilhosDe(pai)) {
    ordem.push_back(filho);
    if (EhPaiDeControles(filho)) Percorre(filho, ordem);
  }
}

// Visible up to (not counting) the root, which may still be hidden while
// the dialog is being set up.
bool VisivelAte(HWND janela, HWND raiz)
{
  for (HWND j = janela; j != nullptr && j != raiz; j = PaiDe(j))
    if ((EstiloDe(j) & WS_VISIBLE) == 0) return false;
  return true;
}

bool EhParada(HWND janela, HWND raiz, HWND excluida)
{
  return (EstiloDe(janela) & (WS_TABSTOP | WS_DISABLED)) == WS_TABSTOP && (EstiloExDe(janela) & WS_EX_CONTROLPARENT) == 0 &&
         VisivelAte(janela, raiz) && !ContemJanela(excluida, janela);
}

}  // namespace

HWND RaizDeNavegacao(HWND dialogo)
{
  HWND raiz = dialogo;
  while ((EstiloDe(raiz) & WS_CHILD) != 0 && (EstiloExDe(raiz) & WS_EX_CONTROLPARENT) != 0 && PaiDe(raiz) != nullptr)
    raiz = PaiDe(raiz);
  return raiz;
}

HWND ProximaParada(HWND raiz, HWND atual, bool anterior, HWND excluida)
{
  std::vector<HWND> ordem;
  Percorre(raiz, ordem);
  const std::size_t n = ordem.size();
  if (n == 0) return nullptr;
  const auto posicao = std::find(ordem.begin(), ordem.end(), atual);
  // From outside the order the walk starts just before the first (after the last) window.
  const std::size_t inicio = posicao != ordem.end() ? static_cast<std::size_t>(posicao - ordem.begin()) : anterior ? 0 : n - 1;
  for (std::size_t passo = 1; passo <= n; ++passo) {
    const std::size_t i = anterior ? (inicio + n - passo) % n : (inicio + passo) % n;
    if (EhParada(ordem[i], raiz, excluida)) return ordem[i];
  }
  return nullptr;
}
