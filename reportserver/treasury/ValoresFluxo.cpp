/*
 * Adds up, block by block, what each report line receives in each column. Inicia sets the lines,
 * columns and parameters and must come before Acumula, which chooses the passes by oQue. Each pass
 * drops documents by account selection and date, has PartesDasLinhas group the document's lines by
 * report line, and adds the resulting shares to m_somas through NasColunas. Sums stay unrounded
 * until Valor reads them. Plan records in m_plano outlast Inicia, so an account read once is not
 * read again.
 */
#include "reportserver/treasury/ValoresFluxo.h"

#include <algorithm>

#include "framework/Arredondamento.h"
#include "framework/CodigoMensal.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"
#include "framework/Juros.h"

namespace {

constexpr int CASAS_PERCENTUAL = 4;
constexpr BYTE TRANSACAO_PAGAMENTO_TITULOS = 2;
constexpr BYTE TRANSACAO_RECEBIMENTO_TITULOS = 3;
constexpr int FLAG_ENTRADA = 8;  // byte 172
constexpr int FLAG_SAIDA = 9;    // byte 173

// s / total × 100, none unless both are positive.
CY Percentual(CY total, CY parte)
{
  // Keeps a zero total out of the division. Callers with a negative share pass its absolute value
  // and put the sign back themselves.
  if (total.int64 <= 0 || parte.int64 <= 0)
    return CY{};
  return CalculaPercentual(total, parte, CASAS_PERCENTUAL);
}

// Payments and titles meet through this key: Pagamentos builds it from the settlement's mesAno,
// Titulos from the month of the title's issue date, and the two must agree.
std::uint64_t ChaveTitulo(WORD mesAno, LONG numero) { return ChaveClassificacao(CLASSIFICACAO_TITULO, mesAno, numero); }

}  // namespace

void ValoresFluxo::Inicia(std::span<const DWORD> contas, std::span<const Coluna> colunas,
                          const ParametrosValoresFluxo& parametros)
{
  m_contas = std::unordered_set<DWORD>(contas.begin(), contas.end());
  m_colunas.assign(colunas.begin(), colunas.end());
  m_parametros = &parametros;
  m_somas.clear();
}

HRESULT ValoresFluxo::Acumula(const DadosFluxo& dados)
{
  const WORD oQue = m_parametros->oQue;
  if (oQue == FLUXO_ABERTO || oQue == FLUXO_TODOS) {
    // Pagamentos must run first, because Titulos deducts what it finds in m_pagos.
    Pagamentos(dados);
    Titulos(dados);
  }
  if (oQue == FLUXO_REALIZADO || oQue == FLUXO_TODOS) {
    Baixas(dados);
    // Only this pass can fail, since only it reads the plan. On failure the sums already hold part
    // of the block, so the run must start over with Inicia.
    return Lancamentos(dados);
  }
  return S_OK;
}

HRESULT ValoresFluxo::Calcula(const DadosFluxo& dados, std::span<const DWORD> contas, std::span<const Coluna> colunas,
                              const ParametrosValoresFluxo& parametros)
{
  Inicia(contas, colunas, parametros);
  return Acumula(dados);
}

CY ValoresFluxo::Valor(DWORD conta, int coluna) const { return ArredondaCurrency(SemArredondar(conta, coluna), 2); }

CY ValoresFluxo::SemArredondar(DWORD conta, int coluna) const
{
  const auto somas = m_somas.find(conta);
  // A line that received nothing has no entry and reads as zero; a column outside 0 to 31 throws
  // from at().
  if (somas == m_somas.end())
    return CY{};
  return somas->second.at(static_cast<std::size_t>(coluna));
}

template <class Acao>
void ValoresFluxo::NasColunas(WORD data, Acao&& acao) const
{
  // Both ends count, and a date held by several columns is added to each. Soma indexes without a
  // bounds check, so the column numbers given to Inicia must lie in 0 to 31.
  for (const auto& [coluna, limites] : m_colunas)
    if (data >= limites.primeiro && data <= limites.ultimo)
      acao(coluna);
}

bool ValoresFluxo::EmAlgumaColuna(WORD data) const
{
  // Must stay the same test as in NasColunas; it lets the passes skip a document before its lines
  // are looked up.
  return std::any_of(m_colunas.begin(), m_colunas.end(), [data](const Coluna& coluna) {
    return data >= coluna.second.primeiro && data <= coluna.second.ultimo;
  });
}

