/*
 * Keeps a snapshot of the processes in m_processos and acts on its records by index, by name or by
 * process id. The name variants look up an index and hand it to the index variants, which check
 * the range. To activate a window, the handles of one process are gathered in m_janelas through
 * EnumWindows, with m_idProcesso telling the callback which process to keep, and one of them is
 * chosen. An index holds only until the next Atualiza or Termina.
 */
#include "framework/CProcessos.h"

#include <algorithm>
#include <cstring>

#include "mfc/CString.h"
#include "win32/Janelas.h"
#include "win32/ListaProcessos.h"

namespace {

constexpr int TAMANHO_TITULO = 1024;

bool IndiceValido(int indice, std::size_t quantos) {
  return indice >= 0 && static_cast<std::size_t>(indice) < quantos;
}

}  // namespace

int CProcessos::Atualiza() {
  m_processos.clear();
  for (const ProcessoSistema& sistema : ListaProcessosSistema()) {
    PROCESSO processo{};
    // One byte stays free for the terminator, which the zeroed record already supplies: a name of
    // 120 bytes is cut to its first 99.
    const std::size_t tamanho = std::min(sistema.nome.size(), sizeof processo.nome - 1);
    std::memcpy(processo.nome, sistema.nome.data(), tamanho);
    processo.id = sistema.id;
    m_processos.push_back(processo);
  }
  return static_cast<int>(m_processos.size());
}

bool CProcessos::GetProcesso(int indice, PROCESSO& processo) const {
  if (!IndiceValido(indice, m_processos.size())) return false;
  processo = m_processos[static_cast<std::size_t>(indice)];
  return true;
}

void CProcessos::Termina(int indice) {
  if (!IndiceValido(indice, m_processos.size())) return;
  const auto registro = m_processos.begin() + indice;
  if (const HANDLE processo = OpenProcess(PROCESS_TERMINATE, FALSE, registro->id)) {
    TerminateProcess(processo, static_cast<UINT>(-1));
    CloseHandle(processo);
  }
  // The record goes even when OpenProcess gave no handle, and the index of each later record drops
  // by one.
  m_processos.erase(registro);
}

void CProcessos::TerminaPorNome(const char* nome) {
  const int indice = ProcuraPorNome(nome);
  if (indice >= 0) Termina(indice);
}

bool CProcessos::AtivaJanela(int indice) {
  if (!IndiceValido(indice, m_processos.size())) return false;
  return AtivaJanelaProcesso(m_processos[static_cast<std::size_t>(indice)].id);
}

bool CProcessos::AtivaJanelaPorNome(const char* nome) {
  const int indice = ProcuraPorNome(nome);
  return indice >= 0 && AtivaJanela(indice);
}

bool CProcessos::AtivaJanelaProcesso(DWORD id) {
  m_idProcesso = id;
  m_janelas.clear();
  // EnumWindows returns only after its last callback, so m_janelas is complete below.
  EnumWindows(&CProcessos::ColetaJanela, reinterpret_cast<LPARAM>(this));

  const auto escolhida = std::find_if(m_janelas.begin(), m_janelas.end(), [](HWND janela) {
    char titulo[TAMANHO_TITULO];
    return GetParent(janela) == nullptr && GetWindowTextA(janela, titulo, TAMANHO_TITULO) > 0 &&
           IsWindowVisible(janela);
  });
  if (escolhida == m_janelas.end()) return false;

  const HWND janela = *escolhida;
  if (IsIconic(janela)) ShowWindow(janela, SW_RESTORE);
  SetForegroundWindow(janela);
  SetActiveWindow(janela);
  SetFocus(janela);
  return true;
}

int CProcessos::ProcuraPorNome(const char* nome) {
  CString procurado(nome ? nome : "");
  procurado.MakeLower();
  // A list already taken is searched as it stands, so a process started since then is found only
  // after another Atualiza.
  if (m_processos.empty()) Atualiza();
  const auto achado = std::find_if(m_processos.begin(), m_processos.end(), [&procurado](const PROCESSO& p) {
    return std::strcmp(p.nome, static_cast<const char*>(procurado)) == 0;
  });
  return achado == m_processos.end() ? -1 : static_cast<int>(achado - m_processos.begin());
}

BOOL CProcessos::ColetaJanela(HWND janela, std::intptr_t dados) {
  auto* processos = reinterpret_cast<CProcessos*>(dados);
  DWORD dono = 0;
  GetWindowThreadProcessId(janela, &dono);
  if (dono == processos->m_idProcesso) processos->m_janelas.push_back(janela);
  // TRUE keeps the enumeration going; FALSE would end it at this window.
  return TRUE;
}
