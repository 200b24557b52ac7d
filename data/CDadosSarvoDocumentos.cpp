// CDadosSarvo: document types, collection and payment types, portadores,
// due-date conditions and vehicles.
#include "data/CDadosSarvo.h"

HRESULT CDadosSarvo::LeTipoCobranca(WORD tipo, _REG_DOCUMENTOPS* registro)
{
  // The getter runs only on a cache miss. Being inside the read, it is called again on each retry,
  // so a server that was unavailable at first can still come up.
  return LeComCache(m_caches.tiposCobranca, tipo, registro, 246557, 22, __LINE__, [&](_REG_DOCUMENTOPS& lido) {
    IQVTipoCobranca* const servidor = GetServidorTipoCobranca();
    return servidor == nullptr ? SARVO_SEM_SERVIDOR : servidor->Le(tipo, &lido);
  });
}

HRESULT CDadosSarvo::LeDocumento(DWORD documento, tagREG_CADDOCPS* registro)
{
  // The key is the full 32-bit code, unlike the 16-bit codes of the other readers here; narrowing
  // it would make different documents share a cache entry.
  return LeComCache(m_caches.documentos, documento, registro, 246565, 44, __LINE__, [&](tagREG_CADDOCPS& lido) {
    IQVDocumento* const servidor = GetServidorDocumento();
    return servidor == nullptr ? SARVO_SEM_SERVIDOR : servidor->Le(documento, &lido, 0);
  });
}

HRESULT CDadosSarvo::LePortador(WORD portador, REG_PORTADOR* registro)
{
  return LeComCache(m_caches.portadores, portador, registro, 246573, 36, __LINE__, [&](REG_PORTADOR& lido) {
    IQVPortador* const servidor = GetServidorPortador();
    return servidor == nullptr ? SARVO_SEM_SERVIDOR : servidor->Le(portador, &lido);
  });
}

HRESULT CDadosSarvo::LeVencimento(WORD vencimento, tagREG_VENCIMENTOPS* registro)
{
  // A new context leaves this cache to the server's next initialisation;
  // until then its records may be another context's.
  if (!m_inicializado[MEMBRO_VENCIMENTO])
    m_caches.vencimentos.RemoveAll();
  // The emptying above has to come before this lookup, because a hit never reaches the getter that
  // initialises the server. The new record is stored only after the read returns, so it survives
  // any emptying done by that initialisation.
  return LeComCache(m_caches.vencimentos, vencimento, registro, 246581, 43, __LINE__, [&](tagREG_VENCIMENTOPS& lido) {
    IQVVencimento* const servidor = GetServidorVencimento();
    return servidor == nullptr ? SARVO_SEM_SERVIDOR : servidor->Le(vencimento, &lido);
  });
}

HRESULT CDadosSarvo::LeVeiculo(WORD veiculo, REG_VEICULO* registro)
{
  return LeComCache(m_caches.veiculos, veiculo, registro, 289655, 1, __LINE__, [&](REG_VEICULO& lido) {
    IQVVeiculo* const servidor = GetServidorVeiculo();
    return servidor == nullptr ? SARVO_SEM_SERVIDOR : servidor->Le(veiculo, &lido);
  });
}

HRESULT CDadosSarvo::GetNomeTipoCobranca(WORD tipo, CString& nome)
{
  // Code 0 makes the reader answer S_FALSE, so the text stays empty and no server is asked.
  return TextoDe<_REG_DOCUMENTOPS>([&](_REG_DOCUMENTOPS* r) { return LeTipoCobranca(tipo, r); },
                                   &_REG_DOCUMENTOPS::nome, nome);
}

HRESULT CDadosSarvo::GetNomeDocumento(DWORD documento, CString& nome)
{
  return TextoDe<tagREG_CADDOCPS>([&](tagREG_CADDOCPS* r) { return LeDocumento(documento, r); },
                                  &tagREG_CADDOCPS::nome, nome);
}

HRESULT CDadosSarvo::GetNomeVencimento(WORD vencimento, CString& nome)
{
  // Goes through LeVencimento, not straight to the cache, so the check for records of another
  // context applies here too.
  return TextoDe<tagREG_VENCIMENTOPS>([&](tagREG_VENCIMENTOPS* r) { return LeVencimento(vencimento, r); },
                                      &tagREG_VENCIMENTOPS::nome, nome);
}

HRESULT CDadosSarvo::GetDescricaoPortador(WORD portador, CString& descricao, BOOL comCodigo)
{
  // Emptied first, so every early return leaves no old text behind.
  descricao.Empty();
  REG_PORTADOR registro{};
  const HRESULT resultado = LePortador(portador, &registro);
  if (resultado != S_OK)
    return resultado;
  // Two fields are needed here, so the record is read whole instead of through TextoDe. A sigla
  // "AB" and a nome "Central" give "AB  Central". The temporary strings live until Format returns,
  // which keeps their pointers valid.
  if (comCodigo)
    descricao.Format("%s  %s", static_cast<LPCSTR>(TextoRegistro(registro.sigla)),
                     static_cast<LPCSTR>(TextoRegistro(registro.nome)));
  else
    descricao = TextoRegistro(registro.nome);
  return S_OK;
}
