// CRateioGerencial: the management-apportionment class of the suite's
// data-connection library. For an accounting account it gives the lines
// that split an amount over management accounts, the account's
// relationships with the management plan and its default percentages, and
// shows an apportionment. This stand-in answers from the RoteiroRateio
// registered for the connection it was initialised with, else from the
// store's apportionments of the company the connection names (neither: no
// lines, no relationships), and records the calls there.
//
//   CRateioGerencial rateio;
//   if (rateio.Inicializa("EMPRESA01", 1, chave, 0, 0) != 0) return;
//   if (rateio.SetConta(310, filial, data, valor, nullptr, 0) == 0)
//     for (const tagRegGerencial_ps& linha : rateio.GetLancamentosGerenciais()) ...
//   rateio.Finaliza();
#pragma once

#include <memory>
#include <vector>

#include "com/OleAuto.h"
#include "davrelio/RegistrosRateio.h"
#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class EstadoRoteiro;

class CRateioGerencial {
 public:
  // The connection's initialisation status (0 unless its script says
  // otherwise); the object answers from that connection until Finaliza.
  HRESULT Inicializa(const CString& conexao, WORD empresa, LONG chave, WORD opcaoA, LONG opcaoB);
  void Finaliza();

  // Apportions `valorBase` of the account, starting from the given lines:
  // the account's scripted parts when it has some, else the given lines as
  // they are. E_UNEXPECTED before Inicializa; E_POINTER for a count without
  // lines; otherwise the account's SetConta status.
  HRESULT SetConta(WORD conta, WORD filial, WORD data, CY valorBase, const tagRegGerencial_ps* linhas, WORD qtde);
  // The same for an accounting entry: its first account (the second when
  // the first is 0), its date and its amount.
  HRESULT SetConta(const tagRegContabilidade_ps& lancamento, const tagRegGerencial_ps* linhas, WORD qtde);
  // The lines of the last successful SetConta.
  std::vector<tagRegGerencial_ps> GetLancamentosGerenciais() const { return lancamentos_; }

  // The account's relationship count, management prefixes and
  // default-percentage indicator; n 0 and no prefixes on a failure.
  HRESULT ContaPossuiRelacionamento(WORD conta, WORD filial, WORD data, WORD& relacionamentos,
                                    CStringArray& prefixos, BOOL& percentualPadrao) const;
  // The account's default percentages applied to `valor`.
  HRESULT GetPercentualRateio(WORD conta, WORD filial, WORD data, CY valor,
                              std::vector<tagRegGerencial_ps>& linhas) const;
  // Shows an apportionment; the status the user's answer gives.
  HRESULT ConsultaGerencial(LONG conta, WORD filial, CY valor, const tagRegGerencial_ps* linhas, WORD qtde) const;

 private:
  bool inicializado_ = false;
  std::shared_ptr<EstadoRoteiro> estado_;  // null: a connection without script
  std::vector<tagRegGerencial_ps> lancamentos_;
};
