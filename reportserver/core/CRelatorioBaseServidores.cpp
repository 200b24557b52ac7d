// The server pointers of the report base: each created and initialised with
// the report's session on first use.
#include "reportserver/core/CRelatorioBase.h"

#include <cstring>
#include <vector>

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

// Brings up the server of `clsid` with the initialisation (company as
// automation string, user, session) that most servers take.
template <class Interface, IID iid>
HRESULT CriaComSessao(CInterfacePtr<Interface, iid>& ponteiro, REFCLSID clsid, const CString& empresa, WORD usuario,
                      LONG sessao)
{
  // The lambda captures by reference, which is enough because the arguments outlive this call.
  return CriaServidorRelatorio(ponteiro, clsid, [&empresa, usuario, sessao](Interface& servidor) {
    // The owner must stay in scope until Inicializa returns, since only the raw pointer is passed.
    const BstrPtr texto = EmpresaBstr(empresa);
    return servidor.Inicializa(texto.get(), usuario, sessao);
  });
}

// A list read as its count, then that many records; on a failure the list
// is emptied and the server released, so that the next call starts anew.
template <class Interface, IID iid, class Registro, class BuscaQuantidade, class BuscaRegistros>
HRESULT LeListaContada(CInterfacePtr<Interface, iid>& ponteiro, std::vector<Registro>& lista,
                       BuscaQuantidade&& buscaQuantidade, BuscaRegistros&& buscaRegistros)
{
  LONG quantidade = 0;
  HRESULT resultado = buscaQuantidade(*ponteiro.GetInterfacePtr(), &quantidade);
  // A count of zero skips the second call and returns the result of the first; the list is then
  // left as it was.
  if (SUCCEEDED(resultado) && quantidade > 0) {
    // The list is sized before the read because the server writes straight into its memory; the
    // records start zeroed.
    lista.assign(static_cast<std::size_t>(quantidade), Registro{});
    resultado = buscaRegistros(*ponteiro.GetInterfacePtr(), quantidade, lista.data());
  }
  if (FAILED(resultado)) {
    lista.clear();
    // Releasing matters to callers that take a non-null pointer as proof that the list was read,
    // as PonteiroPortador does. Without it they would report S_OK over an empty list.
    ponteiro.Release();
  }
  return resultado;
}

}  // namespace

HRESULT CRelatorioBase::PonteiroPortador()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroPortador");
  // The pointer doubles as the mark that the list has been read, so a server that has no bearers
  // is not asked again.
  if (m_pPortador.GetInterfacePtr() != nullptr)
    return S_OK;
  HRESULT resultado = CriaComSessao(m_pPortador, CLSID_QVPortador, m_strEmpresa, m_wUsuario, m_lSessao);
  // A list already filled is kept when only the server had to be created again.
  if (FAILED(resultado) || !m_portadores.empty())
    return resultado;
  return LeListaContada(
      m_pPortador, m_portadores,
      [](IQVPortador& servidor, LONG* quantidade) { return servidor.BuscaQuantidade(quantidade); },
      [](IQVPortador& servidor, LONG quantidade, REG_PORTADOR* registros) {
        return servidor.BuscaRegistros(quantidade, registros);
      });
}

// One server answers for collection kinds, payment forms and the names used in sorting.
// LeListaContada may release it after a failed read, so users call this first rather than keep the
// pointer.
HRESULT CRelatorioBase::IntefacePqstdc()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::IntefacePqstdc");
  return CriaComSessao(m_pPqstdc, CLSID_QVTipoCobranca, m_strEmpresa, m_wUsuario, m_lSessao);
}

HRESULT CRelatorioBase::LeTiposDocumento(const char* tipo, std::vector<_REG_DOCUMENTOPS>& lista)
{
  HRESULT resultado = IntefacePqstdc();
  if (FAILED(resultado))
    return resultado;
  // Lives through both server calls below, because the two lambdas hold it by reference.
  const BstrPtr textoTipo(ConverteParaBSTR(tipo));
  return LeListaContada(
      m_pPqstdc, lista,
      [&textoTipo](IQVTipoCobranca& servidor, LONG* quantidade) {
        return servidor.BuscaQuantidade(textoTipo.get(), quantidade);
      },
      [&textoTipo](IQVTipoCobranca& servidor, LONG quantidade, _REG_DOCUMENTOPS* registros) {
        return servidor.BuscaRegistros(textoTipo.get(), quantidade, registros);
      });
}

