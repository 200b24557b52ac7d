/*
 * Runs the modal dialog that lists a title's partial settlements and checks what it shows, what it
 * hands back and what it keeps in the profile. The fixture stores one payable settled in three
 * parts and one with none, then opens the server that the dialog reads from. User steps are queued
 * before the dialog is called, because that call returns only once the dialog has closed. Tests
 * then compare the rows captured while it was open, the result code and the settlement record
 * passed by reference. That record must stay untouched unless a listed settlement is chosen.
 */
#include "ui/titles/DlgConsultaBaixas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/Criacao.h"
#include "mfc/ControlesPadrao.h"
#include "mfc/PosicaoJanela.h"
#include "pelmora/QVTrataErro.h"
#include "servers/Falhas.h"
#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "ui/testes/AmbienteDialogo.h"
#include "ui/titles/LeiauteDialogoLista.h"

namespace {

using Linhas = std::vector<std::vector<std::string>>;

// CY counts ten-thousandths, so 300 reais are stored as 3,000,000.
constexpr LONGLONG REAL = 10000;

CY Reais(LONGLONG reais)
{
  CY valor{};
  valor.int64 = reais * REAL;
  return valor;
}

// The point of a list row in the list's client area.
CPoint PontoDaLinha(int linha) { return CPoint(20, ALTURA_CABECALHO_LISTA + linha * ALTURA_ITEM_LISTA + 4); }

// The reference is good only while the dialog is open, so it has to be used inside a queued step.
CListCtrl& Lista(CWnd& janela) { return *static_cast<CListCtrl*>(janela.GetDlgItem(CDlgConsultaBaixas::IDC_LISTA)); }

// Each row has as many cells as the list has columns, so a dialog type with fewer columns gives
// shorter rows.
Linhas LinhasDaLista(CListCtrl& lista)
{
  Linhas linhas;
  for (int i = 0; i < lista.GetItemCount(); ++i) {
    std::vector<std::string> linha;
    for (int coluna = 0; coluna < lista.GetColumnCount(); ++coluna)
      linha.push_back(static_cast<const char*>(lista.GetItemText(i, coluna)));
    linhas.push_back(linha);
  }
  return linhas;
}

// The constructor turns these whole reais into the scaled amounts of a settlement record.
struct Parte {
  LONG numero;
  WORD data;
  LONGLONG principal, base, juros;  // reais; base: the amount at 46
};

// A payable of 1,000.00 settled in three parts; the second names its own
// amount settled, the others leave it to the base amount.
const Parte PARTES[] = {
    {501, DataCompacta(10, 2, 2026), 300, 0, 0},
    {502, DataCompacta(20, 2, 2026), 200, 250, 0},
    {503, DataCompacta(1, 3, 2026), 100, 0, 5},
};

// Both titles are dated January 2026, and the expected codes start with 0126 even for parts
// settled in February and March.
class DlgConsultaBaixasTest : public AmbienteDialogo {
protected:
  DlgConsultaBaixasTest() : AmbienteDialogo(OpcoesAmbiente().PastaRetratos(PASTA_GOLDEN))
  {
    titulo_ = NovoTitulo(201, 'P', DataCompacta(10, 1, 2026), 1000 * REAL);
    semBaixas_ = NovoTitulo(202, 'P', DataCompacta(10, 1, 2026), 500 * REAL);
    auto fixture = armazem_.NovaFixture<Fixture>();
    fixture.Titulo(titulo_);
    fixture.Titulo(semBaixas_);
    for (const Parte& parte : PARTES) {
      tagREG_BAIXAPS baixa{};
      baixa.numeroBaixa = parte.numero;
      baixa.dataBaixa = parte.data;
      baixa.valorPrincipal.int64 = Reais(parte.principal).int64;
      baixa.valorBaseSubstituto.int64 = Reais(parte.base).int64;
      baixa.juros.int64 = Reais(parte.juros).int64;
      fixture.Baixa(titulo_, baixa);
    }
    fixture.Conclui();
    // The created interface arrives with one reference owned by the fixture; the destructor
    // releases it.
    EXPECT_EQ(CoCreateInstance(CLSID_QVZR_RecPag, nullptr, CLSCTX_ALL, IID_IQVZR_RecPag, reinterpret_cast<void**>(&recPag_)), S_OK);
    BSTR empresa = SysAllocString(u"EMPRESA");
    EXPECT_EQ(recPag_->Inicializa(empresa, 1, 1), S_OK);
    // The caller keeps ownership of a BSTR passed in, so it is freed here once the call has
    // returned.
    SysFreeString(empresa);
  }
  // This body runs before the base class is destroyed, so the server is released while the test
  // environment still exists.
  ~DlgConsultaBaixasTest() override { recPag_->Release(); }

