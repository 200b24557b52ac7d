// The general position's selection: the title filter, the titles left out
// by the settlement window, the index conversion and the report set-up.
#include "reportserver/receivables/CRelPosicaoGeral.h"

#include <algorithm>
#include <cstring>

#include "com/Handles.h"
#include "framework/CTimer.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"

namespace {

// Filter positions the report fills (bytes of REG_FILTRO_RECPAGPS).
constexpr LONG TITULOS_POR_BLOCO = 8192;
constexpr std::size_t FILTRO_PORTADOR = 54;
constexpr std::size_t FILTRO_TIPO_COBRANCA = 201;
constexpr std::size_t FILTRO_MARCA_211 = 211;  // 'S' (what it selects is the server's)
constexpr std::size_t FILTRO_COMISSAO_2 = 213;
constexpr std::size_t FILTRO_COMISSAO_1 = 214;
constexpr std::size_t FILTRO_CARTEIRA = 265;

// Bytes of the master record: 15 index names of 20 bytes, the base
// currency's name, the conversion dates of receivables and payables.
constexpr int QUANTIDADE_INDICES = 15;
constexpr int TAMANHO_NOME_INDICE = 20;
constexpr std::size_t MOEDA_BASE = 432;
constexpr std::size_t DATA_CONVERSAO_RECEBER = 600;
constexpr std::size_t DATA_CONVERSAO_PAGAR = 601;

// The offset is not checked against the record's size, and it bypasses the field names: a change
// to the record's layout must be matched in the FILTRO_ constants.
void PoeByte(REG_FILTRO_RECPAGPS& filtro, std::size_t posicao, BYTE valor)
{
  reinterpret_cast<BYTE*>(&filtro)[posicao] = valor;
}

void PoeWord(REG_FILTRO_RECPAGPS& filtro, std::size_t posicao, WORD valor)
{
  std::memcpy(reinterpret_cast<BYTE*>(&filtro) + posicao, &valor, sizeof valor);
}

// A text of the master record, up to its terminator or `tamanho` bytes.
CString TextoDoMestre(const REG_MESTRE_RECPAGPS& mestre, std::size_t posicao, std::size_t tamanho)
{
  // The length is bounded because a text that fills its whole field has no terminator.
  const char* const texto = reinterpret_cast<const char*>(mestre.bytes) + posicao;
  return CString(texto, static_cast<int>(strnlen(texto, tamanho)));
}

// A text held in a handle slot of a record for as long as this lives.
class TextoNoSlot {
 public:
  // Keeps a reference to the slot, so the record must outlive this object: declare it after the
  // record, as PosicaoGeralTitulos does.
  TextoNoSlot(BstrSlot& slot, const OLECHAR* texto) : m_slot(slot) { m_slot.Guarda(SysAllocString(texto)); }
  ~TextoNoSlot() { m_slot.Libera(); }
  // A copy would release the same slot twice.
  TextoNoSlot(const TextoNoSlot&) = delete;
  TextoNoSlot& operator=(const TextoNoSlot&) = delete;

 private:
  BstrSlot& m_slot;
};

// SetDados recognises the horizontal layout by comparing with "PHR" and "PHP", so a new horizontal
// code must be added there too. For any type but 'R' and 'P' the horizontal choice has no effect.
const char* CodigoDoRelatorio(BYTE receberPagar, bool horizontal)
{
  if (receberPagar == 'R')
    return horizontal ? "PHR" : "PRE";
  if (receberPagar == 'P')
    return horizontal ? "PHP" : "PPA";
  return "PRG";
}

}  // namespace

