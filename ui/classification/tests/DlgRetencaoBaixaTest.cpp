// The kind-of-withholding dialog (which kinds it offers for a mask and a
// process, what OK and Cancel hand back) and the composition of the
// withholdings at settlement (texts, total, the host's two buttons, what
// OK and Cancel keep, bad input refused).
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "TabelasPublicadas.h"
#include "mfc/CComboBox.h"
#include "ui/classification/DlgComposicaoRetencao.h"
#include "ui/classification/DlgTipoRetencao.h"
#include "ui/classification/TiposRetencao.h"
#include "ui/testes/AmbienteDialogo.h"

namespace {

// The id must belong to a control of the open dialog, because the pointer from GetDlgItem is used
// untested. The buffer takes 159 characters and the terminator; a longer text comes back cut.
std::string Texto(CWnd& dialogo, UINT id)
{
  char texto[160] = {};
  dialogo.GetDlgItem(static_cast<int>(id))->GetWindowText(texto, sizeof texto);
  return texto;
}

// Reads the combo from index 0 upwards, so comparing the result with an expected vector checks the
// order of the kinds as well as their presence.
std::vector<std::string> Itens(CWnd& dialogo)
{
  const auto* lista = static_cast<CComboBox*>(dialogo.GetDlgItem(CDlgTipoRetencao::IDC_TIPOS));
  std::vector<std::string> itens;
  for (int i = 0; i < lista->GetCount(); ++i) {
    CString texto;
    lista->GetLBText(i, texto);
    itens.emplace_back(static_cast<const char*>(texto));
  }
  return itens;
}

class DlgTipoRetencaoTest : public AmbienteDialogo {
protected:
  DlgTipoRetencaoTest() : AmbienteDialogo(OpcoesAmbiente().PastaRetratos(PASTA_GOLDEN)) {}
};

TEST_F(DlgTipoRetencaoTest, OfereceOsTiposAusentes)
{
  // Process 2 with an empty mask offers all seven kinds, while process 0 leaves IRRF out. The
  // third row shows that the PCC bit hides only the combined PIS/COFINS/CSLL entry: the three
  // separate kinds stay on offer. With 0x7F the list is empty.
  const struct {
    WORD processo;
    WORD mascara;
    std::vector<std::string> oferecidos;
  } casos[] = {
      {2, 0, {"IRRF", "ISS", "INSS/FUNRURAL", "PIS/COFINS/CSLL", "PIS", "COFINS", "CSLL"}},
      {0, 0, {"ISS", "INSS/FUNRURAL", "PIS/COFINS/CSLL", "PIS", "COFINS", "CSLL"}},
      {2, MASCARA_IRRF | MASCARA_PCC, {"ISS", "INSS/FUNRURAL", "PIS", "COFINS", "CSLL"}},
      {2, 0x7F, {}},
  };
  for (const auto& caso : casos) {
    CDlgTipoRetencao dlg;
    dlg.SetProcesso(caso.processo);
    dlg.SetRetencoes(caso.mascara);
    // The script is registered before DoModal, which does not return until the dialog closes; the
    // list can only be read from inside it.
    usuario_.AoAbrir(CDlgTipoRetencao::IDD)
        .Executa([&](CWnd& janela) { EXPECT_EQ(Itens(janela), caso.oferecidos) << "máscara " << caso.mascara; })
        .Clica(IDCANCEL);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetRetencaoEscolhida(), caso.mascara) << "Cancel keeps the mask given";
  }
  EXPECT_TRUE(usuario_.Falhas().empty());
}

// OK hands back the chosen bit alone, not added to the mask that was given. With IRRF and PCC
// already set the list runs ISS, INSS/FUNRURAL, PIS, COFINS, CSLL, so index 3, counted from zero,
// is COFINS.
TEST_F(DlgTipoRetencaoTest, OkDevolveOBitEscolhido)
{
  CDlgTipoRetencao dlg;
  dlg.SetProcesso(1);
  dlg.SetRetencoes(MASCARA_IRRF | MASCARA_PCC);
  usuario_.AoAbrir(CDlgTipoRetencao::IDD)
      .Executa([&](CWnd& janela) { Retrato("tipo_retencao", janela); })
      .Escolhe(CDlgTipoRetencao::IDC_TIPOS, 3)
      .Clica(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetRetencaoEscolhida(), MASCARA_COFINS);
  EXPECT_TRUE(usuario_.Falhas().empty());
}

// With all seven bits set there is nothing to select, so OK must leave the dialog open. The
// closing Cancel is what ends DoModal, and the mask comes back as given.
TEST_F(DlgTipoRetencaoTest, SemTipoAOferecerOkNaoFecha)
{
  CDlgTipoRetencao dlg;
  dlg.SetProcesso(1);
  dlg.SetRetencoes(0x7F);
  usuario_.AoAbrir(CDlgTipoRetencao::IDD)
      .Clica(IDOK)
      .Executa([&](CWnd& janela) { EXPECT_TRUE(janela.IsWindowVisible()) << "OK with nothing to choose"; })
      .Clica(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.GetRetencaoEscolhida(), 0x7F);
}

// Supplies a title and a CFRT whose fields drive the texts checked below: tipo 'P' gives the
// button "Pagamentos" and 'R' gives "Recebimentos", while temValores 'S' or 'N' enables or
// disables the NF withholdings button. A test that needs another value sets it before Prepara
// hands the title to the dialog.
class DlgComposicaoRetencaoTest : public AmbienteDialogo {
protected:
  DlgComposicaoRetencaoTest() : AmbienteDialogo(OpcoesAmbiente().PastaRetratos(PASTA_GOLDEN))
  {
    std::strcpy(titulo_.numeroTitulo, "NF 4471");
    titulo_.valorTitulo = Centavos(123450);
    titulo_.tipo = 'P';
    titulo_.temValores = 'S';
    cfrt_.numero = 815;
    std::strcpy(cfrt_.nome, "Transportes Pereira Ltda");
  }

