// CZRRecPagProrrogacao: sends the requests of a title's due-date extension
// to the receivables/payables server: an occurrence record (GravaProrrogacao)
// and a short text with a value (BuscaProrrogacoes). It uses a server handed
// to it, or creates and initialises its own on the first request. Each
// server method is called once; nothing is shown to the user.
//
//   CZRRecPagProrrogacao prorrogacao;
//   prorrogacao.Inicializa("EMPRESA", usuario, sessao);
//   prorrogacao.SetChave(mesAno, numero);
//   HRESULT hr = prorrogacao.EnviaRegistro(ocorrencia);
#pragma once

#include "mfc/CString.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class CZRRecPagProrrogacao {
 public:
  CZRRecPagProrrogacao() = default;
  // Releases the server when it was created here.
  virtual ~CZRRecPagProrrogacao();
  CZRRecPagProrrogacao(const CZRRecPagProrrogacao&) = delete;
  CZRRecPagProrrogacao& operator=(const CZRRecPagProrrogacao&) = delete;

  // Keeps the session context; 0.
  int Inicializa(const CString& empresa, WORD usuario, LONG sessao);
  // From now on uses `servidor` as it is (no creation, no initialisation)
  // and never releases it; a server created here before is released. A
  // null pointer changes nothing. Answers `servidor`.
  IQVZR_RecPag* SetPonteiroRecPag(IQVZR_RecPag* servidor);
  // The title's key; answers `chave1`.
  WORD SetChave(WORD chave1, LONG chave2);
  // Keeps at most the first 10 characters (null: none); their number.
  int SetTexto(const char* texto);

  // The record to the server (GravaProrrogacao); 0 without a call when both
  // key parts are 0.
  HRESULT EnviaRegistro(tagREG_OCORRENCIA_PS registro);
  // The kept text and the value to the server (BuscaProrrogacoes).
  HRESULT EnviaTexto(LONG valor);

 private:
  static constexpr int TAMANHO_TEXTO = 10;

  // Creates and initialises the own server when none is ready; 0 or the
  // failure (the object then stays without a server).
  HRESULT CriaServidor();

  CString m_empresa;
  WORD m_usuario = 0;
  LONG m_sessao = 0;
  WORD m_chave1 = 0;
  LONG m_chave2 = 0;
  char m_texto[TAMANHO_TEXTO + 1] = {};
  BYTE m_possuiServidor = 1;
  IQVZR_RecPag* m_servidor = nullptr;
  LONG m_inicializado = 0;
};
