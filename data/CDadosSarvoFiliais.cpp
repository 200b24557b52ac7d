// CDadosSarvo: the branches and the company.
#include "data/CDadosSarvo.h"

#include "com/BstrPtr.h"

namespace {

// GetNomeEmpresa shares its stored name with GetNomeEmpresaFilial for branch 1, whichever is
// called first.
constexpr WORD FILIAL_EMPRESA = 1;

}  // namespace

HRESULT CDadosSarvo::LeFilial(WORD filial, REG_FILIAL* registro)
{
  return LeComCache(m_caches.filiais, filial, registro, 246522, 8, __LINE__, [&](REG_FILIAL& lido) {
    IQVYH_Filial* const servidor = GetServidorFilial();
    return servidor == nullptr ? SARVO_SEM_SERVIDOR : servidor->Le(filial, &lido);
  });
}

HRESULT CDadosSarvo::GetNomeFilial(WORD filial, CString& nome)
{
  return TextoDe<REG_FILIAL>([&](REG_FILIAL* r) { return LeFilial(filial, r); }, &REG_FILIAL::nome, nome);
}

HRESULT CDadosSarvo::GetNomeReduzidoFilial(WORD filial, CString& nome)
{
  // Reads the same cached record as GetNomeFilial, so asking for both names costs one server read.
  return TextoDe<REG_FILIAL>([&](REG_FILIAL* r) { return LeFilial(filial, r); }, &REG_FILIAL::nomeAbreviado, nome);
}

HRESULT CDadosSarvo::GetNomeEmpresa(CString& nome) { return LeNomeEmpresa(nome, FILIAL_EMPRESA); }

HRESULT CDadosSarvo::GetNomeEmpresaFilial(CString& nome, WORD filial) { return LeNomeEmpresa(nome, filial); }

HRESULT CDadosSarvo::LeNomeEmpresa(CString& nome, WORD filial)
{
  // Branch 0 gets no special treatment here, unlike in LeComCache: it is looked up and asked of
  // the server like the others.
  if (const auto guardado = m_nomesEmpresa.find(filial); guardado != m_nomesEmpresa.end()) {
    nome = guardado->second;
    return S_OK;
  }
  BstrPtr lido;
  const HRESULT resultado = RepeteChamada([&] {
    IQVYH_Filial* const servidor = GetServidorFilial();
    if (servidor == nullptr)
      return SARVO_SEM_SERVIDOR;
    BSTR texto = nullptr;
    const HRESULT hr = servidor->BuscaNomeEmpresa(filial, &texto, 0);
    // Taken over before the result is looked at, so a string handed back by a failed attempt is
    // still owned by lido.
    lido.reset(texto);
    return hr;
  });
  if (FAILED(resultado))
    RelataSeMostra(resultado, 246506, 8, __LINE__);
  // nome keeps the caller's old text on this path, and nothing is stored, so the next call asks
  // the server again.
  if (resultado != S_OK)
    return resultado;
  nome = CString(lido.get());
  m_nomesEmpresa[filial] = nome;
  return S_OK;
}

HRESULT CDadosSarvo::ConsultaServidorFilial(LONG valor, WORD* resposta)
{
  // The answer is not cached, so each call asks the server. If the server cannot be brought up,
  // resposta is left as the caller passed it.
  const HRESULT resultado = RepeteChamada([&] {
    IQVYH_Filial* const servidor = GetServidorFilial();
    return servidor == nullptr ? SARVO_SEM_SERVIDOR : servidor->Consulta(valor, resposta);
  });
  if (FAILED(resultado))
    RelataSeMostra(resultado, 246689, 1, __LINE__);
  return resultado;
}
