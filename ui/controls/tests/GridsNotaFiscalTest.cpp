// The invoice, charge and withholding grids: their list operations, what
// their rows show, which withholdings exclude each other, the keys they
// hand their owner, and a disabled invoice grid keeping its invoices.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ferulon/InicializaFerulon.h"
#include "mfc/ArvoreJanelas.h"
#include "mfc/CWinThread.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "ui/controls/CGridEncargos.h"
#include "ui/controls/CGridNotaFiscal.h"
#include "ui/controls/CGridRetencoes.h"
#include "ui/controls/ValidaRetencao.h"
#include "win32/TemporaryRegistry.h"

namespace {

using Linhas = std::vector<std::vector<CString>>;
constexpr UINT ID_GRADE = 20;

// Amounts are written in cents and CY counts ten-thousandths, hence the factor of 100: 6500 cents
// is stored as 650000 and shown as 65,00.
CY Centavos(LONGLONG centavos)
{
  CY valor{};
  valor.int64 = centavos * 100;
  return valor;
}

// Base and rate are chosen to agree with the value: the base is ten times the value and the rate
// is 10,00, so 15000 cents gives 1.500,00 at 10,00 percent, or 150,00.
REG_ZR_RETENCAO Retencao(LONG chave, BYTE tipo, LONGLONG valor = 0, char contabiliza = 'N')
{
  REG_ZR_RETENCAO r{};
  r.nSequencia = chave;
  r.nTipo = tipo;
  r.cyValor = Centavos(valor);
  r.cyBase = Centavos(valor * 10);
  r.cyAliquota = Centavos(1000);
  std::strcpy(r.szCodigo, "1708");
  r.cContabiliza = contabiliza;
  return r;
}

// An empty nome is meaningful: the grid then shows the name the owner gives for destaque, "Frete"
// for 3. Account 7 is the one the owner can name.
REG_ZR_DESCONTO Desconto(LONG chave, LONG destaque, LONGLONG valor, const char* nome = "")
{
  REG_ZR_DESCONTO d{};
  d.nSequencia = chave;
  d.nDestaque = destaque;
  d.nConta = 7;
  d.cyValor = Centavos(valor);
  std::strcpy(d.szDescricao, nome);
  d.cNatureza = 'D';
  d.cContabiliza = 'S';
  return d;
}

REG_ZR_NOTA_FISCAL Nota(WORD chave, const char* numero, LONGLONG bruto)
{
  REG_ZR_NOTA_FISCAL n{};
  n.nNota = chave;
  // Key 9 stands for an invoice without a date; its zero is shown as 00/00/00.
  n.dtNota = chave == 9 ? 0 : DataCompacta(10, 3, 2026);
  n.cyValorBruto = Centavos(bruto);
  std::strcpy(n.szNumero, numero);
  std::strcpy(n.szSerie, "1");
  std::strcpy(n.szDescricao, "Serviços");
  return n;
}

// The owner of all three: what the grids hand it.
struct Dono : DonoGridRetencoes, DonoGridEncargos, DonoGridNotaFiscal {
  // The process changes the wording of withholding type 4: "IRRF PJ" under 2, "IRRF" under 4.
  WORD processo = 2;
  std::vector<LONG> retencoes, encargos;
  std::vector<WORD> notas;
  // Just the key is kept from each record handed over, enough to tell which row the grid selected.
  void SetDadosRetencao(REG_ZR_RETENCAO r) override { retencoes.push_back(r.nSequencia); }
  WORD GetProcesso() const override { return processo; }
  void SetDadosEncargo(REG_ZR_DESCONTO d) override { encargos.push_back(d.nSequencia); }
  CString GetDescricaoDestaque(LONG destaque) const override { return destaque == 3 ? "Frete" : ""; }
  CString GetNomeConta(LONG conta) const override { return conta == 7 ? "Fretes e carretos" : ""; }
  void SetNota(REG_ZR_NOTA_FISCAL n) override { notas.push_back(n.nNota); }
};

// A grid on a plain window that records the commands it gets.
class JanelaDono : public CWnd {
public:
  std::vector<UINT> comandos;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM) override
  {
    // A command is recorded and answered as handled, but nothing is done about it, so a Delete key
    // never removes a row in these tests.
    comandos.push_back(LOWORD(wParam));
    return TRUE;
  }
};

