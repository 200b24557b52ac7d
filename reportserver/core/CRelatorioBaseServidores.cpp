// The server pointers of the report base: each created and initialised with
// the report's session on first use.
#include "reportserver/core/CRelatorioBase.h"

#include <cstring>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "framework/CTimer.h"
#include "framework/ConverteParaBSTR.h"
#include "reportserver/core/CriaServidorRelatorio.h"

namespace {

// The company as an automation string, freed after the call.
BstrPtr EmpresaBstr(const CString& empresa)
{
  return BstrPtr(ConverteParaBSTR(empresa));
}

// The initialisation (company as automation string, user, session) that
// most servers take.
template <class Interface>
auto InicializacaoSessao(const CString& empresa, WORD usuario, LONG sessao)
{
  return [&empresa, usuario, sessao](Interface& servidor) {
    const BstrPtr texto = EmpresaBstr(empresa);
    return servidor.Inicializa(texto.get(), usuario, sessao);
  };
}

}  // namespace

HRESULT CRelatorioBase::PonteiroPortador()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroPortador");
  if (m_pPortador.GetInterfacePtr() != nullptr)
    return S_OK;
  HRESULT resultado = CriaServidorRelatorio(m_pPortador, CLSID_QVPortador,
                                            InicializacaoSessao<IQVPortador>(m_strEmpresa, m_wUsuario, m_lSessao));
  if (FAILED(resultado) || !m_portadores.empty())
    return resultado;

  LONG quantidade = 0;
  resultado = m_pPortador->BuscaQuantidade(&quantidade);
  if (SUCCEEDED(resultado) && quantidade > 0) {
    m_portadores.assign(static_cast<std::size_t>(quantidade), REG_PORTADOR{});
    resultado = m_pPortador->BuscaRegistros(quantidade, m_portadores.data());
  }
  if (FAILED(resultado)) {
    m_portadores.clear();
    m_pPortador.Release();
  }
  return resultado;
}

HRESULT CRelatorioBase::IntefacePqstdc()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::IntefacePqstdc");
  return CriaServidorRelatorio(m_pPqstdc, CLSID_QVTipoCobranca,
                               InicializacaoSessao<IQVTipoCobranca>(m_strEmpresa, m_wUsuario, m_lSessao));
}

HRESULT CRelatorioBase::LeTiposDocumento(const char* tipo, std::vector<_REG_DOCUMENTOPS>& lista)
{
  HRESULT resultado = IntefacePqstdc();
  if (FAILED(resultado))
    return resultado;
  const BstrPtr textoTipo(ConverteParaBSTR(tipo));
  LONG quantidade = 0;
  resultado = m_pPqstdc->BuscaQuantidade(textoTipo.get(), &quantidade);
  if (SUCCEEDED(resultado) && quantidade > 0) {
    lista.assign(static_cast<std::size_t>(quantidade), _REG_DOCUMENTOPS{});
    resultado = m_pPqstdc->BuscaRegistros(textoTipo.get(), quantidade, lista.data());
  }
  if (FAILED(resultado)) {
    lista.clear();
    m_pPqstdc.Release();
  }
  return resultado;
}

HRESULT CRelatorioBase::PonteiroCobranca()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroCobranca");
  if (m_bCobrancasLidas)
    return S_OK;
  const HRESULT resultado = LeTiposDocumento(TIPO_COBRANCA, m_cobrancas);
  m_mapCobrancas.clear();
  if (FAILED(resultado))
    return resultado;
  for (std::size_t i = 0; i < m_cobrancas.size(); ++i) {
    WORD codigo = 0;
    std::memcpy(&codigo, &m_cobrancas[i], sizeof codigo);
    m_mapCobrancas[codigo] = i;
  }
  m_bCobrancasLidas = 1;
  return resultado;
}

HRESULT CRelatorioBase::PonteiroPagamento()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroPagamento");
  if (m_bPagamentosLidos)
    return S_OK;
  const HRESULT resultado = LeTiposDocumento(TIPO_PAGAMENTO, m_pagamentos);
  if (SUCCEEDED(resultado))
    m_bPagamentosLidos = 1;
  return resultado;
}

HRESULT CRelatorioBase::PonteiroIDocumento()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroIDocumento");
  const HRESULT resultado = CriaServidorRelatorio(
      m_pIDocumento, CLSID_QVTipoCobranca, InicializacaoSessao<IQVTipoCobranca>(m_strEmpresa, m_wUsuario, m_lSessao));
  if (FAILED(resultado))
    Finaliza();
  return resultado;
}

HRESULT CRelatorioBase::CriaPlanoTipo(CInterfacePtr<IQVPQ_Plano, IID_IQVPQ_Plano>& plano, char tipo)
{
  const REG_INICIALIZA_PS sessao = RegistroPlano(tipo);
  return CriaServidorRelatorio(plano, CLSID_QVPQ_Plano, [&sessao](IQVPQ_Plano& servidor) {
    return servidor.Inicializa(sessao);
  });
}

