#include "reportserver/treasury/ValoresFluxo.h"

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
  if (total.int64 <= 0 || parte.int64 <= 0)
    return CY{};
  return CalculaPercentual(total, parte, CASAS_PERCENTUAL);
}

std::uint64_t ChaveTitulo(WORD mesAno, LONG numero) { return ChaveClassificacao(CLASSIFICACAO_TITULO, mesAno, numero); }

}  // namespace

HRESULT ValoresFluxo::Calcula(const DadosFluxo& dados, std::span<const WORD> contas, std::span<const Coluna> colunas,
                              const ParametrosValoresFluxo& parametros)
{
  m_contas = std::unordered_set<WORD>(contas.begin(), contas.end());
  m_colunas.assign(colunas.begin(), colunas.end());
  m_parametros = &parametros;
  m_somas.clear();
  const WORD oQue = parametros.oQue;
  if (oQue == FLUXO_ABERTO || oQue == FLUXO_TODOS) {
    Pagamentos(dados);
    Titulos(dados);
  }
  if (oQue == FLUXO_REALIZADO || oQue == FLUXO_TODOS) {
    Baixas(dados);
    return Lancamentos(dados);
  }
  return S_OK;
}

CY ValoresFluxo::Valor(WORD conta, int coluna) const { return ArredondaCurrency(SemArredondar(conta, coluna), 2); }

CY ValoresFluxo::SemArredondar(WORD conta, int coluna) const
{
  const auto somas = m_somas.find(conta);
  if (somas == m_somas.end())
    return CY{};
  return somas->second.at(static_cast<std::size_t>(coluna));
}

template <class Acao>
void ValoresFluxo::NasColunas(WORD data, Acao&& acao) const
{
  for (const auto& [coluna, limites] : m_colunas)
    if (data >= limites.primeiro && data <= limites.ultimo)
      acao(coluna);
}

ValoresFluxo::Partes ValoresFluxo::PartesDasLinhas(const std::vector<LinhaClassificada>* linhas) const
{
  Partes partes;
  if (linhas == nullptr)
    return partes;
  for (const LinhaClassificada& linha : *linhas) {
    if (!m_contas.contains(linha.conta) || !m_parametros->filialAtiva(linha.filial))
      continue;
    auto parte = partes.begin();
    while (parte != partes.end() && parte->first != linha.conta)
      ++parte;
    if (parte == partes.end())
      partes.emplace_back(linha.conta, linha.valor);
    else
      parte->second += linha.valor;
  }
  return partes;
}

void ValoresFluxo::Pagamentos(const DadosFluxo& dados)
{
  m_pagos.clear();
  for (const tagREG_BAIXAPS& baixa : dados.baixas) {
    if (baixa.disponibilidade > m_parametros->ultimoDiaFluxo)
      continue;
    const CY retencoes = baixa.retencoes, adiantamento = baixa.adiantamento, valor = baixa.valorPrincipal;
    m_pagos[ChaveTitulo(baixa.mesAno, baixa.numeroTitulo)] += retencoes + adiantamento + valor;
  }
}

void ValoresFluxo::Titulos(const DadosFluxo& dados)
{
  const SelecaoContasFluxo& selecao = *m_parametros->selecao;
  for (const tagREG_RECPAGPS& titulo : dados.titulos) {
    if (!selecao.PassaDocumento(titulo.contaBancaria))
      continue;
    const WORD mesAno = DataParaMesAno(titulo.emissao);
    const Partes partes = PartesDasLinhas(dados.Classificacao(CLASSIFICACAO_TITULO, mesAno, titulo.numero));
    if (partes.empty())
      continue;
    const CY valorTitulo = titulo.valorTitulo, baixado = titulo.valorBaixado;
    const auto pago = m_pagos.find(ChaveTitulo(mesAno, titulo.numero));
    NasColunas(titulo.vencimento, [&](int coluna) {
      for (auto [conta, parte] : partes) {
        if (parte.int64 < 0)
          parte = -parte;
        if (parte.int64 <= 0)
          continue;
        Soma(conta, coluna, parte);
        const CY percentual = Percentual(valorTitulo, parte);
        if (baixado.int64 > 0 && percentual.int64 > 0 && pago != m_pagos.end())
          Soma(conta, coluna, -CalculaValorPercentual(pago->second, percentual, CASAS_PERCENTUAL));
      }
    });
  }
}