  // 10,00, 1,00, 3,00, 2,00, 0,00 and 4,50 in the dialog's order.
  void Prepara(CDlgComposicaoRetencao& dlg) const
  {
    dlg.SetDados(titulo_, cfrt_);
    // The order matters to the checks by index: position 3 is CSLL, position 4 the other
    // withholdings and position 5 IRRF. The six add up to 20,50.
    dlg.SetValoresRetencao(Centavos(1000), Centavos(100), Centavos(300), Centavos(200), Centavos(0), Centavos(450));
  }

  // Returns the six amounts in centavos. A CY counts ten-thousandths, so 4,50 is held as 45000 and
  // the division by 100 gives 450. The array passed in must have room for six values.
  static std::array<LONGLONG, 6> Lidos(const CDlgComposicaoRetencao& dlg)
  {
    std::array<CY, 6> valores{};
    dlg.GetValoresRetencao(valores.data());
    std::array<LONGLONG, 6> centavos{};
    for (std::size_t i = 0; i < valores.size(); ++i) centavos[i] = valores[i].int64 / 100;
    return centavos;
  }

  tagREG_RECPAGPS titulo_{};
  QVCFRT cfrt_{};
};

// The total follows an edit only when the focus leaves the field: 7,5 is typed over the 0,00 of
// the other withholdings, and the click on PIS brings the total from 20,50 to 28,00.
TEST_F(DlgComposicaoRetencaoTest, AbreComTextosETotalERecalculaAoSairDoCampo)
{
  CDlgComposicaoRetencao dlg;
  Prepara(dlg);
  usuario_.AoAbrir(CDlgComposicaoRetencao::IDD)
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(Texto(janela, CDlgComposicaoRetencao::IDC_TITULO), "Título: NF 4471 - Valor: 1.234,50");
        EXPECT_EQ(Texto(janela, CDlgComposicaoRetencao::IDC_CFRT), "815 - Transportes Pereira Ltda");
        EXPECT_EQ(Texto(janela, CDlgComposicaoRetencao::IDC_IRRF), "4,50");
        EXPECT_EQ(Texto(janela, CDlgComposicaoRetencao::IDC_TOTAL), "20,50");
        EXPECT_EQ(Texto(janela, CDlgComposicaoRetencao::IDC_PAGAMENTOS), "Pagamentos");
        EXPECT_TRUE(janela.GetDlgItem(CDlgComposicaoRetencao::IDC_RETENCOES_NF)->IsWindowEnabled());
        Retrato("composicao_retencao", janela);
      })
      .Clica(CDlgComposicaoRetencao::IDC_OUTRAS)
      .Digita("7,5")
      .Clica(CDlgComposicaoRetencao::IDC_PIS)
      .Executa([&](CWnd& janela) { EXPECT_EQ(Texto(janela, CDlgComposicaoRetencao::IDC_TOTAL), "28,00"); })
      .Clica(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // Only position 4 differs from what Prepara set: 7,5 was read as 7,50, which is 750 centavos.
  EXPECT_EQ(Lidos(dlg), (std::array<LONGLONG, 6>{1000, 100, 300, 200, 750, 450}));
  EXPECT_TRUE(usuario_.Falhas().empty());
}

// The 99 typed into the combined field must be dropped on Cancel, so all six amounts read back as
// Prepara set them. The two buttons act at once and do not depend on how the dialog is closed:
// each click reaches the host as one message, even though the dialog ends in Cancel.
TEST_F(DlgComposicaoRetencaoTest, CancelarMantemOsValoresEBotoesAvisamOHospedeiro)
{
  Hospedeiro();
  titulo_.tipo = 'R';
  CDlgComposicaoRetencao dlg;
  Prepara(dlg);
  usuario_.AoAbrir(CDlgComposicaoRetencao::IDD)
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(Texto(janela, CDlgComposicaoRetencao::IDC_PAGAMENTOS), "Recebimentos");
      })
      .Clica(CDlgComposicaoRetencao::IDC_RETENCOES_NF)
      .Clica(CDlgComposicaoRetencao::IDC_PAGAMENTOS)
      .Clica(CDlgComposicaoRetencao::IDC_PIS_COFINS_CSLL)
      .Digita("99")
      .Clica(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(Lidos(dlg), (std::array<LONGLONG, 6>{1000, 100, 300, 200, 0, 450}));
  EXPECT_EQ(Hospedeiro().Recebidas(CDlgComposicaoRetencao::WM_RETENCOES_NF).size(), 1u);
  EXPECT_EQ(Hospedeiro().Recebidas(CDlgComposicaoRetencao::WM_PAGAMENTOS).size(), 1u);
}

TEST_F(DlgComposicaoRetencaoTest, TituloSemNotasDesabilitaRetencoesNFESinalELetrasSaoRecusados)
{
  titulo_.temValores = 'N';
  CDlgComposicaoRetencao dlg;
  Prepara(dlg);
  usuario_.AoAbrir(CDlgComposicaoRetencao::IDD)
      .Executa([&](CWnd& janela) {
        EXPECT_FALSE(janela.GetDlgItem(CDlgComposicaoRetencao::IDC_RETENCOES_NF)->IsWindowEnabled());
      })
      .Clica(CDlgComposicaoRetencao::IDC_CSLL)
      .Tecla(VK_END)
      .Digita("-x")
      .Clica(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // Position 3 is CSLL, still at 200 centavos after both characters were refused.
  EXPECT_EQ(Lidos(dlg)[3], 200) << "neither a sign nor a letter gets into an amount";
}

}  // namespace
