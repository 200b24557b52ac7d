// The deadline of one step of a network dialogue: the step as a whole waits
// at most its limit, however slowly the peer's bytes arrive. Before each
// wait on the socket, Aplica gives the socket the time left of the step.
// Measured on the machine's monotonic clock, as the kernel's waits are.
//
//   PrazoEtapa prazo(socket);
//   prazo.SetLimite(1000);
//   prazo.Inicia();
//   while (... && prazo.Aplica()) socket.Receive(...);
#pragma once

#include <chrono>

#include "mfc/CSocket.h"
#include "win32/WinTypes.h"

class PrazoEtapa {
public:
  explicit PrazoEtapa(CSocket& socket) : m_socket(socket) {}

  void SetLimite(DWORD milissegundos) { m_limite = milissegundos; }
  DWORD GetLimite() const { return m_limite; }
  // A new step: its whole limit from now.
  void Inicia();
  // Gives the socket the time left of the step; false when none is left.
  bool Aplica();

private:
  CSocket& m_socket;
  DWORD m_limite = 60000;
  std::chrono::steady_clock::time_point m_fim = std::chrono::steady_clock::now();
};
