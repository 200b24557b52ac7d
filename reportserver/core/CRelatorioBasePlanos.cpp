// Readers of the company master record, both plans of accounts and the
// histories.
#include "reportserver/core/CRelatorioBase.h"

#include <cstring>

#include "framework/CTimer.h"
#include "reportserver/core/TextoCampo.h"

namespace {

// The entry the report keeps of an account read at `posicao`.
REG_DADOS_CFRT DadosDaConta(LONG posicao, const _RegContaPS& conta)
{
  REG_DADOS_CFRT dados{};
  dados.posicao = posicao;
  dados.codigoCadastro = conta.codigoCadastro;
  // The destination sizes set how much is copied, so each field of _RegContaPS must be at least as
  // long as its counterpart in REG_DADOS_CFRT.
  std::memcpy(dados.nome, conta.nome, sizeof dados.nome);
  std::memcpy(dados.chave, conta.chave, sizeof dados.chave);
  std::memcpy(dados.documento, conta.documento, sizeof dados.documento);
  std::memcpy(dados.classificacao, conta.classificacao, sizeof dados.classificacao);
  std::memcpy(dados.codigo, conta.codigo, sizeof dados.codigo);
  return dados;
}

}  // namespace

// The output is zeroed before the server is brought up, so a caller that ignores the result still
// sees zeros when that step fails.
HRESULT CRelatorioBase::GetMestre(REG_MESTRE_RECPAGPS* mestre)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::GetMestre");
  *mestre = REG_MESTRE_RECPAGPS{};
  const HRESULT resultado = PonteiroRecPag();
  if (FAILED(resultado))
    return resultado;
  return m_pRecPag->BuscaParametros(mestre);
}

// Asks the server on each call with a positive position; the map is written here but not
// consulted. Callers that want the cached entry go through GetDadosCFRT.
HRESULT CRelatorioBase::LerPlano(LONG posicao, _RegContaPS* conta)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::LerPlano");
  *conta = _RegContaPS{};
  // Zero and negative positions succeed with a zeroed record, so S_OK alone does not prove that an
  // account was read.
  if (posicao <= 0)
    return S_OK;
  HRESULT resultado = PonteiroPlano();
  if (FAILED(resultado))
    return resultado;
  resultado = m_pPlano->Le(posicao, conta);
  // Only S_OK stores an entry. A success code such as S_FALSE goes back to the caller and leaves
  // the map as it was.
  if (resultado == S_OK)
    m_mapPlano.Obtem(posicao, [] { return REG_DADOS_CFRT{}; }) = DadosDaConta(posicao, *conta);
  return resultado;
}

void CRelatorioBase::GetDadosCFRT(LONG posicao, REG_DADOS_CFRT* dados)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::GetDadosCFRT");
  *dados = REG_DADOS_CFRT{};
  if (posicao == 0)
    return;
  const REG_DADOS_CFRT* achado = m_mapPlano.Busca(posicao);
  if (achado == nullptr) {
    _RegContaPS conta{};
    // LerPlano is called for its effect on the map; the full record in conta is dropped, and the
    // entry is fetched from the map afterwards.
    if (LerPlano(posicao, &conta) != S_OK)
      return;
    achado = m_mapPlano.Busca(posicao);
    // Reached with a negative position: LerPlano returns S_OK for it without storing anything, so
    // the second search also finds nothing.
    if (achado == nullptr)
      return;
  }
  *dados = *achado;
}

// Position 0 gives the fixed text for an account not informed, while an account that cannot be
// read gives the name of a zeroed record.
CString CRelatorioBase::GetNomeCFRT(LONG posicao)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::GetNomeCFRT");
  if (posicao == 0)
    return CODIGO_NAO_INFORMADO;
  REG_DADOS_CFRT dados{};
  GetDadosCFRT(posicao, &dados);
  return TextoCampo(dados.nome);
}

HRESULT CRelatorioBase::LerPlanoGerencial(LONG posicao)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::LerPlanoGerencial");
  HRESULT resultado = PonteiroPlanoGerencial();
  if (FAILED(resultado))
    return resultado;
  _RegContaPS conta{};
  resultado = m_pPlanoGerencial->Le(posicao, &conta);
  if (resultado == S_OK)
    m_mapGerencial[posicao] = conta;
  return resultado;
}

// An account that could not be read is not remembered, so each further call for it goes to the
// server again.
void CRelatorioBase::GetDadosGerencial(LONG posicao, _RegContaPS* conta)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::GetDadosGerencial");
  *conta = _RegContaPS{};
  auto achado = m_mapGerencial.find(posicao);
  if (achado == m_mapGerencial.end()) {
    if (LerPlanoGerencial(posicao) != S_OK)
      return;
    achado = m_mapGerencial.find(posicao);
    if (achado == m_mapGerencial.end())
      return;
  }
  *conta = achado->second;
}

// The test is on text, not on levels: the prefix 1.1 accepts 1.1.03 and also 1.10. An empty prefix
// accepts any account.
bool CRelatorioBase::GerencialSob(LONG posicao, const CString& classificacao)
{
  _RegContaPS conta{};
  GetDadosGerencial(posicao, &conta);
  return TextoCampo(conta.classificacao).Texto().starts_with(classificacao.Texto());
}

HRESULT CRelatorioBase::LerHistorico(LONG historico)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::LerHistorico");
  HRESULT resultado = PonteiroHistorico();
  if (FAILED(resultado))
    return resultado;
  REG_HISTORICO registro{};
  resultado = m_pHistorico->Le(historico, &registro);
  if (resultado == S_OK)
    m_mapHistoricos[historico] = registro;
  return resultado;
}

// Works from m_mapHistoricos, while LeDadosHistorico keeps its own map; a history read through one
// is still read again through the other.
CString CRelatorioBase::GetNomeHistorico(LONG historico)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::GetNomeHistorico");
  if (historico == 0)
    return CODIGO_NAO_INFORMADO;
  auto achado = m_mapHistoricos.find(historico);
  if (achado == m_mapHistoricos.end()) {
    if (LerHistorico(historico) != S_OK)
      return CString();
    achado = m_mapHistoricos.find(historico);
    if (achado == m_mapHistoricos.end())
      return CString();
  }
  return TextoCampo(achado->second.modelo);
}

HRESULT CRelatorioBase::LeDadosHistorico(LONG historico, REG_HISTORICO* registro)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::LeDadosHistorico");
  *registro = REG_HISTORICO{};
  // Code 0 means no history and counts as success, so callers get a zeroed record without a server
  // call.
  if (historico == 0)
    return S_OK;
  const auto achado = m_mapDadosHistoricos.find(historico);
  if (achado != m_mapDadosHistoricos.end()) {
    *registro = achado->second;
    return S_OK;
  }
  HRESULT resultado = PonteiroHistorico();
  if (FAILED(resultado))
    return resultado;
  resultado = m_pHistorico->Le(historico, registro);
  // The map takes only records read with S_OK; after any other result the next call asks the
  // server again.
  if (resultado == S_OK)
    m_mapDadosHistoricos[historico] = *registro;
  return resultado;
}
