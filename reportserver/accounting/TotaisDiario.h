// TotaisDiario: the period totals of the auxiliary journal, 34 amounts kept
// by position. The journal rows add to the account and day slots, the
// settlement value lines to the summary slots, and the total lines print and
// zero their own.
//
//   TotaisDiario totais;
//   totais[TOTAL_LANCADO] += titulo.valorTitulo;
//   totais.Zera();
#pragma once

#include <array>
#include <cstddef>

#include "com/OleAuto.h"

enum IndiceTotalDiario : std::size_t {
  BAIXADO_CONTA = 0,
  BAIXADO_DIA = 1,
  ENTRADA_CONTA = 2,
  ENTRADA_DIA = 3,
  LANCADO_CONTA = 4,
  LANCADO_DIA = 5,
  SAIDA_CONTA = 6,
  SAIDA_DIA = 7,
  SALDO_ADIANTAMENTOS = 8,
  SALDO_ANTERIOR = 9,
  SALDOS_DO_DIA = 10,
  ABATIMENTOS = 11,
  ADIANTAMENTOS_BAIXADOS = 12,
  TOTAL_BAIXADO = 13,
  COMISSOES = 14,
  DESCONTOS = 15,
  DESPESAS_CARTORIAIS = 16,
  DESPESAS_COBRANCA = 17,
  DEVOLUCOES = 18,
  JUROS = 19,
  TOTAL_LANCADO = 20,
  MULTAS = 21,
  VARIACAO_CAMBIAL = 22,
  VARIACAO_CAMBIAL_ATIVA = 23,
  VARIACAO_CAMBIAL_PASSIVA = 24,
  VARIACAO_MONETARIA = 25,
  VARIACAO_MONETARIA_ATIVA = 26,
  VARIACAO_MONETARIA_PASSIVA = 27,
  RETENCOES = 28,
  INADIMPLENCIA = 29,
  MOVIMENTO_DIA = 30,
  TAXA_ADMINISTRATIVA = 31,
  OUTROS_PRIMEIRO = 32,
  OUTROS_SEGUNDO = 33,
  QUANTIDADE_TOTAIS_DIARIO = 34,
};

class TotaisDiario {
 public:
  CY& operator[](IndiceTotalDiario indice) { return m_valores[indice]; }
  const CY& operator[](IndiceTotalDiario indice) const { return m_valores[indice]; }
  void Zera() { m_valores.fill(CY{}); }
  void Zera(std::initializer_list<IndiceTotalDiario> indices)
  {
    for (const IndiceTotalDiario indice : indices)
      m_valores[indice] = CY{};
  }

 private:
  std::array<CY, QUANTIDADE_TOTAIS_DIARIO> m_valores{};
};
