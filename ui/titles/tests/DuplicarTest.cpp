/*
 * Tests CDuplicar from the dialog's answers to the copies it hands back. The fixture seeds a store
 * with accounts and customers and resets the remembered answers; a test then calls Inicializa,
 * queues the user's steps and calls Duplica, which opens the dialog and plays them. Results arrive
 * through quantidade_ and copias_, which start with marker values so that a refusal or a cancel
 * can be told from an empty result. Returned copies belong to the caller and are freed with
 * delete[]. Tests that loop must also restore the profile answers, since a confirmed dialog leaves
 * its own behind.
 */
#include "ui/titles/Duplicar.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ProcuraControle.h"
#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "framework/Datas.h"
#include "mfc/CListCtrl.h"
#include "mfc/CWinThread.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/fixtures/FixtureIndices.h"
#include "servers/fixtures/FixtureIntegracao.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "ui/testes/AmbienteDialogo.h"
#include "ui/titles/DlgDadosDuplicar.h"
#include "ui/titles/DlgDadosSacado.h"
#include "ui/titles/DlgDuplicar.h"
#include "ui/titles/MensagensTitulos.h"

namespace {

constexpr LONG CODIGO_ANDRADE = 7001;
constexpr LONG CODIGO_BRAGANCA = 7002;
// The title's own customer: a code that does not fit in 16 bits.
constexpr LONG CODIGO_PROPRIO = 70010;
// Marks a count the engine has not touched; the largest count expected here is 4.
constexpr WORD NAO_ESCRITO = 777;
// An accounting grid with a line of the invoice value.
constexpr WORD GRADE_VALOR_NOTA = 7;

using Dlg = CDlgDadosDuplicar;

// Clears the whole field before copying, so that no old bytes remain after the text to upset a
// byte-by-byte comparison. At most N - 1 characters are copied, which keeps the terminating zero.
template <std::size_t N>
void Texto(char (&campo)[N], const char* texto)
{
  std::memset(campo, 0, N);
  std::strncpy(campo, texto, N - 1);
}

WORD D(WORD dia, WORD mes, WORD ano) { return MontaData(dia, mes, ano); }


// Takes cents and returns a CY, which counts ten-thousandths: 10000 cents become 1000000, that is
// 100.00.
CY Reais(LONGLONG centavos)
{
  CY valor{};
  valor.int64 = centavos * 100;
  return valor;
}

// A title with every field the engine clears or keeps filled in.
tagREG_RECPAGPS Titulo()
{
  tagREG_RECPAGPS titulo = NovoTitulo(42, 'R', D(10, 1, 2026), 1000000);
  // The last day of a 31-day month, so that adding one month has to fall back to 28 February.
  titulo.vencimento = D(31, 1, 2026);
  titulo.dataEntSai = D(10, 1, 2026);
  titulo.inicioVigMulta = D(1, 2, 2026);
  titulo.clienteFornecedor = CODIGO_PROPRIO;
  titulo.filial = 1;
  titulo.historico = 12;
  titulo.tipoDocumento = 3;
  titulo.percJuros = 20000;
  titulo.previsao = 'N';
  // The number already carries a counter, 1 of 3, which the differentiated copies continue as 2/3
  // and 3/3.
  Texto(titulo.numeroTitulo, "NF10-1/3");
  Texto(titulo.nossoNumero, "000123");
  // The fields from here on get nonzero values so that a copy which fails to clear them shows up
  // in the comparison.
  std::memset(titulo.codigoBarras, 0x12, sizeof titulo.codigoBarras);
  titulo.referencia266 = 5;
  titulo.referencia270 = 6;
  titulo.referencia274 = 7;
  titulo.chaveCobranca = 8;
  titulo.referencia314 = 9;
  titulo.referencia318 = 10;
  titulo.referencia322 = 11;
  titulo.marcasNaoCopiadas[0] = titulo.marcasNaoCopiadas[1] = 'X';
  titulo.tipoRetencao = RETENCAO_IRRF;
  titulo.retencao = 'S';
  titulo.marcaNaoCopiada = 1;
  return titulo;
}

// Wide enough for the issue dates used in these tests; the refusal cases shorten it when they need
// a date outside.
REG_PERIODO_FILIAL Periodo2026()
{
  REG_PERIODO_FILIAL periodo{};
  periodo.primeiraData = D(1, 1, 2026);
  periodo.ultimaData = D(31, 12, 2026);
  return periodo;
}

class DuplicarTest : public AmbienteDialogo {
protected:
  DuplicarTest() : AmbienteDialogo(OpcoesAmbiente().PastaRetratos(PASTA_GOLDEN))
  {
    // The answers are reset before each test, because the dialog opens with whatever the profile
    // holds.
    PerfilInicial();
    armazem_.NovaFixture<FixtureIntegracao>().Grade(GRADE_VALOR_NOTA, "GRD-NF", {LinhaDeGrade(CDuplicar::LINHA_VALOR_NOTA)});
    auto cadastro = armazem_.NovaFixture<FixtureCadastro>();
    Cliente(cadastro, 501, "1.1.03.001", "CLI01", "Comercial Andrade Ltda", CODIGO_ANDRADE);
    Cliente(cadastro, 502, "1.1.03.002", "CLI02", "Bragança & Filhos", CODIGO_BRAGANCA);
    Cliente(cadastro, 503, "1.1.03.003", "CLI03", "Casa Inativa ME", 7003, CONTA_ANALITICA, true);
    // A totalizing account with seven customers under it.
    Cliente(cadastro, 600, "1.1.04", "GRUPO", "Clientes do grupo", 0, CONTA_TOTALIZADORA);
    // Customers 8001 to 8007. Seven of them times 9999 copies make 69,993 titles, more than a
    // 16-bit count can hold.
    for (LONG i = 1; i <= 7; ++i) {
      const std::string classificacao = "1.1.04.00" + std::to_string(i);
      const std::string chave = "G0" + std::to_string(i);
      Cliente(cadastro, 600 + i, classificacao.c_str(), chave.c_str(), ("Cliente " + chave).c_str(), 8000 + i);
    }
  }

