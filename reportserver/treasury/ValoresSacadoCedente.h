// ValoresSacadoCedente: the titles and settlements of a cash flow placed on
// the lines of their customer or supplier. An open title counts on its due
// date with its value less what its kept settlements paid; a settlement
// counts on its date with its net value. One pass over each list; the
// documents may come in blocks, each title with all its settlements.
//
//   ValoresSacadoCedente valores;
//   valores.Inicia(codigos, colunas, oQue, selecao);
//   for (each block) valores.Acumula(bloco);
//   CY valor = valores.SemArredondar(codigo, 3);
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "com/OleAuto.h"
#include "reportserver/treasury/DadosFluxo.h"
#include "reportserver/treasury/PeriodosFluxo.h"
#include "reportserver/treasury/SelecaoContasFluxo.h"
#include "reportserver/treasury/TabelaPorCodigo.h"
#include "reportserver/treasury/ValoresFluxo.h"
#include "win32/WinTypes.h"

class ValoresSacadoCedente {
 public:
  // Starts from nothing with the customers and suppliers `codigos` in the
  // columns `colunas`; `oQue` as `iPonteiroHistorico`; `selecao` must
  // outlive the calls that follow.
  void Inicia(std::span<const LONG> codigos, std::span<const ValoresFluxo::Coluna> colunas, WORD oQue,
              const SelecaoContasFluxo& selecao);
  // Adds the amounts of a block of documents.
  void Acumula(const DadosFluxo& dados);
  // Inicia and Acumula of all the documents at once.
  void Calcula(const DadosFluxo& dados, std::span<const LONG> codigos, std::span<const ValoresFluxo::Coluna> colunas,
               WORD oQue, const SelecaoContasFluxo& selecao);
  // The amount of a customer or supplier in a column, not rounded.
  CY SemArredondar(LONG codigo, int coluna) const;

 private:
  void Titulos(const DadosFluxo& dados, const SelecaoContasFluxo& selecao);
  void Baixas(const DadosFluxo& dados, const SelecaoContasFluxo& selecao);
  // The sums of a listed customer or supplier, one per summed column, made
  // when first summed; null when the code is not listed.
  CY* SomasDe(LONG codigo);
  void Soma(LONG codigo, WORD data, CY valor);

  // A shown column: its days and the place of its sum among a person's.
  struct ColunaSomada {
    LimitesPeriodo limites;
    std::size_t lugar = 0;
  };
  static constexpr int SEM_SOMA = -1;

  // Each listed code: 0 before its first amount, then 1 + its place in
  // m_somas.
  TabelaPorCodigo<std::uint32_t> m_listados;
  WORD m_oQue = FLUXO_REALIZADO;
  const SelecaoContasFluxo* m_selecao = nullptr;
  std::vector<ColunaSomada> m_colunas;
  // The place of each column's sum, SEM_SOMA for a column not shown.
  std::array<int, COLUNAS_FLUXO> m_lugares{};
  // The sums of the columns shown only, a person's together: a few bytes
  // each, where every column of every person would not stay in the cache.
  std::size_t m_somadas = 0;
  std::vector<CY> m_somas;
};
