// Property sheets: pages in tabs, made when first shown, asked before the
// user leaves them, and told how the sheet closes; driven by a scripted user.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>

#include "mfc/CButton.h"
#include "mfc/CDataExchange.h"
#include "mfc/CPropertySheet.h"
#include "mfc/CTreeCtrl.h"
#include "mfc/RoteiroUsuario.h"

namespace {

// Runs property sheets modally under a scripted user and compares what the pages were told with
// what the user did. The page classes count the sheet's calls and exchange a check box or a tree
// control with their window, and the tests read those counters after DoModal returns, when the
// page objects still exist but their windows do not. Scripts and answers have to be queued before
// DoModal, because it blocks until the sheet closes. One test walks through the tabs step by step;
// the other lets a queued answer, or the lack of one, close the sheet.
constexpr UINT IDD_LANCAMENTO = 1532;
constexpr UINT IDD_TESOURARIA = 147;
constexpr UINT ID_ORIGEM = 2214;
constexpr UINT ID_CONFIRMA = 2409;
constexpr UINT ID_SALDO = 1134;
constexpr UINT IDD_ARVORE = 2054;
constexpr UINT ID_LEGENDA_ARVORE = 2055;
constexpr UINT ID_EXEMPLO = 2065;

const TabelaRecursos& Recursos()
{
  constexpr DWORD marca = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  // A page's template caption becomes its tab title unless the page sets a title of its own.
  static const TabelaRecursos tabela{
      "Calvimo.dll",
      {ModeloDialogo{IDD_LANCAMENTO, "Lançamento", 0, 0, 180, 60, WS_CHILD | WS_CAPTION, 0, "MS Shell Dlg", 8,
                     {{ID_ORIGEM, "Button", "Desabilitar pasta Origem", 7, 7, 150, 10, marca},
                      {ID_CONFIRMA, "Button", "Pedir confirmação de alteração", 7, 21, 150, 10, marca}}},
       ModeloDialogo{IDD_TESOURARIA, "Tesouraria", 0, 0, 160, 80, WS_CHILD | WS_CAPTION, 0, "MS Shell Dlg", 8,
                     {{ID_SALDO, "Button", "Verificar saldo negativo na inclusão", 7, 7, 150, 10, marca}}},
       ModeloDialogo{IDD_ARVORE, "Árvore", 0, 0, 180, 90, WS_CHILD | WS_CAPTION, 0, "MS Shell Dlg", 8,
                     {{ID_LEGENDA_ARVORE, "Static", "Opções de visualização da pasta Conta:", 7, 7, 160, 8, WS_VISIBLE},
                      {ID_EXEMPLO, "SysTreeView32", "", 7, 20, 160, 60, WS_VISIBLE | WS_BORDER}}}},
      {},
      {},
      {}};
  return tabela;
}

// A page that counts what the sheet tells it and keeps one check box.
class CPaginaTeste : public CPropertyPage {
public:
  // The second id picks the check box tied to m_marca, so one class serves both templates.
  CPaginaTeste(UINT idModelo, UINT idMarca) : CPropertyPage(idModelo), m_idMarca(idMarca) {}
  // Written from the check box only when the exchange runs in the saving direction, so a click
  // alone does not change it.
  int m_marca = 0;
  bool m_exigeConfirma = false;  // refuses to be left without 2409 checked
  int m_ativacoes = 0;
  int m_aplicacoes = 0;
  int m_cancelamentos = 0;

  BOOL OnSetActive() override
  {
    ++m_ativacoes;
    return CPropertyPage::OnSetActive();
  }
  BOOL OnKillActive() override
  {
    // Returning FALSE keeps the sheet on this page. The test comes before the base call, which is
    // what takes the values, so a refused exit leaves m_marca as it was. Set the flag only for a
    // page whose template has ID_CONFIRMA.
    if (m_exigeConfirma && IsDlgButtonChecked(ID_CONFIRMA) != BST_CHECKED) return FALSE;
    return CPropertyPage::OnKillActive();
  }
  // Only counts. The values were already taken when the page was asked to give up its activation.
  void OnOK() override { ++m_aplicacoes; }
  void OnCancel() override { ++m_cancelamentos; }

protected:
  // Used in both directions: it fills the check box when the page opens and reads it back when the
  // page is left.
  void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, static_cast<int>(m_idMarca), m_marca); }

private:
  UINT m_idMarca;
};

// The tree page: its example tree filled when it opens.
class CPaginaArvore : public CPropertyPage {
public:
  CPaginaArvore() : CPropertyPage(IDD_ARVORE) {}
  // Has no window until DDX_Control attaches it during the first data exchange.
  CTreeCtrl m_exemplo;
  int m_aplicacoes = 0;
  int m_cancelamentos = 0;

