/*
 * Adds up title, invoice or settlement amounts per name and prints them as a ranking with shares.
 * RankingClientes clears the state of an earlier run and has LeTitulos called on one block of
 * titles at a time. Grupo resolves a title's customer/supplier code to a cached group, through
 * which the amounts reach m_ranking and m_cyTotalGeral. Groups and m_mapItens hold indexes into
 * m_ranking, so sorting and folding must wait until the last block is read. Printing comes last
 * because the shares need the complete total.
 */
#include "reportserver/receivables/CRankingClientes.h"

#include <algorithm>
#include <cstring>

#include "framework/Arredondamento.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Formatacao.h"
#include "reportserver/receivables/SelecaoComTipo.h"

namespace {

// What is ranked (cTipoRelatorio).
constexpr BYTE CLIENTES = 0;
constexpr BYTE FORNECEDORES = 1;
constexpr BYTE REPRESENTANTES = 2;

// Groupings (cTipoTitulo).
constexpr BYTE POR_CFRT = 0;
constexpr BYTE POR_MUNICIPIO = 1;
constexpr BYTE POR_ESTADO = 2;
constexpr BYTE POR_CATEGORIA_1 = 3;
constexpr BYTE POR_CATEGORIA_3 = 5;

// Amounts (cTipoData).
constexpr BYTE VALOR_TITULO = 0;
constexpr BYTE VALOR_NOTA = 1;
constexpr BYTE VALOR_BAIXADO = 2;

constexpr WORD LARGURA_CAMPO = 64;
// About a megabyte of titles: the heap keeps a block that size for the
// next one (a larger one is mapped anew each time), and the ranking asks
// the server nothing per block.
constexpr LONG TITULOS_POR_BLOCO = 2048;
constexpr char BYTE_TOTAL = '\xF0';

// A text field of a packed record, up to its terminator or its end.
template <std::size_t N>
CString Texto(const char (&campo)[N])
{
  // A field filled to its last byte has no terminator, so the length is bounded by the array size.
  return CString(campo, static_cast<int>(strnlen(campo, N)));
}

// These captions are defaults: for categories, Grupo replaces them with the name stored for the
// level, if there is one.
const char* TituloAgrupamento(BYTE agrupamento, BYTE tipoRelatorio)
{
  switch (agrupamento) {
    case POR_CFRT:
      return tipoRelatorio == FORNECEDORES ? "Fornecedores" : tipoRelatorio == REPRESENTANTES ? "Representantes"
                                                                                             : "Clientes";
    case POR_MUNICIPIO: return "Municípios";
    case POR_ESTADO: return "Estados";
    case 3: return "Categoria 1";
    case 4: return "Categoria 2";
    case 5: return "Categoria 3";
    default: return "";
  }
}

// Suppliers and representatives share the purchase wording, since both rank payable titles.
const char* TituloValor(BYTE tipoData, BYTE tipoRelatorio)
{
  const bool clientes = tipoRelatorio == CLIENTES;
  switch (tipoData) {
    case VALOR_TITULO: return clientes ? "Faturamento(Título)" : "Compra(Título)";
    case VALOR_NOTA: return clientes ? "Faturamento(NF)" : "Compra(NF)";
    case VALOR_BAIXADO: return clientes ? "Recebimento" : "Pagamento";
    default: return "";
  }
}

// The title filter of the request.
void PreencheFiltro(const REG_VEDROLPS& pedido, REG_SELECAO_TITULOS& selecao)
{
  selecao.filtro.dataInicial = pedido.iDataInicial;
  selecao.filtro.dataFinal = pedido.iDataFinal;
  // Ranking by settlements forces 'B' whatever period kind was asked for. Otherwise 'S' and 'E'
  // pass through and other kinds become 'L'.
  if (pedido.cTipoData == VALOR_BAIXADO)
    selecao.filtro.tipoData = 'B';
  else if (pedido.cTipoPeriodo == 'S' || pedido.cTipoPeriodo == 'E')
    selecao.filtro.tipoData = static_cast<char>(pedido.cTipoPeriodo);
  else
    selecao.filtro.tipoData = 'L';
  if (pedido.cPrevisao == 0)
    selecao.filtro.opcoes[211 - 201] = 'S';
}

// The kind of titles: "R" for customers, "P" for suppliers and
// representatives, none otherwise.
const char16_t* TipoTitulos(BYTE tipoRelatorio)
{
  switch (tipoRelatorio) {
    case CLIENTES: return u"R";
    case FORNECEDORES:
    case REPRESENTANTES: return u"P";
    default: return nullptr;
  }
}

}  // namespace

