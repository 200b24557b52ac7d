/*
 * Works out bank account balances for a period or for several dates by posting treasury entries to
 * account rows. CalculaSaldoInicial reads the entries and the account selection; BuscaMovimentos
 * or BuscaMovimentosDatas then builds the rows, one per account or one per date and account;
 * CalculaSaldos or CalculaSaldosPorData posts to them and collects the movement list. MontaLista
 * adds rows up to their parents, and the remaining methods sort and copy the results. The order
 * matters: the row loaders filter by the selection, and posting finds nothing until the rows
 * exist.
 */
#include "data/CDadosSaldoContas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "data/CDadosSaldoContasDistribui.h"
#include "data/CDadosSarvo.h"
#include "framework/CurrencyOperadores.h"
#include "servers/ArgumentosServidor.h"
#include "servers/interfaces/CamposRegistro.h"
#include "servers/store/TextoCampo.h"

namespace {

constexpr LONG MASCARA_CONTAS_BANCARIAS = 3;
constexpr std::string_view TIPOS_CONTAS_BANCARIAS = "TAS";
// The byte size stands for the number of elements, which holds only while ativa has one-byte
// elements. Branch numbers are compared with this limit before they index the table.
constexpr WORD MAIOR_FILIAL = sizeof(FILIAIS_ATIVAS::ativa) - 1;
// Entries asked of the treasury server per read.
constexpr std::size_t LANCAMENTOS_POR_LEITURA = 16384;

// Frees a list block of the plan server: the array first, then the block.
struct LiberaBlocoContas {
  void operator()(BLOCO_LISTA<LONG>* bloco) const
  {
    // The array's pointer is kept inside the block, so freeing the block first would lose it.
    CoTaskMemFree(bloco->itens.Solta());
    CoTaskMemFree(bloco);
  }
};

// Frees the branch array a bank record carries when it goes out of scope.
class FiliaisDoBanco {
 public:
  // Only a reference is kept, so the bank record must outlive this object; LeContas declares the
  // record first for that reason. Copying is disabled because two owners would free the same array
  // twice.
  explicit FiliaisDoBanco(_REG_BANCO_ps& banco) : banco_(banco) {}
  ~FiliaisDoBanco() { CoTaskMemFree(banco_.filiais.Solta()); }
  FiliaisDoBanco(const FiliaisDoBanco&) = delete;
  FiliaisDoBanco& operator=(const FiliaisDoBanco&) = delete;

  std::span<const WORD> Lista() const
  {
    const WORD* const filiais = banco_.filiais.Resolve();
    // A null array gives an empty list even if the record states a count, and LeContas takes an
    // empty list as no branch restriction.
    return filiais == nullptr ? std::span<const WORD>() : std::span<const WORD>(filiais, banco_.quantidadeFiliais);
  }

