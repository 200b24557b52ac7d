// The advance query's reads: the person's advance entries from the treasury
// server, and per advance its settlements (with their titles) and its
// reversals (with their entries), as rows with the running balance. A
// failed read is reported and the query goes on with what it has.
#include <algorithm>
#include <cstring>
#include <utility>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "data/BlocosServidor.h"
#include "data/CValoresFin.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/Datas.h"
#include "framework/Historico.h"
#include "ui/titles/DlgConsultaAdiantamento.h"
#include "ui/titles/TextoBstr.h"

namespace {

constexpr DWORD SEVERIDADE_LEITURA = 201;
constexpr DWORD ERRO_QUANTIDADE = 287237;
constexpr DWORD ERRO_PONTEIROS = 287512;
constexpr DWORD ERRO_REGISTROS = 287521;
constexpr DWORD ERRO_LANCAMENTO = 287270;
constexpr DWORD ERRO_VALORES = 287539;
constexpr DWORD ERRO_BAIXAS = 287245;
constexpr DWORD ERRO_BAIXA = 287296;
constexpr DWORD ERRO_TITULO = 287288;
constexpr DWORD ERRO_ESTORNOS = 287300;
constexpr DWORD ERRO_LANCAMENTO_ESTORNO = 287318;

// Treasury transactions of the advances of each kind of person, as the
// server takes them.
constexpr const char* TRANSACOES[] = {"4\n", "5\n", "22\n"};
constexpr BYTE TRANSACAO_CLIENTE = 4;
constexpr BYTE TRANSACAO_FORNECEDOR = 5;
constexpr BYTE TRANSACAO_REPRESENTANTE = 22;
// Byte 116 of the advance filter: forecasts left out.
constexpr std::size_t FILTRO_PREVISAO_ADIANTAMENTO = 116 - offsetof(REG_FILTRO_TESOURARIA, reservado113);

// An entry whose accounts run against its kind: a customer's advance that
// only leaves an account, a supplier's or representative's that only enters one.
bool ContraOTipo(const tagREG_TESOURARIAPS& lancamento)
{
  // An entry with both accounts filled, or with neither, is one-sided in no direction and is kept
  // for each kind of person.
  const bool soEntrada = lancamento.contaEntrada != 0 && lancamento.contaSaida == 0;
  const bool soSaida = lancamento.contaEntrada == 0 && lancamento.contaSaida != 0;
  switch (lancamento.transacao) {
  case TRANSACAO_CLIENTE: return soSaida;
  case TRANSACAO_FORNECEDOR:
  case TRANSACAO_REPRESENTANTE: return soEntrada;
  default: return false;
  }
}

// An empty date leaves its side of the period open.
bool NoPeriodo(WORD data, WORD inicial, WORD final)
{
  // Both ends are included. With inicial 0 and final 100, dates up to and including 100 pass; with
  // both 0 any date does.
  return (inicial == 0 || data >= inicial) && (final == 0 || data <= final);
}

void OrdenaLinhas(std::vector<tagREG_ADIANTAMENTO_TESPS>& linhas)
{
  // Orders by month and then by number. The running balance is computed in this order, so it
  // decides the balance shown on each row. Records equal in both keep the server's order.
  std::stable_sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) {
    if (a.mesAno != b.mesAno) return a.mesAno < b.mesAno;
    return a.numero < b.numero;
  });
}

CY Menos(CY valor, CY parcela) { return CyDe(valor.int64 - parcela.int64); }

}  // namespace

