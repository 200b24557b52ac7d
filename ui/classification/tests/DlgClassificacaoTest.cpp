/*
 * The tests drive the classification panel as a page of a host window, with scripted clicks and
 * keys, and compare what it hands back with the host's text form of the lines. The fixture
 * registers accounts and branches, lets the host answer the panel's request from guardadas_, and
 * keeps in titulo_ the record a test adjusts before loading it. A typical run is Prepara,
 * SetDados, a script queued with AoAbrir, Conduz to play it, and GetDados to read the result.
 * Replies to message boxes must be queued before the call that shows the box. The panel keeps its
 * lines after Conduz returns, which is why GetDados can be checked afterwards.
 */
#include "ui/classification/DlgClassificacao.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/CodigoMensal.h"
#include "framework/Datas.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/fixtures/FixtureIntegracao.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "ui/classification/DlgClassificacaoHospedeiro.h"
#include "ui/testes/AmbienteDialogo.h"

namespace {

using Painel = CDlgClassificacao;

// The index is the bit position of the characteristic, 1 << 9 being 0x200 and 1 << 10 being 0x400;
// Conta writes its 'S' or 'N' at these two places of flags.
constexpr int FLAG_ACEITA_PAGAR = 9;        // the payables' account characteristic 0x200
constexpr int FLAG_ACEITA_TESOURARIA = 10;  // the treasury's, 0x400
// The stored codes in the tests are built from the month and year of this date, so the titles and
// the expected texts must go on sharing it.
const WORD EMISSAO = DataCompacta(10, 6, 2026);

_RegContaPS Conta(LONG numero, const char* classificacao, const char* chave, const char* nome, BYTE tipo,
                  bool aceitaPagar)
{
  _RegContaPS conta = NovaConta(numero, classificacao, nome, tipo);
  // At most size - 1 characters are copied, so the last byte of the key stays as NovaConta left
  // it.
  std::strncpy(conta.chave, chave, sizeof conta.chave - 1);
  // Both flags take the same value, so one chart of accounts serves the payables tests and the
  // treasury tests.
  conta.flags[FLAG_ACEITA_PAGAR] = conta.flags[FLAG_ACEITA_TESOURARIA] = aceitaPagar ? 'S' : 'N';
  return conta;
}

// Counts the lines the panel holds as data, so it also works after Conduz has returned.
int Linhas(const Painel& painel) { return painel.GetDadosClassificacao().GetNumeroContas(); }

std::string Texto(CWnd& janela, UINT id)
{
  // The id must belong to a control of the window, because the pointer found is used at once; a
  // text longer than 159 characters would come back cut.
  char texto[160] = {};
  janela.GetDlgItem(static_cast<int>(id))->GetWindowText(texto, sizeof texto);
  return texto;
}

// Payables of branch 1 classified on a chart of accounts with two expense
// accounts, an expense group and a revenue account; the host keeps the
// stored classifications and answers the panel's request from them.
class DlgClassificacaoTest : public AmbienteDialogo {
protected:
  DlgClassificacaoTest() : AmbienteDialogo(OpcoesAmbiente().PastaRetratos(PASTA_GOLDEN))
  {
    {
      // The block ends this fixture object's life before the next one is created.
      auto cadastro = armazem_.NovaFixture<FixtureCadastro>();
      // Account 300 has the 'S' flags although it is a group, and 410 is analytic but has 'N'. In
      // the refusal test "DESP" therefore exercises the account type and "R410" the flags, each on
      // its own.
      cadastro.Conta('C', Conta(300, "3.1", "DESP", "Despesas", CONTA_GRUPO, true));
      cadastro.Conta('C', Conta(310, "3.1.1", "D310", "Material de Escritório", CONTA_ANALITICA, true));
      cadastro.Conta('C', Conta(320, "3.1.2", "D320", "Aluguel", CONTA_ANALITICA, true));
      cadastro.Conta('C', Conta(410, "4.1.1", "R410", "Vendas", CONTA_ANALITICA, false));
    }
    {
      auto fixture = armazem_.NovaFixture<Fixture>();
      fixture.Filial(1, "Matriz");
      fixture.Filial(2, "Filial Sul");
    }
    // The lambda looks into guardadas_ when the panel asks, not now, so a test may still store
    // texts after the constructor, as long as it does so before SetDados.
    Hospedeiro().Responde(WM_BUSCA_CLASSIFICACAO,
                          [this](WPARAM wParam, LPARAM lParam) { return guardadas_.Responde(wParam, lParam); });
    // A CY counts ten-thousandths, so cents are multiplied by 100: 15000 * 100 = 1,500,000 is
    // 150,00.
    titulo_ = NovoTitulo(0, 'P', EMISSAO, 15000 * 100);
    titulo_.filial = 1;
  }

