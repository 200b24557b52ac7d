// The classification variants of the auxiliary journal: each accounting
// line of a title's or settlement's classification becomes a row of its
// account, or, with linked accounts, one row per management account linked
// to it, the amount's sign following the links' sign indicators.
#include "reportserver/accounting/CDiarioAuxiliar.h"

#include <cstring>

#include "com/BstrPtr.h"
#include "data/CContaFin.h"
#include "framework/CTimer.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"
#include "servers/store/TextoCampo.h"

namespace {

constexpr WORD LANCAMENTO = 0;
constexpr WORD BAIXA = 1;
// Classification kinds of the receivables server: postings and settlements
// of receivables and payables.
constexpr LONG CONTAS_TITULO_RECEBER = 4;
constexpr LONG CONTAS_TITULO_PAGAR = 2;
constexpr LONG CONTAS_BAIXA_RECEBER = 5;
constexpr LONG CONTAS_BAIXA_PAGAR = 3;
// The entry-side and exit-side marks of a plan account (bytes 172, 173).
constexpr std::size_t MARCA_ENTRADA = 172 - 164;
constexpr std::size_t MARCA_SAIDA = 173 - 164;

// A field of a linked-account record by its offset.
template <class Campo>
Campo CampoVinculada(const REG_CONTA_VINCULADA& registro, std::size_t posicao)
{
  Campo valor{};
  std::memcpy(&valor, reinterpret_cast<const BYTE*>(&registro) + posicao, sizeof valor);
  return valor;
}

// A text of `tamanho` bytes of a linked-account record into a plan field,
// always terminated.
template <std::size_t N>
void CopiaTexto(char (&destino)[N], const REG_CONTA_VINCULADA& registro, std::size_t posicao, std::size_t tamanho)
{
  const char* const origem = reinterpret_cast<const char*>(&registro) + posicao;
  const std::size_t copiados = std::min(strnlen(origem, tamanho), N - 1);
  std::memcpy(destino, origem, copiados);
  destino[copiados] = '\0';
}

// The plan record of a management account made from its link record.
_RegContaPS PlanoDaVinculada(const REG_CONTA_VINCULADA& vinculada)
{
  _RegContaPS plano{};
  plano.numero = vinculada.numero;
  plano.numeroReferencia = CampoVinculada<WORD>(vinculada, 56);
  CopiaTexto(plano.nome, vinculada, 4, 52);
  CopiaTexto(plano.classificacao, vinculada, 60, 32);
  CopiaTexto(plano.chave, vinculada, 92, 12);
  CopiaTexto(plano.codigo, vinculada, 104, 32);
  plano.tipo = CampoVinculada<BYTE>(vinculada, 136);
  plano.flags[MARCA_ENTRADA] = 'S';
  return plano;
}

}  // namespace

HRESULT CDiarioAuxiliar::ReuneContabil(const tagREG_RECPAGPS& titulo, const tagREG_BAIXAPS* baixa,
                                       LONG& indiceTitulo)
{
  const bool receber = titulo.tipo == 'R';
  // A settlement's classification is filed under the settlement's own key:
  // its title's month/year and the settlement number.
  const WORD mesAno = baixa != nullptr ? baixa->mesAno : DataParaMesAno(titulo.emissao);
  const LONG numero = baixa != nullptr ? baixa->numeroBaixa : titulo.numero;
  const LONG tipo = baixa != nullptr ? (receber ? CONTAS_BAIXA_RECEBER : CONTAS_BAIXA_PAGAR)
                                     : (receber ? CONTAS_TITULO_RECEBER : CONTAS_TITULO_PAGAR);
  BSTR bruto = nullptr;
  const HRESULT hr = m_pRecPag->BuscaContas(mesAno, numero, tipo, &bruto);
  const BstrPtr texto(bruto);
  if (FAILED(hr))
    return hr;
  CContaFin classificacao;
  classificacao.SetTexto(texto.get());
  const REG_ZR_CONTABIL* const linhas = classificacao.GetContabeis();
  LONG indiceBaixa = -1;
  for (WORD i = 0; i < classificacao.GetQtdeContabeis(); ++i)
    if (const HRESULT falha = ExpandeLinha(linhas[i], titulo, baixa, indiceTitulo, indiceBaixa); FAILED(falha))
      return falha;
  return S_OK;
}

