/*
 * Lets the user choose how the tree is sorted and labelled, and shows the result on a small
 * sample. LeDe turns the record's bytes into members, and GravaEm turns them back. Every click on
 * an option runs AtualizaOpcoes, which reads the controls, refuses a choice that shows nothing and
 * has MontaExemplo rebuild the sample. m_anteriores holds the last accepted choice, the one
 * restored after a refusal.
 */
#include "ui/treasury/DlgPPTreeCFRT.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "mfc/CButton.h"
#include "mfc/CDataExchange.h"
#include "ui/treasury/CZRPreferencias.h"
#include "win32/MessageBox.h"

namespace {

struct Amostra {
  int codigo;
  const char* classificacao;
  const char* nome;
};

// The example's entries, in the order "Nenhuma" keeps.
constexpr Amostra AMOSTRAS[] = {{1, "1.03", "JKL"}, {3, "1.04", "GHI"}, {4, "1.01", "DEF"}, {2, "1.02", "ABC"}};

// Strict "comes before" test for one order. With ORDEM_NENHUMA it is false for every pair, so all
// entries count as equal and a stable sort leaves them where they are.
bool Antes(const Amostra& a, const Amostra& b, int ordem)
{
  switch (ordem) {
    case ORDEM_CODIGO: return a.codigo < b.codigo;
    case ORDEM_CLASSIFICACAO: return std::strcmp(a.classificacao, b.classificacao) < 0;
    case ORDEM_NOME: return std::strcmp(a.nome, b.nome) < 0;
    default: return false;
  }
}

void Marca(CWnd& pagina, UINT id, int marcado) { static_cast<CButton*>(pagina.GetDlgItem(static_cast<int>(id)))->SetCheck(marcado); }

}  // namespace

// One handler serves the whole id range 2056 to 2064: the orders, the two directions and the three
// parts. A new option must get an id inside the range to redraw the example.
BEGIN_MESSAGE_MAP(CDlgPPTreeCFRT, CPaginaPreferencias)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_ORDEM_CODIGO, IDC_MOSTRA_NOME, AtualizaOpcoes)
END_MESSAGE_MAP()

CDlgPPTreeCFRT::CDlgPPTreeCFRT(UINT tipo) : CPaginaPreferencias(IDD, "Árvore"), m_tipo(tipo) {}

// Both receivables kinds say "Sacado"; any kind not tested here falls through to "Cedente".
const char* CDlgPPTreeCFRT::Palavra() const
{
  if (m_tipo == CZRPreferencias::TIPO_TESOURARIA) return "Conta";
  if (m_tipo == CZRPreferencias::TIPO_LANCAMENTO_RECEBER || m_tipo == CZRPreferencias::TIPO_BAIXA_RECEBER) return "Sacado";
  return "Cedente";
}

void CDlgPPTreeCFRT::LeDe(const REG_ZR_PREFERENCIAS& registro)
{
  // A byte above ORDEM_NENHUMA matches no radio button, so it is read as the order by name.
  m_ordem = registro.cOrdemArvore <= ORDEM_NENHUMA ? registro.cOrdemArvore : ORDEM_NOME;
  // Only 'D' means descending; any other byte, zero included, is read as ascending.
  m_sentido = registro.cSentidoArvore == 'D' ? 1 : 0;
  m_visiveis = {MarcadoSe(registro.cMostraCodigo), MarcadoSe(registro.cMostraClassificacao), MarcadoSe(registro.cMostraNome)};
  m_anteriores = m_visiveis;
}

void CDlgPPTreeCFRT::GravaEm(REG_ZR_PREFERENCIAS& registro) const
{
  registro.cOrdemArvore = static_cast<BYTE>(m_ordem);
  registro.cSentidoArvore = m_sentido == 1 ? 'D' : 'A';
  registro.cMostraCodigo = SimNao(m_visiveis.codigo != 0);
  registro.cMostraClassificacao = SimNao(m_visiveis.classificacao != 0);
  registro.cMostraNome = SimNao(m_visiveis.nome != 0);
}

