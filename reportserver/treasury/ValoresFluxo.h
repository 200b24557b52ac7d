// ValoresFluxo: how much flowed into each report line in each period
// column. One pass over the gathered documents places every classified
// amount in the column of its date and on the line of its account: open
// titles (their classified value less the classified share of what was
// paid by the end of the flow), settlements (the classified share of the
// amount paid, plus their own classification) and treasury entries (signed
// by the side they move). A report line is named by its account, or in
// link mode by the destination the gathering gave it. The documents may come
// in blocks as they are read, each title with all its settlements.
//
//   ValoresFluxo valores;
//   valores.Inicia(contas, colunas, parametros);
//   for (each block) if (HRESULT hr = valores.Acumula(bloco); FAILED(hr)) return hr;
//   CY valor = valores.Valor(conta, 3);
#pragma once

#include <array>
#include <functional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "com/OleAuto.h"
#include "framework/CurrencyOperadores.h"
#include "servers/store/TabelaAberta.h"
#include "reportserver/treasury/DadosFluxo.h"
#include "reportserver/treasury/PeriodosFluxo.h"
#include "reportserver/treasury/SelecaoContasFluxo.h"
#include "servers/interfaces/RegistrosPlano.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// What the amounts include (`iPonteiroHistorico`).
enum : WORD {
  FLUXO_REALIZADO = 0,  // settlements and treasury entries
  FLUXO_ABERTO = 1,     // open titles
  FLUXO_TODOS = 2,
};

struct ParametrosValoresFluxo {
  WORD oQue = FLUXO_REALIZADO;
  WORD ultimoDiaFluxo = 0;  // settlements after it are not deducted from titles
  const SelecaoContasFluxo* selecao = nullptr;
  std::function<bool(WORD)> filialAtiva;
  // The plan account of an account: 0, S_FALSE with a zeroed record, or
  // the failure.
  std::function<HRESULT(WORD, _RegContaPS&)> lePlano;
};

class ValoresFluxo {
 public:
  // A shown column and the days its amounts cover.
  using Coluna = std::pair<int, LimitesPeriodo>;

  // Starts from nothing with the lines `contas` in the columns `colunas`;
  // `parametros` must outlive the calls that follow.
  void Inicia(std::span<const DWORD> contas, std::span<const Coluna> colunas, const ParametrosValoresFluxo& parametros);
  // Adds the amounts of a block of documents; 0, or the failure of a plan
  // read.
  HRESULT Acumula(const DadosFluxo& dados);
  // Inicia and Acumula of all the documents at once.
  HRESULT Calcula(const DadosFluxo& dados, std::span<const DWORD> contas, std::span<const Coluna> colunas,
                  const ParametrosValoresFluxo& parametros);
  // The amount of a line in a column, rounded to two decimals.
  CY Valor(DWORD conta, int coluna) const;
  // The same amount before rounding.
  CY SemArredondar(DWORD conta, int coluna) const;
  // Whether a treasury entry can add to any line: the amounts take in
  // entries, its transaction counts, one of its accounts passes the
  // selection and its availability date lies in a shown column. The lines of
  // an entry that cannot are never asked.
  bool ContaLancamento(const tagREG_TESOURARIAPS& lancamento) const;

 private:
  using Somas = std::array<CY, COLUNAS_FLUXO>;
  // Each report line's share of one document's lines in the enabled
  // branches.
  using Partes = std::vector<std::pair<DWORD, CY>>;
  // Turns one accounting line's amount (its account given) before it is
  // summed; 0 or a failure.
  using SinalDaLinha = std::function<HRESULT(WORD conta, CY& valor)>;

  // ContaLancamento, with the entry's two accounts as the selection leaves
  // them (0: filtered out).
  bool ContaLancamento(const tagREG_TESOURARIAPS& lancamento, WORD& entrada, WORD& saida) const;
  void Titulos(const DadosFluxo& dados);
  void Baixas(const DadosFluxo& dados);
  HRESULT Lancamentos(const DadosFluxo& dados);
  // What each title of the block had paid by the end of the flow.
  void Pagamentos(const DadosFluxo& dados);
  // The report lines among a document's lines, with their summed amounts.
  HRESULT PartesDasLinhas(const DadosFluxo& dados, char tipo, WORD mesAno, LONG numero, Partes& partes,
                          const SinalDaLinha& sinal = nullptr) const;
  // Whether the date lies in a shown column.
  bool EmAlgumaColuna(WORD data) const;
  // Calls `acao(coluna)` for every shown column holding the date.
  template <class Acao>
  void NasColunas(WORD data, Acao&& acao) const;
  void Soma(DWORD conta, int coluna, CY valor) { m_somas[conta][static_cast<std::size_t>(coluna)] += valor; }
  HRESULT LePlano(WORD conta, const _RegContaPS*& registro);

  std::unordered_set<DWORD> m_contas;
  std::vector<Coluna> m_colunas;
  const ParametrosValoresFluxo* m_parametros = nullptr;
  std::unordered_map<DWORD, Somas> m_somas;
  TabelaAberta<CY> m_pagos;  // by title key
  std::unordered_map<WORD, _RegContaPS> m_plano;
};
