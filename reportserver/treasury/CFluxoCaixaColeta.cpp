// The gathering of a cash-flow run: the treasury entries, titles and
// settlements of the span read once, their dates moved off non-business
// days and their accounting lines kept by document.
#include <algorithm>
#include <cstring>

#include "com/BstrPtr.h"
#include "framework/CTimer.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"
#include "reportserver/core/FaixasDeEmissao.h"
#include "reportserver/treasury/CFluxoCaixa.h"
#include "servers/store/TextoCampo.h"

namespace {

// Position in bytes from the start of REG_FILTRO_TESOURARIA, written through a BYTE cast in
// ColetaLancamentos, so it holds only while that record keeps its layout.
constexpr std::size_t FILTRO_TESOURARIA_MARCA = 123;
constexpr BYTE ORIGEM_LANCAMENTO = 1;
// These four select what BuscaContas of the title server reads: 2 and 4 go with a title's number,
// 3 and 5 with a settlement's. A title of type 'R' takes 4 and 5, any other type 2 and 3.
constexpr LONG CONTAS_PAGAR = 2;
constexpr LONG CONTAS_BAIXA_PAGAR = 3;
constexpr LONG CONTAS_RECEBER = 4;
constexpr LONG CONTAS_BAIXA_RECEBER = 5;
// Both index the flags of a plan account, which SetContas compares with 'S' to decide whether an
// advance keeps its own lines.
constexpr int FLAG_ENTRADA = 8;  // byte 172
constexpr int FLAG_SAIDA = 9;    // byte 173

bool EhAdiantamento(BYTE transacao) { return transacao == 4 || transacao == 5 || transacao == 22; }

// Asked only for an entry without accounting lines, for which SetContas then makes the two
// transfer lines itself.
bool EhTransferencia(BYTE transacao)
{
  return transacao == 6 || transacao == 7 || transacao == 24 || transacao == 31 || transacao == 32;
}

// Records are asked of a server a block at a time: a block's amounts are
// kept, its records go before the next is read.
constexpr std::size_t REGISTROS_POR_BLOCO = 2048;

// Reads `quantidade` handles of a server's last selection, then their
// records block by block into `registros`, calling `trataBloco()` after
// each; the first failure ends the reading.
template <class Servidor, class Registro, class TrataBloco>
HRESULT LeSelecaoEmBlocos(Servidor& servidor, LONG quantidade, std::vector<Registro>& registros,
                          TrataBloco&& trataBloco)
{
  // Cleared before the count is tested, so an empty selection leaves no records of an earlier
  // reading behind. In that case trataBloco is not called at all.
  registros.clear();
  if (quantidade <= 0)
    return S_OK;
  // The handles of the whole selection are held here before the first block, because trataBloco
  // makes other calls to the same server between blocks.
  std::vector<REG_PONTEIRO_PS> ponteiros(static_cast<std::size_t>(quantidade));
  if (const HRESULT hr = servidor.BuscaPonteiros(quantidade, ponteiros.data()); FAILED(hr))
    return hr;
  // With 5000 handles inicio takes 0, 2048 and 4096, and the blocks hold 2048, 2048 and 904
  // records.
  for (std::size_t inicio = 0; inicio < ponteiros.size(); inicio += REGISTROS_POR_BLOCO) {
    const std::size_t bloco = std::min(REGISTROS_POR_BLOCO, ponteiros.size() - inicio);
    // Sized anew in each round, since trataBloco may have shortened or emptied the vector.
    registros.resize(bloco);
    if (const HRESULT hr = servidor.BuscaRegistros(static_cast<LONG>(bloco), ponteiros.data() + inicio, registros.data());
        FAILED(hr)) {
      // The resize has already made room for the block, so the unread records are dropped rather
      // than left looking like gathered ones.
      registros.clear();
      return hr;
    }
    if (const HRESULT hr = trataBloco(); FAILED(hr))
      return hr;
  }
  return S_OK;
}

}  // namespace

