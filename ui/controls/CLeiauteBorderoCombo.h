// CLeiauteBorderoCombo: a drop-down list of the borderô layouts ("BOP")
// that the document-model layouts server knows for one bank, headed by
// "(Nenhum)" unless switched off; it answers with the chosen layout's name.
// Each Inicializa shows the layouts of its bank only.
//
//   m_leiaute.SubclassDlgItem(2301, this);
//   m_leiaute.Inicializa(empresa, usuario, sessao, "341");
//   m_leiaute.SetLeiaute(nomeGuardado);
//   CString nome;
//   if (m_leiaute.GetLeiaute(nome)) ...
#pragma once

#include <string>
#include <vector>

#include "framework/CInterfacePtr.h"
#include "mfc/CComboBox.h"
#include "servers/interfaces/IQVLeiautesModelo.h"

class CLeiauteBorderoCombo : public CComboBox {
public:
  // The layout kind of payment borderôs.
  static constexpr const char* TIPO_BORDERO = "BOP";

  // Reads the bank's layout names (server failures are reported and leave
  // the list as it was) and fills the list; the layout shown before stays
  // selected when the bank has it ("(Nenhum)" otherwise, when offered). 0.
  LONG Inicializa(const char* empresa, WORD usuario, LONG sessao, const char* banco);
  // Offers "(Nenhum)" or not, on the filled list at once.
  void SetUtlizaNenhum(int usa);
  // Selects the layout; false (and "(Nenhum)" when offered, else nothing)
  // for a name the bank does not have.
  BOOL SetLeiaute(const char* nome);
  // False for "(Nenhum)"; otherwise the chosen layout, true.
  BOOL GetLeiaute(CString& nome);

protected:
  void MontaCombo();
  BOOL ValidaLeiaute();

private:
  // The layout names of the bank, or a failure (reported).
  HRESULT LeNomes(const char* banco, std::vector<CString>& nomes);

  CString m_escolhido;
  std::string m_empresa;
  LONG m_sessao = 0;
  WORD m_usuario = 0;
  bool m_usaNenhum = true;
  CInterfacePtr<IQVLeiautesModelo, IID_IQVLeiautesModelo> m_servidor;
  std::vector<CString> m_nomes;
};
