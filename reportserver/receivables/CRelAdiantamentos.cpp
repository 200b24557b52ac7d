/*
 * Selects treasury entries that are advances, finds the settlements and other entries that used
 * them, and prepares the lists from which the report is built. RelatorioAdiantamento drives it: it
 * creates the servers, fixes the period, lets SelecionaAdiantamentos collect advances and uses
 * batch by batch, then finishes them in UsosDetalhados or UsosSimplificados before handing over to
 * the layout builder. A non-zero m_lPessoa chooses the detailed path, which keeps whole use
 * records and links them by code; zero chooses sums per account. Both paths leave their advances
 * or accounts in m_adiantamentos, so m_lPessoa, the dates and the person kind must be set before
 * selection starts.
 */
#include "reportserver/receivables/CRelAdiantamentos.h"

#include <algorithm>
#include <cstring>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "framework/CodigoMensal.h"
#include "framework/CTimer.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "framework/Historico.h"
#include "framework/ValoresTitulo.h"
#include "reportserver/core/CriaServidorRelatorio.h"
#include "reportserver/core/TextoCampo.h"

namespace {

// Compared with "greater than" but cut to one less: a text of 500 characters passes whole, one of
// 501 becomes 499.
constexpr std::size_t MAXIMO_MODELO = 500;
constexpr int MAXIMO_DESCRICAO = 139;

HRESULT CriaInicializado(auto& ponteiro, REFCLSID clsid, const CString& empresa, WORD usuario, LONG sessao)
{
  return CriaServidorRelatorio(ponteiro, clsid, [&](auto& servidor) {
    // The BSTR belongs to this scope, so it lives through Inicializa and is released when the
    // callback returns.
    const BstrPtr texto(empresa.AllocSysString());
    return servidor.Inicializa(texto.get(), usuario, sessao);
  });
}

CString Corta(const CString& texto, int maximo) { return texto.GetLength() > maximo ? texto.Left(maximo) : texto; }

// The treasury-entry kinds of a person kind: customers 4, suppliers 5,
// representatives 22.
const char16_t* TiposDaPessoa(char tipo)
{
  // The default branch takes every kind other than 'C' and 'F', not just 'R'.
  switch (tipo) {
    case 'C': return u"4\n";
    case 'F': return u"5\n";
    default: return u"22\n";
  }
}

// Advances whose uses are read together, their settlements in key order.
constexpr std::size_t LOTE_ADIANTAMENTOS = 16384;

// The settlement a settlement line names: its month/year and number.
std::pair<WORD, LONG> ChaveDaLinha(const tagREG_ADIANTAMENTO_TESPS& linha)
{
  const WORD mesAno = linha.mesAno;  // packed: read apart
  const LONG numero = linha.numero;
  // Month/year comes first in the pair, so its built-in comparison orders by month and then by
  // number. LeBaixasDoLote sorts by that order and BuscaTitulosAdiantamento searches by it.
  return {mesAno, numero};
}

}  // namespace

HRESULT CRelAdiantamentos::InicializaServidores()
{
  CTimerAuto rastreio(&m_timer, "CRelAdiantamentos::InicializaServidores");
  HRESULT hr = CriaInicializado(m_pTesourariaAdiantamentos, CLSID_QVZR_Tesouraria, m_strEmpresa, m_wUsuario, m_lSessao);
  if (SUCCEEDED(hr))
    hr = m_pTesourariaAdiantamentos->BuscaParametros(&m_parametros);
  if (SUCCEEDED(hr))
    hr = CriaInicializado(m_pRecPagAdiantamentos, CLSID_QVZR_RecPag, m_strEmpresa, m_wUsuario, m_lSessao);
  // PonteiroFilial has to succeed before m_pFilial is used below; the chain of checks keeps the
  // first failure and skips the remaining steps.
  if (SUCCEEDED(hr))
    hr = PonteiroFilial();
  LONG quantidade = 0;
  if (SUCCEEDED(hr))
    hr = m_pFilial->BuscaQuantidadeFiliais(&quantidade);
  if (FAILED(hr))
    return hr;
  // One slot more than the count lets a branch number serve directly as the index: 3 branches give
  // 4 slots, of which 1 to 3 are read and slot 0 stays blank. A negative count is taken as 0.
  m_filiais.assign(static_cast<std::size_t>(std::max<LONG>(quantidade, 0)) + 1, REG_FILIAL{});
  for (LONG filial = 1; filial <= quantidade; ++filial)
    if (const HRESULT lido = m_pFilial->Le(static_cast<WORD>(filial), &m_filiais[static_cast<std::size_t>(filial)]);
        FAILED(lido))
      return lido;
  return S_OK;
}