HRESULT CRelatorioBase::PonteiroCobranca()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroCobranca");
  // A flag, not the size of the list, tells that the read was done, so an empty list is not
  // requested again.
  if (m_bCobrancasLidas)
    return S_OK;
  const HRESULT resultado = LeTiposDocumento(TIPO_COBRANCA, m_cobrancas);
  // Cleared before the failure exit: a failed read can empty m_cobrancas, and old positions would
  // then point past its end.
  m_mapCobrancas.clear();
  if (FAILED(resultado))
    return resultado;
  for (std::size_t i = 0; i < m_cobrancas.size(); ++i) {
    WORD codigo = 0;
    std::memcpy(&codigo, &m_cobrancas[i], sizeof codigo);
    // Positions are stored rather than pointers. When a code occurs twice the later record wins,
    // while ProcuraPorCodigo returns the earlier one.
    m_mapCobrancas[codigo] = i;
  }
  // Set last, once list and map agree; after a failure it stays unset and the next call reads
  // again.
  m_bCobrancasLidas = 1;
  return resultado;
}

// Marks the list as read only on success, so a failed read is tried again at the next call.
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

// Creates the same class as IntefacePqstdc but holds it in a pointer of its own, and calls
// Finaliza on failure where the other only returns the error.
HRESULT CRelatorioBase::PonteiroIDocumento()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroIDocumento");
  const HRESULT resultado = CriaComSessao(m_pIDocumento, CLSID_QVTipoCobranca, m_strEmpresa, m_wUsuario, m_lSessao);
  if (FAILED(resultado))
    Finaliza();
  return resultado;
}

// Both plans of accounts come from one server class; the type put in the session record is what
// tells them apart, and each has its own pointer.
HRESULT CRelatorioBase::CriaPlanoTipo(CInterfacePtr<IQVPQ_Plano, IID_IQVPQ_Plano>& plano, char tipo)
{
  const REG_INICIALIZA_PS sessao = RegistroPlano(tipo);
  return CriaServidorRelatorio(plano, CLSID_QVPQ_Plano, [&sessao](IQVPQ_Plano& servidor) {
    return servidor.Inicializa(sessao);
  });
}

// The plan comes first and a failure there stops the bank server from being tried. If only the
// bank server fails, the plan pointer stays in place but the error is still returned.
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

// Also brings up the bank accounts server, so reading an account through LerPlano fails when that
// server cannot be created.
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
  // This server is initialised through InicializaIntegracao, which CriaComSessao does not call, so
  // the steps are written out here.
  return CriaServidorRelatorio(m_pIntegracao, CLSID_QVIntegracao,
                               [this](IQVIntegracao& servidor) {
                                 const BstrPtr texto = EmpresaBstr(m_strEmpresa);
                                 return servidor.InicializaIntegracao(texto.get(), m_wUsuario, m_lSessao);
                               });
}

HRESULT CRelatorioBase::PonteiroDocumento()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroDocumento");
  // As with the bearers, a live pointer means that the list was read.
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
  // Both owners are set up before the result is tested, so the block and its items are freed on
  // the failure path too. The items are taken out of the block first and get an owner of their
  // own.
  const MemoriaTarefaPtr<BLOCO_LISTA<tagREG_CADDOCPS>> donoBloco(bloco);
  const MemoriaTarefaPtr<tagREG_CADDOCPS> donoItens(bloco != nullptr ? bloco->itens.Solta() : nullptr);
  // Emptied before the test, so a failed read leaves no documents from an earlier one.
  m_documentos.clear();
  if (FAILED(resultado)) {
    // Without the release the early return at the top would report S_OK on the next call although
    // nothing was read.
    m_pDocumento.Release();
    return resultado;
  }
  // A success without a block or without items gives an empty list. The records are copied, so the
  // server's memory can be freed on return.
  if (bloco != nullptr && donoItens)
    m_documentos.assign(donoItens.get(), donoItens.get() + bloco->quantidade);
  return resultado;
}

HRESULT CRelatorioBase::PonteiroHistorico()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroHistorico");
  return CriaComSessao(m_pHistorico, CLSID_Historicos, m_strEmpresa, m_wUsuario, m_lSessao);
}

HRESULT CRelatorioBase::PonteiroFilial()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroFilial");
  const HRESULT resultado = CriaComSessao(m_pFilial, CLSID_QVYH_Filial, m_strEmpresa, m_wUsuario, m_lSessao);
  if (FAILED(resultado))
    Finaliza();
  return resultado;
}

