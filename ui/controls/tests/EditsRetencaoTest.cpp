// The withholding and settlement-charge value fields: the six amounts they
// carry in and out of a settlement, the composition and apportionment
// dialogs their query key opens (OK takes, Cancel keeps), the sign the
// charge lines change on the way, and the clearing rules of SetValor.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>

#include "DialogoControles.h"
#include "framework/CurrencyOperadores.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "ui/classification/DlgComposicaoRetencao.h"
#include "ui/controls/CEncargoBaixaEdit.h"
#include "ui/controls/CRetencaoEdit.h"
#include "ui/testes/AmbienteDialogo.h"

namespace {

// CY counts ten-thousandths of the currency unit, so one cent is 100: Centavos(450) holds 45000,
// shown as 4,50.
CY Centavos(LONGLONG centavos)
{
  CY valor{};
  valor.int64 = centavos * 100;
  return valor;
}

CString Texto(CWnd& campo)
{
  CString texto;
  campo.GetWindowText(texto);
  return texto;
}

// Fields without a parameter here stay zero. The value is given in cents and may be negative, as
// the charge tests need.
REG_ZR_CONTABIL Linha(WORD conta, LONGLONG centavos, BYTE tipo, BYTE auxiliar)
{
  REG_ZR_CONTABIL linha{};
  linha.vValor = Centavos(centavos);
  linha.iConta = conta;
  linha.cTipo = tipo;
  linha.cAuxiliar = auxiliar;
  return linha;
}

CContaFin Classificacao(std::initializer_list<REG_ZR_CONTABIL> linhas)
{
  const std::vector<REG_ZR_CONTABIL> copia(linhas);
  CContaFin conta;
  conta.SetContabeis(static_cast<WORD>(copia.size()), copia.data());
  return conta;
}

// Holds a settlement, its title and the two fields under test. The fields are members and not
// locals of Executa, so a test can still ask them for amounts and state after the dialog has
// closed.
class EditsRetencaoTest : public AmbienteDialogo {
protected:
  EditsRetencaoTest()
  {
    // The six amounts add up to 1000 + 100 + 300 + 200 + 0 + 450 = 2050 cents, the 20,50 that the
    // composition dialog's total is checked against. Changing one of them changes the expected
    // texts below.
    baixa_.retencaoPisCofinsCsll = Centavos(1000);
    baixa_.retencaoPis = Centavos(100);
    baixa_.retencaoCofins = Centavos(300);
    baixa_.retencaoCsll = Centavos(200);
    baixa_.outrasRetencoes = Centavos(0);
    baixa_.retencaoIrrf = Centavos(450);
    std::strcpy(titulo_.numeroTitulo, "NF 4471");
    titulo_.tipo = 'P';
  }

  // Runs the test dialog with the two fields on its edits; `roteiro`
  // scripts the rest (the dialog closes after it).
  void Executa(const std::function<void(Roteiro&)>& roteiro)
  {
    // The callback runs from OnInitDialog, at each call of Executa. A second run in the same test
    // therefore hands baixa_ over again instead of going on from what the first run left. The
    // charge field is only attached here; its account and lines come from EncargoBaixaEditTest.
    DialogoControles dlg([&](DialogoControles& d) {
      retencao_.SubclassDlgItem(DialogoControles::ID_SALDO, &d);
      retencao_.Inicializa("EMPRESA", 7, 99);
      retencao_.SetDadosLancamento(titulo_, QVCFRT{});
      retencao_.SetDados(baixa_);
      encargo_.SubclassDlgItem(DialogoControles::ID_CARTEIRA, &d);
    });
    // The whole script has to be queued before DoModal, which returns only when the dialog closes;
    // the Cancel click goes last to close it.
    Roteiro& passos = usuario_.AoAbrir(DialogoControles::IDD);
    roteiro(passos);
    passos.Clica(IDCANCEL);
    dlg.DoModal();
    EXPECT_TRUE(usuario_.Falhas().empty());
  }

