// CMontaRelatorioSaldo: a report builder that writes running balances after
// it has put the lines in their final order. Each line's account is the
// text of the account field; per account and balance column the builder
// holds an opening balance, and walking the ordered lines it writes into
// each column's balance field the balance after the line (credit field
// added, debit field subtracted) and into its "before" field the balance
// before it. Lines of an account it holds no balance for keep their texts.
//
//   CMontaRelatorioSaldo montador(2);
//   montador.SetCampoCredito(110);
//   montador.SetCampoConta(129);
//   montador.SetCampoSaldo(0, 121);
//   montador.SetCampoSaldoAnterior(0, 123);
//   montador.AdicionaSaldoInicial("BCO5", 0, abertura);
//   ... lines ...; montador.GeraRelatorio();
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "brastiel/CMontaRelatorio.h"
#include "com/OleAuto.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

// The movement part: which fields carry a line's credit and debit, the
// "before" field of column 0 when no table of them is given, and the first
// line the balances start on.
class CMontaRelatorioMovimento : public CMontaRelatorio {
 public:
  void SetCampoCredito(WORD campo) { m_wCampoCredito = campo; }
  void SetCampoDebito(WORD campo) { m_wCampoDebito = campo; }
  void SetCampoAnteriorPadrao(WORD campo) { m_wCampoAnteriorPadrao = campo; }
  void SetPrimeiraLinha(LONG linha) { m_lPrimeiraLinha = linha; }

 protected:
  WORD m_wCampoCredito = 0;
  WORD m_wCampoDebito = 0;
  WORD m_wCampoAnteriorPadrao = 0;
  LONG m_lPrimeiraLinha = 0;
};

class CMontaRelatorioSaldo : public CMontaRelatorioMovimento {
 public:
  explicit CMontaRelatorioSaldo(WORD colunas);

  // The "before" field of a column: the column, or the number of columns
  // (nothing changed) for a column past them.
  WORD SetCampoSaldoAnterior(WORD coluna, WORD campo);
  void SetCampoSaldo(WORD coluna, WORD campo);
  void SetCampoConta(WORD campo) { m_wCampoConta = campo; }
  // The opening balance of the account (its text right-trimmed) in a
  // column below the number of columns.
  void AdicionaSaldoInicial(const CString& conta, WORD coluna, CY valor);

  // Recomputes the balance columns of the ordered lines, each time from the
  // opening balances.
  void OnDepoisOrdenacao(int linhas) override;

 private:
  CString TextoDaLinha(int linha, WORD campo) const;
  void EscreveValor(int linha, WORD campo, CY valor);
  WORD CampoAnterior(WORD coluna) const;

  WORD m_wColunas;
  std::vector<WORD> m_camposSaldo;
  std::optional<std::vector<WORD>> m_camposAnterior;
  WORD m_wCampoConta = 0;
  std::map<std::string, std::vector<CY>> m_saldosIniciais;
};