 private:
  _REG_BANCO_ps& banco_;
};

// Account numbers, each ended by a line feed; an empty line ends the list.
// A last number without a line feed is read too.
std::vector<LONG> LeListaContas(std::string_view texto)
{
  std::vector<LONG> contas;
  while (!texto.empty()) {
    const std::size_t fim = texto.find('\n');
    // A line feed at the very start ends the list, so "12\n7\n\n9" gives 12 and 7 and the 9 is not
    // read. An empty text gives an empty list, which Selecionada takes as every account.
    if (fim == 0)
      break;
    contas.push_back(static_cast<LONG>(std::atol(std::string(texto.substr(0, fim)).c_str())));
    if (fim == std::string_view::npos)
      break;
    texto.remove_prefix(fim + 1);
  }
  return contas;
}

template <std::size_t N, std::size_t M>
void CopiaTexto(char (&destino)[N], const char (&origem)[M])
{
  PoeTexto(destino, TextoDoCampo(origem));
}

REG_BANCOS_SALDO MontaLinha(LONG numero, const _RegContaPS& conta, const _REG_BANCO_ps& banco, bool filiaisPermitem)
{
  REG_BANCOS_SALDO linha{};
  linha.conta = static_cast<WORD>(numero);
  linha.saldoBanco = banco.saldo;
  // When no branch of the account is active these two amounts stay zero, while saldoBanco still
  // shows the bank's figure.
  if (filiaisPermitem) {
    linha.saldoAnterior = banco.saldo;
    linha.valor20 = banco.valor8;
  }
  linha.valor28 = banco.valor16;
  CopiaTexto(linha.codigo, banco.codigo);
  CopiaTexto(linha.numeroConta, banco.numeroConta);
  CopiaTexto(linha.nome, banco.nome);
  CopiaTexto(linha.agencia, banco.agencia);
  CopiaTexto(linha.texto106, banco.texto132);
  CopiaTexto(linha.descricao, banco.descricao);
  CopiaTexto(linha.codigoPlano, conta.classificacao);
  CopiaTexto(linha.nomePlano, conta.nome);
  CopiaTexto(linha.chavePlano, conta.chave);
  linha.dataInicio = banco.dataInicio;
  linha.data274 = banco.data234;
  linha.data276 = banco.data238;
  linha.tipo = conta.tipo;
  linha.contaSuperior = conta.numeroReferencia;
  return linha;
}

void SomaValores(REG_BANCOS_SALDO& destino, const REG_BANCOS_SALDO& origem)
{
  // Only the listed fields are added; the parent's texts, dates and type stay its own.
  for (const std::size_t campo : VALORES_SOMADOS_NA_ARVORE)
    PoeCampo<CY>(&destino, campo, LeCampo<CY>(&destino, campo) + LeCampo<CY>(&origem, campo));
}

// By the code text, then the name, byte by byte as unsigned characters.
bool AntesPorCodigoENome(const REG_BANCOS_SALDO& a, const REG_BANCOS_SALDO& b)
{
  const int codigo = TextoDoCampo(a.codigoPlano).compare(TextoDoCampo(b.codigoPlano));
  return codigo != 0 ? codigo < 0 : TextoDoCampo(a.nomePlano) < TextoDoCampo(b.nomePlano);
}

// The row of an account when the entry's availability date counts for it.
template <class Mapa, class Chave>
REG_BANCOS_SALDO* LinhaQueConta(Mapa& linhas, const Chave& chave, WORD disponibilidade)
{
  const auto linha = linhas.find(chave);
  // No row and an entry available before the account's start date give the same null answer. An
  // entry available on the start date itself counts.
  if (linha == linhas.end() || disponibilidade < linha->second.dataInicio)
    return nullptr;
  return &linha->second;
}

}  // namespace

HRESULT CDadosSaldoContas::Inicializa(const CString& empresa, WORD usuario, LONG sessao,
                                      IQVContasBancarias* contasBancarias, IQVZR_Tesouraria* tesouraria,
                                      IQVPQ_Plano* plano)
{
  empresa_ = empresa;
  usuario_ = usuario;
  sessao_ = sessao;
  contasBancarias_ = contasBancarias;
  tesouraria_ = tesouraria;
  plano_ = plano;
  dadosSarvo_ = CriaDadosSarvo(empresa, usuario, sessao);
  // The servers are not checked here. A missing one shows up later as E_UNEXPECTED from the method
  // that needs it.
  return S_OK;
}

HRESULT CDadosSaldoContas::LeFiliaisAtivas()
{
  HRESULT resultado = E_UNEXPECTED;
  // A reader set on the object takes precedence over the core data object; with neither, the
  // answer stays E_UNEXPECTED.
  if (leitorFiliais_ != nullptr)
    resultado = leitorFiliais_->LeFiliaisAtivas(filiais_);
  else if (dadosSarvo_)
    resultado = dadosSarvo_->LeFiliaisAtivas(&filiais_);
  // A failed read leaves no branch active, so neither old nor half-read flags can let entries
  // through.
  if (FAILED(resultado))
    filiais_ = FILIAIS_ATIVAS{};
  return resultado;
}

