// CCreditoDataHolder: a customer's credits from returns and the uses of
// each (REG_CREDITO_PS rows, a use carrying CREDITO_USO in its flags) with a
// running balance per row: a credit starts its own balance at its value,
// each use that follows it takes its value off the balance before.
//
//   CCreditoDataHolder creditos;
//   creditos.SetCreditos(static_cast<LONG>(linhas.size()), linhas.data());
//   const std::vector<CY>& saldos = creditos.GetSaldos();   // one per row
//   CY disponivel = creditos.GetSaldo();                     // total - used
#pragma once

#include <vector>

#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/WinTypes.h"

class CCreditoDataHolder {
 public:
  // Replaces the rows by a copy of the `quantidade` rows given.
  void SetCreditos(LONG quantidade, const REG_CREDITO_PS* creditos);
  const std::vector<REG_CREDITO_PS>& GetCreditos() const { return m_creditos; }
  const std::vector<CY>& GetSaldos() const { return m_saldos; }
  // The sum of the credit rows' values, of the use rows' values, and their difference.
  CY GetCreditoTotal() const;
  CY GetCreditoUtilizado() const;
  CY GetSaldo() const;

  static bool EhUso(const REG_CREDITO_PS& credito) { return (credito.flags & CREDITO_USO) != 0; }

 private:
  std::vector<REG_CREDITO_PS> m_creditos;
  std::vector<CY> m_saldos;
};