// Reads in three steps: the count, the pointers and then the records. The filter travels only with
// the count call, so that call has to come first. A failure at any step is reported and gives an
// empty list, which Consulta shows as no result.
std::vector<tagREG_TESOURARIAPS> CDlgConsultaAdiantamento::LeLancamentos(LONG posicao)
{
  std::vector<tagREG_TESOURARIAPS> lancamentos;
  IQVZR_Tesouraria* const tesouraria = m_holder.GetPonteiroTesouraria();
  if (tesouraria == nullptr) {
    Relata(E_POINTER, ERRO_QUANTIDADE, SEVERIDADE_LEITURA, __LINE__);
    return lancamentos;
  }
  REG_FILTRO_TESOURARIA filtro{};
  filtro.pessoaAdiantamento = posicao;
  filtro.reservado113[FILTRO_PREVISAO_ADIANTAMENTO] = 'N';
  // m_tipoPessoa starts at -1. A value outside the three kinds is taken as representative, which
  // keeps the index inside TRANSACOES.
  const int tipo = m_tipoPessoa >= PESSOA_CLIENTE && m_tipoPessoa <= PESSOA_REPRESENTANTE ? m_tipoPessoa
                                                                                           : PESSOA_REPRESENTANTE;
  const BstrPtr contas(ConverteParaBSTR(""));
  const BstrPtr transacoes(ConverteParaBSTR(TRANSACOES[tipo]));
  LONG quantidade = 0;
  if (const HRESULT contou = tesouraria->BuscaQuantidade(filtro, contas.get(), transacoes.get(), &quantidade);
      FAILED(contou)) {
    Relata(contou, ERRO_QUANTIDADE, SEVERIDADE_LEITURA, __LINE__);
    return lancamentos;
  }
  // A person without advances is not an error: the list is returned empty and nothing is reported.
  if (quantidade <= 0) return lancamentos;
  std::vector<REG_PONTEIRO_PS> ponteiros(static_cast<std::size_t>(quantidade));
  if (const HRESULT lido = tesouraria->BuscaPonteiros(quantidade, ponteiros.data()); FAILED(lido)) {
    Relata(lido, ERRO_PONTEIROS, SEVERIDADE_LEITURA, __LINE__);
    return lancamentos;
  }
  lancamentos.resize(ponteiros.size());
  if (const HRESULT lido = tesouraria->BuscaRegistros(quantidade, ponteiros.data(), lancamentos.data()); FAILED(lido)) {
    Relata(lido, ERRO_REGISTROS, SEVERIDADE_LEITURA, __LINE__);
    // The vector already has its full size here. Without the clear, the caller would take zeroed
    // or half-read records for advances.
    lancamentos.clear();
    return lancamentos;
  }
  // Sorts by the month of the entry date, not by the day, and then by number: within one March,
  // entry 12 of the 20th comes before entry 15 of the 3rd.
  std::stable_sort(lancamentos.begin(), lancamentos.end(), [](const auto& a, const auto& b) {
    const WORD mesA = DataParaMesAno(a.dataLancamento);
    const WORD mesB = DataParaMesAno(b.dataLancamento);
    if (mesA != mesB) return mesA < mesB;
    return a.numero < b.numero;
  });
  return lancamentos;
}

CDlgConsultaAdiantamento::Adiantamento CDlgConsultaAdiantamento::LeAdiantamento(tagREG_TESOURARIAPS lancamento,
                                                                              WORD inicial, WORD final)
{
  Adiantamento adiantamento;
  // Returns with noPeriodo false and no row added, so Consulta skips the entry as it does one
  // outside the period.
  if (ContraOTipo(lancamento)) return adiantamento;
  // A first answer, from the entry's own date. AcrescentaBaixas may still turn it to true, but
  // nothing turns it back to false.
  adiantamento.noPeriodo = NoPeriodo(lancamento.dataLancamento, inicial, final);

  CString complemento;
  tagREG_TESOURARIAPS relido{};
  // The second read brings the complement, which the list does not carry. If it fails, the record
  // from the list stays in use and the complement is empty.
  if (LeLancamento(lancamento.numero, DataParaMesAno(lancamento.dataLancamento), relido, complemento, ERRO_LANCAMENTO,
                   __LINE__))
    lancamento = relido;
  // The amount found among the entry's value lines replaces the entry's own only when positive.
  // Zero, which is also what a failed read returns, leaves the entry's value in place.
  if (const CY valor = ValorDoAdiantamento(lancamento); valor.int64 > 0) lancamento.valor.int64 = valor.int64;

  CItemConsultaAdiantamento linha;
  linha.SetItemTesouraria(lancamento);
  linha.SetHistorico(Historico(lancamento.historico, complemento));
  linha.SetSaldo(CyDe(lancamento.valor.int64));
  // The advance's row has to be in the list before the calls below, which take their opening
  // balance from the last row. Settlements go first and reversals continue from them: 1000.00 less
  // a settlement of 300.00 shows 700.00, and a reversal of 200.00 then shows 500.00.
  m_linhas.push_back(std::move(linha));
  adiantamento.totais.lancados = CyDe(lancamento.valor.int64);
  AcrescentaBaixas(adiantamento, lancamento, inicial, final);
  AcrescentaEstornos(adiantamento, lancamento);
  return adiantamento;
}