  // The panel on the host's page, set up for payables, classification
  // active from the start.
  void Prepara(Painel& painel, WORD tipo = Painel::TIPO_PAGAR, BOOL classificaPorData = TRUE)
  {
    // A failed ASSERT leaves only this helper and the calling test goes on. Once Prepara has
    // returned the panel's controls exist, so a test may read them without Conduz.
    ASSERT_TRUE(Hospedeiro().IncluiPainel(painel, Painel::IDD, "Classificação"));
    painel.Inicializa("EMPRESA", 1, 7, tipo, FALSE, REG_MESTRE_RECPAGPS{}, classificaPorData, 0, TRUE, TRUE, FALSE);
  }

  // Types a line: account key, "Valor", then "Adicionar".
  static Roteiro& AdicionaLinha(Roteiro& roteiro, const char* conta, const char* valor)
  {
    // Each field is clicked first so that the typing goes to it. The steps are only queued here
    // and run inside Conduz; the same script is returned so that a test can append its checks and
    // the closing key.
    return roteiro.Clica(Painel::IDC_CONTA).Digita(conta).Clica(Painel::IDC_VALOR).Digita(valor).Clica(Painel::IDC_ADICIONAR);
  }

  std::string TextoDe(CContaFin& conta)
  {
    // A local store does the conversion under key 0, so guardadas_, from which the host answers,
    // is not touched by a comparison.
    ClassificacoesDoHospedeiro texto;
    texto.Guarda(0, conta);
    return texto.Texto(0);
  }

  // What the host has stored, looked up by the code the panel sends in lParam.
  ClassificacoesDoHospedeiro guardadas_;
  // Tests change it before SetDados and pass it, or a copy of it, to GetDados, which also writes
  // to the record it is given.
  tagREG_RECPAGPS titulo_{};
};

// The two amounts close the title, 100 + 50 = 150,00, so the difference shown is 0,00 and GetDados
// accepts the lines. Enter ends the panel with IDOK.
TEST_F(DlgClassificacaoTest, TituloNovoClassificadoEmDuasLinhasVoltaNoCContaFin)
{
  Painel painel;
  Prepara(painel);
  painel.SetDados(titulo_, 1);
  Roteiro& roteiro = usuario_.AoAbrir(Painel::IDD);
  AdicionaLinha(roteiro, "D310", "100");
  AdicionaLinha(roteiro, "D320", "50")
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(Texto(janela, Painel::IDC_VALOR_DOCUMENTO), "150,00");
        EXPECT_EQ(Texto(janela, Painel::IDC_VALOR_INFORMADO), "150,00");
        EXPECT_EQ(Texto(janela, Painel::IDC_DIFERENCA), "0,00");
        EXPECT_EQ(Linhas(painel), 2);
        Retrato("classificacao_duas_linhas", janela);
      })
      .Tecla(VK_RETURN);
  EXPECT_EQ(Hospedeiro().Conduz(painel), IDOK);
  EXPECT_TRUE(usuario_.Falhas().empty());

  CContaFin conta;
  ASSERT_TRUE(painel.GetDados(&titulo_, conta, TRUE));
  // In each line the second value is the title's share, the third the invoice's share, 0,00 when
  // nothing is apportioned on an invoice, the fourth the stored code, 0 for a new title, and the
  // fifth the account.
  EXPECT_EQ(TextoDe(conta), "2\n100,00\n0,00\n0\n310\n0\n1\n0\n78\n"
                            "2\n50,00\n0,00\n0\n320\n0\n1\n0\n78\r");
}

