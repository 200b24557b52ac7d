#include "ui/titles/DlgConsultaAdiantamento.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AmbienteCredito.h"
#include "framework/CodigoMensal.h"
#include "mfc/Icones.h"
#include "mfc/Recursos.h"
#include "mfc/RoteiroUsuario.h"
#include "pelmora/QVTrataErro.h"
#include "servers/Falhas.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureAdiantamentos.h"
#include "servers/fixtures/FixtureMestres.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "ui/controls/CGridConsultaAdiantamento.h"
#include "win32/tests/ArquivoEsperado.h"

namespace credito {
namespace {

using Linhas = std::vector<std::vector<CString>>;

constexpr WORD HISTORICO_ADIANTAMENTO = 5;
constexpr WORD CONTA_BANCO = 3;
constexpr BYTE TRANSACAO_CLIENTE = 4;
constexpr BYTE TRANSACAO_FORNECEDOR = 5;

std::string TextoJanela(CWnd& dialogo, UINT id)
{
  CString texto;
  dialogo.GetDlgItem(static_cast<int>(id))->GetWindowText(texto);
  return texto.Texto();
}

std::vector<std::string> Totais(CWnd& janela)
{
  return {TextoJanela(janela, CDlgConsultaAdiantamento::IDC_TOTAL_LANCADOS),
          TextoJanela(janela, CDlgConsultaAdiantamento::IDC_TOTAL_BAIXADOS),
          TextoJanela(janela, CDlgConsultaAdiantamento::IDC_TOTAL_ESTORNADOS),
          TextoJanela(janela, CDlgConsultaAdiantamento::IDC_SALDO)};
}

bool ImprimirHabilitado(CWnd& janela)
{
  return janela.GetDlgItem(CDlgConsultaAdiantamento::IDC_IMPRIMIR)->IsWindowEnabled() != FALSE;
}

// The first column of each row, the header left out.
std::vector<std::string> Codigos(const Linhas& linhas)
{
  std::vector<std::string> codigos;
  for (std::size_t i = 1; i < linhas.size(); ++i) codigos.push_back(linhas[i][0].Texto());
  return codigos;
}

// Comercial Andrade's advances besides its credits:
//   31  10/02/26, 1.000,00 (history "Adiantamento *N", "pedido 318"):
//       settled 300,00 on 05/03/26 and 200,00 on 20/04/26, 100,00 reversed
//       on 15/03/26;
//   32  20/02/26, 250,00: only a reversal of 250,00 on 10/03/26;
//   33  01/03/26, 50,00: an entry that only leaves the bank (not a
//       customer's advance).
// Esteves: advance 61 of 12/01/26 (400,00) and entry 62 that only enters
// the bank (not a supplier's advance).
class DlgConsultaAdiantamentoTest : public AmbienteCredito {
protected:
  DlgConsultaAdiantamentoTest()
  {
    {
      auto mestres = armazem_.NovaFixture<FixtureMestres>();
      mestres.Historico(HISTORICO_ADIANTAMENTO, NovoHistorico("Adiantamento *N", "ADTO"));
      EXPECT_TRUE(mestres.Conclui());
    }
    auto fixture = armazem_.NovaFixture<Fixture>();
    fixture.Filial(1, "Travessol Comércio Ltda");
    tagREG_TESOURARIAPS principal = Adiantamento(31, CLIENTE_ANDRADE, DataCompacta(10, 2, 2026), 1000, TRANSACAO_CLIENTE);
    principal.historico = HISTORICO_ADIANTAMENTO;
    fixture.Lancamento(principal, "pedido 318");
    Baixa(fixture, principal, 301, 501, DataCompacta(1, 3, 2026), DataCompacta(5, 3, 2026), 300, "NF 2.001");
    Baixa(fixture, principal, 302, 502, DataCompacta(10, 4, 2026), DataCompacta(20, 4, 2026), 200, "NF 2.002");
    const tagREG_TESOURARIAPS estornoParcial = Estorno(fixture, 40, DataCompacta(15, 3, 2026), 100, "Estorno parcial");

    const tagREG_TESOURARIAPS soEstornado =
        Adiantamento(32, CLIENTE_ANDRADE, DataCompacta(20, 2, 2026), 250, TRANSACAO_CLIENTE);
    fixture.Lancamento(soEstornado, "sinal");
    const tagREG_TESOURARIAPS desistencia = Estorno(fixture, 41, DataCompacta(10, 3, 2026), 250, "Desistência");

    tagREG_TESOURARIAPS saida = Adiantamento(33, CLIENTE_ANDRADE, DataCompacta(1, 3, 2026), 50, TRANSACAO_CLIENTE);
    saida.contaEntrada = 0;
    saida.contaSaida = CONTA_BANCO;
    fixture.Lancamento(saida, "devolução");

    tagREG_TESOURARIAPS fornecedor = Adiantamento(61, FORNECEDOR_ESTEVES, DataCompacta(12, 1, 2026), 400, TRANSACAO_FORNECEDOR);
    fornecedor.contaEntrada = 0;
    fornecedor.contaSaida = CONTA_BANCO;
    fixture.Lancamento(fornecedor, "frete");
    fixture.Lancamento(Adiantamento(62, FORNECEDOR_ESTEVES, DataCompacta(14, 1, 2026), 90, TRANSACAO_FORNECEDOR), "entrada");
    EXPECT_TRUE(fixture.Conclui());
    auto adiantamentos = armazem_.NovaFixture<FixtureAdiantamentos>();
    adiantamentos.EstornoAdiantamento(principal, estornoParcial, 100 * 10000);
    adiantamentos.EstornoAdiantamento(soEstornado, desistencia, 250 * 10000);
    EXPECT_TRUE(adiantamentos.Conclui());
  }

