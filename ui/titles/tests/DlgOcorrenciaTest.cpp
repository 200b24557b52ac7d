/*
 * Drives the occurrence dialog in its different uses: browsing a title's stored occurrences,
 * opening the details of a compensation, entering the reason of a settlement and editing general
 * notes. The fixture writes titles, settlements and occurrences to the store, then fetches the
 * list through the real server interface, so the browsing tests work on what the server returns.
 * Scripts for the dialog, and for the compensation dialog it opens, are queued before DoModal. The
 * fixture owns the list that the dialog receives by pointer, and frees it after the test body
 * ends.
 */
#include "ui/titles/DlgOcorrencia.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AmbienteCompensacao.h"
#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "com/MemoriaTarefa.h"
#include "pelmora/QVTrataErro.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureMovimento.h"
#include "servers/fixtures/FixtureOperacoes.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/Clsids.h"
#include "ui/controls/CGridCompensacao.h"
#include "ui/titles/DlgCompensacao.h"

namespace compensacao {
namespace {

using Linhas = std::vector<std::vector<CString>>;

// The stored compensation's number. Its occurrence is what makes the details button available at
// the second position.
constexpr LONG COMPENSACAO = 9;

std::string Texto(CWnd& dialogo, int id)
{
  CString texto;
  dialogo.GetDlgItemText(id, texto);
  return texto.Texto();
}

// Looks at the control's own style bit rather than at IsWindowVisible, so the answer doesn't
// depend on whether its parent windows are showing. The control must exist, as the pointer isn't
// checked.
bool Visivel(CWnd& dialogo, int id) { return (dialogo.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }

// A title and its occurrences in the store, the receivables/payables server
// over it, and the occurrences as the server lists them.
class DlgOcorrenciaTest : public AmbienteCompensacao {
protected:
  // Builds a receivable and a payable of different parties, one settlement for each and three
  // occurrences of the receivable: type 3 on 15/01, the compensation on 12/02 and type 13 on
  // 20/02. The navigation tests rely on that order and on the count of three.
  DlgOcorrenciaTest()
  {
    receber_ = NovoTitulo(101, 'R', DataCompacta(10, 1, 2026), 15000000);
    receber_.clienteFornecedor = CONTA_ANDRADE;
    std::strcpy(receber_.numeroTitulo, "NF 1.203/1");
    pagar_ = NovoTitulo(201, 'P', DataCompacta(20, 12, 2025), 20000000);
    pagar_.clienteFornecedor = CONTA_BRAGANCA;
    std::strcpy(pagar_.numeroTitulo, "DUP 77");
    tagREG_BAIXAPS baixaReceber{};
    baixaReceber.numeroBaixa = 71;
    baixaReceber.clienteFornecedor = CONTA_ANDRADE;
    // In CY units: 1,500.00 here and 2,000.00 for the payable, the figures the compensation's
    // grids must show.
    baixaReceber.valorPrincipal.int64 = 15000000;
    tagREG_BAIXAPS baixaPagar{};
    baixaPagar.numeroBaixa = 72;
    baixaPagar.clienteFornecedor = CONTA_BRAGANCA;
    baixaPagar.valorPrincipal.int64 = 20000000;
    {
      auto fixture = armazem_.NovaFixture<Fixture>();
      fixture.Titulo(receber_);
      fixture.Titulo(pagar_);
      fixture.Baixa(receber_, baixaReceber);
      fixture.Baixa(pagar_, baixaPagar);
      fixture.Ocorrencia(receber_, 3, NovaOcorrencia(3, DataCompacta(15, 1, 2026)), "Cliente em atraso");
    }
    // Month and number of the title are filled in here because the next fixture receives the
    // settlements without their titles, and these two fields are what ties them together. Before
    // this point the title itself was passed along.
    baixaReceber.mesAno = MesAnoDaData(receber_.emissao);
    baixaReceber.numeroTitulo = 101;
    baixaPagar.mesAno = MesAnoDaData(pagar_.emissao);
    baixaPagar.numeroTitulo = 201;
    tagREG_COMPENSACAOPS registro{};
    registro.numero = COMPENSACAO;
    registro.data = DataCompacta(12, 2, 2026);
    {
      auto fixture = armazem_.NovaFixture<FixtureOperacoes>();
      fixture.Compensacao(registro, {baixaReceber}, {baixaPagar});
    }
    {
      // Written after the compensation, so that the compensation's occurrence stands between two
      // of other types and can be reached with one step forward.
      auto fixture = armazem_.NovaFixture<Fixture>();
      fixture.Ocorrencia(receber_, 13, NovaOcorrencia(13, DataCompacta(20, 2, 2026)), "Retorno do banco");
    }

    // The pointer returned in qi.pItf carries a reference that belongs to this fixture; the
    // destructor gives it back.
    MULTI_QI qi{&IID_IQVZR_RecPag, nullptr, S_OK};
    EXPECT_EQ(CoCreateInstanceEx(CLSID_QVZR_RecPag, nullptr, CLSCTX_ALL, nullptr, 1, &qi), S_OK);
    // pItf already holds the interface asked for by IID, so the cast through void pointer changes
    // the type and leaves the address alone.
    servidor_ = static_cast<IQVZR_RecPag*>(static_cast<void*>(qi.pItf));
    BstrPtr empresa(SysAllocString(u"EMPRESA"));
    EXPECT_EQ(servidor_->Inicializa(empresa.get(), 1, 0), S_OK);
    // The server allocates the list and the caller must free it, the text of each item included.
    EXPECT_EQ(servidor_->GetOcorrencia_1(MesAnoDaData(receber_.emissao), 101, nullptr, &ocorrencias_), S_OK);
  }
  ~DlgOcorrenciaTest() override
  {
    // The order matters: first the texts inside the items, then the array, then the block that
    // points to it. Freeing an outer piece earlier would lose the way to the inner ones.
    if (ocorrencias_ != nullptr) {
      tagREG_OCORRENCIA_1_PS* itens = ocorrencias_->itens.Resolve();
      for (WORD i = 0; i < ocorrencias_->quantidade; ++i) {
        BstrSlot texto;
        // The text's slot sits at an offset inside a plain byte array, so it is copied out instead
        // of being reached through a cast pointer. Libera then frees the string that the copy
        // refers to.
        std::memcpy(&texto, itens[i].bytes + OCORRENCIA_TEXTO, sizeof texto);
        texto.Libera();
      }
      CoTaskMemFree(ocorrencias_->itens.Solta());
      CoTaskMemFree(ocorrencias_);
    }
    if (servidor_ != nullptr) servidor_->Release();
  }

  // Browsing the title's occurrences.
  void Prepara(CDlgOcorrencia& dlg)
  {
    dlg.Inicializa("EMPRESA", 7, 99, FALSE);
    dlg.SetPonteiroRecPag(servidor_);
    dlg.SetTitulo(receber_);
    // This ASSERT returns from the helper alone, not from the test that called it.
    ASSERT_NE(ocorrencias_, nullptr);
    // The dialog gets a pointer into the fixture's own list. The tests keep the dialog as a local
    // object, so it is gone before the destructor frees the items.
    dlg.SetOcorrencias(ocorrencias_->quantidade, ocorrencias_->itens.Resolve());
  }

  tagREG_RECPAGPS receber_{};
  tagREG_RECPAGPS pagar_{};
  IQVZR_RecPag* servidor_ = nullptr;
  BLOCO_LISTA<tagREG_OCORRENCIA_1_PS>* ocorrencias_ = nullptr;
};

TEST_F(DlgOcorrenciaTest, DetalhesAbreACompensacaoGuardadaComOsDoisLados)
{
  // The path is: position 1 without details, one step forward to the compensation, the details
  // button, the second dialog, back, and OK. The second dialog opens inside the first one's
  // DoModal, so its script has to be queued beforehand as well.
  CDlgOcorrencia dlg;
  Prepara(dlg);
  ASSERT_EQ(ocorrencias_->quantidade, 3);
  // Filled inside the callbacks and checked after DoModal, when the windows no longer exist.
  Linhas receber, pagar;
  std::string data;
  bool motivoEditavel = true;
  usuario_.AoAbrir(CDlgOcorrencia::IDD)
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(Texto(janela, CDlgOcorrencia::IDC_POSICAO), "1 de 3");
        EXPECT_EQ(Texto(janela, CDlgOcorrencia::IDC_NOME_TIPO), "Inadimplência");
        EXPECT_EQ(Texto(janela, CDlgOcorrencia::IDC_MOTIVO), "Cliente em atraso");
        EXPECT_FALSE(janela.GetDlgItem(CDlgOcorrencia::IDC_DETALHES)->IsWindowEnabled());
        Retrato("ocorrencia_inadimplencia", janela);
      })
      .Clica(CDlgOcorrencia::IDC_NV_PROXIMO)
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(Texto(janela, CDlgOcorrencia::IDC_POSICAO), "2 de 3");
        EXPECT_EQ(Texto(janela, CDlgOcorrencia::IDC_NOME_TIPO), "Compensação");
        EXPECT_EQ(Texto(janela, CDlgOcorrencia::IDC_DATA), "12/02/26");
        EXPECT_TRUE(janela.GetDlgItem(CDlgOcorrencia::IDC_DETALHES)->IsWindowEnabled());
        Retrato("ocorrencia_compensacao", janela);
      })
      .Clica(CDlgOcorrencia::IDC_DETALHES)
      .Clica(IDOK);
  usuario_.AoAbrir(CDlgCompensacao::IDD)
      .Executa([&](CWnd& janela) {
        auto* compensacao = dynamic_cast<CDlgCompensacao*>(&janela);
        ASSERT_NE(compensacao, nullptr);
        receber = compensacao->GetGridReceber()->LeTextosVisiveis();
        pagar = compensacao->GetGridPagar()->LeTextosVisiveis();
        data = Texto(janela, CDlgCompensacao::IDC_DATA);
        motivoEditavel = janela.GetDlgItem(CDlgCompensacao::IDC_MOTIVO)->IsWindowEnabled();
      })
      .Clica(IDCANCEL);
  // Must be alive while the dialog runs, as it collects the errors reported in that time.
  GravadorErros erros;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(usuario_.Falhas().empty());
  EXPECT_EQ(usuario_.DialogosAbertos(), (std::vector<UINT>{CDlgOcorrencia::IDD, CDlgCompensacao::IDD}));
  EXPECT_TRUE(erros.Relatos().empty());

  EXPECT_EQ(data, "12/02/26") << "the stored date, not today";
  EXPECT_FALSE(motivoEditavel);
  // The first row is the header, so two rows mean a single settlement on this side. Column 6 shows
  // 15000000 CY units as 1.500,00.
  ASSERT_EQ(receber.size(), 2u);
  EXPECT_EQ(receber[1][0], "Comercial Andrade Ltda");
  EXPECT_EQ(receber[1][2], "NF 1.203/1");
  EXPECT_EQ(receber[1][6], "1.500,00");
  ASSERT_EQ(pagar.size(), 2u);
  EXPECT_EQ(pagar[1][0], "Bragança & Filhos");
  EXPECT_EQ(pagar[1][2], "DUP 77");
  EXPECT_EQ(pagar[1][6], "2.000,00");
}

