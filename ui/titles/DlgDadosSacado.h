// CDlgDadosSacado: the customer/supplier page ("Sacado" or "Cedente") of
// the multiply dialog: the other customers or suppliers who get copies. The
// user picks an account and adds it ("Adicionar"); an account that groups
// others adds its subordinate accounts. Delete removes the selected row.
//
//   pagina.SetDados(empresa, usuario, sessao, tipo);
//   pagina.Create(CDlgDadosSacado::IDD, &pastas);
//   CString lista;
//   pagina.GetLista(lista);   // "70001|70002|"
#pragma once

#include "data/CDadosSarvo.h"
#include "ferulon/CPedeContaEx.h"
#include "mfc/CDialog.h"
#include "mfc/CListCtrl.h"
#include "mfc/MapaMensagens.h"

class CDlgDuplicar;

class CDlgDadosSacado : public CDialog {
public:
  enum {
    IDD = 1518,
    IDC_LISTA = 2111,
    IDC_ROTULO_CONTA = 2112,
    IDC_CONTA = 2113,
    IDC_ADICIONAR = 2114,
  };
  static constexpr const char* FONTE = "DlgDadosSacado";
  static constexpr DWORD ERRO_LEITURA_CONTA = 254207;
  static constexpr DWORD ERRO_LEITURA_CFRT = 281701;

  explicit CDlgDadosSacado(CWnd* pai = nullptr) : CDialog(IDD, pai) {}

  void SetDados(const char* empresa, WORD usuario, LONG sessao, WORD tipo);
  void SetDono(CDlgDuplicar* dono) { m_dono = dono; }
  // Every row's code in decimal followed by "|", in row order.
  void GetLista(CString& lista) const;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnAdicionar();
  void OnKeydownLista(NMHDR* aviso, LRESULT* resultado);
  BOOL OnHelpInfo(HELPINFO* ajuda);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

private:
  // Adds the account at the top unless it totals others or its
  // customer/supplier is inactive; false when it was not added.
  bool IncluiConta(const _RegContaPS& conta);
  void RemoveSelecionada();

  CDlgDuplicar* m_dono = nullptr;
  CPedeContaEx m_conta;
  CListCtrl m_lista;
  CDadosSarvo m_dados;
  CString m_empresa;
  WORD m_usuario = 0;
  LONG m_sessao = 0;
  WORD m_tipo = 0;
};
