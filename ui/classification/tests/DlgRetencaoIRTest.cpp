/*
 * Checks the income tax withholding dialog against the 2026 progressive table, first calculating
 * and then only showing a stored calculation. The fixture builds the supplier, title, rule and
 * table, and Prepara hands them over before the dialog runs. What separates the two modes is
 * valores_: left at zero the dialog calculates, filled in beforehand it opens read-only. Executa
 * runs the dialog and fills the caller's outputs.
 */
#include "ui/classification/DlgRetencaoIR.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TabelasPublicadas.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "ui/classification/CamposRetencao.h"
#include "ui/testes/AmbienteDialogo.h"

namespace {

using Dlg = CDlgRetencaoIR;

std::string Texto(CWnd& dialogo, UINT id)
{
  char texto[160] = {};
  dialogo.GetDlgItem(static_cast<int>(id))->GetWindowText(texto, sizeof texto);
  return texto;
}

class DlgRetencaoIRTest : public AmbienteDialogo {
protected:
  DlgRetencaoIRTest() : AmbienteDialogo(OpcoesAmbiente().PastaRetratos(PASTA_GOLDEN)), tabela_(TabelaIRRF2026())
  {
    fornecedor_.tipoPessoa = 'F';
    // This byte is the number of dependents: the dialog shows 2 and deducts 2 x 189,59 = 379,18.
    fornecedor_.byte2686 = 2;
    std::strcpy(fornecedor_.nome, "000042");
    std::strcpy(fornecedor_.documento, "Ana Souza");
    SetCampoCY(fornecedor_, CFRT_PENSAO, Centavos(30000));
    SetCampoCY(fornecedor_, CFRT_OUTRAS_DEDUCOES, Centavos(5000));
    // Issue and due date fall in different months, so the month shown tells which of the two the
    // dialog used.
    titulo_.emissao = DataCompacta(2, 3, 2026);
    titulo_.vencimento = DataCompacta(10, 4, 2026);
    titulo_.valorTitulo = Centavos(400000);
    std::strcpy(titulo_.numeroTitulo, "RPA 77");
    regraIR_.mascara = 1 | 4;
    regraIR_.evento = 4;
    regraIR_.valorMinimo = Centavos(MINIMO_IRRF);
  }

  // The table goes in as a count and a pointer; tabela_ belongs to the fixture and so outlives the
  // dialog. A test that wants stored values must fill valores_ before calling this.
  void Prepara(Dlg& dlg)
  {
    dlg.SetCFRT(fornecedor_);
    dlg.SetValoresIR(valores_);
    dlg.SetTabelaProgressiva(static_cast<WORD>(tabela_.size()), tabela_.data());
    REG_INICIALIZA_PS sessao{};
    std::strcpy(sessao.empresa, "EMPRESA");
    // The amounts reappear in the formulas: 4.000,00 and 1.000,00 are added, 440,00 is deducted
    // from the base, and 20,00 is taken off the tax itself.
    dlg.SetDados(titulo_, sessao, Centavos(400000), Centavos(100000), Centavos(2000), Centavos(44000), regraIR_,
                 REG_REGRA_RETENCAO{});
  }