HRESULT CRelatorioBase::CriaPlanoEBanco()
{
  const HRESULT resultado = CriaPlanoTipo(m_pPlano, PLANO_CONTABIL);
  if (FAILED(resultado))
    return resultado;
  const REG_INICIALIZA_PS sessao = RegistroPlano(PLANO_CONTABIL);
  return CriaServidorRelatorio(m_pBanco, CLSID_QVContasBancarias, [&sessao](IQVContasBancarias& servidor) {
    return servidor.Inicializa(sessao);
  });
}

HRESULT CRelatorioBase::PonteiroPlano()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroPlano");
  return CriaPlanoEBanco();
}

HRESULT CRelatorioBase::PonteiroPlanoGerencial()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroPlanoGerencial");
  return CriaPlanoTipo(m_pPlanoGerencial, PLANO_GERENCIAL);
}

HRESULT CRelatorioBase::PonteiroIntegracao()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroIntegracao");
  return CriaServidorRelatorio(m_pIntegracao, CLSID_QVIntegracao,
                               [this](IQVIntegracao& servidor) {
                                 const BstrPtr texto = EmpresaBstr(m_strEmpresa);
                                 return servidor.InicializaIntegracao(texto.get(), m_wUsuario, m_lSessao);
                               });
}

HRESULT CRelatorioBase::PonteiroDocumento()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroDocumento");
  if (m_pDocumento.GetInterfacePtr() != nullptr)
    return S_OK;
  const REG_SESSAO_PS sessao = RegistroDocumento();
  HRESULT resultado = CriaServidorRelatorio(m_pDocumento, CLSID_QVDocumento, [&sessao](IQVDocumento& servidor) {
    return servidor.Inicializa(sessao);
  });
  if (FAILED(resultado))
    return resultado;

  BLOCO_LISTA<tagREG_CADDOCPS>* bloco = nullptr;
  resultado = m_pDocumento->BuscaLista(&bloco);
  const MemoriaTarefaPtr<BLOCO_LISTA<tagREG_CADDOCPS>> donoBloco(bloco);
  const MemoriaTarefaPtr<tagREG_CADDOCPS> donoItens(bloco != nullptr ? bloco->itens.Solta() : nullptr);
  m_documentos.clear();
  if (FAILED(resultado)) {
    m_pDocumento.Release();
    return resultado;
  }
  if (bloco != nullptr && donoItens)
    m_documentos.assign(donoItens.get(), donoItens.get() + bloco->quantidade);
  return resultado;
}

HRESULT CRelatorioBase::PonteiroHistorico()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroHistorico");
  return CriaServidorRelatorio(m_pHistorico, CLSID_Historicos,
                               InicializacaoSessao<IQVHistoricos>(m_strEmpresa, m_wUsuario, m_lSessao));
}

HRESULT CRelatorioBase::PonteiroFilial()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroFilial");
  const HRESULT resultado = CriaServidorRelatorio(
      m_pFilial, CLSID_QVYH_Filial, InicializacaoSessao<IQVYH_Filial>(m_strEmpresa, m_wUsuario, m_lSessao));
  if (FAILED(resultado))
    Finaliza();
  return resultado;
}

HRESULT CRelatorioBase::PonteiroVencimento()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroVencimento");
  return CriaServidorRelatorio(m_pVencimento, CLSID_QVVencimento,
                               InicializacaoSessao<IQVVencimento>(m_strEmpresa, m_wUsuario, m_lSessao));
}

HRESULT CRelatorioBase::PonteiroRecPag()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroRecPag");
  return CriaServidorRelatorio(m_pRecPag, CLSID_QVZR_RecPag,
                               InicializacaoSessao<IQVZR_RecPag>(m_strEmpresa, m_wUsuario, m_lSessao));
}

HRESULT CRelatorioBase::CriaTesouraria()
{
  return CriaServidorRelatorio(m_pTesouraria, CLSID_QVZR_Tesouraria,
                               InicializacaoSessao<IQVZR_Tesouraria>(m_strEmpresa, m_wUsuario, m_lSessao));
}

HRESULT CRelatorioBase::PonteiroContas()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroContas");
  const HRESULT resultado = CriaTesouraria();
  if (FAILED(resultado))
    return resultado;
  return PonteiroRecPag();
}

HRESULT CRelatorioBase::PonteiroVeiculos()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroVeiculos");
  return CriaServidorRelatorio(m_pVeiculo, CLSID_QVVeiculo, [this](IQVVeiculo& servidor) {
    return servidor.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao);
  });
}

// The index conversion of the treasury reports is not part of this object
// yet: a request with an index gets its amounts unconverted.
HRESULT CRelatorioBase::PonteiroComponentes()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroComponentes");
  HRESULT resultado = CriaPlanoEBanco();
  if (FAILED(resultado))
    return resultado;
  if (m_pTesouraria.GetInterfacePtr() == nullptr) {
    resultado = CriaTesouraria();
    if (FAILED(resultado))
      return resultado;
    resultado = m_pTesouraria->BuscaParametros(&m_regParametrosTesouraria);
    if (FAILED(resultado))
      return resultado;
  }
  resultado = PonteiroHistorico();
  if (FAILED(resultado))
    return resultado;
  resultado = IntefacePqstdc();
  if (FAILED(resultado))
    return resultado;
  resultado = PonteiroFilial();
  if (FAILED(resultado))
    return resultado;
  resultado = PonteiroDocumento();
  if (FAILED(resultado))
    Finaliza();
  return resultado;
}