  // Stores an account marked as a customer's and, when it has a registration code, the person
  // behind that code. Inactivity is a bit added to the person's type, not a property of the
  // account.
  static void Cliente(FixtureCadastro& fixture, LONG numero, const char* classificacao, const char* chave,
                      const char* nome, LONG codigo, BYTE tipo = CONTA_ANALITICA, bool inativo = false)
  {
    _RegContaPS conta = NovaConta(numero, classificacao, nome, tipo);
    Texto(conta.chave, chave);
    conta.codigoCadastro = codigo;
    conta.flags[FLAG_CONTA_CLIENTE] = 'S';
    fixture.Conta(PLANO_CONTABIL, conta);
    // Code 0 is for the totalizing account, which has no person of its own.
    if (codigo == 0) return;
    PessoaCadastro pessoa;
    pessoa.principal.tipo = static_cast<BYTE>(CFRT_TIPO_CLIENTE | (inativo ? CFRT_INATIVO : 0));
    fixture.Pessoa(codigo, pessoa);
  }

  // The main page's remembered answers as a first use leaves them.
  static void PerfilInicial()
  {
    CWinApp& perfil = *AfxGetApp();
    for (const char* valor : {"Vezes", "IntEmissao", "TIntEmissao", "IntVencimento", "TIntVencimento", "DifDocumento",
                              "Previsao", "Grade Cont.", "UsarValorMoeda", "TVariacao"})
      perfil.WriteProfileInt(Dlg::SECAO_PERFIL, valor, 0);
    perfil.WriteProfileString(Dlg::SECAO_PERFIL, "Variacao", "0,00");
  }

  // Clears a short field and types the text in it.
  static Roteiro& Troca(Roteiro& roteiro, UINT id, const char* texto)
  {
    // Goes to the end of the text and deletes backwards eight times, so it clears at most eight
    // characters. Returns the same script, which lets calls be nested and chained.
    roteiro.Clica(id).Tecla(VK_END);
    for (int i = 0; i < 8; ++i) roteiro.Tecla(VK_BACK);
    return roteiro.Digita(texto);
  }

  // Types an account on the customers' page and adds it.
  static Roteiro& AdicionaConta(Roteiro& roteiro, const char* chave)
  {
    // The customers' page must already be selected in the script, as these controls are on it.
    return Troca(roteiro, CDlgDadosSacado::IDC_CONTA, chave).Clica(CDlgDadosSacado::IDC_ADICIONAR);
  }

  // Passes the fixture's own members as the outputs. It does not reset them, so a test that calls
  // it again after a success must first free copias_. The result is 0 when the dialog was
  // confirmed, even if the engine then refused, and 1 when it was cancelled.
  LONG Duplica(CDuplicar& duplicar, const tagREG_RECPAGPS& titulo, REG_PERIODO_FILIAL periodo = Periodo2026(),
               WORD mesLimite = 0, int integracao = 0, const REG_MESTRE_RECPAGPS& mestre = REG_MESTRE_RECPAGPS{})
  {
    return duplicar.Duplica(titulo, mesLimite, periodo, integracao, mestre, quantidade_, &copias_);
  }

  // Returns the texts of the boxes shown since the test began, not just the last call's; looping
  // tests therefore compare against the count they took beforehand.
  std::vector<std::string> Mensagens() const
  {
    std::vector<std::string> textos;
    for (const MensagemMostrada& caixa : mensagens_.Mostradas()) textos.push_back(caixa.texto);
    return textos;
  }

  static std::string Mensagem(WORD numero) { return std::string(MENSAGENS_TITULOS.Texto(numero)); }