REG_SELECAO_TITULOS CRelPosicaoGeral::MontaFiltro() const
{
  const REG_VEDROLPS& pedido = m_regVEDROLPS;
  // Zeroed first, so whatever the request does not fill stays 0. The title type is left to the
  // caller, which owns its string.
  REG_SELECAO_TITULOS selecao{};
  REG_FILTRO_RECPAGPS& filtro = selecao.filtro;
  PoeByte(filtro, FILTRO_MARCA_211, 'S');
  PoeWord(filtro, FILTRO_PORTADOR, pedido.iPortador);
  PoeByte(filtro, FILTRO_TIPO_COBRANCA, static_cast<BYTE>(pedido.iTipoCobranca));
  PoeByte(filtro, FILTRO_CARTEIRA, static_cast<BYTE>(pedido.iCarteiraCobranca));
  filtro.tipoData = static_cast<char>(pedido.cTipoData);
  // The request's one date window goes to the filter itself for date type 'S' and to the
  // selection's own pair for the other types; the pair not used stays 0.
  if (pedido.cTipoData == 'S') {
    filtro.dataInicial = pedido.iDataOcorreInicial;
    filtro.dataFinal = pedido.iDataOcorreFinal;
  } else {
    selecao.data1 = pedido.iDataOcorreInicial;
    selecao.data2 = pedido.iDataOcorreFinal;
  }
  if (pedido.cComissao == 1)
    PoeByte(filtro, FILTRO_COMISSAO_1, 'S');
  else if (pedido.cComissao == 2)
    PoeByte(filtro, FILTRO_COMISSAO_2, 'S');
  return selecao;
}

HRESULT CRelPosicaoGeral::PreparaIndices()
{
  if (const HRESULT hr = GetMestre(&m_regMestre); FAILED(hr))
    return hr;
  const REG_VEDROLPS& pedido = m_regVEDROLPS;
  // Either request field turns the conversion on. With only cRelacionarContasFilial set the index
  // is 0, which is the base currency's entry.
  m_bConverteIndice = pedido.cPonteiroIndice != 0 || pedido.cRelacionarContasFilial != 0 ? 1 : 0;
  if (!m_bConverteIndice)
    return S_OK;
  // The first name is the base currency's.
  char nomes[QUANTIDADE_INDICES * TAMANHO_NOME_INDICE];
  std::memcpy(nomes, m_regMestre.bytes, sizeof nomes);
  const CString moedaBase = TextoDoMestre(m_regMestre, MOEDA_BASE, TAMANHO_NOME_INDICE);
  // The whole entry is cleared before the copy, so a shorter name leaves no tail of the old one,
  // and at most 19 of the 20 bytes are written, which keeps a terminator.
  std::memset(nomes, 0, TAMANHO_NOME_INDICE);
  std::memcpy(nomes, static_cast<const char*>(moedaBase),
              std::min<std::size_t>(static_cast<std::size_t>(moedaBase.GetLength()), TAMANHO_NOME_INDICE - 1));
  m_zrIndices.CarregaIndices(QUANTIDADE_INDICES, sizeof nomes, nomes, moedaBase);
  const BYTE indice = pedido.cPonteiroIndice;
  // Index 2 reads the 20 bytes from offset 40. An index of 15 or more would point past the table
  // and gives an empty name instead.
  m_strIndice = indice < QUANTIDADE_INDICES
                    ? CString(nomes + indice * TAMANHO_NOME_INDICE,
                              static_cast<int>(strnlen(nomes + indice * TAMANHO_NOME_INDICE, TAMANHO_NOME_INDICE)))
                    : CString();
  m_strIndice.MakeUpper();
  m_zrIndices.SetIndiceConversao(m_strIndice);
  m_zrIndices.SetOpcoes(indice, static_cast<char>(m_regMestre.bytes[DATA_CONVERSAO_RECEBER]),
                        static_cast<char>(m_regMestre.bytes[DATA_CONVERSAO_PAGAR]), pedido.iDataFinal);
  return S_OK;
}

// Reads one title's settlements and adds the principal of those dated inside the window, both ends
// included. An end date of 0 leaves the window open.
CY CRelPosicaoGeral::SomaBaixasNaJanela(LONG indice)
{
  const WORD inicio = m_regVEDROLPS.iDataOcorreInicial;
  const WORD fim = m_regVEDROLPS.iDataOcorreFinal;
  CY soma{};
  m_recPagTes.PercorreBaixas(indice, [&](const tagREG_BAIXAPS& baixa) {
    const CY valor = baixa.valorPrincipal;  // a copy: the record is packed
    if (baixa.dataBaixa >= inicio && (fim == 0 || baixa.dataBaixa <= fim))
      soma += valor;
  });
  return soma;
}

