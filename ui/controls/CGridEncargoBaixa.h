// CGridEncargoBaixa: the grid of the settlement-charge apportionment: one
// row per accounting line of the title (account code and name, the line's
// value for payable lines, the charge amount that falls on it). It holds no
// lines: it reads the owner's two parallel lists each time it draws a cell,
// the account through the owner's chart of accounts. A selected row puts
// its account and amount (the charge amount, else the line's value) into
// the owner's fields.
//
//   m_grade.SubclassDlgItem(2484, this);
//   m_grade.SetDono(this);
//   m_grade.Initialize();
//   m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LIMPA);
//   m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_INCLUI_LINHAS, linhas);
#pragma once

#include <span>
#include <unordered_map>

#include "com/OleAuto.h"
#include "data/RegistrosClassificacao.h"
#include "ferulon/CQVGridWnd.h"
#include "servers/interfaces/IQVPQ_Plano.h"

class DonoGridEncargoBaixa {
public:
  virtual ~DonoGridEncargoBaixa() = default;
  // The title's accounting lines and, parallel to them, the charge lines.
  virtual std::span<const REG_ZR_CONTABIL> GetLinhasTitulo() const = 0;
  virtual std::span<const REG_ZR_CONTABIL> GetLinhasEncargo() const = 0;
  // The chart of accounts the account names are read from (null: none).
  virtual IQVPQ_Plano* GetPlano() = 0;
  // Shows the account and the amount in the owner's fields.
  virtual void MostraLinha(LONG conta, CY valor) = 0;
};

class CGridEncargoBaixa : public CQVGridWnd {
public:
  // Kinds of line (cTipo) the grid tells apart.
  static constexpr BYTE LINHA_PAGAR = 2;
  static constexpr BYTE LINHA_DO_ENCARGO = 3;

  void SetDono(DonoGridEncargoBaixa* dono) { m_dono = dono; }

  void OnInitialUpdate() override;
  void GetInformacaoColuna(int coluna, CQVInformacaoColuna& info) override;
  void OnLinhaSelecionada(int linha) override;

protected:
  std::optional<CString> TextoCelula(ROWCOL linha, int logica) override;
  LRESULT OnAtualizaGridEncargo(WPARAM bits, LPARAM n);
  DECLARE_MESSAGE_MAP()

private:
  // The account of that number, read once while the grid shows the same
  // lines; a zeroed record when it cannot be read.
  const _RegContaPS& Conta(WORD numero);

  DonoGridEncargoBaixa* m_dono = nullptr;
  std::unordered_map<WORD, _RegContaPS> m_contas;
};
