/*
 * Tests how the cheque grid marks cheques, totals them and lays out its columns, in two ways. The
 * fixture's tests run a host dialog in a given mode with scripted clicks and keys, then read the
 * marks and the total from the host after it closes. The marks tests drive the grid without a
 * window, with DonoDeTeste as the owner it reads its cheques from. Both work on the cheques of
 * DADOS, so expected rows, totals and orders follow from that table. A script must be queued in
 * usuario_ before Executa, which blocks until the dialog ends.
 */
#include "ui/controls/CGridChequeTerceiro.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "mfc/CWinThread.h"
#include "programs/hospedeiro-dialogos/DialogoCheques.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "ui/testes/AmbienteDialogo.h"
#include "win32/CodePage.h"

namespace {

// CY units in one cent: 10000 cents become 1000000 units, shown as 100,00.
constexpr LONGLONG CENTAVO = 100;

// The fields that differ between the test cheques, as plain literals. The order of DADOS is also
// the row order in the grid: row 1 is its first entry.
struct Dados {
  LONGLONG centavos;
  DWORD sequencia;
  BYTE situacao;
  const char* cpfCnpj;
  const char* numero;
  const char* correntista;
};

// Issued in 02/2026: the codes of sequences 3 and 20 fall in the first
// bucket of the marks' map, 4 in the second, 1 and 2 in the last two.
const Dados DADOS[] = {
    {10000, 1, 1, "12345678909", "000101", "Ana Souza"},
    {25000, 2, 3, "11222333000181", "000102", "Comercial Andrade Ltda"},
    {7550, 3, 4, "123", "000103", "Bruno Lima"},
    {100000, 4, 9, "98765432100", "000104", "Carla Dias"},
    {4000, 20, 11, "", "000120", "Diego Reis"},
};

// Builds a fresh list at each call, so a test can change or shorten its own without touching
// another's.
std::vector<tagREG_CHEQUE_3PS> Cheques()
{
  std::vector<tagREG_CHEQUE_3PS> cheques;
  for (const Dados& d : DADOS) {
    tagREG_CHEQUE_3PS cheque{};
    cheque.valor.int64 = d.centavos * CENTAVO;
    cheque.sequencia = d.sequencia;
    cheque.situacao = d.situacao;
    // The expected order of returned marks rests on this date as well as on the sequences, so
    // changing it can move cheques between buckets.
    cheque.emissao = DataCompacta(10, 2, 2026);
    cheque.vencimento = DataCompacta(10, 3, 2026);
    // strncpy stops at the field's size and fills what is left with zeros.
    std::strncpy(cheque.cpfCnpj, d.cpfCnpj, sizeof cheque.cpfCnpj);
    std::strncpy(cheque.numeroCheque, d.numero, sizeof cheque.numeroCheque);
    std::strncpy(cheque.correntista, d.correntista, sizeof cheque.correntista);
    std::strcpy(cheque.conta, "1234");
    std::strcpy(cheque.digitoConta, "5");
    cheques.push_back(cheque);
  }
  return cheques;
}

std::vector<DWORD> Sequencias(const std::vector<tagREG_CHEQUE_3PS>& cheques)
{
  std::vector<DWORD> sequencias;
  for (const tagREG_CHEQUE_3PS& cheque : cheques) sequencias.push_back(cheque.sequencia);
  return sequencias;
}

// A row's point in the grid's client area (rows from 1), in the CPF/CNPJ column.
CPoint PontoDaLinha(int linha)
{
  // Aims at the middle of the row: row 3 lies two and a half row heights below the header. The sum
  // holds only while the grid is not scrolled and its rows keep the standard height.
  return CPoint(CGXGridWnd::LARGURA_CABECALHO_LINHA + 40,
                CGXGridWnd::ALTURA_CABECALHO + (linha - 1) * CGXGridWnd::ALTURA_LINHA + CGXGridWnd::ALTURA_LINHA / 2);
}

// Whether a row shows the tick.
bool Marcada(CGridChequeTerceiro& grade, ROWCOL linha) { return !grade.LeCelula(linha, 1).texto.IsEmpty(); }

class GridChequeTerceiroTest : public AmbienteDialogo {
protected:
  GridChequeTerceiroTest() : AmbienteDialogo(OpcoesAmbiente().PastaRetratos(PASTA_GOLDEN)) {}