  // An entry of the person's advance, entering the bank.
  static tagREG_TESOURARIAPS Adiantamento(LONG numero, LONG pessoa, WORD data, LONGLONG reais, BYTE transacao)
  {
    tagREG_TESOURARIAPS lancamento = NovoLancamento(numero, data, transacao, reais * 10000);
    lancamento.clienteFornecedor = pessoa;
    lancamento.contaEntrada = CONTA_BANCO;
    lancamento.filial = 1;
    return lancamento;
  }

  // Title `numero` issued on `emissao`, settled with `reais` of the advance on `data`.
  static void Baixa(Fixture& fixture, const tagREG_TESOURARIAPS& adiantamento, LONG numero, LONG numeroBaixa,
                    WORD emissao, WORD data, LONGLONG reais, const char* complemento)
  {
    tagREG_RECPAGPS titulo = NovoTitulo(numero, 'R', emissao, reais * 10000);
    titulo.clienteFornecedor = adiantamento.clienteFornecedor;
    fixture.Titulo(titulo, complemento);
    tagREG_BAIXAPS baixa{};
    baixa.numeroBaixa = numeroBaixa;
    baixa.clienteFornecedor = adiantamento.clienteFornecedor;
    baixa.dataBaixa = data;
    baixa.valorPrincipal.int64 = reais * 10000;
    fixture.Baixa(titulo, baixa);
    tagREG_ADIANTAMENTO_TESPS linha{};
    linha.valor.int64 = reais * 10000;
    linha.numero = numeroBaixa;
    linha.mesAno = ChaveDoTitulo(titulo).mesAno;
    fixture.BaixaAdiantamento(adiantamento, linha);
  }

  // The reversal entry `numero` of `reais` of Comercial Andrade's advance.
  static tagREG_TESOURARIAPS Estorno(Fixture& fixture, LONG numero, WORD data, LONGLONG reais, const char* complemento)
  {
    tagREG_TESOURARIAPS estorno = NovoLancamento(numero, data, 1, reais * 10000);
    estorno.clienteFornecedor = CLIENTE_ANDRADE;
    fixture.Lancamento(estorno, complemento);
    return estorno;
  }

