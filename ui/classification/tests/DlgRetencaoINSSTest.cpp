/*
 * Runs the INSS withholding dialog under a scripted user and checks the figures, the formulas in
 * the tips and the amount handed back. The fixture holds the title; Prepara passes it to the
 * dialog with the ceiling and the month's withholding, and each test picks the gross value.
 * Scripts and message box answers are queued first, because DoModal blocks until the dialog
 * closes.
 */
#include "ui/classification/DlgRetencaoINSS.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TabelasPublicadas.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "ui/testes/AmbienteDialogo.h"

namespace {

using Dlg = CDlgRetencaoINSS;

std::string Texto(CWnd& dialogo, UINT id)
{
  char texto[160] = {};
  dialogo.GetDlgItem(static_cast<int>(id))->GetWindowText(texto, sizeof texto);
  return texto;
}

class DlgRetencaoINSSTest : public AmbienteDialogo {
protected:
  DlgRetencaoINSSTest() : AmbienteDialogo(OpcoesAmbiente().PastaRetratos(PASTA_GOLDEN))
  {
    titulo_.emissao = DataCompacta(10, 3, 2026);
    titulo_.valorTitulo = Centavos(80000);
    std::strcpy(titulo_.numeroTitulo, "RPA 311");
  }

  // The dialog as the charges dialog runs it: ceiling 3.000,00, 110,00
  // withheld in the month, the gross value given.
  void Prepara(Dlg& dlg, long long brutoCentavos)
  {
    dlg.Inicializa("EMPRESA", 7, 99);
    dlg.SetTitulo(titulo_);
    dlg.SetValores(Centavos(300000), Centavos(11000), Centavos(brutoCentavos));
  }

  tagREG_RECPAGPS titulo_{};
};

TEST_F(DlgRetencaoINSSTest, CalculaDentroDoTetoComAsFormulasNasDicas)
{
  Dlg dlg;
  Prepara(dlg, 80000);
  // The last click before the second check takes the focus off the rate, so the figures are read
  // after the 11 has been taken in.
  usuario_.AoAbrir(Dlg::IDD)
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(Texto(janela, Dlg::IDC_TITULO), "Título: RPA 311 - Valor: 800,00 - Valor Bruto: 800,00");
        EXPECT_EQ(Texto(janela, Dlg::IDC_MES), "03/2026");
        EXPECT_EQ(Texto(janela, Dlg::IDC_VALOR), "0,00") << "no rate yet";
      })
      .Clica(Dlg::IDC_OUTRAS_EMPRESAS)
      .Digita("1000")
      .Clica(Dlg::IDC_PERCENTUAL)
      .Digita("11")
      .Clica(Dlg::IDC_OUTRAS_EMPRESAS)
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(Texto(janela, Dlg::IDC_TETO), "3.000,00");
        EXPECT_EQ(Texto(janela, Dlg::IDC_PAGO_NO_MES), "1.000,00");
        // The 110,00 withheld at 11 % stands for 1.000,00 already paid; with 1.000,00 from other
        // companies, 1.000,00 of the 3.000,00 ceiling is left. The gross 800,00 fits in it whole,
        // hence 88,00.
        EXPECT_EQ(Texto(janela, Dlg::IDC_SALDO), "1.000,00");
        EXPECT_EQ(Texto(janela, Dlg::IDC_VALOR), "88,00");
        EXPECT_STREQ(dlg.GetDica(Dlg::IDC_PAGO_NO_MES), "110,00 / (11,00 / 100)");
        EXPECT_STREQ(dlg.GetDica(Dlg::IDC_SALDO), "3.000,00 - (1.000,00 + 1.000,00)");
        EXPECT_STREQ(dlg.GetDica(Dlg::IDC_VALOR), "800,00 * 11,00");
        Retrato("retencao_inss_calculada", janela);
      })
      .Clica(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(usuario_.Falhas().empty());
  EXPECT_EQ(dlg.GetValorINSS().int64, Centavos(8800).int64);
}

// A rate of 150 raises one message box and keeps the dialog open, so Cancel is needed to end it.
TEST_F(DlgRetencaoINSSTest, PercentualAcimaDe100EhRecusadoECancelarNaoDevolveValor)
{
  Dlg dlg;
  Prepara(dlg, 150000);
  usuario_.AoAbrir(Dlg::IDD)
      .Clica(Dlg::IDC_PERCENTUAL)
      .Digita("150")
      .Clica(IDOK)
      .Executa([&](CWnd& janela) { EXPECT_TRUE(janela.IsWindowVisible()) << "still open after the refusal"; })
      .Clica(IDCANCEL);
  usuario_.RespondeCaixa(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // After Cancel the amount reads zero.
  EXPECT_EQ(dlg.GetValorINSS().int64, 0);
  const auto caixas = mensagens_.Mostradas();
  ASSERT_EQ(caixas.size(), 1u);
  EXPECT_NE(caixas[0].texto.find("100%"), std::string::npos);
}

}  // namespace
