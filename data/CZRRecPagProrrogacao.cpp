/*
 * Forwards a kept key, record or short text to one receivables server interface. The pointer is
 * either lent by the caller or created on the first send; m_inicializado tells whether it can be
 * used, m_possuiServidor whether this object has to release it. Without a lent server, Inicializa
 * must come before the first send, because creation passes the kept context on to the new server.
 */
#include "data/CZRRecPagProrrogacao.h"

#include <cstring>

#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "framework/ConverteParaBSTR.h"

namespace {

// In-process, local and remote server.
constexpr DWORD CONTEXTO_PRORROGACAO = 0x15;

}  // namespace

CZRRecPagProrrogacao::~CZRRecPagProrrogacao()
{
  if (m_servidor != nullptr && m_possuiServidor == 1)
    m_servidor->Release();
  m_servidor = nullptr;
}

int CZRRecPagProrrogacao::Inicializa(const CString& empresa, WORD usuario, LONG sessao)
{
  m_empresa = empresa;
  m_usuario = usuario;
  m_sessao = sessao;
  // A server lent before this call stays lent. The context kept above reaches a server only
  // through CriaServidor, so one that is already running does not see the new values.
  if (m_servidor == nullptr)
    m_possuiServidor = 1;
  return 0;
}

IQVZR_RecPag* CZRRecPagProrrogacao::SetPonteiroRecPag(IQVZR_RecPag* servidor)
{
  if (servidor == nullptr)
    return servidor;
  // The pointer comparison matters when the object's own server is handed back: releasing it would
  // drop the reference just before the pointer is kept for use.
  if (m_servidor != nullptr && m_possuiServidor == 1 && m_servidor != servidor)
    m_servidor->Release();
  m_servidor = servidor;
  m_inicializado = 1;
  m_possuiServidor = 0;
  return servidor;
}

WORD CZRRecPagProrrogacao::SetChave(WORD chave1, LONG chave2)
{
  m_chave1 = chave1;
  m_chave2 = chave2;
  return chave1;
}

int CZRRecPagProrrogacao::SetTexto(const char* texto)
{
  std::memset(m_texto, 0, sizeof m_texto);
  if (texto != nullptr)
    std::strncpy(m_texto, texto, TAMANHO_TEXTO);
  return static_cast<int>(std::strlen(m_texto));
}

HRESULT CZRRecPagProrrogacao::CriaServidor()
{
  void* criado = nullptr;
  if (const HRESULT hr =
          CoCreateInstance(CLSID_QVZR_RecPag, nullptr, CONTEXTO_PRORROGACAO, IID_IQVZR_RecPag, &criado);
      FAILED(hr))
    return hr;
  m_servidor = static_cast<IQVZR_RecPag*>(criado);
  m_possuiServidor = 1;
  const BstrPtr empresa(ConverteParaBSTR(m_empresa));
  if (const HRESULT hr = m_servidor->Inicializa(empresa.get(), m_usuario, m_sessao); FAILED(hr)) {
    // m_inicializado is still 0 at this point, so with the pointer cleared the next send starts
    // creation afresh.
    m_servidor->Release();
    m_servidor = nullptr;
    return hr;
  }
  m_inicializado = 1;
  return S_OK;
}

HRESULT CZRRecPagProrrogacao::EnviaRegistro(tagREG_OCORRENCIA_PS registro)
{
  if (m_chave1 == 0 && m_chave2 == 0)
    return S_OK;
  if (m_inicializado == 0)
    if (const HRESULT hr = CriaServidor(); hr != S_OK)
      return hr;
  LONG saida = 0;
  return m_servidor->GravaProrrogacao(m_chave1, m_chave2, registro, &saida);
}

HRESULT CZRRecPagProrrogacao::EnviaTexto(LONG valor)
{
  const BstrPtr texto(ConverteParaBSTR(m_texto));
  if (m_inicializado == 0)
    if (const HRESULT hr = CriaServidor(); hr != S_OK)
      return hr;
  // A request without a block address: nothing is handed back.
  return m_servidor->BuscaProrrogacoes(m_chave1, m_chave2, texto.get(), valor, nullptr);
}