  // Runs the dialog: the rows it shows once open (when asked for), then the
  // user's steps. The result.
  INT_PTR Consulta(unsigned short tipo, const tagREG_RECPAGPS& titulo, tagREG_BAIXAPS& baixa,
                   const std::function<void(Roteiro&)>& passos, Linhas* linhas = nullptr)
  {
    Roteiro& roteiro = usuario_.AoAbrir(CDlgConsultaBaixas::IDD);
    // Queued ahead of the caller's steps, so the rows are read before any click can change or
    // close the dialog.
    if (linhas != nullptr) roteiro.Executa([linhas](CWnd& janela) { *linhas = LinhasDaLista(Lista(janela)); });
    passos(roteiro);
    CDlgConsultaBaixas dlg;
    const INT_PTR resultado = dlg.ConsultaBaixas(tipo, titulo, baixa, recPag_, "EMPRESA");
    EXPECT_TRUE(usuario_.Falhas().empty());
    return resultado;
  }

  tagREG_RECPAGPS titulo_{};
  tagREG_RECPAGPS semBaixas_{};
  IQVZR_RecPag* recPag_ = nullptr;
};

// Row 1 is the second part, the one with its own amount, so the record must come back as 502 with
// 250 reais.
TEST_F(DlgConsultaBaixasTest, TituloPagoEmPartesMostraResidualEDevolveAEscolhidaPorDuploClique)
{
  tagREG_BAIXAPS baixa{};
  Linhas linhas;
  const auto passos = [this](Roteiro& roteiro) {
    roteiro.Executa([this](CWnd& janela) { Retrato("consulta_baixas", janela); })
        .DuploClique(CDlgConsultaBaixas::IDC_LISTA, PontoDaLinha(1));
  };
  ASSERT_EQ(Consulta(CDlgConsultaBaixas::TITULO_PAGAR, titulo_, baixa, passos, &linhas), IDOK);
  // The last column runs down from 1,000: less 300 is 700, less 250 is 500, less 100 is 400. The
  // second part counts with its own 250, not its principal of 200. Interest of 5 raises the third
  // total to 105 but does not reduce the balance.
  const Linhas esperadas = {
      {"10/02/26", "0126-000501", "300,00", "300,00", "700,00"},
      {"20/02/26", "0126-000502", "250,00", "250,00", "500,00"},
      {"01/03/26", "0126-000503", "100,00", "105,00", "400,00"},
  };
  EXPECT_EQ(linhas, esperadas);
  // The unary plus yields a copy of the value, so the macro does not bind a reference to the
  // record's field.
  EXPECT_EQ(+baixa.numeroBaixa, 502);
  EXPECT_EQ(+baixa.valorBaseSubstituto.int64, 250 * REAL);
}

// Part 503 is stored with a zero substitute amount and comes back with 100, its principal without
// the interest of 5. It is chosen by a click and OK instead of a double click.
TEST_F(DlgConsultaBaixasTest, ParteSemValorProprioVoltaComOValorBase)
{
  tagREG_BAIXAPS baixa{};
  const auto passos = [](Roteiro& roteiro) { roteiro.Clica(CDlgConsultaBaixas::IDC_LISTA, PontoDaLinha(2)).Clica(IDOK); };
  ASSERT_EQ(Consulta(CDlgConsultaBaixas::TITULO_PAGAR, titulo_, baixa, passos), IDOK);
  EXPECT_EQ(+baixa.numeroBaixa, 503);
  EXPECT_EQ(+baixa.valorBaseSubstituto.int64, 100 * REAL) << "the amount shown is the one handed back";
}

// Type 4 shows four columns, with no total between the amount and the balance; the payable and
// receivable types show five.
TEST_F(DlgConsultaBaixasTest, ColunaDoTotalSegueOTipoDoTitulo)
{
  struct Caso {
    unsigned short tipo;
    std::vector<std::string> primeiraLinha;
  };
  const Caso casos[] = {
      {CDlgConsultaBaixas::TITULO_PAGAR, {"10/02/26", "0126-000501", "300,00", "300,00", "700,00"}},
      {CDlgConsultaBaixas::TITULO_RECEBER, {"10/02/26", "0126-000501", "300,00", "300,00", "700,00"}},
      {4, {"10/02/26", "0126-000501", "300,00", "700,00"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.tipo);
    tagREG_BAIXAPS baixa{};
    Linhas linhas;
    Consulta(caso.tipo, titulo_, baixa, [](Roteiro& roteiro) { roteiro.Clica(IDCANCEL); }, &linhas);
    ASSERT_FALSE(linhas.empty());
    EXPECT_EQ(linhas[0], caso.primeiraLinha);
  }
}

// The starting values (77, true and a dummy row) differ from the expected outcome, so a step that
// never ran would be noticed. OK still returns IDOK here, so that result alone does not tell a
// caller that a settlement was chosen.
TEST_F(DlgConsultaBaixasTest, TituloSemBaixasListaVaziaDesabilitadaEOkNaoMexeNoRegistro)
{
  tagREG_BAIXAPS baixa{};
  baixa.numeroBaixa = 77;
  bool habilitada = true;
  Linhas linhas{{"x"}};
  const auto passos = [&](Roteiro& roteiro) {
    roteiro.Executa([&](CWnd& janela) { habilitada = Lista(janela).IsWindowEnabled(); }).Clica(IDOK);
  };
  EXPECT_EQ(Consulta(CDlgConsultaBaixas::TITULO_PAGAR, semBaixas_, baixa, passos, &linhas), IDOK);
  EXPECT_FALSE(habilitada);
  EXPECT_TRUE(linhas.empty());
  EXPECT_EQ(+baixa.numeroBaixa, 77);
}

TEST_F(DlgConsultaBaixasTest, CancelarNaoMexeNoRegistroNemGuardaOLeiaute)
{
  tagREG_BAIXAPS baixa{};
  baixa.numeroBaixa = 77;
  // The resize gives the dialog a changed layout that OK would have kept.
  const auto passos = [](Roteiro& roteiro) { roteiro.Redimensiona(700, 400).Clica(IDCANCEL); };
  EXPECT_EQ(Consulta(CDlgConsultaBaixas::TITULO_PAGAR, titulo_, baixa, passos), IDCANCEL);
  EXPECT_EQ(+baixa.numeroBaixa, 77);
  BYTE* dados = nullptr;
  UINT tamanho = 0;
  EXPECT_FALSE(AfxGetApp()->GetProfileBinary(CDlgConsultaBaixas::SECAO_PERFIL, "Dialog", &dados, &tamanho));
  // GetProfileBinary allocates the buffer it returns, so it is the caller's to free; the pointer
  // is still null if nothing was found, and deleting null does nothing.
  delete[] dados;
}

TEST_F(DlgConsultaBaixasTest, FalhaDoServidorERelatadaEListaFicaVazia)
{
  struct Caso {
    const char* metodo;
    DWORD erro;
  };
  const Caso casos[] = {{"BuscaQuantidadeBaixas", CDlgConsultaBaixas::ERRO_QUANTIDADE_BAIXAS},
                        {"BuscaRegistrosBaixa", CDlgConsultaBaixas::ERRO_REGISTROS_BAIXA}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.metodo);
    // Clears the failure set by the previous case, so that each pass fails only in its own method.
    falhas_->Limpa();
    falhas_->FalhaNaChamada(SERVIDOR_RECPAG, caso.metodo, E_FAIL);
    // Created anew in each pass, because the check below expects exactly one report per case.
    GravadorErros gravador;
    tagREG_BAIXAPS baixa{};
    baixa.numeroBaixa = 77;
    Linhas linhas{{"x"}};
    const auto passos = [](Roteiro& roteiro) { roteiro.Clica(IDOK); };
    EXPECT_EQ(Consulta(CDlgConsultaBaixas::TITULO_PAGAR, titulo_, baixa, passos, &linhas), IDOK);
    EXPECT_TRUE(linhas.empty());
    EXPECT_EQ(+baixa.numeroBaixa, 77);
    ASSERT_EQ(gravador.Relatos().size(), 1u);
    EXPECT_EQ(gravador.Relatos()[0].numeroErro, caso.erro);
    EXPECT_EQ(gravador.Relatos()[0].numeroClasse, CDlgConsultaBaixas::SEVERIDADE);
    EXPECT_EQ(gravador.Relatos()[0].fonte, CDlgConsultaBaixas::FONTE);
  }
}

// Without the host's server there is nothing to read: the count is reported
// as failed and OK hands nothing back.
TEST_F(DlgConsultaBaixasTest, SemServidorRelataEListaFicaVazia)
{
  GravadorErros gravador;
  tagREG_BAIXAPS baixa{};
  baixa.numeroBaixa = 77;
  // The steps are queued directly because Consulta always passes the fixture's server, and this
  // test needs a null one.
  usuario_.AoAbrir(CDlgConsultaBaixas::IDD).Clica(IDOK);
  CDlgConsultaBaixas dlg;
  EXPECT_EQ(dlg.ConsultaBaixas(CDlgConsultaBaixas::TITULO_PAGAR, titulo_, baixa, nullptr, "EMPRESA"), IDOK);
  EXPECT_TRUE(usuario_.Falhas().empty());
  EXPECT_EQ(+baixa.numeroBaixa, 77);
  ASSERT_EQ(gravador.Relatos().size(), 1u);
  EXPECT_EQ(gravador.Relatos()[0].numeroErro, CDlgConsultaBaixas::ERRO_QUANTIDADE_BAIXAS);
  EXPECT_EQ(gravador.Relatos()[0].resultado, E_POINTER);
}

// The first run asks for 100 by 100 and must be held at the minimum size, then closes with OK at
// 640 by 360. The second run must open at that kept size.
TEST_F(DlgConsultaBaixasTest, TamanhoMinimoELeiauteGuardadoNoOk)
{
  tagREG_BAIXAPS baixa{};
  CRect pequeno;
  const auto passos = [&](Roteiro& roteiro) {
    roteiro.Redimensiona(100, 100)
        .Executa([&](CWnd& janela) { janela.GetWindowRect(&pequeno); })
        .Redimensiona(640, 360)
        .Clica(IDOK);
  };
  ASSERT_EQ(Consulta(CDlgConsultaBaixas::TITULO_PAGAR, titulo_, baixa, passos), IDOK);
  EXPECT_EQ(pequeno.Width(), LeiauteDialogoLista::LARGURA_MINIMA);
  EXPECT_EQ(pequeno.Height(), LeiauteDialogoLista::ALTURA_MINIMA);

  // A kept column order of another column count is ignored.
  const LONG ordemDeQuatro[] = {3, 2, 1, 0};
  // Written between the two runs so that the reopening finds it: four positions against the
  // payable's five columns, which must therefore appear in their natural order, 0 to 4.
  AfxGetApp()->WriteProfileBinary(CDlgConsultaBaixas::SECAO_PERFIL, "Cabecalho", reinterpret_cast<const BYTE*>(ordemDeQuatro),
                                  sizeof ordemDeQuatro);
  CRect reaberto;
  std::vector<int> ordem(5);
  const auto reabre = [&](Roteiro& roteiro) {
    roteiro
        .Executa([&](CWnd& janela) {
          janela.GetWindowRect(&reaberto);
          Lista(janela).GetColumnOrderArray(ordem.data(), 5);
        })
        .Clica(IDCANCEL);
  };
  Consulta(CDlgConsultaBaixas::TITULO_PAGAR, titulo_, baixa, reabre);
  EXPECT_EQ(reaberto.Width(), 640);
  EXPECT_EQ(reaberto.Height(), 360);
  EXPECT_EQ(ordem, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(usuario_.Falhas().empty());
}

}  // namespace
