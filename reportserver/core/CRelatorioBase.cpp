/*
 * Sets up and tears down what a report needs for one request: the session, the data objects, the
 * builder and the servers. The session is stored first, because the builder and the session
 * records of the servers are filled from it. The builder set-up also reads names and dates from
 * the stored request, so the request must be in place by then. Teardown ends the builder, then
 * releases the servers, then closes the CFRT data if it was opened.
 */
#include "reportserver/core/CRelatorioBase.h"

#include <cstring>
#include <utility>

#include "com/OleAuto.h"
#include "framework/CTimer.h"
#include "win32/CodePage.h"

namespace {

// The request's file name in the ANSI code page; false when the conversion
// would change it: a NUL inside it (the name would end there) or a
// character outside the code page (it would become '?').
bool NomeArquivoDoPedido(BSTR texto, CString& nome)
{
  // A null BSTR has length 0, so it gives an empty name and true.
  const UINT tamanho = SysStringLen(texto);
  std::string convertido(tamanho, '\0');
  BOOL omitido = FALSE;
  // The explicit length keeps an embedded NUL in the output, where the search below finds it. The
  // buffer has one byte per UTF-16 unit, so a name that needs more or fewer bytes is refused.
  if (tamanho > 0 && WideCharToMultiByte(CP_ACP, 0, texto, static_cast<int>(tamanho), convertido.data(),
                                         static_cast<int>(tamanho), nullptr, &omitido) != static_cast<int>(tamanho))
    return false;
  if (omitido || convertido.find('\0') != std::string::npos)
    return false;
  nome = convertido.c_str();
  return true;
}

}  // namespace

CRelatorioBase::CRelatorioBase() = default;

// The builder is ended before the servers go; the caches and data objects
// are members and go with the object.
CRelatorioBase::~CRelatorioBase()
{
  Finaliza();
}

HRESULT CRelatorioBase::Inicializa(CString empresa, WORD usuario, LONG sessao)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::Inicializa");
  m_strEmpresa = empresa;
  m_wUsuario = usuario;
  m_lSessao = sessao;
  m_recPagTes.SetTimer(&m_timer);
  m_recPagTes.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao);
  m_dadosSarvo.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao);
  return S_OK;
}

void CRelatorioBase::Finaliza()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::Finaliza");
  // Resetting the pointer lets a second call, such as the destructor's, pass over the builder.
  if (m_pMontaRelatorio) {
    m_pMontaRelatorio->Finaliza();
    m_pMontaRelatorio.reset();
  }
  LiberaServidores();
  if (m_bCfrtInicializado) {
    m_dadosCFRT.Finaliza();
    m_bCfrtInicializado = 0;
  }
}

void CRelatorioBase::LiberaServidores()
{
  m_pPortador.Release();
  m_pPqstdc.Release();
  m_pIDocumento.Release();
  m_pPlano.Release();
  m_pBanco.Release();
  m_pPlanoGerencial.Release();
  m_pIntegracao.Release();
  m_pDocumento.Release();
  m_pHistorico.Release();
  m_pFilial.Release();
  m_pVencimento.Release();
  m_pRecPag.Release();
  m_pTesouraria.Release();
  m_pVeiculo.Release();
  m_pCarteira.Release();
  m_pCategoria.Release();
}

HRESULT CRelatorioBase::InicializaMontaRelatorio(CString codigoRelatorio)
{
  return InicializaMontaRelatorio(codigoRelatorio, std::make_unique<CMontaRelatorio>());
}

// A failure after the move leaves the new builder in the member, and Finaliza ends it later.
HRESULT CRelatorioBase::InicializaMontaRelatorio(CString codigoRelatorio, std::unique_ptr<CMontaRelatorio> montador)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::InicializaMontaRelatorio");
  // The move below destroys the previous builder, so it is ended first.
  if (m_pMontaRelatorio)
    m_pMontaRelatorio->Finaliza();
  m_pMontaRelatorio = std::move(montador);

  const CString razaoSocial(m_regVEDROLPS.bsRazaoSocial.Resolve());
  CString arquivo;
  if (!NomeArquivoDoPedido(m_regVEDROLPS.bsArquivo.Resolve(), arquivo))
    return E_INVALIDARG;
  const CString modelo(m_regVEDROLPS.bsModelo.Resolve());
  const HRESULT resultado = m_pMontaRelatorio->Inicializa(m_strEmpresa, m_wUsuario, m_lSessao, razaoSocial, "ZR",
                                                          codigoRelatorio, arquivo, modelo, 0);
  if (resultado < 0)
    return resultado;

  if (m_pMontaRelatorio->GetListarPeriodoEmissao()) {
    WORD inicio = m_regVEDROLPS.iDataInicial;
    WORD fim = m_regVEDROLPS.iDataFinal;
    // The branch server is asked only when a date is missing, and a date given in the request is
    // kept: with 0 and 45000, the start comes from the branch and the end stays 45000.
    if (inicio == 0 || fim == 0) {
      HRESULT periodo = PonteiroFilial();
      REG_PERIODO_FILIAL datas{};
      if (SUCCEEDED(periodo))
        periodo = m_pFilial->BuscaPeriodo(&datas);
      if (FAILED(periodo))
        return periodo;
      if (inicio == 0)
        inicio = datas.primeiraData;
      if (fim == 0)
        fim = datas.ultimaData;
    }
    m_pMontaRelatorio->SetCabecalhoPeriodo(inicio, fim, 0);
  }

  m_wQtdeCamposEscolhidos = m_pMontaRelatorio->GetQtdeCampos();
  m_bPrimeiraLinha = 1;
  m_bPrimeiraLinhaSubordinada = 1;
  m_bNotasFiscais = 0;
  return S_OK;
}

REG_INICIALIZA_PS CRelatorioBase::RegistroPlano(char tipo) const
{
  REG_INICIALIZA_PS registro{};
  // The record starts zeroed and the last byte is never written, so a longer company code is cut
  // but still terminated.
  std::strncpy(registro.empresa, m_strEmpresa, sizeof registro.empresa - 1);
  registro.usuario = m_wUsuario;
  registro.sessao = m_lSessao;
  registro.tipo = tipo;
  return registro;
}

REG_SESSAO_PS CRelatorioBase::RegistroDocumento() const
{
  REG_SESSAO_PS registro{};
  std::strncpy(registro.empresa, m_strEmpresa, sizeof registro.empresa - 1);
  registro.usuario = m_wUsuario;
  registro.sessao = m_lSessao;
  return registro;
}

REG_INICIALIZA_CATEGORIA CRelatorioBase::RegistroCategoria() const
{
  REG_INICIALIZA_CATEGORIA registro{};
  registro.sessao = m_lSessao;
  registro.usuario = m_wUsuario;
  std::strncpy(registro.empresa, m_strEmpresa, sizeof registro.empresa - 1);
  return registro;
}