void CRankingClientes::AdicionaItem(const CString& codigo, const CString& nome, CY valor)
{
  CTimerAuto rastreio(&m_timer, "CRankingClientes::AdicionaItem");
  // The name is the key, not the code: two codes with the same name share one item, which keeps
  // the code that came first.
  const std::string chave(static_cast<const char*>(nome), static_cast<std::size_t>(nome.GetLength()));
  // The size before the push is the index the new item is about to get. An existing name keeps its
  // old index and the argument is ignored.
  auto [posicao, novo] = m_mapItens.try_emplace(chave, m_ranking.size());
  if (novo)
    m_ranking.push_back(ItemRanking{codigo, nome, CY{}});
  ItemRanking& item = m_ranking[posicao->second];
  item.valor = item.valor + valor;
  m_cyTotalGeral = m_cyTotalGeral + valor;
}

void CRankingClientes::AdicionaAoGrupo(GrupoCFRT& grupo, CY valor)
{
  // The first amount goes through the name map and later ones straight to the item. The group
  // keeps an index, not a pointer, because m_ranking may move its items when it grows. A group
  // that gets no amount makes no item.
  if (!grupo.item) {
    AdicionaItem(grupo.codigo, grupo.nome, valor);
    // The lookup cannot miss: AdicionaItem has just entered this name.
    grupo.item = m_mapItens.at(std::string(static_cast<const char*>(grupo.nome),
                                           static_cast<std::size_t>(grupo.nome.GetLength())));
    return;
  }
  ItemRanking& item = m_ranking[*grupo.item];
  item.valor = item.valor + valor;
  m_cyTotalGeral = m_cyTotalGeral + valor;
}

void CRankingClientes::OrdenaRanking(std::vector<ItemRanking>& ranking)
{
  std::sort(ranking.begin(), ranking.end(), [](const ItemRanking& a, const ItemRanking& b) {
    // Amounts are compared as their scaled integers, so the order is exact and no rounding can
    // make two different amounts equal.
    if (a.valor.int64 != b.valor.int64)
      return a.valor.int64 > b.valor.int64;
    return std::strcmp(a.nome, b.nome) < 0;
  });
}

void CRankingClientes::AgrupaOutros(std::vector<ItemRanking>& ranking, WORD primeiros)
{
  // With N = 10, 11 items stay as they are, since "Outros" would stand for a single item. With 12,
  // the item at index 10 takes in the one at index 11 and 11 remain. The list must already be
  // sorted, or the wrong items are folded.
  if (primeiros == 0 || ranking.size() <= static_cast<std::size_t>(primeiros) + 1)
    return;
  ItemRanking& outros = ranking[primeiros];
  outros.codigo.Empty();
  outros.nome = "Outros";
  for (std::size_t i = static_cast<std::size_t>(primeiros) + 1; i < ranking.size(); ++i)
    outros.valor = outros.valor + ranking[i].valor;
  ranking.resize(static_cast<std::size_t>(primeiros) + 1);
}

CY CRankingClientes::Participacao(CY valor, CY total)
{
  // A zero total, possible when amounts cancel out, must be caught before the division.
  if (total.int64 == 0)
    return CY{};
  // The factor is scaled up because currency holds four decimals: for a total of 3,000,000, 100 /
  // total would round to 0.0000, while 10,000,000 / total gives 3.3333. An amount of 1,500,000
  // then yields 4,999,950 / 100,000 = 49.9995, rounded to 50.00.
  const CY fator = ArredondaCurrency(CyDeDouble(10000000.0) / total, 4);
  return ArredondaCurrency(fator * valor / CyDeDouble(100000.0), 2);
}

HRESULT CRankingClientes::Agrupamento(const QVCFRT& cfrt, CString& codigo, CString& nome)
{
  switch (m_regVEDROLPS.cTipoTitulo) {
    case POR_CFRT:
      codigo = Texto(cfrt.chave);
      nome = Texto(cfrt.nome);
      return S_OK;
    case POR_MUNICIPIO:
      codigo.Format("%d", static_cast<int>(cfrt.valor1512));
      nome = Texto(cfrt.texto1562);
      return S_OK;
    case POR_ESTADO:
      codigo = Texto(cfrt.texto1948);
      nome = Texto(cfrt.texto1604);
      return S_OK;
    default:
      break;
  }
  // A grouping above 5 leaves code and name empty, so its titles add up in one unnamed item.
  if (m_regVEDROLPS.cTipoTitulo > POR_CATEGORIA_3)
    return S_OK;
  // Groupings 3, 4 and 5 pick elements 2, 3 and 4 of valores2290.
  const WORD categoria = cfrt.valores2290[2 + m_regVEDROLPS.cTipoTitulo - POR_CATEGORIA_1];  // 2294, 2296, 2298
  REG_CATEGORIA registro{};
  if (const HRESULT hr = LeCategoria(categoria, &registro); FAILED(hr))
    return hr;
  codigo.Format("%u", static_cast<unsigned>(registro.codigo));
  nome = Texto(registro.nome);
  return S_OK;
}

