/*
 * Runs a tab dialog with two pages. SetDados stores the session and title before the window
 * exists, OnInitDialog builds the pages from them, and OnOK checks the main page and copies its
 * answers into members that outlive the window. Both pages are created for every m_tipo, so OnOK
 * and OnCancel can use them without a null test.
 */
#include "ui/titles/DlgDuplicar.h"

#include "ferulon/InicializaFerulon.h"
#include "mfc/CDataExchange.h"
#include "ui/titles/DlgDadosDuplicar.h"
#include "ui/titles/DlgDadosSacado.h"

namespace {

// Where the pages stand inside the tab control (pixels).
constexpr int ESQUERDA_PASTAS = 4;
constexpr int TOPO_PASTAS = 22;

}  // namespace

CDlgDuplicar::CDlgDuplicar(CWnd* pai) : CDialog(IDD, pai) { InicializaFerulon(); }

CDlgDuplicar::~CDlgDuplicar() = default;

void CDlgDuplicar::SetDados(const char* empresa, WORD usuario, LONG sessao, WORD tipo, const tagREG_RECPAGPS& titulo)
{
  m_empresa = empresa;
  m_usuario = usuario;
  m_sessao = sessao;
  m_tipo = tipo;
  m_titulo = titulo;
}

void CDlgDuplicar::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PASTAS, m_pastas);
}

BOOL CDlgDuplicar::OnInitDialog()
{
  CDialog::OnInitDialog();
  m_pastas.SetPosicaoPastas(ESQUERDA_PASTAS, TOPO_PASTAS);

  // Each page gets its data and owner before Create, because Create already runs the page's own
  // OnInitDialog.
  m_principal = std::make_unique<CDlgDadosDuplicar>();
  m_principal->SetDados(m_empresa, m_usuario, m_sessao, m_tipo, 0);
  m_principal->SetPrevisaoTitulo(m_titulo.previsao == 'S' ? 1 : 0);
  m_principal->SetDono(this);
  m_principal->Create(CDlgDadosDuplicar::IDD, &m_pastas);
  m_pastas.IncluiPasta(m_principal.get(), "Principal", 0);

  m_sacado = std::make_unique<CDlgDadosSacado>();
  m_sacado->SetDono(this);
  m_sacado->SetDados(m_empresa, m_usuario, m_sessao, m_tipo);
  m_sacado->Create(CDlgDadosSacado::IDD, &m_pastas);
  // Another m_tipo gets no second tab, so its page must be hidden by hand.
  if (m_tipo == TIPO_PAGAR) m_pastas.IncluiPasta(m_sacado.get(), "Cedente", 1);
  else if (m_tipo == TIPO_RECEBER) m_pastas.IncluiPasta(m_sacado.get(), "Sacado", 1);
  else m_sacado->ShowWindow(SW_HIDE);

  m_pastas.SelecionaPasta(0);
  return TRUE;
}

void CDlgDuplicar::OnOK()
{
  if (!m_principal->ConsisteDados()) return;
  m_listaCodigos.Empty();
  if (m_tipo == TIPO_PAGAR || m_tipo == TIPO_RECEBER) m_sacado->GetLista(m_listaCodigos);
  m_principal->GetDados(m_dados);
  EndDialog(IDOK);
}

void CDlgDuplicar::OnCancel()
{
  m_principal->UpdateData(TRUE);
  m_sacado->UpdateData(TRUE);
  EndDialog(IDCANCEL);
}

// Frees the pages but leaves m_dados and m_listaCodigos for the caller to read after DoModal.
void CDlgDuplicar::PostNcDestroy()
{
  m_principal.reset();
  m_sacado.reset();
  CDialog::PostNcDestroy();
}