// Needs PreparaValores first, because the entries are tested against its lines. Entries come
// before titles, and both pass through m_dados, which holds one block at a time: what a report
// wants from the records it must take in AcumulaLote, as they are gone once this returns.
HRESULT CFluxoCaixa::ColetaDados(const FiltroColeta& filtro)
{
  CTimerAuto rastreio(&m_timer, "CFluxoCaixa::ColetaDados");
  m_dados.Esvazia();
  if (const HRESULT hr = ColetaLancamentos(filtro); FAILED(hr))
    return hr;
  return ColetaTitulos(filtro);
}

HRESULT CFluxoCaixa::FechaBloco()
{
  // The result is held while the block is emptied, so the next block starts clean even after a
  // failure. AcumulaLote is virtual and must see the block still full, hence the order.
  const HRESULT resultado = AcumulaLote(m_dados);
  m_dados.Esvazia();
  return resultado;
}

HRESULT CFluxoCaixa::LePessoa(LONG codigo, const PessoaFluxo*& pessoa)
{
  // On success the pointer leads into m_pessoas, and both callers finish with it before asking for
  // another person. After a failed read it stays null.
  pessoa = m_pessoas.Acha(codigo);
  if (pessoa != nullptr)
    return S_OK;
  QVCFRT registro{};
  const HRESULT lida = LeCFRT(codigo, &registro);
  if (FAILED(lida))
    return lida;
  // A success code other than S_OK is kept together with the person, so VencimentoDoTitulo can
  // still tell such a read from a plain one later in the run.
  pessoa = &(m_pessoas[codigo] = PessoaFluxo{lida, registro.marca80 == 'A'});
  return S_OK;
}

HRESULT CFluxoCaixa::DataUtil(LONG clienteFornecedor, WORD& data)
{
  const PessoaFluxo* pessoa = nullptr;
  if (const HRESULT hr = LePessoa(clienteFornecedor, pessoa); FAILED(hr))
    return hr;
  // Moves one day at a time until a day is accepted. If days 100 and 101 are refused, 101 becomes
  // 99 for a person who anticipates and 102 for another. A date of 0 is left alone, and reaching 0
  // also ends the loop.
  while (data != 0 && DataNegada(data))
    data = static_cast<WORD>(pessoa->antecipa ? data - 1 : data + 1);
  return S_OK;
}

HRESULT CFluxoCaixa::VencimentoDoTitulo(const tagREG_RECPAGPS& titulo, WORD& vencimento)
{
  // A title without a due date falls due on its issue date.
  vencimento = titulo.vencimento == 0 ? titulo.emissao : titulo.vencimento;
  if (titulo.chaveCobranca != 0)
    return GetVencimentoDataValor(titulo, &vencimento);
  const PessoaFluxo* pessoa = nullptr;
  if (const HRESULT hr = LePessoa(titulo.clienteFornecedor, pessoa); FAILED(hr))
    return hr;
  // A person that could not be read leaves the date as it is.
  if (pessoa->lida != S_OK)
    return pessoa->lida;
  vencimento = DiaNaoNegado(vencimento, pessoa->antecipa);
  return S_OK;
}