HRESULT CDadosSaldoContas::CalculaSaldoInicial(REG_FILTRO_TESOURARIA filtro, BSTR contas, BSTR transacoes)
{
  if (tesouraria_ == nullptr)
    return E_UNEXPECTED;
  // Kept before the entries are read, because LeLancamentos takes the first date and the date type
  // from it, and the calculations later take the whole period.
  filtro_ = filtro;
  LONG quantidade = 0;
  HRESULT hr = tesouraria_->BuscaQuantidade(filtro, contas, transacoes, &quantidade);
  if (FAILED(hr))
    return hr;
  numeroLancamentos_ = quantidade;
  if (quantidade > 0) {
    std::vector<REG_PONTEIRO_PS> ponteiros(static_cast<std::size_t>(quantidade));
    hr = tesouraria_->BuscaPonteiros(quantidade, ponteiros.data());
    if (FAILED(hr))
      return hr;
    hr = LeLancamentos(ponteiros);
    if (FAILED(hr))
      return hr;
  } else {
    // Entries of an earlier calculation must go, or they would be posted again to the new rows.
    anteriores_.Limpa();
    lancamentos_.clear();
  }
  // The selection is replaced only once the entries are in, so a failed call leaves the earlier
  // selection in force.
  selecionadas_ = LeListaContas(TextoCp1252(contas));
  return hr;
}

HRESULT CDadosSaldoContas::LeLancamentos(std::span<const REG_PONTEIRO_PS> ponteiros)
{
  PeriodoSaldos antesDeTudo{filtro_.dataInicial, 0, filtro_.tipoData};
  // The limit is the earliest of the period's start and the requested dates. With a start at day
  // 100 and dates 90 and 95, an entry of day 92 comes after one date and before the other, so it
  // must be kept on its own and not folded into the summary.
  if (!datas_.empty())
    antesDeTudo.primeiraData = std::min<LONG>(antesDeTudo.primeiraData, *std::ranges::min_element(datas_));
  anteriores_.Limpa();
  lancamentos_.clear();
  HRESULT resultado = S_OK;
  while (!ponteiros.empty()) {
    // For example, 40000 pointers are read in blocks of 16384, 16384 and 7232.
    const std::span<const REG_PONTEIRO_PS> destaVez =
        ponteiros.first(std::min(ponteiros.size(), LANCAMENTOS_POR_LEITURA));
    ponteiros = ponteiros.subspan(destaVez.size());
    // Each block is read behind the entries kept so far; the ones before
    // every date are folded away and the rest closed up in place.
    const std::size_t inicio = lancamentos_.size();
    lancamentos_.resize(inicio + destaVez.size());
    const HRESULT hr =
        tesouraria_->BuscaRegistros(static_cast<LONG>(destaVez.size()), destaVez.data(), &lancamentos_[inicio]);
    if (FAILED(hr)) {
      // Only the failed block is dropped; entries and summaries from the blocks before it remain.
      lancamentos_.resize(inicio);
      return hr;
    }
    // A success code other than S_OK does not stop the reading but is remembered, and the last one
    // seen becomes the result.
    if (hr != S_OK)
      resultado = hr;
    // This is the next free place for a kept entry. If the second of three new entries is folded
    // away, the third moves into its place and the vector shrinks to two.
    std::size_t guardados = inicio;
    for (std::size_t i = inicio; i < lancamentos_.size(); ++i) {
      const tagREG_TESOURARIAPS& lancamento = lancamentos_[i];
      if (PosicaoNoPeriodo(lancamento, antesDeTudo) == PosicaoLancamento::Antes)
        anteriores_.Acrescenta(lancamento, filtro_.tipoData);
      else if (guardados++ != i)
        lancamentos_[guardados - 1] = lancamento;
    }
    lancamentos_.resize(guardados);
  }
  return resultado;
}

template <class Trata>
void CDadosSaldoContas::ParaCadaLancamento(Trata trata)
{
  // The second argument tells summaries from entries read one by one. Both count for the balances,
  // but only the latter can appear in the movement list.
  for (tagREG_TESOURARIAPS& resumo : anteriores_.Lancamentos())
    trata(resumo, false);
  for (tagREG_TESOURARIAPS& lancamento : lancamentos_)
    trata(lancamento, true);
}

bool CDadosSaldoContas::Selecionada(LONG conta) const
{
  // An empty selection lets every account through.
  return selecionadas_.empty() || std::ranges::find(selecionadas_, conta) != selecionadas_.end();
}

