// The grid of the classification panel's lines (control 2017): row r shows
// line r - 1 of the panel's data: account (key, classification, name),
// amount on the panel's current basis, branch, history and whether the line
// is accounted at settlement. It holds no lines: each cell is read from the
// owner when drawn. Selecting a row hands its line to the owner; Delete
// acts as the owner's "Remover" button, a double click as "Gerencial".
//
//   m_grade.SetModo(tipo);
//   m_grade.SubclassDlgItem(2017, this);
//   m_grade.SetDono(this);
//   m_grade.Initialize();
//   m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LIMPA | ATUALIZA_INCLUI_LINHAS, linhas);
#pragma once

#include "data/CZRContaEmpresarial.h"
#include "ferulon/CQVGridWnd.h"
#include "servers/interfaces/RegistrosPlano.h"

class DonoGradeClassificacao {
public:
  static constexpr UINT ID_CONTA = 2010;
  static constexpr UINT ID_REMOVER = 2014;
  static constexpr UINT ID_GERENCIAL = 2015;

  virtual ~DonoGradeClassificacao() = default;
  virtual int GetNumeroLinhas() const = 0;
  // Index below GetNumeroLinhas.
  virtual const CZRContaEmpresarial& GetLinha(int indice) const = 0;
  // 1: amounts on the document value; 0: on the invoice gross total.
  virtual bool BaseValorTitulo() const = 0;
  virtual void SetConta(const CZRContaEmpresarial& conta, const CString& complemento) = 0;
  // The account of that number; false when it cannot be read.
  virtual bool LeConta(WORD conta, _RegContaPS& registro) = 0;
  virtual CString NomeFilial(WORD filial) = 0;
  virtual CString TextoHistorico(WORD historico) = 0;
  virtual void LimpaTela(int limpaLinhas, int mantemCabecalho) = 0;
};

class CGradeClassificacao : public CQVGridWnd {
public:
  // 1 treasury entry (five columns), 2 payable, 4 receivable (seven).
  void SetModo(WORD modo) { m_modo = modo; }
  void SetDono(DonoGradeClassificacao* dono) { m_dono = dono; }
  // The selected row; 0 when none.
  int GetLinhaAtual() const;

  void OnInitialUpdate() override;
  void GetInformacaoColuna(int coluna, CQVInformacaoColuna& info) override;
  void OnLinhaSelecionada(int linha) override;
  BOOL ProcessKeys(CWnd* origem, UINT mensagem, UINT tecla, UINT repeticoes, UINT flags) override;

protected:
  std::optional<CString> TextoCelula(ROWCOL linha, int logica) override;
  LONG GetQuantidadeRegistros() override;
  // A refresh after the last line was removed clears the owner's fields.
  LRESULT OnAtualizaGradeClassificacao(WPARAM bits, LPARAM n);
  DECLARE_MESSAGE_MAP()

private:
  WORD m_modo = 2;
  DonoGradeClassificacao* m_dono = nullptr;
};