HRESULT CFluxoCaixa::ColetaLancamentos(const FiltroColeta& filtro)
{
  CTimerAuto rastreio(&m_timer, "CFluxoCaixa::ColetaLancamentos");
  REG_FILTRO_TESOURARIA selecao{};
  selecao.dataInicial = filtro.primeiroDia;
  selecao.dataFinal = filtro.ultimoDia;
  selecao.tipoData = 'D';
  selecao.previsao = m_pedido.cPrevisao == 0 ? 'N' : '\0';
  if (filtro.classificaDocumentos)
    reinterpret_cast<BYTE*>(&selecao)[FILTRO_TESOURARIA_MARCA] = 'S';
  const BstrPtr vazio1(SysAllocString(u""));
  const BstrPtr vazio2(SysAllocString(u""));
  LONG quantidade = 0;
  // This call makes the selection whose handles LeSelecaoEmBlocos fetches next, so no other
  // selection may come between the two.
  if (const HRESULT hr = m_pTesouraria->BuscaQuantidade(selecao, vazio1.get(), vazio2.get(), &quantidade); FAILED(hr))
    return hr;
  return LeSelecaoEmBlocos(*m_pTesouraria, quantidade, m_dados.lancamentos, [&]() -> HRESULT {
    for (tagREG_TESOURARIAPS& lancamento : m_dados.lancamentos) {
      WORD disponivel = lancamento.dataDisponibilidade;
      if (const HRESULT hr = DataUtil(lancamento.clienteFornecedor, disponivel); FAILED(hr))
        return hr;
      // Written back before the test below, so that the entry is judged, and later added, by its
      // moved date.
      lancamento.dataDisponibilidade = disponivel;
      // An entry that adds to no line is not classified.
      if (!m_valores.ContaLancamento(lancamento))
        continue;
      const WORD mesAno = DataParaMesAno(lancamento.dataLancamento);
      BSTR texto = nullptr;
      const HRESULT lido = m_pTesouraria->BuscaContas(mesAno, lancamento.numero, ORIGEM_LANCAMENTO, &texto);
      // Takes the text over before the result is tested, so the early return has an owner for it
      // too.
      const BstrPtr classificacao(texto);
      if (FAILED(lido))
        return lido;
      // The key is the month of the entry date with the entry's number, the same pair used to read
      // the text. With classificaDocumentos false no default branch is set, and SetContas tests
      // the branch of transfer lines itself.
      if (const HRESULT hr = SetContas(CLASSIFICACAO_LANCAMENTO, mesAno, lancamento.numero, lancamento.filial,
                                       classificacao.get(), EhAdiantamento(lancamento.transacao), &lancamento,
                                       filtro.classificaDocumentos);
          FAILED(hr))
        return hr;
    }
    return FechaBloco();
  });
}

HRESULT CFluxoCaixa::ColetaTitulos(const FiltroColeta& filtro)
{
  CTimerAuto rastreio(&m_timer, "CFluxoCaixa::ColetaTitulos");
  REG_FILTRO_RECPAGPS selecao{};
  selecao.tipoData = 'B';
  // The subtraction turns a position in the record into an index of opcoes, whose first byte
  // counts as 201: 211 gives 10, 223 gives 22 and 254 gives 53. The letters run opposite to the
  // treasury filter, where a cPrevisao of 0 gives 'N' instead of 'S'.
  selecao.opcoes[211 - 201] = m_pedido.cPrevisao == 0 ? 'S' : 'N';
  selecao.opcoes[223 - 201] = 2;
  if (filtro.classificaDocumentos)
    selecao.opcoes[254 - 201] = 'S';
  // The span of the run goes into the filter, while the issue dates are passed apart, range by
  // range, in BuscaQuantidade.
  selecao.dataInicial = filtro.primeiroDia;
  selecao.dataFinal = filtro.ultimoDia;
  const BstrPtr todos(SysAllocString(u"T"));
  const BstrPtr porData(SysAllocString(u"L"));
  // Every issue date, a month at a time in key order.
  for (const FaixaDeEmissao& faixa : FaixasDeEmissao(filtro.ultimoDia, true)) {
    // The filter is set again for every range, ahead of the count that makes the selection.
    if (const HRESULT hr = m_pRecPag->SetFiltro(selecao); FAILED(hr))
      return hr;
    LONG quantidade = 0;
    if (const HRESULT hr = m_pRecPag->BuscaQuantidade(todos.get(), faixa.primeiroDia, faixa.ultimoDia, 0, 0,
                                                      porData.get(), &quantidade);
        FAILED(hr))
      return hr;
    if (const HRESULT hr =
            LeSelecaoEmBlocos(*m_pRecPag, quantidade, m_dados.titulos, [&] { return ColetaTitulosDoBloco(filtro); });
        FAILED(hr))
      return hr;
  }
  return S_OK;
}