void CRankingClientes::AcumulaNotas(LONG indice, const tagREG_RECPAGPS& titulo, GrupoCFRT& grupo)
{
  const WORD quantidade = m_recPagTes.GetQuantidadeNotas(indice);
  // A title without invoices counts with its own amount, so it is not lost from a ranking by
  // invoice.
  if (quantidade == 0) {
    AdicionaAoGrupo(grupo, CyDe(titulo.valorTitulo.int64));
    return;
  }
  for (WORD i = 0; i < quantidade; ++i) {
    const CRecPagTes::REG_NOTA nota = m_recPagTes.GetNota(indice, i);
    CString chave;
    // The key joins customer/supplier, invoice number and gross amount, so equal numbers from
    // different suppliers stay apart. The set lives for the whole run, because installments of one
    // invoice may come in different blocks. An invoice of 1,200.00 in three installments adds
    // 1,200.00, not 3,600.00.
    chave.Format("%d-%s-%s", static_cast<int>(titulo.clienteFornecedor), nota.numero,
                 static_cast<const char*>(FormataValor(nota.valorBruto)));
    // An invoice shared by several installments counts once.
    if (m_notasContadas.emplace(static_cast<const char*>(chave)).second)
      AdicionaAoGrupo(grupo, nota.valorBruto);
  }
}

void CRankingClientes::AcumulaBaixas(LONG indice, GrupoCFRT& grupo)
{
  const WORD quantidade = m_recPagTes.GetQuantidadeBaixas(indice);
  for (WORD i = 0; i < quantidade; ++i) {
    const tagREG_BAIXAPS baixa = m_recPagTes.GetBaixa(indice, i);
    // The period is checked again per settlement, since one title may have settlements inside and
    // outside it. A final date of 0 leaves the period open at the end.
    if (baixa.dataBaixa < m_regVEDROLPS.iDataInicial ||
        (m_regVEDROLPS.iDataFinal != 0 && baixa.dataBaixa > m_regVEDROLPS.iDataFinal))
      continue;
    // The net amount is ranked: a principal of 1,000 with 100 in devolucoes and 50 in abatimentos
    // counts as 850.
    const CY valor = CyDe(baixa.valorPrincipal.int64) - CyDe(baixa.devolucoes.int64) -
                     CyDe(baixa.abatimentos.int64) - CyDe(baixa.inadimplencia.int64);
    // A net of zero is skipped so that it does not create an item with nothing in it.
    if (valor.int64 != 0)
      AdicionaAoGrupo(grupo, valor);
  }
}

CRankingClientes::GrupoCFRT* CRankingClientes::Grupo(LONG codigoCFRT, HRESULT& hr)
{
  hr = S_OK;
  if (const auto lido = m_grupos.find(codigoCFRT); lido != m_grupos.end())
    return &lido->second;
  QVCFRT cfrt{};
  if (hr = LeCFRT(codigoCFRT, &cfrt); FAILED(hr))
    return nullptr;
  GrupoCFRT grupo;
  // In a ranking of representatives, entries of another kind are cached as not ranked, so their
  // next title is dropped without another lookup.
  grupo.ranqueado = m_regVEDROLPS.cTipoRelatorio != REPRESENTANTES || cfrt.tipo == 'R';
  if (grupo.ranqueado) {
    const BYTE agrupamento = m_regVEDROLPS.cTipoTitulo;
    if (!m_categoriaLida && agrupamento >= POR_CATEGORIA_1 && agrupamento <= POR_CATEGORIA_3) {
      REG_CATEGORIA nivel{};
      // Groupings 3, 4 and 5 read category records 1, 2 and 3 for the caption. An empty name keeps
      // the default, and the flag is set after a successful read, so this happens once per run.
      if (hr = LeCategoria(static_cast<WORD>(agrupamento - 2), &nivel); FAILED(hr))
        return nullptr;
      if (nivel.nome[0] != '\0')
        m_strTituloAgrupamento = Texto(nivel.nome);
      m_categoriaLida = true;
    }
    if (hr = Agrupamento(cfrt, grupo.codigo, grupo.nome); FAILED(hr))
      return nullptr;
  }
  // The returned pointer stays valid while other groups are added, because an unordered_map does
  // not move its elements on rehash.
  return &m_grupos.emplace(codigoCFRT, std::move(grupo)).first->second;
}

