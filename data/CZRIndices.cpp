#include "data/CZRIndices.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "com/BstrPtr.h"
#include "framework/Arredondamento.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/CurrencyOperadores.h"
#include "framework/DataHoraAtual.h"

namespace {

constexpr std::size_t MAXIMO_NOME = 63;
constexpr LONGLONG FATOR_UM = 1000 * 10000LL;  // 1000 as CY units

// Amounts of a title converted after its value, in this order.
constexpr std::size_t VALORES_TITULO[] = {20, 28, 36, 44, 52, 60, 68, 76, 84, 92, 100, 108, 116, 132, 124, 212, 220, 228};
constexpr std::size_t VALOR_TITULO = 12;
constexpr std::size_t VALOR_MOEDA_TITULO = 4;
// Amounts of a settlement, in this order.
constexpr std::size_t VALORES_BAIXA[] = {38, 46, 54, 62, 70, 78, 86, 94, 102, 110, 118, 126, 134, 150, 142};
constexpr std::size_t VALOR_LANCAMENTO = 16;
constexpr std::size_t VALOR_MOEDA_LANCAMENTO = 24;
// A report row: two amounts, then fourteen consecutive ones.
constexpr std::size_t VALORES_LINHA[] = {22, 30};
constexpr std::size_t PRIMEIRO_VALOR_LINHA = 324;
constexpr std::size_t QUANTIDADE_VALORES_LINHA = 14;

CY LeValor(const void* registro, std::size_t posicao)
{
  CY valor{};
  std::memcpy(&valor, static_cast<const BYTE*>(registro) + posicao, sizeof valor);
  return valor;
}

void PoeValor(void* registro, std::size_t posicao, CY valor)
{
  std::memcpy(static_cast<BYTE*>(registro) + posicao, &valor, sizeof valor);
}

std::string Minusculas(const char* texto)
{
  CString copia(texto == nullptr ? "" : texto);
  copia.MakeLower();
  return copia.Texto();
}

CY Cy(LONGLONG unidades)
{
  CY valor{};
  valor.int64 = unidades;
  return valor;
}

// valorMoeda × quantia ÷ substituido to the cent; the amount unchanged when
// the divisor is 0.
CY Proporcional(CY valorMoeda, CY quantia, CY substituido)
{
  if (substituido.int64 == 0)
    return quantia;
  return ArredondaCurrency(valorMoeda * quantia / substituido, 2);
}

// Both amounts of each line, through `converte`; a failure on a line's
// first amount is returned at once.
template <class Conversao>
LONG PorLinha(CContaFin& contas, Conversao&& converte)
{
  auto linhas = [&](auto* inicio, WORD quantidade) -> LONG {
    for (WORD i = 0; i < quantidade; ++i) {
      CY primeiro = Cy(inicio[i].vValor.int64);
      CY segundo = Cy(inicio[i].vValorNota.int64);
      const LONG status = converte(primeiro);
      inicio[i].vValor = primeiro;
      if (status != 0)
        return status;
      converte(segundo);
      inicio[i].vValorNota = segundo;
    }
    return 0;
  };
  if (const LONG status = linhas(contas.GetContabeis(), contas.GetQtdeContabeis()); status != 0)
    return status;
  return linhas(contas.GetGerenciais(), contas.GetQtdeGerenciais());
}

}  // namespace

CZRIndices::CZRIndices() : m_fator(Cy(FATOR_UM)) {}

CZRIndices::~CZRIndices()
{
  LimpaIndices();
}

void CZRIndices::LimpaIndices()
{
  m_indices.clear();
}

void CZRIndices::CarregaIndices(int quantidade, int tamanhoTotal, const char* nomes, const char* moedaBase)
{
  LimpaIndices();
  m_moedaBase = Minusculas(moedaBase);
  if (quantidade < 1 || nomes == nullptr)
    return;
  const std::size_t largura = static_cast<std::size_t>(tamanhoTotal / quantidade);
  for (int i = 0; i < quantidade; ++i) {
    const char* const slot = nomes + static_cast<std::size_t>(i) * largura;
    const std::string bruto(slot, strnlen(slot, std::min(largura, MAXIMO_NOME)));
    std::string nome = Minusculas(bruto.c_str());
    if (nome.empty() || nome == m_moedaBase)
      continue;
    Indice indice;
    indice.numero = static_cast<WORD>(i);
    indice.nome = std::move(nome);
    m_indices.push_back(std::move(indice));
  }
}

void CZRIndices::SetIndiceConversao(const char* nome)
{
  m_destino = Minusculas(nome);
}

