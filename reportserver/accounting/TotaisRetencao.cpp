/*
 * Sums withheld taxes into one map where month and year totals lie side by side, told apart by the
 * period in their key. An entry updates its month first, because the change in that month's
 * deductions decides what the year receives. Lookups and the ordered copy read the same map.
 */
#include "reportserver/accounting/TotaisRetencao.h"

#include <algorithm>

#include "framework/Datas.h"

namespace {

constexpr WORD ANO_MES = 13;
constexpr WORD ANO_MES_ANO = 65535;
constexpr LONGLONG LIMITE_PESSOA_FISICA = 6000LL * 10000;  // 6.000,00

}  // namespace

WORD CTotaisRetencao::PeriodoDe(WORD data) const
{
  if (m_periodo == PeriodoTotais::MesAno)
    return DataParaMesAno(data);
  // The year is dropped: March 2009 and March 2010 both give 3 and share a total.
  WORD mes = 0;
  DesmontaData(data, nullptr, &mes, nullptr);
  return mes;
}

WORD CTotaisRetencao::PeriodoAno() const { return m_periodo == PeriodoTotais::MesAno ? ANO_MES_ANO : ANO_MES; }

TotalRetencao& CTotaisRetencao::Total(const ItemRetencao& item, WORD periodo)
{
  auto [posicao, novo] = m_totais.try_emplace(Chave{item.codigo, item.cfrt, periodo});
  if (novo) {
    posicao->second.cfrt = item.cfrt;
    posicao->second.codigo = item.codigo;
    posicao->second.periodo = periodo;
  }
  return posicao->second;
}

void CTotaisRetencao::Adiciona(const ItemRetencao& item, char tipoPessoa)
{
  TotalRetencao& mes = Total(item, PeriodoDe(item.data));
  mes.base.int64 += item.base.int64;
  mes.imposto.int64 += item.imposto.int64;
  const LONGLONG deducoesAntes = mes.deducoes.int64;
  // Deductions are not summed within a month: an 'F' takes the latest entry's, others keep the
  // largest.
  const bool substitui = item.deducoes.int64 > mes.deducoes.int64 || tipoPessoa == 'F';
  if (substitui) {
    mes.deducoes = item.deducoes;
    if (m_periodo == PeriodoTotais::MesAno) {
      mes.d1 = item.d1;
      mes.d2 = item.d2;
    }
  }
  if (m_periodo == PeriodoTotais::MesAno) {
    mes.d3 = item.d3;
    mes.d4 = item.d4;
    mes.d1.int64 = std::max(mes.d1.int64, item.d1.int64);
  }

  TotalRetencao& ano = Total(item, PeriodoAno());
  ano.base.int64 += item.base.int64;
  ano.imposto.int64 += item.imposto.int64;
  // The year moves by the month's change, so it stays the sum of the months: for a 'J', 50, 30 and
  // 80 in one month add 50, 0 and 30.
  if (substitui)
    ano.deducoes.int64 += item.deducoes.int64 - deducoesAntes;
}

const TotalRetencao* CTotaisRetencao::Procura(const std::string& codigo, LONG cfrt, WORD periodo) const
{
  const auto achado = m_totais.find(Chave{codigo, cfrt, periodo});
  return achado == m_totais.end() ? nullptr : &achado->second;
}

std::vector<TotalRetencao> CTotaisRetencao::Todos() const
{
  std::vector<TotalRetencao> todos;
  todos.reserve(m_totais.size());
  // The year's period sorts after its months.
  for (const auto& [chave, total] : m_totais)
    todos.push_back(total);
  return todos;
}

bool Declaravel(const TotalRetencao& ano, char tipoPessoa)
{
  if (ano.imposto.int64 != 0)
    return true;
  // Exactly 6.000,00 without tax is not declared.
  return ano.base.int64 > LIMITE_PESSOA_FISICA && tipoPessoa != 'J';
}

const char* NomeMes(WORD mes)
{
  static constexpr const char* kNomes[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL",
                                           "AGO", "SET", "OUT", "NOV", "DEZ", "TOTAL"};
  return mes >= 1 && mes <= 13 ? kNomes[mes - 1] : "";
}
