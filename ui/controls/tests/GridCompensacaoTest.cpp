/*
 * Checks the two compensation grids inside an open dialog, plus one grid object on its own. Abre
 * builds two receivables and one payable, then scripts a user who runs the test's callback once
 * the dialog is up and cancels afterwards; DoModal plays that script. The callback therefore makes
 * its assertions on live grids reached through the dialog. The temporary registry, fixed clock,
 * resources and application belong to the fixture, so two Abre calls in one test share them.
 */
#include "ui/controls/CGridCompensacao.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "mfc/CWinThread.h"
#include "mfc/RoteiroUsuario.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "ui/controls/AtualizaGrid.h"
#include "ui/resources/RecursosCalvimo.h"
#include "ui/titles/DlgCompensacao.h"
#include "win32/Clock.h"
#include "win32/TemporaryRegistry.h"

namespace {

using Linhas = std::vector<std::vector<CString>>;

// CY counts ten-thousandths of the currency unit, so a cent is 100 of them: 8000 cents becomes
// 800000, shown as 80,00.
CY Centavos(LONGLONG centavos)
{
  CY valor{};
  valor.int64 = centavos * 100;
  return valor;
}

struct Lancamento {
  LONG numero;
  WORD emissao, vencimento;
  LONGLONG valorTitulo, valorBaixado, despesaCobranca;  // in cents
};

// A settlement of a person without code (nothing is read of the register).
void Adiciona(CGrupoBaixas& grupo, char tipo, const Lancamento& l)
{
  tagREG_RECPAGPS titulo{};
  // The title's numero and the settlement's numeroTitulo below carry the same value. No person
  // code is set, which is why the tests expect empty name and CPF/CNPJ cells.
  titulo.numero = l.numero;
  titulo.tipo = tipo;
  titulo.emissao = l.emissao;
  titulo.vencimento = l.vencimento;
  titulo.valorTitulo = Centavos(l.valorTitulo);
  std::snprintf(titulo.numeroTitulo, sizeof titulo.numeroTitulo, "DOC %d", static_cast<int>(l.numero));
  tagREG_BAIXAPS baixa{};
  baixa.numeroTitulo = l.numero;
  baixa.valorPrincipal = Centavos(l.valorBaixado);
  baixa.despesaCobranca = Centavos(l.despesaCobranca);
  grupo.AdicionaTitulo(baixa, titulo);
}

// The compensation dialog with two receivables and one payable, and the
// test's look at its grids while it is open.
class GridCompensacaoTest : public ::testing::Test {
protected:
  void Abre(const std::function<void(CDlgCompensacao&)>& olha)
  {
    // Issue and due dates, title and settled values all differ; the
    // collection expense is taken from a receivable, added to a payable.
    CGrupoBaixas receber, pagar;
    Adiciona(receber, 'R', {1, DataCompacta(10, 1, 2026), DataCompacta(10, 2, 2026), 10000, 8000, 500});
    Adiciona(receber, 'R', {2, DataCompacta(15, 1, 2026), DataCompacta(15, 3, 2026), 25050, 20000, 0});
    Adiciona(pagar, 'P', {3, DataCompacta(20, 12, 2025), DataCompacta(20, 1, 2026), 7000, 6000, 250});
    CDlgCompensacao dlg;
    dlg.Inicializa("EMPRESA", 1, 1, FALSE);
    dlg.SetDados(receber, pagar);
    RoteiroUsuario usuario;
    // The script has to be queued before DoModal, which blocks until the dialog closes. A failed
    // ASSERT inside the callback leaves just the lambda, so the cancel still follows and the
    // dialog ends.
    usuario.AoAbrir(CDlgCompensacao::IDD).Executa([&](CWnd&) { olha(dlg); }).Clica(IDCANCEL);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(usuario.Falhas().empty());
  }

  // Members are built in this order and destroyed in reverse, so the registry is in place before
  // the application and outlives it.
  TemporaryRegistry m_registro;
  // The clock reads 5 March 2026, 10:00; the third value is the day of the week.
  RelogioVirtual m_relogio{SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0}};
  RecursosDoModulo m_recursos{TabelaCalvimo()};
  CWinApp m_aplicacao{"Teste"};
};

