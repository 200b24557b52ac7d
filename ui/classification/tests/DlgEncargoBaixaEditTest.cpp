// The apportionment of a settlement charge: the rows built from the title's
// lines and the current apportionment, setting, adding and removing
// amounts, the lock, a bad account refused, and Cancel keeping the lines.
#include "ui/classification/DlgEncargoBaixaEdit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TabelasPublicadas.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "ui/testes/AmbienteDialogo.h"

namespace {

using Dlg = CDlgEncargoBaixaEdit;
using Linhas = std::vector<std::vector<CString>>;

constexpr WORD FRETES = 310;
constexpr WORD SEGUROS = 320;
constexpr WORD DESCONTOS = 330;

// The amount is given in cents, so 60000 is 600,00.
REG_ZR_CONTABIL Linha(WORD conta, LONGLONG centavos, BYTE tipo, BYTE auxiliar = 0)
{
  REG_ZR_CONTABIL linha{};
  linha.vValor = Centavos(centavos);
  linha.iConta = conta;
  linha.cTipo = tipo;
  linha.cAuxiliar = auxiliar;
  return linha;
}

CContaFin Classificacao(std::vector<REG_ZR_CONTABIL> linhas)
{
  CContaFin conta;
  // An empty list is valid and gives a count of 0; several tests start without any apportionment
  // this way.
  conta.SetContabeis(static_cast<WORD>(linhas.size()), linhas.data());
  return conta;
}

std::string Texto(CWnd& dialogo, UINT id)
{
  char texto[160] = {};
  dialogo.GetDlgItem(static_cast<int>(id))->GetWindowText(texto, sizeof texto);
  return texto;
}

// A click on the first cell of a row of the dialog's grid.
void ClicaLinha(const Dlg& dlg, ROWCOL linha)
{
  // Rows count from 1, with the column titles in row 0. The point lies two pixels inside the
  // cell's corner, and SendMessage returns only after the grid has handled the click, so a script
  // step may use the new selection in its next statement.
  CGridEncargoBaixa* const grade = dlg.GetGrid();
  const CRect area = grade->RetanguloCelula(linha, 1);
  const LPARAM ponto = MAKELPARAM(static_cast<WORD>(area.left + 2), static_cast<WORD>(area.top + 2));
  grade->SendMessage(WM_LBUTTONDOWN, 0, ponto);
  grade->SendMessage(WM_LBUTTONUP, 0, ponto);
}

class DlgEncargoBaixaEditTest : public AmbienteDialogo {
protected:
  DlgEncargoBaixaEditTest() : AmbienteDialogo(OpcoesAmbiente().PastaRetratos(PASTA_GOLDEN))
  {
    auto cadastro = armazem_.NovaFixture<FixtureCadastro>();
    const struct {
      WORD numero;
      const char* classificacao;
      const char* chave;
      const char* nome;
    } contas[] = {{FRETES, "3.1.02", "31020", "Fretes e carretos"},
                  {SEGUROS, "3.1.03", "31030", "Seguros"},
                  {DESCONTOS, "3.1.09", "31090", "Descontos obtidos"}};
    // All three accounts get the same flag, so "99999" is refused later for not being registered.
    // The discounts account is registered too but belongs to no line of the title, which lets the
    // tests add it as another account.
    for (const auto& c : contas) {
      _RegContaPS conta = NovaConta(c.numero, c.classificacao, c.nome, CONTA_ANALITICA);
      std::strcpy(conta.chave, c.chave);
      conta.flags[8] = 'S';
      cadastro.Conta(PLANO_CONTABIL, conta);
    }
  }

  // A payable title of two lines, 600,00 on freight and 400,00 on insurance.
  void Prepara(Dlg& dlg, BYTE trava, std::vector<REG_ZR_CONTABIL> rateio)
  {
    dlg.Inicializa("EMPRESA", 7, 99, trava);
    // The types matter for the lock: the freight line, type 2, may receive a charge, and the
    // insurance line, type 4, may not.
    dlg.SetDados(Dlg::DEVOLUCAO, Classificacao({Linha(FRETES, 60000, 2), Linha(SEGUROS, 40000, 4)}),
                 Classificacao(std::move(rateio)));
  }