void CZRIndices::SetOpcoes(BYTE indiceDestino, char opcaoReceber, char opcaoPagar, WORD dataLimite)
{
  m_indiceDestino = indiceDestino;
  m_opcaoReceber = opcaoReceber;
  m_opcaoPagar = opcaoPagar;
  m_dataReferencia = GetDataAtualComoNumero(FALSE);
  if (dataLimite != 0 && m_dataReferencia > dataLimite)
    m_dataReferencia = dataLimite;
}

void CZRIndices::Copia(const CZRIndices& outro)
{
  m_indices = outro.m_indices;
  m_opcaoReceber = outro.m_opcaoReceber;
  m_opcaoPagar = outro.m_opcaoPagar;
  m_indiceDestino = outro.m_indiceDestino;
  m_dataReferencia = outro.m_dataReferencia;
  m_dataInicial = outro.m_dataInicial;
  m_moedaBase = outro.m_moedaBase;
  m_destino = outro.m_destino;
  m_fator = outro.m_fator;
  m_servidor.Release();
}

CString CZRIndices::GetDescricao(WORD numero) const
{
  const Indice* const indice = ProcuraPorNumero(numero);
  return indice == nullptr ? CString() : CString(indice->nome.c_str());
}

WORD CZRIndices::BuscaIndice(const char* nome) const
{
  const std::string procurado = Minusculas(nome);
  for (const Indice& indice : m_indices)
    if (indice.nome == procurado)
      return indice.numero;
  return 0;
}

CZRIndices::Indice* CZRIndices::ProcuraPorNome(const std::string& nome)
{
  for (Indice& indice : m_indices)
    if (indice.nome == nome)
      return &indice;
  return nullptr;
}

CZRIndices::Indice* CZRIndices::ProcuraPorNumero(WORD numero)
{
  for (Indice& indice : m_indices)
    if (indice.numero == numero)
      return &indice;
  return nullptr;
}

const CZRIndices::Indice* CZRIndices::ProcuraPorNumero(WORD numero) const
{
  for (const Indice& indice : m_indices)
    if (indice.numero == numero)
      return &indice;
  return nullptr;
}

LONG CZRIndices::BuscaCotacao(const char* nome, WORD data, CY* cotacao)
{
  *cotacao = Cy(10000);
  Indice* const indice = ProcuraPorNome(nome == nullptr ? std::string() : std::string(nome));
  return indice == nullptr ? 0 : Cotacao(*indice, data, cotacao);
}

LONG CZRIndices::BuscaTaxa(WORD numero, WORD data, CY* taxa)
{
  *taxa = Cy(10000);
  Indice* const indice = ProcuraPorNumero(numero);
  return indice == nullptr ? 0 : Cotacao(*indice, data, taxa);
}

LONG CZRIndices::Cotacao(Indice& indice, WORD data, CY* cotacao)
{
  if (m_servidor.GetInterfacePtr() == nullptr &&
      FAILED(m_servidor.CreateInstance(CLSID_QVIndices, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO)))
    return INDICE_SEM_SERVIDOR;
  if (!indice.carregado)
    if (const LONG status = CarregaCotacoes(indice); status != 0)
      return status;
  if (data < indice.primeiraData || data > indice.ultimaData || indice.cotacoes.empty())
    return INDICE_DATA_FORA;
  *cotacao = indice.cotacoes[static_cast<std::size_t>(data - indice.primeiraData)];
  return 0;
}

LONG CZRIndices::CarregaCotacoes(Indice& indice)
{
  const BstrPtr nome(ConverteParaBSTR(indice.nome.c_str()));
  if (m_servidor->SelecionaIndice(nome.get()) != S_OK)
    return INDICE_NAO_ACEITO;
  if (FAILED(m_servidor->BuscaPrimeiraData(&indice.primeiraData)))
    return INDICE_SEM_PRIMEIRA_DATA;
  LONG quantidade = 0;
  if (FAILED(m_servidor->BuscaQuantidade(&quantidade)))
    return INDICE_SEM_QUANTIDADE;
  indice.ultimaData = static_cast<WORD>(indice.primeiraData + quantidade - 1);
  if (m_dataInicial != 0 && indice.primeiraData < m_dataInicial) {
    quantidade -= m_dataInicial - indice.primeiraData;
    indice.primeiraData = m_dataInicial;
  }
  indice.cotacoes.clear();
  if (quantidade >= 1) {
    std::vector<CY> cotacoes(static_cast<std::size_t>(quantidade) + 1);
    if (indice.primeiraData != 0 && indice.ultimaData != 0) {
      WORD primeira = indice.primeiraData;
      WORD ultima = indice.ultimaData;
      if (FAILED(m_servidor->BuscaCotacoes(&primeira, &ultima, cotacoes.data())))
        return INDICE_SEM_COTACOES;
    }
    indice.cotacoes = std::move(cotacoes);
  }
  indice.carregado = true;
  return 0;
}

