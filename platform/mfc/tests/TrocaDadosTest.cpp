// Data exchange with a combo and the validation prompts.
#include <gtest/gtest.h>

#include <functional>

#include "mfc/ArvoreJanelas.h"
#include "mfc/CComboBox.h"
#include "mfc/CDataExchange.h"
#include "mfc/CWnd.h"
#include "win32/MessageBox.h"

namespace {

// The test controls share this id, by which the exchange finds them in m_janela, so just one may
// exist at a time.
constexpr UINT ID_CAMPO = 10;

// Each test gets a hidden popup as the parent of its controls. The tests create a control, run one
// exchange against it and destroy it before the next case.
class TrocaDadosTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(m_janela.CreateEx(0, "#32770", "", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 1)); }
  // Adds the items in the order Pagar 0, Receber 1, Ambos 2, the indexes the cases expect. The
  // caller destroys the combo before asking for another.
  CComboBox& Combo(DWORD estilo)
  {
    const HWND combo = CriaJanela("ComboBox", "", WS_CHILD | WS_VISIBLE | estilo, CRect(0, 0, 100, 20), m_janela.m_hWnd, ID_CAMPO);
    CComboBox& c = *static_cast<CComboBox*>(CWnd::FromHandle(combo));
    for (const char* item : {"Pagar", "Receber", "Ambos"}) c.AddString(item);
    return c;
  }
  CWnd m_janela;
  RoteiroMensagens m_caixas;
};

// One value sent to a combo of the given style, with the index and the window text expected
// afterwards.
struct CasoCombo {
  DWORD estilo;
  const char* valor;
  int selecionado;
  const char* texto;
};

TEST_F(TrocaDadosTest, DdxCBStringSelecionaPeloComecoENaoEscreveNumaListaFechada)
{
  const CasoCombo casos[] = {
      {CBS_DROPDOWNLIST, "Rec", 1, "Receber"},
      {CBS_DROPDOWNLIST, "amb", 2, "Ambos"},
      {CBS_DROPDOWNLIST, "Outro", 0, "Pagar"},  // no item begins so: the list keeps its pick
      {CBS_DROPDOWN, "Rec", 1, "Receber"},
      {CBS_DROPDOWN, "Outro", 0, "Outro"},      // the edit part shows the text
  };
  for (const CasoCombo& caso : casos) {
    CComboBox& combo = Combo(caso.estilo);
    // Starting from item 0 makes an unmatched value visible: "Outro" must leave the index at 0 in
    // both styles.
    combo.SetCurSel(0);
    CString valor = caso.valor;
    // FALSE moves data from the variable to the control.
    CDataExchange dx(&m_janela, FALSE);
    DDX_CBString(&dx, ID_CAMPO, valor);
    CString texto;
    combo.GetWindowText(texto);
    EXPECT_EQ(combo.GetCurSel(), caso.selecionado) << caso.valor;
    EXPECT_EQ(texto, caso.texto) << caso.valor;
    combo.DestroyWindow();
  }
}

// The text put in the edit, the exchange to run on it and the prompt it must raise. The function
// lets each case use its own variable type.
struct CasoValidacao {
  const char* texto;
  std::function<void(CDataExchange*)> troca;
  const char* aviso;
};

TEST_F(TrocaDadosTest, OsAvisosDaValidacaoSaoEmPortugues)
{
  const CasoValidacao casos[] = {
      {"abc", [](CDataExchange* dx) { int v = 0; DDX_Text(dx, ID_CAMPO, v); }, "Digite um número inteiro."},
      {"-1", [](CDataExchange* dx) { UINT v = 0; DDX_Text(dx, ID_CAMPO, v); }, "Digite um número inteiro positivo."},
      {"150",
       [](CDataExchange* dx) {
         int v = 0;
         DDX_Text(dx, ID_CAMPO, v);
         DDV_MinMaxInt(dx, v, 0, 100);
       },
       "Digite um número inteiro entre 0 e 100."},
      {"4000000000",
       [](CDataExchange* dx) {
         // 4000000000 is above the int maximum of 2147483647 but fits a UINT, so the conversion
         // passes and the 1 to 999 range check raises the prompt.
         UINT v = 0;
         DDX_Text(dx, ID_CAMPO, v);
         DDV_MinMaxUInt(dx, v, 1, 999);
       },
       "Digite um número inteiro entre 1 e 999."},
      {"texto longo",
       [](CDataExchange* dx) {
         CString v;
         DDX_Text(dx, ID_CAMPO, v);
         DDV_MaxChars(dx, v, 5);
       },
       "Digite no máximo 5 caracteres."},
  };
  for (const CasoValidacao& caso : casos) {
    const HWND campo = CriaJanela("Edit", caso.texto, WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 100, 20), m_janela.m_hWnd, ID_CAMPO);
    // TRUE reads the control into the variable, the direction in which validation takes place.
    CDataExchange dx(&m_janela, TRUE);
    bool falhou = false;
    try {
      caso.troca(&dx);
    } catch (CUserException* e) {
      // MFC throws exceptions by pointer, and the handler that ends one must delete it.
      e->Delete();
      falhou = true;
    }
    EXPECT_TRUE(falhou) << caso.texto;
    // Fatal on purpose: back() on an empty list is undefined.
    ASSERT_FALSE(m_caixas.Mostradas().empty()) << caso.texto;
    EXPECT_EQ(m_caixas.Mostradas().back().texto, caso.aviso) << caso.texto;
    DestroiJanela(campo);
  }
}

}  // namespace