HRESULT CRankingClientes::LeTitulos()
{
  const LONG quantidade = m_recPagTes.GetQuantidadeTitulos();
  // The indexes count within the loaded block and start again at 0 with the next one; what must
  // outlast a block is kept in the members.
  for (LONG indice = 0; indice < quantidade; ++indice) {
    const tagREG_RECPAGPS& titulo = m_recPagTes.TituloDaLista(indice);
    HRESULT hr = S_OK;
    GrupoCFRT* const grupo = Grupo(titulo.clienteFornecedor, hr);
    if (grupo == nullptr)
      return hr;
    if (!grupo->ranqueado)
      continue;
    switch (m_regVEDROLPS.cTipoData) {
      case VALOR_TITULO: AdicionaAoGrupo(*grupo, CyDe(titulo.valorTitulo.int64)); break;
      case VALOR_NOTA: AcumulaNotas(indice, titulo, *grupo); break;
      case VALOR_BAIXADO: AcumulaBaixas(indice, *grupo); break;
      default: break;
    }
  }
  return S_OK;
}

void CRankingClientes::ImprimeLinha(const ItemRanking& item)
{
  m_pMontaRelatorio->InicializaLinha();
  for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
    m_pMontaRelatorio->GetCampoEscolhido(i, &m_wCampoAtual);
    switch (m_wCampoAtual) {
      case 101: AdicionaString(item.codigo, LARGURA_CAMPO, false, CString()); break;
      case 102: AdicionaString(item.nome, LARGURA_CAMPO, false, m_strTituloAgrupamento); break;
      case 103: AdicionaString(FormataValor(item.valor), LARGURA_CAMPO, false, m_strTituloValor); break;
      case 104:
        AdicionaString(FormataValor(Participacao(item.valor, m_cyTotalGeral)), LARGURA_CAMPO, false, CString());
        break;
      default: break;
    }
  }
  m_pMontaRelatorio->FinalizaLinha();
  m_bPrimeiraLinha = 0;
}

void CRankingClientes::ImprimeTotal()
{
  // The first pass prints an empty line as a separator, the second the total. If field 103 is the
  // first column, its amount takes the place of the label.
  for (int linha = 0; linha < 2; ++linha) {
    m_pMontaRelatorio->InicializaLinha();
    for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
      m_pMontaRelatorio->GetCampoEscolhido(i, &m_wCampoAtual);
      CString texto;
      if (linha == 1 && m_wCampoAtual == 103)
        texto = FormataValor(m_cyTotalGeral);
      else if (linha == 1 && i == 0)
        texto = CString(BYTE_TOTAL) + "Total " + m_strTituloValor;
      AdicionaString(texto, LARGURA_CAMPO, false, CString());
    }
    m_pMontaRelatorio->FinalizaLinha();
  }
}

HRESULT CRankingClientes::ImprimeRanking()
{
  if (const HRESULT hr = InicializaMontaRelatorio("RCL"); FAILED(hr))
    return hr;
  for (const ItemRanking& item : m_ranking)
    ImprimeLinha(item);
  // The items are already with the builder, so their memory is released before the report is
  // generated. m_cyTotalGeral stays, as ImprimeTotal still needs it.
  m_ranking.clear();
  m_mapItens.clear();
  m_grupos.clear();
  ImprimeTotal();
  const HRESULT hr = m_pMontaRelatorio->GeraRelatorio();
  return FAILED(hr) ? hr : S_OK;
}

HRESULT CRankingClientes::RankingClientes(REG_VEDROLPS* pRegVEDROLps)
{
  CTimerAuto rastreio(&m_timer, "CRankingClientes::RankingClientes");
  m_regVEDROLPS = *pRegVEDROLps;
  m_cyTotalGeral = CY{};
  m_ranking.clear();
  m_mapItens.clear();
  m_notasContadas.clear();
  m_grupos.clear();
  m_categoriaLida = false;
  m_strTituloAgrupamento = TituloAgrupamento(m_regVEDROLPS.cTipoTitulo, m_regVEDROLPS.cTipoRelatorio);
  m_strTituloValor = TituloValor(m_regVEDROLPS.cTipoData, m_regVEDROLPS.cTipoRelatorio);

  SelecaoComTipo selecao(TipoTitulos(m_regVEDROLPS.cTipoRelatorio));
  PreencheFiltro(m_regVEDROLPS, selecao.reg);
  // Only the items are kept: the titles pass a block at a time.
  const HRESULT lidos = m_recPagTes.PercorreTitulos(selecao.reg, TITULOS_POR_BLOCO, [this] { return LeTitulos(); });
  if (FAILED(lidos))
    return lidos;
  // This is a success code, which FAILED does not detect, and it is returned before the builder is
  // set up.
  if (m_ranking.empty())
    return RANKING_VAZIO;

  OrdenaRanking(m_ranking);
  // iOrdenacao carries the number of items to show. Folding leaves m_cyTotalGeral alone, so the
  // shares still refer to the whole.
  AgrupaOutros(m_ranking, m_regVEDROLPS.iOrdenacao);
  return ImprimeRanking();
}