// One fixture serves the three grids. Grade must accept a Dono as its owner and offer
// SubclassDlgItem, Initialize and RetanguloCelula, since SetUp and Clica call them.
template <class Grade>
class GradeNaJanela : public ::testing::Test {
protected:
  // The set-up is here rather than in a constructor because ASSERT needs a function returning
  // void; when one fails, GoogleTest skips the test body. The window and its control come first,
  // then the grid attaches, gets its owner and is initialized.
  void SetUp() override
  {
    InicializaFerulon();
    ASSERT_TRUE(m_janela.CreateEx(0, "#32770", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 200), nullptr, 1));
    ASSERT_NE(CriaJanela("GXWND", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 690, 190), m_janela.m_hWnd, ID_GRADE), nullptr);
    ASSERT_TRUE(m_grade.SubclassDlgItem(ID_GRADE, &m_janela));
    m_grade.SetDono(&m_dono);
    m_grade.Initialize();
  }
  void Clica(ROWCOL linha)
  {
    // The point is taken two pixels inside the row's first cell, so the click selects that row
    // wherever the layout puts it.
    const CRect area = m_grade.RetanguloCelula(linha, 1);
    m_grade.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(area.left + 2), static_cast<WORD>(area.top + 2)));
  }

  // Destruction runs in reverse, so the grid goes before the owner and window it points to, and
  // the registry goes last.
  TemporaryRegistry m_registro;
  CWinApp m_aplicacao{"Teste"};
  JanelaDono m_janela;
  Dono m_dono;
  Grade m_grade;
};

using GridRetencoesTest = GradeNaJanela<CGridRetencoes>;
using GridEncargosTest = GradeNaJanela<CGridEncargos>;
using GridNotaFiscalTest = GradeNaJanela<CGridNotaFiscal>;

TEST(ValidaRetencao, UmaLinhaPorTipoContribuicoesJuntasOuSeparadasEUmIR)
{
  // Each case offers nova to a list. A matching key means the row is being changed, so it does not
  // clash with itself: type 22 may become 23, and 7 may stay 7. Going from 7 to 16 is refused even
  // on the same row. Types 7 and 8 may stand together, but neither beside 16, and a second income
  // tax type is refused.
  const struct {
    const char* nome;
    std::vector<REG_ZR_RETENCAO> linhas;
    REG_ZR_RETENCAO nova;
    bool aceita;
  } casos[] = {
      {"grade vazia", {}, Retencao(1, 16), true},
      {"PCC com PIS presente", {Retencao(1, 7)}, Retencao(2, 16), false},
      {"COFINS com PCC presente", {Retencao(1, 16)}, Retencao(2, 8), false},
      {"PCC alterado sobre si com PIS noutra linha", {Retencao(1, 16), Retencao(2, 7)}, Retencao(1, 16), false},
      {"PIS virando PCC na mesma linha", {Retencao(3, 7)}, Retencao(3, 16), false},
      {"IRRF PJ com IRRF PF presente", {Retencao(5, 22)}, Retencao(6, 4), false},
      {"IRRF PF alterado para quinzenal", {Retencao(5, 22)}, Retencao(5, 23), true},
      {"PIS alterado sobre si", {Retencao(3, 7)}, Retencao(3, 7), true},
      {"segundo PIS", {Retencao(3, 7)}, Retencao(4, 7), false},
      {"PIS e COFINS convivem", {Retencao(3, 7)}, Retencao(4, 8), true},
      {"IR e contribuicoes convivem", {Retencao(1, 4), Retencao(2, 16)}, Retencao(3, 21), false},
      {"contribuicao ao lado do IR", {Retencao(1, 4)}, Retencao(2, 10), true},
  };
  for (const auto& caso : casos) EXPECT_EQ(ValidaRetencao(caso.linhas, caso.nova), caso.aceita) << caso.nome;
}