  ModeloDialogoControles modelo_;
  tagREG_BAIXAPS baixa_{};
  tagREG_RECPAGPS titulo_{};
  CRetencaoEdit retencao_;
  CEncargoBaixaEdit encargo_;
};

TEST_F(EditsRetencaoTest, ComposicaoAbreComOsValoresDaBaixaEOkMostraASoma)
{
  // Scripts are filed by dialog id, so this one waits until F4 opens the composition dialog from
  // inside the run below. Typing 5 in the field that held 0 adds 5,00 to 20,50, hence the 25,50
  // expected afterwards.
  usuario_.AoAbrir(CDlgComposicaoRetencao::IDD)
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(Texto(*janela.GetDlgItem(CDlgComposicaoRetencao::IDC_IRRF)), "4,50");
        EXPECT_EQ(Texto(*janela.GetDlgItem(CDlgComposicaoRetencao::IDC_TOTAL)), "20,50");
      })
      .Clica(CDlgComposicaoRetencao::IDC_OUTRAS)
      .Digita("5")
      .Clica(IDOK);
  CString mostrado;
  Executa([&](Roteiro& passos) {
    // The click on ID_ANTES moves the focus out of the field before its text is read.
    passos.Clica(DialogoControles::ID_SALDO).Tecla(VK_F4).Clica(DialogoControles::ID_ANTES).Executa([&](CWnd&) {
      mostrado = Texto(retencao_);
    });
  });
  EXPECT_EQ(mostrado, "25,50");
  EXPECT_EQ(retencao_.GetEstado(), CBaseEditExPQ::VALIDADO);

  // Only the six amounts go into the caller's settlement.
  tagREG_BAIXAPS lida;
  // A pattern unlike any expected amount makes each byte that GetDados writes visible in the
  // comparison with the untouched copy.
  std::memset(&lida, 0xAB, sizeof lida);
  const tagREG_BAIXAPS antes = lida;
  retencao_.GetDados(&lida);
  const LONGLONG outras = lida.outrasRetencoes.int64;
  const LONGLONG irrf = lida.retencaoIrrf.int64;
  EXPECT_EQ(outras, Centavos(500).int64);
  EXPECT_EQ(irrf, Centavos(450).int64);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&lida);
  const auto* bytesAntes = reinterpret_cast<const unsigned char*>(&antes);
  // The six amounts of 8 bytes take up bytes 166 to 213, since 166 + 6 * 8 = 214. The bytes before
  // and after them must still hold the pattern.
  EXPECT_EQ(std::memcmp(bytes, bytesAntes, 166), 0);
  EXPECT_EQ(std::memcmp(bytes + 214, bytesAntes + 214, sizeof lida - 214), 0);
}

TEST_F(EditsRetencaoTest, CancelarMantemValoresEZeroDezesseisBitsLimpa)
{
  usuario_.AoAbrir(CDlgComposicaoRetencao::IDD).Clica(CDlgComposicaoRetencao::IDC_PIS).Digita("99").Clica(IDCANCEL);
  CString mostrado;
  Executa([&](Roteiro& passos) {
    // Sets the shown text to 20,50 first, so a Cancel that let the typed 99 through would show in
    // it.
    passos.Executa([&](CWnd&) { retencao_.SetValor(Centavos(2050)); })
        .Clica(DialogoControles::ID_SALDO)
        .Tecla(VK_F4)
        .Clica(DialogoControles::ID_ANTES)
        .Executa([&](CWnd&) {
          mostrado = Texto(retencao_);
          retencao_.SetValor(CY{});
        });
  });
  EXPECT_EQ(mostrado, "20,50");
  // Index 1 is the amount loaded from retencaoPis, the one the script typed over before Cancel.
  EXPECT_EQ(retencao_.GetRetencoes()[1].int64, Centavos(100).int64) << "Cancel and a currency 0 keep the amounts";

  Executa([&](Roteiro& passos) {
    // The cast selects the 16-bit overload. That one clears the six amounts and the state, while
    // the CY zero passed in the first run left the amounts alone.
    passos.Executa([&](CWnd&) { retencao_.SetValor(static_cast<WORD>(0)); });
  });
  for (const CY& valor : retencao_.GetRetencoes()) EXPECT_EQ(valor.int64, 0);
  EXPECT_EQ(retencao_.GetEstado(), CBaseEditExPQ::LIMPO);
}

class EncargoBaixaEditTest : public EditsRetencaoTest {
protected:
  // Account 310, which the lines of these tests name, is put into the store before the field is
  // initialised.
  EncargoBaixaEditTest()
  {
    _RegContaPS conta = NovaConta(310, "3.1.02", "Fretes e carretos", CONTA_ANALITICA);
    std::strcpy(conta.chave, "31020");
    conta.flags[8] = 'S';
    armazem_.NovaFixture<FixtureCadastro>().Conta(PLANO_CONTABIL, conta);
    encargo_.Inicializa("EMPRESA", 7, 99, false);
  }

