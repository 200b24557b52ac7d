// CGridEncargos: the grid of an invoice's other charges and discounts in
// the charges dialog (box "Outros Destaques/Descontos"): row number, field
// name, account, nature, value and the accounting-at-settlement box, one
// REG_ZR_DESCONTO per row. Its cells are not edited; Delete asks the owner
// to remove the row (its button 2046) and a selected row goes to the
// owner's fields. A row without a name of its own shows its highlight
// code's description; the account's name comes from the owner's chart of
// accounts.
//
//   m_encargos->SetDescontos(quantidade, linhas);
//   m_encargos->AdicionaDesconto(linha, 1);   // overwrites the row of the same key
#pragma once

#include "ui/controls/CGradeRegistros.h"

class DonoGridEncargos {
public:
  virtual ~DonoGridEncargos() = default;
  virtual void SetDadosEncargo(REG_ZR_DESCONTO encargo) = 0;
  virtual CString GetDescricaoDestaque(LONG destaque) const = 0;
  // The name of the account of that position (empty when it cannot be read).
  virtual CString GetNomeConta(LONG conta) const = 0;
};

class CGridEncargos : public CGradeRegistros<REG_ZR_DESCONTO> {
public:
  static constexpr UINT ID_REMOVER = 2046;

  void SetDono(DonoGridEncargos* dono) { m_dono = dono; }

  void SetDescontos(WORD quantidade, const REG_ZR_DESCONTO* descontos) { SetRegistros(quantidade, descontos); }
  void GetDescontos(WORD& quantidade, std::unique_ptr<REG_ZR_DESCONTO[]>& descontos) const
  {
    GetRegistros(quantidade, descontos);
  }
  // Overwrites the row of the same key whatever the flag; appends when none has it.
  void AdicionaDesconto(const REG_ZR_DESCONTO& desconto, int) { Adiciona(desconto, true); }
  void RemoveDesconto(const REG_ZR_DESCONTO& desconto) { Remove(desconto); }

  void OnInitialUpdate() override;
  void GetInformacaoColuna(int coluna, CQVInformacaoColuna& info) override;

protected:
  UINT ComandoRemover() const override { return ID_REMOVER; }
  void RegistroSelecionado(const REG_ZR_DESCONTO& registro) override
  {
    if (m_dono != nullptr) m_dono->SetDadosEncargo(registro);
  }
  CString TextoRegistro(const REG_ZR_DESCONTO& desconto, int logica) override;
  int ColunaMarca() const override { return 5; }
  bool Marcado(const REG_ZR_DESCONTO& desconto) const override { return desconto.cContabiliza == 'S'; }

private:
  DonoGridEncargos* m_dono = nullptr;
};