  // The host in the mode, run with the script given to usuario_; the host
  // after its run.
  std::unique_ptr<CDlgHospedeiroCheques> Executa(char modo, INT_PTR esperado = IDOK,
                                                 std::vector<tagREG_CHEQUE_3PS> marcados = {})
  {
    // The host lives on the heap and is handed back, because tests ask it for Marcados() and
    // GetTotal() after the dialog has closed. Comparing the DoModal result catches a script that
    // ended on another button.
    auto dlg = std::make_unique<CDlgHospedeiroCheques>(nullptr, "EMPRESA", modo, Cheques(), std::move(marcados));
    EXPECT_EQ(dlg->DoModal(), esperado);
    EXPECT_TRUE(usuario_.Falhas().empty());
    return dlg;
  }

  // Keeps the host's own resources registered for as long as the fixture lives.
  RecursosDoModulo recursosHospedeiro_{TabelaHospedeiroCheques()};
};

TEST_F(GridChequeTerceiroTest, VariasLinhasOEspacoAlternaCadaSelecionadaEMoveOTotal)
{
  std::vector<bool> marcas;
  std::string total;
  Roteiro& roteiro = usuario_.AoAbrir(CDlgHospedeiroCheques::IDD);
  // The first click selects row 1 alone; the clicks with true add rows 2 and 4 to the selection.
  // Space then toggles each selected row on its own rather than giving all the same mark.
  roteiro.Clica(CDlgHospedeiroCheques::IDC_GRID, PontoDaLinha(1))
      .Clica(CDlgHospedeiroCheques::IDC_GRID, PontoDaLinha(2), true)
      .Clica(CDlgHospedeiroCheques::IDC_GRID, PontoDaLinha(4), true)
      .Tecla(VK_SPACE)
      .Executa([&](CWnd& janela) {
        auto& dlg = static_cast<CDlgHospedeiroCheques&>(janela);
        for (ROWCOL linha = 1; linha <= 5; ++linha) marcas.push_back(Marcada(*dlg.GetGrid(), linha));
        char texto[32] = {};
        janela.GetDlgItem(CDlgHospedeiroCheques::IDC_TOTAL)->GetWindowText(texto, sizeof texto);
        total = texto;
        Retrato("cheques_varias_linhas", janela);
      })
      .Clica(IDOK);
  // The fourth cheque came marked: it is unmarked, the first two marked.
  const auto dlg = Executa(2, IDOK, {Cheques()[3]});
  EXPECT_EQ(marcas, (std::vector<bool>{true, true, false, false, false}));
  // Rows 1 and 2 give 100,00 + 250,00; the 1.000,00 of row 4 left the total with its mark.
  EXPECT_EQ(total, "350,00");
  EXPECT_EQ(Sequencias(dlg->Marcados()), (std::vector<DWORD>{1, 2}));
}

TEST_F(GridChequeTerceiroTest, UmPorVezDuploCliqueEmOutroNaoMudaNadaNoMarcadoDesmarca)
{
  std::vector<std::string> totais;
  // Notes the total after each double click, since the state at the end would not show the steps
  // between.
  const auto anotaTotal = [&](CWnd& janela) {
    char texto[32] = {};
    janela.GetDlgItem(CDlgHospedeiroCheques::IDC_TOTAL)->GetWindowText(texto, sizeof texto);
    totais.push_back(texto);
  };
  Roteiro& roteiro = usuario_.AoAbrir(CDlgHospedeiroCheques::IDD);
  roteiro.DuploClique(CDlgHospedeiroCheques::IDC_GRID, PontoDaLinha(2))
      .Executa(anotaTotal)
      .DuploClique(CDlgHospedeiroCheques::IDC_GRID, PontoDaLinha(1))
      .Executa(anotaTotal)
      .DuploClique(CDlgHospedeiroCheques::IDC_GRID, PontoDaLinha(2))
      .Executa(anotaTotal)
      .Clica(IDOK);
  const auto dlg = Executa(4);
  // Row 2 is marked (250,00), row 1 is refused while another cheque is marked (still 250,00), and
  // row 2 again removes its own mark (0,00).
  EXPECT_EQ(totais, (std::vector<std::string>{"250,00", "250,00", "0,00"}));
  EXPECT_TRUE(dlg->Marcados().empty());
}

TEST_F(GridChequeTerceiroTest, OutrosModosDuploCliqueMarcaALinhaAtual)
{
  // The modes are small numbers kept in a char, not digit characters, hence the cast to int
  // wherever one is printed.
  for (const char modo : {char{5}, char{7}, char{1}}) {
    SCOPED_TRACE(static_cast<int>(modo));
    // Each pass opens the dialog anew and needs its own script.
    Roteiro& roteiro = usuario_.AoAbrir(CDlgHospedeiroCheques::IDD);
    roteiro.DuploClique(CDlgHospedeiroCheques::IDC_GRID, PontoDaLinha(3)).Clica(IDOK);
    const auto dlg = Executa(modo);
    EXPECT_EQ(Sequencias(dlg->Marcados()), (std::vector<DWORD>{3}));
    EXPECT_EQ(dlg->GetTotal().int64, 7550 * CENTAVO);
  }
}

// In the query mode the popup menu marks with a new situation; a double
// click marks nothing, a cheque whose situation has no menu gets none.
TEST_F(GridChequeTerceiroTest, ConsultaMarcaPeloMenuDeSituacoes)
{
  std::vector<std::string> menus;
  Roteiro& roteiro = usuario_.AoAbrir(CDlgHospedeiroCheques::IDD);
  // The double click already puts the grid on row 1; the other rows are clicked before their right
  // click.
  roteiro.DuploClique(CDlgHospedeiroCheques::IDC_GRID, PontoDaLinha(1))
      .Executa([&](CWnd& janela) { EXPECT_FALSE(Marcada(*static_cast<CDlgHospedeiroCheques&>(janela).GetGrid(), 1)); })
      .CliqueDireito(CDlgHospedeiroCheques::IDC_GRID, PontoDaLinha(1))
      .Clica(CDlgHospedeiroCheques::IDC_GRID, PontoDaLinha(2))
      .CliqueDireito(CDlgHospedeiroCheques::IDC_GRID, PontoDaLinha(2))
      .Clica(CDlgHospedeiroCheques::IDC_GRID, PontoDaLinha(3))
      .CliqueDireito(CDlgHospedeiroCheques::IDC_GRID, PontoDaLinha(3))
      .Clica(CDlgHospedeiroCheques::IDC_GRID, PontoDaLinha(4))
      .CliqueDireito(CDlgHospedeiroCheques::IDC_GRID, PontoDaLinha(4))
      .CliqueDireito(CDlgHospedeiroCheques::IDC_GRID, PontoDaLinha(4))
      .Executa([&](CWnd& janela) {
        // Perguntas() also holds questions of other kinds, so only the menus are counted.
        for (const Pergunta& pergunta : usuario_.Perguntas())
          if (pergunta.tipo == TipoPergunta::Menu) menus.push_back(pergunta.texto);
        Retrato("cheques_consulta", janela);
      })
      .Clica(IDOK);
  // Row 1 (situation 1): "Pago"; row 2 (3): "Nenhum"; row 3 (4): no menu;
  // row 4 (9): "Em Cobrança", then any item unmarks it.
  usuario_.EscolheMenu(CGridChequeTerceiro::ID_PAGO);
  // Choices are used one per menu that opens. The right click on row 3 opens none and uses up
  // none, so the third choice goes to row 4 and the fourth to its second menu.
  usuario_.EscolheMenu(CGridChequeTerceiro::ID_NENHUM);
  usuario_.EscolheMenu(CGridChequeTerceiro::ID_EM_COBRANCA);
  usuario_.EscolheMenu(CGridChequeTerceiro::ID_SUBSTITUIDO);
  const auto dlg = Executa(6);
  EXPECT_EQ(menus.size(), 4u) << "no menu for a cheque in situation 4";
  EXPECT_EQ(dlg->GetTotal().int64, 0) << "the menu does not move the total";
  const std::vector<tagREG_CHEQUE_3PS>& marcados = dlg->Marcados();
  ASSERT_EQ(Sequencias(marcados), (std::vector<DWORD>{1, 2}));
  // The returned marks carry the situation picked in the menu, 9 and 0, not the 1 and 3 of DADOS.
  // The unary plus makes an int of the value, so a failure prints a number.
  EXPECT_EQ(+marcados[0].situacao, 9);
  EXPECT_EQ(+marcados[1].situacao, 0);
}

TEST_F(GridChequeTerceiroTest, TextosDasColunasEInclusaoComOitoColunas)
{
  std::vector<std::vector<CString>> normal, inclusao;
  // Insertion first: the other modes keep the layout they leave.
  int larguraCorrentista = 0;
  Roteiro& outro = usuario_.AoAbrir(CDlgHospedeiroCheques::IDD);
  outro
      .Executa([&](CWnd& janela) {
        CGridChequeTerceiro& grade = *static_cast<CDlgHospedeiroCheques&>(janela).GetGrid();
        inclusao = grade.LeTextosVisiveis();
        // Insertion shows fewer columns, so the place of column 10 is looked up before its width
        // is read.
        larguraCorrentista = grade.GetColWidth(grade.PosicaoDaColuna(10));
      })
      .Clica(IDCANCEL);
  Executa(7, IDCANCEL);

  Roteiro& roteiro = usuario_.AoAbrir(CDlgHospedeiroCheques::IDD);
  roteiro.Executa([&](CWnd& janela) { normal = static_cast<CDlgHospedeiroCheques&>(janela).GetGrid()->LeTextosVisiveis(); })
      .Clica(IDCANCEL);
  Executa(2, IDCANCEL);
  // The header row and the five cheques.
  ASSERT_EQ(normal.size(), 6u);
  EXPECT_EQ(normal[0], (std::vector<CString>{"   ", "CPF/CNPJ", "Banco", "C/C", "N. Cheque", "Valor", "Vencimento", "Emissão",
                                              "Situação", "Correntista", "Observações", "Fornecedor", "Cliente"}));
  // The mask follows the number of digits: 11 get the CPF form and 14 the CNPJ form, while the 3
  // digits of row 3 are shown as stored.
  EXPECT_EQ(normal[1][1], "123.456.789-09");
  EXPECT_EQ(normal[2][1], "11.222.333/0001-81");
  EXPECT_EQ(normal[3][1], "123");
  EXPECT_EQ(normal[4][3], "1234-5");
  EXPECT_EQ(normal[4][5], "1.000,00");
  EXPECT_EQ(normal[3][6], "10/03/26");
  std::vector<CString> situacoes;
  // Starts at 1 to pass over the header. The texts answer to situations 1, 3, 4, 9 and 11, in row
  // order.
  for (std::size_t linha = 1; linha < normal.size(); ++linha) situacoes.push_back(normal[linha][8]);
  EXPECT_EQ(situacoes, (std::vector<CString>{"C. Disponível", "1ª Apresentação", "2ª Apresentação", "Pago", "Compensado"}));

  ASSERT_FALSE(inclusao.empty());
  EXPECT_EQ(inclusao[0], (std::vector<CString>{"   ", "CPF/CNPJ", "Banco", "C/C", "N. Cheque", "Valor", "Vencimento", "Correntista"}));
  EXPECT_EQ(larguraCorrentista, 220);
}

// The tests below drive the grid's reading of marks without a window.
class DonoDeTeste : public DonoGridChequeTerceiro {
public:
  char GetModoCT() const override { return modo; }
  // Count and pointer are read from the vector at each call, so a test that resizes it changes
  // what the grid sees from then on.
  LONG GetQuantidadeCheques() const override { return static_cast<LONG>(cheques.size()); }
  const tagREG_CHEQUE_3PS* GetChequesTerceiro() const override { return cheques.data(); }
  // Despite the name, the value is added to the running total, so it works as a difference and not
  // as a new total.
  void SetTotalMarcado(CY valor) override { total.int64 += valor.int64; }
  void SetDados(tagREG_CHEQUE_3PS) override {}