void ValoresFluxo::Baixas(const DadosFluxo& dados)
{
  const SelecaoContasFluxo& selecao = *m_parametros->selecao;
  for (const tagREG_BAIXAPS& baixa : dados.baixas) {
    if (selecao.Filtra() && (baixa.banco == 0 || !selecao.Passa(baixa.banco)))
      continue;
    const std::vector<LinhaClassificada>* doTitulo =
        dados.Classificacao(CLASSIFICACAO_TITULO, baixa.mesAno, baixa.numeroTitulo);
    const Partes partesTitulo = PartesDasLinhas(doTitulo);
    const Partes partesProprias = PartesDasLinhas(dados.Classificacao(CLASSIFICACAO_BAIXA, baixa.mesAno, baixa.numeroBaixa));
    if (partesTitulo.empty() && partesProprias.empty())
      continue;
    // The basis: the title's value less its lines in branches not enabled.
    CY base = dados.ValorTitulo(baixa.mesAno, baixa.numeroTitulo);
    if (doTitulo != nullptr)
      for (const LinhaClassificada& linha : *doTitulo)
        if (!m_parametros->filialAtiva(linha.filial))
          base -= linha.valor;
    const CY pago = baixa.valorPrincipal;
    NasColunas(baixa.disponibilidade, [&](int coluna) {
      for (const auto& [conta, parte] : partesTitulo)
        if (parte.int64 > 0)
          Soma(conta, coluna, CalculaValorPercentual(pago, Percentual(base, parte), CASAS_PERCENTUAL));
      for (const auto& [conta, parte] : partesProprias)
        Soma(conta, coluna, parte);
    });
  }
}

HRESULT ValoresFluxo::Lancamentos(const DadosFluxo& dados)
{
  const SelecaoContasFluxo& selecao = *m_parametros->selecao;
  for (const tagREG_TESOURARIAPS& lancamento : dados.lancamentos) {
    if (lancamento.transacao == TRANSACAO_PAGAMENTO_TITULOS || lancamento.transacao == TRANSACAO_RECEBIMENTO_TITULOS)
      continue;
    WORD entrada = lancamento.contaEntrada, saida = lancamento.contaSaida;
    if (selecao.Filtra()) {
      if (!selecao.Passa(entrada))
        entrada = 0;
      if (!selecao.Passa(saida))
        saida = 0;
      if (entrada == 0 && saida == 0)
        continue;
    }
    const Partes partes = PartesDasLinhas(
        dados.Classificacao(CLASSIFICACAO_LANCAMENTO, DataParaMesAno(lancamento.dataLancamento), lancamento.numero));
    if (partes.empty())
      continue;
    HRESULT falha = S_OK;
    NasColunas(lancamento.dataDisponibilidade, [&](int coluna) {
      for (const auto& [conta, parte] : partes) {
        bool subtrai = false;
        if (FAILED(falha))
          return;
        if (entrada == 0 || saida == 0) {
          const _RegContaPS* plano = nullptr;
          if (falha = LePlano(conta, plano); FAILED(falha))
            return;
          subtrai = (entrada != 0 && plano->flags[FLAG_SAIDA] == 'S') || (saida != 0 && plano->flags[FLAG_ENTRADA] == 'S');
        }
        Soma(conta, coluna, subtrai ? -parte : parte);
      }
    });
    if (FAILED(falha))
      return falha;
  }
  return S_OK;
}

HRESULT ValoresFluxo::LePlano(WORD conta, const _RegContaPS*& registro)
{
  auto lido = m_plano.find(conta);
  if (lido == m_plano.end()) {
    _RegContaPS plano{};
    if (const HRESULT hr = m_parametros->lePlano(conta, plano); FAILED(hr))
      return hr;
    lido = m_plano.emplace(conta, plano).first;
  }
  registro = &lido->second;
  return S_OK;
}
