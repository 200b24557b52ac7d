/*
 * Drives the credit query dialog with scripted keys and clicks, then compares the grid and the
 * three totals with the store's tables or with literal values. A script is registered for the
 * dialog's id before the dialog opens and runs while it is modal; its lambdas copy what is on
 * screen into locals of the test, which are checked after the dialog closes. Leaving the customer
 * field is what starts a read, so the scripts end their input with a Tab there. Some tests also
 * make server calls fail, store a credit in the middle of the script or shift the machine's date.
 */
#include "ui/titles/CCreditoDlg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "AmbienteCredito.h"
#include "com/FabricaClasses.h"
#include "framework/CChaveRegistro.h"
#include "framework/CodigoMensal.h"
#include "framework/DataHoraAtual.h"
#include "framework/Formatacao.h"
#include "mfc/RoteiroUsuario.h"
#include "pelmora/QVTrataErro.h"
#include "servers/Falhas.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/store/Armazem.h"
#include "servers/store/Consulta.h"
#include "ui/titles/CCreditoGrid.h"
#include "win32/tests/ArquivoEsperado.h"

namespace credito {
namespace {

using Linhas = std::vector<std::vector<CString>>;

// Reads a control's text as the user sees it, cut at 255 characters by the buffer. The control
// must exist in the dialog, because the pointer from GetDlgItem is used at once.
std::string TextoJanela(CWnd& dialogo, UINT id)
{
  char texto[256] = {};
  dialogo.GetDlgItem(static_cast<int>(id))->GetWindowText(texto, sizeof texto);
  return texto;
}

// Copies a field out of a raw record image by its byte offset. memcpy is used because the offset
// need not be aligned for Campo; the caller must keep posicao plus the field's size inside the
// image, as no bounds are checked here.
template <class Campo>
Campo Le(const std::string& imagem, std::size_t posicao)
{
  Campo campo{};
  std::memcpy(&campo, imagem.data() + posicao, sizeof campo);
  return campo;
}

// Takes text from a fixed-width field: it ends at the first NUL or after maximo bytes, so a field
// filled to its full width needs no terminator.
CString TextoNaImagem(const std::string& imagem, std::size_t posicao, std::size_t maximo)
{
  return CString(imagem.data() + posicao, static_cast<int>(strnlen(imagem.data() + posicao, maximo)));
}

// Writes a compact date the way the grid shows it, with a two-digit year: 15 June 2026 gives 2026
// % 100 = 26 and so "15/06/26".
CString Data(WORD data)
{
  WORD dia = 0, mes = 0, ano = 0;
  DesmontaDataCompacta(data, &dia, &mes, &ano);
  char texto[16];
  std::snprintf(texto, sizeof texto, "%02u/%02u/%02u", dia, mes, ano % 100u);
  return texto;
}

// Wraps a raw integer as a CY, which is scaled by 10,000, so 1,000,000 is the amount 100,00. Sums
// and differences stay in whole units until this point, with no rounding.
CString Dinheiro(LONGLONG valor)
{
  CY cy{};
  cy.int64 = valor;
  return FormataValor(cy);
}

// What the query must show for the customer in the period, worked out here
// from the store's tables: the rows, then the three totals.
struct Esperado {
  // The header row comes first, so the size is one more than the number of credits and uses.
  Linhas linhas;
  // In the order credits, used, balance, the same as Totais() returns, so the two can be compared
  // directly.
  std::vector<std::string> totais;
};

// Rebuilds the expected grid straight from the tables, without the server or the dialog. For every
// credit it adds one row and then a row for each use, lowering the balance as it goes: a credit of
// 100,00 with uses of 30,00 and 20,00 gives balances 100,00, 70,00 and 50,00. Both ends of the
// period are included.
Esperado RecalculaDoArmazem(const std::string& caminho, LONG cliente, WORD inicial, WORD final)
{
  const Armazem armazem(caminho);
  const std::string empresa = "EMPRESA";
  Esperado esperado;
  esperado.linhas.push_back({"Código", "Nro NF", "Data", "Crédito", "Baixado", "Saldo"});
  LONGLONG total = 0, usado = 0;
  // The period limits the date of the credit, not of its uses. The order by date and then key
  // matters because the tests compare whole lists, row by row.
  Consulta creditos(armazem.Db(),
                    "SELECT chave, data, valor, imagem FROM credito WHERE empresa = ? AND pessoa = ?"
                    " AND data >= ? AND data <= ? ORDER BY data, chave",
                    empresa, cliente, inicial, final);
  while (creditos.Proxima()) {
    const std::string imagem = creditos.Blob(3);
    // The running balance starts again at the value of each credit; only total and usado run
    // across all of them.
    LONGLONG saldo = creditos.Inteiro(2);
    total += saldo;
    esperado.linhas.push_back({FormataCodigoMensal(Le<DWORD>(imagem, 8)), TextoNaImagem(imagem, 20, 14),
                               Data(static_cast<WORD>(creditos.Inteiro(1))), Dinheiro(saldo), "", Dinheiro(saldo)});
    Consulta usos(armazem.Db(), "SELECT valor, imagem FROM uso_credito WHERE empresa = ? AND chave = ? ORDER BY ordem",
                  empresa, creditos.Inteiro(0));
    while (usos.Proxima()) {
      const std::string uso = usos.Blob(1);
      const WORD mesAno = Le<WORD>(uso, 24);
      // The use record gives the month-year and the number that find the settlement; the join then
      // brings the title, whose image holds the document text for the row.
      Consulta baixa(armazem.Db(),
                     "SELECT b.numero, b.imagem, t.imagem FROM baixa b JOIN titulo t ON t.empresa = b.empresa"
                     " AND t.mesano = b.mesano AND t.numero = b.numero"
                     " WHERE b.empresa = ? AND b.mesano = ? AND b.numero_baixa = ?",
                     empresa, mesAno, Le<LONG>(uso, 16));
      // Proxima also moves to the row that the next lines read. EXPECT is used because ASSERT
      // macros return without a value and cannot stand in a function that returns one.
      EXPECT_TRUE(baixa.Proxima());
      const LONGLONG valor = usos.Inteiro(0);
      saldo -= valor;
      usado += valor;
      // The date comes from the settlement, not from the credit: a credit of 10/03/26 can have a
      // use dated 02/04/26. The Crédito column stays blank here, as Baixado does in a credit's own
      // row.
      esperado.linhas.push_back(
          {FormataCodigoMensal(MontaCodigoMensal(mesAno, static_cast<DWORD>(baixa.Inteiro(0)))),
           TextoNaImagem(baixa.Blob(2), 372, 13), Data(Le<WORD>(baixa.Blob(1), 36)), "", Dinheiro(valor),
           Dinheiro(saldo)});
    }
  }
  // The third total equals the sum of the last balance of each credit, for example 350,00 - 150,00
  // = 200,00, or 50,00 + 150,00.
  esperado.totais = {Dinheiro(total).Texto(), Dinheiro(usado).Texto(), Dinheiro(total - usado).Texto()};
  return esperado;
}

// Adds the input and reading steps shared by the tests; the store, the user script, the message
// log and the failure control come from the base fixture.
class CCreditoDlgTest : public AmbienteCredito {
protected:
  // The user gives the period and the customer and leaves the field;
  // an empty text leaves a field as it is.
  static Roteiro& Pede(Roteiro& roteiro, const char* inicial, const char* final, const char* cliente)
  {
    // Focus must already be on the initial date, since the keys go to whatever field has it. The
    // Tab is sent even when nothing is typed, so the field order stays in step.
    if (*inicial != '\0') roteiro.Digita(inicial);
    roteiro.Tecla(VK_TAB);
    if (*final != '\0') roteiro.Digita(final);
    roteiro.Tecla(VK_TAB);
    if (*cliente != '\0') roteiro.Digita(cliente);
    // This last Tab leaves the customer field, and that makes the dialog check the input and load
    // the list.
    return roteiro.Tecla(VK_TAB);
  }

