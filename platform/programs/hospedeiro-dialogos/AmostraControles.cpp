/*
 * Binds member objects to the controls of a dialog template, then configures and fills them when
 * the dialog opens. The base OnInitDialog comes first because it runs the data exchange that
 * attaches the members; the pages, list, tree, grid and tooltip are set up on top of that.
 * Afterwards input passes through the tooltip on its way to the dialog, and the print button sends
 * the grid to its own printing routine.
 */
#include "AmostraControles.h"

#include "ferulon/ImpressaoGrade.h"
#include "ferulon/InicializaFerulon.h"
#include "mfc/CDataExchange.h"
#include "mfc/CMap.h"

namespace {

// The pages' top-left corner inside the tab control, in pixels.
constexpr int PAGINAS_ESQUERDA = 4;
constexpr int PAGINAS_TOPO = 24;

}  // namespace

void CPaginaDocumentosAmostra::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, CDlgAmostraControles::IDC_CPF, m_cpf);
  DDX_Control(pDX, CDlgAmostraControles::IDC_CNPJ, m_cnpj);
}

BOOL CPaginaDocumentosAmostra::OnInitDialog()
{
  // The base call attaches both edits through DoDataExchange; the masks can be set only after it.
  CDialog::OnInitDialog();
  m_cpf.SetMascara("111.111.111-11", CQVEditMascara::VERIFICA_CPF);
  m_cnpj.SetMascara("11.111.111/1111-11", CQVEditMascara::VERIFICA_CNPJ);
  return TRUE;
}

BEGIN_MESSAGE_MAP(CDlgAmostraControles, CDialog)
  ON_BN_CLICKED(IDC_IMPRIMIR, OnImprimir)
END_MESSAGE_MAP()

CDlgAmostraControles::CDlgAmostraControles(const char* empresa, WORD usuario, LONG sessao, CWnd* pai)
    : CDialog(IDD, pai), m_empresa(empresa), m_usuario(usuario), m_sessao(sessao)
{
  // Done at construction, before DoModal creates the controls from the template.
  InicializaFerulon();
}

void CDlgAmostraControles::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_VALOR, m_valor);
  DDX_Control(pDX, IDC_PERCENTUAL, m_percentual);
  DDX_Control(pDX, IDC_SALDO, m_saldo);
  DDX_Control(pDX, IDC_DATA, m_data);
  DDX_Control(pDX, IDC_MES_ANO, m_mesAno);
  DDX_Control(pDX, IDC_ARQUIVO, m_arquivo);
  DDX_Control(pDX, IDC_BANCO, m_banco);
  DDX_Control(pDX, IDC_FILIAL, m_filial);
  DDX_Control(pDX, IDC_TIPO, m_tipo);
  DDX_Control(pDX, IDC_PASTAS, m_pastas);
  DDX_Control(pDX, IDC_LISTA, m_lista);
  DDX_Control(pDX, IDC_ARVORE, m_arvore);
}

BOOL CDlgAmostraControles::OnInitDialog()
{
  CDialog::OnInitDialog();
  m_valor.SetInteiros(10);
  m_valor.SetDecimais(2);
  m_valor.SetPodeNegativo(TRUE);
  m_percentual.SetDecimais(2);
  m_percentual.SetModo(1, TRUE, FALSE);
  m_percentual.SetOpcao(TRUE, FALSE, FALSE);
  m_saldo.SetDecimais(2);
  // CY counts ten-thousandths, so 12,345,600 is 1234.56, which fits the two decimals set just
  // above.
  m_saldo = CyDe(12'345'600);
  m_mesAno.SetTipoData(CQVEditData::TIPO_MES_ANO);
  m_arquivo.SetTipo(CQVArquivoEdit::TIPO_ARQUIVO);
  m_arquivo.SetFiltro("Texto (*.txt)|*.txt||");
  m_banco.Inicializa(m_empresa, m_usuario, m_sessao);
  m_banco.SetStatic(IDC_NOME_BANCO);
  m_filial.Inicializa(m_empresa, m_usuario, m_sessao);
  // The company, user and session are handed over before the branch edit creates its server.
  m_filial.CriaServidor();
  m_filial.SetStatic(IDC_NOME_FILIAL);
  IncluiPaginas();
  PreencheLista();
  PreencheArvore();
  // The grid is not part of DoDataExchange, so it is attached here, before Initialize works on it.
  m_grade.SubclassDlgItem(IDC_GRADE, this);
  m_grade.Initialize();
  m_dicas.Create(this);
  m_dicas.AddTool(&m_saldo, "Saldo calculado: somente leitura");
  m_dicas.Activate(TRUE);
  return TRUE;
}

