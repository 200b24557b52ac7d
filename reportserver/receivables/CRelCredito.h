// CRelCredito: the customer credits report (report code 35, builder layout
// "CCD"). For the customer at iPonteiroCFRT it shows the credits it holds
// from returns with the uses of each and a running balance, its open
// receivables of the period with a running total and a summary that sets
// them against the credit available, and its open cheques received. Each
// section goes on whatever failed in the one before.
//
//   CRelCredito relatorio;
//   relatorio.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = relatorio.CreditoCliente(&pedido);
#pragma once

#include <map>
#include <vector>

#include "data/CRecPagTes.h"
#include "mfc/CString.h"
#include "reportserver/core/CRelatorioBase.h"
#include "data/CCreditoDataHolder.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class CRelCredito : public CRelatorioBase {
 public:
  // The builder's result: its initialisation's failure (nothing is
  // produced) or its output's; a failure inside a section only ends that
  // section.
  HRESULT CreditoCliente(REG_VEDROLPS* pRegVEDROLps);

  HRESULT DetalhaCreditos();
  HRESULT ContasReceberAberto();
  HRESULT ChequesReceberAberto();
  // A text line in the first chosen field, highlighted or plain.
  void AdicionaLinhaTexto(const CString& texto, bool destaque);
  // The title's history: its code's template expanded with its complement.
  HRESULT MontaHistoricoTitulo(const tagREG_RECPAGPS& titulo, CString& texto);

 private:
  // The texts of fields 101 to 106 of one line.
  using ValoresLinha = CString[6];

  void AdicionaTitulosColunas(const char* const (&titulos)[6]);
  void AdicionaLinhaValores(const ValoresLinha& valores);
  // Reads the credit rows and the uses of each (failures are reported and
  // the walk goes on).
  HRESULT LeCreditos(std::vector<REG_CREDITO_PS>& linhas);
  void LeUsos(const REG_CREDITO_PS& credito, std::vector<REG_CREDITO_PS>& linhas);
  void AdicionaResumo(CY totalAberto);
  HRESULT HistoricoDoCheque(const tagREG_CHEQUE_3PS& cheque, CString& texto);

  CRecPagTes m_leitor;
  CCreditoDataHolder m_creditos;
  // The history of each treasury entry already read, by its monthly code:
  // cheques of one entry read it once.
  std::map<DWORD, CString> m_historicosLancamento;
};
