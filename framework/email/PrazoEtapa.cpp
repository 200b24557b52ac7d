#include "framework/email/PrazoEtapa.h"

void PrazoEtapa::Inicia() { m_fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_limite); }

bool PrazoEtapa::Aplica()
{
  const auto resta = std::chrono::ceil<std::chrono::milliseconds>(m_fim - std::chrono::steady_clock::now()).count();
  if (resta <= 0) return false;
  // The socket reads a limit of 0 as no limit at all.
  m_socket.SetTempoLimite(static_cast<DWORD>(resta));
  return true;
}