  // Reads the charge lines back through GetDados, which allocates the array and hands it to the
  // unique_ptr, and turns each value into cents, the reverse of Centavos.
  std::vector<LONGLONG> Lidas() const
  {
    WORD quantidade = 0;
    std::unique_ptr<REG_ZR_CONTABIL[]> linhas;
    encargo_.GetDados(quantidade, linhas);
    std::vector<LONGLONG> valores;
    for (WORD i = 0; i < quantidade; ++i) valores.push_back(linhas[i].vValor.int64 / 100);
    return valores;
  }
};

TEST_F(EncargoBaixaEditTest, LinhasTrocamDeSinalNaIdaENaVolta)
{
  encargo_.SetDados(CDlgEncargoBaixaEdit::ABATIMENTO, Classificacao({Linha(310, 60000, 2, 0)}),
                    Classificacao({Linha(310, 1000, 3, 4)}));
  WORD quantidade = 0;
  std::unique_ptr<REG_ZR_CONTABIL[]> noDialogo;
  // Looks at the lines inside the dialog object, between the two sign changes: 1000 cents go in,
  // -1000 are held, and Lidas() gets 1000 again.
  encargo_.GetDialogo().GetDados(quantidade, noDialogo);
  ASSERT_EQ(quantidade, 1);
  EXPECT_EQ(noDialogo[0].vValor.int64, -Centavos(1000).int64) << "held negative";
  EXPECT_EQ(Lidas(), std::vector<LONGLONG>{1000});
}

TEST_F(EncargoBaixaEditTest, OkMostraOTotalDoDialogoECancelarNadaMuda)
{
  encargo_.SetDados(CDlgEncargoBaixaEdit::DEVOLUCAO, Classificacao({Linha(310, 60000, 2, 0)}),
                    Classificacao({Linha(310, -2500, 3, 5)}));
  usuario_.AoAbrir(CDlgEncargoBaixaEdit::IDD).Clica(IDCANCEL);
  // Two scripts for the same dialog are used in the order they were queued: the first F4 meets the
  // Cancel, the second this one. The line went in as -2500 cents and is held with its sign
  // changed, so the total reads 25,00.
  usuario_.AoAbrir(CDlgEncargoBaixaEdit::IDD)
      .Executa([&](CWnd& janela) {
        EXPECT_STREQ(Texto(*janela.GetDlgItem(CDlgEncargoBaixaEdit::IDC_TOTAL)), "25,00");
      })
      .Clica(IDOK);
  CString depoisCancelar, depoisOk;
  Executa([&](Roteiro& passos) {
    // Gives the field a text of its own, 1,00, which Cancel must leave standing and OK must
    // replace with the dialog's total.
    passos.Executa([&](CWnd&) { encargo_.SetValor(Centavos(100)); })
        .Clica(DialogoControles::ID_CARTEIRA)
        .Tecla(VK_F4)
        .Executa([&](CWnd&) { depoisCancelar = Texto(encargo_); })
        .Tecla(VK_F4)
        .Clica(DialogoControles::ID_ANTES)
        .Executa([&](CWnd&) { depoisOk = Texto(encargo_); });
  });
  EXPECT_STREQ(depoisCancelar, "1,00");
  EXPECT_STREQ(depoisOk, "25,00");
  EXPECT_EQ(Lidas(), std::vector<LONGLONG>{-2500});
}

TEST_F(EncargoBaixaEditTest, ValorZeroOuNegativoDesfazORateioEMantemAsLinhasDoTitulo)
{
  encargo_.SetDados(CDlgEncargoBaixaEdit::DEVOLUCAO, Classificacao({Linha(310, 60000, 2, 0)}),
                    Classificacao({Linha(310, -2500, 3, 5)}));
  // Here a currency zero drops the charge lines, unlike in the withholding field, where it keeps
  // the amounts. The title's line stays in the dialog object and the state is VALIDADO, not LIMPO.
  Executa([&](Roteiro& passos) { passos.Executa([&](CWnd&) { encargo_.SetValor(CY{}); }); });
  EXPECT_TRUE(Lidas().empty());
  ASSERT_EQ(encargo_.GetDialogo().GetLinhasDoTitulo().size(), 1u);
  EXPECT_EQ(encargo_.GetDialogo().GetLinhasDoTitulo()[0].iConta, 310);
  EXPECT_EQ(encargo_.GetEstado(), CBaseEditExPQ::VALIDADO);
}

}  // namespace