  ~DuplicarTest() override
  {
    // The marker points at an int member and must not reach delete[]. A null pointer may, since
    // deleting it does nothing.
    if (copias_ != reinterpret_cast<tagREG_RECPAGPS*>(&sentinela_)) delete[] copias_;
  }

  WORD quantidade_ = NAO_ESCRITO;
  // Its address serves as a non-null pointer that the engine could not have allocated; nothing
  // reads through it.
  int sentinela_ = 0;
  tagREG_RECPAGPS* copias_ = reinterpret_cast<tagREG_RECPAGPS*>(&sentinela_);
};

// The copy as the engine should make it from the title: what it changes
// set, every other byte the title's.
tagREG_RECPAGPS CopiaEsperada(const tagREG_RECPAGPS& titulo, LONG codigo, WORD vencimento, const char* numero)
{
  // Starts from the whole title, so a field not named below is expected to be carried over
  // unchanged.
  tagREG_RECPAGPS copia = titulo;
  std::memset(copia.codigoBarras, 0, sizeof copia.codigoBarras);
  copia.numero = 0;
  copia.referencia266 = copia.referencia270 = copia.referencia274 = 0;
  copia.chaveCobranca = 0;
  copia.referencia314 = copia.referencia318 = 0;
  copia.referencia322 = 0;
  std::memset(copia.nossoNumero, 0, sizeof copia.nossoNumero);
  copia.marcasNaoCopiadas[0] = copia.marcasNaoCopiadas[1] = 0;
  copia.tipoRetencao = 0;
  copia.marcaNaoCopiada = 0;
  copia.retencao = 'N';
  copia.previsao = 'N';
  copia.gradeContabil = 0;
  copia.clienteFornecedor = codigo;
  // The start of the late fee moves by as many days as the due date. From 31 January to 28
  // February is 28 days, which takes 1 February to 1 March.
  copia.inicioVigMulta = static_cast<WORD>(titulo.inicioVigMulta + (vencimento - titulo.vencimento));
  copia.vencimento = vencimento;
  Texto(copia.numeroTitulo, numero);
  return copia;
}

::testing::AssertionResult MesmosBytes(const tagREG_RECPAGPS& esperado, const tagREG_RECPAGPS& atual)
{
  // Compares the raw bytes, including fields this test has no name for, and reports the offset of
  // the first difference.
  const auto* a = reinterpret_cast<const BYTE*>(&esperado);
  const auto* b = reinterpret_cast<const BYTE*>(&atual);
  for (std::size_t i = 0; i < sizeof esperado; ++i)
    if (a[i] != b[i])
      return ::testing::AssertionFailure() << "byte " << i << ": expected " << int{a[i]} << ", got " << int{b[i]};
  return ::testing::AssertionSuccess();
}

// Lets unique_ptr give back the COM reference by calling Release instead of delete, also when an
// ASSERT leaves the test early.
struct LiberaServidor {
  void operator()(IUnknown* servidor) const { servidor->Release(); }
};

TEST_F(DuplicarTest, DuasVezesParaDoisSacadosGravadasNoArmazemVoltamIguais)
{
  CDuplicar duplicar;
  ASSERT_EQ(duplicar.Inicializa("EMPRESA", 7, 99, 0, CDlgDuplicar::TIPO_RECEBER), 0);
  std::vector<std::vector<CString>> linhas;
  Roteiro& roteiro = usuario_.AoAbrir(CDlgDuplicar::IDD);
  // Unit index 3 counts in months and index 0 in days. Two copies for each of two customers give
  // the four expected below.
  Troca(Troca(roteiro, Dlg::IDC_VEZES, "2"), Dlg::IDC_INTERVALO_VENCIMENTO, "1")
      .Escolhe(Dlg::IDC_UNIDADE_VENCIMENTO, 3)
      .Clica(Dlg::IDC_DIFERENCIAR)
      .Executa([this](CWnd& janela) { Retrato("duplicar_principal", janela); })
      .Escolhe(CDlgDuplicar::IDC_PASTAS, 1);
  AdicionaConta(roteiro, "CLI01");
  AdicionaConta(roteiro, "CLI03");   // inactive: not added
  AdicionaConta(roteiro, "CLI02");
  roteiro.Executa([&](CWnd& janela) {
           Retrato("duplicar_sacados", janela);
           // The list has to be read while the dialog is open. A failed ASSERT in here leaves just
           // the lambda, not the test.
           const auto* lista = dynamic_cast<CListCtrl*>(ProcuraControle(janela, CDlgDadosSacado::IDC_LISTA));
           ASSERT_NE(lista, nullptr);
           for (int i = 0; i < lista->GetItemCount(); ++i) linhas.push_back({lista->GetItemText(i, 0), lista->GetItemText(i, 1)});
         })
      .Escolhe(CDlgDuplicar::IDC_PASTAS, 0)
      .Clica(IDOK);

  const tagREG_RECPAGPS titulo = Titulo();
  // The queued steps run inside this call, so linhas is filled only after it.
  ASSERT_EQ(Duplica(duplicar, titulo), 0);
  EXPECT_TRUE(usuario_.Falhas().empty());
  EXPECT_TRUE(Mensagens().empty());
  const std::vector<std::vector<CString>> esperadas{{"CLI02", "Bragança & Filhos"}, {"CLI01", "Comercial Andrade Ltda"}};
  EXPECT_EQ(linhas, esperadas) << "each account goes to the top";
  // The codes follow the list from top to bottom, which is the reverse of the order in which the
  // accounts were typed.
  EXPECT_EQ(duplicar.GetCodigos(), (std::vector<DWORD>{CODIGO_BRAGANCA, CODIGO_ANDRADE}));

  ASSERT_EQ(quantidade_, 4);
  // Copies are grouped by customer, then run by due date. Each due date is counted from the
  // title's own: 31 January plus two months is 31 March, whereas stepping on from 28 February
  // would give 28 March.
  const tagREG_RECPAGPS esperadas4[] = {
      CopiaEsperada(titulo, CODIGO_BRAGANCA, D(28, 2, 2026), "NF10-2/3"),
      CopiaEsperada(titulo, CODIGO_BRAGANCA, D(31, 3, 2026), "NF10-3/3"),
      CopiaEsperada(titulo, CODIGO_ANDRADE, D(28, 2, 2026), "NF10-2/3"),
      CopiaEsperada(titulo, CODIGO_ANDRADE, D(31, 3, 2026), "NF10-3/3"),
  };
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(MesmosBytes(esperadas4[i], copias_[i])) << "copy " << i;

  // The host numbers and stores them; the server gives them back unchanged.
  {
    // The inner block ends the fixture's life before the server is created and reads the store.
    auto fixture = armazem_.NovaFixture<Fixture>();
    for (int i = 0; i < 4; ++i) {
      // The engine leaves the number at 0; without distinct numbers the searches below could not
      // tell the copies apart.
      copias_[i].numero = 1001 + i;
      fixture.Titulo(copias_[i]);
    }
  }
  IQVZR_RecPag* criado = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_QVZR_RecPag, nullptr, CLSCTX_INPROC_SERVER, IID_IQVZR_RecPag,
                             reinterpret_cast<void**>(&criado)),
            S_OK);
  // Takes over the reference that CoCreateInstance returned, so no separate Release is needed.
  const std::unique_ptr<IQVZR_RecPag, LiberaServidor> recPag(criado);
  const BstrPtr empresa(SysAllocString(u"EMPRESA"));
  ASSERT_EQ(recPag->Inicializa(empresa.get(), 7, 99), S_OK);
  for (int i = 0; i < 4; ++i) {
    tagREG_RECPAGPS lido{};
    BSTR complemento = nullptr;
    // A title is looked up by its number together with the month of issue, not by the number
    // alone.
    ASSERT_EQ(recPag->BuscaTitulo(copias_[i].numero, DataParaMesAno(copias_[i].emissao), &lido, &complemento), S_OK);
    // The string comes back owned by the caller. SysFreeString accepts null, so a title without
    // one needs no test.
    SysFreeString(complemento);
    EXPECT_TRUE(MesmosBytes(copias_[i], lido)) << "stored copy " << i;
  }
}

