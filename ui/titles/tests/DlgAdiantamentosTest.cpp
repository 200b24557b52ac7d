/*
 * Drives the dialog that settles advances through a scripted user and checks what the amount field
 * holding the result contains afterwards. A dialog test prepares the edit, queues the user's steps
 * for the moment the dialog opens, and then presses F4, so the steps run while the dialog is up.
 * Totals, button states and grid texts are checked inside those steps, because the windows exist
 * just then; the chosen advances and the edit's value are read once F4 has returned. The last two
 * tests leave the dialog out and work on the edit's own text and value.
 */
#include "ui/titles/DlgAdiantamentos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AmbienteAdiantamentos.h"
#include "mfc/RoteiroUsuario.h"
#include "pelmora/QVTrataErro.h"
#include "ui/controls/CGridAdiantamentos.h"

namespace adiantamentos {
namespace {

using Linhas = std::vector<std::vector<CString>>;

// The control must exist in the dialog, because the pointer from GetDlgItem is used directly.
std::string TextoJanela(CWnd& dialogo, UINT id)
{
  CString texto;
  dialogo.GetDlgItem(static_cast<int>(id))->GetWindowText(texto);
  return texto.Texto();
}

// What the user reads at the bottom: to pay, marked, the amount proposed.
struct Totais {
  std::string aPagar;
  std::string marcado;
  std::string proposto;
};

// Compares texts and not amounts, so the separators count and an empty proposal ("") differs from
// "0,00".
void ConfereTotais(CWnd& janela, const Totais& esperados)
{
  EXPECT_EQ(TextoJanela(janela, CDlgAdiantamentos::IDC_TOTAL_A_PAGAR), esperados.aPagar);
  EXPECT_EQ(TextoJanela(janela, CDlgAdiantamentos::IDC_TOTAL_MARCADO), esperados.marcado);
  EXPECT_EQ(TextoJanela(janela, CDlgAdiantamentos::IDC_VALOR_ADIANTAMENTO), esperados.proposto);
}

bool MarcarHabilitado(CWnd& janela) { return janela.GetDlgItem(CDlgAdiantamentos::IDC_MARCAR)->IsWindowEnabled() != FALSE; }

// One chosen advance as read back from the edit, in whole reais; the division in Escolhidos drops
// any fraction.
struct Escolhido {
  LONG numero;
  LONGLONG reais;
};

class DlgAdiantamentosTest : public AmbienteAdiantamentos {
protected:
  // Reads the edit's result through GetDados, which reports success as 0. The count starts at -1,
  // so if the call leaves it unwritten the loop runs zero times and the null pointer is not
  // touched.
  std::vector<Escolhido> Escolhidos()
  {
    LONG quantidade = -1;
    tagREG_ADIANTAMENTOSPS* escolhidos = nullptr;
    EXPECT_EQ(edicao_.GetDados(quantidade, escolhidos), 0);
    std::vector<Escolhido> lidos;
    for (LONG i = 0; i < quantidade; ++i) {
      EXPECT_EQ(WORD{escolhidos[i].mesAno}, MesAnoDosAdiantamentos());
      // The amount counts ten-thousandths of a real: 6000000 / 10000 gives 600.
      lidos.push_back({LONG{escolhidos[i].numero}, LONGLONG{escolhidos[i].valor.int64} / 10000});
    }
    return lidos;
  }
  void ConfereEscolhidos(const std::vector<Escolhido>& esperados)
  {
    const std::vector<Escolhido> lidos = Escolhidos();
    // The sizes must agree before both lists are indexed together. A failed ASSERT leaves this
    // helper alone, and the calling test goes on.
    ASSERT_EQ(lidos.size(), esperados.size());
    for (std::size_t i = 0; i < lidos.size(); ++i) {
      EXPECT_EQ(lidos[i].numero, esperados[i].numero) << i;
      EXPECT_EQ(lidos[i].reais, esperados[i].reais) << i;
    }
  }
  // Marks the two advances of the branches of the user as a person would:
  // the one with 600,00 open first, then what is left on the other.
  Roteiro& MarcaOsDois(Roteiro& roteiro)
  {
    // Selecting a row proposes the smaller of its open balance and what is left to pay. Row 2 has
    // 600,00 open against 1.000,00 to pay, so 600,00 is proposed; row 1 then has 700,00 open but
    // only 400,00 is left, so 400,00 is proposed. The script is returned so that callers can
    // append their own steps after these.
    return roteiro.Clica(CDlgAdiantamentos::IDC_GRID, PontoDaLinha(2))
        .Executa([](CWnd& janela) {
          ConfereTotais(janela, {"1.000,00", "0,00", "600,00"});
          EXPECT_EQ(TextoJanela(janela, CDlgAdiantamentos::IDC_MARCAR), "Marcar");
          EXPECT_TRUE(MarcarHabilitado(janela));
        })
        .Clica(CDlgAdiantamentos::IDC_MARCAR)
        .Executa([](CWnd& janela) { ConfereTotais(janela, {"400,00", "600,00", "0,00"}); })
        .Clica(CDlgAdiantamentos::IDC_GRID, PontoDaLinha(1))
        .Executa([](CWnd& janela) { ConfereTotais(janela, {"400,00", "600,00", "400,00"}); })
        .Clica(CDlgAdiantamentos::IDC_MARCAR)
        .Executa([](CWnd& janela) { ConfereTotais(janela, {"0,00", "1.000,00", "0,00"}); });
  }
};

// F4 opens the settlement of advances with the supplier's open advances of
// the user's branches; 600,00 and 400,00 marked come back to the edit.
TEST_F(DlgAdiantamentosTest, F4MarcaSeiscentosEQuatrocentos)
{
  PreparaEdicao();
  Linhas grade;
  // Set by the first step and used again by a later one; it points to a living dialog only between
  // opening and closing.
  CDlgAdiantamentos* dialogo = nullptr;
  Roteiro& roteiro = usuario_.AoAbrir(CDlgAdiantamentos::IDD).Executa([&](CWnd& janela) {
    dialogo = static_cast<CDlgAdiantamentos*>(&janela);
    EXPECT_EQ(TextoJanela(janela, CDlgAdiantamentos::IDC_CFRT), "2.01.500 - Transportes Aurora Ltda - 12.345.678/0001-95");
    // The sum of the open balances of the two rows: 700,00 + 600,00.
    EXPECT_EQ(TextoJanela(janela, CDlgAdiantamentos::IDC_SALDO_ADIANTAMENTOS), "1.300,00");
    EXPECT_EQ(TextoJanela(janela, CDlgAdiantamentos::IDC_VALOR_LIQUIDO), "1.000,00");
    EXPECT_EQ(TextoJanela(janela, CDlgAdiantamentos::IDC_DEMAIS), "0,00");
    // With no row selected the proposal is empty, not zero, and the button is disabled.
    ConfereTotais(janela, {"1.000,00", "0,00", ""});
    EXPECT_FALSE(MarcarHabilitado(janela));
    // Copied before anything is marked, which is why the expected Marcado column holds 0,00 in
    // both rows.
    grade = dialogo->GetGrid()->LeTextosVisiveis();
    Retrato("adiantamentos_inicial", janela);
  });
  MarcaOsDois(roteiro)
      .Executa([&](CWnd& janela) {
        // Row 0 is the header, so row 2 is advance 0226-000011; column 7 is Marcado.
        EXPECT_EQ(dialogo->GetGrid()->LeTextosVisiveis()[2][7], "600,00");
        Retrato("adiantamentos_marcados", janela);
      })
      .Clica(IDOK);
  PressionaF4();
  EXPECT_TRUE(usuario_.Falhas().empty());

  // Saldo is Valor less Adto Baixado: 800,00 - 200,00 = 600,00 for advance 11.
  const Linhas esperada{
      {"Adiantamento", "Data", "Valor", "Título", "Vlr Destinado", "Adto Baixado", "Saldo", "Marcado", "Histórico"},
      {"0226-000012", "10/02/26", "700,00", "0226-000090", "700,00", "0,00", "700,00", "0,00", "Adto. frete NF 77"},
      {"0226-000011", "03/02/26", "800,00", "Nenhum", "0,00", "200,00", "600,00", "0,00", "Adiantamento de frete"},
  };
  EXPECT_EQ(grade, esperada);
  // The result follows the order of the grid's rows, not the order of marking: 11 was marked first
  // but comes second.
  ConfereEscolhidos({{12, 400}, {11, 600}});
  EXPECT_EQ(edicao_.GetValor().int64, Reais(1000).int64);
  EXPECT_EQ(edicao_.GetText(), "1000,00") << "plain: the field has the focus back";
}

// Unmarking the first advance gives back its amount.
TEST_F(DlgAdiantamentosTest, DesmarcaDevolveOValorAPagar)
{
  PreparaEdicao();
  MarcaOsDois(usuario_.AoAbrir(CDlgAdiantamentos::IDD))
      .Clica(CDlgAdiantamentos::IDC_GRID, PontoDaLinha(2))
      .Executa([](CWnd& janela) {
        // Selecting a marked row turns the button into its opposite. It stays enabled although the
        // proposal is 0,00, otherwise the mark could not be taken back.
        EXPECT_EQ(TextoJanela(janela, CDlgAdiantamentos::IDC_MARCAR), "Desmarcar");
        ConfereTotais(janela, {"0,00", "1.000,00", "0,00"});
        EXPECT_TRUE(MarcarHabilitado(janela));
      })
      .Clica(CDlgAdiantamentos::IDC_MARCAR)
      .Executa([](CWnd& janela) {
        // The 600,00 return to the amount to pay and leave the marked total, but the proposal
        // stays at 0,00 until a row is selected again.
        ConfereTotais(janela, {"600,00", "400,00", "0,00"});
        EXPECT_EQ(TextoJanela(janela, CDlgAdiantamentos::IDC_MARCAR), "Marcar");
      })
      .Clica(IDOK);
  PressionaF4();
  EXPECT_TRUE(usuario_.Falhas().empty());
  ConfereEscolhidos({{12, 400}});
  EXPECT_EQ(edicao_.GetValor().int64, Reais(400).int64);
}

// More than is open of the advance is refused with message 2199 and
// nothing changes; letters are not taken as an amount.
TEST_F(DlgAdiantamentosTest, ValorAcimaDoSaldoELetrasSaoRecusados)
{
  PreparaEdicao();
  // The answer to the message box is queued before F4, since the box appears in the middle of the
  // dialog's steps.
  usuario_.RespondeCaixa(IDOK);
  usuario_.AoAbrir(CDlgAdiantamentos::IDD)
      .Clica(CDlgAdiantamentos::IDC_GRID, PontoDaLinha(2))
      .Clica(CDlgAdiantamentos::IDC_VALOR_ADIANTAMENTO)
      .Digita("abc")
      .Executa([](CWnd& janela) { EXPECT_EQ(TextoJanela(janela, CDlgAdiantamentos::IDC_VALOR_ADIANTAMENTO), "600,00"); })
      .Digita("650")
      .Clica(CDlgAdiantamentos::IDC_MARCAR)
      .Executa([](CWnd& janela) {
        // 650,00 would fit in the 1.000,00 to pay, so it is the 600,00 open on the advance that
        // refuses it. The typed amount stays in the field and the totals do not move.
        ConfereTotais(janela, {"1.000,00", "0,00", "650,00"});
        EXPECT_EQ(static_cast<CDlgAdiantamentos&>(janela).GetTotalMarcado().int64, 0);
      })
      .Clica(IDOK);
  PressionaF4();
  EXPECT_TRUE(usuario_.Falhas().empty());
  ASSERT_EQ(usuario_.Perguntas().size(), 1u);
  EXPECT_EQ(usuario_.Perguntas()[0].texto, TEXTO_2199);
  EXPECT_TRUE(Escolhidos().empty());
  EXPECT_EQ(edicao_.GetValor().int64, 0);
}

// A recorded settlement shows the advances it used; nothing can be marked.
TEST_F(DlgAdiantamentosTest, BaixaGravadaSoMostraOsAdiantamentosUsados)
{
  PreparaEdicao();
  tagREG_BAIXAPS gravada = BaixaNova();
  // The number is the one thing that differs from the new settlement, and it is what changes how
  // the dialog behaves.
  gravada.numeroBaixa = 41;
  edicao_.SetBaixa(gravada);
  usuario_.AoAbrir(CDlgAdiantamentos::IDD)
      .Executa([](CWnd& janela) {
        const Linhas grade = static_cast<CDlgAdiantamentos&>(janela).GetGrid()->LeTextosVisiveis();
        // A failed ASSERT here leaves just this step; the remaining steps still run and close the
        // dialog.
        ASSERT_EQ(grade.size(), 2u);
        EXPECT_EQ(grade[1][0], "0226-000011");
        // The 200,00 are the amount that the first test's list shows as already settled on advance
        // 11.
        EXPECT_EQ(grade[1][4], "200,00");
      })
      .Clica(CDlgAdiantamentos::IDC_GRID, PontoDaLinha(1))
      .Clica(CDlgAdiantamentos::IDC_VALOR_ADIANTAMENTO)
      .Digita("100")
      .Executa([](CWnd& janela) { EXPECT_FALSE(MarcarHabilitado(janela)); })
      .Clica(IDOK);
  PressionaF4();
  EXPECT_TRUE(usuario_.Falhas().empty());
  EXPECT_TRUE(Escolhidos().empty());
}

// The automatic choice takes only what is destined to the title, of the
// user's branches; a new F4 shows it marked, and cancelling keeps it.
TEST_F(DlgAdiantamentosTest, CalculoAutomaticoRespeitaAsFiliaisECancelarMantem)
{
  PreparaEdicao();
  // Both start at -1, so a count that is not written cannot pass for the expected 1.
  int vinculados = -1, livres = -1;
  edicao_.GetInformacoesAdiantamento(vinculados, livres);
  EXPECT_EQ(vinculados, 1);
  EXPECT_EQ(livres, 1);
  edicao_.CalculoAdiantamento();
  // Takes the 700,00 of advance 12 and stops there, although 1.000,00 are to pay: advance 11,
  // listed with "Nenhum" as its title, is not drawn on.
  ConfereEscolhidos({{12, 700}});
  EXPECT_EQ(edicao_.GetValor().int64, Reais(700).int64);

  // Row 1 opens already marked, so pressing the button takes the mark away. Cancel must then drop
  // that change, and the edit still holds 700,00.
  usuario_.AoAbrir(CDlgAdiantamentos::IDD)
      .Executa([](CWnd& janela) {
        EXPECT_EQ(TextoJanela(janela, CDlgAdiantamentos::IDC_TOTAL_MARCADO), "700,00");
        EXPECT_EQ(static_cast<CDlgAdiantamentos&>(janela).GetGrid()->LeTextosVisiveis()[1][7], "700,00");
      })
      .Clica(CDlgAdiantamentos::IDC_GRID, PontoDaLinha(1))
      .Clica(CDlgAdiantamentos::IDC_MARCAR)
      .Clica(IDCANCEL);
  PressionaF4();
  EXPECT_TRUE(usuario_.Falhas().empty());
  ConfereEscolhidos({{12, 700}});
  EXPECT_EQ(edicao_.GetValor().int64, Reais(700).int64);
}

// Another supplier sees only its own advances.
TEST_F(DlgAdiantamentosTest, SoOsAdiantamentosDoFornecedor)
{
  PreparaEdicao(OUTRO_FORNECEDOR);
  usuario_.AoAbrir(CDlgAdiantamentos::IDD)
      .Executa([](CWnd& janela) {
        const Linhas grade = static_cast<CDlgAdiantamentos&>(janela).GetGrid()->LeTextosVisiveis();
        ASSERT_EQ(grade.size(), 2u);
        EXPECT_EQ(grade[1][0], "0226-000014");
      })
      .Clica(IDOK);
  PressionaF4();
  EXPECT_TRUE(usuario_.Falhas().empty());
}

// A supplier code without advances opens an empty list; OK chooses nothing.
TEST_F(DlgAdiantamentosTest, FornecedorSemAdiantamentosNadaEscolhe)
{
  PreparaEdicao(999);
  usuario_.AoAbrir(CDlgAdiantamentos::IDD)
      .Executa([](CWnd& janela) {
        // The header is the one row left, so the later click at row 1 hits no advance and the
        // button stays disabled.
        EXPECT_EQ(static_cast<CDlgAdiantamentos&>(janela).GetGrid()->LeTextosVisiveis().size(), 1u);
        EXPECT_EQ(TextoJanela(janela, CDlgAdiantamentos::IDC_SALDO_ADIANTAMENTOS), "0,00");
      })
      .Clica(CDlgAdiantamentos::IDC_GRID, PontoDaLinha(1))
      .Executa([](CWnd& janela) { EXPECT_FALSE(MarcarHabilitado(janela)); })
      .Clica(IDOK);
  PressionaF4();
  EXPECT_TRUE(usuario_.Falhas().empty());
  EXPECT_TRUE(Escolhidos().empty());
  EXPECT_EQ(edicao_.GetValor().int64, 0);
}

// Letters typed in the advance field are refused when it is left.
TEST_F(DlgAdiantamentosTest, LetrasNoCampoDeAdiantamentoSaoRecusadas)
{
  PreparaEdicao();
  usuario_.RespondeCaixa(IDOK);
  edicao_.SetFocus();
  // Characters go in one by one, as typing would send them. The cast keeps a byte above 127 from
  // becoming a negative character code.
  for (const char c : std::string("12x")) edicao_.SendMessage(WM_CHAR, static_cast<unsigned char>(c), 1);
  SaiDoCampo();
  ASSERT_EQ(usuario_.Perguntas().size(), 1u);
  EXPECT_EQ(usuario_.Perguntas()[0].texto, "Valor inválido.");
  // After the refusal the edit still counts as not validated.
  EXPECT_EQ(edicao_.GetEstado(), CBaseEditExPQ::A_VALIDAR);
}

// The amount shown is cut (never rounded) to the decimals, formatted unless
// the field has the focus; ':' reads as ','.
TEST_F(DlgAdiantamentosTest, ValorCortadoNasCasasDecimais)
{
  PreparaEdicao();
  // lido is what GetValor gives back after dezMilesimos was set; the two differ when digits were
  // cut.
  struct Caso {
    int decimais;
    LONGLONG dezMilesimos;
    bool comFoco;
    const char* texto;
    LONGLONG lido;
  };
  // 12390 is 1,2390, shown as "1,23" and read back as 12300. The cut goes toward zero, so -12390
  // gives "-1,23" and not "-1,24".
  for (const Caso caso : {Caso{0, 15000, false, "1", 10000}, Caso{2, 12390, false, "1,23", 12300},
                          Caso{2, -12390, false, "-1,23", -12300}, Caso{3, 12345678, false, "1.234,567", 12345670},
                          Caso{3, 12345678, true, "1234,567", 12345670}, Caso{2, 0, false, "0,00", 0}}) {
    SCOPED_TRACE(caso.texto);
    // The focus is placed before the value is set, because it decides whether the text gets
    // thousands separators.
    if (caso.comFoco)
      edicao_.SetFocus();
    else
      SaiDoCampo();
    edicao_.SetDecimais(caso.decimais);
    edicao_.SetValor(CyDe(caso.dezMilesimos));
    EXPECT_EQ(edicao_.GetText(), caso.texto);
    EXPECT_EQ(edicao_.GetValor().int64, caso.lido);
  }
  SaiDoCampo();
  edicao_.SetDecimais(2);
  edicao_.SetText("12:5");
  EXPECT_EQ(edicao_.GetValor().int64, 125000);
  // A WORD is taken in units of the last decimal: with two decimals, 1234 becomes 12,34.
  edicao_.SetValor(WORD{1234});
  EXPECT_EQ(edicao_.GetText(), "12,34");
}

}  // namespace
}  // namespace adiantamentos