void CDlgConsultaAdiantamento::AcrescentaBaixas(Adiantamento& adiantamento, const tagREG_TESOURARIAPS& lancamento,
                                                WORD inicial, WORD final)
{
  IQVZR_Tesouraria* const tesouraria = m_holder.GetPonteiroTesouraria();
  IQVZR_RecPag* const recPag = m_holder.GetPonteiroRecPag();
  BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>* bloco = nullptr;
  const HRESULT lido = tesouraria->BuscaBaixasAdiantamento(DataParaMesAno(lancamento.dataLancamento),
                                                           lancamento.numero, &bloco);
  // The items are taken out of the server's block before the result is tested, so the failure path
  // goes through SoltaItens as well.
  std::vector<tagREG_ADIANTAMENTO_TESPS> linhas = SoltaItens(bloco);
  if (FAILED(lido)) {
    Relata(lido, ERRO_BAIXAS, SEVERIDADE_LEITURA, __LINE__);
    return;
  }
  OrdenaLinhas(linhas);
  CY saldo = m_linhas.back().GetSaldo();
  for (const tagREG_ADIANTAMENTO_TESPS& uso : linhas) {
    // A settlement or title that could not be read leaves its fields zero.
    tagREG_BAIXAPS baixa{};
    // A missing server is turned into E_POINTER and so follows the same path as a failed read: it
    // is reported and the row is still added.
    const HRESULT baixaLida =
        recPag != nullptr ? recPag->BuscaBaixa(uso.mesAno, uso.numero, &baixa) : E_POINTER;
    // The text is not shown. It is released before the reset below, which would otherwise
    // overwrite the record while it still held the text.
    baixa.texto.Libera();
    if (FAILED(baixaLida)) {
      Relata(baixaLida, ERRO_BAIXA, SEVERIDADE_LEITURA, __LINE__);
      baixa = tagREG_BAIXAPS{};
    }
    // The amount comes from the record of use, not from the settlement just read, so the balance
    // and the total stay right even when that read failed.
    saldo = Menos(saldo, uso.valor);
    // One settlement inside the period brings in the whole advance with its rows. Date 0 means no
    // settlement date was read and must be excluded here, because with an open start NoPeriodo
    // would accept it.
    if (baixa.dataBaixa != 0 && NoPeriodo(baixa.dataBaixa, inicial, final)) adiantamento.noPeriodo = true;
    tagREG_RECPAGPS titulo{};
    CString complemento;
    // The title's month and number come from the settlement, so without it there is nothing to
    // look up.
    if (SUCCEEDED(baixaLida)) {
      if (const HRESULT tituloLido = m_holder.LeTitulo(baixa.mesAno, baixa.numeroTitulo, &titulo, &complemento);
          FAILED(tituloLido))
        Relata(tituloLido, ERRO_TITULO, SEVERIDADE_LEITURA, __LINE__);
    }
    CItemConsultaAdiantamento linha;
    linha.SetItemBaixa(baixa, uso);
    linha.SetHistorico(Historico(titulo.historico, complemento));
    linha.SetSaldo(saldo);
    m_linhas.push_back(std::move(linha));
    adiantamento.totais.baixados.int64 += uso.valor.int64;
  }
}