// Apportioned on the invoice's gross value: the amounts typed are the
// invoice shares and the title shares follow, the last line taking the rest.
TEST_F(DlgClassificacaoTest, RateioPeloValorBrutoDaNota)
{
  // The title is a third of the invoice, 100,00 against 300,00, so that the shares do not divide
  // evenly and the rounding shows.
  titulo_.valorTitulo.int64 = 10000LL * 100;
  Painel painel;
  Prepara(painel);
  painel.SetDados(titulo_, 1);
  CY nota{};
  nota.int64 = 30000LL * 100;
  painel.SetValorTotalNF(nota);
  // The option is clicked before the lines are typed. From then on the document value is the
  // invoice's 300,00, and the amounts typed are measured against it.
  Roteiro& roteiro = usuario_.AoAbrir(Painel::IDD).Clica(Painel::IDC_RATEAR_NOTA).Executa([&](CWnd& janela) {
    EXPECT_EQ(Texto(janela, Painel::IDC_VALOR_DOCUMENTO), "300,00");
  });
  AdicionaLinha(roteiro, "D310", "100");
  AdicionaLinha(roteiro, "D320", "200")
      .Executa([&](CWnd& janela) { EXPECT_EQ(Texto(janela, Painel::IDC_VALOR_INFORMADO), "300,00"); })
      .Tecla(VK_ESCAPE);
  // Escape does not discard the lines: GetDados below still finds both.
  Hospedeiro().Conduz(painel);
  EXPECT_TRUE(usuario_.Falhas().empty());
  CContaFin conta;
  ASSERT_TRUE(painel.GetDados(&titulo_, conta, TRUE));
  // 100,00 of 300,00 gives the title share 100 × 100 / 300 = 33,33, and the last line gets 100,00
  // - 33,33 = 66,67, so the shares add up to the title exactly.
  EXPECT_EQ(TextoDe(conta), "2\n33,33\n100,00\n0\n310\n0\n1\n0\n78\n"
                            "2\n66,67\n200,00\n0\n320\n0\n1\n0\n78\r");
}

// What the panel hands back, kept by the host as the server keeps it, comes
// back into the panel and out again unchanged.
TEST_F(DlgClassificacaoTest, ClassificacaoGuardadaVoltaPeloPainelByteAByte)
{
  // With a number the title counts as stored, and SetDados asks the host for its lines.
  titulo_.numero = 1234;
  titulo_.quantidadeContabeis = 2;
  // The panel must arrive at this same code from the title's date and number; the check on lParam
  // below compares the two.
  const DWORD codigo = MontaCodigoMensal(DataParaMesAno(EMISSAO), 1234);
  // The two lines differ on purpose: the first carries two more values, "C" and "Nota 51", and the
  // second another seventh and ninth value. A field lost or reset on the way through the panel
  // would show.
  const std::string guardado = "2\n100,00\n0,00\n" + std::to_string(codigo) + "\n310\n0\n1\n0\n78\nC\nNota 51\r" +
                               "2\n50,00\n0,00\n" + std::to_string(codigo) + "\n320\n0\n2\n0\n83\r";
  // It has to be in the store before SetDados, since the request is made by the time that call
  // returns.
  guardadas_.GuardaTexto(codigo, guardado);
  Painel painel;
  Prepara(painel);
  painel.SetDados(titulo_, 1);
  EXPECT_EQ(Linhas(painel), 2);
  ASSERT_EQ(Hospedeiro().Recebidas(WM_BUSCA_CLASSIFICACAO).size(), 1u);
  EXPECT_EQ(Hospedeiro().Recebidas(WM_BUSCA_CLASSIFICACAO)[0].lParam, static_cast<LPARAM>(codigo));

  CContaFin conta;
  ASSERT_TRUE(painel.GetDados(&titulo_, conta, TRUE));
  EXPECT_EQ(TextoDe(conta), guardado);
}