WORD CRelAdiantamentos::NumeroFilial(WORD filial) const
{
  // Branch 0, or a number beyond the table loaded by InicializaServidores, gives code 0 instead of
  // an access outside the vector.
  return filial > 0 && filial < m_filiais.size() ? m_filiais[filial].codigo : WORD{0};
}

HRESULT CRelAdiantamentos::ComplementoDoLancamento(const tagREG_TESOURARIAPS& lancamento, CString& complemento)
{
  complemento.Empty();
  // An entry without a positive complement reference has no text to fetch, so the server call is
  // spared and the result stays empty.
  if (lancamento.complemento <= 0)
    return S_OK;
  tagREG_TESOURARIAPS lido{};
  BSTR texto = nullptr;
  const HRESULT hr = m_pTesourariaAdiantamentos->BuscaLancamento(lancamento.numero,
                                                                 DataParaMesAno(lancamento.dataLancamento), &lido, &texto);
  // Takes ownership before the result is checked, so a text returned along with a failure is
  // released too. The CString below makes its own copy before this owner goes out of scope.
  const BstrPtr dono(texto);
  if (FAILED(hr))
    return hr;
  complemento = CString(texto);
  if (complemento.GetLength() > static_cast<int>(MAXIMO_MODELO))
    complemento = complemento.Left(static_cast<int>(MAXIMO_MODELO) - 1);
  return S_OK;
}

void CRelAdiantamentos::Descricoes(WORD historico, const CString& complemento, ItemRelatorio& item)
{
  CString texto;
  if (historico != 0) {
    CString modelo = GetNomeHistorico(historico);
    if (modelo.GetLength() > static_cast<int>(MAXIMO_MODELO))
      modelo = modelo.Left(static_cast<int>(MAXIMO_MODELO) - 1);
    texto = Corta(MontaHistorico(modelo, complemento, nullptr, nullptr, nullptr, nullptr), MAXIMO_DESCRICAO);
  } else {
    // Without a history code the complement stands alone, and just its first line is used. The cut
    // to 139 characters comes first, so a carriage return beyond that point has no effect.
    texto = Corta(complemento, MAXIMO_DESCRICAO);
    if (const int retorno = texto.Find('\r'); retorno >= 0)
      texto = texto.Left(retorno);
  }
  item.descricao = texto;
  item.descricao2 = texto;
}

void CRelAdiantamentos::DescricoesDeTitulo(const tagREG_BAIXAPS& baixa, const tagREG_RECPAGPS& titulo,
                                           ItemRelatorio& item)
{
  const CString documento = GetNomeDocumento(titulo.tipoDocumento);
  // The number is a fixed array that may be filled to its last byte without a terminator, so
  // strnlen bounds the read.
  const CString numero(titulo.numeroTitulo, static_cast<int>(strnlen(titulo.numeroTitulo, sizeof titulo.numeroTitulo)));
  char vencimento[16]{};
  DataParaString(titulo.vencimento, vencimento, FALSE);
  char emissao[16]{};
  DataParaString(titulo.emissao, emissao, FALSE);
  // Points at the last two characters of the formatted issue date, so a text ending in 2024 gives
  // "24". A text shorter than two characters is used whole, which keeps the pointer inside the
  // buffer.
  const char* const ano = std::strlen(emissao) >= 2 ? emissao + std::strlen(emissao) - 2 : emissao;
  // The precision in the last field pads the title's number with zeros to six digits: number 42
  // with year "24" prints as 24/000042.
  item.descricao.Format("%s %s - VLR %s - VCTO: %s - %s/%.6d", static_cast<const char*>(documento),
                        static_cast<const char*>(numero), static_cast<const char*>(FormataValor(titulo.valorTitulo)),
                        vencimento, ano, static_cast<int>(titulo.numero));
  // A net value of zero means that nothing was paid besides the advance, so the text leaves out
  // the payment and its number.
  if (CalculaValorLiquidoBaixa(baixa, titulo.tipo).int64 == 0) {
    item.descricao2.Format("Baixa do adiantamento na %s %s", static_cast<const char*>(documento),
                           static_cast<const char*>(numero));
  } else {
    const CString textoBaixa(baixa.numero, static_cast<int>(strnlen(baixa.numero, sizeof baixa.numero)));
    // The payment code is taken by its byte offset in the record, so this line depends on the
    // exact layout of tagREG_BAIXAPS.
    item.descricao2.Format("Baixa do adiantamento na %s %s - Pagamento em %s %s", static_cast<const char*>(documento),
                           static_cast<const char*>(numero),
                           static_cast<const char*>(GetNomePagamento(reinterpret_cast<const BYTE*>(&baixa)[289])),
                           static_cast<const char*>(textoBaixa));
  }
}