HRESULT CRelatorioBase::PonteiroVencimento()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroVencimento");
  return CriaComSessao(m_pVencimento, CLSID_QVVencimento, m_strEmpresa, m_wUsuario, m_lSessao);
}

HRESULT CRelatorioBase::PonteiroRecPag()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroRecPag");
  return CriaComSessao(m_pRecPag, CLSID_QVZR_RecPag, m_strEmpresa, m_wUsuario, m_lSessao);
}

// Only creates the server; reading its parameters is left to PonteiroComponentes.
HRESULT CRelatorioBase::CriaTesouraria()
{
  return CriaComSessao(m_pTesouraria, CLSID_QVZR_Tesouraria, m_strEmpresa, m_wUsuario, m_lSessao);
}

// Brings up the treasury and the title servers together. ProcessaSubordinada uses both pointers
// directly and creates neither, so they must exist before it runs.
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
  // Inicializa takes the company here as the CString itself, not as an automation string, so
  // CriaComSessao does not fit.
  return CriaServidorRelatorio(m_pVeiculo, CLSID_QVVeiculo, [this](IQVVeiculo& servidor) {
    return servidor.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao);
  });
}

namespace {

// The treasury record begins with the company's index table (15 names of
// 20 bytes) and holds the national currency's name at byte 432.
constexpr int QUANTIDADE_INDICES = 15;
// The name of index n starts at n * 20: index 2 covers bytes 40 to 59, and the table ends at byte
// 299, ahead of the currency name.
constexpr int TAMANHO_NOME_INDICE = 20;
constexpr std::size_t MOEDA_BASE = 432;

CString TextoNoRegistro(const BYTE* registro, std::size_t posicao, std::size_t tamanho)
{
  const char* const texto = reinterpret_cast<const char*>(registro + posicao);
  // The bound lets a name fill its whole width without a terminator; reading stops at the field's
  // end.
  return CString(texto, static_cast<int>(strnlen(texto, tamanho)));
}

}  // namespace

// Treasury reports; with an index in the request, also the conversion into
// it at the request's final date.
HRESULT CRelatorioBase::PonteiroComponentes()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::PonteiroComponentes");
  HRESULT resultado = CriaPlanoEBanco();
  if (FAILED(resultado))
    return resultado;
  // The parameters and the index conversion are prepared only when the treasury server is created
  // here, so repeated calls do not read them again.
  if (m_pTesouraria.GetInterfacePtr() == nullptr) {
    resultado = CriaTesouraria();
    if (FAILED(resultado))
      return resultado;
    resultado = m_pTesouraria->BuscaParametros(&m_regParametrosTesouraria);
    if (FAILED(resultado))
      return resultado;
    // Must follow BuscaParametros, because the index names are taken from the record it fills.
    PreparaConversaoIndice();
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
  // PonteiroFilial calls Finaliza itself when it fails; PonteiroDocumento does not, so it is done
  // here.
  if (FAILED(resultado))
    Finaliza();
  return resultado;
}

void CRelatorioBase::PreparaConversaoIndice()
{
  const BYTE indice = m_regVEDROLPS.cPonteiroIndice;
  // Index 0 in the request means no conversion, and the rest of the preparation is skipped.
  m_bConverteIndice = indice != 0 ? 1 : 0;
  if (!m_bConverteIndice)
    return;
  const BYTE* const registro = m_regParametrosTesouraria.bytes;
  const CString moedaBase = TextoNoRegistro(registro, MOEDA_BASE, sizeof m_regParametrosTesouraria.bytes - MOEDA_BASE);
  m_zrIndices.CarregaIndices(QUANTIDADE_INDICES, QUANTIDADE_INDICES * TAMANHO_NOME_INDICE,
                             reinterpret_cast<const char*>(registro), moedaBase);
  // The table has 15 names, numbered 0 to 14; a higher index gives an empty name instead of a read
  // past the table.
  m_strIndice = indice < QUANTIDADE_INDICES
                    ? TextoNoRegistro(registro, static_cast<std::size_t>(indice) * TAMANHO_NOME_INDICE, TAMANHO_NOME_INDICE)
                    : CString();
  // Done before the next calls so that the conversion and the search both receive the same
  // upper-case name.
  m_strIndice.MakeUpper();
  m_zrIndices.SetIndiceConversao(m_strIndice);
  m_zrIndices.SetOpcoes(indice, 'A', 'A', m_regVEDROLPS.iDataFinal);
  m_wIndiceConversao = m_zrIndices.BuscaIndice(m_strIndice);
}