// A second call once kept the first call's codes and made copies for them
// too; codes above 65,535 were cut to 16 bits.
TEST_F(DuplicarTest, ListaDeCodigosRecomecaACadaChamada)
{
  // The same object serves both calls, as the point is what it retains between them.
  CDuplicar duplicar;
  duplicar.Inicializa("EMPRESA", 7, 99, 0, CDlgDuplicar::TIPO_RECEBER);
  Roteiro& primeira = usuario_.AoAbrir(CDlgDuplicar::IDD);
  Troca(Troca(primeira, Dlg::IDC_VEZES, "1"), Dlg::IDC_INTERVALO_VENCIMENTO, "1")
      .Escolhe(Dlg::IDC_UNIDADE_VENCIMENTO, 3).Escolhe(CDlgDuplicar::IDC_PASTAS, 1);
  AdicionaConta(primeira, "CLI01");
  primeira.Escolhe(CDlgDuplicar::IDC_PASTAS, 0).Clica(IDOK);
  ASSERT_EQ(Duplica(duplicar, Titulo()), 0);
  EXPECT_TRUE(usuario_.Falhas().empty());
  ASSERT_EQ(quantidade_, 1);
  // The unary plus yields a copy of the field, so that EXPECT_EQ binds its reference to a
  // temporary and not to the record's own member.
  EXPECT_EQ(+copias_[0].clienteFornecedor, CODIGO_ANDRADE);
  // The second call will overwrite the pointer, so the first result has to be freed here.
  delete[] copias_;
  copias_ = nullptr;

  // The page remembers the answers; no customer this time: the title's own.
  usuario_.AoAbrir(CDlgDuplicar::IDD).Clica(IDOK);
  ASSERT_EQ(Duplica(duplicar, Titulo()), 0);
  // Cut to 16 bits, 70010 would come out as 4474.
  EXPECT_EQ(duplicar.GetCodigos(), (std::vector<DWORD>{CODIGO_PROPRIO}));
  ASSERT_EQ(quantidade_, 1);
  EXPECT_EQ(+copias_[0].clienteFornecedor, CODIGO_PROPRIO);
  // Nothing was typed the second time, so this date also shows that the one-month interval came
  // back from the profile.
  EXPECT_EQ(+copias_[0].vencimento, D(28, 2, 2026));
}