HRESULT CRelAdiantamentos::ItemDoAdiantamento(const tagREG_TESOURARIAPS& lancamento, ItemRelatorio& item)
{
  // m_recPagTes is shared with LinhasDoAdiantamento. Clearing it first makes this entry number 0,
  // the index read next, and clearing it afterwards leaves nothing behind for the next user.
  m_recPagTes.RemoveLancamentos();
  m_recPagTes.SetLancamento(lancamento);
  const CY valorAdiantamento = m_recPagTes.GetValoresLancamento(0).valorAdiantamento;
  m_recPagTes.RemoveLancamentos();
  CY valor = valorAdiantamento;
  // When the helper finds no positive advance value, the entry's full value stands in for it.
  if (valor.int64 <= 0)
    valor.int64 = lancamento.valor.int64;
  item.data = lancamento.dataLancamento;
  if (Detalhado()) {
    item.filial = NumeroFilial(lancamento.filial);
    item.valor = valor;
    CString complemento;
    if (const HRESULT hr = ComplementoDoLancamento(lancamento, complemento); FAILED(hr))
      return hr;
    Descricoes(lancamento.historico, complemento, item);
  } else {
    item.codigo = static_cast<DWORD>(lancamento.codigoMensalTitulo);
    item.valorAdiantamento = valor;
    if (m_cTipoPessoa == 'F' || m_cTipoPessoa == 'R') {
      // One read gives both the texts below and the flag the uses need; a
      // failure here shows again when a use asks for the flag.
      char marca = 0;
      MarcaDaConta(lancamento.clienteFornecedor, marca);
    }
    REG_DADOS_CFRT conta{};
    GetDadosCFRT(lancamento.clienteFornecedor, &conta);
    item.classificacao = TextoCampo(conta.chave);
    item.nome = TextoCampo(conta.nome);
  }
  return S_OK;
}

HRESULT CRelAdiantamentos::SelecionaAdiantamentos()
{
  REG_FILTRO_TESOURARIA filtro{};
  filtro.pessoa = m_lPessoa;
  filtro.previsao = 'N';
  const BstrPtr contas(SysAllocString(u""));
  const BstrPtr tipos(SysAllocString(TiposDaPessoa(m_cTipoPessoa)));
  LONG quantidade = 0;
  if (const HRESULT hr = m_pTesourariaAdiantamentos->BuscaQuantidade(filtro, contas.get(), tipos.get(), &quantidade);
      FAILED(hr))
    return hr;
  // Finding no entries is not reported here: the lists stay as they are, and the later step
  // decides whether there is anything to print.
  if (quantidade <= 0)
    return S_OK;
  std::vector<REG_PONTEIRO_PS> ponteiros(static_cast<std::size_t>(quantidade));
  // This call passes no filter of its own, so it has to follow BuscaQuantidade on the same server
  // and use the count obtained there.
  if (const HRESULT hr = m_pTesourariaAdiantamentos->BuscaPonteiros(quantidade, ponteiros.data()); FAILED(hr))
    return hr;
  // A batch of entries at a time, its advances' uses read together.
  std::vector<tagREG_TESOURARIAPS> lancamentos;
  std::vector<AdiantamentoLido> lote;
  for (std::size_t inicio = 0; inicio < ponteiros.size(); inicio += LOTE_ADIANTAMENTOS) {
    // The last batch takes what is left: 40000 entries are read as 16384, 16384 and 7232.
    lancamentos.resize(std::min(LOTE_ADIANTAMENTOS, ponteiros.size() - inicio));
    if (const HRESULT hr = m_pTesourariaAdiantamentos->BuscaRegistros(static_cast<LONG>(lancamentos.size()),
                                                                      ponteiros.data() + inicio, lancamentos.data());
        FAILED(hr))
      return hr;
    lote.clear();
    for (const tagREG_TESOURARIAPS& lancamento : lancamentos) {
      // With this option on, an advance whose balance comes back as zero is left out before its
      // uses are read.
      if (m_regVEDROLPS.cSepararFilial == 1) {
        CY saldo{};
        if (const HRESULT hr = m_pRecPagAdiantamentos->BuscaSaldoAdiantamentos(
                0, DataParaMesAno(lancamento.dataLancamento), lancamento.numero, &saldo, 1);
            FAILED(hr))
          return hr;
        if (saldo.int64 == 0)
          continue;
      }
      // These two tests drop entries with an account on one side alone, depending on the
      // transaction: 4 with just an exit account, 5 or 22 with just an entry account. A
      // transaction 4 with both accounts filled is kept.
      const bool soSaida = lancamento.contaEntrada == 0 && lancamento.contaSaida != 0;
      const bool soEntrada = lancamento.contaEntrada != 0 && lancamento.contaSaida == 0;
      if ((lancamento.transacao == 4 && soSaida) ||
          ((lancamento.transacao == 5 || lancamento.transacao == 22) && soEntrada))
        continue;
      AdiantamentoLido& lido = lote.emplace_back();
      // Points into lancamentos, which therefore must not be resized until UsosDoLote has finished
      // with this batch.
      lido.lancamento = &lancamento;
      if (const HRESULT hr = LinhasDoAdiantamento(lido); FAILED(hr))
        return hr;
    }
    if (const HRESULT hr = UsosDoLote(lote); hr != S_OK)
      return hr;
  }
  return S_OK;
}

