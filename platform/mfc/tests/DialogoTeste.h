// A dialog of the tests of the window layer: two edits (the second checked
// when it loses the focus), a combo, a list, a check box that enables a
// button opening a nested dialog, a timer, a worker thread that sends its
// result back, Enter as Tab, and OK reading everything back.
#pragma once

#include <semaphore>
#include <thread>

#include "mfc/CButton.h"
#include "mfc/CComboBox.h"
#include "mfc/CDataExchange.h"
#include "mfc/CDialog.h"
#include "mfc/CEdit.h"
#include "mfc/CListCtrl.h"
#include "mfc/Recursos.h"

namespace teste {

constexpr UINT IDD_TESTE = 9001;
constexpr UINT IDD_INTERNO = 9002;
constexpr UINT ID_NOME = 1001;
constexpr UINT ID_QUANTIDADE = 1002;
constexpr UINT ID_TIPO = 1003;
constexpr UINT ID_LISTA = 1004;
constexpr UINT ID_MARCA = 1005;
constexpr UINT ID_DETALHES = 1006;
constexpr UINT ID_TEMPO = 1007;
constexpr UINT ID_CALCULA = 1008;
constexpr UINT ID_RESULTADO = 1009;
constexpr UINT ID_GRUPO = 1010;
constexpr UINT ID_OBSERVACAO = 2001;
constexpr UINT WM_RESULTADO = WM_USER + 151;

// The templates of both dialogs.
const TabelaRecursos& RecursosDeTeste();

class CDlgInterno : public CDialog {
public:
  CDlgInterno() : CDialog(IDD_INTERNO) {}
  CString m_observacao;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CDlgTeste : public CDialog {
public:
  CDlgTeste() : CDialog(IDD_TESTE) {}
  ~CDlgTeste() override;

  CString m_nome;
  int m_quantidade = 0;
  int m_tipo = -1;
  int m_marcado = 0;
  int m_linha = -1;
  CString m_observacao;
  int m_validacoes = 0;
  CListCtrl m_lista;

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // The worker of "Calcula" answers once this is free; a test holds it to
  // choose when the answer arrives.
  std::binary_semaphore m_respostaLiberada{1};

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnKillFocusQuantidade();
  void OnDetalhes();
  void OnCalcula();
  void OnUpdateDetalhes(CCmdUI* cmdUI);
  void OnTimer(UINT_PTR id);
  void OnItemChanged(NMHDR* nm, LRESULT* resultado);
  LRESULT OnResultado(WPARAM wParam, LPARAM lParam);
  LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  std::thread m_trabalhador;
};

}  // namespace teste
