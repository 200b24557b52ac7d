/*
 * Carries out the steps that cash-flow reports share, from opening the report to its closing
 * summary. IniciaFluxo must succeed first, because it creates the builder, field list and periods
 * that later steps use without checking. PreparaValores turns the chosen fields into value columns
 * and gives m_valores its callbacks; AcumulaLote then feeds it batches of movements.
 * ImprimeResumoFluxo prints the period and accumulated lines, and EncerraFluxo generates the
 * report. Plan accounts read through LeContaPlano are cached for the run, while LeContasDoPlano
 * reads its list directly from the plan.
 */
#include "reportserver/treasury/CFluxoCaixa.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "framework/CTimer.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Formatacao.h"
#include "servers/store/TextoCampo.h"
#include "win32/CodePage.h"

namespace {

constexpr std::size_t MESTRE_FORMATO_DATA = 595;
constexpr std::size_t MESTRE_NOME_ALTERNATIVO = 608;
constexpr BYTE FORMATO_DATA_SEM_SECULO = 2;
constexpr BYTE FORMATO_DATA_QUATRO_DIGITOS = 4;

// A request text in the code page; false when it holds a NUL, which would
// cut it short.
bool TextoDoPedido(BSTR texto, CString& destino)
{
  // SysStringLen gives the stored length, so an embedded NUL survives the conversion and can be
  // detected. A null text counts as empty and is accepted.
  const std::string convertido =
      texto == nullptr ? std::string() : Utf16ParaCp1252(std::u16string_view(texto, SysStringLen(texto)));
  if (convertido.find('\0') != std::string::npos)
    return false;
  destino = CString(convertido.c_str(), static_cast<int>(convertido.size()));
  return true;
}

}  // namespace

// Field 117 has no column, and the second range shifts by one more to close that gap: 103 gives 0,
// 116 gives 13, 118 gives 14 and 134 gives 30. Other fields give no column.
std::optional<int> ColunaDoCampo(WORD campo)
{
  if (campo >= 103 && campo <= 116)
    return campo - 103;
  if (campo >= 118 && campo <= 134)
    return campo - 104;
  return std::nullopt;
}

void OrdenaPorClassificacao(std::vector<_RegContaPS>& contas)
{
  // The whole fixed array is compared as bytes, including what follows a terminator, and accounts
  // with equal bytes keep the order in which they were read.
  std::stable_sort(contas.begin(), contas.end(), [](const _RegContaPS& a, const _RegContaPS& b) {
    return std::memcmp(a.classificacao, b.classificacao, sizeof a.classificacao) < 0;
  });
}

// Counts dots, so "1.01.003" is level 3 and a text without dots, even an empty one, is level 1.
int NivelClassificacao(std::string_view classificacao)
{
  return static_cast<int>(std::count(classificacao.begin(), classificacao.end(), '.')) + 1;
}

CFluxoCaixa::CFluxoCaixa(const char* codigoRelatorio) : m_codigoRelatorio(codigoRelatorio) {}

CFluxoCaixa::~CFluxoCaixa()
{
  m_cfrtGrupo.Finaliza();
  m_feriados.Finaliza();
}

HRESULT CFluxoCaixa::IniciaFluxo(BSTR arquivo, BSTR razaoSocial, const REG_VEDROLPS& pedido, BSTR contas,
                                 BSTR modelo, bool filtroContas)
{
  CTimerAuto rastreio(&m_timer, "CFluxoCaixa::IniciaFluxo");
  m_regVEDROLPS = pedido;
  m_pedido = pedido;
  CString textoContas;
  CString nomeArquivo;
  CString nomeModelo;
  CString nomeEmpresa;
  // All four texts are converted before the builder exists, so a bad one returns E_INVALIDARG with
  // no report started.
  if (!TextoDoPedido(contas, textoContas) || !TextoDoPedido(arquivo, nomeArquivo) ||
      !TextoDoPedido(modelo, nomeModelo) || !TextoDoPedido(razaoSocial, nomeEmpresa))
    return E_INVALIDARG;
  m_contas = textoContas;
  m_selecao = SelecaoContasFluxo(m_contas, filtroContas, pedido.iCarteiraCobranca == 0);

  m_pMontaRelatorio = std::make_unique<CMontaRelatorio>();
  if (const HRESULT hr = m_pMontaRelatorio->Inicializa(m_strEmpresa, m_wUsuario, m_lSessao, nomeEmpresa, "ZR",
                                                       m_codigoRelatorio, nomeArquivo, nomeModelo, 0);
      hr != S_OK)
    return hr;
  if (const HRESULT hr = PonteiroComponenteFluxo(); hr != S_OK)
    return hr;
  // The parameter bytes are loaded by PonteiroComponenteFluxo, so this has to come after it. Value
  // 2 gives format 0 and any other value gives 1.
  m_pMontaRelatorio->SetFormatoData(ByteMestre(MESTRE_FORMATO_DATA) == FORMATO_DATA_SEM_SECULO ? 0 : 1);
  m_wQtdeCamposEscolhidos = m_pMontaRelatorio->GetQtdeCampos();
  m_campos.resize(m_wQtdeCamposEscolhidos);
  for (WORD posicao = 0; posicao < m_wQtdeCamposEscolhidos; ++posicao)
    m_pMontaRelatorio->GetCampoEscolhido(posicao, &m_campos[posicao]);
  m_bPrimeiraLinha = 1;

  // The callback captures this object, so the object must stay in place for as long as m_periodos
  // is used.
  m_periodos.emplace(pedido.iDataInicial, pedido.cTipoPeriodo,
                     ByteMestre(MESTRE_FORMATO_DATA) == FORMATO_DATA_QUATRO_DIGITOS,
                     [this](WORD data) { return DataNegada(data); });
  return S_OK;
}

