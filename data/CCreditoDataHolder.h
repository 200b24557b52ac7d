// CCreditoDataHolder: the rows of a credit list (REG_CREDITO_PS: a
// customer's credits from returns and, flagged CREDITO_USO, the uses of
// each) with a running balance per row: a credit starts the balance at its
// value, each use that follows takes its value off the balance before it.
// The credit query and the credit settlement dialogs keep their rows here
// for their grids, and the credits report for its lines.
//
//   CCreditoDataHolder creditos;
//   creditos.SetCreditos(static_cast<LONG>(linhas.size()), linhas.data());
//   CY saldoDaLinha = creditos.GetSaldos()[2];
//   CY disponivel = creditos.GetSaldo();   // credits less their uses
#pragma once

#include <vector>

#include "com/OleAuto.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/WinTypes.h"

class CCreditoDataHolder {
public:
  // Replaces the rows by copies of the `quantidade` rows given and works
  // out the balances; no rows (a count of 0 or less, or none given) empties
  // both.
  void SetCreditos(LONG quantidade, const REG_CREDITO_PS* creditos);
  const std::vector<REG_CREDITO_PS>& GetCreditos() const { return m_creditos; }
  const std::vector<CY>& GetSaldos() const { return m_saldos; }

  // The sum of the credit rows' values, of the use rows' values, and the
  // first less the second.
  CY GetCreditoTotal() const;
  CY GetCreditoUtilizado() const;
  CY GetSaldo() const;

  static bool EhUso(const REG_CREDITO_PS& linha) { return (linha.flags & CREDITO_USO) != 0; }

private:
  CY Soma(bool usos) const;

  std::vector<REG_CREDITO_PS> m_creditos;
  std::vector<CY> m_saldos;
};
