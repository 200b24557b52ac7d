// CDlgLeiauteEtiquetas: "Impressão de Etiquetas" (template 1524), where the
// user chooses the label layout (the layout program's layouts of kind "ET")
// and previews or prints the address labels of the register codes the host
// gave. A run that failed or printed nothing ends the dialog with IDCANCEL;
// IDOK means the labels went to the preview or the printer.
//
//   CDlgLeiauteEtiquetas dlg(pai);
//   dlg.Inicializa(empresa, usuario, sessao);
//   dlg.SetCodigos("15\n27\n");
//   dlg.DoModal();
#pragma once

#include "mfc/CComboBox.h"
#include "mfc/CDialog.h"
#include "mfc/CString.h"
#include "win32/HResult.h"

class CDlgLeiauteEtiquetas : public CDialog {
public:
  enum { IDD = 1524, IDC_LEIAUTE = 2152, IDC_VISUALIZAR = 2153, IDC_IMPRIMIR = 2154 };

  // The reports of QVTrataErro2: the list's creation, initialisation and
  // reading, and a failed run.
  static constexpr DWORD ERRO_CRIACAO = 261491;
  static constexpr DWORD ERRO_INICIALIZACAO = 261505;
  static constexpr DWORD ERRO_LISTA = 261513;
  static constexpr DWORD ERRO_IMPRESSAO = 261521;
  static constexpr char FONTE[] = "DlgLeiauteEtiquetas";

  explicit CDlgLeiauteEtiquetas(CWnd* pai = nullptr) : CDialog(IDD, pai) {}

  LONG Inicializa(const CString& empresa, WORD usuario, LONG sessao);
  // The register codes to print, as decimal text, each line ended by "\n".
  void SetCodigos(const CString& codigos) { m_codigos = codigos; }

  BOOL OnInitDialog() override;
  void OnOK() override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnZr47Visualizar();
  void OnZr47Imprimir();
  BOOL OnHelpInfo(HELPINFO* ajuda);
  DECLARE_MESSAGE_MAP()

private:
  // The names of the layouts into the combo; failures reported.
  void CarregaLeiautes();
  void Relata(HRESULT resultado, DWORD erro, DWORD severidade, int linha) const;

  CString m_codigos;
  CComboBox m_leiaute;
  BYTE m_imprime = 0;
  CString m_empresa;
  WORD m_usuario = 0;
  LONG m_sessao = 0;
};