HRESULT ValoresFluxo::PartesDasLinhas(const DadosFluxo& dados, char tipo, WORD mesAno, LONG numero, Partes& partes,
                                      const SinalDaLinha& sinal) const
{
  partes.clear();
  const auto soma = [&](DWORD destino, WORD conta, WORD filial, CY valor) -> HRESULT {
    // Lines dropped here do not reach sinal, so no plan record is read for them.
    if (!m_contas.contains(destino) || !m_parametros->filialAtiva(filial))
      return S_OK;
    // The sign follows the line's own account, even in link mode where the sum goes to another
    // destination. Without a sinal no step here fails, which is why Titulos and Baixas ignore the
    // result.
    if (sinal)
      if (const HRESULT hr = sinal(conta, valor); FAILED(hr))
        return hr;
    auto parte = partes.begin();
    // Lines with the same destination become one share: 30 and 20 give a single 50. Shares that
    // cancel out stay in the list with 0.
    while (parte != partes.end() && parte->first != destino)
      ++parte;
    if (parte == partes.end())
      partes.emplace_back(destino, valor);
    else
      parte->second += valor;
    return S_OK;
  };
  if (dados.modoVinculo) {
    for (const LinhaVinculada& linha : dados.Vinculadas(tipo, mesAno, numero))
      if (const HRESULT hr = soma(linha.destino, linha.conta, linha.filial, linha.valor); FAILED(hr))
        return hr;
    return S_OK;
  }
  for (const LinhaClassificada& linha : dados.Classificacao(tipo, mesAno, numero))
    if (const HRESULT hr = soma(linha.conta, linha.conta, linha.filial, linha.valor); FAILED(hr))
      return hr;
  return S_OK;
}

void ValoresFluxo::Pagamentos(const DadosFluxo& dados)
{
  // Starts empty for each block, so a title's settlements must come in the same block as the
  // title.
  m_pagos = TabelaAberta<CY>();
  for (const tagREG_BAIXAPS& baixa : dados.baixas) {
    if (baixa.disponibilidade > m_parametros->ultimoDiaFluxo)
      continue;
    const CY retencoes = baixa.retencoes, adiantamento = baixa.adiantamento, valor = baixa.valorPrincipal;
    m_pagos[ChaveTitulo(baixa.mesAno, baixa.numeroTitulo)] += retencoes + adiantamento + valor;
  }
}

// A title counts its classified value less the same share of what it had
// paid by the end of the flow; in link mode a share the link made negative
// stays negative, and so does what is deducted from it.
void ValoresFluxo::Titulos(const DadosFluxo& dados)
{
  const SelecaoContasFluxo& selecao = *m_parametros->selecao;
  Partes partes;
  for (const tagREG_RECPAGPS& titulo : dados.titulos) {
    if (!selecao.PassaDocumento(titulo.contaBancaria) || !EmAlgumaColuna(titulo.vencimento))
      continue;
    const WORD mesAno = DataParaMesAno(titulo.emissao);
    PartesDasLinhas(dados, CLASSIFICACAO_TITULO, mesAno, titulo.numero, partes);
    if (partes.empty())
      continue;
    const CY valorTitulo = titulo.valorTitulo, baixado = titulo.valorBaixado;
    const CY* pago = m_pagos.Acha(ChaveTitulo(mesAno, titulo.numero));
    NasColunas(titulo.vencimento, [&](int coluna) {
      // Copies each share, so the sign changes below do not reach the next column that holds the
      // date.
      for (auto [conta, parte] : partes) {
        if (parte.int64 < 0 && !dados.modoVinculo)
          parte = -parte;
        if (parte.int64 == 0 || (parte.int64 < 0 && !dados.modoVinculo))
          continue;
        Soma(conta, coluna, parte);
        const bool negativa = parte.int64 < 0;
        if (negativa)
          parte = -parte;
        const CY percentual = Percentual(valorTitulo, parte);
        // valorBaixado only opens the deduction; the amount comes from m_pagos, which stops at the
        // last day of the flow. For a title of 1000 with a share of 250 and 400 paid, 25% of 400
        // is taken off and 150 remains. In link mode a share of -250 gets 100 back and ends at
        // -150.
        if (baixado.int64 > 0 && percentual.int64 > 0 && pago != nullptr) {
          const CY deduzido = CalculaValorPercentual(*pago, percentual, CASAS_PERCENTUAL);
          Soma(conta, coluna, negativa && pago->int64 > 0 ? deduzido : -deduzido);
        }
      }
    });
  }
}