TEST_F(DuplicarTest, ValoresVariamPorPercentualOuValor)
{
  // Expected values in cents. A percentage compounds: 100.00 plus 10% is 110.00, and 10% on that
  // gives 121.00. A plain amount is added once per copy: 95.00, then 90.00.
  struct Caso {
    const char* variacao;
    bool percentual;
    LONGLONG primeira;
    LONGLONG segunda;
  } const casos[] = {{"10", true, 11000, 12100}, {"-5", false, 9500, 9000}};
  for (const Caso& caso : casos) {
    CDuplicar duplicar;
    duplicar.Inicializa("EMPRESA", 7, 99, 0, 0);
    // The previous pass confirmed its dialog and so saved its answers; without this the second
    // case would start from them.
    PerfilInicial();
    Roteiro& roteiro = usuario_.AoAbrir(CDlgDuplicar::IDD);
    Troca(Troca(roteiro, Dlg::IDC_VEZES, "2"), Dlg::IDC_INTERVALO_VENCIMENTO, "1")
        .Escolhe(Dlg::IDC_UNIDADE_VENCIMENTO, 0).Clica(Dlg::IDC_VARIACAO);
    // Typing % in the field makes the change a percentage; otherwise the number is taken as an
    // amount.
    if (caso.percentual) roteiro.Digita("%");
    roteiro.Digita(caso.variacao).Clica(IDOK);
    tagREG_RECPAGPS titulo = Titulo();
    titulo.valorTitulo.int64 = Reais(10000).int64;
    ASSERT_EQ(Duplica(duplicar, titulo), 0) << caso.variacao;
    ASSERT_EQ(quantidade_, 2) << caso.variacao;
    EXPECT_EQ(+copias_[0].valorTitulo.int64, Reais(caso.primeira).int64) << caso.variacao;
    EXPECT_EQ(+copias_[1].valorTitulo.int64, Reais(caso.segunda).int64) << caso.variacao;
    // The unit is days here: 31 January plus two is 2 February.
    EXPECT_EQ(+copias_[1].vencimento, D(2, 2, 2026)) << "two days on";
    delete[] copias_;
    copias_ = nullptr;
    // Puts the marker back so that a count left over from this pass cannot satisfy the next.
    quantidade_ = NAO_ESCRITO;
  }
}

TEST_F(DuplicarTest, TituloPrevisaoSoFazPrevisoes)
{
  CDuplicar duplicar;
  duplicar.Inicializa("EMPRESA", 7, 99, 0, CDlgDuplicar::TIPO_RECEBER);
  Roteiro& roteiro = usuario_.AoAbrir(CDlgDuplicar::IDD);
  // Queued here but run inside Duplica, by which time the title is already marked as a forecast.
  // The box must then be ticked and locked, and the accounting grid locked too.
  roteiro.Executa([](CWnd& janela) {
    CWnd* previsao = ProcuraControle(janela, Dlg::IDC_PREVISAO);
    EXPECT_EQ(previsao->SendMessage(BM_GETCHECK), BST_CHECKED);
    EXPECT_FALSE(previsao->IsWindowEnabled());
    EXPECT_FALSE(ProcuraControle(janela, Dlg::IDC_GRADE)->IsWindowEnabled());
  });
  Troca(Troca(roteiro, Dlg::IDC_VEZES, "1"), Dlg::IDC_INTERVALO_VENCIMENTO, "1")
      .Escolhe(Dlg::IDC_UNIDADE_VENCIMENTO, 3).Clica(IDOK);
  tagREG_RECPAGPS titulo = Titulo();
  titulo.previsao = 'S';
  // The title has a grid, yet the forecast made from it must have none.
  titulo.gradeContabil = 4;
  // Forecasts skip the limit month.
  ASSERT_EQ(Duplica(duplicar, titulo, Periodo2026(), DataParaMesAno(D(1, 1, 2026))), 0);
  ASSERT_EQ(quantidade_, 1);
  EXPECT_EQ(+copias_[0].previsao, 'S');
  EXPECT_EQ(+copias_[0].gradeContabil, 0);
}