bool CDadosSaldoContas::FilialPermite(const tagREG_TESOURARIAPS& lancamento, WORD filial) const
{
  // The branch matters only for entries of the one transaction kind; the others pass with any
  // branch number. The range test must come before the table is indexed.
  return lancamento.transacao != TRANSACAO_POR_FILIAL || (filial <= MAIOR_FILIAL && filiais_.ativa[filial] == 1);
}

// The caller's `guarda` decides how rows are stored. It is passed by value but holds references,
// so what it clears and fills is the object's own map.
template <class Guarda>
HRESULT CDadosSaldoContas::LeContas(BOOL incluiForaDoCalculo, Guarda guarda)
{
  if (plano_ == nullptr || contasBancarias_ == nullptr)
    return E_UNEXPECTED;
  if (const HRESULT hr = LeFiliaisAtivas(); FAILED(hr))
    return hr;

  BLOCO_LISTA<LONG>* bloco = nullptr;
  const BstrPtr tipos(NovoBstr(TIPOS_CONTAS_BANCARIAS));
  const HRESULT hrLista = plano_->BuscaListaContas(MASCARA_CONTAS_BANCARIAS, tipos.get(), &bloco);
  // Ownership is taken before the status is tested, so a block handed out together with a failure
  // is freed as well.
  const std::unique_ptr<BLOCO_LISTA<LONG>, LiberaBlocoContas> lista(bloco);
  if (FAILED(hrLista))
    return hrLista;
  // Old rows survive a failure up to this point. A failure inside the loop below leaves the rows
  // loaded so far.
  guarda.Limpa();
  numeroContas_ = 0;
  if (!lista)
    return S_OK;

  const LONG* const numeros = lista->itens.Resolve();
  const WORD quantidade = numeros == nullptr ? 0 : lista->quantidade;
  for (const LONG numero : std::span<const LONG>(numeros, quantidade)) {
    if (!Selecionada(numero))
      continue;
    _RegContaPS conta{};
    if (const HRESULT hr = plano_->Le(numero, &conta); FAILED(hr))
      return hr;
    _REG_BANCO_ps banco{};
    const HRESULT hrBanco = contasBancarias_->LeOpcao(static_cast<WORD>(numero), OPCAO_BANCO_FILIAIS, &banco);
    // Built before the status test, so that the branch array is freed on the failure path and on
    // every `continue` as well.
    const FiliaisDoBanco filiais(banco);
    if (FAILED(hrBanco))
      return hrBanco;
    if (!incluiForaDoCalculo && banco.foraDoCalculo != 0)
      continue;
    const std::span<const WORD> filiaisDoBanco = filiais.Lista();
    // One active branch is enough. An account whose branches are all inactive still gets a row,
    // but MontaLinha leaves part of its amounts at zero.
    const bool filiaisPermitem = filiaisDoBanco.empty() || std::ranges::any_of(filiaisDoBanco, [&](WORD filial) {
                                   return filial <= MAIOR_FILIAL && filiais_.ativa[filial] != 0;
                                 });
    // Accounts are counted here, not rows: with three dates, one account adds 1 to the count and
    // three rows to the map.
    ++numeroContas_;
    guarda.Guarda(MontaLinha(numero, conta, banco, filiaisPermitem));
  }
  return S_OK;
}

HRESULT CDadosSaldoContas::BuscaMovimentos(BOOL incluiForaDoCalculo)
{
  struct GuardaLinhas {
    std::map<WORD, REG_BANCOS_SALDO>& linhas;
    void Limpa() { linhas.clear(); }
    void Guarda(const REG_BANCOS_SALDO& linha) { linhas[linha.conta] = linha; }
  };
  return LeContas(incluiForaDoCalculo, GuardaLinhas{linhas_});
}

HRESULT CDadosSaldoContas::BuscaMovimentosDatas(BOOL incluiForaDoCalculo)
{
  struct GuardaPorData {
    std::map<ChaveData, REG_BANCOS_SALDO>& linhas;
    const std::vector<WORD>& datas;
    void Limpa() { linhas.clear(); }
    void Guarda(REG_BANCOS_SALDO linha)
    {
      // The dates must be set before this call. Each one gets its own copy of the row, and without
      // dates no row is stored although the accounts are counted.
      for (const WORD data : datas) {
        linha.data = data;
        linhas[ChaveData(data, linha.conta)] = linha;
      }
    }
  };
  return LeContas(incluiForaDoCalculo, GuardaPorData{linhasPorData_, datas_});
}