TEST_F(GridRetencoesTest, ColunasTextosAdicaoAlteracaoERemocao)
{
  const REG_ZR_RETENCAO inicio[] = {Retencao(1, 4, 15000, 'S'), Retencao(2, 7, 6500)};
  m_grade.SetRetencoes(2, inicio);
  const Linhas esperado{
      {"Tipo", "Código", "Base de Cálculo", "Percentual", "Valor", "Cont."},
      {"IRRF PJ", "1708", "1.500,00", "10,00", "150,00", "[x]"},
      {"PIS", "1708", "650,00", "10,00", "65,00", "[ ]"},
  };
  EXPECT_EQ(m_grade.LeTextosVisiveis(), esperado);
  // The type's name is worked out when the cell is read, so a changed process shows after an
  // update without loading the list again.
  m_dono.processo = 4;
  m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_TUDO);
  EXPECT_EQ(m_grade.LeCelula(1, 1).texto, "IRRF");

  // Flag 1 appends whatever the key; flag 0 overwrites the row of the key.
  m_grade.AdicionaRetencao(Retencao(2, 8, 300), 1);
  EXPECT_EQ(m_grade.GetRowCount(), 3u);
  // The keys are now 1, 2, 2. The first row with key 2 turns into type 10 and the appended
  // duplicate stays type 8.
  m_grade.AdicionaRetencao(Retencao(2, 10, 100), 0);
  EXPECT_EQ(m_grade.LeCelula(2, 1).texto, "CSLL");
  EXPECT_EQ(m_grade.LeCelula(3, 1).texto, "COFINS") << "only the first row of the key";

  // Removal goes by key, so the type 0 passed here does not matter. Of the two rows with key 2 the
  // first goes, leaving types 4 and 8.
  m_grade.RemoveRetencao(Retencao(2, 0));
  WORD quantidade = 0;
  std::unique_ptr<REG_ZR_RETENCAO[]> lidas;
  // The count and the array are both outputs, and the caller owns the array. For an empty list the
  // count is 0 and the pointer null, as checked below, so the count must be looked at before
  // indexing.
  m_grade.GetRetencoes(quantidade, lidas);
  ASSERT_EQ(quantidade, 2);
  EXPECT_EQ(lidas[0].nTipo, 4);
  EXPECT_EQ(lidas[1].nTipo, 8);
  EXPECT_EQ(m_grade.GetLinhaSelecionada(), 2) << "the row that took the removed one's place";

  m_grade.SetRetencoes(0, nullptr);
  m_grade.GetRetencoes(quantidade, lidas);
  EXPECT_EQ(quantidade, 0);
  EXPECT_EQ(lidas, nullptr);
  EXPECT_EQ(m_grade.GetRowCount(), 0u);
}

TEST_F(GridRetencoesTest, LinhaSelecionadaVaiAoDonoEDeletePedeARemocao)
{
  const REG_ZR_RETENCAO inicio[] = {Retencao(4, 4), Retencao(9, 16)};
  m_grade.SetRetencoes(2, inicio);
  Clica(2);
  ASSERT_FALSE(m_dono.retencoes.empty());
  EXPECT_EQ(m_dono.retencoes.back(), 9);
  m_grade.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(m_janela.comandos, std::vector<UINT>{CGridRetencoes::ID_REMOVER});
  m_grade.SendMessage(WM_LBUTTONDBLCLK, 0, 0);
  EXPECT_EQ(m_janela.comandos.size(), 1u) << "a double click removes nothing";
  // The grid tests a new withholding against its own rows, types 4 and 16: type 7 clashes with 16
  // and gives 0, while type 5 clashes with neither and gives 1.
  EXPECT_EQ(m_grade.ValidaRetencao(Retencao(5, 7)), 0);
  EXPECT_EQ(m_grade.ValidaRetencao(Retencao(5, 5)), 1);
}

TEST_F(GridEncargosTest, NomeDoDestaqueContaEChaveProcuradaQualquerQueSejaOFlag)
{
  const REG_ZR_DESCONTO inicio[] = {Desconto(1, 3, 1000), Desconto(2, 3, 2500, "Seguro")};
  m_grade.SetDescontos(2, inicio);
  const Linhas esperado{
      {" ", "Nome do Campo", "Conta Contábil", "D/C", "Valor", "Cont."},
      {"1", "Frete", "Fretes e carretos", "D", "10,00", "[x]"},
      {"2", "Seguro", "Fretes e carretos", "D", "25,00", "[x]"},
  };
  EXPECT_EQ(m_grade.LeTextosVisiveis(), esperado);
  // Unlike the withholding grid, the key alone decides here: a listed key overwrites its row even
  // with flag 1, and the new key 3 below is appended even with flag 0.
  m_grade.AdicionaDesconto(Desconto(2, 3, 4000), 1);
  EXPECT_EQ(m_grade.GetRowCount(), 2u) << "flag 1 with a listed key overwrites";
  EXPECT_EQ(m_grade.LeCelula(2, 5).texto, "40,00");
  m_grade.AdicionaDesconto(Desconto(3, 3, 100), 0);
  EXPECT_EQ(m_grade.GetRowCount(), 3u);
  m_grade.RemoveDesconto(Desconto(2, 0, 0));
  EXPECT_EQ(m_grade.GetRowCount(), 2u);
  // The first column shows the charge's key, not its position: once key 2 is gone, row 2 reads
  // "3".
  EXPECT_EQ(m_grade.LeCelula(2, 1).texto, "3");
  m_grade.RemoveDesconto(Desconto(42, 0, 0));
  EXPECT_EQ(m_grade.GetRowCount(), 2u) << "a key no line has removes nothing";
  m_grade.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(m_janela.comandos, std::vector<UINT>{CGridEncargos::ID_REMOVER});
}

