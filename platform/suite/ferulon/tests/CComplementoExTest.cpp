#include "ferulon/CComplementoEx.h"

#include <gtest/gtest.h>

#include "mfc/CDialog.h"
#include "mfc/CWinThread.h"
#include "mfc/RoteiroUsuario.h"

namespace {

constexpr UINT IDD_COMPLEMENTO = 30910;
constexpr UINT ID_COMPLEMENTO = 1101;
constexpr UINT ID_PROXIMO = 1102;

const TabelaRecursos& Recursos()
{
  constexpr DWORD EDIT = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  static const TabelaRecursos tabela{
      "Teste.dll",
      {{IDD_COMPLEMENTO, "Complemento", 0, 0, 200, 60, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 0, "MS Shell Dlg", 8,
        {
            {ID_COMPLEMENTO, "Edit", "", 7, 7, 180, 12, EDIT},
            {ID_PROXIMO, "Edit", "", 7, 23, 180, 12, EDIT},
            {IDOK, "Button", "OK", 137, 40, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
        }}},
      {},
      {},
      {}};
  return tabela;
}

// A dialog whose complement edit takes the option of Enter as Tab.
class CDlgComplemento : public CDialog {
public:
  explicit CDlgComplemento(bool enterComoTab) : CDialog(IDD_COMPLEMENTO), m_enterComoTab(enterComoTab) {}
  BOOL OnInitDialog() override
  {
    CDialog::OnInitDialog();
    m_complemento.SubclassDlgItem(ID_COMPLEMENTO, this);
    m_complemento.SetComplemento("Pagamento da NF *", "");
    m_complemento.TestarEnter(m_enterComoTab);
    return TRUE;
  }
  CComplementoEx m_complemento;
  bool m_enterComoTab;
};

TEST(CComplementoExTest, EstadoOkQuandoOHistoricoTemValorAPreencher)
{
  const struct {
    const char* historico;
    const char* complemento;
    bool ok;
  } casos[] = {{"Pagamento da NF *", "1234", true}, {"Pagamento da NF *", "", false}, {"Pagamento da NF *", "\r\n", false},
               {"*", "", false},                     {"Tarifa bancária", "", true},   {"*", "Acerto de caixa", true}};
  CWinApp aplicacao{"Teste"};
  const RecursosDoModulo recursos(Recursos());
  for (const auto& caso : casos) {
    CDialog dialogo;
    ASSERT_TRUE(dialogo.Create(IDD_COMPLEMENTO));
    CComplementoEx complemento;
    complemento.SubclassDlgItem(ID_COMPLEMENTO, &dialogo);
    complemento.SetComplemento(caso.historico, caso.complemento);
    EXPECT_EQ(complemento.EstadoOk() != FALSE, caso.ok) << caso.historico << "|" << caso.complemento;
    CString historico, texto;
    complemento.GetComplemento(historico, texto);
    EXPECT_EQ(historico, caso.historico);
    EXPECT_EQ(texto, caso.complemento);
  }
}

TEST(CComplementoExTest, EnterComoTabOuParaODialogo)
{
  CWinApp aplicacao{"Teste"};
  const RecursosDoModulo recursos(Recursos());
  RoteiroUsuario usuario;
  CString complemento;
  UINT focoDepoisDoEnter = 0;
  usuario.AoAbrir(IDD_COMPLEMENTO)
      .Digita("1234")
      .Tecla(VK_RETURN)
      .Executa([&](CWnd&) { focoDepoisDoEnter = static_cast<UINT>(CWnd::GetFocus()->GetDlgCtrlID()); })
      .Clica(IDOK);
  CDlgComplemento comTab(true);
  EXPECT_EQ(comTab.DoModal(), IDOK);
  EXPECT_EQ(focoDepoisDoEnter, ID_PROXIMO);

  usuario.AoAbrir(IDD_COMPLEMENTO).Digita("1234").Tecla(VK_RETURN);
  CDlgComplemento semTab(false);
  EXPECT_EQ(semTab.DoModal(), IDOK);
  EXPECT_TRUE(usuario.Falhas().empty());
}

}  // namespace
