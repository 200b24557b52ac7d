// The apportionment grid of the classification panel: its columns by mode,
// what a row shows, the reads it caches (one per code, none for code 0, an
// unknown account asked again, a failed one reported once), and what it
// hands the panel: the selected line, Delete, a double click, the last line
// removed.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ferulon/InicializaFerulon.h"
#include "mfc/ArvoreJanelas.h"
#include "pelmora/QVTrataErro.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/fixtures/FixtureMestres.h"
#include "servers/mestres/ServidorHistoricos.h"
#include "servers/plano/ServidorPlano.h"
#include "ui/controls/AtualizaGrid.h"
#include "ui/controls/CGridRateio.h"
#include "ui/testes/AmbienteDialogo.h"

namespace {

using Linhas = std::vector<std::vector<CString>>;

constexpr WORD CONTA_FRETES = 310;
// The fixture registers no such account, so reading it finds nothing.
constexpr WORD CONTA_DESCONHECIDA = 999;
constexpr WORD FILIAL_CENTRO = 2;
constexpr WORD HISTORICO_PAGAMENTO = 12;

// The second amount is twice the first, so a test can tell which basis a cell shows: 15000 cents
// gives 150,00 on the title and 300,00 on the invoice.
REG_ZR_CONTABIL Linha(WORD conta, LONGLONG centavos, char contabiliza, WORD filial = FILIAL_CENTRO,
                      WORD historico = HISTORICO_PAGAMENTO)
{
  REG_ZR_CONTABIL linha{};
  linha.vValor.int64 = centavos * 100;
  linha.vValorNota.int64 = centavos * 200;
  linha.iConta = conta;
  linha.iFilial = filial;
  linha.iHistorico = historico;
  linha.cContabilizaBaixa = static_cast<BYTE>(contabiliza);
  return linha;
}

// The panel as the grid sees it: its lines, its basis and what it is handed.
struct Painel : DonoGridRateio {
  // Tests change these lines directly and then send the grid an update message; the grid reads
  // them back through GetDadosClassificacao.
  CDadosClassificacao dados;
  bool peloValorTitulo = true;
  std::vector<WORD> contasRecebidas;
  int limpezas = 0;

  const CDadosClassificacao& GetDadosClassificacao() const override { return dados; }
  bool GetRateioPeloValorTitulo() const override { return peloValorTitulo; }
  void SetConta(const CZRContaEmpresarial& conta, const CString&) override
  {
    contasRecebidas.push_back(conta.GetContabil().iConta);
  }
  void LimpaTela(int, int) override { ++limpezas; }
};

// The panel's window: records the commands the grid sends it.
class JanelaPainel : public CWnd {
public:
  std::vector<UINT> comandos;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM) override
  {
    // The low word is the command's identifier; the high word, a notification code, is dropped.
    // Commands are kept in order of arrival, so tests can compare the whole sequence.
    comandos.push_back(LOWORD(wParam));
    return TRUE;
  }
};

class GridRateioTest : public AmbienteDialogo {
protected:
  GridRateioTest()
  {
    InicializaFerulon();
    _RegContaPS fretes = NovaConta(CONTA_FRETES, "3.1.02", "Fretes e carretos", CONTA_ANALITICA);
    // The account column shows this key, not the code 310 that the line stores.
    std::strcpy(fretes.chave, "31020");
    {
      auto cadastro = armazem_.NovaFixture<FixtureCadastro>();
      cadastro.Conta(PLANO_CONTABIL, fretes);
    }
    armazem_.NovaFixture<Fixture>().Filial(FILIAL_CENTRO, "Filial Centro");
    armazem_.NovaFixture<FixtureMestres>().Historico(HISTORICO_PAGAMENTO, NovoHistorico("Pagamento de *", "PGTO"));
  }

  // Attaches the grid in `modo` to a panel window holding the account edit
  // and the grid's control, and gives it the session.
  void Monta(WORD modo)
  {
    // The order matters: the controls must exist before the grid can attach to one, and the mode
    // and owner are set before Initialize builds the grid. A failed ASSERT leaves Monta alone, and
    // the calling test still runs on.
    ASSERT_TRUE(m_janela.CreateEx(0, "#32770", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 720, 220), nullptr, 1));
    // The account edit has to be a real, focusable control because the grid moves the focus to it
    // once the last line is removed.
    ASSERT_NE(CriaJanela("Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 80, 20), m_janela.m_hWnd,
                         CGridRateio::ID_CONTA),
              nullptr);
    ASSERT_NE(CriaJanela("GXWND", "", WS_CHILD | WS_VISIBLE, CRect(0, 24, 710, 210), m_janela.m_hWnd,
                         CGridRateio::ID_GRADE),
              nullptr);
    m_grade.SetModo(modo);
    ASSERT_TRUE(m_grade.SubclassDlgItem(CGridRateio::ID_GRADE, &m_janela));
    m_grade.SetDono(&m_painel);
    m_grade.Initialize();
    m_grade.Inicializa("EMPRESA", 1, 7, modo);
  }

  // Lines are appended to those the panel already holds. The message then clears the grid and adds
  // as many rows as the panel has in total, so an empty list just rebuilds the rows from the
  // existing lines.
  void Carrega(std::initializer_list<REG_ZR_CONTABIL> linhas)
  {
    for (const REG_ZR_CONTABIL& linha : linhas) ASSERT_EQ(m_painel.dados.AdicionaConta(linha, 0, false, "", true), S_OK);
    m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LIMPA | ATUALIZA_INCLUI_LINHAS, m_painel.dados.GetNumeroContas());
  }

  void Clica(ROWCOL linha)
  {
    // The click lands two pixels inside the row's first column, clear of the cell border. The
    // message packs x in the low word and y in the high word.
    const CRect area = m_grade.RetanguloCelula(linha, 1);
    m_grade.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(area.left + 2), static_cast<WORD>(area.top + 2)));
  }

  // The count runs from the start of the test and is not reset by Inicializa, so tests compare it
  // with an earlier value or expect the running total.
  int LeiturasDeConta() const { return falhas_->ContaChamadas(SERVIDOR_PLANO, "Le"); }

  // The grid keeps pointers to the window and the panel, so it is declared last and destroyed
  // first.
  JanelaPainel m_janela;
  Painel m_painel;
  CGridRateio m_grade;
};