// Success codes from the individual steps are all turned into S_OK, which matters because
// IniciaFluxo stops at anything else.
HRESULT CFluxoCaixa::PonteiroComponenteFluxo()
{
  CTimerAuto rastreio(&m_timer, "CFluxoCaixa::PonteiroComponenteFluxo");
  if (const HRESULT hr = PonteiroPlano(); FAILED(hr))
    return hr;
  if (const HRESULT hr = PonteiroContas(); FAILED(hr))
    return hr;
  if (const HRESULT hr = m_pRecPag->BuscaParametros(&m_regMestre); FAILED(hr))
    return hr;
  if (const HRESULT hr = m_cfrtGrupo.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao); FAILED(hr))
    return hr;
  LONG erro = 0;
  if (const HRESULT hr = m_feriados.CarregaFeriados(m_strEmpresa, 1, &erro, 1); FAILED(hr))
    return hr;
  return S_OK;
}

BYTE CFluxoCaixa::ByteMestre(std::size_t posicao) const
{
  // The offset is not checked and must lie within the parameter record.
  return reinterpret_cast<const BYTE*>(&m_regMestre)[posicao];
}

bool CFluxoCaixa::UsaNomeAlternativo() const { return ByteMestre(MESTRE_NOME_ALTERNATIVO) == 'S'; }

bool CFluxoCaixa::FilialAtiva(WORD filial) const
{
  // The range test comes first, so a branch number beyond the table counts as inactive instead of
  // being read out of bounds.
  return filial < QUANTIDADE_FILIAIS_ATIVAS && m_filiaisAtivas.ativa[filial] != 0;
}

HRESULT CFluxoCaixa::LeContaPlano(WORD conta, _RegContaPS& registro)
{
  // The result is cached with the record, so a repeated call gets the same success code as the
  // first, not just the same data.
  if (const auto lida = m_contasLidas.find(conta); lida != m_contasLidas.end()) {
    registro = lida->second.second;
    return lida->second.first;
  }
  registro = _RegContaPS{};
  if (m_pPlano.GetInterfacePtr() == nullptr)
    if (const HRESULT hr = PonteiroPlano(); FAILED(hr))
      return hr;
  const HRESULT resultado = m_pPlano->Le(conta, &registro);
  // Only answers are kept: a failure may pass.
  if (SUCCEEDED(resultado))
    m_contasLidas.emplace(conta, std::pair(resultado, registro));
  return resultado;
}

// Columns follow the layout order, fields without a period are skipped, and the optional earlier
// period goes last.
std::vector<ValoresFluxo::Coluna> CFluxoCaixa::ColunasDosCampos(const std::optional<LimitesPeriodo>& anterior) const
{
  std::vector<ValoresFluxo::Coluna> colunas;
  for (const WORD campo : m_campos)
    if (const std::optional<int> coluna = ColunaDoCampo(campo))
      colunas.emplace_back(*coluna, m_periodos->Limites(*coluna));
  if (anterior)
    colunas.emplace_back(COLUNA_FLUXO_ANTERIOR, *anterior);
  return colunas;
}