  char modo = 2;
  std::vector<tagREG_CHEQUE_3PS> cheques = Cheques();
  CY total{};
};

// Owns what GetChequesMarcados hands out.
struct Marcados {
  // Each cheque's note is released before the array that holds it. With nothing handed out the
  // loop does not run and delete[] gets a null pointer, which it accepts.
  ~Marcados()
  {
    for (WORD i = 0; i < quantidade; ++i) cheques[i].observacoes.Libera();
    delete[] cheques;
  }
  WORD quantidade = 0;
  tagREG_CHEQUE_3PS* cheques = nullptr;
};

TEST(GridChequeTerceiroMarcas, DevolvidosNaOrdemDoMapaComNotasProprias)
{
  DonoDeTeste dono;
  // Only the first cheque, sequence 1, has a note. The owner's list does not release it, so the
  // test does so at the end.
  dono.cheques[0].observacoes.Guarda(SysAllocString(u"pré-datado"));
  CGridChequeTerceiro grade;
  grade.SetDono(&dono);
  const std::vector<tagREG_CHEQUE_3PS> pedidos = dono.cheques;
  grade.SetChequesMarcados(static_cast<WORD>(pedidos.size()), pedidos.data());
  Marcados marcados;
  grade.GetChequesMarcados(marcados.quantidade, marcados.cheques);
  // Bucket 0 (20 added after 3), then 1 (4), 15 (1), 16 (2).
  ASSERT_EQ(marcados.quantidade, 5);
  std::vector<DWORD> ordem;
  for (WORD i = 0; i < marcados.quantidade; ++i) ordem.push_back(marcados.cheques[i].sequencia);
  // The owner's order is 1, 2, 3, 4, 20; the result follows the map instead, and within a bucket
  // the later mark comes first.
  EXPECT_EQ(ordem, (std::vector<DWORD>{20, 3, 4, 1, 2}));
  // Index 3 is where sequence 1, the cheque with the note, ends up in that order.
  const BSTR nota = marcados.cheques[3].observacoes.Resolve();
  ASSERT_NE(nota, nullptr);
  EXPECT_NE(nota, dono.cheques[0].observacoes.Resolve()) << "a copy of its own";
  EXPECT_EQ(std::u16string_view(nota, SysStringLen(nota)), u"pré-datado");
  dono.cheques[0].observacoes.Libera();
}

TEST(GridChequeTerceiroMarcas, QuantidadeZeroMantemMarcasESemMarcasDevolveNulo)
{
  DonoDeTeste dono;
  CGridChequeTerceiro grade;
  grade.SetDono(&dono);
  Marcados vazio;
  // Without marks the call must leave a count of 0 and a null pointer.
  grade.GetChequesMarcados(vazio.quantidade, vazio.cheques);
  EXPECT_EQ(vazio.quantidade, 0);
  EXPECT_EQ(vazio.cheques, nullptr);

  grade.SetChequesMarcados(1, &dono.cheques[1]);
  // A count of zero leaves earlier marks in place, so this call is no way to clear them: sequence
  // 2 is still returned below.
  grade.SetChequesMarcados(0, nullptr);
  Marcados um;
  grade.GetChequesMarcados(um.quantidade, um.cheques);
  ASSERT_EQ(um.quantidade, 1);
  EXPECT_EQ(+um.cheques[0].sequencia, 2u);
}

// Marks used to be trusted to point into the owner's list: after the owner
// dropped cheques they read past its end.
TEST(GridChequeTerceiroMarcas, MarcaForaDaListaDoDonoFicaDeFora)
{
  DonoDeTeste dono;
  CGridChequeTerceiro grade;
  grade.SetDono(&dono);
  // Marks the two cheques from index 3 on, sequences 4 and 20. The resize then cuts the owner's
  // list to four, and only sequence 4, still in it, may come back.
  grade.SetChequesMarcados(2, &dono.cheques[3]);
  dono.cheques.resize(4);
  Marcados marcados;
  grade.GetChequesMarcados(marcados.quantidade, marcados.cheques);
  ASSERT_EQ(marcados.quantidade, 1);
  EXPECT_EQ(+marcados.cheques[0].sequencia, 4u);
}

TEST_F(GridChequeTerceiroTest, TabVaiParaABandaEShiftTabParaCancelar)
{
  std::vector<int> focos;
  const auto anotaFoco = [&](CWnd&) {
    CWnd* foco = CWnd::GetFocus();
    // Zero stands for no focused window and matches neither expected id.
    focos.push_back(foco != nullptr ? foco->GetDlgCtrlID() : 0);
  };
  Roteiro& roteiro = usuario_.AoAbrir(CDlgHospedeiroCheques::IDD);
  // Clicking the grid again brings the focus back to it, so Shift+Tab starts from the same place
  // as Tab did.
  roteiro.Clica(CDlgHospedeiroCheques::IDC_GRID, PontoDaLinha(1))
      .Tecla(VK_TAB)
      .Executa(anotaFoco)
      .Clica(CDlgHospedeiroCheques::IDC_GRID, PontoDaLinha(1))
      .Tecla(VK_TAB, true)
      .Executa(anotaFoco)
      .Clica(IDCANCEL);
  Executa(2, IDCANCEL);
  EXPECT_EQ(focos, (std::vector<int>{CDlgHospedeiroCheques::IDC_BANDA, IDCANCEL}));
}

TEST_F(GridChequeTerceiroTest, SoAInclusaoNaoGuardaOLeiauteDasColunas)
{
  // Mode 7 has to run first: it must leave the profile entry empty, and the widths that mode 2
  // stores on closing would make its check fail.
  for (const char modo : {char{7}, char{2}}) {
    Roteiro& roteiro = usuario_.AoAbrir(CDlgHospedeiroCheques::IDD);
    roteiro.Clica(IDCANCEL);
    Executa(modo, IDCANCEL);
    const CString larguras = AfxGetApp()->GetProfileString("Grids\\GridChequeTerceiro", "Larguras", "");
    // One comparison covers both passes: empty after mode 7, filled after mode 2.
    EXPECT_EQ(larguras.IsEmpty(), modo == 7) << static_cast<int>(modo);
  }
}

}  // namespace
