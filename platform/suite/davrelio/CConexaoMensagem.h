// CConexaoMensagem: the suite's data connection to the company's message
// register: the record of one message by its code, read from the servers'
// store.
//
//   CConexaoMensagem mensagens;
//   mensagens.Inicializa(empresa, usuario, sessao);
//   _REG_MENSAGEMPS mensagem{};
//   if (mensagens.Le(7, &mensagem) == S_OK) linha.SetTexto(mensagem.texto);
//   mensagens.Finaliza();
#pragma once

#include <cstddef>

#include "mfc/CString.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

#pragma pack(push, 2)

// One message: its code and its text (CP1252, ended by a zero byte, cut to
// fit).
struct _REG_MENSAGEMPS {
  WORD codigo;           // 0
  BYTE reservado2[14];
  char texto[1024];      // 16
};

#pragma pack(pop)

static_assert(offsetof(_REG_MENSAGEMPS, texto) == 16);

class CConexaoMensagem {
 public:
  // Keeps the session; always 0.
  HRESULT Inicializa(const CString& empresa, WORD usuario, LONG sessao);
  // 0 and the message; S_FALSE and a zeroed record for a code without one
  // (or a store without messages); a zeroed record and the failure of the
  // store (E_UNEXPECTED before Inicializa).
  HRESULT Le(WORD codigo, _REG_MENSAGEMPS* registro) const;
  void Finaliza();

 private:
  CString m_strEmpresa;
  bool m_bInicializada = false;
};