TEST_F(GridRateioTest, ColunasPorModo)
{
  // colunas counts hidden columns too, while cabecalho lists the visible ones: mode 1 has 5
  // columns but shows 4, mode 3 has 7 but shows 5.
  const struct {
    WORD modo;
    int colunas;
    std::vector<CString> cabecalho;
  } casos[] = {
      {1, 5, {"Conta", "Nome", "Valor", "Filial"}},
      {2, 7, {"Conta", "Classificação", "Nome", "Valor", "Filial", "Historico", "Cont."}},
      {4, 7, {"Conta", "Classificação", "Nome", "Valor", "Filial", "Historico", "Cont."}},
      {3, 7, {"Conta", "Nome", "Valor", "Filial", "Historico"}},
  };
  for (const auto& caso : casos) {
    CGridRateio grade;
    grade.SetModo(caso.modo);
    // Adding the mode to 90 gives each case its own control identifier, 91 to 94, on the shared
    // host window.
    ASSERT_NE(CriaJanela("GXWND", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 100), Hospedeiro().m_hWnd, 90 + caso.modo),
              nullptr);
    ASSERT_TRUE(grade.SubclassDlgItem(90 + caso.modo, &Hospedeiro()));
    grade.Initialize();
    EXPECT_EQ(grade.GetNumeroColunas(), caso.colunas) << "modo " << caso.modo;
    EXPECT_EQ(grade.LeTextosVisiveis().front(), caso.cabecalho) << "modo " << caso.modo;
    grade.DestroyWindow();
  }
}

TEST_F(GridRateioTest, LinhaMostraContaFilialHistoricoEMarca)
{
  Monta(2);
  // The second line covers two edges: a lower-case 's' leaves the box unmarked, and zero codes
  // leave account, branch and history blank while the amount still shows.
  Carrega({Linha(CONTA_FRETES, 15000, 'S'), Linha(0, 2550, 's', 0, 0)});
  const Linhas esperado{
      {"Conta", "Classificação", "Nome", "Valor", "Filial", "Historico", "Cont."},
      {"31020", "3.1.02", "Fretes e carretos", "150,00", "Filial Centro", "PGTO", "[x]"},
      {"", "", "", "25,50", "", "", "[ ]"},
  };
  EXPECT_EQ(m_grade.LeTextosVisiveis(), esperado);
  EXPECT_EQ(m_grade.LeCelula(1, 7).controle, GX_IDS_CTRL_CHECKBOX);
  EXPECT_TRUE(m_grade.LeCelula(1, 7).somenteLeitura);

  m_painel.peloValorTitulo = false;
  // Changing the panel's basis does not reach the cells by itself; the test asks for a full update
  // before reading them.
  m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_TUDO);
  EXPECT_EQ(m_grade.LeCelula(1, 4).texto, "300,00") << "the invoice basis shows the second amount";
  EXPECT_EQ(m_grade.LeCelula(2, 4).texto, "51,00");
}

TEST_F(GridRateioTest, CadaCodigoLidoUmaVezENenhumParaZero)
{
  Monta(2);
  Carrega({Linha(CONTA_FRETES, 100, 'N'), Linha(CONTA_FRETES, 200, 'N'), Linha(0, 300, 'N', 0, 0)});
  // Two rows share account 310 and the rows are drawn three times, yet one read is expected: the
  // cache goes by code, not by row or repaint.
  for (int vez = 0; vez < 3; ++vez) {
    m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_TUDO);
    m_grade.LeTextosVisiveis();
  }
  EXPECT_EQ(LeiturasDeConta(), 1);
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_HISTORICOS, "Le"), 1);
  // Renaming the branch behind the grid's back tells a cached name from a fresh read.
  armazem_.NovaFixture<Fixture>().Filial(FILIAL_CENTRO, "Filial Nova");
  m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_TUDO);
  EXPECT_EQ(m_grade.LeCelula(1, 5).texto, "Filial Centro") << "the branch as read the first time";

  // The session values are the same as before, so the new reads come from the call itself and not
  // from a changed company. The rows are then rebuilt from the panel's lines.
  m_grade.Inicializa("EMPRESA", 1, 7, 2);
  Carrega({});
  m_grade.LeTextosVisiveis();
  EXPECT_EQ(LeiturasDeConta(), 2) << "Inicializa empties the caches";
  EXPECT_EQ(m_grade.LeCelula(1, 5).texto, "Filial Nova");
}

