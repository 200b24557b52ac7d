// CDestaqueCombo: a combo of the company's highlights (short labelled codes
// that mark titles), read from the receivables/payables server and shown
// sorted, optionally headed by "(Nenhum)". The typed or picked text is
// matched loosely (accents, case, spaces and a plural "s" do not count);
// a text that matches no highlight is recorded on the server as a new one
// at once, and then stands selected.
//
//   m_destaque.SubclassDlgItem(2230, this);
//   m_destaque.SetUtilizaNenhum(TRUE);
//   m_destaque.Inicializa(empresa, usuario, sessao);
//   WORD codigo = 0;
//   if (m_destaque.GetPosicao(codigo)) ...
#pragma once

#include <string>
#include <vector>

#include "framework/CInterfacePtr.h"
#include "mfc/CComboBox.h"
#include "servers/interfaces/IQVZR_RecPag.h"

class CDestaqueCombo : public CComboBox {
public:
  // Characters of a description; a longer typed text is cut.
  static constexpr int MAXIMO_DESCRICAO = 29;

  // Keeps the session, reads the highlights (failures are reported and
  // leave the list empty) and fills the combo.
  void Inicializa(const char* empresa, WORD usuario, LONG sessao);
  void SetUtilizaNenhum(int usa);
  // The highlight of the text (recorded first when new). False for
  // "(Nenhum)", a blank text or a failed recording; the code is then
  // untouched.
  BOOL GetPosicao(WORD& codigo);
  BOOL GetDescricao(CString& descricao);
  // The description of the listed highlight with the code; empty and false
  // when none has it.
  BOOL GetDescricao(WORD codigo, CString& descricao) const;
  // Selects the highlight with the code; otherwise "(Nenhum)" when offered,
  // else nothing, and false.
  BOOL SetPosicao(WORD codigo);

  // The text as matched: no accents, lower case, no spaces, no trailing "s".
  static CString FiltraString(const CString& texto);

protected:
  void MontaCombo();
  BOOL ValidaDestaque();

private:
  // Records the text as a new highlight; false (reported) on a failure.
  bool GravaNovo(const CString& texto);
  IQVZR_RecPag* Servidor();
  void Reporta(HRESULT resultado, DWORD erro, int linha) const;

  tagREG_DESTAQUEPS m_atual{};
  std::string m_empresa;
  LONG m_sessao = 0;
  WORD m_usuario = 0;
  bool m_usaNenhum = false;
  CInterfacePtr<IQVZR_RecPag, IID_IQVZR_RecPag> m_servidor;
  bool m_servidorIniciado = false;
  std::vector<tagREG_DESTAQUEPS> m_destaques;
};