// A stored title classified on one account: its one plain stored line is
// asked from the host but not shown; GetDados rebuilds it from the title.
TEST_F(DlgClassificacaoTest, TituloDeContaUnicaRefazALinhaDoTitulo)
{
  // The stored line names account 320 while the title names 310. The result must have 310, which
  // shows that the line was rebuilt from the title and not copied from the host.
  titulo_.numero = 1234;
  titulo_.quantidadeContabeis = 1;
  titulo_.contaContabil = 310;
  titulo_.filialConta = 1;
  const DWORD codigo = MontaCodigoMensal(DataParaMesAno(EMISSAO), 1234);
  const std::string mensal = std::to_string(codigo);
  guardadas_.GuardaTexto(codigo, "2\n150,00\n0,00\n" + mensal + "\n320\n0\n1\n0\n78\r");
  Painel painel;
  Prepara(painel);
  painel.SetDados(titulo_, 1);
  EXPECT_EQ(Hospedeiro().Recebidas(WM_BUSCA_CLASSIFICACAO).size(), 1u);
  EXPECT_EQ(Linhas(painel), 0) << "a plain single line stays with the host";
  CContaFin conta;
  ASSERT_TRUE(painel.GetDados(&titulo_, conta, TRUE));
  EXPECT_EQ(TextoDe(conta), "2\n150,00\n0,00\n" + mensal + "\n310\n0\n1\n0\n78\r");
}