TEST_F(DuplicarTest, CancelarNaoEscreveNadaNemNoPerfil)
{
  CDuplicar duplicar;
  duplicar.Inicializa("EMPRESA", 7, 99, 0, CDlgDuplicar::TIPO_RECEBER);
  Troca(usuario_.AoAbrir(CDlgDuplicar::IDD), Dlg::IDC_VEZES, "3").Clica(IDCANCEL);
  // Result 1 stands for the cancelled dialog; neither output may have been written.
  EXPECT_EQ(Duplica(duplicar, Titulo()), 1);
  EXPECT_EQ(quantidade_, NAO_ESCRITO);
  EXPECT_EQ(copias_, reinterpret_cast<tagREG_RECPAGPS*>(&sentinela_));
  // The 0 is what PerfilInicial stored. A missing entry would return the default of -1 instead,
  // and so fail.
  EXPECT_EQ(AfxGetApp()->GetProfileInt(Dlg::SECAO_PERFIL, "Vezes", -1), 0u) << "the 3 typed is not kept";
}

TEST_F(DuplicarTest, OkGravaAsOnzeRespostasNoPerfil)
{
  CDuplicar duplicar;
  duplicar.Inicializa("EMPRESA", 7, 99, 0, CDlgDuplicar::TIPO_RECEBER);
  Roteiro& roteiro = usuario_.AoAbrir(CDlgDuplicar::IDD);
  // An issue interval of 15 with unit 0, and below it a due interval of 1 with unit 2: different
  // values, so that answers saved under each other's names would be noticed.
  Troca(Troca(roteiro, Dlg::IDC_VEZES, "2"), Dlg::IDC_INTERVALO_EMISSAO, "15").Escolhe(Dlg::IDC_UNIDADE_EMISSAO, 0);
  Troca(roteiro, Dlg::IDC_INTERVALO_VENCIMENTO, "1").Escolhe(Dlg::IDC_UNIDADE_VENCIMENTO, 2)
      .Clica(Dlg::IDC_VARIACAO).Digita("12,345")
      .Clica(IDOK);
  ASSERT_EQ(Duplica(duplicar, Titulo()), 0);
  const CWinApp& perfil = *AfxGetApp();
  const char* const secao = Dlg::SECAO_PERFIL;
  // The default of -1 turns into a huge unsigned number, so an entry that was not written cannot
  // pass for one of the expected zeros.
  EXPECT_EQ(perfil.GetProfileInt(secao, "Vezes", -1), 2u);
  EXPECT_EQ(perfil.GetProfileInt(secao, "IntEmissao", -1), 15u);
  EXPECT_EQ(perfil.GetProfileInt(secao, "TIntEmissao", -1), 0u);
  EXPECT_EQ(perfil.GetProfileInt(secao, "IntVencimento", -1), 1u);
  EXPECT_EQ(perfil.GetProfileInt(secao, "TIntVencimento", -1), 2u);
  EXPECT_EQ(perfil.GetProfileInt(secao, "TVariacao", -1), 0u);
  EXPECT_EQ(perfil.GetProfileInt(secao, "DifDocumento", -1), 0u);
  EXPECT_EQ(perfil.GetProfileInt(secao, "UsarValorMoeda", -1), 0u);
  EXPECT_EQ(perfil.GetProfileInt(secao, "Previsao", -1), 0u);
  EXPECT_EQ(perfil.GetProfileInt(secao, "Grade Cont.", -1), 0u);
  // The third decimal is dropped, not rounded: 12,345 gives 12,34 and not 12,35.
  EXPECT_EQ(std::string(perfil.GetProfileString(secao, "Variacao", "")), "12,34") << "cut to two decimals";
}

// The company's index table: "Real" the national currency, "Dolar" index 1.
REG_MESTRE_RECPAGPS MestreComDolar()
{
  // The zero fill ends the names, since memcpy copies just their letters.
  REG_MESTRE_RECPAGPS mestre{};
  std::memcpy(mestre.bytes, "Real", 4);
  std::memcpy(mestre.bytes + 20, "Dolar", 5);
  std::memcpy(mestre.bytes + 432, "Real", 4);
  return mestre;
}