// Returns one sum per title of the current block, at the title's own position; titles with nothing
// settled keep 0. One server call covers the others, with SomaBaixasNaJanela as the way out when
// that call does not succeed.
std::vector<CY> CRelPosicaoGeral::SomasBaixasNaJanela(LONG quantidade)
{
  std::vector<CY> somas(static_cast<std::size_t>(quantidade));
  // Only a title with something settled has settlements to read.
  std::vector<LONG> comBaixas;
  // These two run parallel to comBaixas: entry j of each describes the same title.
  std::vector<REG_PONTEIRO_PS> chaves;
  std::vector<WORD> quantidades;
  for (LONG i = 0; i < quantidade; ++i) {
    const tagREG_RECPAGPS& titulo = m_recPagTes.TituloDaLista(i);
    if (titulo.valorBaixado.int64 <= 0)
      continue;
    comBaixas.push_back(i);
    chaves.push_back(REG_PONTEIRO_PS{DataParaMesAno(titulo.emissao), titulo.numero});
    quantidades.push_back(titulo.quantidadeBaixas);
  }
  if (comBaixas.empty())
    return somas;
  std::vector<CY> lidas(comBaixas.size());
  IQVZR_RecPag* const servidor = m_recPagTes.GetRecPag();
  // A missing server becomes an error code, so it takes the same title-by-title path as a failed
  // call.
  const HRESULT lido = servidor == nullptr ? E_POINTER
                                           : servidor->SomaBaixasDosTitulos(static_cast<LONG>(chaves.size()),
                                                                            chaves.data(), quantidades.data(),
                                                                            m_regVEDROLPS.iDataOcorreInicial,
                                                                            m_regVEDROLPS.iDataOcorreFinal, lidas.data());
  // Brings the compact results back to block positions: if titles 0, 3 and 7 have settlements,
  // lidas[1] goes to somas[3]. Any result but S_OK, even another success code, discards the whole
  // answer.
  for (std::size_t j = 0; j < comBaixas.size(); ++j)
    somas[static_cast<std::size_t>(comBaixas[j])] = lido == S_OK ? lidas[j] : SomaBaixasNaJanela(comBaixas[j]);
  return somas;
}

// Handles one block, so positions are those of the block, while `comTitulos` carries over from one
// block to the next.
HRESULT CRelPosicaoGeral::AdicionaRestantes(const char* codigoRelatorio, bool& comTitulos)
{
  const LONG quantidade = m_recPagTes.GetQuantidadeTitulos();
  const std::vector<CY> somas = SomasBaixasNaJanela(quantidade);
  const auto adiciona = [&](const tagREG_RECPAGPS& titulo) {
    // The set-up waits for the first title kept, so a selection with none never opens the builder.
    // It must run just once, because SetDados empties m_itens.
    if (!comTitulos) {
      SetDados(codigoRelatorio);
      comTitulos = true;
    }
    AdicionaNaLista(titulo);
  };
  for (LONG i = 0; i < quantidade; ++i) {
    const tagREG_RECPAGPS& titulo = m_recPagTes.TituloDaLista(i);
    const CY valor = titulo.valorTitulo;
    // Only an exact match drops the title: 500.00 with 300.00 settled in the window stays, with
    // 500.00 it goes. A title of value 0 without settlements also matches.
    if (somas[static_cast<std::size_t>(i)] == valor)
      continue;  // settled inside the window
    if (!m_bConverteIndice) {
      adiciona(titulo);
      continue;
    }
    // The conversion changes a copy: the list keeps the record as read.
    tagREG_RECPAGPS convertido = titulo;
    // Any nonzero result ends the block at this title and is handed back as the HRESULT.
    if (const LONG resultado = m_zrIndices.ConverteItemTitulo(&convertido); resultado != 0)
      return static_cast<HRESULT>(resultado);
    adiciona(convertido);
  }
  return S_OK;
}

