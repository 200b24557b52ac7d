/*
 * Drives the portfolio edit inside a test dialog with scripted keys and clicks, and checks the
 * code, text and label it ends up with. The fixture stores accounts and portfolios first; each
 * test then scripts the user, runs the modal dialog and compares the values its steps captured.
 * Reads of the edit happen inside those steps, while the dialog is open, and the expectations come
 * after it has closed.
 */
#include "ui/controls/CCarteiraCobrancaEdit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "DialogoControles.h"
#include "ferulon/DlgConsulta.h"
#include "mfc/CListCtrl.h"
#include "mfc/Teclado.h"
#include "pelmora/QVTrataErro.h"
#include "servers/fixtures/FixtureContasBancarias.h"
#include "servers/fixtures/FixtureMestres.h"
#include "servers/mestres/ServidorCobranca.h"
#include "ui/testes/AmbienteDialogo.h"

namespace {

// The texts are copied with strcpy into fixed fields of the record, so a longer sample text must
// still fit its field.
REG_CARTEIRA_COBRANCA Carteira(WORD codigo, const char* sigla, const char* nome, WORD conta, const char* dias,
                               const char* leiaute, bool aceite, bool inativa)
{
  REG_CARTEIRA_COBRANCA carteira = NovaCarteira(sigla, nome, conta);
  carteira.codigo = codigo;
  std::strcpy(carteira.floatDias, dias);
  std::strcpy(carteira.leiaute, leiaute);
  carteira.aceite = aceite ? 1 : 0;
  carteira.inativa = inativa ? 1 : 0;
  return carteira;
}

using Linha = std::vector<CString>;

// Three portfolios (one inactive) on two bank accounts.
class CarteiraCobrancaEditTest : public AmbienteDialogo {
protected:
  CarteiraCobrancaEditTest()
  {
    {
      // The inner block ends the account fixture before FixtureMestres opens the same store. The
      // accounts come first because the portfolios refer to them by the codes 12 and 13.
      FixtureContasBancarias contas(armazem_.Caminho(), armazem_.Empresa());
      _REG_BANCO_ps movimento = NovaContaBancaria("001-2", "Banco Movimento", 0);
      std::strcpy(movimento.numeroConta, "12345-6");
      std::strcpy(movimento.agencia, "0001");
      contas.Conta(12, movimento);
      // Account 13 gets no number or branch, which is why its row in the lookup reads "C/C: -
      // Banco Cobrança - Ag.:".
      contas.Conta(13, NovaContaBancaria("002-3", "Banco Cobrança", 0));
    }
    FixtureMestres mestres(armazem_.Caminho(), armazem_.Empresa());
    mestres.Carteira(1, Carteira(1, "CS", "Cobrança Simples", 12, "2", "CNAB240", true, false));
    mestres.Carteira(2, Carteira(2, "CV", "Cobrança Vinculada", 12, "0", "", false, true));
    mestres.Carteira(3, Carteira(3, "CD", "Cobrança Descontada", 13, "1", "CNAB400", false, false));
  }

  // Runs the dialog with the edit (initialised unless told) and its label;
  // `roteiro` scripts the user (the dialog closes after it).
  void Executa(const std::function<void(Roteiro&)>& roteiro, bool inicializa = true)
  {
    // The lambda only describes the setup and captures by reference; it needs carteira_ and
    // inicializa alive until DoModal is done.
    DialogoControles dlg([&](DialogoControles& d) {
      carteira_.SubclassDlgItem(DialogoControles::ID_CARTEIRA, &d);
      if (inicializa) carteira_.Inicializa("EMPRESA", 3, 9);
      carteira_.SetStatic(DialogoControles::ID_NOME_CARTEIRA);
    });
    // The script has to be complete before DoModal, which blocks until the dialog closes. The
    // final IDCANCEL is what lets it return.
    Roteiro& passos = usuario_.AoAbrir(DialogoControles::IDD);
    roteiro(passos);
    passos.Clica(IDCANCEL);
    dlg.DoModal();
    EXPECT_TRUE(usuario_.Falhas().empty());
  }

  // The returned step writes through a reference, so the CString must outlive the Executa call
  // that runs it.
  std::function<void(CWnd&)> LeRotulo(CString& rotulo)
  {
    return [&rotulo](CWnd& dialogo) { dialogo.GetDlgItemText(DialogoControles::ID_NOME_CARTEIRA, rotulo); };
  }

