/*
 * Runs the preferences sheet for several kinds of use and checks what ends up stored. A test
 * scripts the clicks first, then calls Mostra, which saves a known record, opens the sheet, and
 * reads the record back through a second object. Values seen on screen are copied into locals
 * while the sheet is open and compared after it closes. The treasury kind also works on separate
 * profile integers, which are checked next to the record's letters.
 */
#include "ui/treasury/DlgPreferencias.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/CWinThread.h"
#include "ui/testes/AmbienteDialogo.h"
#include "ui/titles/tests/ProcuraControle.h"
#include "ui/treasury/CZRPreferencias.h"

namespace {

using Baixa = CDlgPPDadosBaixa;
using Arvore = CDlgPPTreeCFRT;
using Lancamento = CDlgPPLancamento;
using Tesouraria = CDlgPPTesouraria;

class DlgPreferenciasTest : public AmbienteDialogo {
protected:
  // The record the profile holds before the sheet opens.
  static REG_ZR_PREFERENCIAS Guardado()
  {
    // Starts from the defaults and sets a few fields to known answers, so a test can tell an
    // option that was kept from one that was overwritten.
    REG_ZR_PREFERENCIAS registro = PreferenciasPadrao();
    registro.cSemPastaOrigem = 'S';
    registro.cSemPastaComissao = 'S';
    registro.cConfirmaAlteracao = 'N';
    registro.cLimpaCampos = 'S';
    registro.cDadosBaixa = 1;
    return registro;
  }

  // The script must be queued before this call, since the sheet runs modally inside it. The
  // expected result is checked here, along with the scripted user having met no failure.
  REG_ZR_PREFERENCIAS Mostra(UINT tipo, INT_PTR esperado)
  {
    CZRPreferencias preferencias;
    preferencias.Inicializa("EMPRESA", 7, tipo);
    preferencias.SetPreferencias(Guardado(), TRUE);
    EXPECT_EQ(preferencias.MostraDlgPreferencias(), esperado);
    EXPECT_TRUE(usuario_.Falhas().empty());
    // A fresh object reads the record, so the result reflects what was stored and not what the
    // first object still has in memory.
    CZRPreferencias leitor;
    leitor.Inicializa("EMPRESA", 7, tipo);
    // Zeroed first, so a field the read leaves alone compares as 0 and not as garbage.
    REG_ZR_PREFERENCIAS lido{};
    leitor.GetPreferencias(lido);
    return lido;
  }

  static std::string Texto(CWnd& folha, UINT id)
  {
    CString texto;
    // The controls belong to the pages, which are child windows of the sheet, so the sheet's own
    // GetDlgItem, which looks at direct children, would not find them.
    ProcuraControle(folha, id)->GetWindowText(texto);
    return std::string(texto);
  }

  static int Marcado(CWnd& folha, UINT id) { return static_cast<int>(ProcuraControle(folha, id)->SendMessage(BM_GETCHECK)); }

