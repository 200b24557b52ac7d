// The loop over the titles: on the report's own thread for a few titles,
// else spread over helpers, each a report object of its own on a thread of
// its own, making the lines of one block of titles after another while the
// report's builder takes the blocks' lines in the titles' order.
#include "reportserver/receivables/CRecPagRelBaseAjudantes.h"

#include <algorithm>
#include <thread>

#include "brastiel/CMontaRelatorio.h"

namespace {

constexpr std::size_t TITULOS_POR_BLOCO = 256;  // at least: a block ends before another customer's title
constexpr std::size_t BLOCOS_ADIANTE = 2;  // per helper: blocks handed out before the builder takes them
// The report's own thread takes the blocks' lines and another writes them:
// the helpers have the cores left, within these bounds.
constexpr std::size_t MENOS_AJUDANTES = 3;
constexpr std::size_t MAIS_AJUDANTES = 6;
constexpr std::size_t CORES_DO_RELATORIO = 2;

}  // namespace

std::size_t CRecPagRelBase::AjudantesDaMaquina()
{
  const std::size_t cores = std::thread::hardware_concurrency();
  return std::clamp(cores - std::min(cores, CORES_DO_RELATORIO), MENOS_AJUDANTES, MAIS_AJUDANTES);
}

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

HRESULT CRecPagRelBase::ProcessaNaPosicao(const tagREG_RECPAGPS& titulo, std::size_t posicao, bool& algumListado)
{
  TituloEmCurso emCurso;
  emCurso.titulo = titulo;
  emCurso.posicao = static_cast<LONG>(posicao);
  bool listado = false;
  const HRESULT hr = ProcessaTitulo(emCurso, listado);
  algumListado |= listado;
  return hr;
}

HRESULT CRecPagRelBase::ProcessaBloco(BlocoDeTitulos& bloco)
{
  // A block starts after a title of another customer/supplier: its first
  // name is looked up for its own kind of party, and the report's builder
  // checks it against the one kept before the block.
  m_codigoNome.reset();
  bloco.primeiroNome.reset();
  m_pMontaRelatorio->DaEspaco(std::move(bloco.espaco));
  for (std::size_t i = 0; i < bloco.titulos.size(); ++i) {
    const bool semNome = !m_codigoNome;
    if (const HRESULT hr = ProcessaNaPosicao(bloco.titulos[i], bloco.inicio + i, bloco.algumListado); hr != S_OK)
      return hr;
    if (semNome && m_codigoNome)
      bloco.primeiroNome = NomeDaPessoa{*m_codigoNome, m_strNomeCache};
  }
  if (m_codigoNome)
    bloco.ultimoNome = NomeDaPessoa{*m_codigoNome, m_strNomeCache};
  bloco.linhas = m_pMontaRelatorio->TiraLinhas();
  return S_OK;
}

HRESULT CRecPagRelBase::RefazBloco(const BlocoDeTitulos& bloco, const NomeDaPessoa& nome)
{
  m_codigoNome = nome.codigo;
  m_strNomeCache = nome.nome;
  m_bPrimeiraLinha = 0;  // a title was listed before, with its name
  bool listado = false;
  for (std::size_t i = 0; i < bloco.titulos.size(); ++i)
    if (const HRESULT hr = ProcessaNaPosicao(bloco.titulos[i], bloco.inicio + i, listado); hr != S_OK)
      return hr;
  return S_OK;
}

HRESULT CRecPagRelBase::ProcessaTitulos(const std::vector<REG_PONTEIRO_PS>& ponteiros,
                                        std::vector<tagREG_RECPAGPS>& titulos, HRESULT& lidos, bool& algumListado)
{
  const std::size_t quantidade = ponteiros.size();
  if (quantidade > TITULOS_POR_BLOCO && m_quantosAjudantes > 0 && m_pMarca && m_pMarca->Marcada()) {
    AntesDosAjudantes();
    m_pAjudantes = std::make_unique<Ajudantes>(*this, m_quantosAjudantes);
  }
  Ajudantes* const ajudantes = m_pAjudantes.get();
  if (!ajudantes || ajudantes->Quantos() == 0) {
    for (std::size_t posicao = 0; posicao < quantidade; ++posicao) {
      if (posicao % TITULOS_POR_LEITURA == 0 && posicao != 0)
        if (const HRESULT hr = LeTitulos(ponteiros, posicao, titulos, lidos); FAILED(hr))
          return hr;
      if (const HRESULT hr = ProcessaNaPosicao(titulos[posicao % TITULOS_POR_LEITURA], posicao, algumListado);
          hr != S_OK)
        return hr;
    }
    return S_OK;
  }

  // The oldest block's lines to the builder; S_OK or what ended it. A
  // block whose first name differs from the one kept before it (the same
  // code for another kind of party) is made again here, from that name.
  std::optional<NomeDaPessoa> nome;
  const auto tomaBloco = [&]() -> HRESULT {
    const std::unique_ptr<BlocoDeTitulos> bloco = ajudantes->Proximo();
    if (bloco->excecao)
      std::rethrow_exception(bloco->excecao);
    if (bloco->resultado != S_OK)
      return bloco->resultado;
    algumListado |= bloco->algumListado;
    if (nome && bloco->primeiroNome && bloco->primeiroNome->codigo == nome->codigo && bloco->primeiroNome != nome) {
      if (const HRESULT hr = RefazBloco(*bloco, *nome); hr != S_OK)
        return hr;
      nome = NomeDaPessoa{*m_codigoNome, m_strNomeCache};
      return S_OK;
    }
    m_pMontaRelatorio->AcrescentaLinhas(std::move(bloco->linhas));
    if (bloco->ultimoNome)
      nome = std::move(bloco->ultimoNome);
    return S_OK;
  };
  const std::size_t adiante = BLOCOS_ADIANTE * ajudantes->Quantos();
  const auto entrega = [&](std::unique_ptr<BlocoDeTitulos> bloco) -> HRESULT {
    bloco->espaco = m_pMontaRelatorio->TiraEspaco();
    ajudantes->Entrega(std::move(bloco));
    return ajudantes->Pendentes() >= adiante ? tomaBloco() : S_OK;
  };
  // A block ends between titles of two customers/suppliers (a title's name
  // may be the one of the title before, of the same code).
  auto bloco = std::make_unique<BlocoDeTitulos>();
  for (std::size_t posicao = 0; posicao < quantidade; ++posicao) {
    if (posicao % TITULOS_POR_LEITURA == 0 && posicao != 0)
      if (const HRESULT hr = LeTitulos(ponteiros, posicao, titulos, lidos); FAILED(hr))
        return hr;
    const tagREG_RECPAGPS& titulo = titulos[posicao % TITULOS_POR_LEITURA];
    if (bloco->titulos.size() >= TITULOS_POR_BLOCO &&
        bloco->titulos.back().clienteFornecedor != titulo.clienteFornecedor) {
      if (const HRESULT hr = entrega(std::exchange(bloco, std::make_unique<BlocoDeTitulos>())); hr != S_OK)
        return hr;
      bloco->inicio = posicao;
    }
    if (bloco->titulos.empty())
      bloco->titulos.reserve(TITULOS_POR_BLOCO);
    bloco->titulos.push_back(titulo);
  }
  if (const HRESULT hr = entrega(std::move(bloco)); hr != S_OK)
    return hr;
  while (ajudantes->Pendentes() > 0)
    if (const HRESULT hr = tomaBloco(); hr != S_OK)
      return hr;
  return S_OK;
}