BOOL CDlgAmostraControles::PreTranslateMessage(MSG* msg)
{
  // A tooltip needs to see the mouse messages meant for the controls to know when to appear, so
  // they are relayed before the normal handling.
  m_dicas.RelayEvent(msg);
  return CDialog::PreTranslateMessage(msg);
}

void CDlgAmostraControles::IncluiPaginas()
{
  m_pastas.SetPosicaoPastas(PAGINAS_ESQUERDA, PAGINAS_TOPO);
  // Both pages are children of the tab control, which must therefore already be attached. The
  // position is set first, and the pages are created before they are handed over as tabs.
  m_documentos.Create(IDD_PAGINA_DOCUMENTOS, &m_pastas);
  m_observacao.Create(IDD_PAGINA_OBSERVACAO, &m_pastas);
  m_pastas.IncluiPasta(&m_documentos, "Documentos", 0);
  m_pastas.IncluiPasta(&m_observacao, "Observação", 1);
  m_pastas.SelecionaPasta(0);
}

void CDlgAmostraControles::PreencheLista()
{
  // Images are 12 pixels wide and white is the mask colour. The image list is a member because the
  // list view goes on using it after this method returns.
  m_situacoes.Create(IDB_SITUACOES, 12, 1, RGB(255, 255, 255));
  m_lista.SetImageList(&m_situacoes, LVSIL_SMALL);
  // Combining with the current styles keeps those already set.
  m_lista.SetExtendedStyle(m_lista.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
  m_lista.InsertColumn(0, "Documento", LVCFMT_LEFT, 90);
  m_lista.InsertColumn(1, "Situação", LVCFMT_LEFT, 80);
  constexpr struct {
    const char* documento;
    int imagem;  // 0 paid, 1 open
  } TITULOS[] = {{"NF 001234-1", 0}, {"NF 001235-1", 1}, {"DUP 0077-3", 1}, {"REC 4410", 0}};
  for (const auto& titulo : TITULOS) {
    // The index returned is the one the row really got, so the second column is written to the
    // same row. "NF 001234-1" has image 0 and reads "Pago"; "NF 001235-1" has image 1 and reads
    // "Em aberto".
    const int item = m_lista.InsertItem(m_lista.GetItemCount(), titulo.documento, titulo.imagem);
    m_lista.SetItemText(item, 1, titulo.imagem == 0 ? "Pago" : "Em aberto");
  }
}

void CDlgAmostraControles::PreencheArvore()
{
  const HTREEITEM raiz = m_arvore.InsertItem("Contas");
  const HTREEITEM ativo = m_arvore.InsertItem("Ativo", raiz);
  for (const char* conta : {"Caixa", "Bancos"}) m_arvore.InsertItem(conta, ativo);
  const HTREEITEM passivo = m_arvore.InsertItem("Passivo", raiz);
  m_arvore.InsertItem("Fornecedores", passivo);
  // Expanded last, since an item without children has nothing to expand.
  for (const HTREEITEM item : {raiz, ativo, passivo}) m_arvore.Expand(item, TVE_EXPAND);
}

void CDlgAmostraControles::OnImprimir()
{
  CMapStringToString cabecalhos;
  cabecalhos.SetAt(CABECALHO_RAZAO_SOCIAL, m_empresa);
  cabecalhos.SetAt(CABECALHO_TITULO, "Amostra de controles - Títulos");
  const BOOL impressa = m_grade.Imprimir(cabecalhos);
  SetDlgItemText(IDC_IMPRESSAO, impressa ? "Grade entregue ao visualizador." : "A grade não foi impressa.");
}
