// CProcessos: the programs running on the machine, by lower-case name without
// path and extension, with the means to end one or to bring its window to the
// front. The list is a snapshot taken by Atualiza (or by the name searches
// when it is empty).
//
//   CProcessos processos;
//   if (!processos.AtivaJanelaPorNome("Mirdosa")) ...   // not running: start it
//   processos.TerminaPorNome("tesquel");
#pragma once

#include <cstdint>
#include <vector>

#include "win32/Janela.h"
#include "win32/WinTypes.h"

class CProcessos {
public:
  struct PROCESSO {
    char nome[100];  // zero-terminated, lower case, no path, no extension
    DWORD id;
  };

  CProcessos() = default;
  virtual ~CProcessos() = default;

  // Rebuilds the list; the number of processes in it.
  int Atualiza();
  // A copy of the record `indice`; false when it is not below the count.
  bool GetProcesso(int indice, PROCESSO& processo) const;

  // Ends the process of the record (exit code all bits set) and takes the
  // record out of the list; nothing when the index is not below the count.
  void Termina(int indice);
  // Ends the first process whose name equals `nome` lower-cased.
  void TerminaPorNome(const char* nome);

  bool AtivaJanela(int indice);
  bool AtivaJanelaPorNome(const char* nome);
  // Brings the first visible, titled, unowned top-level window of the
  // process to the front (restored when minimised); false when none.
  bool AtivaJanelaProcesso(DWORD id);

private:
  // The index of the first record named `nome` lower-cased, the list filled
  // when empty; -1 when none.
  int ProcuraPorNome(const char* nome);
  // EnumWindows callback; `dados` is the object.
  static BOOL ColetaJanela(HWND janela, std::intptr_t dados);

  DWORD m_idProcesso = 0;
  std::vector<HWND> m_janelas;
  std::vector<PROCESSO> m_processos;
};
static_assert(sizeof(CProcessos::PROCESSO) == 104);
