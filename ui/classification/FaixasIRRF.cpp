/*
 * Searches the tax brackets and checks them for consistency. The three lookups share one
 * first-match search and differ in the condition they pass; the checks compare a bracket with the
 * others by period and by value range. Amounts are compared through their scaled integers, and an
 * end date of 0 means no end.
 */
#include "ui/classification/FaixasIRRF.h"

#include <algorithm>

#include "framework/CurrencyOperadores.h"

namespace {

bool ValidaNaData(const REG_FAIXA_IRRF& faixa, WORD data)
{
  return data >= faixa.inicio && (faixa.fim == 0 || data <= faixa.fim);
}

// The record is packed: its amounts are copied before any operator takes them.
bool CobreValor(const REG_FAIXA_IRRF& faixa, CY base)
{
  const CY de = faixa.valorDe;
  const CY ate = faixa.valorAte;
  return base >= de && base <= ate;
}

// Returns a pointer into the caller's table, or null when no bracket matches, so the result is
// valid only while that table is.
template <class Condicao>
const REG_FAIXA_IRRF* Primeira(TabelaIRRF tabela, Condicao condicao)
{
  const auto achada = std::find_if(tabela.begin(), tabela.end(), condicao);
  return achada == tabela.end() ? nullptr : &*achada;
}

// Both bounds count: 1000.00 to 2000.00 overlaps 2000.00 to 3000.00, but not 2000.01 to 3000.00.
bool ValoresSobrepostos(const REG_FAIXA_IRRF& a, const REG_FAIXA_IRRF& b)
{
  return a.valorDe.int64 <= b.valorAte.int64 && b.valorDe.int64 <= a.valorAte.int64;
}

}  // namespace

const REG_FAIXA_IRRF* BuscaFaixa(TabelaIRRF tabela, CY base, WORD data)
{
  return Primeira(tabela, [&](const auto& faixa) { return CobreValor(faixa, base) && ValidaNaData(faixa, data); });
}

const REG_FAIXA_IRRF* BuscaFaixaPorData(TabelaIRRF tabela, WORD data)
{
  return Primeira(tabela, [&](const auto& faixa) { return ValidaNaData(faixa, data); });
}

const REG_FAIXA_IRRF* BuscaFaixaPorValor(TabelaIRRF tabela, CY base)
{
  return Primeira(tabela, [&](const auto& faixa) { return CobreValor(faixa, base); });
}

void OrdenaFaixas(std::vector<REG_FAIXA_IRRF>& faixas)
{
  std::stable_sort(faixas.begin(), faixas.end(), [](const auto& a, const auto& b) {
    if (a.inicio != b.inicio) return a.inicio < b.inicio;
    return a.valorDe.int64 < b.valorDe.int64;
  });
}

// Two periods meet when each starts no later than the other ends. An open end satisfies its half
// of the test, so two open periods always overlap.
bool PeriodosSobrepostos(const REG_FAIXA_IRRF& a, const REG_FAIXA_IRRF& b)
{
  const bool aComecaAntesDoFimDeB = b.fim == 0 || a.inicio <= b.fim;
  const bool bComecaAntesDoFimDeA = a.fim == 0 || b.inicio <= a.fim;
  return aComecaAntesDoFimDeB && bComecaAntesDoFimDeA;
}

ProblemaFaixa ConsisteFaixa(const REG_FAIXA_IRRF& nova, TabelaIRRF tabela, int alterada)
{
  // A CY holds its value times 10000, so 100.00 is stored as 1000000.
  constexpr LONGLONG CEM_POR_CENTO = 100 * 10000LL;
  if (nova.valorDe.int64 < 0 || nova.valorAte.int64 < 0 || nova.aliquota.int64 < 0 || nova.parcelaDeduzir.int64 < 0 ||
      nova.deducaoDependente.int64 < 0)
    return ProblemaFaixa::ValorNegativo;
  // Equal bounds pass: a bracket may cover a single value.
  if (nova.valorAte.int64 < nova.valorDe.int64) return ProblemaFaixa::ValorFinalMenor;
  if (nova.fim != 0 && nova.fim < nova.inicio) return ProblemaFaixa::FimAntesDoInicio;
  if (nova.aliquota.int64 > CEM_POR_CENTO) return ProblemaFaixa::AliquotaAcimaDe100;
  for (std::size_t i = 0; i < tabela.size(); ++i) {
    if (static_cast<int>(i) == alterada) continue;
    if (PeriodosSobrepostos(nova, tabela[i]) && ValoresSobrepostos(nova, tabela[i])) return ProblemaFaixa::Sobreposta;
  }
  return ProblemaFaixa::Nenhum;
}

ProblemaFaixa ConsisteTabela(TabelaIRRF tabela)
{
  for (std::size_t i = 0; i < tabela.size(); ++i) {
    // Comparing each bracket with the earlier ones tests every pair once, which is enough because
    // overlap is symmetric.
    const ProblemaFaixa problema = ConsisteFaixa(tabela[i], tabela.first(i), -1);
    if (problema != ProblemaFaixa::Nenhum) return problema;
  }
  return ProblemaFaixa::Nenhum;
}