  static std::vector<std::string> Totais(CWnd& janela)
  {
    return {TextoJanela(janela, CCreditoDlg::IDC_CREDITO_TOTAL), TextoJanela(janela, CCreditoDlg::IDC_CREDITO_UTILIZADO),
            TextoJanela(janela, CCreditoDlg::IDC_SALDO)};
  }
};

// Each customer's credits of the period, each followed by its uses with
// the running balance, as the store holds them.
TEST_F(CCreditoDlgTest, CreditosEUsosComSaldoCorrenteDeTresClientes)
{
  const struct {
    LONG cliente;
    const char* codigo;
    const char* inicial;
    WORD dataInicial;
    // Rows besides the header: the first case has two credits and three uses, which makes 5.
    std::size_t linhas;
  } casos[] = {
      {CLIENTE_ANDRADE, "C01015", "01/01/26", DataCompacta(1, 1, 2026), 5},
      {CLIENTE_BRAGANCA, "C01016", "", 0, 1},
      {CLIENTE_DIAS, "C01017", "01/02/26", DataCompacta(1, 2, 2026), 4},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.codigo);
    CCreditoDlg dlg;
    ASSERT_EQ(dlg.Inicializa("EMPRESA", 7, 99, "Travessol Comércio Ltda"), S_OK);
    Linhas linhas;
    std::vector<std::string> totais;
    RoteiroUsuario usuario;
    // This only registers the steps; they run inside DoModal below. The lambdas hold references to
    // the locals, which must therefore outlive that call.
    Pede(usuario.AoAbrir(CCreditoDlg::IDD), caso.inicial, "", caso.codigo)
        .Executa([&](CWnd& janela) {
          linhas = dlg.GetGrid()->LeTextosVisiveis();
          totais = Totais(janela);
          if (caso.cliente == CLIENTE_ANDRADE) Retrato("consulta_credito_andrade", janela);
        })
        .Clica(IDCANCEL);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(usuario.Falhas().empty());
    // A blank final date stays at the fixture's today, 15/06/2026, so the recalculation must use
    // that day as its upper limit.
    const Esperado esperado = RecalculaDoArmazem(armazem_.Caminho(), caso.cliente, caso.dataInicial,
                                                 DataCompacta(15, 6, 2026));
    // Guards the comparison below: if the store had no credits, two lists with only a header would
    // match and prove nothing.
    EXPECT_EQ(esperado.linhas.size(), caso.linhas + 1) << "the store holds what the case says";
    EXPECT_EQ(linhas, esperado.linhas);
    EXPECT_EQ(totais, esperado.totais);
  }
  EXPECT_TRUE(mensagens_.Mostradas().empty());
}

// Checks against literal rows, so a mistake made alike by the dialog and RecalculaDoArmazem would
// still show. The start at 01/01/26 matters: with a blank initial date this customer's credits
// total 410,00 instead of 350,00, because an older credit of 60,00 comes in.
TEST_F(CCreditoDlgTest, ValoresDaListaDeAndrade)
{
  CCreditoDlg dlg;
  dlg.Inicializa("EMPRESA", 7, 99, "Travessol Comércio Ltda");
  Linhas linhas;
  std::vector<std::string> totais;
  Pede(usuario_.AoAbrir(CCreditoDlg::IDD), "01/01/26", "", "C01015")
      .Executa([&](CWnd& janela) {
        linhas = dlg.GetGrid()->LeTextosVisiveis();
        totais = Totais(janela);
      })
      .Clica(IDCANCEL);
  dlg.DoModal();
  const Linhas esperadas{
      {"Código", "Nro NF", "Data", "Crédito", "Baixado", "Saldo"},
      {"0326-000001", "DEV 0001", "10/03/26", "100,00", "", "100,00"},
      {"0326-000201", "NF 2.001", "20/03/26", "", "30,00", "70,00"},
      {"0326-000202", "NF 2.002", "02/04/26", "", "20,00", "50,00"},
      {"0526-000007", "DEV 0007", "05/05/26", "250,00", "", "250,00"},
      {"0526-000203", "NF 2.050", "12/05/26", "", "100,00", "150,00"},
  };
  EXPECT_EQ(linhas, esperadas);
  EXPECT_EQ(totais, (std::vector<std::string>{"350,00", "150,00", "200,00"}));
}

// Leaving the customer with the final date before the initial one shows
// the message, puts the focus on the final date and keeps the list; equal
// dates are a period of one day.
TEST_F(CCreditoDlgTest, PeriodoInvertidoMantemALista)
{
  CCreditoDlg dlg;
  dlg.Inicializa("EMPRESA", 7, 99, "Travessol Comércio Ltda");
  Linhas antes, depois, umDia;
  std::vector<std::string> totaisAntes, totaisDepois;
  int foco = 0;
  // The answer to the message box is set up beforehand, because the box opens in the middle of the
  // script.
  usuario_.RespondeCaixa(IDOK);
  Roteiro& roteiro = usuario_.AoAbrir(CCreditoDlg::IDD);
  Pede(roteiro, "", "", "C01015").Executa([&](CWnd& janela) {
    antes = dlg.GetGrid()->LeTextosVisiveis();
    totaisAntes = Totais(janela);
  });
  // The first query moved the focus past the customer, so the script goes back to the initial
  // date, where Pede has to start.
  roteiro.Clica(CCreditoDlg::IDC_DATA_INICIAL);
  Pede(roteiro, "10/06/26", "01/06/26", "").Executa([&](CWnd& janela) {
    depois = dlg.GetGrid()->LeTextosVisiveis();
    totaisDepois = Totais(janela);
    // -1 stands for no focused window, so a lost focus fails the comparison below instead of
    // crashing the script.
    foco = CWnd::GetFocus() != nullptr ? CWnd::GetFocus()->GetDlgCtrlID() : -1;
    Retrato("consulta_credito_periodo_invertido", janela);
  });
  roteiro.Tecla(VK_TAB, true);  // from the final date back to the initial one
  Pede(roteiro, "05/05/26", "05/05/26", "").Executa([&](CWnd&) { umDia = dlg.GetGrid()->LeTextosVisiveis(); });
  roteiro.Clica(IDCANCEL);
  dlg.DoModal();
  EXPECT_TRUE(usuario_.Falhas().empty());

  const auto caixas = mensagens_.Mostradas();
  ASSERT_EQ(caixas.size(), 1u);
  EXPECT_EQ(caixas[0].texto, CCreditoDlg::TEXTO_PERIODO_INVERTIDO);
  EXPECT_EQ(foco, CCreditoDlg::IDC_DATA_FINAL);
  EXPECT_EQ(antes.size(), 7u) << "three credits and three uses";
  EXPECT_EQ(depois, antes);
  EXPECT_EQ(totaisDepois, totaisAntes);
  // The header, the credit of 05/05/26 and its use of 12/05/26: the use is listed although it
  // falls after the final date, because the period selects credits only.
  ASSERT_EQ(umDia.size(), 3u);
  EXPECT_EQ(umDia[1][1], "DEV 0007");
  EXPECT_EQ(umDia[2][1], "NF 2.050");
}

// A date that is no date, a customer code of nobody or of a supplier: the
// user is told and nothing is read from the server.
TEST_F(CCreditoDlgTest, EntradaInvalidaNaoLeNada)
{
  const struct {
    const char* caso;
    const char* inicial;
    const char* final;
    const char* cliente;
    std::string mensagem;
    // The control that must have the focus after the message; 0 leaves the focus unchecked for
    // that case.
    int foco;
  } casos[] = {
      {"data impossível", "45/13/26", "", "C01015", CCreditoDlg::TEXTO_DATA_INICIAL_INVALIDA, CCreditoDlg::IDC_DATA_INICIAL},
      {"data com letras", "", "1o/o6/26", "C01015", CCreditoDlg::TEXTO_DATA_FINAL_INVALIDA, CCreditoDlg::IDC_DATA_FINAL},
      {"data além das datas compactas", "01/01/2027", "", "C01015", CCreditoDlg::TEXTO_DATA_INICIAL_INVALIDA,
       CCreditoDlg::IDC_DATA_INICIAL},
      {"cliente inexistente", "", "", "C09999", "Conta inválida.", 0},
      {"fornecedor", "", "", "F05001", "Conta inválida.", 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    // Clears the calls of the case before and turns recording on, so the count at the end belongs
    // to this case alone.
    falhas_->Limpa();
    falhas_->LigaRegistro(true);
    CCreditoDlg dlg;
    dlg.Inicializa("EMPRESA", 7, 99, "Travessol Comércio Ltda");
    Linhas linhas;
    std::vector<std::string> totais;
    int foco = 0;
    // The message log is shared by all cases, so each one counts from where the last ended.
    const std::size_t caixasAntes = mensagens_.Mostradas().size();
    RoteiroUsuario usuario;
    usuario.RespondeCaixa(IDOK);
    Pede(usuario.AoAbrir(CCreditoDlg::IDD), caso.inicial, caso.final, caso.cliente)
        .Executa([&](CWnd& janela) {
          linhas = dlg.GetGrid()->LeTextosVisiveis();
          totais = Totais(janela);
          foco = CWnd::GetFocus() != nullptr ? CWnd::GetFocus()->GetDlgCtrlID() : -1;
        })
        .Clica(IDCANCEL);
    dlg.DoModal();
    EXPECT_TRUE(usuario.Falhas().empty());
    const auto caixas = mensagens_.Mostradas();
    ASSERT_EQ(caixas.size(), caixasAntes + 1);
    EXPECT_EQ(caixas.back().texto, caso.mensagem);
    if (caso.foco != 0) {
      EXPECT_EQ(foco, caso.foco);
    }
    EXPECT_EQ(linhas.size(), 1u) << "only the header";
    EXPECT_EQ(totais, (std::vector<std::string>{"0,00", "0,00", "0,00"}));
    // An empty list could also come from a failed read; zero calls to the counting method shows
    // that the read was never started.
    EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_RECPAG, "BuscaQuantidadeCreditos"), 0);
    EXPECT_TRUE(ArquivosRelatorios().empty());
  }
}