  static std::vector<std::pair<WORD, LONGLONG>> Lidas(const Dlg& dlg)
  {
    // GetDados fills the count and a new array owned here. Amounts are turned from ten-thousandths
    // into cents, so 70,00 is read as 700,000 / 100 = 7000.
    WORD quantidade = 0;
    std::unique_ptr<REG_ZR_CONTABIL[]> linhas;
    dlg.GetDados(quantidade, linhas);
    std::vector<std::pair<WORD, LONGLONG>> lidas;
    for (WORD i = 0; i < quantidade; ++i) lidas.emplace_back(linhas[i].iConta, linhas[i].vValor.int64 / 100);
    return lidas;
  }
};

// Mended: two lines of one account went to two charge rows and shifted
// every later row off its title line; an amount on an account the title
// does not use was dropped.
TEST_F(DlgEncargoBaixaEditTest, LinhasDoRateioVaoAUmaLinhaPorContaDoTitulo)
{
  // Freight gets 50,00 + 20,00 = 70,00 in one row, and discounts get a row of their own after the
  // title's lines. The insurance amount has auxiliary 4, not the 5 of the others, so it does not
  // count: its row shows 0,00 and the total is 70 + 15 = 85,00.
  Dlg dlg;
  Prepara(dlg, 0,
          {Linha(FRETES, 5000, 3, 5), Linha(FRETES, 2000, 3, 5), Linha(SEGUROS, 3000, 3, 4), Linha(DESCONTOS, 1500, 3, 5)});
  usuario_.AoAbrir(Dlg::IDD)
      .Executa([&](CWnd& janela) {
        char titulo[80] = {};
        janela.GetWindowText(titulo, sizeof titulo);
        EXPECT_STREQ(titulo, "Rateio de Devolução");
        const Linhas esperado{
            {"Conta", "Nome", "Valor", "Utilizado"},
            {"31020", "Fretes e carretos", "600,00", "70,00"},
            {"31030", "Seguros", "", "0,00"},
            {"31090", "Descontos obtidos", "", "15,00"},
        };
        EXPECT_EQ(dlg.GetGrid()->LeTextosVisiveis(), esperado);
        EXPECT_EQ(Texto(janela, Dlg::IDC_TOTAL), "85,00");
        EXPECT_TRUE(janela.GetDlgItem(Dlg::IDC_CONTA)->IsWindowEnabled());
        Retrato("encargo_baixa_aberto", janela);
      })
      .Clica(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // Only rows with an amount come back, so insurance with 0,00 is missing, and the two freight
  // lines return as one.
  EXPECT_EQ(Lidas(dlg), (std::vector<std::pair<WORD, LONGLONG>>{{FRETES, 7000}, {DESCONTOS, 1500}}));
  EXPECT_TRUE(usuario_.Falhas().empty());
}

// Mended: after "Remover" the total still counted the removed amount.
TEST_F(DlgEncargoBaixaEditTest, AlteraAdicionaERemoveComOTotalSempreCerto)
{
  // The charge starts at 50,00 on freight. Setting 25 on insurance gives 75,00, and removing
  // freight leaves 25,00.
  Dlg dlg;
  Prepara(dlg, 0, {Linha(FRETES, 5000, 3, 5)});
  usuario_.AoAbrir(Dlg::IDD)
      .Executa([&](CWnd&) { ClicaLinha(dlg, 2); })
      .Executa([&](CWnd& janela) {
        // Selecting the row copies its account and a proposed amount to the fields. The six
        // Backspaces that follow erase the six characters of "400,00".
        EXPECT_EQ(Texto(janela, Dlg::IDC_CONTA), "31030");
        EXPECT_EQ(Texto(janela, Dlg::IDC_VALOR), "400,00") << "no charge yet: the line's value";
      })
      .Clica(Dlg::IDC_VALOR)
      .Tecla(VK_END)
      .Tecla(VK_BACK).Tecla(VK_BACK).Tecla(VK_BACK).Tecla(VK_BACK).Tecla(VK_BACK).Tecla(VK_BACK)
      .Digita("25")
      .Clica(Dlg::IDC_ADICIONAR)
      .Executa([&](CWnd& janela) {
        // With a row selected, "Adicionar" sets that row's amount in column 4 and adds no new row.
        EXPECT_EQ(dlg.GetGrid()->LeCelula(2, 4).texto, "25,00");
        EXPECT_EQ(Texto(janela, Dlg::IDC_TOTAL), "75,00");
        ClicaLinha(dlg, 1);
      })
      .Clica(Dlg::IDC_REMOVER)
      .Executa([&](CWnd& janela) {
        // Removing clears the amount, but the row stays because the title still has the line.
        EXPECT_EQ(dlg.GetGrid()->LeCelula(1, 4).texto, "0,00");
        EXPECT_EQ(Texto(janela, Dlg::IDC_TOTAL), "25,00");
      })
      .Clica(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Lidas(dlg), (std::vector<std::pair<WORD, LONGLONG>>{{SEGUROS, 2500}}));
  EXPECT_TRUE(usuario_.Falhas().empty());
}

TEST_F(DlgEncargoBaixaEditTest, SemLinhaSelecionadaAdicionaOutraConta)
{
  // No row is clicked, so "Adicionar" goes by the account typed. The title has two lines, hence
  // the new account is in row 3.
  Dlg dlg;
  Prepara(dlg, 0, {});
  usuario_.AoAbrir(Dlg::IDD)
      .Clica(Dlg::IDC_CONTA)
      .Digita("31090")
      .Clica(Dlg::IDC_VALOR)
      .Digita("12,5")
      .Clica(Dlg::IDC_ADICIONAR)
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(dlg.GetGrid()->GetRowCount(), 3u);
        EXPECT_EQ(dlg.GetGrid()->LeCelula(3, 2).texto, "Descontos obtidos");
        EXPECT_EQ(Texto(janela, Dlg::IDC_TOTAL), "12,50");
      })
      .Clica(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  const auto lidas = Lidas(dlg);
  ASSERT_EQ(lidas.size(), 1u);
  // "12,5" is read as 12,50, that is 1250 cents.
  EXPECT_EQ(lidas[0], (std::pair<WORD, LONGLONG>{DESCONTOS, 1250}));
  WORD quantidade = 0;
  std::unique_ptr<REG_ZR_CONTABIL[]> linhas;
  dlg.GetDados(quantidade, linhas);
  // A line made by the dialog carries the charge it was opened for and type 3, like the
  // apportionment lines the other tests load.
  EXPECT_EQ(linhas[0].cAuxiliar, Dlg::DEVOLUCAO);
  EXPECT_EQ(linhas[0].cTipo, 3);
}

TEST_F(DlgEncargoBaixaEditTest, ComTravaSoLinhaAPagarENaoAcimaDoValor)
{
  // The limit is tested on both sides: "601" disables the button, then two Backspaces leave "6"
  // and "00" makes it "600", equal to the line's value and allowed.
  Dlg dlg;
  Prepara(dlg, 1, {});
  usuario_.AoAbrir(Dlg::IDD)
      .Executa([&](CWnd& janela) {
        // Under the lock no other account may be typed, so a line can only be chosen in the grid.
        EXPECT_FALSE(janela.GetDlgItem(Dlg::IDC_CONTA)->IsWindowEnabled());
        ClicaLinha(dlg, 1);
      })
      .Clica(Dlg::IDC_VALOR)
      .Tecla(VK_END)
      .Tecla(VK_BACK).Tecla(VK_BACK).Tecla(VK_BACK).Tecla(VK_BACK).Tecla(VK_BACK).Tecla(VK_BACK)
      .Digita("601")
      .Executa([&](CWnd& janela) {
        EXPECT_FALSE(janela.GetDlgItem(Dlg::IDC_ADICIONAR)->IsWindowEnabled()) << "above the line's 600,00";
      })
      .Tecla(VK_BACK)
      .Tecla(VK_BACK)
      .Digita("00")
      .Executa([&](CWnd& janela) {
        EXPECT_TRUE(janela.GetDlgItem(Dlg::IDC_ADICIONAR)->IsWindowEnabled());
        ClicaLinha(dlg, 2);
      })
      .Executa([&](CWnd& janela) {
        EXPECT_FALSE(janela.GetDlgItem(Dlg::IDC_ADICIONAR)->IsWindowEnabled()) << "a receivable line";
      })
      .Clica(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(usuario_.Falhas().empty());
}

// Mended: what was changed before Cancel stayed in the lists.
TEST_F(DlgEncargoBaixaEditTest, ContaInvalidaRecusadaECancelarMantemAsLinhas)
{
  // The 50,00 is removed before the bad account is typed, so Cancel has a real change to undo.
  Dlg dlg;
  Prepara(dlg, 0, {Linha(FRETES, 5000, 3, 5)});
  usuario_.AoAbrir(Dlg::IDD)
      .Executa([&](CWnd&) { ClicaLinha(dlg, 1); })
      .Clica(Dlg::IDC_REMOVER)
      .Clica(Dlg::IDC_CONTA)
      .Tecla(VK_END)
      .Tecla(VK_BACK).Tecla(VK_BACK).Tecla(VK_BACK).Tecla(VK_BACK).Tecla(VK_BACK)
      .Digita("99999")
      .Clica(Dlg::IDC_ADICIONAR)
      .Executa([&](CWnd& janela) {
        // 0,00 is what the removal left; had the unknown account been accepted, its amount would
        // show here.
        EXPECT_EQ(Texto(janela, Dlg::IDC_TOTAL), "0,00") << "nothing added";
        EXPECT_EQ(CWnd::GetFocus(), janela.GetDlgItem(Dlg::IDC_CONTA)) << "back to the account";
      })
      .Clica(IDCANCEL);
  usuario_.RespondeCaixa(IDOK);  // leaving the account for "Adicionar"
  usuario_.RespondeCaixa(IDOK);  // leaving it for "Cancelar"
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // The lines are those given to SetDados, with the removed 50,00 back.
  EXPECT_EQ(Lidas(dlg), (std::vector<std::pair<WORD, LONGLONG>>{{FRETES, 5000}}));
  const auto caixas = mensagens_.Mostradas();
  // The bad account is reported each time the field is left, but the second report does not stop
  // Cancel from closing the dialog.
  ASSERT_EQ(caixas.size(), 2u);
  EXPECT_EQ(caixas[0].texto, "Conta inválida.");
  EXPECT_TRUE(usuario_.Falhas().empty());
}

}  // namespace
