/*
 * Lets the user pick a label layout and runs the labels with it, as a preview or on the printer.
 * OnInitDialog fills the combo from the layout server; the two buttons set m_imprime and both go
 * on to OnOK, which checks the choice, runs CImprimeEtiquetas and closes the dialog with the
 * outcome. Inicializa and SetCodigos come before the dialog is shown, since OnOK passes their
 * values to the run.
 */
#include "ui/treasury/DlgLeiauteEtiquetas.h"

#include "com/BstrPtr.h"
#include "framework/CInterfacePtr.h"
#include "framework/CriaInstanciaServidor.h"
#include "framework/ui/Ajuda.h"
#include "mfc/CDataExchange.h"
#include "pelmora/QVTrataErro.h"
#include "servers/interfaces/IQVLeiautesDocumento.h"
#include "ui/treasury/CImprimeEtiquetas.h"
#include "win32/MessageBox.h"

namespace {

constexpr char MODULO[] = "ZR";
constexpr char TIPO_ETIQUETAS[] = "ET";
constexpr DWORD SEVERIDADE_LISTA = 30;
constexpr DWORD SEVERIDADE_IMPRESSAO = 203;

constexpr char TITULO[] = "Financeiro";
constexpr char PEDE_LEIAUTE[] = "Selecione o Leiaute das Etiquetas.";
constexpr char CAMPOS_DIFERENTES[] = "Todas as etiquetas do leiaute devem conter os mesmos campos.";

}  // namespace

BEGIN_MESSAGE_MAP(CDlgLeiauteEtiquetas, CDialog)
  ON_BN_CLICKED(IDC_VISUALIZAR, OnZr47Visualizar)
  ON_BN_CLICKED(IDC_IMPRIMIR, OnZr47Imprimir)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

LONG CDlgLeiauteEtiquetas::Inicializa(const CString& empresa, WORD usuario, LONG sessao)
{
  m_empresa = empresa;
  m_usuario = usuario;
  m_sessao = sessao;
  return 0;
}

void CDlgLeiauteEtiquetas::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LEIAUTE, m_leiaute);
}

// The caller passes its own __LINE__, so the report points to the failing step and not to this
// helper.
void CDlgLeiauteEtiquetas::Relata(HRESULT resultado, DWORD erro, DWORD severidade, int linha) const
{
  QVTrataErro2(resultado, erro, severidade, m_empresa, FONTE, linha, __DATE__ " " __TIME__);
}

BOOL CDlgLeiauteEtiquetas::OnInitDialog()
{
  CDialog::OnInitDialog();
  // A failure here is reported but doesn't close the dialog: the combo stays empty and OnOK keeps
  // asking for a layout.
  CarregaLeiautes();
  return TRUE;
}

void CDlgLeiauteEtiquetas::CarregaLeiautes()
{
  CInterfacePtr<IQVLeiautesDocumento, IID_IQVLeiautesDocumento> servidor;
  if (const HRESULT criado = servidor.CreateInstance(CLSID_QVLeiautesDocumento, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
      FAILED(criado)) {
    Relata(criado, ERRO_CRIACAO, SEVERIDADE_LISTA, __LINE__);
    return;
  }
  const BstrPtr modulo(CString(MODULO).AllocSysString());
  if (const HRESULT iniciado = servidor->Inicializa(modulo.get()); FAILED(iniciado)) {
    Relata(iniciado, ERRO_INICIALIZACAO, SEVERIDADE_LISTA, __LINE__);
    return;
  }
  const BstrPtr tipo(CString(TIPO_ETIQUETAS).AllocSysString());
  BSTR texto = nullptr;
  const HRESULT lidos = servidor->BuscaLeiautes(tipo.get(), &texto);
  // Takes over the returned string before the result is checked, so the early return below
  // releases it too.
  const BstrPtr nomes(texto);
  if (FAILED(lidos)) {
    Relata(lidos, ERRO_LISTA, SEVERIDADE_LISTA, __LINE__);
    return;
  }
  CString resto(nomes.get());
  // Names are separated by '|': "A|B" adds A, then B through the branch without a separator.
  // "A|B|" gives the same two, as the rest is then empty and the loop ends; an empty answer adds
  // nothing.
  while (!resto.IsEmpty()) {
    const int separador = resto.Find('|');
    if (separador < 0) {
      m_leiaute.AddString(resto);
      break;
    }
    m_leiaute.AddString(resto.Left(separador));
    resto = resto.Mid(separador + 1);
  }
}

void CDlgLeiauteEtiquetas::OnZr47Visualizar()
{
  // Has to be set before OnOK, which copies it into the run's parameters.
  m_imprime = 0;
  OnOK();
}

void CDlgLeiauteEtiquetas::OnZr47Imprimir()
{
  m_imprime = 1;
  OnOK();
}

void CDlgLeiauteEtiquetas::OnOK()
{
  const int escolhido = m_leiaute.GetCurSel();
  // With no layout chosen the dialog stays open, with the focus on the combo for another try.
  if (escolhido < 0) {
    MessageBoxA(m_hWnd, PEDE_LEIAUTE, TITULO, MB_OK | MB_ICONEXCLAMATION);
    m_leiaute.SetFocus();
    return;
  }
  CString nome;
  m_leiaute.GetLBText(escolhido, nome);
  // The parameters carry only raw pointers to these two strings, so their holders must live until
  // ImprimeEtiquetas returns.
  const BstrPtr leiaute(nome.AllocSysString());
  const BstrPtr codigos(m_codigos.AllocSysString());
  PARAMETROS_ETIQUETAS parametros{};
  parametros.cImprime = m_imprime;
  parametros.bsCodigos = codigos.get();
  parametros.bsLeiaute = leiaute.get();

  CImprimeEtiquetas etiquetas;
  etiquetas.Inicializa(m_empresa, m_usuario, m_sessao);
  const LONG resultado = etiquetas.ImprimeEtiquetas(parametros);
  // Labels with differing fields are a matter of the chosen layout, so the user gets a plain
  // message; other nonzero results go to the error report.
  if (resultado == CImprimeEtiquetas::ETIQUETAS_DIFERENTES)
    MessageBoxA(m_hWnd, CAMPOS_DIFERENTES, TITULO, MB_OK | MB_ICONEXCLAMATION);
  else if (resultado != 0)
    Relata(resultado, ERRO_IMPRESSAO, SEVERIDADE_IMPRESSAO, __LINE__);
  // Nothing went to the preview or the printer: the host must not take it
  // as done.
  EndDialog(resultado == 0 ? IDOK : IDCANCEL);
}

BOOL CDlgLeiauteEtiquetas::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, MODULO);
  return TRUE;
}
