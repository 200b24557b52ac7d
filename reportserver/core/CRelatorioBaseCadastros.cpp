// Readers of the registers the report keeps in maps: branches, customers
// and suppliers, categories, collection portfolios; and the user's active
// branches.
#include "reportserver/core/CRelatorioBase.h"

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/CTimer.h"
#include "reportserver/core/CriaServidorRelatorio.h"
#include "servers/interfaces/IQVPQ_Usuario.h"

namespace {

// A record from its map, else read by `leitura` and stored on success.
template <class Chave, class Registro, class Leitura>
HRESULT LeComMapa(std::map<Chave, Registro>& mapa, Chave codigo, Registro* registro, Leitura&& leitura)
{
  // A hit returns a copy of the stored record and never runs `leitura`, so no server is needed for
  // it.
  const auto achado = mapa.find(codigo);
  if (achado != mapa.end()) {
    *registro = achado->second;
    return S_OK;
  }
  *registro = Registro{};
  const HRESULT resultado = leitura(registro);
  // Only S_OK is stored. A failure, or a success code such as S_FALSE, goes back to the caller and
  // the next call reads again.
  if (resultado == S_OK)
    mapa[codigo] = *registro;
  return resultado;
}

}  // namespace

HRESULT CRelatorioBase::GetDadosFilial(WORD filial, REG_FILIAL* registro)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::GetDadosFilial");
  return LeComMapa(m_mapFiliais, filial, registro, [this, filial](REG_FILIAL* lido) {
    // The branch server is asked for inside the reader, so that cost falls on a miss only.
    const HRESULT resultado = PonteiroFilial();
    return FAILED(resultado) ? resultado : m_pFilial->Le(filial, lido);
  });
}

HRESULT CRelatorioBase::InicializaCfrt()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::InicializaCfrt");
  if (m_bCfrtInicializado)
    return S_OK;
  const HRESULT resultado = m_dadosCFRT.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao);
  // Anything but S_OK counts as failure, S_FALSE included. Finaliza then ends the builder, after
  // which the line operations do nothing, and the flag is not set here.
  if (resultado != S_OK) {
    Finaliza();
    return resultado;
  }
  m_bCfrtInicializado = 1;
  return resultado;
}

HRESULT CRelatorioBase::LeCFRT(LONG codigo, QVCFRT* registro)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::LeCFRT");
  // Kept compact: a report may read every person of a large register.
  if (m_mapCFRT.Le(codigo, registro))
    return S_OK;
  *registro = QVCFRT{};
  HRESULT resultado = InicializaCfrt();
  if (resultado != S_OK)
    return resultado;
  // The reader takes no argument but the record, so the code travels inside it. It has to be
  // written after the record is blanked above.
  registro->numeroConta = codigo;
  resultado = m_dadosCFRT.LeCFRT(registro);
  if (resultado == S_OK)
    m_mapCFRT.Guarda(codigo, *registro);
  return resultado;
}

HRESULT CRelatorioBase::LeCategoria(WORD categoria, REG_CATEGORIA* registro)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::LeCategoria");
  // Category 0 stands for no category: the caller gets a blank record and S_OK, with no server
  // call and no map entry.
  if (categoria == 0) {
    *registro = REG_CATEGORIA{};
    return S_OK;
  }
  return LeComMapa(m_mapCategorias, categoria, registro, [this, categoria](REG_CATEGORIA* lido) {
    const REG_INICIALIZA_CATEGORIA sessao = RegistroCategoria();
    HRESULT resultado = CriaServidorRelatorio(m_pCategoria, CLSID_QVCategoria, [&sessao](IQVCategoria& servidor) {
      return servidor.Inicializa(sessao);
    });
    if (FAILED(resultado))
      return resultado;
    LONG quantidade = 0;
    REG_CATEGORIA* bloco = nullptr;
    resultado = m_pCategoria->BuscaCodigo(1, categoria, &quantidade, &bloco);
    // The block gets its owner before the result is looked at, so it is released on each way out,
    // failures included.
    const MemoriaTarefaPtr<REG_CATEGORIA> dono(bloco);
    // S_OK with no block or a quantity of 0 leaves the record blank. LeComMapa stores that blank
    // too, so a category that was not found is not searched again.
    if (resultado == S_OK && dono && quantidade > 0)
      *lido = *dono;
    return resultado;
  });
}

HRESULT CRelatorioBase::GetDadosCarteiraCobranca(WORD carteira, REG_CARTEIRA_COBRANCA* registro)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::GetDadosCarteiraCobranca");
  return LeComMapa(m_mapCarteiras, carteira, registro, [this, carteira](REG_CARTEIRA_COBRANCA* lido) {
    const HRESULT resultado = CriaServidorRelatorio(m_pCarteira, CLSID_QVZR_Cobranca, [this](IQVZR_Cobranca& servidor) {
      // The BSTR is needed only during Inicializa and goes away when this lambda returns.
      const BstrPtr texto(ConverteParaBSTR(m_strEmpresa));
      return servidor.Inicializa(texto.get(), m_wUsuario, m_lSessao);
    });
    return FAILED(resultado) ? resultado : m_pCarteira->Le(carteira, lido);
  });
}

HRESULT CRelatorioBase::GetFiliaisAtivas()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::GetFiliaisAtivas");
  CInterfacePtr<IQVPQ_Usuario, IID_IQVPQ_Usuario> usuarios;  // released after use
  const REG_SESSAO_PS sessao = RegistroDocumento();
  HRESULT resultado = CriaServidorRelatorio(usuarios, CLSID_QVPQ_Usuario, [&sessao](IQVPQ_Usuario& servidor) {
    return servidor.Inicializa(sessao);
  });
  if (FAILED(resultado))
    return resultado;
  // The list is filled in place, so the flag below, set on S_OK alone, is what tells that
  // m_filiaisAtivas was loaded.
  resultado = usuarios->BuscaFiliaisAtivas(m_wUsuario, &m_filiaisAtivas);
  if (resultado == S_OK)
    m_bFiliaisAtivasCarregadas = 1;
  return resultado;
}