HRESULT CDiarioAuxiliar::ExpandeLinha(const REG_ZR_CONTABIL& linha, const tagREG_RECPAGPS& titulo,
                                      const tagREG_BAIXAPS* baixa, LONG& indiceTitulo, LONG& indiceBaixa)
{
  CY valor = linha.vValor;
  if (!m_bVinculadas)
    return IncluiLinhaContabil(linha.iConta, valor, nullptr, titulo, baixa, indiceTitulo, indiceBaixa);
  // A link that cannot be read is a failure, not an account without links.
  std::vector<REG_CONTA_VINCULADA> vinculadas;
  if (const HRESULT hr = m_contasVinculadas.GetContasVinculadas(linha.iConta, vinculadas); FAILED(hr))
    return hr;
  WORD sinalAnterior = 1;
  for (const REG_CONTA_VINCULADA& vinculada : vinculadas) {
    if (vinculada.valor != sinalAnterior) {
      valor = -valor;
      sinalAnterior = vinculada.valor;
    }
    if (const HRESULT hr =
            IncluiLinhaContabil(vinculada.numero, valor, &vinculada, titulo, baixa, indiceTitulo, indiceBaixa);
        FAILED(hr))
      return hr;
  }
  return S_OK;
}

HRESULT CDiarioAuxiliar::IncluiLinhaContabil(LONG conta, CY valor, const REG_CONTA_VINCULADA* vinculada,
                                             const tagREG_RECPAGPS& titulo, const tagREG_BAIXAPS* baixa,
                                             LONG& indiceTitulo, LONG& indiceBaixa)
{
  const _RegContaPS* plano = nullptr;
  if (const HRESULT hr = PlanoDaConta(conta, vinculada, plano); FAILED(hr))
    return hr;
  if (m_bVinculadas && plano->numero == 0)
    return S_OK;
  if (m_bListaContas && !m_selecionadas.contains(conta))
    return S_OK;

  LinhaDiario linhaDiario;
  linhaDiario.valor = valor;
  linhaDiario.conta = conta;
  linhaDiario.filial = titulo.filial;
  linhaDiario.indiceTitulo = GuardaTitulo(titulo, indiceTitulo);
  if (plano->flags[MARCA_ENTRADA] == 'S')
    linhaDiario.lado = 'E';
  else if (plano->flags[MARCA_SAIDA] == 'S')
    linhaDiario.lado = 'S';
  const std::string classificacao(TextoDoCampo(plano->classificacao));
  if (baixa == nullptr) {
    linhaDiario.tipo = LANCAMENTO;
    linhaDiario.data = m_regVEDROLPS.cTipoData == 0 ? titulo.emissao : titulo.dataEntSai;
    linhaDiario.chave = ChaveOrdenacao(m_bSeparaFilial, titulo.filial, linhaDiario.data, classificacao, LANCAMENTO,
                                       DataParaMesAno(titulo.emissao), titulo.numero);
  } else {
    if (indiceBaixa < 0)
      indiceBaixa = static_cast<LONG>(m_baixas.Acrescenta(*baixa));
    linhaDiario.tipo = BAIXA;
    linhaDiario.indiceBaixa = indiceBaixa;
    linhaDiario.data = baixa->dataBaixa;
    linhaDiario.chave = ChaveOrdenacao(m_bSeparaFilial, titulo.filial, linhaDiario.data, classificacao, BAIXA,
                                       DataParaMesAno(baixa->dataBaixa), baixa->numeroTitulo);
  }
  m_linhas.push_back(std::move(linhaDiario));
  m_movimentoContabil[Chave(conta, titulo.filial)] += valor;
  return S_OK;
}

HRESULT CDiarioAuxiliar::PlanoDaConta(LONG conta, const REG_CONTA_VINCULADA* vinculada, const _RegContaPS*& registro)
{
  if (const auto achado = m_planos.find(conta); achado != m_planos.end()) {
    registro = &achado->second;
    return S_OK;
  }
  _RegContaPS plano{};
  if (vinculada != nullptr) {
    plano = PlanoDaVinculada(*vinculada);
  } else if (const HRESULT hr = m_pPlano->Le(conta, &plano); FAILED(hr)) {
    return hr;
  }
  const auto [guardado, novo] = m_planos.emplace(conta, plano);
  if (!m_bListaContas || m_selecionadas.contains(conta))
    m_resumo.push_back(ContaResumo{conta, std::string(TextoDoCampo(plano.classificacao))});
  registro = &guardado->second;
  return S_OK;
}

const _RegContaPS* CDiarioAuxiliar::PlanoConhecido(LONG conta) const
{
  const auto achado = m_planos.find(conta);
  return achado != m_planos.end() ? &achado->second : nullptr;
}