void CDadosSaldoContas::AcrescentaMovimentos(const tagREG_TESOURARIAPS& lancamento,
                                             std::vector<tagREG_TESOURARIAPS>& movimentos,
                                             const REG_BANCOS_SALDO* linha1, const REG_BANCOS_SALDO* linha2) const
{
  const WORD conta1 = lancamento.contaEntrada;
  const WORD conta2 = lancamento.contaSaida;
  // An entry with a single account is listed once and unchanged, without the tests made below for
  // transfers.
  if (conta1 == 0 || conta2 == 0) {
    movimentos.push_back(lancamento);
    return;
  }
  if (Selecionada(conta1) && linha1 != nullptr && FilialPermite(lancamento, lancamento.filial)) {
    movimentos.push_back(lancamento);
    // A transfer can appear twice, once per account, and the cleared date tells the copies apart:
    // the contaEntrada copy has no dataVencimento, the contaSaida copy no dataLancamento. If one
    // side fails its tests, only the other is listed.
    movimentos.back().dataVencimento = 0;
  }
  if (Selecionada(conta2) && linha2 != nullptr && FilialPermite(lancamento, lancamento.filialSaida)) {
    movimentos.push_back(lancamento);
    movimentos.back().dataLancamento = 0;
  }
}

HRESULT CDadosSaldoContas::CalculaSaldos(BYTE* foraDasContas)
{
  const PeriodoSaldos periodo{filtro_.dataInicial, filtro_.dataFinal, filtro_.tipoData};
  std::vector<tagREG_TESOURARIAPS> movimentos;
  ParaCadaLancamento([&](tagREG_TESOURARIAPS& lancamento, bool lido) {
    const PosicaoLancamento posicao = PosicaoNoPeriodo(lancamento, periodo);
    const WORD disponibilidade = lancamento.dataDisponibilidade;
    REG_BANCOS_SALDO* const linha1 = LinhaQueConta(linhas_, WORD{lancamento.contaEntrada}, disponibilidade);
    REG_BANCOS_SALDO* const linha2 = LinhaQueConta(linhas_, WORD{lancamento.contaSaida}, disponibilidade);
    if (linha1 == nullptr && linha2 == nullptr) {
      // MarcaForaDasContas stands first so that it runs even when the caller passes no flag. The
      // flag is only ever set to 1, so the caller must clear it beforehand.
      if (MarcaForaDasContas(lancamento, periodo) && foraDasContas != nullptr)
        *foraDasContas = 1;
      return;
    }
    // Entries in another situation leave the balances alone but can still be listed below. A side
    // whose branch is not allowed is passed as null, so the other side is still posted.
    if (lancamento.previsao == SITUACAO_EFETIVA)
      DistribuiLancamento(lancamento, posicao, FilialPermite(lancamento, lancamento.filial) ? linha1 : nullptr,
                          FilialPermite(lancamento, lancamento.filialSaida) ? linha2 : nullptr);
    if (lido && posicao == PosicaoLancamento::NoPeriodo)
      AcrescentaMovimentos(lancamento, movimentos, linha1, linha2);
  });
  // The new list replaces the old one only after the last entry, and its size is the room
  // CopiaItens needs.
  movimentos_ = std::move(movimentos);
  numeroItens_ = static_cast<LONG>(movimentos_.size());
  return S_OK;
}