LONG CZRIndices::ConverteValor(CY& valor, WORD data, WORD origem, const char* destino)
{
  if (valor.int64 == 0 || data == 0)
    return 0;
  const Indice* const indiceOrigem = ProcuraPorNumero(origem);
  const std::string nomeOrigem = origem == 0 ? m_moedaBase : indiceOrigem != nullptr ? indiceOrigem->nome : std::string();
  const std::string nomeDestino = Minusculas(destino);
  if (nomeOrigem.empty() || nomeDestino.empty() || nomeOrigem == nomeDestino)
    return 0;
  CY cotacaoOrigem{};
  CY cotacaoDestino{};
  if (const LONG status = BuscaCotacao(nomeOrigem.c_str(), data, &cotacaoOrigem); status != 0)
    return status;
  if (const LONG status = BuscaCotacao(nomeDestino.c_str(), data, &cotacaoDestino); status != 0)
    return status;
  if (cotacaoOrigem.int64 == cotacaoDestino.int64 || cotacaoOrigem.int64 == 0 || cotacaoDestino.int64 == 0)
    return 0;
  valor = ArredondaCurrency(valor * cotacaoOrigem / cotacaoDestino, 2);
  return 0;
}

LONG CZRIndices::Converte(CY& valor, WORD data, WORD origem)
{
  valor = valor * m_fator / Cy(FATOR_UM);
  return ConverteValor(valor, data, origem, m_destino.c_str());
}

LONG CZRIndices::ConverteValores(WORD data, WORD origem, CContaFin& contas)
{
  return PorLinha(contas, [&](CY& valor) { return Converte(valor, data, origem); });
}

char CZRIndices::GetTipoData(const tagREG_RECPAGPS& titulo) const
{
  if (titulo.tipo == 'R')
    return m_opcaoReceber;
  if (titulo.tipo == 'P')
    return m_opcaoPagar;
  return 0;
}

WORD CZRIndices::GetDataConversao(const tagREG_RECPAGPS& titulo) const
{
  switch (GetTipoData(titulo)) {
    case 'A':
      return m_dataReferencia;
    case 'V':
      return titulo.vencimento;
    case 'E':
      return titulo.emissao;
    default:
      return 0;
  }
}

WORD CZRIndices::GetDataConversaoBaixa(const tagREG_RECPAGPS& titulo, const tagREG_BAIXAPS& baixa) const
{
  return GetTipoData(titulo) == 'A' ? m_dataReferencia : baixa.dataBaixa;
}

WORD CZRIndices::GetDataConversaoLancamento(const tagREG_TESOURARIAPS& lancamento) const
{
  return m_opcaoReceber == 'A' && m_opcaoPagar == 'A' ? m_dataReferencia : lancamento.dataLancamento;
}

WORD CZRIndices::GetIndiceOrigem(BYTE indiceRegistro) const
{
  return m_indiceDestino == 0 ? indiceRegistro : 0;
}

bool CZRIndices::IndiceProprio(BYTE indiceRegistro) const
{
  return m_indiceDestino != 0 && indiceRegistro == m_indiceDestino;
}

// A record of value 0 has no rate: its amounts are taken as they are.
void CZRIndices::FatorDoRegistro(WORD origem, CY valorMoeda, CY valor)
{
  m_fator = Cy(FATOR_UM);
  if (origem != 0 && valor.int64 != 0)
    m_fator = valorMoeda * Cy(FATOR_UM) / valor;
}

LONG CZRIndices::ConverteItemTitulo(tagREG_RECPAGPS* titulo)
{
  const CY valorMoeda = LeValor(titulo, VALOR_MOEDA_TITULO);
  if (IndiceProprio(titulo->indiceMoeda)) {
    m_valorTituloSubstituido = LeValor(titulo, VALOR_TITULO);
    PoeValor(titulo, VALOR_TITULO, valorMoeda);
    for (std::size_t posicao : VALORES_TITULO)
      PoeValor(titulo, posicao, Proporcional(valorMoeda, LeValor(titulo, posicao), m_valorTituloSubstituido));
    return 0;
  }
  const WORD data = GetDataConversao(*titulo);
  const WORD origem = GetIndiceOrigem(titulo->indiceMoeda);
  FatorDoRegistro(origem, valorMoeda, LeValor(titulo, VALOR_TITULO));
  CY valor = LeValor(titulo, VALOR_TITULO);
  const LONG status = Converte(valor, data, origem);
  PoeValor(titulo, VALOR_TITULO, valor);
  if (status != 0)
    return status;
  for (std::size_t posicao : VALORES_TITULO) {
    CY quantia = LeValor(titulo, posicao);
    Converte(quantia, data, origem);
    PoeValor(titulo, posicao, quantia);
  }
  return 0;
}