// Unlike AcrescentaBaixas it takes no period: a reversal's date does not bring an advance into the
// query. It runs after the settlements, so the last row's balance is already net of them.
void CDlgConsultaAdiantamento::AcrescentaEstornos(Adiantamento& adiantamento, const tagREG_TESOURARIAPS& lancamento)
{
  std::vector<tagREG_ADIANTAMENTO_TESPS> linhas;
  if (const HRESULT lido = m_holder.LeEstornos(DataParaMesAno(lancamento.dataLancamento), lancamento.numero, linhas);
      FAILED(lido)) {
    Relata(lido, ERRO_ESTORNOS, SEVERIDADE_LEITURA, __LINE__);
    return;
  }
  OrdenaLinhas(linhas);
  CY saldo = m_linhas.back().GetSaldo();
  for (const tagREG_ADIANTAMENTO_TESPS& estorno : linhas) {
    tagREG_TESOURARIAPS entrada{};
    CString complemento;
    // The result is not needed: on failure the entry is zeroed and the complement empty, and the
    // row still shows the reversal's amount and the new balance.
    LeLancamento(estorno.numero, estorno.mesAno, entrada, complemento, ERRO_LANCAMENTO_ESTORNO, __LINE__);
    saldo = Menos(saldo, estorno.valor);
    CItemConsultaAdiantamento linha;
    linha.SetItemEstorno(entrada, estorno);
    linha.SetHistorico(Historico(entrada.historico, complemento));
    linha.SetSaldo(saldo);
    m_linhas.push_back(std::move(linha));
    adiantamento.totais.estornados.int64 += estorno.valor.int64;
  }
}

bool CDlgConsultaAdiantamento::LeLancamento(LONG numero, WORD mesAno, tagREG_TESOURARIAPS& lancamento,
                                            CString& complemento, DWORD erro, int linha)
{
  lancamento = tagREG_TESOURARIAPS{};
  complemento.Empty();
  IQVZR_Tesouraria* const tesouraria = m_holder.GetPonteiroTesouraria();
  BSTR texto = nullptr;
  const HRESULT lido = tesouraria != nullptr ? tesouraria->BuscaLancamento(numero, mesAno, &lancamento, &texto) : E_POINTER;
  // Owns the string before the result is tested, so it is freed on both paths.
  const BstrPtr dono(texto);
  if (FAILED(lido)) {
    Relata(lido, erro, SEVERIDADE_LEITURA, linha);
    // A failed call may have filled part of the record. Clearing it again gives callers that
    // ignore the result a zeroed one.
    lancamento = tagREG_TESOURARIAPS{};
    return false;
  }
  complemento = TextoDoBstr(dono.get());
  return true;
}

// Adds up nothing itself: the entry's value lines go to CValoresFin, which yields the advance's
// amount. A failed read is reported and returns zero, which LeAdiantamento takes as a sign to keep
// the entry's own value.
CY CDlgConsultaAdiantamento::ValorDoAdiantamento(const tagREG_TESOURARIAPS& lancamento)
{
  IQVZR_Tesouraria* const tesouraria = m_holder.GetPonteiroTesouraria();
  REG_BLOCO_VALORES* resposta = nullptr;
  const HRESULT lido = tesouraria->BuscaValores(DataParaMesAno(lancamento.dataLancamento), lancamento.numero, &resposta);
  const BlocoValoresPtr bloco(resposta);
  if (FAILED(lido)) {
    Relata(lido, ERRO_VALORES, SEVERIDADE_LEITURA, __LINE__);
    return CY{};
  }
  const auto linhas = LinhasDoBloco(bloco.get());
  CValoresFin valores;
  valores.BuscaAdiantamentos(static_cast<WORD>(linhas.size()), linhas.data());
  return valores.GetValorAdiantamento();
}

CString CDlgConsultaAdiantamento::Historico(WORD codigo, const CString& complemento)
{
  REG_HISTORICO historico{};
  // Without a code, or when its model cannot be read, the row shows the complement alone. This
  // failure is not reported.
  if (codigo == 0 || FAILED(m_dados.LeHistorico(codigo, &historico))) return complemento;
  // The length is bounded by the field's size, since a model that fills it need not end in a zero.
  const CString modelo(historico.modelo, static_cast<int>(strnlen(historico.modelo, sizeof historico.modelo)));
  return MontaHistorico(modelo, complemento, nullptr, nullptr, nullptr, nullptr);
}
