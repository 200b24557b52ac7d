// CGridNotaFiscal: the grid of a title's invoices on the origin page:
// number, series, date, gross value, description and net value, one
// REG_ZR_NOTA_FISCAL per row. The page fills it, adds, replaces and removes
// invoices through its list operations and learns of the selected one;
// Delete asks the page to remove it (button 2027) and a double click opens
// the invoice's charges (button 2028).
//
// Disabling the grid greys it and keeps its invoices: the page reads them
// back whatever the grid's state.
//
//   m_notas->SetNotasFiscais(quantidade, notas);
//   m_notas->AdicionaNotaFiscal(nota, 1);     // replaces the invoice of the same key
#pragma once

#include "ui/controls/CGradeRegistros.h"

class DonoGridNotaFiscal {
public:
  virtual ~DonoGridNotaFiscal() = default;
  virtual void SetNota(REG_ZR_NOTA_FISCAL nota) = 0;
};

class CGridNotaFiscal : public CGradeRegistros<REG_ZR_NOTA_FISCAL> {
public:
  static constexpr UINT ID_REMOVER = 2027;
  static constexpr UINT ID_ENCARGOS = 2028;

  void SetDono(DonoGridNotaFiscal* dono) { m_dono = dono; }

  // Empties the grid and its invoices; the session values are not kept.
  void Inicializa(const CString& empresa, WORD usuario, LONG sessao);
  void SetNotasFiscais(WORD quantidade, const REG_ZR_NOTA_FISCAL* notas) { SetRegistros(quantidade, notas); }
  void GetNotasFiscais(WORD& quantidade, std::unique_ptr<REG_ZR_NOTA_FISCAL[]>& notas) const
  {
    GetRegistros(quantidade, notas);
  }
  // Replaces the invoice of the same key whatever the flag; appends when none has it.
  void AdicionaNotaFiscal(const REG_ZR_NOTA_FISCAL& nota, int flag);
  void RemoveNotaFiscal(const REG_ZR_NOTA_FISCAL& nota) { Remove(nota); }

  void OnInitialUpdate() override;
  void GetInformacaoColuna(int coluna, CQVInformacaoColuna& info) override;
  void OnLButtonDblClk(UINT flags, CPoint ponto);

protected:
  UINT ComandoRemover() const override { return ID_REMOVER; }
  void RegistroSelecionado(const REG_ZR_NOTA_FISCAL& registro) override
  {
    if (m_dono != nullptr) m_dono->SetNota(registro);
  }
  CString TextoRegistro(const REG_ZR_NOTA_FISCAL& nota, int logica) override;
  DECLARE_MESSAGE_MAP()

private:
  DonoGridNotaFiscal* m_dono = nullptr;
};
