// The loop over the titles: on the report's own thread for a few titles,
// else spread over helpers, each a report object of its own on a thread of
// its own, making the lines of one block of titles after another while the
// report's builder takes the blocks' lines in the titles' order.
#include "reportserver/receivables/CRecPagRelBaseAjudantes.h"

#include <algorithm>

#include "brastiel/CMontaRelatorio.h"

namespace {

constexpr std::size_t TITULOS_POR_BLOCO = 256;  // a divisor of TITULOS_POR_LEITURA
constexpr std::size_t AJUDANTES = 3;
constexpr std::size_t BLOCOS_ADIANTE = 4;  // per helper: blocks handed out before the builder takes them

}  // namespace

HRESULT CRecPagRelBase::PreparaAjudante(const CRecPagRelBase& principal)
{
  m_regVEDROLPS = principal.m_regVEDROLPS;
  m_pPedido = principal.m_pPedido;
  m_leitorParcelas.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao);
  m_mapParcelas.reserve(10000);
  m_portadores = principal.m_portadores;
  m_strCodigoRelatorio = principal.m_strCodigoRelatorio;
  m_bFiltroGerencial = principal.m_bFiltroGerencial;
  m_strFiltroGerencial = principal.m_strFiltroGerencial;
  if (const HRESULT hr = Prepara(principal.m_strTipo, principal.m_bsArquivo, principal.m_bsRazaoSocial,
                                 principal.m_bsModelo);
      hr != S_OK)
    return hr;
  m_wHoje = principal.m_wHoje;
  m_strDataAtual = principal.m_strDataAtual;
  m_wDataReferencia = principal.m_wDataReferencia;
  NotaCamposEscolhidos();
  CriaServidorNotas();
  m_bPrimeiraLinha = 1;
  m_bPrimeiraLinhaSubordinada = 1;
  m_pNumeros = &principal.m_mapNumeros;
  return S_OK;
}

HRESULT CRecPagRelBase::ProcessaBloco(BlocoDeTitulos& bloco)
{
  for (std::size_t i = 0; i < bloco.titulos.size(); ++i) {
    TituloEmCurso emCurso;
    emCurso.titulo = bloco.titulos[i];
    emCurso.posicao = static_cast<LONG>(bloco.inicio + i);
    bool listado = false;
    if (const HRESULT hr = ProcessaTitulo(emCurso, listado); hr != S_OK)
      return hr;
    bloco.algumListado |= listado;
  }
  bloco.linhas = m_pMontaRelatorio->TiraLinhas();
  return S_OK;
}

HRESULT CRecPagRelBase::ProcessaTitulos(const std::vector<REG_PONTEIRO_PS>& ponteiros,
                                        std::vector<tagREG_RECPAGPS>& titulos, HRESULT& lidos, bool& algumListado)
{
  static_assert(TITULOS_POR_LEITURA % TITULOS_POR_BLOCO == 0);
  const std::size_t quantidade = ponteiros.size();
  if (quantidade > TITULOS_POR_BLOCO)
    m_pAjudantes = std::make_unique<Ajudantes>(*this, AJUDANTES);
  Ajudantes* const ajudantes = m_pAjudantes.get();
  if (!ajudantes || ajudantes->Quantos() == 0) {
    for (std::size_t posicao = 0; posicao < quantidade; ++posicao) {
      if (posicao % TITULOS_POR_LEITURA == 0 && posicao != 0)
        if (const HRESULT hr = LeTitulos(ponteiros, posicao, titulos, lidos); FAILED(hr))
          return hr;
      TituloEmCurso emCurso;
      emCurso.titulo = titulos[posicao % TITULOS_POR_LEITURA];
      emCurso.posicao = static_cast<LONG>(posicao);
      bool listado = false;
      if (const HRESULT hr = ProcessaTitulo(emCurso, listado); hr != S_OK)
        return hr;
      algumListado |= listado;
    }
    return S_OK;
  }

  // The oldest block's lines to the builder; S_OK or what ended it.
  const auto tomaBloco = [&]() -> HRESULT {
    const std::unique_ptr<BlocoDeTitulos> bloco = ajudantes->Proximo();
    if (bloco->excecao)
      std::rethrow_exception(bloco->excecao);
    if (bloco->resultado != S_OK)
      return bloco->resultado;
    algumListado |= bloco->algumListado;
    m_pMontaRelatorio->AcrescentaLinhas(std::move(bloco->linhas));
    return S_OK;
  };
  const std::size_t adiante = BLOCOS_ADIANTE * ajudantes->Quantos();
  for (std::size_t posicao = 0; posicao < quantidade; posicao += TITULOS_POR_BLOCO) {
    if (posicao % TITULOS_POR_LEITURA == 0 && posicao != 0)
      if (const HRESULT hr = LeTitulos(ponteiros, posicao, titulos, lidos); FAILED(hr))
        return hr;
    auto bloco = std::make_unique<BlocoDeTitulos>();
    bloco->inicio = posicao;
    const auto primeiro = titulos.begin() + static_cast<std::ptrdiff_t>(posicao % TITULOS_POR_LEITURA);
    bloco->titulos.assign(primeiro, primeiro + static_cast<std::ptrdiff_t>(
                                                   std::min(TITULOS_POR_BLOCO, quantidade - posicao)));
    ajudantes->Entrega(std::move(bloco));
    if (ajudantes->Pendentes() >= adiante)
      if (const HRESULT hr = tomaBloco(); hr != S_OK)
        return hr;
  }
  while (ajudantes->Pendentes() > 0)
    if (const HRESULT hr = tomaBloco(); hr != S_OK)
      return hr;
  return S_OK;
}