  // The example tree's entries under "Itens".
  static std::vector<std::string> Exemplo(CWnd& folha)
  {
    auto* arvore = dynamic_cast<CTreeCtrl*>(ProcuraControle(folha, Arvore::IDC_EXEMPLO));
    // A missing tree gives a list that matches no expectation, so the test fails with a readable
    // difference instead of following a null pointer.
    if (arvore == nullptr) return {"no tree"};
    std::vector<std::string> itens;
    const HTREEITEM raiz = arvore->GetRootItem();
    EXPECT_EQ(std::string(arvore->GetItemText(raiz)), "Itens");
    // Walks the siblings in display order, so the returned vector also shows how the page sorted
    // the examples.
    for (HTREEITEM item = arvore->GetChildItem(raiz); item != nullptr; item = arvore->GetNextSiblingItem(item))
      itens.push_back(std::string(arvore->GetItemText(item)));
    return itens;
  }
};

// A settlement sheet stores its own answers and keeps the entry options as
// they were stored.
TEST_F(DlgPreferenciasTest, BaixaGravaSuasRespostasEGuardaAsDoLancamento)
{
  std::vector<std::string> abas;
  usuario_.AoAbrir(IDD_FOLHA_PROPRIEDADES)
      .Executa([&](CWnd& folha) {
        CTabCtrl* controle = static_cast<CTabCtrl*>(folha.GetDlgItem(static_cast<int>(AFX_IDC_TAB_CONTROL)));
        for (int i = 0; i < controle->GetItemCount(); ++i) abas.push_back(std::string(controle->GetItemText(i)));
        // Stored value 1 is shown by control 2054, and clicking 2053 below stores 3: the control
        // ids do not run in step with the values.
        EXPECT_EQ(Marcado(folha, 2054), BST_CHECKED) << "option 1 of the record";
        EXPECT_EQ(folha.GetDlgItem(ID_APPLY_NOW), nullptr);
      })
      .Clica(2053)
      .Clica(Baixa::IDC_DEVOLUCAO)
      .Clica(Baixa::IDC_RECIBO)
      .Escolhe(AFX_IDC_TAB_CONTROL, 1)
      .Clica(Arvore::IDC_ORDEM_NENHUMA)
      .Executa([](CWnd& folha) {
        // With no order chosen a direction has no meaning, so both direction buttons must be
        // disabled.
        EXPECT_FALSE(ProcuraControle(folha, Arvore::IDC_CRESCENTE)->IsWindowEnabled());
        EXPECT_FALSE(ProcuraControle(folha, Arvore::IDC_DECRESCENTE)->IsWindowEnabled());
        EXPECT_EQ(Exemplo(folha), (std::vector<std::string>{"JKL", "GHI", "DEF", "ABC"})) << "the samples' own order";
      })
      .Clica(IDOK);
  const REG_ZR_PREFERENCIAS lido = Mostra(CZRPreferencias::TIPO_BAIXA_PAGAR, IDOK);
  EXPECT_EQ(abas, (std::vector<std::string>{"Baixa", "Árvore"}));
  EXPECT_EQ(lido.cDadosBaixa, 3);
  EXPECT_EQ(lido.cOcorrenciaDevolucao, 1);
  EXPECT_EQ(lido.cOcorrenciaAbatimento, 0);
  EXPECT_EQ(lido.cMantemRecibo, 1);
  EXPECT_EQ(lido.cOrdemArvore, ORDEM_NENHUMA);
  // The entry options are compared with the record saved before the sheet opened. Several were set
  // away from a plain default there, so rewriting them from defaults could be noticed.
  const REG_ZR_PREFERENCIAS antes = Guardado();
  EXPECT_EQ(lido.cSemPastaOrigem, antes.cSemPastaOrigem);
  EXPECT_EQ(lido.cSemPastaComplementos, antes.cSemPastaComplementos);
  EXPECT_EQ(lido.cSemPastaComissao, antes.cSemPastaComissao);
  EXPECT_EQ(lido.cConfirmaAlteracao, antes.cConfirmaAlteracao);
  EXPECT_EQ(lido.cLimpaCampos, antes.cLimpaCampos);
}

// The click on 2053 would store 3, as the settlement test shows; after Cancel the record must
// still hold 1.
TEST_F(DlgPreferenciasTest, CancelarNaoMudaNada)
{
  usuario_.AoAbrir(IDD_FOLHA_PROPRIEDADES).Clica(2053).Clica(IDCANCEL);
  const REG_ZR_PREFERENCIAS lido = Mostra(CZRPreferencias::TIPO_BAIXA_RECEBER, IDCANCEL);
  EXPECT_EQ(lido.cDadosBaixa, Guardado().cDadosBaixa);
}

// The sheet's caption offers context help, and no Apply or Help button.
TEST_F(DlgPreferenciasTest, LegendaTemAjudaDeContexto)
{
  DWORD estiloEx = 0;
  // Starts at the opposite of the expected answer, so a script that never ran would fail the test.
  bool temAplicar = true;
  usuario_.AoAbrir(IDD_FOLHA_PROPRIEDADES)
      .Executa([&](CWnd& folha) {
        estiloEx = folha.GetExStyle();
        temAplicar = folha.GetDlgItem(ID_APPLY_NOW) != nullptr;
      })
      .Clica(IDCANCEL);
  Mostra(CZRPreferencias::TIPO_TESOURARIA, IDCANCEL);
  EXPECT_NE(estiloEx & WS_EX_CONTEXTHELP, 0u);
  EXPECT_FALSE(temAplicar);
}

// The tree page words itself by the kind, orders and labels the example as
// chosen, and never lets the last shown part go.
TEST_F(DlgPreferenciasTest, ArvoreOrdenaORotulaEGuardaUmaParteVisivel)
{
  // At the start just the name is shown, so clicking it off would leave nothing visible: the page
  // warns and sets the check again. With the code shown too, the order is changed to code,
  // descending. The samples have codes JKL 1, ABC 2, GHI 3, DEF 4, an order that differs both from
  // the alphabet and from their own sequence, so no two orders can be confused.
  std::string legenda, nomeOrdem;
  std::vector<std::string> inicial, porCodigoDecrescente;
  usuario_.AoAbrir(IDD_FOLHA_PROPRIEDADES)
      .Escolhe(AFX_IDC_TAB_CONTROL, 1)
      .Executa([&](CWnd& folha) {
        legenda = Texto(folha, Arvore::IDC_LEGENDA);
        nomeOrdem = Texto(folha, Arvore::IDC_ORDEM_NOME);
        inicial = Exemplo(folha);
      })
      .Clica(Arvore::IDC_MOSTRA_NOME)
      .Executa([](CWnd& folha) { EXPECT_EQ(Marcado(folha, Arvore::IDC_MOSTRA_NOME), BST_CHECKED) << "back"; })
      .Clica(Arvore::IDC_MOSTRA_CODIGO)
      .Clica(Arvore::IDC_ORDEM_CODIGO)
      .Clica(Arvore::IDC_DECRESCENTE)
      .Executa([&](CWnd& folha) { porCodigoDecrescente = Exemplo(folha); })
      .Clica(IDOK);
  // Queued after the script but still in time, because nothing runs until Mostra opens the sheet.
  usuario_.RespondeCaixa(IDOK);
  const REG_ZR_PREFERENCIAS lido = Mostra(CZRPreferencias::TIPO_LANCAMENTO_RECEBER, IDOK);
  EXPECT_EQ(legenda, "Opções de visualização da pasta Sacado:");
  EXPECT_EQ(nomeOrdem, "Sacado");
  EXPECT_EQ(inicial, (std::vector<std::string>{"ABC", "DEF", "GHI", "JKL"}));
  EXPECT_EQ(porCodigoDecrescente, (std::vector<std::string>{"4  DEF", "3  GHI", "2  ABC", "1  JKL"}));
  ASSERT_EQ(mensagens_.Mostradas().size(), 1u);
  EXPECT_EQ(mensagens_.Mostradas()[0].texto, Arvore::AVISO_NADA_VISIVEL);
  EXPECT_EQ(mensagens_.Mostradas()[0].titulo, Arvore::TITULO_AVISO);
  EXPECT_EQ(lido.cOrdemArvore, ORDEM_CODIGO);
  EXPECT_EQ(lido.cSentidoArvore, 'D');
  EXPECT_EQ(lido.cMostraCodigo, 'S');
  // The name stays on in the record even though the user clicked it off once.
  EXPECT_EQ(lido.cMostraNome, 'S');
}

TEST_F(DlgPreferenciasTest, LancamentoDePagarNaoMostraAComissao)
{
  // Starts true, so the final check passes only if the script looked at the control.
  bool comissaoVisivel = true;
  usuario_.AoAbrir(IDD_FOLHA_PROPRIEDADES)
      .Executa([&](CWnd& folha) {
        comissaoVisivel = ProcuraControle(folha, Lancamento::IDC_SEM_COMISSAO)->IsWindowVisible() != FALSE;
        EXPECT_EQ(Marcado(folha, Lancamento::IDC_SEM_ORIGEM), BST_CHECKED);
      })
      .Clica(Lancamento::IDC_CONFIRMA)
      .Clica(IDOK);
  const REG_ZR_PREFERENCIAS lido = Mostra(CZRPreferencias::TIPO_LANCAMENTO_PAGAR, IDOK);
  EXPECT_FALSE(comissaoVisivel);
  EXPECT_EQ(lido.cConfirmaAlteracao, 'S');
  EXPECT_EQ(lido.cSemPastaOrigem, 'S');
  // The entry sheet treats the settlement options as the settlement sheet treats the entry ones:
  // it leaves them as stored.
  EXPECT_EQ(lido.cDadosBaixa, Guardado().cDadosBaixa) << "a settlement option it does not show";
}

// The treasury page keeps its options as integers and the record takes
// them as letters.
TEST_F(DlgPreferenciasTest, TesourariaGravaOsInteirosEAsLetras)
{
  // Set before the sheet opens, because the page takes its checks from these integers. The confirm
  // option has none yet and shows checked by default, although the record saved by Mostra holds
  // 'N'.
  AfxGetApp()->WriteProfileInt("Preferencias", "Verifica_Saldo", 1);
  usuario_.AoAbrir(IDD_FOLHA_PROPRIEDADES)
      .Executa([](CWnd& folha) {
        EXPECT_EQ(Marcado(folha, Tesouraria::IDC_VERIFICA_SALDO), BST_CHECKED);
        EXPECT_EQ(Marcado(folha, Tesouraria::IDC_CONFIRMA), BST_CHECKED) << "its default";
      })
      .Clica(Tesouraria::IDC_RETENCOES)
      .Clica(Tesouraria::IDC_CONFIRMA)
      .Clica(IDOK);
  const REG_ZR_PREFERENCIAS lido = Mostra(CZRPreferencias::TIPO_TESOURARIA, IDOK);
  // Saldo was 1 and is not clicked, the retentions go from 0 to 1, and the confirmation goes from
  // its default 1 to 0. The letters below must agree: 'S', 'S', 'N'.
  EXPECT_EQ(GetPreferenciaVerificaSaldo(), 1);
  EXPECT_EQ(GetPreferenciaRetencoesAdto(), 1);
  EXPECT_EQ(GetPreferenciaConfirmaAlteracao(), 0);
  EXPECT_EQ(lido.cVerificaSaldo, 'S');
  EXPECT_EQ(lido.cRetencoesAdto, 'S');
  EXPECT_EQ(lido.cConfirmaAlteracao, 'N');
  // The saved record had 'S' here, so this kind does not carry that option over as the settlement
  // kind does.
  EXPECT_EQ(lido.cLimpaCampos, 'N');
}

// Kind 9 has no pages: no script is queued, the call returns IDCANCEL without opening a sheet, and
// the stored record stays as it was.
TEST_F(DlgPreferenciasTest, TipoSemPaginasNaoMostraNada)
{
  EXPECT_EQ(Mostra(9, IDCANCEL).cDadosBaixa, Guardado().cDadosBaixa);
}

}  // namespace