TEST_F(DlgClassificacaoTest, ContaQueNaoAceitaLancamentoEhRecusada)
{
  // The three accounts fail for different reasons, being a group, not having the flags, or not
  // being registered, but give the same message. The amount of 150 would close the title, so only
  // the account can stop the line.
  const struct {
    const char* caso;
    const char* conta;
  } casos[] = {{"grupo", "DESP"}, {"conta de receita", "R410"}, {"conta inexistente", "X999"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    Painel painel;
    Prepara(painel);
    painel.SetDados(titulo_, 1);
    // One box is expected per case, so one reply is queued, before Conduz shows it.
    usuario_.RespondeCaixa(IDOK);
    Roteiro& roteiro = usuario_.AoAbrir(Painel::IDD);
    AdicionaLinha(roteiro, caso.conta, "150").Executa([&](CWnd&) { EXPECT_EQ(Linhas(painel), 0); }).Tecla(VK_ESCAPE);
    EXPECT_EQ(Hospedeiro().Conduz(painel), IDCANCEL);
    EXPECT_TRUE(usuario_.Falhas().empty());
    ASSERT_FALSE(mensagens_.Mostradas().empty());
    // The list of messages grows from case to case, so only the last one belongs to this case.
    EXPECT_EQ(mensagens_.Mostradas().back().texto, "Conta inválida.");
    // The next case adds another panel to the same host, so this window goes before the local
    // panel ends with the iteration.
    painel.DestroyWindow();
  }
}

// A classification that does not cover the document is refused with its
// message, the host's page of the panel is selected and the caller's record
// stays as it was.
TEST_F(DlgClassificacaoTest, GetDadosRecusaSemLinhasOuComDiferenca)
{
  const struct {
    const char* caso;
    const char* valor;  // of the one line typed; none when null
    const char* mensagem;
  } casos[] = {
      {"sem linhas", nullptr, "Informe a classificação contábil do documento."},
      {"soma menor que o documento", "100", "A soma das classificações não confere com o valor do documento."},
      {"linha acima de 100% do documento", "200", "A soma das classificações não confere com o valor do documento."},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    Painel painel;
    Prepara(painel);
    painel.SetDados(titulo_, 1);
    // The document number typed gives the panel something it could write to the record, without
    // which the byte comparison below would prove little.
    Roteiro& roteiro = usuario_.AoAbrir(Painel::IDD).Clica(Painel::IDC_DOCUMENTO).Digita("4455");
    if (caso.valor != nullptr) AdicionaLinha(roteiro, "D310", caso.valor);
    roteiro.Tecla(VK_ESCAPE);
    Hospedeiro().Conduz(painel);
    EXPECT_TRUE(usuario_.Falhas().empty());

    // The reply is for the box that GetDados shows, not for one during the script.
    usuario_.RespondeCaixa(IDOK);
    // GetDados works on a copy, so that titulo_ stays as the reference for the comparison and for
    // the next case.
    tagREG_RECPAGPS devolvido = titulo_;
    CContaFin conta;
    EXPECT_FALSE(painel.GetDados(&devolvido, conta, TRUE));
    ASSERT_FALSE(mensagens_.Mostradas().empty());
    EXPECT_EQ(mensagens_.Mostradas().back().texto, caso.mensagem);
    EXPECT_EQ(std::memcmp(&devolvido, &titulo_, sizeof titulo_), 0) << "nothing written";
    // After a refusal the user is put back where a line starts, at the account.
    EXPECT_EQ(CWnd::GetFocus(), painel.GetDlgItem(Painel::IDC_CONTA));
    painel.DestroyWindow();
  }
}

TEST_F(DlgClassificacaoTest, SemFilialDoTituloALinhaNaoEntra)
{
  // 0 stands for no branch. The account is valid and 150 would close the title, so the missing
  // branch alone keeps the line out.
  titulo_.filial = 0;
  Painel painel;
  Prepara(painel);
  painel.SetDados(titulo_, 1);
  usuario_.RespondeCaixa(IDOK);
  Roteiro& roteiro = usuario_.AoAbrir(Painel::IDD);
  AdicionaLinha(roteiro, "D310", "150").Tecla(VK_ESCAPE);
  Hospedeiro().Conduz(painel);
  EXPECT_TRUE(usuario_.Falhas().empty());
  EXPECT_EQ(Linhas(painel), 0);
  ASSERT_FALSE(mensagens_.Mostradas().empty());
  EXPECT_EQ(mensagens_.Mostradas().back().texto, "Informe a filial do título antes de classificá-lo.");
}

TEST_F(DlgClassificacaoTest, Modo2DevolveSemCabecalhoEDepoisVoltaAoNormal)
{
  Painel painel;
  Prepara(painel);
  // Values other than 0 go in, so that the zeros checked below can only have been written by
  // GetDados.
  titulo_.documentoContabil = 99;
  titulo_.dataContabil = EMISSAO;
  painel.SetDados(titulo_, 2);
  CContaFin conta;
  tagREG_RECPAGPS devolvido = titulo_;
  // Loaded in mode 2, the record is accepted with no lines and no box, so no reply is queued
  // before this call.
  EXPECT_TRUE(painel.GetDados(&devolvido, conta, TRUE));
  EXPECT_EQ(LONG{devolvido.documentoContabil}, 0);
  EXPECT_EQ(WORD{devolvido.dataContabil}, 0);
  EXPECT_EQ(conta.GetQtdeContabeis(), 0);
  // The first GetDados used the mode up. The second one misses the lines and shows its message,
  // which needs this reply.
  usuario_.RespondeCaixa(IDOK);
  EXPECT_FALSE(painel.GetDados(&devolvido, conta, TRUE)) << "mode 0 now: the lines are checked again";
}

// A title editor and a treasury editor side by side in one host: Tab from
// the last control of the title's page goes on to the next page, and from
// the last page to the host's OK button; Shift+Tab from the first control
// goes back a page.
TEST_F(DlgClassificacaoTest, TabAtravessaAsPaginasEChegaAoOKDoHospedeiro)
{
  // The pages are added in this order, so the title is tab 0 and the entry tab 1.
  Painel titulo;
  Prepara(titulo);
  titulo.SetDados(titulo_, 1);
  Painel lancamento;
  Prepara(lancamento, Painel::TIPO_LANCAMENTO);
  tagREG_TESOURARIAPS entrada = NovoLancamento(0, EMISSAO, 2, 8000 * 100);
  entrada.filial = 1;
  lancamento.SetDados(entrada);
  // The buttons must be there before the script runs, because the last Tab has to land on the
  // host's OK.
  ASSERT_TRUE(Hospedeiro().IncluiBotoes());
  AbasHospedeiro& abas = Hospedeiro().Abas();
  // The focus counts as inside a page when it is on the page itself or on a direct child of it.
  const auto dentro = [](const CWnd& pagina) {
    const CWnd* const foco = CWnd::GetFocus();
    return foco != nullptr && (foco->GetParent() == &pagina || foco == &pagina);
  };
  // Starts from the last tab stop, so that a single Tab has to leave the page; the script uses it
  // once before going back and once after.
  const auto paraProxima = [&](CWnd&) { titulo.GetLastDlgTabItem()->SetFocus(); };
  usuario_.AoAbrir(Painel::IDD)
      .Executa(paraProxima)
      .Tecla(VK_TAB)
      .Executa([&](CWnd&) {
        EXPECT_EQ(abas.Selecionada(), 1);
        EXPECT_TRUE(dentro(lancamento)) << "the focus went on to the next page";
        lancamento.GetFirstDlgTabItem()->SetFocus();
      })
      .Tecla(VK_TAB, true)
      .Executa([&](CWnd&) {
        EXPECT_EQ(abas.Selecionada(), 0);
        EXPECT_TRUE(dentro(titulo)) << "and back";
      })
      .Executa(paraProxima)
      .Tecla(VK_TAB)
      .Executa([&](CWnd&) { lancamento.GetLastDlgTabItem()->SetFocus(); })
      .Tecla(VK_TAB)
      .Executa([&](CWnd&) {
        EXPECT_EQ(CWnd::GetFocus(), Hospedeiro().GetDlgItem(IDOK)) << "the last page ends on the host's OK";
      })
      .Tecla(VK_SPACE);
  // The space bar presses the OK button that has the focus, and IDOK confirms that it was the
  // host's button.
  EXPECT_EQ(Hospedeiro().Conduz(titulo), IDOK);
  EXPECT_TRUE(usuario_.Falhas().empty());
}

TEST_F(DlgClassificacaoTest, TeclasDeFuncaoVaoAoHospedeiro)
{
  Painel painel;
  Prepara(painel);
  painel.SetDados(titulo_, 1);
  usuario_.AoAbrir(Painel::IDD).Clica(Painel::IDC_CONTA).Tecla(VK_F5).Tecla(VK_F9).Tecla(VK_F12).Tecla(VK_ESCAPE);
  // Messages from the setup are dropped after the script is queued, so the counts below cover only
  // what the keys sent.
  Hospedeiro().EsqueceRecebidas();
  EXPECT_EQ(Hospedeiro().Conduz(painel), IDCANCEL);
  EXPECT_EQ(Hospedeiro().Recebidas(WM_TECLA_F5).size(), 1u);
  std::vector<WPARAM> comandos;
  // F5 arrives as a message of its own, while F9, F12 and Escape arrive as commands. The
  // comparison also fixes their order, which is that of the keys.
  for (const MensagemRecebida& recebida : Hospedeiro().Recebidas(WM_COMMAND)) comandos.push_back(recebida.wParam);
  EXPECT_EQ(comandos, (std::vector<WPARAM>{0x8014, 0x8065, IDCANCEL}));
}

// A treasury entry is classified on its value alone; one whose transaction
// is classified elsewhere is accepted without lines.
TEST_F(DlgClassificacaoTest, LancamentoClassificadoPeloValor)
{
  // The entry is 8000 * 100 ten-thousandths, 80,00, so the one line typed covers it. Without lines
  // only the transaction decides: 2 is refused and 24 accepted.
  const struct {
    const char* caso;
    BYTE transacao;
    const char* valor;  // of the one line typed; none when null
    bool aceito;
  } casos[] = {
      {"uma linha do valor todo", 2, "80", true},
      {"sem linhas", 2, nullptr, false},
      {"transação 24 sem linhas", 24, nullptr, true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    Painel painel;
    Prepara(painel, Painel::TIPO_LANCAMENTO);
    tagREG_TESOURARIAPS entrada = NovoLancamento(0, EMISSAO, caso.transacao, 8000 * 100);
    entrada.filial = 1;
    painel.SetDados(entrada);
    Roteiro& roteiro = usuario_.AoAbrir(Painel::IDD);
    if (caso.valor != nullptr) AdicionaLinha(roteiro, "D310", caso.valor);
    roteiro.Tecla(VK_ESCAPE);
    Hospedeiro().Conduz(painel);
    // Only a refusal shows a box, so an accepted case gets no reply.
    if (!caso.aceito) usuario_.RespondeCaixa(IDOK);
    CContaFin conta;
    EXPECT_EQ(painel.GetDados(&entrada, CString(), conta) != FALSE, caso.aceito);
    EXPECT_TRUE(usuario_.Falhas().empty());
    if (caso.valor != nullptr) {
      // A treasury line begins with 1 where a payables line begins with 2, and here its last value
      // is 0.
      EXPECT_EQ(TextoDe(conta), "1\n80,00\n0,00\n0\n310\n0\n1\n0\n0\r");
    }
    painel.DestroyWindow();
  }
}

// A changed title value asks whether the lines follow it; a value given for
// the first time never asks.
TEST_F(DlgClassificacaoTest, NovoValorDoTituloPerguntaSeReclassifica)
{
  // The title goes from 150,00 to 300,00, so "yes" doubles the lines, 100 to 200,00 and 50 to
  // 100,00, while "no" leaves them at 100,00 and 50,00.
  const struct {
    const char* caso;
    int resposta;
    const char* linhas;
  } casos[] = {
      {"sim", IDYES, "2\n200,00\n0,00\n0\n310\n0\n1\n0\n78\n2\n100,00\n0,00\n0\n320\n0\n1\n0\n78\r"},
      {"não", IDNO, "2\n100,00\n0,00\n0\n310\n0\n1\n0\n78\n2\n50,00\n0,00\n0\n320\n0\n1\n0\n78\r"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    Painel painel;
    Prepara(painel);
    tagREG_RECPAGPS semValor = titulo_;
    semValor.valorTitulo = CY{};
    painel.SetDados(semValor, 1);
    // Messages add up over the cases, so each case counts from the number it starts with.
    const std::size_t antes = mensagens_.Mostradas().size();
    painel.SetValorTitulo(titulo_.valorTitulo);
    EXPECT_EQ(mensagens_.Mostradas().size(), antes) << "from 0 nothing is asked";
    Roteiro& roteiro = usuario_.AoAbrir(Painel::IDD);
    AdicionaLinha(roteiro, "D310", "100");
    AdicionaLinha(roteiro, "D320", "50").Tecla(VK_ESCAPE);
    Hospedeiro().Conduz(painel);
    usuario_.RespondeCaixa(caso.resposta);
    CY novo{};
    novo.int64 = 30000LL * 100;
    painel.SetValorTitulo(novo);
    ASSERT_EQ(mensagens_.Mostradas().size(), antes + 1);
    EXPECT_EQ(mensagens_.Mostradas()[antes].texto, "Deseja que o valor das classificações seja automaticamente alterado?");
    CContaFin conta;
    tagREG_RECPAGPS devolvido = titulo_;
    devolvido.valorTitulo = novo;
    // After "no" the lines sum to 150,00 against 300,00, so GetDados refuses them with a box that
    // needs a reply.
    if (caso.resposta == IDNO) usuario_.RespondeCaixa(IDOK);
    // The result is not checked because it differs between the cases; conta receives the lines
    // even when they are refused.
    painel.GetDados(&devolvido, conta, TRUE);
    EXPECT_EQ(TextoDe(conta), caso.linhas);
    EXPECT_TRUE(usuario_.Falhas().empty());
    painel.DestroyWindow();
  }
}

// Classification required by the payable's template only: emptying the
// template tells the host, empties the accounting document number and date
// and the lines, and the document is then accepted without lines.
TEST_F(DlgClassificacaoTest, GradeEsvaziadaAvisaOHospedeiroELimpaOCabecalho)
{
  {
    // The number 4 must match the title's gradeContabil below. With classificaPorData FALSE, the
    // template alone makes the classification required.
    auto integracao = armazem_.NovaFixture<FixtureIntegracao>();
    integracao.Grade(4, "COMPRAS", {LinhaDeGrade(7)});
  }
  titulo_.gradeContabil = 4;
  titulo_.documentoContabil = 55;
  titulo_.dataContabil = EMISSAO;
  Painel painel;
  Prepara(painel, Painel::TIPO_PAGAR, FALSE);
  painel.SetDados(titulo_, 1);
  EXPECT_EQ(Texto(painel, Painel::IDC_DOCUMENTO), "55");
  Roteiro& roteiro = usuario_.AoAbrir(Painel::IDD);
  // A line of 40 is entered first so that there is something to empty; left in place it would not
  // cover the 150,00. End and one Backspace then clear the template field, and the click on the
  // account takes the focus off it before the checks.
  AdicionaLinha(roteiro, "D310", "40")
      .Clica(Painel::IDC_GRADE_CONTABIL)
      .Tecla(VK_END)
      .Tecla(VK_BACK)
      .Clica(Painel::IDC_CONTA)
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(Texto(janela, Painel::IDC_DOCUMENTO), "");
        EXPECT_EQ(Texto(janela, Painel::IDC_DATA), "");
        EXPECT_EQ(Linhas(painel), 0);
      })
      .Tecla(VK_ESCAPE);
  Hospedeiro().Conduz(painel);
  EXPECT_TRUE(usuario_.Falhas().empty());
  // The whole list is compared, so the host must be told exactly once, with both parameters 0.
  EXPECT_EQ(Hospedeiro().Recebidas(WM_GRADE_ALTERADA), (std::vector<MensagemRecebida>{{WM_GRADE_ALTERADA, 0, 0}}));
  CContaFin conta;
  tagREG_RECPAGPS devolvido = titulo_;
  EXPECT_TRUE(painel.GetDados(&devolvido, conta, TRUE));
  // The record passed in still had 55, so the 0 was written by GetDados.
  EXPECT_EQ(LONG{devolvido.documentoContabil}, 0);
  EXPECT_EQ(conta.GetQtdeContabeis(), 0);
}

TEST_F(DlgClassificacaoTest, NumeroDeDocumentoFicaComOitoCaracteres)
{
  Painel painel;
  Prepara(painel);
  // Nine characters go in and the ninth is dropped. The control is read directly, as the panel's
  // window exists after Prepara.
  painel.SetNumeroDocumento("123456789");
  EXPECT_EQ(Texto(painel, Painel::IDC_DOCUMENTO), "12345678");
}

}  // namespace