LONG CZRIndices::ConverteTitulo(const tagREG_RECPAGPS& titulo, BYTE* linha)
{
  const WORD data = GetDataConversao(titulo);
  const WORD origem = GetIndiceOrigem(titulo.indiceMoeda);
  std::vector<std::size_t> posicoes(std::begin(VALORES_LINHA), std::end(VALORES_LINHA));
  for (std::size_t i = 0; i < QUANTIDADE_VALORES_LINHA; ++i)
    posicoes.push_back(PRIMEIRO_VALOR_LINHA + i * sizeof(CY));
  for (std::size_t i = 0; i < posicoes.size(); ++i) {
    CY valor = LeValor(linha, posicoes[i]);
    const LONG status = Converte(valor, data, origem);
    PoeValor(linha, posicoes[i], valor);
    if (i == 0 && status != 0)
      return status;
  }
  return 0;
}

LONG CZRIndices::ConverteListaTitulo(const tagREG_RECPAGPS& titulo, WORD quantidade, tagREG_VALORES_RECPAGPS* itens)
{
  const WORD data = GetDataConversao(titulo);
  const WORD origem = GetIndiceOrigem(titulo.indiceMoeda);
  for (WORD i = 0; i < quantidade; ++i) {
    CY valor = LeValor(&itens[i], 0);
    const LONG status = Converte(valor, data, origem);
    PoeValor(&itens[i], 0, valor);
    if (status != 0)
      return status;
    CY liquido = LeValor(&itens[i], sizeof(CY));
    Converte(liquido, data, origem);
    PoeValor(&itens[i], sizeof(CY), liquido);
  }
  return 0;
}

LONG CZRIndices::ConverteValoresTitulo(const tagREG_RECPAGPS& titulo, CContaFin& contas)
{
  if (IndiceProprio(titulo.indiceMoeda)) {
    const CY valorMoeda = LeValor(&titulo, VALOR_MOEDA_TITULO);
    return PorLinha(contas, [&](CY& valor) {
      valor = Proporcional(valorMoeda, valor, m_valorTituloSubstituido);
      return LONG{0};
    });
  }
  return ConverteValores(GetDataConversao(titulo), GetIndiceOrigem(titulo.indiceMoeda), contas);
}

LONG CZRIndices::ConverteBaixa(const tagREG_RECPAGPS& titulo, tagREG_BAIXAPS* baixa)
{
  const WORD data = GetDataConversaoBaixa(titulo, *baixa);
  const WORD origem = GetIndiceOrigem(titulo.indiceMoeda);
  for (std::size_t i = 0; i < std::size(VALORES_BAIXA); ++i) {
    CY valor = LeValor(baixa, VALORES_BAIXA[i]);
    const LONG status = Converte(valor, data, origem);
    PoeValor(baixa, VALORES_BAIXA[i], valor);
    if (i == 0 && status != 0)
      return status;
  }
  return 0;
}

LONG CZRIndices::ConverteValoresBaixa(const tagREG_RECPAGPS& titulo, const tagREG_BAIXAPS& baixa, CContaFin& contas)
{
  return ConverteValores(GetDataConversaoBaixa(titulo, baixa), GetIndiceOrigem(titulo.indiceMoeda), contas);
}

LONG CZRIndices::ConverteItemLancamento(tagREG_TESOURARIAPS* lancamento)
{
  const WORD data = GetDataConversaoLancamento(*lancamento);
  const WORD origem = GetIndiceOrigem(lancamento->indiceMoeda);
  const CY valorMoeda = LeValor(lancamento, VALOR_MOEDA_LANCAMENTO);
  if (IndiceProprio(lancamento->indiceMoeda)) {
    PoeValor(lancamento, VALOR_LANCAMENTO, valorMoeda);
    return 0;
  }
  FatorDoRegistro(origem, valorMoeda, LeValor(lancamento, VALOR_LANCAMENTO));
  CY valor = LeValor(lancamento, VALOR_LANCAMENTO);
  const LONG status = Converte(valor, data, origem);
  PoeValor(lancamento, VALOR_LANCAMENTO, valor);
  return status;
}

LONG CZRIndices::ConverteLancamento(const tagREG_TESOURARIAPS& lancamento, CContaFin& contas)
{
  return ConverteValores(GetDataConversaoLancamento(lancamento), GetIndiceOrigem(lancamento.indiceMoeda), contas);
}
