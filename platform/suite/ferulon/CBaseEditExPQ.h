// CBaseEditExPQ: the suite's lookup-edit base. A host subclasses it onto an
// edit of its template, gives it the session (Inicializa) and the id of the
// companion label (SetStatic). The base:
// - keeps a validation state: VALIDADO (the text holds a validated value),
//   A_VALIDAR (typed or pasted since, or found not valid), LIMPO (cleared
//   by the program);
// - on losing the focus with a non-empty text not validated, calls
//   ValidaValor (base: Existe of the text; false → MandaMensagem and the
//   state stays A_VALIDAR) and refreshes the label;
// - on F4 or its query button (a small button at the edit's right end),
//   runs OnConsulta with a fresh query list, then refreshes the label and
//   takes the focus back.
// Derived classes override Existe, GetStaticText, MandaMensagem and
// OnConsulta for their register.
//
//   m_conta.SubclassDlgItem(2509, this);
//   m_conta.Inicializa(empresa, usuario, sessao);
//   m_conta.SetStatic(2510);
#pragma once

#include "ferulon/CConsulta.h"
#include "ferulon/CQVEditPQ.h"
#include "mfc/MapaMensagens.h"

class CBaseEditExPQ : public CQVEditPQ {
public:
  enum : LONG { VALIDADO = 0, A_VALIDAR = 1, LIMPO = 3 };
  // Id of the query button, a child of the edit.
  static constexpr UINT ID_BOTAO_CONSULTA = 0xE0F4;

  CBaseEditExPQ() = default;
  ~CBaseEditExPQ() override = default;

  virtual CString GetText() const;
  virtual void SetText(const char* texto);
  // A paste into the field: the text is to be validated again.
  virtual void OnColar();
  virtual BOOL ValidaValor();
  virtual void MandaMensagem();
  virtual CString GetStaticText();
  virtual BOOL Existe(CString* texto);
  virtual void OnConsulta(CConsulta* consulta);
  virtual void OnEnableBtnConsulta(BOOL habilita);
  // The query list offers inclusion of a new item.
  virtual void HabilitaInclusao(BOOL habilita) { m_inclusao = habilita != FALSE; }
  virtual void FazConsulta(CConsulta* consulta);
  virtual void FazConsulta();
  virtual void Finaliza() {}
  virtual void SetBitmaps() {}
  // Keeps the session; true.
  virtual bool Inicializa(const char* empresa, WORD usuario, LONG sessao);

  // Writes GetStaticText into the companion label (when there is one).
  void SetStaticText();
  void SetStatic(UINT id) { m_idStatic = id; }
  UINT GetStatic() const { return m_idStatic; }

  LONG GetEstado() const { return m_nEstado; }
  void SetEstado(LONG estado) { m_nEstado = estado; }
  const CString& GetEmpresa() const { return m_empresa; }
  WORD GetUsuario() const { return m_usuario; }
  LONG GetSessao() const { return m_sessao; }
  bool Inicializado() const { return !m_empresa.IsEmpty(); }
  HWND GetBotaoConsulta() const { return m_botaoConsulta.m_hWnd; }

protected:
  void PreSubclassWindow() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnKeyDown(UINT tecla, UINT repeticoes, UINT flags);
  void OnChar(UINT caractere, UINT repeticoes, UINT flags);
  void OnKillFocus(CWnd* novo);
  void OnEnable(BOOL habilitada);
  LRESULT OnPaste(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

protected:
  LONG m_nEstado = A_VALIDAR;

private:
  CString m_empresa;
  WORD m_usuario = 0;
  LONG m_sessao = 0;
  UINT m_idStatic = 0;
  bool m_inclusao = false;
  CWnd m_botaoConsulta;
};
