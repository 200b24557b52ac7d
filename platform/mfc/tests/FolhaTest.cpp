// Property sheets: pages in tabs, made when first shown, asked before the
// user leaves them, and told how the sheet closes; driven by a scripted user.
#include <gtest/gtest.h>

#include "mfc/CButton.h"
#include "mfc/CDataExchange.h"
#include "mfc/CPropertySheet.h"
#include "mfc/RoteiroUsuario.h"

namespace {

constexpr UINT IDD_LANCAMENTO = 1532;
constexpr UINT IDD_TESOURARIA = 147;
constexpr UINT ID_ORIGEM = 2214;
constexpr UINT ID_CONFIRMA = 2409;
constexpr UINT ID_SALDO = 1134;

const TabelaRecursos& Recursos()
{
  constexpr DWORD marca = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  static const TabelaRecursos tabela{
      "Calvimo.dll",
      {ModeloDialogo{IDD_LANCAMENTO, "Lançamento", 0, 0, 180, 60, WS_CHILD | WS_CAPTION, 0, "MS Shell Dlg", 8,
                     {{ID_ORIGEM, "Button", "Desabilitar pasta Origem", 7, 7, 150, 10, marca},
                      {ID_CONFIRMA, "Button", "Pedir confirmação de alteração", 7, 21, 150, 10, marca}}},
       ModeloDialogo{IDD_TESOURARIA, "Tesouraria", 0, 0, 160, 80, WS_CHILD | WS_CAPTION, 0, "MS Shell Dlg", 8,
                     {{ID_SALDO, "Button", "Verificar saldo negativo na inclusão", 7, 7, 150, 10, marca}}}},
      {},
      {},
      {}};
  return tabela;
}

// A page that counts what the sheet tells it and keeps one check box.
class CPaginaTeste : public CPropertyPage {
public:
  CPaginaTeste(UINT idModelo, UINT idMarca) : CPropertyPage(idModelo), m_idMarca(idMarca) {}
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
    if (m_exigeConfirma && IsDlgButtonChecked(ID_CONFIRMA) != BST_CHECKED) return FALSE;
    return CPropertyPage::OnKillActive();
  }
  void OnOK() override { ++m_aplicacoes; }
  void OnCancel() override { ++m_cancelamentos; }

protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, static_cast<int>(m_idMarca), m_marca); }

private:
  UINT m_idMarca;
};

std::vector<CString> Abas(CPropertySheet& folha)
{
  std::vector<CString> titulos;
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
  tesouraria.m_psp.dwFlags |= PSP_USETITLE;
  tesouraria.m_psp.pszTitle = "Caixa";
  CPropertySheet folha("Preferências");
  folha.m_psh.dwFlags |= PSH_NOAPPLYNOW;
  folha.AddPage(&lancamento);
  folha.AddPage(&tesouraria);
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
        EXPECT_EQ(folha.GetActiveIndex(), 0) << "the page refused to be left";
        EXPECT_EQ(folha.GetTabControl()->GetCurSel(), 0);
      })
      .Clica(ID_CONFIRMA)
      .Escolhe(AFX_IDC_TAB_CONTROL, 1)
      .Executa([&](CWnd&) {
        EXPECT_EQ(folha.GetActivePage(), &tesouraria);
        EXPECT_TRUE(tesouraria.IsWindowVisible());
        EXPECT_FALSE(lancamento.IsWindowVisible());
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
  EXPECT_EQ(lancamento.m_aplicacoes, 1);
  EXPECT_EQ(tesouraria.m_aplicacoes, 1);
  EXPECT_EQ(lancamento.m_hWnd, nullptr);

  // Again, opening on the second page, and cancelled: the first is never made.
  CPaginaTeste outraLancamento(IDD_LANCAMENTO, ID_ORIGEM);
  CPaginaTeste outraTesouraria(IDD_TESOURARIA, ID_SALDO);
  CPropertySheet outra("Preferências", nullptr, 1);
  outra.AddPage(&outraLancamento);
  outra.AddPage(&outraTesouraria);
  usuario.AoAbrir(IDD_FOLHA_PROPRIEDADES)
      .Executa([&](CWnd& d) {
        CString texto;
        d.GetDlgItemText(static_cast<int>(ID_APPLY_NOW), texto);
        EXPECT_EQ(texto, "Aplicar");
        EXPECT_FALSE(d.GetDlgItem(static_cast<int>(ID_APPLY_NOW))->IsWindowEnabled());
        outraTesouraria.SetModified();
        EXPECT_TRUE(d.GetDlgItem(static_cast<int>(ID_APPLY_NOW))->IsWindowEnabled());
      })
      .Clica(ID_SALDO)
      .Tecla(VK_ESCAPE);
  EXPECT_EQ(outra.DoModal(), IDCANCEL);
  EXPECT_EQ(usuario.Falhas(), std::vector<std::string>{});
  EXPECT_EQ(outraLancamento.m_ativacoes, 0);
  EXPECT_EQ(outraLancamento.m_cancelamentos, 0);
  EXPECT_EQ(outraTesouraria.m_cancelamentos, 1);
  EXPECT_EQ(outraTesouraria.m_aplicacoes, 0);
  EXPECT_EQ(outraTesouraria.m_marca, 0) << "Cancel takes no values";
}

}  // namespace