HRESULT CRelAdiantamentos::LinhasDoAdiantamento(AdiantamentoLido& lido)
{
  const tagREG_TESOURARIAPS& lancamento = *lido.lancamento;
  m_recPagTes.RemoveLancamentos();
  m_recPagTes.SetLancamento(lancamento);
  // These lines name settlements by key and carry the value used from the advance; the settlements
  // themselves are read later for the whole batch. Uses by other treasury entries come from the
  // server call below.
  const WORD quantidade = m_recPagTes.GetQuantidadeBaixasAdiantamento(0);
  lido.linhas.reserve(quantidade);
  for (WORD i = 0; i < quantidade; ++i)
    lido.linhas.push_back(m_recPagTes.GetBaixaAdiantamento(0, i));
  m_recPagTes.RemoveLancamentos();
  BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>* resposta = nullptr;
  const HRESULT lidos = m_pTesourariaAdiantamentos->BuscaUsosAdiantamento(DataParaMesAno(lancamento.dataLancamento),
                                                                          lancamento.numero, &resposta);
  // The reply is released whatever the call returned, which is why the result is examined at the
  // end. The items are detached into their own owner first, since the block and its array are
  // separate allocations.
  if (resposta != nullptr) {
    const MemoriaTarefaPtr<tagREG_ADIANTAMENTO_TESPS> itens(resposta->itens.Solta());
    if (itens)
      lido.usosTesouraria.assign(itens.get(), itens.get() + resposta->quantidade);
    CoTaskMemFree(resposta);
  }
  return FAILED(lidos) ? lidos : S_OK;
}