TEST_F(GridNotaFiscalTest, ColunasListaEDuploCliqueAbreEncargos)
{
  const REG_ZR_NOTA_FISCAL notas[] = {Nota(1, "123", 123450), Nota(9, "9", 0)};
  // Nota fills in no net amount, hence 0,00 in the last column even where the gross is 1.234,50.
  m_grade.SetNotasFiscais(2, notas);
  const Linhas esperado{
      {"Número", "Série", "Data", "Valor Bruto", "Descrição", "Valor Líquido"},
      {"123", "1", "10/03/26", "1.234,50", "Serviços", "0,00"},
      {"9", "1", "00/00/00", "0,00", "Serviços", "0,00"},
  };
  EXPECT_EQ(m_grade.LeTextosVisiveis(), esperado);
  // The replaced invoice keeps its row, so the new number appears in row 1.
  m_grade.AdicionaNotaFiscal(Nota(1, "124", 100), 1);
  EXPECT_EQ(m_grade.GetRowCount(), 2u) << "flag 1 with a listed key replaces";
  EXPECT_EQ(m_grade.LeCelula(1, 1).texto, "124");
  m_grade.AdicionaNotaFiscal(Nota(3, "3", 100), 0);
  EXPECT_EQ(m_grade.GetRowCount(), 3u);
  // The removed invoice was in row 3, the last, so no row takes its place and the selection moves
  // up to row 2.
  m_grade.RemoveNotaFiscal(Nota(3, "", 0));
  EXPECT_EQ(m_grade.GetLinhaSelecionada(), 2) << "the new last row";
  Clica(1);
  EXPECT_EQ(m_dono.notas.back(), 1);
  // A double click asks for the charges here, whereas on the withholding grid it sends no command.
  m_grade.SendMessage(WM_LBUTTONDBLCLK, 0, 0);
  m_grade.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(m_janela.comandos, (std::vector<UINT>{CGridNotaFiscal::ID_ENCARGOS, CGridNotaFiscal::ID_REMOVER}));
}

// Mended: disabling the grid emptied its invoices, which the page then
// saved as none.
TEST_F(GridNotaFiscalTest, DesabilitarAGradeMantemAsNotas)
{
  const REG_ZR_NOTA_FISCAL notas[] = {Nota(1, "123", 100), Nota(2, "124", 200)};
  m_grade.SetNotasFiscais(2, notas);
  // The list must be readable while the grid is disabled, since the page takes the invoices from
  // the grid itself. The apportionment grid differs: it drops its rows, but its lines belong to
  // the panel.
  m_grade.EnableWindow(FALSE);
  WORD quantidade = 0;
  std::unique_ptr<REG_ZR_NOTA_FISCAL[]> lidas;
  m_grade.GetNotasFiscais(quantidade, lidas);
  ASSERT_EQ(quantidade, 2);
  EXPECT_STREQ(lidas[1].szNumero, "124");
  EXPECT_EQ(m_grade.GetRowCount(), 2u);
  m_grade.EnableWindow(TRUE);
  EXPECT_EQ(m_grade.LeCelula(2, 1).texto, "124");
  // Inicializa is the call that discards the invoices; disabling and enabling leave them as they
  // were.
  m_grade.Inicializa("EMPRESA", 1, 1);
  m_grade.GetNotasFiscais(quantidade, lidas);
  EXPECT_EQ(quantidade, 0) << "Inicializa empties it";
}

}  // namespace
