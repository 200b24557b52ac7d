// CBancosConsolidado: the consolidated bank balances (report code 16,
// builder layout "SCB"). Per bank account of the plan, for the request's
// period: the opening balance, what came in and went out, the available
// balance, the credit limit (zero when none of the branches the account
// serves is enabled for the user) and the total; then a total line. The
// figures are the bank-balance data object's; `bsContas` ("5,12,") picks
// the accounts to print, or with `cSituacao` non-zero those to leave out.
//
//   CBancosConsolidado relatorio;
//   relatorio.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = relatorio.BancosConsolidado(razaoSocial, arquivo, pedido, contas);
#pragma once

#include <vector>

#include "com/OleAuto.h"
#include "data/CDadosSaldoContasRegistros.h"
#include "mfc/CString.h"
#include "reportserver/treasury/CRelatorioTesouraria.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class CConexaoBanco;

// No entry in the period, or no account to list.
inline constexpr HRESULT SALDOS_SEM_MOVIMENTO = 0x00040200;

class CBancosConsolidado : public CRelatorioTesouraria {
 public:
  CBancosConsolidado();
  ~CBancosConsolidado() override;

  // 0 when the report was written; SALDOS_SEM_MOVIMENTO when there was
  // nothing to print; otherwise the failing call's result, with no file.
  HRESULT BancosConsolidado(BSTR razaoSocial, BSTR arquivo, REG_VEDROLPS pedido, BSTR contas);

 private:
  // The running totals of the account lines.
  struct Totais {
    CY saldoAnterior{};
    CY entradas{};
    CY saidas{};
    CY limite{};
  };

  // The balance rows of the period, sorted, with a zeroed row after them
  // for the total; empty when there is nothing to print (`semMovimento`).
  HRESULT LeSaldos(std::vector<REG_BANCOS_SALDO>& linhas, bool& semMovimento, BYTE& lancamentosAnteriores);
  // Every row that passes the account filter; `escritas` counts them.
  HRESULT ImprimeLinhas(std::vector<REG_BANCOS_SALDO>& linhas, CString filtro, int& escritas);
  bool Filtrada(const CString& filtro, WORD conta) const;
  // Zero when the account serves branches and none is enabled for the user.
  HRESULT AjustaLimite(REG_BANCOS_SALDO& linha, const CConexaoBanco& bancos) const;
  bool FilialAtiva(WORD filial) const;
  void ImprimeLinha(const REG_BANCOS_SALDO& linha);
  static CString TituloDaConta(const REG_BANCOS_SALDO& linha);
};
