/*
 * Runs the compensation dialog modally under a scripted user and checks the record it returns, the
 * two grids and the report it prints. The steps are queued before DoModal and run while the window
 * exists, so texts and grids are read inside them. Printing hands the report in pieces to recPag_,
 * deletes the local file and starts the viewer; the tests then look at the pieces, the reports
 * folder and the viewer's arguments. Date and reason travel in the compensation record, whose
 * reason is a system string that the tests release themselves.
 */
#include "ui/titles/DlgCompensacao.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "AmbienteCompensacao.h"
#include "framework/CChaveRegistro.h"
#include "framework/DataHoraAtual.h"
#include "mfc/RoteiroUsuario.h"
#include "servers/Falhas.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "ui/controls/CGridCompensacao.h"
#include "win32/CodePage.h"
#include "win32/tests/ArquivoEsperado.h"

namespace compensacao {
namespace {

using Linhas = std::vector<std::vector<CString>>;

// The length comes from the string itself, so embedded zeros are kept and a null BSTR gives an
// empty text. The result is in code page 1252, the form compared with the literals here.
std::string TextoDoBstr(BSTR texto) { return Utf16ParaCp1252(std::u16string_view(texto, SysStringLen(texto))); }

// The golden report <nome>.txt of the tests' folder, compared byte for byte.
void ConfereRelatorio(const std::string& nome, const std::string& atual)
{
  EXPECT_TRUE(IgualAoEsperado(std::string(PASTA_GOLDEN) + "/" + nome + ".txt", atual));
}

std::string TextoJanela(CWnd& dialogo, UINT id)
{
  // Holds texts of up to 255 characters and the terminator; a longer one would be cut.
  char texto[256] = {};
  dialogo.GetDlgItem(static_cast<int>(id))->GetWindowText(texto, sizeof texto);
  return texto;
}

class DlgCompensacaoTest : public AmbienteCompensacao {
protected:
  // The dialog as a host sets it up.
  void Prepara(CDlgCompensacao& dlg)
  {
    // The last argument is the option that makes Enter act as Tab, here off.
    dlg.Inicializa("EMPRESA", 7, 99, FALSE);
    // The dialog gets a pointer to the fixture's object, which outlives the dialogs the tests
    // create.
    dlg.SetPonteiroRecPag(&recPag_);
    dlg.SetDados(Receber(), Pagar());
  }