void CDlgPPTreeCFRT::DoDataExchange(CDataExchange* pDX)
{
  CPaginaPreferencias::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_EXEMPLO, m_exemplo);
  DDX_Radio(pDX, IDC_ORDEM_CODIGO, m_ordem);
  DDX_Radio(pDX, IDC_CRESCENTE, m_sentido);
  DDX_Check(pDX, IDC_MOSTRA_CODIGO, m_visiveis.codigo);
  DDX_Check(pDX, IDC_MOSTRA_CLASSIFICACAO, m_visiveis.classificacao);
  DDX_Check(pDX, IDC_MOSTRA_NOME, m_visiveis.nome);
}

BOOL CDlgPPTreeCFRT::OnInitDialog()
{
  CPaginaPreferencias::OnInitDialog();
  CString legenda;
  legenda.Format("Opções de visualização da pasta %s:", Palavra());
  SetDlgItemText(IDC_LEGENDA, legenda);
  SetDlgItemText(IDC_ORDEM_NOME, Palavra());
  SetDlgItemText(IDC_MOSTRA_NOME, Palavra());
  // The id is ignored, so 0 will do. The call sets the direction buttons and draws the first
  // example from the values just loaded.
  AtualizaOpcoes(0);
  return TRUE;
}

void CDlgPPTreeCFRT::AtualizaOpcoes(UINT)
{
  // Brings the members up to date with the click; all that follows relies on them.
  UpdateData(TRUE);
  GetDlgItem(IDC_CRESCENTE)->EnableWindow(m_ordem != ORDEM_NENHUMA);
  GetDlgItem(IDC_DECRESCENTE)->EnableWindow(m_ordem != ORDEM_NENHUMA);
  // With only the name shown, unticking it gives 0, 0, 0: the warning appears and m_anteriores,
  // still 0, 0, 1, ticks the name again.
  if (m_visiveis.codigo == 0 && m_visiveis.classificacao == 0 && m_visiveis.nome == 0) {
    MessageBoxA(m_hWnd, AVISO_NADA_VISIVEL, TITULO_AVISO, MB_OK | MB_ICONEXCLAMATION);
    m_visiveis = m_anteriores;
    // SetCheck sends no BN_CLICKED, so restoring the boxes does not run this handler again.
    Marca(*this, IDC_MOSTRA_CODIGO, m_visiveis.codigo);
    Marca(*this, IDC_MOSTRA_CLASSIFICACAO, m_visiveis.classificacao);
    Marca(*this, IDC_MOSTRA_NOME, m_visiveis.nome);
  }
  // Saved only after the check above, so a refused choice does not replace the one to go back to.
  m_anteriores = m_visiveis;
  MontaExemplo();
}

void CDlgPPTreeCFRT::MontaExemplo()
{
  std::vector<Amostra> amostras(std::begin(AMOSTRAS), std::end(AMOSTRAS));
  const bool decrescente = m_sentido == 1;
  std::stable_sort(amostras.begin(), amostras.end(), [&](const Amostra& a, const Amostra& b) {
    // Descending swaps the arguments instead of reversing the result, so equal entries keep their
    // order and "Nenhuma" looks the same in both directions. By code, ascending gives 1, 2, 3, 4
    // and descending 4, 3, 2, 1.
    return decrescente ? Antes(b, a, m_ordem) : Antes(a, b, m_ordem);
  });
  m_exemplo.DeleteAllItems();
  const HTREEITEM raiz = m_exemplo.InsertItem("Itens");
  for (const Amostra& amostra : amostras) {
    CString rotulo;
    // Puts two spaces between parts but none before the first: code and name of the first sample
    // give "1  JKL".
    const auto junta = [&rotulo](const CString& parte) { rotulo += rotulo.IsEmpty() ? parte : CString("  ") + parte; };
    if (m_visiveis.codigo != 0) {
      CString codigo;
      codigo.Format("%d", amostra.codigo);
      junta(codigo);
    }
    if (m_visiveis.classificacao != 0) junta(amostra.classificacao);
    if (m_visiveis.nome != 0) junta(amostra.nome);
    m_exemplo.InsertItem(rotulo, raiz);
  }
  // Comes after the insertions because an item without children does not expand.
  m_exemplo.Expand(raiz, TVE_EXPAND);
}