HRESULT CRelAdiantamentos::LeBaixasDoLote(const std::vector<AdiantamentoLido>& lote, BaixasLidas& baixas)
{
  baixas.clear();
  for (const AdiantamentoLido& lido : lote)
    for (const tagREG_ADIANTAMENTO_TESPS& linha : lido.linhas)
      baixas.emplace_back(ChaveDaLinha(linha), std::nullopt);
  // In key order, each settlement once.
  std::sort(baixas.begin(), baixas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // std::unique removes equal neighbours and nothing else, so the sort must come before it. Lines
  // naming settlements 7, 3 and 7 of one month leave the keys 3 and 7.
  baixas.erase(std::unique(baixas.begin(), baixas.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
               baixas.end());
  // Keys, records and found marks share the index of baixas, so its order must not change until
  // the results have been copied back.
  std::vector<REG_PONTEIRO_PS> chaves;
  chaves.reserve(baixas.size());
  for (const auto& [chave, lida] : baixas)
    chaves.push_back(REG_PONTEIRO_PS{chave.first, chave.second});
  std::vector<tagREG_BAIXAPS> lidas(chaves.size());
  std::vector<BYTE> achadas(chaves.size());
  const HRESULT hr = chaves.empty() ? S_OK
                                    : m_pRecPagAdiantamentos->BuscaBaixasPorChave(static_cast<LONG>(chaves.size()),
                                                                                 chaves.data(), lidas.data(),
                                                                                 achadas.data());
  // The texts attached to the records are released before the failure check, so both exits let go
  // of them, and before the records are copied into baixas.
  for (tagREG_BAIXAPS& baixa : lidas)
    baixa.texto.Libera();
  if (FAILED(hr))
    return hr;
  // A key the server did not mark as found keeps its empty optional, which
  // BuscaTitulosAdiantamento treats as no use at all.
  for (std::size_t i = 0; i < baixas.size(); ++i)
    if (achadas[i] != 0)
      baixas[i].second = lidas[i];
  return S_OK;
}

HRESULT CRelAdiantamentos::UsosDoLote(const std::vector<AdiantamentoLido>& lote)
{
  // One server call serves the whole batch, and the advances then look up their settlements in
  // memory. m_baixasDoLote is refilled for each batch.
  if (const HRESULT hr = LeBaixasDoLote(lote, m_baixasDoLote); FAILED(hr))
    return hr;
  for (const AdiantamentoLido& lido : lote)
    if (const HRESULT hr = BuscaTitulosAdiantamento(lido, m_baixasDoLote); hr != S_OK)
      return hr;
  return S_OK;
}

HRESULT CRelAdiantamentos::BuscaTitulosAdiantamento(const AdiantamentoLido& lido, const BaixasLidas& baixas)
{
  CTimerAuto rastreio(&m_timer, "CRelAdiantamentos::BuscaTitulosAdiantamento");
  const tagREG_TESOURARIAPS& lancamento = *lido.lancamento;
  // An advance is listed when its own date or that of a settlement by title falls in the period.
  // With a period of 100 to 130 and an advance of day 90, settlements of days 95 and 110 bring it
  // in and both are kept; with the one of day 95 alone it is left out. Uses by treasury entries do
  // not count for this.
  bool noPeriodo = lancamento.dataLancamento >= m_wDataInicial && lancamento.dataLancamento <= m_wDataFinalEfetiva;
  std::vector<tagREG_BAIXAPS> mantidas;
  for (const tagREG_ADIANTAMENTO_TESPS& linha : lido.linhas) {
    const ChaveBaixa chave = ChaveDaLinha(linha);
    // The binary search relies on the order LeBaixasDoLote left. It returns the first key not
    // below the wanted one, hence the equality test that follows.
    const auto lida = std::lower_bound(baixas.begin(), baixas.end(), chave,
                                       [](const auto& baixa, const ChaveBaixa& procurada) { return baixa.first < procurada; });
    if (lida == baixas.end() || lida->first != chave || !lida->second || lida->second->dataBaixa > m_wDataFinalEfetiva)
      continue;  // no such settlement, or one after the period
    tagREG_BAIXAPS& baixa = mantidas.emplace_back(*lida->second);
    // Done on the copy, because one settlement may use several advances: each gets the value from
    // its own line, and the shared record in baixas stays unchanged.
    baixa.adiantamento.int64 = linha.valor.int64;
    noPeriodo = noPeriodo || baixa.dataBaixa >= m_wDataInicial;
  }
  // Nothing has been stored in the members up to here, so an advance outside the period leaves no
  // trace of its uses either.
  if (!noPeriodo)
    return S_OK;
  ItemRelatorio item;
  if (const HRESULT hr = ItemDoAdiantamento(lancamento, item); FAILED(hr))
    return hr;

  std::vector<std::size_t> locais;
  for (tagREG_BAIXAPS& baixa : mantidas) {
    if (Detalhado()) {  // only the detailed layout prints a use's title
      tagREG_RECPAGPS titulo{};
      BSTR complemento = nullptr;
      const HRESULT hr = m_pRecPagAdiantamentos->BuscaTitulo(baixa.numeroTitulo, baixa.mesAno, &titulo, &complemento);
      const BstrPtr dono(complemento);
      if (FAILED(hr))
        return hr;
      // The title and a blank complement go in before GuardaUso adds the use, one of each per use,
      // so that the same index reaches all three vectors in UsosDetalhados.
      m_titulosUsos.push_back(titulo);
      m_complementosUsos.emplace_back();
    }
    locais.push_back(GuardaUso(baixa));
  }
  for (const tagREG_ADIANTAMENTO_TESPS& usoTesouraria : lido.usosTesouraria) {
    tagREG_TESOURARIAPS usou{};
    BSTR complemento = nullptr;
    const HRESULT hr =
        m_pTesourariaAdiantamentos->BuscaLancamento(usoTesouraria.numero, usoTesouraria.mesAno, &usou, &complemento);
    const BstrPtr dono(complemento);
    if (FAILED(hr))
      return hr;
    // A use by an entry is put into the shape of a settlement so both kinds can share one list;
    // tipoGrupo 'E' tells them apart. Its date is not checked here: the later steps drop those
    // after the period.
    tagREG_BAIXAPS uso{};
    uso.clienteFornecedor = usou.clienteFornecedor;
    uso.dataBaixa = usou.dataLancamento;
    uso.valorPrincipal.int64 = usoTesouraria.valor.int64;
    uso.adiantamento.int64 = usoTesouraria.valor.int64;
    uso.banco = usou.historico;  // an entry's use keeps its history code here
    uso.filial = usou.filial;
    uso.tipoGrupo = 'E';
    if (Detalhado()) {
      m_titulosUsos.push_back(tagREG_RECPAGPS{});
      m_complementosUsos.emplace_back(complemento);
    }
    locais.push_back(GuardaUso(uso));
  }
  if (!Detalhado()) {
    // The advance joins the same list as the uses, with its value in the advance sum and zero in
    // the two used sums. SomaContas then adds both kinds together by account.
    m_lancesContas.push_back(LanceDaConta{item.codigo, IndiceDosTextos(item.classificacao, item.nome),
                                          item.valorAdiantamento.int64, 0, 0});
    return S_OK;
  }
  // On one date the uses by titles come before those by entries.
  std::stable_sort(locais.begin(), locais.end(), [this](std::size_t a, std::size_t b) {
    const tagREG_BAIXAPS& primeiro = m_usos[a];
    const tagREG_BAIXAPS& segundo = m_usos[b];
    if (primeiro.dataBaixa != segundo.dataBaixa)
      return primeiro.dataBaixa < segundo.dataBaixa;
    return primeiro.tipoGrupo < segundo.tipoGrupo;
  });
  item.codigosUsos.reserve(locais.size());
  for (const std::size_t local : locais) {
    const tagREG_BAIXAPS& uso = m_usos[local];
    // Must be built exactly as in UsosDetalhados, since equal codes tie an advance to its use
    // lines. Some codes may have no line there, because uses without a positive value or dated
    // after the period are skipped.
    item.codigosUsos.push_back(MontaCodigoMensal(DataParaMesAno(uso.dataBaixa), static_cast<DWORD>(uso.numeroBaixa)));
  }
  // The code of the earliest use stands for the advance and later decides its place in the report;
  // an advance without uses gets 0.
  item.codigo = item.codigosUsos.empty() ? 0 : item.codigosUsos.front();
  m_adiantamentos.push_back(std::move(item));
  return S_OK;
}

std::size_t CRelAdiantamentos::GuardaUso(tagREG_BAIXAPS& uso)
{
  if (Detalhado()) {
    // The settlement's own number is overwritten with the index in m_usos, so the third use stored
    // gets number 2. This happens in the caller's record as well.
    uso.numeroBaixa = static_cast<LONG>(m_usos.size());
    m_usos.push_back(uso);
    return m_usos.size() - 1;
  }
  // The simplified layout needs no title or text for a use, so just the fields that the sums
  // require are kept.
  m_usosContas.push_back(UsoDaConta{uso.clienteFornecedor, uso.dataBaixa, uso.tipoGrupo, uso.adiantamento.int64});
  return m_usosContas.size() - 1;
}

HRESULT CRelAdiantamentos::UsosDetalhados()
{
  for (std::size_t i = 0; i < m_usos.size(); ++i) {
    const tagREG_BAIXAPS& uso = m_usos[i];
    if (uso.adiantamento.int64 <= 0 || uso.dataBaixa > m_wDataFinalEfetiva)
      continue;
    ItemRelatorio item;
    item.codigo = MontaCodigoMensal(DataParaMesAno(uso.dataBaixa), static_cast<DWORD>(uso.numeroBaixa));
    item.data = uso.dataBaixa;
    item.valor.int64 = uso.adiantamento.int64;
    item.filial = NumeroFilial(uso.filial);
    // For an entry's use, banco carries the history code placed there by BuscaTitulosAdiantamento.
    // A use by a title leaves this method with marca still 0.
    if (uso.tipoGrupo == 'E') {
      item.marca = 'E';
      Descricoes(uso.banco, m_complementosUsos[i], item);
    } else {
      DescricoesDeTitulo(uso, m_titulosUsos[i], item);
    }
    m_itensUsos.push_back(std::move(item));
  }
  LONGLONG total = 0;
  for (const ItemRelatorio& adiantamento : m_adiantamentos)
    total += adiantamento.valor.int64;
  for (const ItemRelatorio& uso : m_itensUsos)
    total -= uso.valor.int64;
  const auto porCodigoEData = [](const ItemRelatorio& a, const ItemRelatorio& b) {
    return a.codigo != b.codigo ? a.codigo < b.codigo : a.data < b.data;
  };
  std::stable_sort(m_itensUsos.begin(), m_itensUsos.end(), porCodigoEData);
  // Advances without uses have code 0 and so come first, by date; the others follow the code of
  // their first use.
  std::stable_sort(m_adiantamentos.begin(), m_adiantamentos.end(), porCodigoEData);
  if (m_adiantamentos.empty() && m_itensUsos.empty())
    return S_SEM_ADIANTAMENTOS;
  // The balance is judged for the whole report: advances of 1000 against uses of 300 and 700 leave
  // 0, and nothing is printed unless the option is 1. A single open advance is enough to keep the
  // settled ones listed too.
  if (m_regVEDROLPS.cIncluirVerso != 1 && total <= 0)
    return S_SEM_ADIANTAMENTOS;
  return S_OK;
}

HRESULT CRelAdiantamentos::MarcaDaConta(LONG posicao, char& marca)
{
  // The key is the account position alone, so the stored flags hold for one person kind. A failed
  // read is not stored, and the next request tries again.
  if (const auto lida = m_marcasContas.find(posicao); lida != m_marcasContas.end()) {
    marca = lida->second;
    return S_OK;
  }
  _RegContaPS registro{};
  if (const HRESULT hr = LerPlano(posicao, &registro); FAILED(hr))
    return hr;
  marca = registro.flags[m_cTipoPessoa == 'F' ? FLAG_CONTA_FORNECEDOR : FLAG_CONTA_REPRESENTANTE];
  m_marcasContas.emplace(posicao, marca);
  return S_OK;
}

HRESULT CRelAdiantamentos::UsosSimplificados()
{
  for (std::size_t i = 0; i < m_usosContas.size(); ++i) {
    const UsoDaConta& uso = m_usosContas[i];
    if (uso.valor <= 0 || uso.data > m_wDataFinalEfetiva)
      continue;
    REG_DADOS_CFRT conta{};
    GetDadosCFRT(uso.clienteFornecedor, &conta);
    // Uses of customers enter without a further test. For suppliers and representatives the
    // account must carry the flag 'S', and for other kinds no use enters.
    bool entra = m_cTipoPessoa == 'C';
    if (!entra && (m_cTipoPessoa == 'F' || m_cTipoPessoa == 'R')) {
      char marca = 0;
      if (const HRESULT hr = MarcaDaConta(conta.posicao, marca); FAILED(hr))
        return hr;
      entra = marca == 'S';
    }
    if (!entra)
      continue;
    LanceDaConta& lance = m_lancesContas.emplace_back();
    // The use's index makes codes of the same month differ, so the uses of one account keep the
    // order in which they were stored.
    lance.codigo = MontaCodigoMensal(DataParaMesAno(uso.data), static_cast<DWORD>(i));
    lance.textos = IndiceDosTextos(TextoCampo(conta.chave), TextoCampo(conta.nome));
    (uso.tipoGrupo == 'E' ? lance.tesouraria : lance.titulos) = uso.valor;
  }
  if (m_lancesContas.empty())
    return S_SEM_ADIANTAMENTOS;
  SomaContas();
  // Drops the accounts whose advances are exactly used up: 1000 against 600 by titles and 400 by
  // entries goes, while 1000 against 900 stays. It has to follow SomaContas, which completes the
  // sums.
  std::erase_if(m_adiantamentos, [this](const ItemRelatorio& conta) {
    return m_regVEDROLPS.cIncluirVerso == 0 &&
           conta.valorAdiantamento.int64 == conta.usadoTitulos.int64 + conta.usadoTesouraria.int64;
  });
  return m_adiantamentos.empty() ? S_SEM_ADIANTAMENTOS : S_OK;
}

std::size_t CRelAdiantamentos::IndiceDosTextos(const CString& classificacao, const CString& nome)
{
  std::string chave(static_cast<const char*>(nome), static_cast<std::size_t>(nome.GetLength()));
  // The separator keeps different pairs apart: without it, name "AB" with classification "C" would
  // give the same key as "A" with "BC".
  chave += '\0';
  chave.append(static_cast<const char*>(classificacao), static_cast<std::size_t>(classificacao.GetLength()));
  // The size before the insertion is the index the new texts will take, so the push below must
  // happen exactly when the key is new.
  const auto [achado, novo] = m_indicesTextos.try_emplace(std::move(chave), m_textosContas.size());
  if (novo)
    m_textosContas.push_back(TextosConta{classificacao, nome});
  return achado->second;
}

void CRelAdiantamentos::SomaContas()
{
  // The accounts' texts in the lines' order: by name and classification
  // regardless of case (a group), then by classification as it is.
  std::vector<std::size_t> ordem(m_textosContas.size());
  for (std::size_t i = 0; i < ordem.size(); ++i)
    ordem[i] = i;
  const auto comparaGrupo = [this](std::size_t a, std::size_t b) {
    const TextosConta& primeiro = m_textosContas[a];
    const TextosConta& segundo = m_textosContas[b];
    // The name is compared with its case; just the classification ignores it.
    if (const int nome = std::strcmp(primeiro.nome, segundo.nome); nome != 0)
      return nome;
    return primeiro.classificacao.CompareNoCase(segundo.classificacao);
  };
  std::sort(ordem.begin(), ordem.end(), [&](std::size_t a, std::size_t b) {
    if (const int grupo = comparaGrupo(a, b); grupo != 0)
      return grupo < 0;
    return std::strcmp(m_textosContas[a].classificacao, m_textosContas[b].classificacao) < 0;
  });
  struct Posicao {
    std::size_t grupo = 0;
    std::size_t lugar = 0;
  };
  std::vector<Posicao> posicoes(ordem.size());
  // Turns the sorted texts into numbers, so the larger sort below compares no strings. Take texts
  // 0 (Beta, 2), 1 (Alfa, 1a) and 2 (Alfa, 1A): the order is 2, 1, 0, giving text 2 group 0 place
  // 0, text 1 group 0 place 1, and text 0 group 1 place 2.
  for (std::size_t lugar = 0, grupo = 0; lugar < ordem.size(); ++lugar) {
    if (lugar > 0 && comparaGrupo(ordem[lugar - 1], ordem[lugar]) != 0)
      ++grupo;
    posicoes[ordem[lugar]] = Posicao{grupo, lugar};
  }
  // By group, then by code and classification; as they came when all equal.
  std::stable_sort(m_lancesContas.begin(), m_lancesContas.end(), [&](const LanceDaConta& a, const LanceDaConta& b) {
    const Posicao& primeira = posicoes[a.textos];
    const Posicao& segunda = posicoes[b.textos];
    if (primeira.grupo != segunda.grupo)
      return primeira.grupo < segunda.grupo;
    if (a.codigo != b.codigo)
      return a.codigo < b.codigo;
    return primeira.lugar < segunda.lugar;
  });
  // One line per run of one classification, with the texts of its first.
  m_adiantamentos.clear();
  for (const LanceDaConta& lance : m_lancesContas) {
    const TextosConta& textos = m_textosContas[lance.textos];
    // The classification alone is compared with the line before, so neighbouring entries that
    // share it are summed together even if their names differ; the first name is the one kept.
    if (m_adiantamentos.empty() || m_adiantamentos.back().classificacao != textos.classificacao) {
      ItemRelatorio& conta = m_adiantamentos.emplace_back();
      conta.codigo = lance.codigo;
      conta.classificacao = textos.classificacao;
      conta.nome = textos.nome;
    }
    ItemRelatorio& conta = m_adiantamentos.back();
    conta.valorAdiantamento.int64 += lance.adiantamento;
    conta.usadoTitulos.int64 += lance.titulos;
    conta.usadoTesouraria.int64 += lance.tesouraria;
  }
}

HRESULT CRelAdiantamentos::RelatorioAdiantamento(BSTR bsRazaoSocial, BSTR bsArquivo, BSTR bsModelo,
                                                 REG_VEDROLPS pedido)
{
  CTimerAuto rastreio(&m_timer, "CRelAdiantamentos::RelatorioAdiantamento");
  m_regVEDROLPS = pedido;
  if (const HRESULT hr = InicializaServidores(); FAILED(hr))
    return hr;
  m_wDataInicial = pedido.iDataInicial;
  m_wDataFinal = pedido.iDataFinal;
  m_wDataFinalEfetiva = pedido.iDataFinal;
  // An end date of 0 asks for everything up to the last date of the branch's period. m_wDataFinal
  // keeps the 0 as requested, while the selections use the effective date. This needs m_pFilial,
  // so the servers must be ready first.
  if (m_wDataFinalEfetiva == 0) {
    REG_PERIODO_FILIAL periodo{};
    if (const HRESULT hr = m_pFilial->BuscaPeriodo(&periodo); FAILED(hr))
      return hr;
    m_wDataFinalEfetiva = periodo.ultimaData;
  }
  m_lPessoa = pedido.iPonteiroCFRT;
  m_cTipoPessoa = static_cast<char>(pedido.cStatusCFRT);

  // The test is against S_OK rather than FAILED because S_SEM_ADIANTAMENTOS is a success code;
  // here and in the steps below it must also end the call before a layout is built.
  if (const HRESULT hr = SelecionaAdiantamentos(); hr != S_OK)
    return hr;
  if (Detalhado()) {
    // UsosDetalhados reorders the advances but neither adds nor removes one, so this count still
    // holds when the layout is built.
    const LONG adiantamentos = static_cast<LONG>(m_adiantamentos.size());
    if (const HRESULT hr = UsosDetalhados(); hr != S_OK)
      return hr;
    return MontaRelatorioDetalhado(bsRazaoSocial, bsArquivo, bsModelo, adiantamentos,
                                   static_cast<LONG>(m_itensUsos.size()));
  }
  if (const HRESULT hr = UsosSimplificados(); hr != S_OK)
    return hr;
  return MontaRelatorioSimplificado(bsRazaoSocial, bsArquivo, bsModelo);
}