// The list is read as of one moment, and only while it is read: a credit
// another connection files after it shows at the next read.
TEST_F(CCreditoDlgTest, CreditoGravadoDepoisDaLeituraApareceNaSeguinte)
{
  CCreditoDlg dlg;
  dlg.Inicializa("EMPRESA", 7, 99, "Travessol Comércio Ltda");
  Linhas antes, depois;
  Roteiro& roteiro = usuario_.AoAbrir(CCreditoDlg::IDD);
  // The credit is filed from another thread after the first list was copied, and the join holds
  // the script until that is done, so the next read is certain to come later.
  Pede(roteiro, "", "", "C01016").Executa([&](CWnd&) {
    antes = dlg.GetGrid()->LeTextosVisiveis();
    std::thread([&] { Credito(CLIENTE_BRAGANCA, 13, DataCompacta(2, 5, 2026), 4000, "DEV 0013", {}); }).join();
  });
  // Leaving the customer field again with the same code is enough to read the list anew.
  roteiro.Clica(CCreditoDlg::IDC_CLIENTE).Tecla(VK_TAB).Executa([&](CWnd&) {
    depois = dlg.GetGrid()->LeTextosVisiveis();
  });
  roteiro.Clica(IDCANCEL);
  dlg.DoModal();
  EXPECT_TRUE(usuario_.Falhas().empty());
  ASSERT_EQ(antes.size(), 2u);
  ASSERT_EQ(depois.size(), 3u);
  EXPECT_EQ(depois[1], antes[1]);
  EXPECT_EQ(depois[2][1], "DEV 0013");
  // Credito takes hundredths, so the 4000 filed above shows as 40,00.
  EXPECT_EQ(depois[2][3], "40,00");
}