  ModeloDialogoControles modelo_;
  GravadorErros erros_;
  CCarteiraCobrancaEdit carteira_;
};

TEST_F(CarteiraCobrancaEditTest, SiglaDigitadaMostraONome)
{
  CString rotulo;
  BOOL achou = FALSE;
  WORD codigo = 0;
  Executa([&](Roteiro& r) {
    // Tab takes the focus out of the edit, so the label and the code are read after the typed text
    // has been left.
    r.Clica(DialogoControles::ID_CARTEIRA).Digita("CD").Tecla(VK_TAB).Executa(LeRotulo(rotulo)).Executa([&](CWnd&) {
      achou = carteira_.GetPosicao(codigo);
    });
  });
  EXPECT_EQ(rotulo, "Cobrança Descontada");
  EXPECT_TRUE(achou);
  EXPECT_EQ(codigo, 3);
}

TEST_F(CarteiraCobrancaEditTest, CarteiraInativaNaoExiste)
{
  BOOL achou = TRUE;
  // The answer to the message box is queued before the dialog runs, as the box opens in the middle
  // of the script. "CV" is stored but inactive, and the test expects that single box and no code.
  usuario_.RespondeCaixa(IDOK);
  Executa([&](Roteiro& r) {
    r.Clica(DialogoControles::ID_CARTEIRA).Digita("CV").Tecla(VK_TAB).Executa([&](CWnd&) {
      WORD codigo = 0;
      achou = carteira_.GetPosicao(codigo);
    });
  });
  EXPECT_FALSE(achou);
  ASSERT_EQ(usuario_.Perguntas().size(), 1u);
}

TEST_F(CarteiraCobrancaEditTest, ConsultaListaAsAtivasEEscolhaViraOValor)
{
  CString titulo, rotulo, texto;
  std::vector<Linha> linhas;
  REG_CARTEIRA_COBRANCA dados{};
  BOOL temDados = FALSE;
  // The script of the lookup dialog must be registered before F4 opens it from the outer script.
  // Its rows are copied while it is open, then row 1, the second one, is chosen: "CD", because the
  // inactive "CV" is not listed between the two.
  usuario_.AoAbrir(CDlgConsulta::IDD)
      .Executa([&](CWnd& dlg) {
        dlg.GetWindowText(titulo);
        const auto& lista = *static_cast<CListCtrl*>(dlg.GetDlgItem(CDlgConsulta::ID_LISTA));
        for (int i = 0; i < lista.GetItemCount(); ++i) {
          Linha linha;
          for (int c = 0; c < 6; ++c) linha.push_back(lista.GetItemText(i, c));
          linhas.push_back(linha);
        }
      })
      .Escolhe(CDlgConsulta::ID_LISTA, 1)
      .Tecla(VK_RETURN);
  Executa([&](Roteiro& r) {
    r.Clica(DialogoControles::ID_CARTEIRA).Tecla(VK_F4).Executa(LeRotulo(rotulo)).Executa([&](CWnd&) {
      temDados = carteira_.GetDados(&dados);
      texto = carteira_.GetText();
    });
  });
  EXPECT_EQ(titulo, "Carteiras de cobrança");
  EXPECT_EQ(linhas, (std::vector<Linha>{{"CS", "Cobrança Simples", "C/C:12345-6 - Banco Movimento - Ag.:0001", "2", "Sim", "CNAB240"},
                                        {"CD", "Cobrança Descontada", "C/C: - Banco Cobrança - Ag.:", "1", "Não", "CNAB400"}}));
  EXPECT_EQ(texto, "CD");
  EXPECT_EQ(rotulo, "Cobrança Descontada");
  EXPECT_TRUE(temDados);
  EXPECT_EQ(dados.codigo, 3);
  EXPECT_STREQ(dados.leiaute, "CNAB400");
}

// One SetPosicao call: the code given, the answer expected and the text left in the edit.
struct CasoPosicao {
  const char* nome;
  WORD codigo;
  BOOL resultado;
  const char* texto;
};

class CarteiraPosicaoTest : public CarteiraCobrancaEditTest, public ::testing::WithParamInterface<CasoPosicao> {};

TEST_P(CarteiraPosicaoTest, SetPosicao)
{
  // -1 is neither TRUE nor FALSE, so a step that did not run fails every case.
  BOOL resultado = -1;
  CString texto;
  Executa([&](Roteiro& r) {
    r.Executa([&](CWnd&) {
      resultado = carteira_.SetPosicao(GetParam().codigo);
      texto = carteira_.GetText();
    });
  });
  EXPECT_EQ(resultado, GetParam().resultado);
  EXPECT_EQ(texto, GetParam().texto);
}

// Code 0 counts as success and leaves the edit blank, whereas the unknown 99 leaves it equally
// blank but answers FALSE; the result alone tells them apart.
INSTANTIATE_TEST_SUITE_P(Casos, CarteiraPosicaoTest,
                         ::testing::Values(CasoPosicao{"Zero", 0, TRUE, ""}, CasoPosicao{"Conhecida", 1, TRUE, "CS"},
                                           CasoPosicao{"Desconhecida", 99, FALSE, ""}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(CarteiraCobrancaEditTest, GetPosicaoAntesDeInicializaFalha)
{
  BOOL achou = TRUE;
  // The false argument skips Inicializa, while the subclassing and the label are still set up.
  Executa([&](Roteiro& r) {
    r.Executa([&](CWnd&) {
      WORD codigo = 0;
      achou = carteira_.GetPosicao(codigo);
    });
  }, false);
  EXPECT_FALSE(achou);
}

// A failed read used to count as a found portfolio with an empty record,
// so GetPosicao answered true with code 0.
TEST_F(CarteiraCobrancaEditTest, LeituraQueFalhaNaoEncontraCarteira)
{
  // The failure is armed on the read by abbreviation before the dialog runs. "CS" exists and is
  // active, so a FALSE answer can only come from the failed call.
  falhas_->FalhaNaChamada(SERVIDOR_COBRANCA, "LeSigla", E_FAIL);
  BOOL achou = TRUE;
  usuario_.RespondeCaixa(IDOK);
  Executa([&](Roteiro& r) {
    r.Clica(DialogoControles::ID_CARTEIRA).Digita("CS").Tecla(VK_TAB).Executa([&](CWnd&) {
      WORD codigo = 0;
      achou = carteira_.GetPosicao(codigo);
    });
  });
  EXPECT_FALSE(achou);
  const std::vector<RelatoErro> relatos = erros_.Relatos();
  // Stops here when nothing was reported, since the next lines index the first report.
  ASSERT_FALSE(relatos.empty());
  EXPECT_EQ(relatos[0].numeroErro, 250023u);
  EXPECT_EQ(relatos[0].numeroClasse, 202u);
  EXPECT_EQ(relatos[0].fonte, "CarteiraCobrancaEdit");
}

}  // namespace