HRESULT CDadosSaldoContas::CalculaSaldosPorData(BYTE* foraDasContas)
{
  PeriodoSaldos periodo{filtro_.dataInicial, filtro_.dataFinal, filtro_.tipoData};
  if (!datas_.empty())
    periodo.primeiraData = periodo.ultimaData = datas_.back();
  std::vector<tagREG_TESOURARIAPS> movimentos;
  ParaCadaLancamento([&](tagREG_TESOURARIAPS& lancamento, bool lido) {
    const WORD disponibilidade = lancamento.dataDisponibilidade;
    bool semConta = false;
    for (const WORD data : datas_) {
      // Each date is treated as a period of one day, so the same entry can fall before one date
      // and inside another.
      const PeriodoSaldos doDia{data, data, filtro_.tipoData};
      REG_BANCOS_SALDO* const linha1 =
          LinhaQueConta(linhasPorData_, ChaveData(data, lancamento.contaEntrada), disponibilidade);
      REG_BANCOS_SALDO* const linha2 =
          LinhaQueConta(linhasPorData_, ChaveData(data, lancamento.contaSaida), disponibilidade);
      if (linha1 == nullptr && linha2 == nullptr) {
        if (MarcaForaDasContas(lancamento, doDia) && foraDasContas != nullptr)
          *foraDasContas = 1;
        semConta = true;
        // An account's rows for the different dates are copies with the same start date, so a
        // lookup that fails for one date would fail for the others too.
        break;
      }
      if (lancamento.previsao == SITUACAO_EFETIVA)
        DistribuiLancamento(lancamento, PosicaoNoPeriodo(lancamento, doDia),
                            FilialPermite(lancamento, lancamento.filial) ? linha1 : nullptr,
                            FilialPermite(lancamento, lancamento.filialSaida) ? linha2 : nullptr);
    }
    if (!lido || semConta || PosicaoNoPeriodo(lancamento, periodo) != PosicaoLancamento::NoPeriodo)
      return;
    const REG_BANCOS_SALDO* linha1 = nullptr;
    const REG_BANCOS_SALDO* linha2 = nullptr;
    // Calling back() on an empty vector is undefined. Without dates both rows stay null, and a
    // transfer between two accounts is not listed.
    if (!datas_.empty()) {
      linha1 = LinhaQueConta(linhasPorData_, ChaveData(datas_.back(), lancamento.contaEntrada), disponibilidade);
      linha2 = LinhaQueConta(linhasPorData_, ChaveData(datas_.back(), lancamento.contaSaida), disponibilidade);
    }
    AcrescentaMovimentos(lancamento, movimentos, linha1, linha2);
  });
  // The stored filter takes over the narrowed period, so a later calculation that uses it sees
  // these dates and not the ones first given.
  filtro_.dataInicial = periodo.primeiraData;
  filtro_.dataFinal = periodo.ultimaData;
  movimentos_ = std::move(movimentos);
  numeroItens_ = static_cast<LONG>(movimentos_.size());
  return S_OK;
}

// Type 'S' rows add their own amounts one level up; then rows of any other
// type than 'S' and 'T' add theirs to every ancestor that has a row. A climb
// ends at a parent without a row or at an account it has already passed.
HRESULT CDadosSaldoContas::MontaLista()
{
  const auto linhaDe = [&](LONG conta) -> REG_BANCOS_SALDO* {
    // Tested before the narrowing to WORD, where 65537 would turn into account 1.
    if (conta <= 0 || conta > 0xFFFF)
      return nullptr;
    const auto linha = linhas_.find(static_cast<WORD>(conta));
    return linha == linhas_.end() ? nullptr : &linha->second;
  };

  // Reading from a copy keeps this pass to one level. If type 'S' account 30 holds 5.00 under type
  // 'S' account 20 with 3.00, and 20 lies under 10, then 20 rises to 8.00 but 10 receives only
  // 3.00.
  const std::map<WORD, REG_BANCOS_SALDO> antes = linhas_;
  for (const auto& [conta, linha] : antes)
    if (linha.tipo == CONTA_SINTETICA && linha.contaSuperior != conta)
      if (REG_BANCOS_SALDO* const superior = linhaDe(linha.contaSuperior))
        SomaValores(*superior, linha);

  // The second copy includes what the first pass added, so amounts a row received from its type
  // 'S' children climb on with its own.
  const std::map<WORD, REG_BANCOS_SALDO> sinteticas = linhas_;
  for (const auto& [conta, linha] : sinteticas) {
    if (linha.tipo == CONTA_SINTETICA || linha.tipo == CONTA_TOTALIZADORA)
      continue;
    // The account itself is entered first, so a row that is its own parent is not doubled. With 7
    // under 5 and 5 under 7, account 7 adds to 5 once and the climb stops on coming back to 7.
    std::set<LONG> passadas{conta};
    for (LONG superior = linha.contaSuperior; passadas.insert(superior).second;) {
      REG_BANCOS_SALDO* const acima = linhaDe(superior);
      if (acima == nullptr)
        break;
      SomaValores(*acima, linha);
      superior = acima->contaSuperior;
    }
  }
  return S_OK;
}