// The grid prints its rows under the customer's name and the company's.
TEST_F(CCreditoDlgTest, ImprimirEntregaAListaAoVisualizador)
{
  CCreditoDlg dlg;
  dlg.Inicializa("EMPRESA", 7, 99, "Travessol Comércio Ltda");
  // The print button is clicked after the last Tab of Pede, when the list is already loaded.
  Pede(usuario_.AoAbrir(CCreditoDlg::IDD), "01/01/26", "", "C01015")
      .Clica(CCreditoDlg::IDC_IMPRIMIR)
      .Clica(IDCANCEL);
  dlg.DoModal();
  EXPECT_TRUE(usuario_.Falhas().empty());
  const std::vector<std::string> arquivos = ArquivosRelatorios();
  ASSERT_EQ(arquivos.size(), 1u);
  EXPECT_TRUE(IgualAoEsperado(std::string(PASTA_GOLDEN) + "/relatorio_creditos_andrade.txt", RelatorioUnico()));
  const auto argumentos = visualizador_.Espera();
  ASSERT_TRUE(argumentos.has_value());
  EXPECT_EQ(*argumentos, (std::vector<std::string>{"-EC:\\Rel\\" + arquivos[0], "-TV"}));
}

// With no customer given, the print button must leave neither a report file nor a message box.
TEST_F(CCreditoDlgTest, ImprimirSemClienteNaoFazNada)
{
  CCreditoDlg dlg;
  dlg.Inicializa("EMPRESA", 7, 99, "Travessol Comércio Ltda");
  usuario_.AoAbrir(CCreditoDlg::IDD).Clica(CCreditoDlg::IDC_IMPRIMIR).Clica(IDCANCEL);
  dlg.DoModal();
  EXPECT_TRUE(ArquivosRelatorios().empty());
  EXPECT_TRUE(mensagens_.Mostradas().empty());
}

