/*
 * Checks an accounting classification against two plan servers, created when first needed and kept
 * for later calls. VerificaRelacionamento leads the work: it has CriaPlano fill whichever pointer
 * is empty, reads accounts through LeConta and returns at the first result that is not a pass. The
 * company must be in m_empresa before a server is created, because CriaPlano copies it into the
 * session record. Libera empties both pointers, which makes the next check create the servers
 * again.
 */
#include "data/CServidoresPlano.h"

#include <cstring>

#include "com/Criacao.h"
#include "davrelio/CRelacionamento.h"
#include "framework/CopiaLimitada.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/RegistrosPlano.h"

CServidoresPlano::CServidoresPlano(WORD usuario, LONG sessao) : m_sessao(sessao), m_usuario(usuario) {}

CServidoresPlano::~CServidoresPlano() { Libera(); }

void CServidoresPlano::Libera() {
  m_planoContabil.Release();
  m_planoGerencial.Release();
}

HRESULT CServidoresPlano::CriaPlano(CPonteiroPlano& plano, char tipo) {
  void* criado = nullptr;
  const HRESULT criacao = CoCreateInstance(CLSID_QVPQ_Plano, nullptr, CLSCTX_SERVER, IID_IQVPQ_Plano, &criado);
  // A failed creation drops both plans, while a failed Inicializa below drops just the one being
  // created.
  if (FAILED(criacao)) {
    Libera();
    return criacao;
  }
  // The pointer takes its own reference; the creation's is given back.
  IQVPQ_Plano* const novo = static_cast<IQVPQ_Plano*>(criado);
  plano = novo;
  novo->Release();

  REG_INICIALIZA_PS sessao{};
  CopiaLimitada(static_cast<const char*>(m_empresa), sessao.empresa, sizeof sessao.empresa);
  sessao.usuario = m_usuario;
  sessao.sessao = m_sessao;
  sessao.tipo = tipo;
  HRESULT resultado = plano->Inicializa(sessao);
  if (FAILED(resultado)) {
    plano.Release();
    return resultado;
  }
  resultado = plano->Configura(0, 0);
  if (FAILED(resultado))
    return resultado;
  return S_OK;
}

HRESULT CServidoresPlano::CriaPlanoContabil() { return CriaPlano(m_planoContabil, PLANO_CONTABIL); }

HRESULT CServidoresPlano::CriaPlanoGerencial() { return CriaPlano(m_planoGerencial, PLANO_GERENCIAL); }

// `plano` refers to one of the two members, so a failure empties it under the caller, who must not
// use it again; both loops return at once.
HRESULT CServidoresPlano::LeConta(CPonteiroPlano& plano, WORD numero, _RegContaPS* conta) {
  const HRESULT resultado = plano->Le(numero, conta);
  if (FAILED(resultado))
    Libera();
  return resultado;
}

HRESULT CServidoresPlano::VerificaRelacionamento(const CContaFin* classificacao, const char* empresa, bool parcial,
                                                 WORD chavePadrao, WORD segundaChave, LONGLONG total) {
  const WORD qtdeContabeis = classificacao->GetQtdeContabeis();
  if (qtdeContabeis == 0)
    return S_OK;

  m_empresa = empresa;
  if (m_planoContabil.GetInterfacePtr() == nullptr) {
    const HRESULT resultado = CriaPlanoContabil();
    // Libera also drops a pointer that CriaPlano left filled when Configura failed; otherwise the
    // next call would take it for a ready server.
    if (FAILED(resultado)) {
      Libera();
      return resultado;
    }
  }
  if (m_planoGerencial.GetInterfacePtr() == nullptr) {
    const HRESULT resultado = CriaPlanoGerencial();
    if (FAILED(resultado)) {
      Libera();
      return resultado;
    }
  }

  const REG_ZR_CONTABIL* const contabeis = classificacao->GetContabeis();
  const REG_ZR_GERENCIAL* const gerenciais = classificacao->GetGerenciais();
  const WORD qtdeGerenciais = classificacao->GetQtdeGerenciais();

  for (WORD g = 0; g < qtdeGerenciais; ++g) {
    _RegContaPS conta{};
    const HRESULT resultado = LeConta(m_planoGerencial, gerenciais[g].iContaGerencial, &conta);
    if (FAILED(resultado))
      return resultado;
    if (conta.tipo == CONTA_TOTALIZADORA)
      return RELACIONAMENTO_CONTA_TOTALIZADORA;
  }

  LONGLONG soma = 0;
  for (WORD i = 0; i < qtdeContabeis; ++i)
    soma += contabeis[i].vValor.int64;
  if (soma != total)
    return RELACIONAMENTO_TOTAL_DIFERENTE;

  CRelacionamento relacionamento;
  relacionamento.Inicializa(m_empresa);
  for (WORD i = 0; i < qtdeContabeis; ++i) {
    const REG_ZR_CONTABIL& linha = contabeis[i];
    const WORD numeroConta = linha.iConta;
    _RegContaPS conta{};
    const HRESULT resultado = LeConta(m_planoContabil, numeroConta, &conta);
    if (FAILED(resultado))
      return resultado;
    if (conta.tipo == CONTA_TOTALIZADORA)
      return RELACIONAMENTO_CONTA_TOTALIZADORA;

    const WORD chave = linha.iFilial != 0 ? linha.iFilial : chavePadrao;
    const CString textoClassificacao(conta.classificacao, static_cast<int>(strnlen(conta.classificacao, sizeof conta.classificacao)));
    const int fator = relacionamento.VerificaRelacionamento(textoClassificacao, chave, segundaChave);

    const LONGLONG valor = linha.vValor.int64;
    LONGLONG diferenca = static_cast<LONGLONG>(fator) * valor;
    // A negative or out-of-range lPrimeiroGerencial means no management lines. The lines of one
    // accounting line must be contiguous: the run ends at the first with another account or
    // another lLinha, which counts from 1, so i = 0 owns the lines with lLinha 1.
    for (LONG g = linha.lPrimeiroGerencial; g >= 0 && g < qtdeGerenciais; ++g) {
      const REG_ZR_GERENCIAL& gerencial = gerenciais[g];
      if (gerencial.iConta != numeroConta || gerencial.lLinha != static_cast<LONG>(i) + 1)
        break;
      diferenca -= gerencial.vValor.int64;
    }
    // With factor 2 and value 100, management lines of 120 and 80 leave 0 and pass; lines adding
    // up to 100 leave 100, which passes only with `parcial`. Factor 1 is shut out because a
    // remainder equal to the value would then mean that nothing was apportioned.
    const bool parcialAceito = parcial && fator >= 2 && diferenca == valor;
    if (diferenca != 0 && !parcialAceito) {
      relacionamento.Finaliza();
      return RELACIONAMENTO_RATEIO_INCORRETO;
    }
  }
  relacionamento.Finaliza();
  return S_OK;
}