HRESULT CFluxoCaixa::ColetaTitulosDoBloco(const FiltroColeta& filtro)
{
  // Titles of a collection type kept out of the cash flow count nowhere.
  std::vector<bool> foraDoFluxo(m_dados.titulos.size());
  for (std::size_t indice = 0; indice < m_dados.titulos.size(); ++indice) {
    tagREG_RECPAGPS& titulo = m_dados.titulos[indice];
    const CY valor = titulo.valorTitulo;
    // Stored before the collection type is looked at, so the amount of a title left out of the
    // flow is kept as well.
    m_dados.GuardaValorTitulo(DataParaMesAno(titulo.emissao), titulo.numero, valor);
    _REG_DOCUMENTOPS cobranca{};
    GetDadosCobranca(static_cast<BYTE>(titulo.cobranca), &cobranca);
    if (cobranca.foraFluxoCaixa == 1) {
      // Only marked here: erasing inside the loop would shift the titles against their indexes in
      // foraDoFluxo.
      foraDoFluxo[indice] = true;
      continue;
    }
    WORD vencimento = 0;
    if (const HRESULT hr = VencimentoDoTitulo(titulo, vencimento); FAILED(hr))
      return hr;
    // From here on the title in the block carries the moved due date, which is what AcumulaLote
    // sees.
    titulo.vencimento = vencimento;
    const CY baixado = titulo.valorBaixado;
    if (baixado.int64 > 0)
      if (const HRESULT hr = ColetaBaixas(titulo, filtro.ultimoDia, filtro.classificaDocumentos); FAILED(hr))
        return hr;
    // Without classification the title still stays in the block, with its moved date and its
    // settlements already gathered.
    if (!filtro.classificaDocumentos)
      continue;
    const bool receber = titulo.tipo == 'R';
    const WORD mesAno = DataParaMesAno(titulo.emissao);
    BSTR texto = nullptr;
    const HRESULT lido = m_pRecPag->BuscaContas(mesAno, titulo.numero, receber ? CONTAS_RECEBER : CONTAS_PAGAR, &texto);
    const BstrPtr classificacao(texto);
    if (FAILED(lido))
      return lido;
    if (const HRESULT hr = SetContas(CLASSIFICACAO_TITULO, mesAno, titulo.numero, titulo.filial, classificacao.get(),
                                     false, nullptr, true);
        FAILED(hr))
      return hr;
  }
  std::size_t indice = 0;
  // The predicate ignores its argument and counts calls, relying on the titles being visited once
  // each from the front. The counter is captured by reference, so copies of the predicate share
  // it.
  std::erase_if(m_dados.titulos, [&](const tagREG_RECPAGPS&) { return foraDoFluxo[indice++]; });
  return FechaBloco();
}

HRESULT CFluxoCaixa::ColetaBaixas(tagREG_RECPAGPS& titulo, WORD ultimoDia, bool classifica)
{
  const WORD mesAno = DataParaMesAno(titulo.emissao);
  const WORD quantidade = titulo.quantidadeBaixas;
  if (quantidade == 0)
    return S_OK;
  std::vector<tagREG_BAIXAPS> baixas(quantidade);
  if (const HRESULT hr = m_pRecPag->BuscaRegistrosBaixa(mesAno, titulo.numero, quantidade, baixas.data()); FAILED(hr))
    return hr;
  const bool receber = titulo.tipo == 'R';
  for (tagREG_BAIXAPS& baixa : baixas) {
    // A settlement without an availability date counts on its own settlement date, and the moved
    // result is then stored as its availability.
    WORD data = baixa.disponibilidade == 0 ? baixa.dataBaixa : baixa.disponibilidade;
    if (const HRESULT hr = DataUtil(baixa.clienteFornecedor, data); FAILED(hr))
      return hr;
    baixa.disponibilidade = data;
    // Tested after the move, so a settlement on the last day that is pushed forward to a business
    // day drops out. There is no test against the first day here.
    if (data > ultimoDia)
      continue;
    baixa.indicador = titulo.tipo;
    // On this path the principal stays as read; only classified settlements have it reduced below.
    if (!classifica) {
      m_dados.baixas.push_back(baixa);
      continue;
    }
    const CY principal = baixa.valorPrincipal, retencoes = baixa.retencoes, adiantamento = baixa.adiantamento;
    // The principal is kept net: 1000 with retentions of 50 and an advance of 200 becomes 750. It
    // must be changed before the push, which copies the record.
    baixa.valorPrincipal = principal - retencoes - adiantamento;
    m_dados.baixas.push_back(baixa);
    BSTR texto = nullptr;
    const HRESULT lido =
        m_pRecPag->BuscaContas(mesAno, baixa.numeroBaixa, receber ? CONTAS_BAIXA_RECEBER : CONTAS_BAIXA_PAGAR, &texto);
    const BstrPtr classificacao(texto);
    if (FAILED(lido))
      return lido;
    // The key joins the month of the title's issue with the settlement's number, and lines without
    // a branch take the title's branch, not one from the settlement.
    if (const HRESULT hr =
            SetContas(CLASSIFICACAO_BAIXA, mesAno, baixa.numeroBaixa, titulo.filial, classificacao.get(), false, nullptr,
                      true);
        FAILED(hr))
      return hr;
  }
  return S_OK;
}

