// Test support: a small dialog hosting one lookup edit (ID_EDICAO) with its
// companion label (ID_ROTULO) and another edit (ID_OUTRO) to move the focus
// to. The user's keys reach the edit as the messages a keyboard sends.
//
//   HospedeEdicao hospede(m_edit);
//   hospede.Digita("12");
//   hospede.SaiDoCampo();
//   EXPECT_EQ(hospede.Rotulo(), "Matriz");
#pragma once

#include "ferulon/CBaseEditExPQ.h"
#include "mfc/CDialog.h"
#include "mfc/CWinThread.h"
#include "mfc/Recursos.h"

namespace teste {

constexpr UINT IDD_EDICAO = 30900;
constexpr UINT ID_EDICAO = 1001;
constexpr UINT ID_ROTULO = 1002;
constexpr UINT ID_OUTRO = 1003;

// A point on row `linha` (0-based) of a list view in report view, in the
// list's client coordinates: where a user double-clicks that row.
CPoint PontoDaLinha(int linha);

class HospedeEdicao {
public:
  explicit HospedeEdicao(CBaseEditExPQ& edit);

  CDialog& Dialogo() { return m_dialogo; }
  // The focus on the edit, then one WM_CHAR per character.
  void Digita(const char* texto);
  void Tecla(UINT tecla);
  // The focus moves on to the other edit.
  void SaiDoCampo();
  CString Rotulo() const;

private:
  CWinApp m_aplicacao{"Teste"};
  RecursosDoModulo m_recursos;
  CDialog m_dialogo;
  CBaseEditExPQ& m_edit;
};

}  // namespace teste
