// Tooltips: the tip of each tool, and the tip a relayed mouse move shows
// in a dialog.
#include <gtest/gtest.h>

#include "mfc/CDialog.h"
#include "mfc/CToolTipCtrl.h"
#include "mfc/RoteiroUsuario.h"

namespace {

constexpr UINT IDD_DICAS = 1555;
constexpr UINT ID_LIMITE = 2413;
constexpr UINT ID_PERCENTUAL = 2418;
constexpr UINT ID_ROTULO = 2412;
constexpr UINT IDS_PERCENTUAL = 6101;

const TabelaRecursos& Recursos()
{
  static const TabelaRecursos tabela{
      "teste.dll",
      {ModeloDialogo{IDD_DICAS, "Retenção de INSS", 0, 0, 200, 80, WS_POPUP | WS_CAPTION, 0, "MS Shell Dlg", 8,
                     {{ID_ROTULO, "Static", "Mês:", 7, 7, 40, 8, WS_VISIBLE},
                      {ID_LIMITE, "Edit", "", 60, 5, 60, 12, WS_VISIBLE | WS_TABSTOP | ES_RIGHT},
                      {ID_PERCENTUAL, "Edit", "", 60, 21, 60, 12, WS_VISIBLE | WS_TABSTOP | ES_RIGHT},
                      {IDOK, "Button", "OK", 140, 60, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON}}}},
      {},
      {},
      {{IDS_PERCENTUAL, "Percentual de retenção do fornecedor"}}};
  return tabela;
}

// A dialog with tips on its two edits and none on the label. Mouse messages reach the tip control
// through the relay in PreTranslateMessage.
class CDlgDicas : public CDialog {
public:
  CDlgDicas() : CDialog(IDD_DICAS) {}
  CToolTipCtrl m_dicas;

  BOOL OnInitDialog() override
  {
    CDialog::OnInitDialog();
    // Create needs the dialog's window, and AddTool the windows of the controls, so the tips are
    // set up here and not in the constructor.
    m_dicas.Create(this);
    m_dicas.AddTool(GetDlgItem(ID_LIMITE), "1.000,00");
    // This text comes from the string table by its id; the tool above is given its text directly.
    m_dicas.AddTool(GetDlgItem(ID_PERCENTUAL), IDS_PERCENTUAL);
    m_dicas.Activate(TRUE);
    return TRUE;
  }
  BOOL PreTranslateMessage(MSG* msg) override
  {
    // Relayed first, because the base class may handle the message and end its path there. The
    // base class's result is returned unchanged, so the relay itself takes no message away.
    m_dicas.RelayEvent(msg);
    return CDialog::PreTranslateMessage(msg);
  }
};

// The steps are queued first and run inside DoModal, so their checks see the live dialog; dlg is
// captured by reference and outlives them.
TEST(DicasTest, OMouseSobreUmaFerramentaMostraADicaQueUmCliqueEsconde)
{
  RecursosDoModulo recursos(Recursos());
  RoteiroUsuario usuario;
  CDlgDicas dlg;
  usuario.AoAbrir(IDD_DICAS)
      .Executa([&](CWnd& d) {
        EXPECT_EQ(dlg.m_dicas.GetToolCount(), 2);
        CString texto;
        dlg.m_dicas.GetText(texto, d.GetDlgItem(ID_PERCENTUAL));
        EXPECT_EQ(texto, "Percentual de retenção do fornecedor") << "from the string table";
        dlg.m_dicas.GetText(texto, d.GetDlgItem(ID_LIMITE));
        EXPECT_EQ(texto, "1.000,00");
        // Replaces the text from the string table; the same %s text is expected again when the
        // mouse passes over this tool.
        dlg.m_dicas.UpdateTipText("%s - %s", d.GetDlgItem(ID_PERCENTUAL));
        dlg.m_dicas.GetText(texto, d.GetDlgItem(ID_PERCENTUAL));
        EXPECT_EQ(texto, "%s - %s") << "texts are kept as given";
        // texto still holds the previous tip, so the empty result shows that GetText clears it for
        // a window without a tool.
        dlg.m_dicas.GetText(texto, d.GetDlgItem(ID_ROTULO));
        EXPECT_EQ(texto, "") << "no such tool";
        EXPECT_EQ(dlg.m_dicas.TextoMostrado(), "");
      })
      .PassaOMouse(ID_LIMITE)
      .Executa([&](CWnd& d) {
        EXPECT_EQ(dlg.m_dicas.TextoMostrado(), "1.000,00");
        // Below the tool, inside the dialog.
        CRect dica;
        dlg.m_dicas.GetWindowRect(&dica);
        CRect ferramenta;
        d.GetDlgItem(ID_LIMITE)->GetWindowRect(&ferramenta);
        EXPECT_EQ(dica.left, ferramenta.left);
        EXPECT_GT(dica.top, ferramenta.bottom);
        dlg.m_dicas.UpdateTipText("2.000,00", d.GetDlgItem(ID_LIMITE));
        EXPECT_EQ(dlg.m_dicas.TextoMostrado(), "2.000,00") << "a shown tip follows its text";
      })
      .PassaOMouse(ID_ROTULO)
      .Executa([&](CWnd&) { EXPECT_EQ(dlg.m_dicas.TextoMostrado(), "") << "not over a tool"; })
      .PassaOMouse(ID_PERCENTUAL)
      .Executa([&](CWnd&) { EXPECT_EQ(dlg.m_dicas.TextoMostrado(), "%s - %s"); })
      .Clica(ID_PERCENTUAL)
      .Executa([&](CWnd&) {
        EXPECT_EQ(dlg.m_dicas.TextoMostrado(), "") << "a click hides it";
        // ID_LIMITE still has its text "2.000,00", so the empty tip in the next check comes from
        // being inactive.
        dlg.m_dicas.Activate(FALSE);
      })
      .PassaOMouse(ID_LIMITE)
      .Executa([&](CWnd&) { EXPECT_EQ(dlg.m_dicas.TextoMostrado(), "") << "inactive"; })
      .Clica(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(usuario.Falhas(), std::vector<std::string>{});
}

}  // namespace
