// COleMessageFilter: what a thread does with the messages that arrive while
// one of its outgoing COM calls waits. Kept headless: its switches and
// whether it is registered; the base lets a pending message through.
//
//   filtro->Register();
//   filtro->EnableBusyDialog(FALSE);
#pragma once

#include "mfc/Mensagens.h"

class COleMessageFilter {
public:
  COleMessageFilter() = default;
  COleMessageFilter(const COleMessageFilter&) = delete;
  COleMessageFilter& operator=(const COleMessageFilter&) = delete;
  virtual ~COleMessageFilter() = default;

  BOOL Register()
  {
    m_registrado = true;
    return TRUE;
  }
  void Revoke() { m_registrado = false; }
  void EnableBusyDialog(BOOL habilitar = TRUE) { m_dialogoOcupado = habilitar != FALSE; }
  void EnableNotRespondingDialog(BOOL habilitar = TRUE) { m_dialogoSemResposta = habilitar != FALSE; }

  virtual void BeginBusyState() { ++m_ocupado; }
  virtual void EndBusyState() { --m_ocupado; }
  // A message that arrives while a call waits: the base would dispatch it.
  virtual BOOL OnMessagePending(const MSG*) { return TRUE; }
  virtual BOOL IsSignificantMessage(MSG*) { return FALSE; }
  virtual int OnBusyDialog(void*) { return -1; }
  virtual int OnNotRespondingDialog(void*) { return -1; }

  bool Registrado() const { return m_registrado; }
  bool DialogoOcupado() const { return m_dialogoOcupado; }
  bool DialogoSemResposta() const { return m_dialogoSemResposta; }

private:
  bool m_registrado = false;
  bool m_dialogoOcupado = true;
  bool m_dialogoSemResposta = true;
  int m_ocupado = 0;
};
