// CGradeContabilEdit: the accounting-grid edit. The user types the grid's
// code; the label shows its description (its name when it has none).
// TestaValorRequerido tells whether the chosen grid takes a value of the
// kinds of a mask: a grid line of value kind k stands for bit k.
//
//   m_grade.SubclassDlgItem(2200, this);
//   m_grade.Inicializa(empresa, usuario, sessao, 4, tipoTitulo);
//   m_grade.SetStatic(2201);
//   if (m_grade.TestaValorRequerido(0x400) && notas == 0) ...
#pragma once

#include "ferulon/CBaseEditCadastro.h"

class CGradeContabilEdit : public CBaseEditCadastro {
public:
  // The session, with the module and the kind of the titles the grid is
  // for (kept for the host).
  bool Inicializa(const char* empresa, WORD usuario, LONG sessao, int modulo, int tipo);
  int GetModulo() const { return m_modulo; }
  int GetTipo() const { return m_tipo; }

  // See CBaseEditCadastro::DefinePosicao and LePosicao (the grid's code).
  virtual bool SetGrade(WORD codigo) { return DefinePosicao(codigo); }
  virtual bool GetGrade(WORD& codigo);
  // True when the chosen grid has a line of a value kind in the mask.
  bool TestaValorRequerido(DWORD mascara);

protected:
  HRESULT LePorChave(LONG chave, ItemCadastro& item) override;
  HRESULT LePorCodigo(const CString& codigo, ItemCadastro& item) override;
  HRESULT Lista(std::vector<ItemCadastro>& itens) override;
  void DescreveConsulta(CConsulta& consulta) override;
  const char* MensagemInexistente() const override { return "Grade contábil não cadastrada."; }
  const char* Fonte() const override { return "GradeContabilEdit"; }

private:
  int m_modulo = 0;
  int m_tipo = 0;
};