// A failed read is reported under the dialog's name and the list goes on
// with what was read.
TEST_F(CCreditoDlgTest, FalhaDeLeituraRelatadaEListaSegue)
{
  // The failure applies to every call of the method, so the number of reports shows how often it
  // is called: once for the count and for the credits, three times for the uses of three credits,
  // three times for the settlement or title of three uses. When only the settlement or title
  // fails, the use keeps its row and amount, hence 6 rows and 410,00 - 150,00 = 260,00; when the
  // uses fail, nothing counts as used.
  const struct {
    const char* metodo;
    std::size_t linhas;  // besides the header
    std::size_t relatos;
    std::vector<std::string> totais;
  } casos[] = {
      {"BuscaQuantidadeCreditos", 0, 1, {"0,00", "0,00", "0,00"}},
      {"BuscaCreditos", 0, 1, {"0,00", "0,00", "0,00"}},
      {"BuscaBaixasCredito", 3, 3, {"410,00", "0,00", "410,00"}},
      {"BuscaBaixa", 6, 3, {"410,00", "150,00", "260,00"}},
      {"BuscaTitulo", 6, 3, {"410,00", "150,00", "260,00"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.metodo);
    falhas_->Limpa();
    falhas_->FalhaNaChamada(SERVIDOR_RECPAG, caso.metodo, E_FAIL);
    // Must exist before the dialog runs, since it collects the reports made while it is open.
    const GravadorErros gravador;
    CCreditoDlg dlg;
    dlg.Inicializa("EMPRESA", 7, 99, "Travessol Comércio Ltda");
    Linhas linhas;
    std::vector<std::string> totais;
    RoteiroUsuario usuario;
    Pede(usuario.AoAbrir(CCreditoDlg::IDD), "", "", "C01015")
        .Executa([&](CWnd& janela) {
          linhas = dlg.GetGrid()->LeTextosVisiveis();
          totais = Totais(janela);
        })
        .Clica(IDCANCEL);
    dlg.DoModal();
    EXPECT_EQ(linhas.size(), caso.linhas + 1);
    EXPECT_EQ(totais, caso.totais);
    const std::vector<RelatoErro> relatos = gravador.Relatos();
    ASSERT_EQ(relatos.size(), caso.relatos);
    for (const RelatoErro& relato : relatos) {
      EXPECT_EQ(relato.resultado, E_FAIL);
      EXPECT_EQ(relato.fonte, CCreditoDlg::FONTE);
      EXPECT_EQ(relato.contexto, "EMPRESA");
    }
  }
}

// Without a server the dialog still opens; leaving the customer tells the
// user that nothing could be read instead of reading through no server.
TEST_F(CCreditoDlgTest, SemServidorNadaECarregado)
{
  // Set up before Inicializa, which is where the failed creation comes back as the result. The
  // dialog is then opened in spite of that result.
  RoteiroCriacao criacao(CLSID_QVZR_RecPag);
  criacao.Indisponivel(1000);
  CCreditoDlg dlg;
  EXPECT_EQ(dlg.Inicializa("EMPRESA", 7, 99, "Travessol Comércio Ltda"), static_cast<HRESULT>(0x800706BA));
  Linhas linhas;
  usuario_.RespondeCaixa(IDOK);
  Pede(usuario_.AoAbrir(CCreditoDlg::IDD), "", "", "C01015")
      .Executa([&](CWnd&) { linhas = dlg.GetGrid()->LeTextosVisiveis(); })
      .Clica(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(linhas.size(), 1u);
  const auto caixas = mensagens_.Mostradas();
  ASSERT_EQ(caixas.size(), 1u);
  EXPECT_EQ(caixas[0].texto, CCreditoDlg::TEXTO_SEM_SERVIDOR);
}

// The exported entry opens the dialog modally and gives its result.
TEST_F(CCreditoDlgTest, ZRConsultaCreditoDlgAbreODialogo)
{
  // The entry creates its own dialog, so there is no object here to ask for the grid; the checks
  // go through the controls of the window handed to the script.
  std::vector<std::string> totais;
  Pede(usuario_.AoAbrir(CCreditoDlg::IDD), "", "", "C01016")
      .Executa([&](CWnd& janela) {
        totais = Totais(janela);
        EXPECT_EQ(TextoJanela(janela, CCreditoDlg::IDC_NOME_CLIENTE), "Bragança & Filhos");
        EXPECT_EQ(TextoJanela(janela, CCreditoDlg::IDC_DATA_FINAL), "15/06/26");
      })
      .Clica(IDCANCEL);
  EXPECT_EQ(ZRConsultaCreditoDlg("EMPRESA", 7, 99, "Travessol Comércio Ltda"), IDCANCEL);
  EXPECT_TRUE(usuario_.Falhas().empty());
  EXPECT_EQ(totais, (std::vector<std::string>{"80,00", "0,00", "80,00"}));
  // The script saw this dialog open once and no other.
  EXPECT_EQ(usuario_.DialogosAbertos(), std::vector<UINT>{CCreditoDlg::IDD});
}

// The final date starts on today as the system sees it: a machine-wide
// date shift (the demo company's fixed day) counts.
TEST_F(CCreditoDlgTest, DataFinalSegueODeslocamentoDaMaquina)
{
  // Written before the dialog is set up, so that it starts with the shift in force. A failed write
  // stops the test here, because the field would then show the usual 15/06/26 and the last check
  // would fail for the wrong reason.
  ASSERT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, CHAVE_AMBIENTE_MAQUINA, VALOR_QV_DATETIME,
                                          "1;30/11/2026;12:00:00:0;15/06/2026;10:00:00:0"),
            ERROR_SUCCESS);
  CCreditoDlg dlg;
  dlg.Inicializa("EMPRESA", 7, 99, "Travessol Comércio Ltda");
  std::string final;
  usuario_.AoAbrir(CCreditoDlg::IDD)
      .Executa([&](CWnd& janela) { final = TextoJanela(janela, CCreditoDlg::IDC_DATA_FINAL); })
      .Clica(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(final, "30/11/26");
}

}  // namespace
}  // namespace credito
