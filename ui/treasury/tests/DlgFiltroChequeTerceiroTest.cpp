/*
 * Plays scripted input against the cheque filter dialog and checks the filter it returns. The
 * fixture first stores two banks and the user's parameters; a test then queues its script, and
 * Abre runs the dialog, after which GetFiltro or GetOrdenacao gives the result. A filter confirmed
 * with OK is offered again at the next opening, so the order of openings within a test matters.
 */
#include "ui/treasury/DlgFiltroChequeTerceiro.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/Datas.h"
#include "mfc/Mensagens.h"
#include "servers/fixtures/FixtureMestres.h"
#include "ui/testes/AmbienteDialogo.h"

namespace {

using Dlg = CDlgFiltroChequeTerceiro;

std::string Texto(CWnd& dialogo, int id)
{
  CString texto;
  dialogo.GetDlgItemText(id, texto);
  return texto.Texto();
}

// Looks at the control's own style bit, which does not depend on whether the dialog itself is
// showing.
bool Visivel(CWnd& dialogo, int id) { return (dialogo.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }

// Bank 001, branch 1234, cheque 123456, account 012345-7, in the three parts
// of the band.
constexpr const char* BANDA[] = {"00112348", "0001234565", "200001234574"};

class DlgFiltroChequeTerceiroTest : public AmbienteDialogo {
protected:
  // The argument becomes parametro1 of user 1, stored before the dialog opens. The default of 0
  // leaves Enter with its usual role, and the derived fixture passes 1.
  explicit DlgFiltroChequeTerceiroTest(BYTE enterPassaAdiante = 0)
  {
    FixtureMestres mestres = armazem_.NovaFixture<FixtureMestres>();
    mestres.Portador(1, NovoPortador("001", "Banco do Brasil"));
    mestres.Portador(2, NovoPortador("341", "Banco Itaú"));
    REG_USUARIO usuario = NovoUsuario("Operador", "operador@empresa.com.br");
    usuario.parametro1 = enterPassaAdiante;
    const WORD filiais[] = {1};
    mestres.Usuario(1, usuario, NovasFiliaisAtivas(filiais));
  }

  // Opens the dialog, runs the script and answers what it returned.
  int Abre(Dlg& dlg, bool ordenacao = false)
  {
    // ExibirOrdenacao has to come before DoModal, which returns only when the dialog is closed.
    dlg.Inicializa("EMPRESA", 1, 1);
    if (ordenacao) dlg.ExibirOrdenacao();
    return static_cast<int>(dlg.DoModal());
  }

  static Roteiro& DigitaBanda(Roteiro& roteiro)
  {
    // The last click takes the focus off the band, so the fields it fills can be read in the next
    // step.
    return roteiro.Clica(Dlg::IDC_BANDA).Digita(BANDA[0]).Digita(BANDA[1]).Digita(BANDA[2]).Clica(Dlg::IDC_SITUACAO);
  }
};

TEST_F(DlgFiltroChequeTerceiroTest, FiltroDeVencimentoVoltaNaProximaAbertura)
{
  {
    // The inner block destroys the first dialog, so what the second one shows cannot come from the
    // same object.
    Dlg dlg(&Hospedeiro());
    usuario_.AoAbrir(Dlg::IDD)
        .Escolhe(Dlg::IDC_TIPO_DATA, 1)
        .Clica(Dlg::IDC_DATA_INICIAL).Digita("01/03/26")
        .Clica(Dlg::IDC_DATA_FINAL).Digita("31/03/26")
        .Clica(Dlg::IDC_VALOR_INICIAL).Digita("100")
        .Clica(Dlg::IDC_NUMERO_CHEQUE).Digita("850123")
        .Escolhe(Dlg::IDC_SITUACAO, 6)
        .Clica(IDOK);
    ASSERT_EQ(Abre(dlg), IDOK);
    REG_FILTRO_CHEQUES filtro{};
    dlg.GetFiltro(filtro);
    // With date type 1 the typed range goes to the due dates, 01/03/26 being read as 1 March 2026,
    // and the issue date stays 0.
    EXPECT_EQ(filtro.vencimentoInicial, MontaData(1, 3, 2026));
    EXPECT_EQ(filtro.vencimentoFinal, MontaData(31, 3, 2026));
    EXPECT_EQ(filtro.emissaoInicial, 0);
    // CY counts ten-thousandths, so the typed 100 comes back as 1000000.
    EXPECT_EQ(filtro.valorInicial.int64, 100 * 10000);
    EXPECT_STREQ(filtro.numeroCheque, "850123");
    // The entry chosen at index 6 comes back as the first situation of the filter.
    EXPECT_EQ(filtro.situacoes[0], 6);
  }
  Dlg segundo(&Hospedeiro());
  usuario_.AoAbrir(Dlg::IDD)
      .Executa([](CWnd& janela) {
        // The date type must return together with the dates, or the same range would filter on
        // another date.
        EXPECT_EQ(static_cast<CComboBox*>(janela.GetDlgItem(Dlg::IDC_TIPO_DATA))->GetCurSel(), 1);
        EXPECT_EQ(Texto(janela, Dlg::IDC_DATA_INICIAL), "01/03/26");
        EXPECT_EQ(Texto(janela, Dlg::IDC_DATA_FINAL), "31/03/26");
        EXPECT_EQ(Texto(janela, Dlg::IDC_NUMERO_CHEQUE), "850123");
      })
      .Clica(IDCANCEL);
  EXPECT_EQ(Abre(segundo), IDCANCEL);
  EXPECT_TRUE(usuario_.Falhas().empty());
}

TEST_F(DlgFiltroChequeTerceiroTest, BandaValidaPreencheBancoAgenciaENumero)
{
  Dlg dlg(&Hospedeiro());
  DigitaBanda(usuario_.AoAbrir(Dlg::IDD))
      .Executa([](CWnd& janela) {
        EXPECT_EQ(Texto(janela, Dlg::IDC_BANCO), "001");
        // The name is not in the band; it comes from the bank stored by the fixture under code
        // 001.
        EXPECT_EQ(Texto(janela, Dlg::IDC_NOME_BANCO), "Banco do Brasil");
        EXPECT_EQ(Texto(janela, Dlg::IDC_AGENCIA), "1234");
        EXPECT_EQ(Texto(janela, Dlg::IDC_NUMERO_CHEQUE), "123456");
      })
      .Clica(IDOK);
  ASSERT_EQ(Abre(dlg), IDOK);
  REG_FILTRO_CHEQUES filtro{};
  dlg.GetFiltro(filtro);
  EXPECT_EQ(filtro.banco, 1);
  // The branch from the band is returned in filial, as text.
  EXPECT_STREQ(filtro.filial, "1234");
  EXPECT_TRUE(usuario_.Falhas().empty());
}

TEST_F(DlgFiltroChequeTerceiroTest, BandaComDigitoErradoNaoMudaNada)
{
  Dlg dlg(&Hospedeiro());
  usuario_.AoAbrir(Dlg::IDD)
      .Clica(Dlg::IDC_BANDA).Digita("00112349").Digita(BANDA[1]).Digita(BANDA[2]).Clica(Dlg::IDC_SITUACAO)
      .Executa([](CWnd& janela) {
        EXPECT_EQ(Texto(janela, Dlg::IDC_BANCO), "");
        EXPECT_EQ(Texto(janela, Dlg::IDC_AGENCIA), "");
        EXPECT_EQ(Texto(janela, Dlg::IDC_NUMERO_CHEQUE), "");
      })
      .Clica(IDCANCEL);
  EXPECT_EQ(Abre(dlg), IDCANCEL);
  EXPECT_TRUE(usuario_.Falhas().empty());
}

// The number field appears only once a person type is chosen. It shows the CNPJ with its mask,
// while the filter receives just the 14 digits.
TEST_F(DlgFiltroChequeTerceiroTest, TipoPessoaMostraMascaraECpfCnpjSoComTipo)
{
  Dlg dlg(&Hospedeiro());
  usuario_.AoAbrir(Dlg::IDD)
      .Executa([](CWnd& janela) {
        EXPECT_FALSE(Visivel(janela, Dlg::IDC_CPF_CNPJ));
        EXPECT_FALSE(Visivel(janela, Dlg::IDC_ROTULO_CPF_CNPJ));
      })
      .Escolhe(Dlg::IDC_TIPO_PESSOA, 2)
      .Executa([](CWnd& janela) {
        EXPECT_TRUE(Visivel(janela, Dlg::IDC_CPF_CNPJ));
        EXPECT_EQ(Texto(janela, Dlg::IDC_ROTULO_CPF_CNPJ), "CNPJ:");
      })
      .Clica(Dlg::IDC_CPF_CNPJ).Digita("11222333000181")
      .Executa([](CWnd& janela) { EXPECT_EQ(Texto(janela, Dlg::IDC_CPF_CNPJ), "11.222.333/0001-81"); })
      .Clica(IDOK);
  ASSERT_EQ(Abre(dlg), IDOK);
  REG_FILTRO_CHEQUES filtro{};
  dlg.GetFiltro(filtro);
  EXPECT_STREQ(filtro.cpfCnpj, "11222333000181");

  Dlg todos(&Hospedeiro());
  // The number is back from the previous OK, so going to type 0 has something to drop from the
  // filter.
  usuario_.AoAbrir(Dlg::IDD)
      .Executa([](CWnd& janela) { EXPECT_EQ(Texto(janela, Dlg::IDC_CPF_CNPJ), "11.222.333/0001-81"); })
      .Escolhe(Dlg::IDC_TIPO_PESSOA, 0)
      .Clica(IDOK);
  ASSERT_EQ(Abre(todos), IDOK);
  // filtro still holds the CNPJ of the first dialog, so an empty text here proves that GetFiltro
  // overwrites it.
  todos.GetFiltro(filtro);
  EXPECT_STREQ(filtro.cpfCnpj, "");
  EXPECT_TRUE(usuario_.Falhas().empty());
}

// The ordering controls show only after ExibirOrdenacao, which also changes the title. With
// nothing chosen both orders come back as 0, whether the controls were shown or hidden.
TEST_F(DlgFiltroChequeTerceiroTest, AgrupamentoEscondidoDevolveBancoBanco)
{
  struct Caso {
    bool ordenacao;
    const char* titulo;
  };
  const Caso casos[] = {
      {false, "Relatório – Tesouraria – Relação de Cheques de Terceiros"},
      {true, "Relatórios - Tesouraria - Acompanhamento de Cheques de Terceiros"},
  };
  for (const Caso& caso : casos) {
    Dlg dlg(&Hospedeiro());
    usuario_.AoAbrir(Dlg::IDD)
        .Executa([&caso](CWnd& janela) {
          CString titulo;
          janela.GetWindowText(titulo);
          EXPECT_EQ(titulo.Texto(), caso.titulo);
          EXPECT_EQ(Visivel(janela, Dlg::IDC_PRIMEIRO), caso.ordenacao);
          EXPECT_EQ(Visivel(janela, Dlg::IDC_AGRUPAMENTO), caso.ordenacao);
        })
        .Clica(IDOK);
    ASSERT_EQ(Abre(dlg, caso.ordenacao), IDOK);
    // Both start at 9 so that a 0 afterwards can only have been written by GetOrdenacao.
    BYTE primeiro = 9, segundo = 9;
    dlg.GetOrdenacao(primeiro, segundo);
    EXPECT_EQ(primeiro, 0);
    EXPECT_EQ(segundo, 0);
  }
  EXPECT_TRUE(usuario_.Falhas().empty());
}


// The user's parameters turn Enter into a move to the next field.
class DlgFiltroEnterTest : public DlgFiltroChequeTerceiroTest {
protected:
  DlgFiltroEnterTest() : DlgFiltroChequeTerceiroTest(1) {}
};

// Enter must leave the dialog open and move the focus off the field, keeping the typed 77; the
// dialog closes only with the OK click that follows.
TEST_F(DlgFiltroEnterTest, EnterNoCampoNaoFechaODialogo)
{
  Dlg dlg(&Hospedeiro());
  usuario_.AoAbrir(Dlg::IDD)
      .Clica(Dlg::IDC_NUMERO_CHEQUE).Digita("77").Tecla(VK_RETURN)
      .Executa([](CWnd& janela) {
        EXPECT_TRUE(janela.IsWindowVisible());
        EXPECT_NE(CWnd::GetFocus(), janela.GetDlgItem(Dlg::IDC_NUMERO_CHEQUE));
      })
      .Clica(IDOK);
  ASSERT_EQ(Abre(dlg), IDOK);
  REG_FILTRO_CHEQUES filtro{};
  dlg.GetFiltro(filtro);
  EXPECT_STREQ(filtro.numeroCheque, "77");
  EXPECT_TRUE(usuario_.Falhas().empty());
}

}  // namespace