TEST_F(DlgOcorrenciaTest, DetalhesComFalhaDoServidorRelataENaoInventaLinhas)
{
  // Set after the fixture has loaded the occurrences, so the list is complete and the failure hits
  // the later reading of the compensation's settlements.
  falhas_->FalhaNaChamada(SERVIDOR_RECPAG, "BuscaBaixa", E_FAIL);
  CDlgOcorrencia dlg;
  Prepara(dlg);
  Linhas receber;
  usuario_.AoAbrir(CDlgOcorrencia::IDD)
      .Clica(CDlgOcorrencia::IDC_NV_PROXIMO)
      .Clica(CDlgOcorrencia::IDC_DETALHES)
      .Clica(IDCANCEL);
  usuario_.AoAbrir(CDlgCompensacao::IDD)
      .Executa([&](CWnd& janela) {
        // The cast to a reference throws if another dialog answered to this id, where the pointer
        // form would give null.
        receber = dynamic_cast<CDlgCompensacao&>(janela).GetGridReceber()->LeTextosVisiveis();
      })
      .Clica(IDCANCEL);
  GravadorErros erros;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_FALSE(erros.Relatos().empty());
  EXPECT_EQ(erros.Relatos()[0].numeroErro, CDlgOcorrencia::ERRO_BAIXA_PRIMEIRA);
  EXPECT_EQ(erros.Relatos()[0].fonte, "DlgOcorrencia");
  EXPECT_EQ(receber.size(), 1u) << "only the header: no settlement made up of zeros";
}