  std::vector<REG_FAIXA_IRRF> tabela_;
  QVCFRT fornecedor_{};
  tagREG_RECPAGPS titulo_{};
  REG_REGRA_RETENCAO regraIR_{};
  CY valores_[QUANTIDADE_VALORES_IR]{};
};

TEST_F(DlgRetencaoIRTest, CalculaPelaTabelaDe2026ComAsFormulasNasDicas)
{
  Dlg dlg;
  Prepara(dlg);
  // 1.000,00 + 4.000,00 - (440,00 + 2 x 189,59 + 300,00 + 50,00) = 3.830,82, in the 22,5 % bracket.
  usuario_.AoAbrir(Dlg::IDD)
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(Texto(janela, Dlg::IDC_FORNECEDOR), "000042 - Ana Souza");
        EXPECT_EQ(Texto(janela, Dlg::IDC_MES), "04/2026") << "the month of the due date (payment event)";
        EXPECT_EQ(Texto(janela, Dlg::IDC_NUMERO_DEPENDENTES), "2");
        EXPECT_EQ(Texto(janela, Dlg::IDC_BASE), "3.830,82");
        // 3.830,82 x 0,225 = 861,93, less 675,49 gives 186,44; the 20,00 then leaves 166,44 to
        // withhold.
        EXPECT_EQ(Texto(janela, Dlg::IDC_TOTAL_IRRF), "186,44");
        EXPECT_EQ(Texto(janela, Dlg::IDC_VALOR), "166,44");
        EXPECT_STREQ(dlg.GetDica(Dlg::IDC_TOTAL_CEDENTE), "1.000,00 + 4.000,00");
        EXPECT_STREQ(dlg.GetDica(Dlg::IDC_DEPENDENTES), "189,59 * 2");
        EXPECT_STREQ(dlg.GetDica(Dlg::IDC_TOTAL_IRRF), "(3.830,82 * 0,225) - 675,49");
        EXPECT_STREQ(dlg.GetDica(Dlg::IDC_VALOR), "(3.830,82 * 0,225) - 675,49 - 20,00");
        Retrato("retencao_ir_calculada", janela);
      })
      // Alimony up to 1.000,00: the base falls to 3.130,82, in the 15 % bracket.
      .Clica(Dlg::IDC_PENSAO)
      .Digita("1000")
      .Clica(Dlg::IDC_OUTRAS_DEDUCOES)
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(Texto(janela, Dlg::IDC_BASE), "3.130,82");
        // 3.130,82 x 0,15 = 469,62, less 394,16 gives 75,46, and 55,46 after the 20,00. The
        // deducted parcel changes together with the rate.
        EXPECT_EQ(Texto(janela, Dlg::IDC_TOTAL_IRRF), "75,46");
        EXPECT_EQ(Texto(janela, Dlg::IDC_VALOR), "55,46");
      })
      .Clica(IDOK);
  QVCFRT devolvido{};
  CY base{}, aliquota{}, valor{};
  ASSERT_EQ(dlg.Executa(&devolvido, &base, &aliquota, &valor), IDOK);
  EXPECT_TRUE(usuario_.Falhas().empty());
  EXPECT_EQ(base.int64, Centavos(313082).int64);
  EXPECT_EQ(aliquota.int64, Centavos(1500).int64);
  EXPECT_EQ(valor.int64, Centavos(5546).int64);
  // The alimony typed in the dialog comes back in the returned record, replacing the 300,00 the
  // fixture set.
  EXPECT_EQ(GetCampoCY(devolvido, CFRT_PENSAO).int64, Centavos(100000).int64);
  CY valores[QUANTIDADE_VALORES_IR]{};
  dlg.GetValoresIR(valores);
  EXPECT_EQ(valores[0].int64, Centavos(100000).int64);
  EXPECT_EQ(valores[3].int64, Centavos(100000).int64);
  EXPECT_EQ(valores[6].int64, Centavos(5546).int64);
}

// With stored values the dialog must not recalculate: OK is disabled, the alimony field is
// read-only, and the 166,44 shown is the value from position 6.
TEST_F(DlgRetencaoIRTest, CalculoGuardadoSoEhMostrado)
{
  valores_[0] = Centavos(100000);
  valores_[5] = Centavos(18644);
  valores_[6] = Centavos(16644);
  Dlg dlg;
  Prepara(dlg);
  usuario_.AoAbrir(Dlg::IDD)
      .Executa([&](CWnd& janela) {
        EXPECT_FALSE(janela.GetDlgItem(IDOK)->IsWindowEnabled());
        EXPECT_EQ(Texto(janela, Dlg::IDC_VALOR), "166,44");
        EXPECT_NE(janela.GetDlgItem(Dlg::IDC_PENSAO)->GetStyle() & ES_READONLY, 0u);
      })
      .Clica(IDCANCEL);
  QVCFRT devolvido{};
  // The outputs start at a nonzero value so that zeros afterwards prove that Executa wrote them.
  CY base = Centavos(1), aliquota = Centavos(1), valor = Centavos(1);
  EXPECT_EQ(dlg.Executa(&devolvido, &base, &aliquota, &valor), IDCANCEL);
  // The OR is zero only if all three are zero.
  EXPECT_EQ(base.int64 | aliquota.int64 | valor.int64, 0) << "the outputs are zeroed on cancel";
}

}  // namespace
