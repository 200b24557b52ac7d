// CRelRMB: the bank balances and limits (report code 34, builder layout
// "RMB"). First a table, one line per bank account of the plan: bank,
// kind, rate, credit limit and its due date, the balance of the bank
// statement today, the treasury entries of the period not reconciled yet and
// the balance available with them. Then, bank by bank (`bsContas`: account
// numbers each followed by a line feed; empty: every bank), those entries by
// availability date with a running balance from the statement's.
//
//   CRelRMB relatorio;
//   relatorio.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = relatorio.SaldosBancarios(pedido);
#pragma once

#include <optional>
#include <vector>

#include "com/OleAuto.h"
#include "data/CRecPagTes.h"
#include "mfc/CString.h"
#include "reportserver/treasury/CRelatorioTesouraria.h"
#include "servers/interfaces/IQVSaldoBancario.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "servers/interfaces/RegistrosContasBancarias.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// The period has no entry waiting for reconciliation.
inline constexpr HRESULT SALDOS_SEM_PENDENCIAS = 0x00040078;

class CRelRMB : public CRelatorioTesouraria {
 public:
  // 0 when the report was written; SALDOS_SEM_PENDENCIAS when there was
  // nothing to print; otherwise the failing call's result, with no file.
  HRESULT SaldosBancarios(REG_VEDROLPS pedido);

  // Into the total of an account: an entry's amount, negative when the
  // account is the side it leaves (also when it is both sides).
  static CY ValorNaConta(const tagREG_TESOURARIAPS& lancamento, WORD conta);

 private:
  // The period's entries not reconciled, by availability date.
  HRESULT LeLancamentos(CRecPagTes& recPagTes);
  // The plan's bank accounts (the list of the plan's selection 2, "A").
  HRESULT LeContas(std::vector<LONG>& contas) const;
  // The summary table; the bank records read are kept for the second part.
  HRESULT ImprimeResumo(const std::vector<LONG>& contas, IQVSaldoBancario& saldos);
  void ImprimeTitulos();
  void ImprimeLinhaResumo(const _REG_BANCO_ps& banco, CY disponivel);
  // The entries of the selected banks, each under its bank's name.
  HRESULT ImprimePendencias(IQVZR_Tesouraria* tesouraria);
  HRESULT ImprimeLancamento(std::size_t indice, CY valor, CY saldo, IQVZR_Tesouraria* tesouraria);
  // The history of the entry at `indice`, built once: an entry between two
  // banks is printed under both.
  HRESULT Historico(std::size_t indice, IQVZR_Tesouraria* tesouraria, CString& texto);
  HRESULT ExpandeHistorico(const tagREG_TESOURARIAPS& lancamento, IQVZR_Tesouraria* tesouraria, CString& texto);
  static WORD Hoje();

  std::vector<tagREG_TESOURARIAPS> m_lancamentos;
  std::vector<std::optional<CString>> m_historicos;  // by entry, as built
  std::vector<_REG_BANCO_ps> m_bancos;
};