  BOOL OnInitDialog() override
  {
    // Must come first: the base call runs the data exchange that attaches m_exemplo, and the
    // insertions below need its window.
    CPropertyPage::OnInitDialog();
    const HTREEITEM raiz = m_exemplo.InsertItem("Itens");
    for (const char* item : {"JKL", "GHI", "DEF", "ABC"}) m_exemplo.InsertItem(item, raiz);
    // Comes after the insertions, since an item without children has nothing to expand.
    m_exemplo.Expand(raiz, TVE_EXPAND);
    return TRUE;
  }
  void OnOK() override { ++m_aplicacoes; }
  void OnCancel() override { ++m_cancelamentos; }

protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, static_cast<int>(ID_EXEMPLO), m_exemplo); }
};

std::vector<CString> Abas(CPropertySheet& folha)
{
  std::vector<CString> titulos;
  // Reads the tab control and not the pages, so a page whose window has not been made yet is
  // listed too.
  for (int i = 0; i < folha.GetTabControl()->GetItemCount(); ++i) titulos.push_back(folha.GetTabControl()->GetItemText(i));
  return titulos;
}

TEST(FolhaTest, PaginasNasAbasSaoFeitasAoAparecerEPodemRecusarASaida)
{
  RecursosDoModulo recursos(Recursos());
  RoteiroUsuario usuario;
  CPaginaTeste lancamento(IDD_LANCAMENTO, ID_ORIGEM);
  CPaginaTeste tesouraria(IDD_TESOURARIA, ID_SALDO);
  lancamento.m_exigeConfirma = true;
  // pszTitle counts only with this flag; the tab then reads "Caixa" in place of the template's
  // "Tesouraria".
  tesouraria.m_psp.dwFlags |= PSP_USETITLE;
  tesouraria.m_psp.pszTitle = "Caixa";
  CPropertySheet folha("Preferências");
  folha.m_psh.dwFlags |= PSH_NOAPPLYNOW;
  folha.AddPage(&lancamento);
  folha.AddPage(&tesouraria);
  // Nothing here runs until DoModal below. The lambdas hold references to the pages and the sheet,
  // which live to the end of the test.
  usuario.AoAbrir(IDD_FOLHA_PROPRIEDADES)
      .Executa([&](CWnd& d) {
        CString texto;
        d.GetWindowText(texto);
        EXPECT_EQ(texto, "Preferências");
        EXPECT_EQ(Abas(folha), (std::vector<CString>{"Lançamento", "Caixa"}));
        d.GetDlgItemText(IDCANCEL, texto);
        EXPECT_EQ(texto, "Cancelar");
        EXPECT_EQ(d.GetDlgItem(static_cast<int>(ID_APPLY_NOW)), nullptr) << "no Apply button";
        EXPECT_EQ(tesouraria.m_hWnd, nullptr) << "a page is made when first shown";
        EXPECT_EQ(CWnd::GetFocus(), lancamento.GetDlgItem(ID_ORIGEM)) << "the focus starts on the page";
        EXPECT_EQ(lancamento.m_ativacoes, 1);
      })
      .Clica(ID_ORIGEM)
      .Escolhe(AFX_IDC_TAB_CONTROL, 1)
      .Executa([&](CWnd&) {
        // The first try to change tabs comes before ID_CONFIRMA is clicked, so OnKillActive
        // returns FALSE and both the page index and the selected tab stay at 0.
        EXPECT_EQ(folha.GetActiveIndex(), 0) << "the page refused to be left";
        EXPECT_EQ(folha.GetTabControl()->GetCurSel(), 0);
      })
      .Clica(ID_CONFIRMA)
      .Escolhe(AFX_IDC_TAB_CONTROL, 1)
      .Executa([&](CWnd&) {
        EXPECT_EQ(folha.GetActivePage(), &tesouraria);
        EXPECT_TRUE(tesouraria.IsWindowVisible());
        EXPECT_FALSE(lancamento.IsWindowVisible());
        // ID_ORIGEM was clicked before the first, refused try; its value arrives only with the
        // exit that succeeds.
        EXPECT_EQ(lancamento.m_marca, 1) << "leaving a page takes its values";
      })
      .Clica(ID_SALDO)
      .Tecla(VK_TAB)
      .Executa([&](CWnd& d) { EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDOK)) << "from the page's last control to OK"; })
      .Tecla(VK_TAB, true)
      .Tecla(VK_TAB, true)
      .Executa([&](CWnd& d) { EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(static_cast<int>(AFX_IDC_TAB_CONTROL))); })
      .Tecla(VK_TAB)
      .Executa([&](CWnd&) { EXPECT_EQ(CWnd::GetFocus(), tesouraria.GetDlgItem(ID_SALDO)) << "then into the page"; })
      .Tecla(VK_RETURN);
  EXPECT_EQ(folha.DoModal(), IDOK);
  EXPECT_EQ(usuario.Falhas(), std::vector<std::string>{});
  EXPECT_EQ(tesouraria.m_marca, 1) << "OK takes the shown page's values";
  // Both pages were shown, so each is told once, although only the second is in front when OK is
  // pressed.
  EXPECT_EQ(lancamento.m_aplicacoes, 1);
  EXPECT_EQ(tesouraria.m_aplicacoes, 1);
  EXPECT_EQ(lancamento.m_hWnd, nullptr);

  // Again, opening on the second page, and cancelled: the first is never made.
  CPaginaTeste outraLancamento(IDD_LANCAMENTO, ID_ORIGEM);
  CPaginaTeste outraTesouraria(IDD_TESOURARIA, ID_SALDO);
  // The last argument is the zero-based index of the page to open on, here the second.
  CPropertySheet outra("Preferências", nullptr, 1);
  outra.AddPage(&outraLancamento);
  outra.AddPage(&outraTesouraria);
  usuario.AoAbrir(IDD_FOLHA_PROPRIEDADES)
      .Executa([&](CWnd& d) {
        CString texto;
        d.GetDlgItemText(static_cast<int>(ID_APPLY_NOW), texto);
        EXPECT_EQ(texto, "Aplicar");
        // Apply is present this time because PSH_NOAPPLYNOW is not set. It starts disabled and
        // becomes available when a page reports a change through SetModified.
        EXPECT_FALSE(d.GetDlgItem(static_cast<int>(ID_APPLY_NOW))->IsWindowEnabled());
        outraTesouraria.SetModified();
        EXPECT_TRUE(d.GetDlgItem(static_cast<int>(ID_APPLY_NOW))->IsWindowEnabled());
      })
      .Clica(ID_SALDO)
      .Tecla(VK_ESCAPE);
  EXPECT_EQ(outra.DoModal(), IDCANCEL);
  EXPECT_EQ(usuario.Falhas(), std::vector<std::string>{});
  // Never shown, so it gets neither an activation nor a cancel; the page that was shown gets
  // exactly one cancel.
  EXPECT_EQ(outraLancamento.m_ativacoes, 0);
  EXPECT_EQ(outraLancamento.m_cancelamentos, 0);
  EXPECT_EQ(outraTesouraria.m_cancelamentos, 1);
  EXPECT_EQ(outraTesouraria.m_aplicacoes, 0);
  EXPECT_EQ(outraTesouraria.m_marca, 0) << "Cancel takes no values";
}