  // The whole file handed to the server.
  std::string Transferido() const
  {
    std::string bytes;
    // The pieces are joined in the order they arrived.
    for (const auto& peca : recPag_.pecas) bytes += peca.bytes;
    return bytes;
  }
};

TEST_F(DlgCompensacaoTest, UsuarioInformaMotivoEConfirma)
{
  CDlgCompensacao dlg;
  Prepara(dlg);
  // A record with other content: OK keeps nothing of it but date and reason.
  tagREG_COMPENSACAOPS anterior{};
  // The pattern makes any byte that survives OK visible. Date and reason are then zeroed: a date
  // of 0 makes the dialog propose today with an editable reason, and a patterned reason would be a
  // meaningless string reference.
  std::memset(&anterior, 0x5A, sizeof anterior);
  anterior.data = 0;
  std::memset(&anterior.motivo, 0, sizeof anterior.motivo);
  dlg.SetRegistroCompensacao(anterior);

  Linhas receber, pagar;
  usuario_.AoAbrir(CDlgCompensacao::IDD)
      .Executa([&](CWnd& janela) {
        // The total sums the receivables' last column: 1.512,50 + 495,00. The payable of 2.000,00
        // is not in it.
        EXPECT_EQ(TextoJanela(janela, CDlgCompensacao::IDC_TOTAL), "Total Compensado: 2.007,50");
        EXPECT_EQ(TextoJanela(janela, CDlgCompensacao::IDC_DATA), "05/03/26");
        EXPECT_FALSE(janela.GetDlgItem(CDlgCompensacao::IDC_DATA)->IsWindowEnabled());
        EXPECT_TRUE(janela.GetDlgItem(CDlgCompensacao::IDC_MOTIVO)->IsWindowEnabled());
        // The grids are copied here because their windows are gone once DoModal has returned.
        receber = dlg.GetGridReceber()->LeTextosVisiveis();
        pagar = dlg.GetGridPagar()->LeTextosVisiveis();
        Retrato("compensacao_inicial", janela);
      })
      .Clica(CDlgCompensacao::IDC_MOTIVO)
      .Digita("Acordo de compensação")
      .Executa([this](CWnd& janela) { Retrato("compensacao_motivo", janela); })
      .Clica(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(usuario_.Falhas().empty());

  const Linhas esperadoReceber{
      {"Sacado", "CPF/CNPJ", "No. Título", "Emissão", "Vcto.", "Vlr. Título", "Valor Baixado", "Total Compensado"},
      {"Comercial Andrade Ltda", "12.345.678/0001-95", "NF 1.203/1", "10/01/26", "10/02/26", "1.500,00", "1.500,00", "1.512,50"},
      {"Comercial Andrade Ltda", "12.345.678/0001-95", "NF 1.203/2", "10/01/26", "10/03/26", "800,50", "500,00", "495,00"},
  };
  const Linhas esperadoPagar{
      {"Cedente", "CPF/CNPJ", "No. Título", "Emissão", "Vcto.", "Vlr. Título", "Valor Baixado", "Total Compensado"},
      {"Bragança & Filhos", "98.765.432/0001-10", "DUP 77", "20/12/25", "20/02/26", "2.000,00", "2.000,00", "2.000,00"},
  };
  EXPECT_EQ(receber, esperadoReceber);
  EXPECT_EQ(pagar, esperadoPagar);

  tagREG_COMPENSACAOPS registro{};
  dlg.GetRegistroCompensacao(registro);
  EXPECT_EQ(WORD{registro.data}, DataCompacta(5, 3, 2026));
  ASSERT_NE(registro.motivo.Resolve(), nullptr);
  EXPECT_EQ(TextoDoBstr(registro.motivo.Resolve()), "Acordo de compensação");
  // Date and reason are cleared in a copy, so the byte comparison covers the rest of the record
  // while registro keeps its reason for the release below.
  tagREG_COMPENSACAOPS zerado = registro;
  zerado.data = 0;
  std::memset(&zerado.motivo, 0, sizeof zerado.motivo);
  const tagREG_COMPENSACAOPS zeros{};
  EXPECT_EQ(std::memcmp(&zerado, &zeros, sizeof zeros), 0) << "bytes other than date and reason are zero";
  registro.motivo.Libera();
}

TEST_F(DlgCompensacaoTest, CompensacaoGuardadaMostraDataEMotivoSemEdicao)
{
  CDlgCompensacao dlg;
  Prepara(dlg);
  tagREG_COMPENSACAOPS guardada{};
  // A date other than 0 marks a stored compensation: the dialog shows it in place of today and
  // locks the reason.
  guardada.data = DataCompacta(12, 2, 2026);
  guardada.motivo.Guarda(SysAllocString(u"Encontro de contas"));
  guardada.numero = 4711;
  dlg.SetRegistroCompensacao(guardada);
  usuario_.AoAbrir(CDlgCompensacao::IDD)
      .Executa([this](CWnd& janela) {
        EXPECT_EQ(TextoJanela(janela, CDlgCompensacao::IDC_DATA), "12/02/26");
        EXPECT_EQ(TextoJanela(janela, CDlgCompensacao::IDC_MOTIVO), "Encontro de contas");
        EXPECT_FALSE(janela.GetDlgItem(CDlgCompensacao::IDC_MOTIVO)->IsWindowEnabled());
        Retrato("compensacao_guardada", janela);
      })
      .Clica(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  tagREG_COMPENSACAOPS lido{};
  dlg.GetRegistroCompensacao(lido);
  // The bytes agree in the reason too, so both records refer to one string and it is released
  // once, through guardada.
  EXPECT_EQ(std::memcmp(&lido, &guardada, sizeof lido), 0) << "Cancel leaves the record as it was set";
  guardada.motivo.Libera();
}

TEST_F(DlgCompensacaoTest, ImprimirEntregaORelatorioEAbreOVisualizador)
{
  CDlgCompensacao dlg;
  Prepara(dlg);
  usuario_.AoAbrir(CDlgCompensacao::IDD)
      .Clica(CDlgCompensacao::IDC_MOTIVO)
      .Digita("Acordo")
      .Clica(CDlgCompensacao::IDC_IMPRIMIR)
      .Clica(IDCANCEL);
  // The report is printed while the dialog is open, so leaving with Cancel afterwards does not
  // undo it.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);

  ASSERT_EQ(recPag_.pecas.size(), 1u);
  const std::string nome = recPag_.pecas[0].nome;
  // Finding the prefix at position 0 means that the name starts with it.
  EXPECT_EQ(nome.rfind("ZRPR", 0), 0u) << nome;
  EXPECT_EQ(recPag_.zeros, std::vector<LONG>{0});
  ConfereRelatorio("relatorio_compensacao", Transferido());
  EXPECT_TRUE(ArquivosRelatorios().empty()) << "the local file is deleted";
  // The viewer opens the file by the name under which the server received it, since the local copy
  // is gone by then.
  EXPECT_EQ(visualizador_.Espera(), (std::vector<std::string>{"-E" + nome, "-TV"}));
  EXPECT_TRUE(mensagens_.Mostradas().empty());
}

TEST_F(DlgCompensacaoTest, SemBaixasORelatorioTemSoCabecalhoESeparadores)
{
  CDlgCompensacao dlg;
  // SetDados is left out, so both groups stay empty.
  dlg.Inicializa("EMPRESA", 7, 99, FALSE);
  dlg.SetPonteiroRecPag(&recPag_);
  usuario_.AoAbrir(CDlgCompensacao::IDD).Clica(CDlgCompensacao::IDC_IMPRIMIR).Clica(IDCANCEL);
  dlg.DoModal();
  ConfereRelatorio("relatorio_compensacao_vazio", Transferido());
}

// The file goes in pieces of 16,384 bytes: a file of exactly that size is
// one piece, one byte more makes a second piece of 1 byte.
TEST_F(DlgCompensacaoTest, TransferenciaEmPecasDe16384Bytes)
{
  // Prints a stored compensation with the given reason and returns the sizes of the pieces. The
  // list is emptied first because recPag_ keeps pieces from earlier prints, and dialog and script
  // are new for each call.
  const auto imprime = [&](const std::string& motivo) {
    recPag_.pecas.clear();
    CDlgCompensacao dlg;
    Prepara(dlg);
    tagREG_COMPENSACAOPS guardada{};
    guardada.data = DataCompacta(12, 2, 2026);
    // Widens byte by byte, which is right for plain ASCII such as the letters used here.
    guardada.motivo.Guarda(SysAllocStringLen(std::u16string(motivo.begin(), motivo.end()).c_str(),
                                             static_cast<UINT>(motivo.size())));
    dlg.SetRegistroCompensacao(guardada);
    RoteiroUsuario usuario;
    usuario.AoAbrir(CDlgCompensacao::IDD).Clica(CDlgCompensacao::IDC_IMPRIMIR).Clica(IDCANCEL);
    dlg.DoModal();
    // The reason is released after DoModal, because the dialog still needs it for the report.
    guardada.motivo.Libera();
    std::vector<std::size_t> tamanhos;
    for (const auto& peca : recPag_.pecas) tamanhos.push_back(peca.bytes.size());
    return tamanhos;
  };
  // The report without a reason gives the base size. One letter in the reason adds one byte, so a
  // file of 16385 bytes needs 16385 - base letters. This works as long as the base is below the
  // smallest case, 16383.
  const std::vector<std::size_t> semMotivo = imprime("");
  ASSERT_EQ(semMotivo.size(), 1u);
  const std::size_t base = semMotivo[0];
  const struct {
    std::size_t tamanho;
    std::vector<std::size_t> pecas;
  } casos[] = {
      {16384, {16384}},
      {16385, {16384, 1}},
      {16383, {16383}},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(imprime(std::string(caso.tamanho - base, 'x')), caso.pecas) << caso.tamanho;
    // A report in two pieces must start the viewer just as one in a single piece does.
    EXPECT_EQ(visualizador_.Espera().has_value(), true);
  }
}

TEST_F(DlgCompensacaoTest, FalhaDoServidorNaoAbreOVisualizadorEApagaOArquivo)
{
  // Set before the dialog opens, so the first piece is already refused and recPag_ records none.
  recPag_.resposta = E_FAIL;
  CDlgCompensacao dlg;
  Prepara(dlg);
  usuario_.AoAbrir(CDlgCompensacao::IDD).Clica(CDlgCompensacao::IDC_IMPRIMIR).Clica(IDCANCEL);
  dlg.DoModal();
  EXPECT_TRUE(recPag_.pecas.empty());
  EXPECT_TRUE(ArquivosRelatorios().empty()) << "a failed transfer leaves no file behind";
  // The viewer's arguments would be in this file, so its absence shows that no viewer was started.
  EXPECT_FALSE(std::filesystem::exists(pasta_.Caminho() + "/argumentos.txt")) << "no viewer after a failure";
}

// With the option on, Enter in the reason moves on as Tab would; with it
// off, Enter presses the default button and the dialog ends with OK.
TEST_F(DlgCompensacaoTest, EnterComoTabSoComAOpcaoLigada)
{
  const struct {
    int enterComoTab;
    INT_PTR resultado;
    int focoDepoisDoEnter;  // 0: the dialog has closed
  } casos[] = {
      {TRUE, IDCANCEL, CDlgCompensacao::IDC_GRID_RECEBER},
      {FALSE, IDOK, 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.enterComoTab);
    CDlgCompensacao dlg;
    Prepara(dlg);
    // Repeats the call made in Prepara, this time with the case's option in place of FALSE.
    dlg.Inicializa("EMPRESA", 7, 99, caso.enterComoTab);
    int foco = 0;
    RoteiroUsuario usuario;
    usuario.AoAbrir(CDlgCompensacao::IDD)
        .Clica(CDlgCompensacao::IDC_MOTIVO)
        .Tecla(VK_RETURN)
        .Executa([&](CWnd&) { foco = CWnd::GetFocus() != nullptr ? CWnd::GetFocus()->GetDlgCtrlID() : -1; })
        .Clica(IDCANCEL);
    EXPECT_EQ(dlg.DoModal(), caso.resultado);
    EXPECT_EQ(foco, caso.focoDepoisDoEnter);
    tagREG_COMPENSACAOPS registro{};
    // The record is fetched just to release the reason it may carry.
    dlg.GetRegistroCompensacao(registro);
    registro.motivo.Libera();
  }
}

// The net value of a settlement depends on its title's kind: the collection
// expense is taken from a receivable and added to a payable. The total sums
// the receivables only, each as a receivable; each grid and each side of the
// print shows its own kind's net value.
TEST_F(DlgCompensacaoTest, LiquidoPeloTipoNoTotalNasGradesENaImpressao)
{
  CGrupoBaixas receber, pagar;
  // Amounts are in cents and the last one is the collection expense: 1.000,00 - 30,00 = 970,00 for
  // the receivable, 2.000,00 + 40,00 = 2.040,00 for the payable.
  AdicionaBaixa(receber, 'R', 301, "REC 1", DataCompacta(2, 1, 2026), DataCompacta(2, 2, 2026), 100000, CONTA_ANDRADE,
                100000, 0, 0, 3000);
  AdicionaBaixa(pagar, 'P', 401, "PAG 1", DataCompacta(3, 1, 2026), DataCompacta(3, 2, 2026), 200000, CONTA_BRAGANCA,
                200000, 0, 0, 4000);
  CDlgCompensacao dlg;
  dlg.Inicializa("EMPRESA", 7, 99, FALSE);
  dlg.SetPonteiroRecPag(&recPag_);
  dlg.SetDados(receber, pagar);
  std::string total;
  CString liquidoReceber, liquidoPagar;
  usuario_.AoAbrir(CDlgCompensacao::IDD)
      .Executa([&](CWnd& janela) {
        total = TextoJanela(janela, CDlgCompensacao::IDC_TOTAL);
        // Row 1 is the first below the header and column 7 is Total Compensado. at() throws if the
        // grid is smaller, where [] would read outside it.
        liquidoReceber = dlg.GetGridReceber()->LeTextosVisiveis().at(1).at(7);
        liquidoPagar = dlg.GetGridPagar()->LeTextosVisiveis().at(1).at(7);
      })
      .Clica(CDlgCompensacao::IDC_IMPRIMIR)
      .Clica(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);

  EXPECT_EQ(total, "Total Compensado: 970,00");
  EXPECT_EQ(liquidoReceber, "970,00");
  EXPECT_EQ(liquidoPagar, "2.040,00");
  const std::string impresso = Transferido();
  // The searched text starts at the title number, so the person's columns before it do not matter;
  // the line break at its end proves that the net value is the last column.
  EXPECT_NE(impresso.find("|REC 1|02/01/26|02/02/26|1.000,00|1.000,00|970,00|\r\n"), std::string::npos) << impresso;
  EXPECT_NE(impresso.find("|PAG 1|03/01/26|03/02/26|2.000,00|2.000,00|2.040,00|\r\n"), std::string::npos) << impresso;
  EXPECT_NE(impresso.find("Total Compensado: 970,00|||||||\r\n"), std::string::npos) << impresso;
}

TEST_F(DlgCompensacaoTest, LeituraDosGruposPeloTipo)
{
  CDlgCompensacao dlg;
  Prepara(dlg);
  // The second argument picks the group: 'R' reads the receivables, the other letters tried here
  // read the payables.
  const auto numero = [&](unsigned short indice, char tipo) { return LONG{dlg.GetTitulo(indice, tipo).numero}; };
  const auto titulo = [&](unsigned short indice, char tipo) { return LONG{dlg.GetBaixa(indice, tipo).numeroTitulo}; };
  EXPECT_EQ(numero(0, 'R'), 101);
  EXPECT_EQ(numero(0, 'r'), 201) << "lower case reads the payables";
  EXPECT_EQ(numero(0, 'P'), 201);
  EXPECT_EQ(numero(5, 'R'), 0) << "beyond the titles: a zeroed record";
  EXPECT_EQ(titulo(1, 'R'), 102);
  // An index beyond the settlements used to read outside the group.
  EXPECT_EQ(titulo(1, 'P'), 0);
  QVCFRT pessoa;
  // The record is filled with 0x7F so that a call that leaves it untouched would show; the name
  // must come back empty.
  std::memset(&pessoa, 0x7F, sizeof pessoa);
  EXPECT_EQ(dlg.GetDadosCFRT(0, pessoa), 1);
  EXPECT_EQ(pessoa.nome[0], 0) << "cleared, nothing read";
}

}  // namespace
}  // namespace compensacao

namespace compensacao {
namespace {

// The date is today as the system sees it: a machine-wide date shift
// (the demo company's fixed day) counts.
TEST_F(AmbienteCompensacao, DataDeHojeSegueODeslocamentoDaMaquina)
{
  // The first date of the value, 30/11/2026, is what the dialog must show; the second, 05/03/2026,
  // is the day the other tests see. It is written before the dialog opens, since a dialog with no
  // stored record takes its date from the system.
  ASSERT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, CHAVE_AMBIENTE_MAQUINA, VALOR_QV_DATETIME,
                                          "1;30/11/2026;12:00:00:0;05/03/2026;10:00:00:0"),
            ERROR_SUCCESS);
  CDlgCompensacao dlg;
  RoteiroUsuario usuario;
  usuario.AoAbrir(CDlgCompensacao::IDD)
      .Executa([](CWnd& janela) { EXPECT_EQ(TextoJanela(janela, CDlgCompensacao::IDC_DATA), "30/11/26"); })
      .Clica(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  tagREG_COMPENSACAOPS registro{};
  dlg.GetRegistroCompensacao(registro);
  EXPECT_EQ(WORD{registro.data}, DataCompacta(30, 11, 2026));
  registro.motivo.Libera();
}

}  // namespace
}  // namespace compensacao

namespace compensacao {
namespace {

// The grids compose their cells on every repaint; each customer or supplier
// is read through the connection once per dialog, then from its cache: a
// name changed in the register meanwhile shows in the next dialog only.
bool MostraONome(CGXGridWnd& grade, const char* nome)
{
  // Reading the visible texts makes the grid compose its cells again, so each call counts as a
  // repaint.
  for (const auto& linha : grade.LeTextosVisiveis())
    for (const CString& texto : linha)
      if (texto == nome) return true;
  return false;
}

TEST_F(AmbienteCompensacao, CadaPessoaELidaUmaVezPorDialogo)
{
  // Writes the same account again under another name, as a change in the register while the dialog
  // is open.
  const auto renomeia = [&](const char* nome) {
    auto fixture = armazem_.NovaFixture<FixtureCadastro>();
    _RegContaPS conta = NovaConta(CONTA_ANDRADE, "1.1.05", nome, CONTA_SINTETICA);
    conta.codigoCadastro = 15;
    fixture.Conta(PLANO_CONTABIL, conta);
    ASSERT_TRUE(fixture.Conclui());
  };
  // The first dialog must keep the old name to its end although the register changes under it. The
  // second starts with an empty cache and finds the new name; renaming again there changes
  // nothing.
  for (const char* esperado : {"Comercial Andrade Ltda", "Andrade Atacado"}) {
    CDlgCompensacao dlg;
    dlg.Inicializa("EMPRESA", 7, 99, FALSE);
    dlg.SetDados(Receber(), Pagar());
    RoteiroUsuario usuario;
    usuario.AoAbrir(CDlgCompensacao::IDD)
        .Executa([&](CWnd&) {
          // This read comes before the renaming, so the old name is already in the dialog's cache
          // when the register changes.
          EXPECT_TRUE(MostraONome(*dlg.GetGridReceber(), esperado));
          renomeia("Andrade Atacado");
          for (int repintura = 0; repintura < 3; ++repintura)
            EXPECT_TRUE(MostraONome(*dlg.GetGridReceber(), esperado)) << "repaints read nothing again";
        })
        .Clica(IDCANCEL);
    dlg.DoModal();
  }
}

}  // namespace
}  // namespace compensacao