void ValoresFluxo::Baixas(const DadosFluxo& dados)
{
  const SelecaoContasFluxo& selecao = *m_parametros->selecao;
  Partes partesTitulo;
  Partes partesProprias;
  for (const tagREG_BAIXAPS& baixa : dados.baixas) {
    // Account 0 needs its own test: with a list that leaves accounts out, Passa would accept it as
    // not listed.
    if (selecao.Filtra() && (baixa.banco == 0 || !selecao.Passa(baixa.banco)))
      continue;
    if (!EmAlgumaColuna(baixa.disponibilidade))
      continue;
    PartesDasLinhas(dados, CLASSIFICACAO_TITULO, baixa.mesAno, baixa.numeroTitulo, partesTitulo);
    PartesDasLinhas(dados, CLASSIFICACAO_BAIXA, baixa.mesAno, baixa.numeroBaixa, partesProprias);
    if (partesTitulo.empty() && partesProprias.empty())
      continue;
    // The basis: the title's value less its lines in branches not enabled.
    CY base = dados.ValorTitulo(baixa.mesAno, baixa.numeroTitulo);
    // partesTitulo leaves those branches out as well, so the shares are measured against what
    // remains. For a title of 1000 with 200 in a disabled branch, a share of 400 is 50% of 800 and
    // takes 250 of a payment of 500.
    for (const LinhaClassificada& linha : dados.Classificacao(CLASSIFICACAO_TITULO, baixa.mesAno, baixa.numeroTitulo))
      if (!m_parametros->filialAtiva(linha.filial))
        base -= linha.valor;
    const CY pago = baixa.valorPrincipal;
    // Lets a negative share of a negative basis still give a percentage; the minus sign is put
    // back on the result.
    const CY baseAbsoluta = base.int64 < 0 ? -base : base;
    NasColunas(baixa.disponibilidade, [&](int coluna) {
      for (const auto& [conta, parte] : partesTitulo) {
        if (parte.int64 > 0)
          Soma(conta, coluna, CalculaValorPercentual(pago, Percentual(base, parte), CASAS_PERCENTUAL));
        else if (parte.int64 < 0 && dados.modoVinculo)
          Soma(conta, coluna, -CalculaValorPercentual(pago, Percentual(baseAbsoluta, -parte), CASAS_PERCENTUAL));
      }
      // The settlement's own lines are added whole, with their sign, not as a percentage of the
      // payment.
      for (const auto& [conta, parte] : partesProprias)
        Soma(conta, coluna, parte);
    });
  }
}

bool ValoresFluxo::ContaLancamento(const tagREG_TESOURARIAPS& lancamento) const
{
  WORD entrada = 0, saida = 0;
  // Acumula already checks oQue before Lancamentos; outside callers need the check here to get the
  // same answer.
  return (m_parametros->oQue == FLUXO_REALIZADO || m_parametros->oQue == FLUXO_TODOS) &&
         ContaLancamento(lancamento, entrada, saida);
}

bool ValoresFluxo::ContaLancamento(const tagREG_TESOURARIAPS& lancamento, WORD& entrada, WORD& saida) const
{
  // Entries that pay or receive titles are left out here; settlements enter the sums through
  // Baixas.
  if (lancamento.transacao == TRANSACAO_PAGAMENTO_TITULOS || lancamento.transacao == TRANSACAO_RECEBIMENTO_TITULOS)
    return false;
  entrada = lancamento.contaEntrada;
  saida = lancamento.contaSaida;
  const SelecaoContasFluxo& selecao = *m_parametros->selecao;
  if (selecao.Filtra()) {
    // A side that fails the selection becomes 0, which the sign rule in Lancamentos reads as
    // absent. A transfer with one accepted account is thus signed like a one-sided entry.
    if (!selecao.Passa(entrada))
      entrada = 0;
    if (!selecao.Passa(saida))
      saida = 0;
    if (entrada == 0 && saida == 0)
      return false;
  }
  return EmAlgumaColuna(lancamento.dataDisponibilidade);
}

HRESULT ValoresFluxo::Lancamentos(const DadosFluxo& dados)
{
  Partes partes;
  for (const tagREG_TESOURARIAPS& lancamento : dados.lancamentos) {
    WORD entrada = 0, saida = 0;
    if (!ContaLancamento(lancamento, entrada, saida))
      continue;
    // A line moving the account out of the side the entry enters (or into
    // the side it leaves) counts against it.
    const auto sinal = [&](WORD conta, CY& valor) -> HRESULT {
      // With both sides accepted the amounts keep their classified sign and the plan is not read.
      if (entrada != 0 && saida != 0)
        return S_OK;
      const _RegContaPS* plano = nullptr;
      if (const HRESULT hr = LePlano(conta, plano); FAILED(hr))
        return hr;
      // With only the entering side left, a line of 100 whose account has the FLAG_SAIDA mark
      // counts as -100.
      if ((entrada != 0 && plano->flags[FLAG_SAIDA] == 'S') || (saida != 0 && plano->flags[FLAG_ENTRADA] == 'S'))
        valor = -valor;
      return S_OK;
    };
    if (const HRESULT hr = PartesDasLinhas(dados, CLASSIFICACAO_LANCAMENTO, DataParaMesAno(lancamento.dataLancamento),
                                           lancamento.numero, partes, sinal);
        FAILED(hr))
      return hr;
    // The column comes from the availability date, while the lines were looked up by the month of
    // the entry date.
    NasColunas(lancamento.dataDisponibilidade, [&](int coluna) {
      for (const auto& [conta, parte] : partes)
        Soma(conta, coluna, parte);
    });
  }
  return S_OK;
}

HRESULT ValoresFluxo::LePlano(WORD conta, const _RegContaPS*& registro)
{
  auto lido = m_plano.find(conta);
  if (lido == m_plano.end()) {
    _RegContaPS plano{};
    // S_FALSE is not a failure: its zeroed record is stored too, and without 'S' marks it leaves
    // the sign alone. A failed read is not stored, so a later call tries again.
    if (const HRESULT hr = m_parametros->lePlano(conta, plano); FAILED(hr))
      return hr;
    lido = m_plano.emplace(conta, plano).first;
  }
  // Points into the map, whose elements stay in place when others are added.
  registro = &lido->second;
  return S_OK;
}
