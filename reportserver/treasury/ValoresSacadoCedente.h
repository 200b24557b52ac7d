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
#include "servers/store/TabelaAberta.h"
#include "reportserver/treasury/DadosFluxo.h"
#include "reportserver/treasury/PeriodosFluxo.h"
#include "reportserver/treasury/SelecaoContasFluxo.h"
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
  using Somas = std::array<CY, COLUNAS_FLUXO>;
  // The sums of a listed customer or supplier, made when first summed;
  // null when the code is not listed.
  Somas* SomasDe(LONG codigo);
  void Soma(LONG codigo, WORD data, CY valor);

  // Each listed code: 0 before its first amount, then 1 + its place in
  // m_somas.
  TabelaAberta<std::uint32_t> m_listados;
  WORD m_oQue = FLUXO_REALIZADO;
  const SelecaoContasFluxo* m_selecao = nullptr;
  std::vector<ValoresFluxo::Coluna> m_colunas;
  std::vector<Somas> m_somas;
};
