// CGridRetencoes: the grid of an invoice's income-tax and contribution
// withholdings in the charges dialog (box "IRRF - PIS/COFINS/CSLL"): kind,
// revenue code, base, rate, value and the accounting-at-settlement box, one
// REG_ZR_RETENCAO per row. Its cells are not edited; Delete asks the owner
// to remove the row (its button 2243) and a selected row goes to the
// owner's fields.
//
//   m_retencoes = std::make_unique<CGridRetencoes>();
//   m_retencoes->SubclassDlgItem(2233, this);
//   m_retencoes->SetDono(this);
//   m_retencoes->Initialize();
//   m_retencoes->SetRetencoes(quantidade, linhas);
//   if (ValidaRetencao(m_retencoes->Registros(), nova)) m_retencoes->AdicionaRetencao(nova, 1);
#pragma once

#include "ui/controls/CGradeRegistros.h"

// What the grid needs of its owner.
class DonoGridRetencoes {
public:
  virtual ~DonoGridRetencoes() = default;
  virtual void SetDadosRetencao(REG_ZR_RETENCAO retencao) = 0;
  // The origin page's process kind (2 to 5).
  virtual WORD GetProcesso() const = 0;
};

class CGridRetencoes : public CGradeRegistros<REG_ZR_RETENCAO> {
public:
  static constexpr UINT ID_REMOVER = 2243;

  void SetDono(DonoGridRetencoes* dono) { m_dono = dono; }

  void SetRetencoes(WORD quantidade, const REG_ZR_RETENCAO* retencoes) { SetRegistros(quantidade, retencoes); }
  void GetRetencoes(WORD& quantidade, std::unique_ptr<REG_ZR_RETENCAO[]>& retencoes) const
  {
    GetRegistros(quantidade, retencoes);
  }
  // Flag 0: overwrites the row of the same key (appends when none has it);
  // any other flag appends at once.
  void AdicionaRetencao(const REG_ZR_RETENCAO& retencao, int flag) { Adiciona(retencao, flag == 0); }
  void RemoveRetencao(const REG_ZR_RETENCAO& retencao) { Remove(retencao); }
  // 1 when the row may join the others (ValidaRetencao), else 0.
  int ValidaRetencao(const REG_ZR_RETENCAO& retencao) const;

  void OnInitialUpdate() override;
  void GetInformacaoColuna(int coluna, CQVInformacaoColuna& info) override;

protected:
  UINT ComandoRemover() const override { return ID_REMOVER; }
  void RegistroSelecionado(const REG_ZR_RETENCAO& registro) override
  {
    if (m_dono != nullptr) m_dono->SetDadosRetencao(registro);
  }
  CString TextoRegistro(const REG_ZR_RETENCAO& retencao, int logica) override;
  int ColunaMarca() const override { return 5; }
  bool Marcado(const REG_ZR_RETENCAO& retencao) const override { return retencao.cContabiliza == 'S'; }

private:
  DonoGridRetencoes* m_dono = nullptr;
};
