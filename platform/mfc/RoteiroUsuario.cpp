#include "mfc/RoteiroUsuario.h"

#include <algorithm>
#include <cstring>

#include "mfc/ArvoreJanelas.h"
#include "win32/Clock.h"

namespace {

thread_local RoteiroUsuario* t_usuario = nullptr;

// The control with the id anywhere under the dialog (pages included).
HWND Procura(HWND raiz, UINT id)
{
  for (HWND filho : FilhosDe(raiz)) {
    if (IdDe(filho) == id) return filho;
    if (HWND achado = Procura(filho, id)) return achado;
  }
  return nullptr;
}

HWND Controle(CWnd& dialogo, UINT id)
{
  const HWND controle = Procura(dialogo.m_hWnd, id);
  return controle != nullptr ? controle : dialogo.m_hWnd;
}

std::string Texto(const char* formato, UINT numero)
{
  char linha[128];
  std::snprintf(linha, sizeof linha, formato, numero);
  return linha;
}

}  // namespace

Roteiro& Roteiro::Digita(const char* texto)
{
  m_acoes.push_back([digitado = std::string(texto)](CWnd&) {
    for (char c : digitado) PostMessage(FocoAtual(), WM_CHAR, static_cast<unsigned char>(c), 1);
  });
  return *this;
}

Roteiro& Roteiro::Tecla(UINT tecla, bool shift)
{
  m_acoes.push_back([tecla, shift](CWnd&) {
    const HWND foco = FocoAtual();
    // The key state is read while the key-down message is handled, so it
    // goes through the queue with it.
    DefineTeclaPressionada(VK_SHIFT, shift);
    PostMessage(foco, WM_KEYDOWN, tecla, 1);
    PostMessage(foco, WM_KEYUP, tecla, static_cast<LPARAM>(0xC0000001u));
  });
  return *this;
}

Roteiro& Roteiro::Clica(UINT id)
{
  m_acoes.push_back([id](CWnd& dialogo) {
    const HWND controle = Controle(dialogo, id);
    PostMessage(controle, WM_LBUTTONDOWN, 0, 0);
    PostMessage(controle, WM_LBUTTONUP, 0, 0);
  });
  return *this;
}

Roteiro& Roteiro::Escolhe(UINT id, int item)
{
  m_acoes.push_back([id, item](CWnd& dialogo) {
    const HWND controle = Controle(dialogo, id);
    PostMessage(controle, WM_LBUTTONDOWN, 0, 0);
    PostMessage(controle, WM_ESCOLHA_USUARIO, static_cast<WPARAM>(item), 0);
  });
  return *this;
}

Roteiro& Roteiro::DuploClique(UINT id, CPoint ponto)
{
  m_acoes.push_back([id, ponto](CWnd& dialogo) {
    PostMessage(Controle(dialogo, id), WM_LBUTTONDBLCLK, 0, MAKELPARAM(static_cast<WORD>(ponto.x), static_cast<WORD>(ponto.y)));
  });
  return *this;
}

Roteiro& Roteiro::CliqueDireito(UINT id, CPoint ponto)
{
  m_acoes.push_back([id, ponto](CWnd& dialogo) {
    PostMessage(Controle(dialogo, id), WM_RBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(ponto.x), static_cast<WORD>(ponto.y)));
  });
  return *this;
}

Roteiro& Roteiro::Redimensiona(int largura, int altura)
{
  m_acoes.push_back([largura, altura](CWnd& dialogo) {
    // The window manager asks for the tracking size and sends WM_NCCALCSIZE and WM_SIZE.
    dialogo.SetWindowPos(nullptr, 0, 0, largura, altura, SWP_NOMOVE | SWP_NOZORDER);
  });
  return *this;
}

Roteiro& Roteiro::Espera(DWORD milissegundos)
{
  m_acoes.push_back([milissegundos](CWnd&) { Sleep(milissegundos); });
  return *this;
}

Roteiro& Roteiro::AguardaOutraThread(DWORD limiteMs)
{
  m_acoes.push_back([limiteMs, id = m_idModelo](CWnd&) {
    if (!AguardaMensagem(limiteMs) && t_usuario != nullptr)
      t_usuario->AnotaFalha(Texto("dialog %u waited in vain for another thread", id));
  });
  return *this;
}

Roteiro& Roteiro::Executa(std::function<void(CWnd&)> acao)
{
  m_acoes.push_back(std::move(acao));
  return *this;
}

bool Roteiro::ExecutaProxima(CWnd& dialogo)
{
  if (m_acoes.empty()) return false;
  const auto acao = std::move(m_acoes.front());
  m_acoes.pop_front();
  acao(dialogo);
  return true;
}

RoteiroUsuario::RoteiroUsuario() : m_anterior(t_usuario) { t_usuario = this; }

RoteiroUsuario::~RoteiroUsuario() { t_usuario = m_anterior; }

Roteiro& RoteiroUsuario::AoAbrir(UINT idModelo)
{
  m_pendentes.emplace_back(idModelo);
  return m_pendentes.back();
}

UINT RoteiroUsuario::ProximaEscolhaMenu()
{
  if (m_menus.empty()) return 0;
  const UINT comando = m_menus.front();
  m_menus.pop_front();
  return comando;
}

void AssociaRoteiro(CWnd& dialogo, UINT idModelo)
{
  RoteiroUsuario* usuario = t_usuario;
  if (usuario == nullptr) return;
  usuario->m_abertos.push_back(idModelo);
  const auto it = std::find_if(usuario->m_pendentes.begin(), usuario->m_pendentes.end(),
                               [idModelo](const Roteiro& r) { return r.IdModelo() == idModelo; });
  if (it == usuario->m_pendentes.end()) {
    usuario->m_falhas.push_back(Texto("dialog %u ran without a script", idModelo));
    return;
  }
  usuario->m_emCurso.emplace(dialogo.m_hWnd, std::move(*it));
  usuario->m_pendentes.erase(it);
}

void DesassociaRoteiro(HWND dialogo)
{
  if (RoteiroUsuario* usuario = t_usuario) {
    const auto it = usuario->m_emCurso.find(dialogo);
    if (it != usuario->m_emCurso.end() && !it->second.Vazio())
      usuario->m_falhas.push_back(Texto("dialog %u closed before its script ended", it->second.IdModelo()));
    if (it != usuario->m_emCurso.end()) usuario->m_emCurso.erase(it);
  }
}

bool ExecutaPassoDoRoteiro(CWnd& modal)
{
  RoteiroUsuario* usuario = t_usuario;
  if (usuario == nullptr) return false;
  const auto it = usuario->m_emCurso.find(modal.m_hWnd);
  if (it == usuario->m_emCurso.end()) return false;
  if (it->second.ExecutaProxima(modal)) return true;
  usuario->m_falhas.push_back(Texto("dialog %u left open when its script ended", it->second.IdModelo()));
  return false;
}

UINT EscolhaDeMenuDoRoteiro() { return t_usuario != nullptr ? t_usuario->ProximaEscolhaMenu() : 0; }
