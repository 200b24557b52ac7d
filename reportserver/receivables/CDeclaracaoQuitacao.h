// CDeclaracaoQuitacao: the statement of settled invoices of one customer
// (report code 33, builder layout "DDQ"): the customer's identification,
// its receivable titles settled in the period by due date with their values
// and net values and the totals, and the closing text of the branch.
//
//   CDeclaracaoQuitacao relatorio;
//   relatorio.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = relatorio.DeclaracaoQuitacao(pedido);
#pragma once

#include "mfc/CString.h"
#include "reportserver/core/CRelatorioBase.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// The customer has no title in the period.
inline constexpr HRESULT DECLARACAO_SEM_TITULOS = 0x00040078;

class CDeclaracaoQuitacao : public CRelatorioBase {
 public:
  // 0 after the report; DECLARACAO_SEM_TITULOS; what the customer's read
  // answered when it was not 0 (no file then); or the builder's negative
  // result.
  HRESULT DeclaracaoQuitacao(REG_VEDROLPS pRegVEDROLps);

  // One line of six texts in fields 101 to 106 (a blank in any other field).
  void ImprimeDados(const CString& texto1, const CString& texto2, const CString& texto3, const CString& texto4,
                    const CString& texto5, const CString& texto6);

 private:
  void ImprimeIdentificacao(const QVCFRT& cliente);
  // The title's line; adds its value and net value to the totals.
  void ImprimeTitulo(const tagREG_RECPAGPS& titulo);
  void ImprimeMensagemFilial(WORD filial);

  CY m_cyTotalTitulos{};
  CY m_cyTotalLiquido{};
};