HRESULT CDadosSaldoContas::OrdenaContas(REG_BANCOS_SALDO* linhas) const
{
  std::vector<REG_BANCOS_SALDO> ordenadas;
  ordenadas.reserve(linhas_.size());
  for (const auto& [conta, linha] : linhas_)
    ordenadas.push_back(linha);
  // The map runs by account number, and the stable sort keeps that order for rows with equal code
  // and name.
  std::ranges::stable_sort(ordenadas, AntesPorCodigoENome);
  // A null array is accepted only when there is nothing to copy; otherwise it must have room for
  // every row.
  if (!ordenadas.empty() && linhas == nullptr)
    return E_POINTER;
  std::ranges::copy(ordenadas, linhas);
  return S_OK;
}

HRESULT CDadosSaldoContas::OrdenaContasPorData(REG_BANCOS_SALDO* linhas) const
{
  std::map<WORD, std::vector<REG_BANCOS_SALDO>> porConta;
  for (const auto& [chave, linha] : linhasPorData_)
    porConta[chave.second].push_back(linha);
  std::vector<std::vector<REG_BANCOS_SALDO>> grupos;
  for (auto& [conta, grupo] : porConta) {
    std::ranges::stable_sort(grupo, {}, [](const REG_BANCOS_SALDO& linha) { return WORD{linha.data}; });
    grupos.push_back(std::move(grupo));
  }
  // Whole groups are sorted by their earliest row, so an account's dates stay together: two
  // accounts with three dates give three rows of one and then three of the other.
  std::ranges::stable_sort(grupos, [](const auto& a, const auto& b) { return AntesPorCodigoENome(a.front(), b.front()); });
  if (!grupos.empty() && linhas == nullptr)
    return E_POINTER;
  for (const auto& grupo : grupos)
    linhas = std::ranges::copy(grupo, linhas).out;
  return S_OK;
}

HRESULT CDadosSaldoContas::GetSaldosAgrupados(std::vector<GrupoSaldos>& grupos) const
{
  std::map<WORD, std::size_t> posicaoDaConta;
  for (const auto& [chave, linha] : linhasPorData_) {
    // New groups are numbered from the vector's present size, so groups the caller passes in are
    // kept and sorted together with the new ones.
    const auto [posicao, nova] = posicaoDaConta.try_emplace(chave.second, grupos.size());
    if (nova)
      grupos.emplace_back();
    grupos[posicao->second].push_back(linha);
  }
  for (GrupoSaldos& grupo : grupos)
    std::ranges::stable_sort(grupo, {}, [](const REG_BANCOS_SALDO& linha) { return WORD{linha.data}; });
  std::ranges::stable_sort(grupos, [](const GrupoSaldos& a, const GrupoSaldos& b) {
    // front() must not be called on an empty group. Empty groups go first, and two of them compare
    // as equal, which the sort needs for a consistent order.
    if (a.empty() || b.empty())
      return a.empty() && !b.empty();
    return AntesPorCodigoENome(a.front(), b.front());
  });
  return S_OK;
}

HRESULT CDadosSaldoContas::CopiaItens(tagREG_TESOURARIAPS* itens) const
{
  if (!movimentos_.empty() && itens == nullptr)
    return E_POINTER;
  std::ranges::copy(movimentos_, itens);
  return S_OK;
}

REG_BANCOS_SALDO* CDadosSaldoContas::LeSaldoConta(REG_BANCOS_SALDO* linha, WORD conta) const
{
  if (linha == nullptr)
    return nullptr;
  // An unknown account gives a zeroed row and not null; null is answered only when there is no row
  // to write to.
  const auto encontrada = linhas_.find(conta);
  *linha = encontrada == linhas_.end() ? REG_BANCOS_SALDO{} : encontrada->second;
  return linha;
}