// A sheet without a script of its own is closed by the answer queued for it;
// with none queued the test fails with what the sheet showed.
TEST(FolhaTest, FolhaSemRoteiroFechaPelaRespostaDaFila)
{
  RecursosDoModulo recursos(Recursos());
  const char* const mostrada =
      "property sheet \"Tesouraria|Árvore\" captioned \"Preferências\" (page \"Árvore\" shown, buttons OK|Cancelar)";
  struct Caso {
    // No value means that nothing is queued for the sheet.
    std::optional<int> resposta;
    INT_PTR resultado;
    int aplicacoes;
    int cancelamentos;
  };
  // The third row expects the same outcome as a cancel: IDCANCEL, no OnOK and one OnCancel on the
  // shown page.
  const Caso casos[] = {{IDOK, IDOK, 1, 0}, {IDCANCEL, IDCANCEL, 0, 1}, {std::nullopt, IDCANCEL, 0, 1}};
  for (const Caso& caso : casos) {
    RoteiroUsuario usuario;
    CPaginaTeste tesouraria(IDD_TESOURARIA, ID_SALDO);
    CPaginaArvore arvore;
    CPropertySheet folha("Preferências", nullptr, 1);
    folha.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    folha.AddPage(&tesouraria);
    folha.AddPage(&arvore);
    INT_PTR resultado = 0;
    // Keeps DoModal's result in a variable, so both branches can open the sheet the same way and
    // compare the result afterwards.
    const auto abre = [&] { resultado = folha.DoModal(); };
    if (caso.resposta) {
      usuario.RespondeFolhas(*caso.resposta);
      abre();
      EXPECT_EQ(usuario.Falhas(), std::vector<std::string>{});
    } else {
      // Expects exactly one non-fatal failure containing this text and absorbs it, so the
      // surrounding test still passes.
      EXPECT_NONFATAL_FAILURE(abre(), std::string(mostrada) + " shown with no answer queued");
    }
    EXPECT_EQ(resultado, caso.resultado);
    // Fatal because the lines below index the first entry. The question is recorded whether or not
    // it had an answer.
    ASSERT_EQ(usuario.Perguntas().size(), 1u);
    EXPECT_EQ(usuario.Perguntas()[0].tipo, TipoPergunta::Folhas);
    EXPECT_EQ(usuario.Perguntas()[0].texto, "Tesouraria|Árvore");
    EXPECT_EQ(usuario.Perguntas()[0].titulo, "Preferências");
    EXPECT_EQ(usuario.Perguntas()[0].detalhe, "page \"Árvore\" shown, buttons OK|Cancelar");
    EXPECT_EQ(arvore.m_aplicacoes, caso.aplicacoes);
    EXPECT_EQ(arvore.m_cancelamentos, caso.cancelamentos);
    // The sheet opens on index 1 and closes there, so the first page's two counters must both be
    // zero.
    EXPECT_EQ(tesouraria.m_aplicacoes + tesouraria.m_cancelamentos, 0) << "the page never shown is never told";
  }
}

}  // namespace