HRESULT CFluxoCaixa::LeContasDoPlano(LONG selecao, std::vector<_RegContaPS>& contas, bool nomeAlternativo)
{
  BLOCO_LISTA<LONG>* bloco = nullptr;
  const BstrPtr tipos(SysAllocString(u"TAS"));
  const HRESULT hr = m_pPlano->BuscaListaContas(selecao, tipos.get(), &bloco);
  std::vector<LONG> numeros;
  if (bloco != nullptr) {
    // The items and the block are separate allocations and each is released here, before the
    // result is tested, so a failed call that still returned a block leaks neither.
    const MemoriaTarefaPtr<LONG> itens(bloco->itens.Solta());
    if (itens)
      numeros.assign(itens.get(), itens.get() + bloco->quantidade);
    CoTaskMemFree(bloco);
  }
  if (FAILED(hr))
    return hr;
  contas.clear();
  contas.reserve(numeros.size());
  for (const LONG numero : numeros) {
    _RegContaPS conta{};
    // Read directly rather than through the cache, so a name replaced below never reaches
    // m_contasLidas. A failure midway leaves the list partly filled, so it is usable only on
    // success.
    if (const HRESULT lido = m_pPlano->Le(numero, &conta); FAILED(lido))
      return lido;
    if (nomeAlternativo) {
      std::array<char, TAMANHO_NOME_ALTERNATIVO> nome{};
      if (const HRESULT lido = m_pPlano->BuscaNomeAlternativo(numero, nome.data()); FAILED(lido))
        return lido;
      // Forcing a final NUL ends a name that fills the buffer; an empty alternative name keeps the
      // plan's own.
      nome.back() = '\0';
      if (nome.front() != '\0')
        PoeTexto(conta.nome, nome.data());
    }
    contas.push_back(conta);
  }
  return S_OK;
}

// Must run before AcumulaLote. The callbacks and the selection pointer refer to this object's
// members, and the branch table is consulted when a callback runs, not copied here.
void CFluxoCaixa::PreparaValores(std::span<const DWORD> contas, WORD ultimoDiaFluxo, const OpcoesValoresFluxo& opcoes)
{
  const std::vector<ValoresFluxo::Coluna> colunas = ColunasDosCampos(opcoes.anterior);
  m_parametrosValores.oQue = m_pedido.iPonteiroHistorico;
  m_parametrosValores.ultimoDiaFluxo = ultimoDiaFluxo;
  m_parametrosValores.selecao = &m_selecao;
  if (opcoes.testaFilial)
    m_parametrosValores.filialAtiva = [this](WORD filial) { return FilialAtiva(filial); };
  else
    m_parametrosValores.filialAtiva = [](WORD) { return true; };
  m_parametrosValores.lePlano = [this](WORD conta, _RegContaPS& registro) { return LeContaPlano(conta, registro); };
  m_valores.Inicia(contas, colunas, m_parametrosValores);
}

HRESULT CFluxoCaixa::AcumulaLote(const DadosFluxo& lote) { return m_valores.Acumula(lote); }

void CFluxoCaixa::ImprimeResumoFluxo(const char* tituloPeriodo, const char* tituloAcumulado,
                                     const std::array<CY, COLUNAS_FLUXO - 1>& saldosPeriodo,
                                     const CelulaExtra& celulaExtra)
{
  constexpr BYTE ABRE_TITULOS = 250;
  m_pMontaRelatorio->AdicionaLinhaEspecial(ABRE_TITULOS);
  const auto linhaResumo = [&](const char* titulo, auto&& valorDaColuna) {
    AdicionaLinhaFluxo([&](WORD campo) -> std::optional<CelulaFluxo> {
      if (campo == 101)
        return CelulaFluxo{CString(titulo), LARGURA_FLUXO_TITULO, CString()};
      if (campo == 102)
        return CelulaFluxo{CString(" "), LARGURA_FLUXO_NOME, CString()};
      if (campo == CAMPO_FLUXO_TOTAL)
        return CelulaFluxo{CString(" "), LARGURA_FLUXO_VALOR, CString()};
      if (const std::optional<int> coluna = ColunaDoCampo(campo))
        return CelulaFluxo{FormataValor(valorDaColuna(static_cast<std::size_t>(*coluna))), LARGURA_FLUXO_VALOR,
                           CString()};
      return celulaExtra ? celulaExtra(campo) : std::nullopt;
    });
  };
  linhaResumo(tituloPeriodo, [&](std::size_t c) { return saldosPeriodo[c]; });
  // From the opening balance, whatever fields the layout shows, each period
  // field adding its period in layout order.
  CY acumulado = m_saldoInicial;
  // This callback keeps a running sum, so it must be called exactly once per period field. From an
  // opening balance of 1000, periods of 200 and -50 print 1200 and 1150.
  linhaResumo(tituloAcumulado, [&](std::size_t c) {
    acumulado += saldosPeriodo[c];
    return acumulado;
  });
}

// If m_primeiraLinhaSaldo is still set, the report is not generated and FLUXO_SEM_SALDO_INICIAL is
// returned. Otherwise the builder is finalised whatever GeraRelatorio answered, and that answer is
// returned.
HRESULT CFluxoCaixa::EncerraFluxo()
{
  CTimerAuto rastreio(&m_timer, "CFluxoCaixa::EncerraFluxo");
  m_pMontaRelatorio->AdicionaLinhaEspecial(251);
  if (m_primeiraLinhaSaldo)
    return FLUXO_SEM_SALDO_INICIAL;
  const HRESULT resultado = m_pMontaRelatorio->GeraRelatorio();
  m_pMontaRelatorio->Finaliza();
  return resultado;
}