TEST_F(GridCompensacaoTest, ColunasDasDuasGradesESemCodigoNomeECpfVazios)
{
  Abre([](CDlgCompensacao& dlg) {
    // Total Compensado shows the expense at work: 80,00 less 5,00 gives 75,00, and for the payable
    // below 60,00 plus 2,50 gives 62,50.
    EXPECT_EQ(dlg.GetGridReceber()->LeTextosVisiveis(),
              (Linhas{{"Sacado", "CPF/CNPJ", "No. Título", "Emissão", "Vcto.", "Vlr. Título", "Valor Baixado", "Total Compensado"},
                      {"", "", "DOC 1", "10/01/26", "10/02/26", "100,00", "80,00", "75,00"},
                      {"", "", "DOC 2", "15/01/26", "15/03/26", "250,50", "200,00", "200,00"}}));
    EXPECT_EQ(dlg.GetGridPagar()->LeTextosVisiveis(),
              (Linhas{{"Cedente", "CPF/CNPJ", "No. Título", "Emissão", "Vcto.", "Vlr. Título", "Valor Baixado", "Total Compensado"},
                      {"", "", "DOC 3", "20/12/25", "20/01/26", "70,00", "60,00", "62,50"}}));
    EXPECT_EQ(dlg.GetGridPagar()->GetGridID(), "GridCompensacaoCre");
    EXPECT_EQ(dlg.GetGridReceber()->GetTipoSelecao(), CQVGrid::SelecaoLinhasCompensacao);
  });
}

TEST_F(GridCompensacaoTest, ColunaMovidaContinuaComSeusDados)
{
  Abre([](CDlgCompensacao& dlg) {
    CGridCompensacaoCre& grade = *dlg.GetGridReceber();
    // Grid columns count from 1, the texts read back from 0. Moving column 6 to the front pushes
    // columns 1 to 5 one place right, so the title number goes from index 2 to 3, while column 7
    // stays at index 6.
    ASSERT_TRUE(grade.MoveCols(6, 6, 1));
    const Linhas linhas = grade.LeTextosVisiveis();
    EXPECT_EQ(linhas[0][0], "Vlr. Título");
    EXPECT_EQ(linhas[2][0], "250,50");
    EXPECT_EQ(linhas[2][1], "");
    EXPECT_EQ(linhas[2][3], "DOC 2");
    EXPECT_EQ(linhas[2][6], "200,00");
  });
}

TEST_F(GridCompensacaoTest, AtualizacaoPelosBitsEDentroDosLimites)
{
  Abre([](CDlgCompensacao& dlg) {
    CGridCompensacaoCre& grade = *dlg.GetGridReceber();
    grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LIMPA | ATUALIZA_INCLUI_LINHAS, 3);
    EXPECT_EQ(grade.GetRowCount(), 3u) << "every row removed, then three added";
    const int redesenhos = grade.Redesenhos();
    // With three rows the valid numbers are 1 to 3, so 0 and 4 sit just outside either end.
    grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LINHA, 0);
    grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LINHA, 4);
    EXPECT_EQ(grade.Redesenhos(), redesenhos) << "a row out of range repaints nothing";
    grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LINHA | ATUALIZA_POSICIONA, 2);
    ROWCOL linha = 0, coluna = 0;
    ASSERT_TRUE(grade.GetCurrentCell(linha, coluna));
    EXPECT_EQ(linha, 2u);
    EXPECT_GT(grade.Redesenhos(), redesenhos);
    EXPECT_TRUE(grade.GetParam()->IsLockReadOnly()) << "the lock flag is set again";
    // Rows beyond the owner's settlements are empty.
    EXPECT_EQ(grade.LeTextosVisiveis()[3][2], "");
  });
}

TEST_F(GridCompensacaoTest, ColunaAlemDaContagemNaoMudaTituloNemLargura)
{
  CGridCompensacaoCpa grade;
  CQVInformacaoColuna info;
  info.m_strTitulo = "antes";
  info.m_nLargura = 33;
  // Columns count from 0 here, so 8 is the first past the eight. Title and width keep what the
  // caller put in, yet m_nValor4 is filled in all the same.
  grade.GetInformacaoColuna(8, info);
  EXPECT_EQ(info.m_strTitulo, "antes");
  EXPECT_EQ(info.m_nLargura, 33);
  EXPECT_EQ(info.m_nValor4, 10);
  grade.GetInformacaoColuna(0, info);
  EXPECT_EQ(info.m_strTitulo, "Cedente");
  EXPECT_EQ(info.m_nLargura, 180);
  EXPECT_EQ(info.m_bMostrada, 1);
  EXPECT_EQ(info.m_byte4, 3);
}

// Both grids keep their layout under "GridCompensacaoCre": the payables
// grid's moved column is where the receivables grid shows it next time.
TEST_F(GridCompensacaoTest, LeiauteGravadoPelaGradeAPagarValeParaAReceber)
{
  Abre([](CDlgCompensacao& dlg) { ASSERT_TRUE(dlg.GetGridPagar()->MoveCols(8, 8, 1)); });
  Abre([](CDlgCompensacao& dlg) {
    EXPECT_EQ(dlg.GetGridReceber()->LeTextosVisiveis()[0][0], "Total Compensado");
  });
}

}  // namespace
