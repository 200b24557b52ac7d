// SelecaoContasFluxo: the current accounts a cash-flow request selects.
// `bsContas` lists account numbers, one a line; the request either keeps
// only the listed ones or leaves them out.
#pragma once

#include <unordered_set>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

class SelecaoContasFluxo {
 public:
  SelecaoContasFluxo() = default;
  // `filtro`: documents are filtered by their account; `somenteListadas`:
  // the list keeps its accounts (else it leaves them out).
  SelecaoContasFluxo(const CString& contas, bool filtro, bool somenteListadas);

  bool Filtra() const { return m_filtro; }
  // Whether an account passes the selection, filter or not: with the
  // keeping list a listed account, otherwise an account not listed.
  bool Passa(WORD conta) const;
  // Whether a document's account passes: always when the request does not
  // filter documents.
  bool PassaDocumento(WORD conta) const { return !m_filtro || Passa(conta); }

 private:
  std::unordered_set<WORD> m_contas;
  bool m_filtro = false;
  bool m_somenteListadas = false;
};