TEST_F(DlgOcorrenciaTest, NavegacaoParaNosExtremos)
{
  CDlgOcorrencia dlg;
  Prepara(dlg);
  std::vector<std::string> posicoes;
  // Notes the position shown after each step. Previous at 1 stays at 1 and next at 3 stays at 3,
  // which gives the sequence 1, 1, 3, 3, 1 expected at the end.
  const auto anota = [&](CWnd& janela) { posicoes.push_back(Texto(janela, CDlgOcorrencia::IDC_POSICAO)); };
  usuario_.AoAbrir(CDlgOcorrencia::IDD)
      .Executa([&](CWnd& janela) {
        EXPECT_TRUE(Visivel(janela, CDlgOcorrencia::IDC_NV_PRIMEIRO));
        anota(janela);
      })
      .Clica(CDlgOcorrencia::IDC_NV_ANTERIOR).Executa(anota)
      .Clica(CDlgOcorrencia::IDC_NV_ULTIMO).Executa(anota)
      .Clica(CDlgOcorrencia::IDC_NV_PROXIMO).Executa(anota)
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(Texto(janela, CDlgOcorrencia::IDC_NOME_TIPO), "Retorno de Cobrança");
        EXPECT_EQ(Texto(janela, CDlgOcorrencia::IDC_MOTIVO), "Retorno do banco");
      })
      .Clica(CDlgOcorrencia::IDC_NV_PRIMEIRO).Executa(anota)
      .Clica(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(posicoes, (std::vector<std::string>{"1 de 3", "1 de 3", "3 de 3", "3 de 3", "1 de 3"}));
}