// Copies valued from their 100.00 dollars, issued a month apart: each at
// the dollar's quote of its own issue date in the store. A copy issued
// after the last quote has no value: no copy is handed out.
TEST_F(DuplicarTest, ValorEmMoedaConvertidoNaEmissaoDeCadaCopia)
{
  {
    // The inner block closes this fixture before a dialog opens. The quotes are in
    // ten-thousandths, so 50000 is 5.0000 and 100.00 dollars become 500.00; at 5.5000 they become
    // 550.00. The name is in lower case here and capitalized in the company's table, and the two
    // must still match.
    FixtureIndices indices(armazem_.Caminho());
    indices.Cotacao("dolar", D(10, 2, 2026), 50000);
    indices.Cotacao("dolar", D(10, 3, 2026), 55000);
  }
  // Issue dates advance a month from 10 January. Two copies fall on the quotes of 10 February and
  // 10 March; a third would be issued on 10 April, after the last quote, and the whole request is
  // refused.
  struct Caso {
    const char* vezes;
    std::vector<LONGLONG> valores;  // in cents; none when refused
  } const casos[] = {{"2", {50000, 55000}}, {"3", {}}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.vezes);
    // Messages pile up over the passes, so the count before this one is needed to recognise a new
    // one.
    const std::size_t mostradas = mensagens_.Mostradas().size();
    CDuplicar duplicar;
    duplicar.Inicializa("EMPRESA", 7, 99, 0, CDlgDuplicar::TIPO_RECEBER);
    PerfilInicial();
    Roteiro& roteiro = usuario_.AoAbrir(CDlgDuplicar::IDD);
    Troca(Troca(roteiro, Dlg::IDC_VEZES, caso.vezes), Dlg::IDC_INTERVALO_EMISSAO, "1").Escolhe(Dlg::IDC_UNIDADE_EMISSAO, 3);
    Troca(roteiro, Dlg::IDC_INTERVALO_VENCIMENTO, "1").Escolhe(Dlg::IDC_UNIDADE_VENCIMENTO, 3)
        .Clica(Dlg::IDC_VALOR_MOEDA)
        .Clica(IDOK);
    // The reply to the message box has to be queued before Duplica shows it, and just for the case
    // that is refused.
    if (caso.valores.empty()) usuario_.RespondeCaixa(IDOK);
    tagREG_RECPAGPS titulo = Titulo();
    // Index 1 picks the dollar from the company's table, and valorMoeda is the 100.00 to be
    // converted.
    titulo.indiceMoeda = 1;
    titulo.valorMoeda = Reais(10000);
    ASSERT_EQ(Duplica(duplicar, titulo, Periodo2026(), 0, 0, MestreComDolar()), 0);
    EXPECT_TRUE(usuario_.Falhas().empty());
    if (caso.valores.empty()) {
      // Unlike the refusals tested further down, this one does write its outputs: a count of 0 and
      // a null pointer in place of the markers.
      EXPECT_EQ(quantidade_, 0);
      EXPECT_EQ(copias_, nullptr);
      ASSERT_EQ(Mensagens().size(), mostradas + 1);
      EXPECT_EQ(Mensagens().back(), Mensagem(MENSAGEM_CONVERSAO_MOEDA));
      continue;
    }
    ASSERT_EQ(quantidade_, caso.valores.size());
    EXPECT_EQ(Mensagens().size(), mostradas);
    for (std::size_t i = 0; i < caso.valores.size(); ++i) {
      EXPECT_EQ(+copias_[i].valorTitulo.int64, Reais(caso.valores[i]).int64) << "copy " << i;
      // The amount in dollars is the same in every copy; what changes is its value in the national
      // currency.
      EXPECT_EQ(+copias_[i].valorMoeda.int64, Reais(10000).int64) << "copy " << i;
      EXPECT_EQ(+copias_[i].emissao, D(10, static_cast<WORD>(2 + i), 2026)) << "copy " << i;
    }
    delete[] copias_;
    copias_ = nullptr;
    quantidade_ = NAO_ESCRITO;
  }
}

// Refusals: the message, result 0 (the dialog's own refusals keep it open
// until Cancel, result 1) and nothing written.
struct CasoRecusa {
  // Appears in the failure output through SCOPED_TRACE.
  const char* nome;
  std::vector<const char*> vezesIntervaloUnidade;  // copies, due interval, unit index
  // Null when no customer is added, which leaves the title's own.
  const char* conta;                               // added on the customers' page
  const char* documento;
  bool diferenciar;
  WORD vencimento;
  REG_PERIODO_FILIAL periodo;
  // In months; 0 leaves the issue interval as it is.
  WORD intervaloEmissao;
  LONG esperado;
  std::string mensagem;
  // The defaults let the cases that have nothing to do with grids or integration leave these two
  // out.
  WORD gradeTitulo = 0;
  int integracao = 0;
};