// Lines come from the classification text or, when it has none and the entry is a transfer, are
// made here from the entry's amount. With neither, nothing is stored under the key and the call
// still succeeds.
HRESULT CFluxoCaixa::SetContas(char tipo, WORD mesAno, LONG numero, WORD filial, BSTR texto, bool adiantamento,
                               const tagREG_TESOURARIAPS* lancamento, bool filialPadrao)
{
  CContaFin classificacao;
  classificacao.SetTexto(texto);
  if (filialPadrao)
    classificacao.SetFilialPadrao(filial);
  std::vector<LinhaClassificada> linhas;
  if (classificacao.GetQtdeContabeis() > 0) {
    if (adiantamento && lancamento != nullptr) {
      // An advance keeps its own lines only when they move it out of the
      // side it enters (or into the side it leaves).
      _RegContaPS conta{};
      // The account of the first line alone decides for the whole document; the count tested above
      // guarantees that there is one.
      if (const HRESULT hr = LeContaPlano(classificacao.GetContabeis()[0].iConta, conta); FAILED(hr))
        return hr;
      const bool proprias = (lancamento->contaEntrada != 0 && conta.flags[FLAG_SAIDA] == 'S') ||
                            (lancamento->contaSaida != 0 && conta.flags[FLAG_ENTRADA] == 'S');
      if (!proprias)
        classificacao = ProcessaAdiantamento(*lancamento, classificacao, 0, 0);
    }
    // The count is asked again here because ProcessaAdiantamento may have replaced the
    // classification with one of another length.
    for (WORD i = 0; i < classificacao.GetQtdeContabeis(); ++i) {
      const REG_ZR_CONTABIL& linha = classificacao.GetContabeis()[i];
      linhas.push_back(LinhaClassificada{linha.iConta, linha.iFilial, linha.vValor});
    }
  } else if (tipo == CLASSIFICACAO_LANCAMENTO && lancamento != nullptr && EhTransferencia(lancamento->transacao)) {
    const CY valor = lancamento->valor;
    // Transaction 24 names a separate branch for the side the money leaves; the other transfers
    // use the entry's branch on both sides.
    const WORD filialSaida = lancamento->transacao == 24 ? lancamento->filialSaida : lancamento->filial;
    // Without a default branch the branch is tested here and the lines
    // carry none.
    const auto linha = [&](WORD contaBancaria, WORD conta, WORD filialDoLado) {
      if (!m_selecao.PassaDocumento(contaBancaria))
        return LinhaClassificada{};
      if (filialPadrao)
        return LinhaClassificada{conta, filialDoLado, valor};
      return FilialAtiva(filialDoLado) ? LinhaClassificada{conta, 0, valor} : LinhaClassificada{};
    };
    // A side that fails its test still adds a default line, so a transfer yields two lines, entry
    // side first, and passes the empty test below.
    linhas.push_back(linha(lancamento->contaEntrada, CONTA_ENTRADAS_TRANSFERENCIA, lancamento->filial));
    linhas.push_back(linha(lancamento->contaSaida, CONTA_SAIDAS_TRANSFERENCIA, filialSaida));
  }
  if (linhas.empty())
    return S_OK;
  // The linked lines are stored in addition to the plain ones, and a failure here leaves neither
  // stored for this document.
  if (m_dados.modoVinculo)
    if (const HRESULT hr = Vincula(tipo, mesAno, numero, linhas); FAILED(hr))
      return hr;
  m_dados.GuardaClassificacao(tipo, mesAno, numero, linhas);
  return S_OK;
}

DWORD CFluxoCaixa::DestinoVinculado(LONG codigo, std::string_view classificacao)
{
  // Past every 16-bit account number, so the two kinds of name never meet.
  constexpr DWORD PRIMEIRO_DESTINO = 0x10000;
  // The first line is named 65536, the next 65537, and so on. For a pair already present emplace
  // changes nothing, so asking again returns the same name.
  const auto [destino, novo] = m_destinos.emplace(std::pair(codigo, std::string(classificacao)),
                                                  PRIMEIRO_DESTINO + static_cast<DWORD>(m_destinos.size()));
  return destino->second;
}