// Entering the reason of a settlement: the caption by type, the
// settlement's date, no browsing.
TEST_F(DlgOcorrenciaTest, BaixaPorInadimplenciaDevolveOMotivo)
{
  tagREG_BAIXAPS baixa{};
  // The date field must show this day, and disabled: the user enters a reason here and can't move
  // the settlement to another date.
  baixa.dataBaixa = DataCompacta(15, 3, 2010);
  CDlgOcorrencia dlg;
  dlg.Inicializa("EMPRESA", 7, 99, FALSE);
  // Type 3 chooses the caption for default of payment. No occurrence list is handed over, so the
  // browsing buttons and the type's label stay hidden.
  dlg.SetBaixa(3, baixa);
  usuario_.AoAbrir(CDlgOcorrencia::IDD)
      .Executa([&](CWnd& janela) {
        char legenda[64] = {};
        janela.GetWindowText(legenda, sizeof legenda);
        EXPECT_STREQ(legenda, "Baixa por Inadimplência");
        EXPECT_EQ(Texto(janela, CDlgOcorrencia::IDC_DATA), "15/03/10");
        EXPECT_FALSE(janela.GetDlgItem(CDlgOcorrencia::IDC_DATA)->IsWindowEnabled());
        EXPECT_FALSE(Visivel(janela, CDlgOcorrencia::IDC_NV_PROXIMO));
        EXPECT_FALSE(Visivel(janela, CDlgOcorrencia::IDC_ROTULO_TIPO));
      })
      .Clica(CDlgOcorrencia::IDC_MOTIVO)
      .Digita("Cliente sem fundos")
      .Executa([&](CWnd& janela) { Retrato("ocorrencia_entrada", janela); })
      .Clica(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetMotivo().Texto(), "Cliente sem fundos");
}