TEST_F(GridRateioTest, ContaDesconhecidaLidaDeNovoEFalhaRelatadaUmaVez)
{
  Monta(2);
  Carrega({Linha(CONTA_DESCONHECIDA, 100, 'N')});
  m_grade.LeTextosVisiveis();
  const int primeira = LeiturasDeConta();
  m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_TUDO);
  m_grade.LeTextosVisiveis();
  EXPECT_GT(LeiturasDeConta(), primeira) << "an account the plan does not know is asked again";
  EXPECT_EQ(m_grade.LeCelula(1, 1).texto, "");

  GravadorErros erros;
  // From here the read returns an error instead of finding no account. The two differ: an unknown
  // account is asked for again, a failed one is remembered.
  falhas_->FalhaNaChamada(SERVIDOR_PLANO, "Le", E_FAIL);
  m_grade.Inicializa("EMPRESA", 1, 7, 2);
  m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_INCLUI_LINHAS, 1);
  // The baseline is taken after the row is inserted, so the three redraws below must cost exactly
  // one further read between them.
  const int antes = LeiturasDeConta();
  for (int vez = 0; vez < 3; ++vez) {
    m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_TUDO);
    m_grade.LeTextosVisiveis();
  }
  EXPECT_EQ(LeiturasDeConta(), antes + 1);
  ASSERT_EQ(erros.Relatos().size(), 1u);
  EXPECT_EQ(erros.Relatos()[0].numeroErro, CGridRateio::ERRO_CONTA);
  EXPECT_EQ(erros.Relatos()[0].fonte, "GridRateio");
  EXPECT_EQ(erros.Relatos()[0].contexto, "EMPRESA");
}

TEST_F(GridRateioTest, SelecaoDeleteEDuploCliqueVaoAoPainel)
{
  Monta(1);
  Carrega({Linha(CONTA_FRETES, 100, 'N'), Linha(0, 200, 'N', 0, 0)});
  // Selecting a row hands its account to the panel through SetConta, and the focus must still end
  // on the grid, or a following Delete key would go elsewhere.
  Clica(1);
  ASSERT_FALSE(m_painel.contasRecebidas.empty());
  EXPECT_EQ(m_painel.contasRecebidas.back(), CONTA_FRETES);
  EXPECT_EQ(m_grade.GetLinhaAtual(), 1);
  EXPECT_EQ(CWnd::GetFocus(), &m_grade) << "the focus comes back to the grid";

  m_grade.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  // Neither message changes a line here: both reach the panel's window as commands, recorded in
  // the order sent.
  m_grade.SendMessage(WM_LBUTTONDBLCLK, 0, 0);
  EXPECT_EQ(m_janela.comandos, (std::vector<UINT>{CGridRateio::ID_REMOVER, CGridRateio::ID_GERENCIAL}));
}

TEST_F(GridRateioTest, UltimaLinhaRemovidaLimpaOPainelEFocaAConta)
{
  Monta(2);
  Carrega({Linha(CONTA_FRETES, 100, 'N'), Linha(0, 200, 'N', 0, 0)});
  m_painel.dados.RemoveConta(1);
  m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LINHA_REMOVIDA | ATUALIZA_POSICIONA, 2);
  EXPECT_EQ(m_grade.GetRowCount(), 1u);
  EXPECT_EQ(m_painel.limpezas, 0);

  m_painel.dados.RemoveConta(0);
  m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LINHA_REMOVIDA | ATUALIZA_POSICIONA, 1);
  EXPECT_EQ(m_grade.GetRowCount(), 0u);
  EXPECT_EQ(m_painel.limpezas, 1);
  ASSERT_NE(CWnd::GetFocus(), nullptr);
  EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), static_cast<int>(CGridRateio::ID_CONTA));
}

TEST_F(GridRateioTest, DesabilitarEsvaziaEHabilitarNaoRecarrega)
{
  Monta(2);
  Carrega({Linha(CONTA_FRETES, 100, 'N')});
  // Disabling drops the grid's rows but leaves the panel's line alone. Enabling does not bring the
  // rows back; as in Carrega, they return through an update message.
  m_grade.EnableWindow(FALSE);
  EXPECT_EQ(m_grade.GetRowCount(), 0u);
  m_grade.EnableWindow(TRUE);
  EXPECT_EQ(m_grade.GetRowCount(), 0u);
  EXPECT_EQ(m_painel.dados.GetNumeroContas(), 1) << "the lines are the panel's";
}

}  // namespace
