// "Amostra de controles": one dialog holding every control the library's
// dialogs are built from (amount, percentage and read-only amount edits,
// date and month/year edits, CPF/CNPJ masks, a file edit, a lookup edit
// with its query list, a branch edit over the store, the suite's tab
// control with two pages, a list view with images and a header, a tree, a
// tooltip, a multi-line edit, a drop-down combo and a browse grid that
// prints), so a person sees them together and tests drive them as a user
// would. It belongs to the host, not to the library: its templates are in
// the host's own resource table (RecursosAmostra).
//
//   const RecursosDoModulo recursos(RecursosAmostra());
//   CDlgAmostraControles dlg("DEMO", 1, 1);
//   dlg.DoModal();
#pragma once

#include "EditBancoAmostra.h"
#include "GradeAmostra.h"
#include "ferulon/CFilialEdit.h"
#include "ferulon/CQVArquivoEdit.h"
#include "ferulon/CQVEditData.h"
#include "ferulon/CQVEditMascara.h"
#include "ferulon/CQVEditValor.h"
#include "ferulon/CQVTabCtrl.h"
#include "mfc/CComboBox.h"
#include "mfc/CDialog.h"
#include "mfc/CImageList.h"
#include "mfc/CListCtrl.h"
#include "mfc/CToolTipCtrl.h"
#include "mfc/CTreeCtrl.h"
#include "mfc/Recursos.h"

// The templates of the sample and of its two pages, and its images.
const TabelaRecursos& RecursosAmostra();

// The page "Documentos": a CPF and a CNPJ.
class CPaginaDocumentosAmostra : public CDialog {
public:
  CQVEditMascara m_cpf;
  CQVEditMascara m_cnpj;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};

class CDlgAmostraControles : public CDialog {
public:
  enum : UINT { IDD = 30700, IDD_PAGINA_DOCUMENTOS = 30701, IDD_PAGINA_OBSERVACAO = 30702, IDB_SITUACOES = 30703 };
  enum : UINT {
    IDC_VALOR = 3001,
    IDC_PERCENTUAL = 3002,
    IDC_SALDO = 3003,
    IDC_DATA = 3004,
    IDC_MES_ANO = 3005,
    IDC_ARQUIVO = 3006,
    IDC_BANCO = 3007,
    IDC_NOME_BANCO = 3008,
    IDC_FILIAL = 3009,
    IDC_NOME_FILIAL = 3010,
    IDC_TIPO = 3011,
    IDC_PASTAS = 3012,
    IDC_LISTA = 3013,
    IDC_ARVORE = 3014,
    IDC_GRADE = 3015,
    IDC_IMPRIMIR = 3016,
    IDC_IMPRESSAO = 3017,
    IDC_CPF = 3101,
    IDC_CNPJ = 3102,
    IDC_OBSERVACAO = 3103,
  };

  CDlgAmostraControles(const char* empresa, WORD usuario, LONG sessao, CWnd* pai = nullptr);

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnImprimir();
  DECLARE_MESSAGE_MAP()

private:
  void PreencheLista();
  void PreencheArvore();
  void IncluiPaginas();

  CString m_empresa;
  WORD m_usuario;
  LONG m_sessao;

  CQVEditValor m_valor;
  CQVEditValor m_percentual;
  CQVEditValor m_saldo;
  CQVEditData m_data;
  CQVEditData m_mesAno;
  CQVArquivoEdit m_arquivo;
  CEditBancoAmostra m_banco;
  CFilialEdit m_filial;
  CComboBox m_tipo;
  CQVTabCtrl m_pastas;
  CPaginaDocumentosAmostra m_documentos;
  CDialog m_observacao;
  CListCtrl m_lista;
  CImageList m_situacoes;
  CTreeCtrl m_arvore;
  CGradeAmostra m_grade;
  CToolTipCtrl m_dicas;
};