TEST_F(DuplicarTest, RecusasNaoEscrevemNada)
{
  REG_PERIODO_FILIAL ateMarco = Periodo2026();
  // Three months after the issue date of 10 January is 10 April, which falls outside this
  // shortened period.
  ateMarco.ultimaData = D(31, 3, 2026);
  const std::string alemDe2026 =
      "As datas das cópias passariam de 31/12/2026, a última data aceita. Diminua o número de vezes ou o intervalo.";
  const std::string muitas =
      "A multiplicação geraria mais de 65.535 títulos. Diminua o número de vezes ou de sacados/cedentes.";
  // 15 June 2026 plus 12 months is in June 2027, and plus 200 days it is 1 January 2027, one day
  // too late. For GRUPO, 9999 copies a day apart would also run past 2026, yet the message about
  // the number of titles is expected, so that check has to come before the one on dates.
  const CasoRecusa casos[] = {
      {"NenhumaVez", {"0", "1", ""}, nullptr, "NF10-1/3", false, D(31, 1, 2026), Periodo2026(), 0, 1, Mensagem(MENSAGEM_SEM_VEZES)},
      {"SemIntervaloNemDiferenciar", {"1", "0", ""}, nullptr, "NF10-1/3", false, D(31, 1, 2026), Periodo2026(), 0, 1,
       Mensagem(MENSAGEM_SEM_INTERVALO)},
      {"VencimentoAlemDe2026", {"1", "12", "3"}, nullptr, "NF10-1/3", false, D(15, 6, 2026), Periodo2026(), 0, 0, alemDe2026},
      {"DiasAlemDe2026", {"1", "200", "0"}, nullptr, "NF10-1/3", false, D(15, 6, 2026), Periodo2026(), 0, 0, alemDe2026},
      {"NumeroSemEspaco", {"9", "1", "3"}, nullptr, "ABCDEFGHIJ", true, D(31, 1, 2026), Periodo2026(), 0, 0,
       Mensagem(MENSAGEM_DOCUMENTO_SEM_ESPACO)},
      {"MaisDe65535Titulos", {"9999", "1", "0"}, "GRUPO", "NF10-1/3", false, D(31, 1, 2026), Periodo2026(), 0, 0, muitas},
      {"EmissaoForaDoPeriodo", {"1", "1", "3"}, nullptr, "NF10-1/3", false, D(31, 1, 2026), ateMarco, 3, 0,
       Mensagem(MENSAGEM_FORA_DO_PERIODO)},
      {"GradePeloValorDaNota", {"1", "1", "3"}, nullptr, "NF10-1/3", false, D(31, 1, 2026), Periodo2026(), 0, 0,
       Mensagem(MENSAGEM_GRADE_VALOR_NF), GRADE_VALOR_NOTA},
      {"IntegracaoExigeGrade", {"1", "1", "3"}, nullptr, "NF10-1/3", false, D(31, 1, 2026), Periodo2026(), 0, 0,
       Mensagem(MENSAGEM_SEM_GRADE), 0, 1},
  };
  for (const CasoRecusa& caso : casos) {
    SCOPED_TRACE(caso.nome);
    const std::size_t mostradas = mensagens_.Mostradas().size();
    CDuplicar duplicar;
    duplicar.Inicializa("EMPRESA", 7, 99, 0, CDlgDuplicar::TIPO_RECEBER);
    PerfilInicial();
    Roteiro& roteiro = usuario_.AoAbrir(CDlgDuplicar::IDD);
    Troca(Troca(roteiro, Dlg::IDC_VEZES, caso.vezesIntervaloUnidade[0]), Dlg::IDC_INTERVALO_VENCIMENTO,
          caso.vezesIntervaloUnidade[1]);
    // An empty unit leaves the choice as the dialog opened with it.
    if (*caso.vezesIntervaloUnidade[2] != '\0')
      roteiro.Escolhe(Dlg::IDC_UNIDADE_VENCIMENTO, std::stoi(caso.vezesIntervaloUnidade[2]));
    if (caso.diferenciar) roteiro.Clica(Dlg::IDC_DIFERENCIAR);
    if (caso.intervaloEmissao != 0)
      Troca(roteiro, Dlg::IDC_INTERVALO_EMISSAO, std::to_string(caso.intervaloEmissao).c_str())
          .Escolhe(Dlg::IDC_UNIDADE_EMISSAO, 3);
    if (caso.conta != nullptr) {
      roteiro.Escolhe(CDlgDuplicar::IDC_PASTAS, 1);
      AdicionaConta(roteiro, caso.conta);
      roteiro.Escolhe(CDlgDuplicar::IDC_PASTAS, 0);
    }
    roteiro.Clica(IDOK);
    // When the dialog itself refuses OK it stays open, and without this Cancel it would not close.
    // The engine's refusals come after it has closed and need no such step.
    if (caso.esperado == 1) roteiro.Clica(IDCANCEL);
    // Each case shows exactly one box, whether from the dialog or the engine, so one reply is
    // enough.
    usuario_.RespondeCaixa(IDOK);
    tagREG_RECPAGPS titulo = Titulo();
    Texto(titulo.numeroTitulo, caso.documento);
    titulo.vencimento = caso.vencimento;
    titulo.gradeContabil = caso.gradeTitulo;
    EXPECT_EQ(Duplica(duplicar, titulo, caso.periodo, 0, caso.integracao), caso.esperado);
    EXPECT_TRUE(usuario_.Falhas().empty());
    const std::vector<std::string> textos = Mensagens();
    // Exactly one new message is allowed, so a second complaint about the same request fails the
    // case.
    ASSERT_EQ(textos.size(), mostradas + 1);
    EXPECT_EQ(textos.back(), caso.mensagem);
    // Since a refusal leaves both markers in place, the loop has nothing to free or reset between
    // cases.
    EXPECT_EQ(quantidade_, NAO_ESCRITO);
    EXPECT_EQ(copias_, reinterpret_cast<tagREG_RECPAGPS*>(&sentinela_));
  }
}

}  // namespace