HRESULT CFluxoCaixa::VinculosDaConta(WORD conta, const std::vector<DestinoDoVinculo>*& vinculos)
{
  // Accounts without links are remembered too, as an empty list. The targets are fixed at the
  // first reading, so a report line named afterwards would not be reached from an account already
  // here.
  if (const auto lidos = m_vinculosLidos.find(conta); lidos != m_vinculosLidos.end()) {
    vinculos = &lidos->second;
    return S_OK;
  }
  std::vector<REG_CONTA_VINCULADA> itens;
  if (const HRESULT hr = m_contasVinculadas.GetContasVinculadas(conta, itens); FAILED(hr))
    return hr;
  std::vector<DestinoDoVinculo> destinos;
  if (!itens.empty()) {
    _RegContaPS plano{};
    if (const HRESULT hr = LeContaPlano(conta, plano); FAILED(hr))
      return hr;
    // The view points into plano, which therefore has to outlive the loop over the items.
    const std::string_view classificacaoConta = TextoDoCampo(plano.classificacao);
    for (const REG_CONTA_VINCULADA& item : itens) {
      DestinoDoVinculo destino{item.valor, {}};
      // Only lines the report shows are named.
      for (const std::string_view classificacao : {TextoDoCampo(item.classificacao), classificacaoConta})
        if (const auto achado = m_destinos.find(std::pair(LONG{item.numero}, std::string(classificacao)));
            achado != m_destinos.end() &&
            std::find(destino.destinos.begin(), destino.destinos.end(), achado->second) == destino.destinos.end())
          destino.destinos.push_back(achado->second);
      // Kept even when no report line matches, because its sign word still takes part in the
      // turning of the amount in Vincula.
      destinos.push_back(std::move(destino));
    }
  }
  // The caller gets a pointer into the map; later insertions into an unordered_map do not move its
  // elements, so it stays good.
  vinculos = &m_vinculosLidos.emplace(conta, std::move(destinos)).first->second;
  return S_OK;
}

// Each line goes to every report line of the items its account is linked
// to; a link whose sign word differs from the one before turns the amount
// over (the first is compared with 1). A line reaching the same report line
// twice counts there once, with the last amount.
HRESULT CFluxoCaixa::Vincula(char tipo, WORD mesAno, LONG numero, const std::vector<LinhaClassificada>& linhas)
{
  constexpr WORD SINAL_INICIAL = 1;
  std::vector<LinhaVinculada> vinculadas;
  for (const LinhaClassificada& linha : linhas) {
    const std::vector<DestinoDoVinculo>* vinculos = nullptr;
    if (const HRESULT hr = VinculosDaConta(linha.conta, vinculos); FAILED(hr))
      return hr;
    // Marks where the results of this accounting line begin. The search below starts here, so two
    // lines of a document reaching the same report line both count.
    const std::size_t primeira = vinculadas.size();
    CY valor = linha.valor;
    WORD sinal = SINAL_INICIAL;
    for (const DestinoDoVinculo& vinculo : *vinculos) {
      // The turning carries on from link to link: for an amount of 100, sign words 1, 2, 2, 1 give
      // 100, -100, -100, 100, and a first word of 2 starts with -100.
      if (vinculo.sinal != sinal) {
        valor = -valor;
        sinal = vinculo.sinal;
      }
      for (const DWORD destino : vinculo.destinos) {
        const auto mesma = std::find_if(vinculadas.begin() + static_cast<std::ptrdiff_t>(primeira), vinculadas.end(),
                                        [destino](const LinhaVinculada& outra) { return outra.destino == destino; });
        if (mesma != vinculadas.end())
          mesma->valor = valor;
        else
          vinculadas.push_back(LinhaVinculada{destino, linha.conta, linha.filial, valor});
      }
    }
  }
  if (!vinculadas.empty())
    m_dados.GuardaVinculadas(tipo, mesAno, numero, vinculadas);
  return S_OK;
}