TEST_F(DlgOcorrenciaTest, OcorrenciasGeraisEscondemDataEMotivoEContamOsCaracteres)
{
  CDlgOcorrencia dlg;
  dlg.Inicializa("EMPRESA", 7, 99, FALSE);
  dlg.SetTipoOcorrencia(7, FALSE);
  // Ten characters, which leave 4990 of a limit of 5000; the two typed below bring the counter to
  // 4988. The End key comes before the typing so that "ab" is appended to the existing note.
  dlg.SetAnotacaoGeral("0123456789");
  CRect antes;
  usuario_.AoAbrir(CDlgOcorrencia::IDD)
      .Executa([&](CWnd& janela) {
        char legenda[64] = {};
        janela.GetWindowText(legenda, sizeof legenda);
        EXPECT_STREQ(legenda, "Ocorrências Gerais");
        // The ids are turned into int so that the braces form a list of one type, which the loop
        // needs.
        for (const int id : {int{CDlgOcorrencia::IDC_DATA}, int{CDlgOcorrencia::IDC_MOTIVO},
                             int{CDlgOcorrencia::IDC_DETALHES}})
          EXPECT_FALSE(Visivel(janela, id)) << id;
        EXPECT_TRUE(Visivel(janela, CDlgOcorrencia::IDC_CONTADOR));
        EXPECT_EQ(Texto(janela, CDlgOcorrencia::IDC_CONTADOR), "Caracteres Restantes: 4990");
      })
      .Clica(CDlgOcorrencia::IDC_ANOTACOES)
      .Tecla(VK_END)
      .Digita("ab")
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(Texto(janela, CDlgOcorrencia::IDC_CONTADOR), "Caracteres Restantes: 4988");
        Retrato("ocorrencia_gerais", janela);
      })
      .Clica(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetAnotacaoGeral().Texto(), "0123456789ab");
}

TEST_F(DlgOcorrenciaTest, LegendaPorTipoEModo)
{
  // Types 4 and 13 have captions of their own. Browsing gives the consultation caption, and so
  // does type 6 with a note although it isn't browsing; type 20 is unknown and leaves the caption
  // empty.
  const struct {
    char tipo;
    int navegando;
    const char* anotacao;
    const char* legenda;
  } casos[] = {
      {4, FALSE, "", "Baixa por Devolução"},
      {13, FALSE, "", "Retorno de Cobrança"},
      {1, TRUE, "", "Consulta de Ocorrências"},
      {6, FALSE, "nota", "Consulta de Ocorrências"},
      {20, FALSE, "", ""},
  };
  for (const auto& caso : casos) {
    // A new dialog for each case, so neither a type nor a note carries over from the one before.
    CDlgOcorrencia dlg;
    dlg.SetTipoOcorrencia(caso.tipo, caso.navegando);
    dlg.SetAnotacaoGeral(caso.anotacao);
    std::string legenda;
    usuario_.AoAbrir(CDlgOcorrencia::IDD)
        .Executa([&](CWnd& janela) {
          char texto[64] = {};
          janela.GetWindowText(texto, sizeof texto);
          legenda = texto;
        })
        .Clica(IDCANCEL);
    dlg.DoModal();
    // Converted to int so that a failure prints the type as a number and not as a character.
    EXPECT_EQ(legenda, caso.legenda) << int{caso.tipo};
  }
}

}  // namespace
}  // namespace compensacao