void CRelPosicaoGeral::SetDados(const char* codigoRelatorio)
{
  const REG_VEDROLPS& pedido = m_regVEDROLPS;
  const CString codigo(codigoRelatorio);
  m_bHorizontal = codigo == "PHR" || codigo == "PHP";
  m_bRanking = pedido.iOrdenacao > 0 || m_bHorizontal;
  m_wDataPosicao = pedido.iDataInicial;
  m_wPortador = pedido.iPortador;
  m_wTipoCobranca = pedido.iTipoCobranca;
  m_cConsiderarJuros = pedido.cConsiderarJuros;
  m_bFaixasLongas = pedido.cStatusCFRT != 0;
  m_bPercentualNoTotal = pedido.cTipoRecursos != 0;
  m_bOrdemHorizontal = static_cast<BYTE>(pedido.iTamanhoLivro);
  m_bEscala = static_cast<BYTE>(pedido.iDataFinal);

  // Needs the position date and the long-range flag set above, since the legends are built from
  // them.
  for (WORD faixa = 0; faixa < QUANTIDADE_FAIXAS; ++faixa)
    m_faixas[faixa] = Faixa{CY{}, LegendaDaFaixa(faixa, m_wDataPosicao, m_bFaixasLongas)};
  m_itens.clear();

  m_hrMontador = InicializaMontaRelatorio(codigo);
  // The failure is kept in m_hrMontador rather than returned, and the builder is released. Leaving
  // here keeps the calls below from using the null pointer.
  if (m_hrMontador != S_OK) {
    if (m_pMontaRelatorio)
      m_pMontaRelatorio->Finaliza();
    m_pMontaRelatorio.reset();
    return;
  }
  m_pMontaRelatorio->SetCabecalhoPeriodo(pedido.iDataOcorreInicial, pedido.iDataOcorreFinal, 0);
  m_wQtdeCamposEscolhidos = m_pMontaRelatorio->GetQtdeCampos();
  // The flags for fields 104 and 105 are looked up only for the non-horizontal layouts; one
  // occurrence among the chosen fields is enough.
  if (!m_bHorizontal) {
    for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
      WORD campo = 0;
      m_pMontaRelatorio->GetCampoEscolhido(i, &campo);
      m_bComCobranca = m_bComCobranca || campo == 104;
      m_bComPortador = m_bComPortador || campo == 105;
    }
  }
}

// Filters, reads the titles block by block, keeps those not settled in the window, then totals,
// sorts and prints. The request must not be null: it is copied first, and the helpers read that
// copy.
HRESULT CRelPosicaoGeral::PosicaoGeralTitulos(REG_VEDROLPS* pRegVEDROLps)
{
  CTimerAuto rastreio(&m_timer, "CRelPosicaoGeral::PosicaoGeralTitulos");
  m_regVEDROLPS = *pRegVEDROLps;
  const REG_VEDROLPS& pedido = m_regVEDROLPS;

  REG_SELECAO_TITULOS selecao = MontaFiltro();
  const OLECHAR tipo[2] = {static_cast<OLECHAR>(pedido.cReceberPagar), u'\0'};
  const TextoNoSlot tipoTitulo(selecao.tipoTitulo, tipo);
  const char* const codigo = CodigoDoRelatorio(pedido.cReceberPagar, pedido.iPonteiroCarteira != 0);
  // The titles pass a block at a time; only what the report lists is kept.
  bool algumTitulo = false;
  bool comTitulos = false;
  const HRESULT lidos = m_recPagTes.PercorreTitulos(selecao, TITULOS_POR_BLOCO, [&]() -> HRESULT {
    // Done on the first block, before any title is converted, and not repeated; without titles the
    // master record is never read.
    if (!algumTitulo) {
      algumTitulo = true;
      if (const HRESULT hr = PreparaIndices(); FAILED(hr))
        return hr;
    }
    return AdicionaRestantes(codigo, comTitulos);
  });
  if (!algumTitulo)
    return POSICAO_SEM_TITULOS;
  if (lidos != S_OK)
    return lidos;
  // Titles were read, but each was settled inside the window: SetDados never ran, so there is no
  // report to generate.
  if (!comTitulos)
    return POSICAO_SEM_TITULOS;

  // Only now is the list complete, so the totals and the order cover the titles of all blocks.
  AcumulaTotais();
  OrdenaLista();
  return GeraRelatorio();
}
