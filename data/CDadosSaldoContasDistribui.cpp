/*
 * Moves one treasury entry's amount into the balance rows of its two accounts. PosicaoNoPeriodo
 * places the entry before, in or after the period, and DistribuiLancamento then runs the same
 * DistribuiLado for each side that has a row. The sides differ only in a table of field offsets
 * and in the sign they give the balance brought forward. Nothing is kept between calls, so the
 * totals live in the caller's rows.
 */
#include "data/CDadosSaldoContasDistribui.h"

#include <cstddef>

#include "framework/CurrencyOperadores.h"
#include "servers/interfaces/CamposRegistro.h"

namespace {

void Soma(REG_BANCOS_SALDO& linha, std::size_t campo, const CY& valor)
{
  PoeCampo<CY>(&linha, campo, LeCampo<CY>(&linha, campo) + valor);
}

void Subtrai(REG_BANCOS_SALDO& linha, std::size_t campo, const CY& valor)
{
  PoeCampo<CY>(&linha, campo, LeCampo<CY>(&linha, campo) - valor);
}

// The row fields one side moves.
struct CamposDoLado {
  std::size_t noPeriodo;
  std::size_t desde;
  std::size_t antesMarcador;
  // Grows by marked entries both before and in the period, so it includes what antesMarcador
  // holds.
  std::size_t ateFimMarcador;
  // Unlike the other offsets, this one points into the treasury entry, not into the balance row.
  std::size_t marcador;
  bool somaAnterior;
};

constexpr CamposDoLado LADO_ENTRADA{
    offsetof(REG_BANCOS_SALDO, entradas),           offsetof(REG_BANCOS_SALDO, entradasDesde),
    offsetof(REG_BANCOS_SALDO, entradasAntesMarcador), offsetof(REG_BANCOS_SALDO, entradasAteFimMarcador),
    CampoLancamentoSaldo::MARCADOR_LADO_1,          true};
constexpr CamposDoLado LADO_SAIDA{
    offsetof(REG_BANCOS_SALDO, saidas),           offsetof(REG_BANCOS_SALDO, saidasDesde),
    offsetof(REG_BANCOS_SALDO, saidasAntesMarcador), offsetof(REG_BANCOS_SALDO, saidasAteFimMarcador),
    CampoLancamentoSaldo::MARCADOR_LADO_2,        false};

// A marked receipt of 100 before the period adds 100 to saldoAnterior, entradasAntesMarcador and
// entradasAteFimMarcador; a payment of 30 there takes 30 from saldoAnterior but adds 30 to its own
// marker totals. In the period the amount goes to both noPeriodo and desde, after it to desde
// alone.
void DistribuiLado(const tagREG_TESOURARIAPS& lancamento, PosicaoLancamento posicao, const CamposDoLado& lado,
                   REG_BANCOS_SALDO& linha)
{
  const CY valor = lancamento.valor;
  const bool marcado = LeCampo<LONG>(&lancamento, lado.marcador) == 0;
  switch (posicao) {
    case PosicaoLancamento::Antes:
      if (lado.somaAnterior)
        Soma(linha, offsetof(REG_BANCOS_SALDO, saldoAnterior), valor);
      else
        Subtrai(linha, offsetof(REG_BANCOS_SALDO, saldoAnterior), valor);
      if (marcado) {
        Soma(linha, lado.antesMarcador, valor);
        Soma(linha, lado.ateFimMarcador, valor);
      }
      break;
    case PosicaoLancamento::NoPeriodo:
      Soma(linha, lado.noPeriodo, valor);
      Soma(linha, lado.desde, valor);
      if (marcado)
        Soma(linha, lado.ateFimMarcador, valor);
      break;
    case PosicaoLancamento::Depois:
      Soma(linha, lado.desde, valor);
      break;
  }
}

}  // namespace

// Both ends belong to the period: with 100 to 130, date 99 is Antes, 100 and 130 are NoPeriodo and
// 131 is Depois. With ultimaData 0, 131 is NoPeriodo too.
PosicaoLancamento PosicaoNoPeriodo(const tagREG_TESOURARIAPS& lancamento, const PeriodoSaldos& periodo)
{
  LONG data = 0;
  switch (periodo.tipoData) {
    case 'D': data = lancamento.dataDisponibilidade; break;
    case 'E': data = lancamento.dataLancamento; break;
    case 'V': data = lancamento.dataVencimento; break;
    default: return PosicaoLancamento::NoPeriodo;
  }
  if (data < periodo.primeiraData)
    return PosicaoLancamento::Antes;
  if (periodo.ultimaData > 0 && data > periodo.ultimaData)
    return PosicaoLancamento::Depois;
  return PosicaoLancamento::NoPeriodo;
}

void DistribuiLancamento(const tagREG_TESOURARIAPS& lancamento, PosicaoLancamento posicao,
                         REG_BANCOS_SALDO* linhaEntrada, REG_BANCOS_SALDO* linhaSaida)
{
  // Forecast status and branch are not tested here; the caller passes null for a side that must
  // not count.
  if (linhaEntrada != nullptr)
    DistribuiLado(lancamento, posicao, LADO_ENTRADA, *linhaEntrada);
  if (linhaSaida != nullptr)
    DistribuiLado(lancamento, posicao, LADO_SAIDA, *linhaSaida);
}

bool MarcaForaDasContas(tagREG_TESOURARIAPS& lancamento, const PeriodoSaldos& periodo)
{
  PoeCampo<BYTE>(&lancamento, CampoLancamentoSaldo::FORA_DAS_CONTAS, MARCA_FORA_DAS_CONTAS);
  lancamento.valor = CY{};
  // The availability date decides here whatever tipoData says, and the end of the period plays no
  // part.
  const LONG disponibilidade = lancamento.dataDisponibilidade;
  return disponibilidade >= periodo.primeiraData;
}