  // The user gives the period and the account and leaves the field; an
  // empty text leaves a field as it is.
  static Roteiro& Pede(Roteiro& roteiro, UINT tipo, const char* inicial, const char* final, const char* conta)
  {
    roteiro.Clica(tipo);
    if (*inicial != '\0') roteiro.Clica(CDlgConsultaAdiantamento::IDC_DATA_INICIAL).Digita(inicial);
    if (*final != '\0') roteiro.Clica(CDlgConsultaAdiantamento::IDC_DATA_FINAL).Digita(final);
    return roteiro.Clica(CDlgConsultaAdiantamento::IDC_CONTA).Digita(conta).Tecla(VK_TAB);
  }

  CDlgConsultaAdiantamento dlg_;
  Linhas linhas_;
  std::vector<std::string> totais_;
};

// The advance of 1.000,00 settled with 300,00 and 200,00 and reversed by
// 100,00: four rows and an empty one with the running balance, the four
// totals, and the printed report line for line.
TEST_F(DlgConsultaAdiantamentoTest, AdiantamentoBaixadoEEstornadoNoPeriodoEImpresso)
{
  dlg_.Inicializa("EMPRESA", 7, 99, 0);
  bool imprimir = false;
  Pede(usuario_.AoAbrir(CDlgConsultaAdiantamento::IDD), CDlgConsultaAdiantamento::IDC_CLIENTE, "01/03/26", "31/03/26",
       "C01015")
      .Executa([&](CWnd& janela) {
        linhas_ = dlg_.GetGrid()->LeTextosVisiveis();
        totais_ = Totais(janela);
        imprimir = ImprimirHabilitado(janela);
        Retrato("consulta_adiantamento_marco", janela);
      })
      .Clica(CDlgConsultaAdiantamento::IDC_IMPRIMIR)
      .Clica(IDCANCEL);
  EXPECT_EQ(dlg_.DoModal(), IDCANCEL);
  EXPECT_TRUE(usuario_.Falhas().empty());

  const Linhas esperadas{
      {"Código", "Data", "Adiantamento", "Baixado", "Estornado", "Saldo", "Histórico"},
      {"0226-000031", "10/02/26", "1.000,00", "", "", "1.000,00", "Adiantamento pedido 318"},
      {"0326-000301", "05/03/26", "", "300,00", "", "700,00", "NF 2.001"},
      {"0426-000302", "20/04/26", "", "200,00", "", "500,00", "NF 2.002"},
      {"0326-000040", "15/03/26", "", "", "100,00", "400,00", "Estorno parcial"},
      {"", "", "", "", "", "", ""},
  };
  EXPECT_EQ(linhas_, esperadas);
  EXPECT_EQ(totais_, (std::vector<std::string>{"1.000,00", "500,00", "100,00", "400,00"}));
  EXPECT_TRUE(imprimir);

  const std::vector<std::string> arquivos = ArquivosRelatorios();
  ASSERT_EQ(arquivos.size(), 1u);
  EXPECT_EQ(arquivos[0].rfind("CAD", 0), 0u) << arquivos[0];
  EXPECT_TRUE(IgualAoEsperado(std::string(PASTA_GOLDEN) + "/relatorio_consulta_adiantamento.txt", RelatorioUnico()));
  EXPECT_EQ(visualizador_.Espera(), (std::vector<std::string>{"-E" + arquivos[0], "-TV"}));
}

// The window carries the query's own small icon, a bitmap of the resources.
TEST_F(DlgConsultaAdiantamentoTest, IconePequenoDaConsulta)
{
  dlg_.Inicializa("EMPRESA", 7, 99, 0);
  UINT icone = 0;
  usuario_.AoAbrir(CDlgConsultaAdiantamento::IDD)
      .Executa([&](CWnd&) { icone = IdDoIcone(dlg_.GetIcon(FALSE)); })
      .Clica(IDCANCEL);
  EXPECT_EQ(dlg_.DoModal(), IDCANCEL);
  EXPECT_EQ(icone, 1564u);
  EXPECT_NE(ProcuraBitmap(icone), nullptr);
}

// Which advances each question lists: a period takes an advance entered in
// it or settled in it (a reversal does not bring it in), an empty date
// leaves its side open, and entries that run against the person's kind are
// left out.
TEST_F(DlgConsultaAdiantamentoTest, PeriodoETipoDePessoa)
{
  const struct {
    const char* nome;
    UINT tipo;
    const char* inicial;
    const char* final;
    const char* conta;
    std::vector<std::string> codigos;
    std::vector<std::string> totais;
  } casos[] = {
      {"semPeriodo", CDlgConsultaAdiantamento::IDC_CLIENTE, "", "", "C01015",
       {"0226-000031", "0326-000301", "0426-000302", "0326-000040", "", "0226-000032", "0326-000041", ""},
       {"1.250,00", "500,00", "350,00", "400,00"}},
      {"soDataFinal", CDlgConsultaAdiantamento::IDC_CLIENTE, "", "15/02/26", "C01015",
       {"0226-000031", "0326-000301", "0426-000302", "0326-000040", ""},
       {"1.000,00", "500,00", "100,00", "400,00"}},
      {"soDataInicial", CDlgConsultaAdiantamento::IDC_CLIENTE, "01/04/26", "", "C01015",
       {"0226-000031", "0326-000301", "0426-000302", "0326-000040", ""},
       {"1.000,00", "500,00", "100,00", "400,00"}},
      {"nadaNoPeriodo", CDlgConsultaAdiantamento::IDC_CLIENTE, "01/05/26", "31/05/26", "C01015", {}, {"", "", "", ""}},
      {"fornecedor", CDlgConsultaAdiantamento::IDC_FORNECEDOR, "", "", "F05001",
       {"0126-000061", ""},
       {"400,00", "0,00", "0,00", "400,00"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    CDlgConsultaAdiantamento dlg;
    dlg.Inicializa("EMPRESA", 7, 99, 0);
    Linhas linhas;
    std::vector<std::string> totais;
    bool imprimir = false;
    RoteiroUsuario usuario;
    Pede(usuario.AoAbrir(CDlgConsultaAdiantamento::IDD), caso.tipo, caso.inicial, caso.final, caso.conta)
        .Executa([&](CWnd& janela) {
          linhas = dlg.GetGrid()->LeTextosVisiveis();
          totais = Totais(janela);
          imprimir = ImprimirHabilitado(janela);
        })
        .Clica(IDCANCEL);
    dlg.DoModal();
    EXPECT_TRUE(usuario.Falhas().empty());
    EXPECT_EQ(Codigos(linhas), caso.codigos);
    EXPECT_EQ(totais, caso.totais);
    EXPECT_EQ(imprimir, !caso.codigos.empty());
  }
}

// Emptying the account field clears the list and the totals and disables
// the report; an account of another kind of person is refused by the field.
TEST_F(DlgConsultaAdiantamentoTest, ContaVaziaLimpaALista)
{
  dlg_.Inicializa("EMPRESA", 7, 99, 0);
  std::size_t antes = 0;
  bool imprimir = true;
  Roteiro& roteiro = usuario_.AoAbrir(CDlgConsultaAdiantamento::IDD);
  Pede(roteiro, CDlgConsultaAdiantamento::IDC_CLIENTE, "", "", "C01015").Executa([&](CWnd&) {
    antes = dlg_.GetGrid()->LeTextosVisiveis().size();
  });
  roteiro.Clica(CDlgConsultaAdiantamento::IDC_CONTA)
      .Tecla(VK_END)
      .Tecla(VK_BACK).Tecla(VK_BACK).Tecla(VK_BACK).Tecla(VK_BACK).Tecla(VK_BACK).Tecla(VK_BACK)
      .Tecla(VK_TAB)
      .Executa([&](CWnd& janela) {
        linhas_ = dlg_.GetGrid()->LeTextosVisiveis();
        totais_ = Totais(janela);
        imprimir = ImprimirHabilitado(janela);
      })
      .Clica(IDCANCEL);
  dlg_.DoModal();
  EXPECT_TRUE(usuario_.Falhas().empty());
  EXPECT_EQ(antes, 9u);
  EXPECT_EQ(linhas_.size(), 1u);
  EXPECT_EQ(totais_, (std::vector<std::string>{"", "", "", ""}));
  EXPECT_FALSE(imprimir);
}

// A failed read is reported under the dialog's name and the query goes on
// with what it has; a failed count lists nothing.
TEST_F(DlgConsultaAdiantamentoTest, FalhaDeLeituraRelatadaEConsultaSegue)
{
  const struct {
    std::string_view servidor;
    const char* metodo;
    DWORD erro;
    std::size_t linhas;
  } casos[] = {
      {SERVIDOR_TESOURARIA, "BuscaQuantidade", 287237, 0},
      {SERVIDOR_TESOURARIA, "BuscaRegistros", 287521, 0},
      {SERVIDOR_TESOURARIA, "BuscaBaixasAdiantamento", 287245, 6},
      {SERVIDOR_TESOURARIA, "BuscaEstornosAdiantamento", 287300, 6},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.metodo);
    falhas_->Limpa();
    falhas_->FalhaNaChamada(caso.servidor, caso.metodo, E_FAIL);
    const GravadorErros gravador;
    CDlgConsultaAdiantamento dlg;
    dlg.Inicializa("EMPRESA", 7, 99, 0);
    Linhas linhas;
    RoteiroUsuario usuario;
    Pede(usuario.AoAbrir(CDlgConsultaAdiantamento::IDD), CDlgConsultaAdiantamento::IDC_CLIENTE, "", "", "C01015")
        .Executa([&](CWnd&) { linhas = dlg.GetGrid()->LeTextosVisiveis(); })
        .Clica(IDCANCEL);
    dlg.DoModal();
    EXPECT_EQ(linhas.size(), caso.linhas + 1);
    const std::vector<RelatoErro> relatos = gravador.Relatos();
    ASSERT_FALSE(relatos.empty());
    for (const RelatoErro& relato : relatos) {
      EXPECT_EQ(relato.resultado, E_FAIL);
      EXPECT_EQ(relato.numeroErro, caso.erro);
      EXPECT_EQ(relato.fonte, CDlgConsultaAdiantamento::FONTE);
    }
  }
}

}  // namespace
}  // namespace credito

namespace credito {
namespace {

// A report file that cannot be written is told to the user; the dialog
// stays as it was.
TEST_F(DlgConsultaAdiantamentoTest, RelatorioQueNaoPodeSerGravado)
{
  std::filesystem::remove_all(pasta_.Raiz() + "/c/Rel");
  std::ofstream(pasta_.Raiz() + "/c/Rel") << "no folder here";
  dlg_.Inicializa("EMPRESA", 7, 99, 0);
  usuario_.RespondeCaixa(IDOK);
  Pede(usuario_.AoAbrir(CDlgConsultaAdiantamento::IDD), CDlgConsultaAdiantamento::IDC_CLIENTE, "", "", "C01015")
      .Clica(CDlgConsultaAdiantamento::IDC_IMPRIMIR)
      .Executa([&](CWnd& janela) { totais_ = Totais(janela); })
      .Clica(IDCANCEL);
  EXPECT_EQ(dlg_.DoModal(), IDCANCEL);
  EXPECT_TRUE(usuario_.Falhas().empty());
  EXPECT_EQ(usuario_.Perguntas().size(), 1u);
  EXPECT_EQ(totais_, (std::vector<std::string>{"1.250,00", "500,00", "350,00", "400,00"}));
}

}  // namespace
}  // namespace credito
