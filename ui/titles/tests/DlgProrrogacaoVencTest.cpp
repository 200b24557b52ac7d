/*
 * Drives the dialog that postpones a title's due date the way a user would, and checks what it
 * shows, what it refuses and the record it leaves behind. A test takes titulo_, builds a list of
 * earlier extensions and hands both to SetDados, then queues clicks, typing and checks on usuario_
 * before DoModal, since the queue is played while the dialog is open. Afterwards GetOcorrencia or
 * the list itself is read for the outcome. The last two dates given to SetDados go with the mode:
 * real dates open it for a new extension, zeros for browsing and deleting.
 */
#include "ui/titles/DlgProrrogacaoVenc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/Datas.h"
#include "mfc/CWinThread.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "ui/testes/AmbienteDialogo.h"
#include "ui/titles/TextoBstr.h"
#include "win32/CodePage.h"

namespace {

// The year defaults to 2010, the year of the fixture's fixed clock, so the tests name just day and
// month.
WORD D(WORD dia, WORD mes, WORD ano = 2010) { return DataCompacta(dia, mes, ano); }

std::string Texto(CWnd& dialogo, int id)
{
  CString texto;
  dialogo.GetDlgItemText(id, texto);
  return texto.Texto();
}

// Reads the control's own WS_VISIBLE bit, so the answer does not depend on whether the parent
// window is shown, as IsWindowVisible would.
bool Visivel(CWnd& dialogo, int id) { return (dialogo.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
bool Habilitado(CWnd& dialogo, int id) { return dialogo.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

// A host's list of extensions: the records, their descriptions and the
// list block pointing at them, all freed at the end.
class Prorrogacoes {
public:
  // Each from the previous due date to the next; `excluidas` by index.
  Prorrogacoes(std::initializer_list<WORD> vencimentos, std::initializer_list<int> excluidas = {})
  {
    // The chain starts at 10/05, the due date titulo_ has in the fixture. The list {17/05, 24/05}
    // thus gives one record from 10/05 to 17/05 and one from 17/05 to 24/05.
    WORD anterior = D(10, 5);
    int indice = 0;
    for (const WORD vencimento : vencimentos) {
      tagREG_OCORRENCIA_PS p{};
      p.numero = 42;
      // Compact dates count days, so plain arithmetic moves them. For a first step to 17/05 the
      // record is dated 08/05, interest starts on 18/05 and the fine on 20/05.
      p.dataOcorrencia = static_cast<WORD>(anterior - 2);
      p.data = anterior;
      p.novoVencimento = vencimento;
      p.inicioJuros = static_cast<WORD>(vencimento + 1);
      p.inicioMulta = static_cast<WORD>(vencimento + 3);
      p.marca = 1;
      // The number in the text starts at 1 while `excluidas` counts from 0, so index 1 marks
      // "Prorrogação 2".
      const std::string descricao = "Prorrogação " + std::to_string(++indice);
      const std::u16string larga = Cp1252ParaUtf16(descricao);
      // Only the destructor releases this string, through the copy of the record kept in m_itens.
      p.descricao.Guarda(SysAllocStringLen(larga.c_str(), static_cast<UINT>(larga.size())));
      m_itens.push_back(p);
      anterior = vencimento;
    }
    for (const int i : excluidas) m_itens[static_cast<std::size_t>(i)].excluida = 'S';
    lista.quantidade = static_cast<WORD>(m_itens.size());
    // The address is taken after the last push_back, because growth can move the vector's storage
    // and leave an earlier pointer dangling. An empty list is told by its count of 0, whatever
    // data() returns.
    lista.itens.Guarda(m_itens.data());
  }
  ~Prorrogacoes()
  {
    // The records are the vector's memory, so the list block gives up its pointer before m_itens
    // goes away. The strings are not the vector's and are released one by one, those of deleted
    // records included.
    lista.itens.Solta();
    for (tagREG_OCORRENCIA_PS& p : m_itens) p.descricao.Libera();
  }
  // Reads the same storage the list block points to, so a deletion mark written by the dialog
  // shows up here.
  const tagREG_OCORRENCIA_PS& operator[](std::size_t i) const { return m_itens[i]; }

  LISTA_PRORROGACOES lista{};

private:
  std::vector<tagREG_OCORRENCIA_PS> m_itens;
};

class DlgProrrogacaoVencTest : public AmbienteDialogo {
protected:
  // The clock is fixed at 08/05/2010, which is where the occurrence date expected by the first
  // test comes from.
  DlgProrrogacaoVencTest()
      : AmbienteDialogo(OpcoesAmbiente().Hoje(SYSTEMTIME{2010, 5, 0, 8, 10, 0, 0, 0}).PastaRetratos(PASTA_GOLDEN))
  {
    titulo_.numero = 42;
    titulo_.tipo = 'R';
    titulo_.emissao = D(10, 3);
    // Due on 10/05 with the fine from 13/05. The first test expects interest from 11/05, the day
    // after this due date, and the fine date taken over unchanged although the new due date is
    // 20/05.
    titulo_.vencimento = D(10, 5);
    titulo_.inicioVigMulta = D(13, 5);
  }

  // Replaces the text of a date edit as a user does.
  static void Redigita(Roteiro& roteiro, UINT id, const char* texto)
  {
    // End puts the caret behind the last character so that Backspace eats the whole text. A date
    // such as 20/05/10 has eight characters, so ten presses clear it with two to spare, and an
    // empty `texto` leaves the field blank.
    roteiro.Clica(id).Tecla(VK_END);
    for (int i = 0; i < 10; ++i) roteiro.Tecla(VK_BACK);
    roteiro.Digita(texto);
  }

  static bool Zerado(const tagREG_OCORRENCIA_PS& ocorrencia)
  {
    // The comparison covers the whole record byte by byte, the description handle included, so a
    // single field left non-zero makes it false.
    const tagREG_OCORRENCIA_PS zeros{};
    return std::memcmp(&ocorrencia, &zeros, sizeof zeros) == 0;
  }

  tagREG_RECPAGPS titulo_{};
};

TEST_F(DlgProrrogacaoVencTest, InclusaoSemProrrogacoesAnterioresMontaORegistro)
{
  CDlgProrrogacaoVenc dlg;
  Prorrogacoes nenhuma({});
  // 15/05 is the earliest due date accepted, 20/05 the one proposed in the edit.
  dlg.SetDados("EMPRESA", 7, 99, titulo_, &nenhuma.lista, D(15, 5), D(20, 5));
  usuario_.AoAbrir(CDlgProrrogacaoVenc::IDD)
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(Texto(janela, CDlgProrrogacaoVenc::IDC_DATA_OCORRENCIA), "08/05/10");
        EXPECT_EQ(Texto(janela, CDlgProrrogacaoVenc::IDC_VENCIMENTO_ORIGINAL), "10/05/10");
        EXPECT_EQ(Texto(janela, CDlgProrrogacaoVenc::IDC_VENCIMENTO_ANTERIOR), "10/05/10");
        EXPECT_EQ(Texto(janela, CDlgProrrogacaoVenc::IDC_NOVO_VENCIMENTO), "20/05/10");
        EXPECT_EQ(Texto(janela, CDlgProrrogacaoVenc::IDC_JUROS_DESDE), "11/05/10");
        EXPECT_EQ(Texto(janela, CDlgProrrogacaoVenc::IDC_MULTA_DESDE), "13/05/10");
        EXPECT_EQ(janela.IsDlgButtonChecked(CDlgProrrogacaoVenc::IDC_GRAVAR), 1u);
        EXPECT_TRUE(Habilitado(janela, CDlgProrrogacaoVenc::IDC_GRAVAR));
        EXPECT_TRUE(Visivel(janela, CDlgProrrogacaoVenc::IDC_LIMPAR_COBRANCA));
        // Navigation and deletion belong to browsing, so they are hidden while a new extension is
        // entered.
        EXPECT_FALSE(Visivel(janela, CDlgProrrogacaoVenc::IDC_NV_PROXIMO));
        EXPECT_FALSE(Visivel(janela, CDlgProrrogacaoVenc::IDC_EXCLUIR));
      })
      .Clica(CDlgProrrogacaoVenc::IDC_DESCRICAO)
      .Digita("Pedido do cliente")
      .Clica(CDlgProrrogacaoVenc::IDC_LIMPAR_COBRANCA)
      .Executa([&](CWnd& janela) { Retrato("prorrogacao_inclusao", janela); })
      .Clica(IDOK);
  // ASSERT and not EXPECT, because the record read below has a meaning only if OK closed the
  // dialog.
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(usuario_.Falhas().empty());
  EXPECT_TRUE(usuario_.Perguntas().empty());

  tagREG_OCORRENCIA_PS ocorrencia = dlg.GetOcorrencia();
  EXPECT_EQ(ocorrencia.numero, 42);
  // Month and year come from the issue date, 10/03, not from either due date.
  EXPECT_EQ(ocorrencia.mesAno, DataParaMesAno(D(10, 3)));
  EXPECT_EQ(ocorrencia.dataOcorrencia, D(8, 5));
  EXPECT_EQ(ocorrencia.novoVencimento, D(20, 5));
  EXPECT_EQ(ocorrencia.inicioMulta, D(13, 5));
  EXPECT_EQ(ocorrencia.inicioJuros, D(11, 5));
  EXPECT_EQ(ocorrencia.data, D(10, 5));
  EXPECT_EQ(ocorrencia.marca, 1);
  EXPECT_EQ(ocorrencia.excluida, 0);
  EXPECT_EQ(TextoDoBstr(ocorrencia.descricao.Resolve()).Texto(), "Pedido do cliente");
  // The test has to release the description itself, once it has been compared.
  ocorrencia.descricao.Libera();
  // The default of 0 makes a missing entry fail, so 1 proves that OK stored the ticked box.
  EXPECT_EQ(AfxGetApp()->GetProfileInt("ProrrogacaoVenc", "Limpar dados cobrança", 0), 1u);
}

TEST_F(DlgProrrogacaoVencTest, ProrrogacoesAnterioresDaoOOriginalEOsJuros)
{
  CDlgProrrogacaoVenc dlg;
  Prorrogacoes anteriores({D(17, 5), D(24, 5)});
  // The title already carries the latest due date, 24/05, so the original 10/05 has to come from
  // the first record of the list. Interest then runs from 25/05, the day after 24/05.
  titulo_.vencimento = D(24, 5);
  dlg.SetDados("EMPRESA", 7, 99, titulo_, &anteriores.lista, D(25, 5), D(31, 5));
  usuario_.AoAbrir(CDlgProrrogacaoVenc::IDD)
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(Texto(janela, CDlgProrrogacaoVenc::IDC_VENCIMENTO_ORIGINAL), "10/05/10");
        EXPECT_EQ(Texto(janela, CDlgProrrogacaoVenc::IDC_VENCIMENTO_ANTERIOR), "24/05/10");
        EXPECT_EQ(Texto(janela, CDlgProrrogacaoVenc::IDC_JUROS_DESDE), "25/05/10");
      })
      .Clica(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Cancelling leaves no record, so there is no description to release.
  EXPECT_TRUE(Zerado(dlg.GetOcorrencia()));
}

// A due date before the earliest accepted one, or none, is refused with
// message 128 and the dialog stays open; nothing is built or stored. The
// same date as the earliest one is accepted. The date is taken as typed:
// no calendar moves it off a weekend.
TEST_F(DlgProrrogacaoVencTest, VencimentoAntesDoMenorERecusadoComAMensagem128)
{
  CDlgProrrogacaoVenc dlg;
  Prorrogacoes nenhuma({});
  dlg.SetDados("EMPRESA", 7, 99, titulo_, &nenhuma.lista, D(15, 5), D(14, 5));
  // One reply for each refusal: the proposed 14/05, a day before the minimum, and the blank field.
  // The third attempt must raise no box, as the count of 2 further down confirms.
  usuario_.RespondeCaixa(IDOK);
  usuario_.RespondeCaixa(IDOK);
  // Kept as a reference so that Redigita can append to the same script between the clicks.
  Roteiro& roteiro = usuario_.AoAbrir(CDlgProrrogacaoVenc::IDD);
  roteiro.Clica(CDlgProrrogacaoVenc::IDC_LIMPAR_COBRANCA).Clica(IDOK).Executa([&](CWnd& janela) {
    EXPECT_TRUE(janela.IsWindowVisible()) << "still open after the refusal";
    EXPECT_EQ(usuario_.Perguntas().size(), 1u);
    EXPECT_TRUE(Zerado(dlg.GetOcorrencia()));
    Retrato("prorrogacao_recusada", janela);
  });
  Redigita(roteiro, CDlgProrrogacaoVenc::IDC_NOVO_VENCIMENTO, "");
  roteiro.Clica(IDOK);
  // Saturday 15/05/2010, the earliest date itself.
  Redigita(roteiro, CDlgProrrogacaoVenc::IDC_NOVO_VENCIMENTO, "15/05/10");
  roteiro.Clica(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(usuario_.Perguntas().size(), 2u);
  for (const Pergunta& caixa : usuario_.Perguntas())
    EXPECT_EQ(caixa.texto, "O novo vencimento não pode ser anterior à data mínima permitida.");
  EXPECT_EQ(AfxGetApp()->GetProfileInt("ProrrogacaoVenc", "Limpar dados cobrança", 0), 1u);
  tagREG_OCORRENCIA_PS ocorrencia = dlg.GetOcorrencia();
  EXPECT_EQ(ocorrencia.novoVencimento, D(15, 5));
  EXPECT_EQ(GetDiaSemana(ocorrencia.novoVencimento, FALSE), 7) << "kept on the Saturday";
  ocorrencia.descricao.Libera();
}

TEST_F(DlgProrrogacaoVencTest, SemGravarALimpezaFicaDesmarcadaEOKNaoMontaNada)
{
  CDlgProrrogacaoVenc dlg;
  Prorrogacoes nenhuma({});
  dlg.SetDados("EMPRESA", 7, 99, titulo_, &nenhuma.lista, D(15, 5), D(20, 5));
  // Written before DoModal because the box takes its initial tick from the profile. The saved 1
  // also lets the last check tell whether the forced untick was written back.
  AfxGetApp()->WriteProfileInt("ProrrogacaoVenc", "Limpar dados cobrança", 1);
  usuario_.AoAbrir(CDlgProrrogacaoVenc::IDD)
      .Executa([&](CWnd& janela) { EXPECT_EQ(janela.IsDlgButtonChecked(CDlgProrrogacaoVenc::IDC_LIMPAR_COBRANCA), 1u); })
      .Clica(CDlgProrrogacaoVenc::IDC_GRAVAR)
      .Executa([&](CWnd& janela) {
        EXPECT_FALSE(Habilitado(janela, CDlgProrrogacaoVenc::IDC_LIMPAR_COBRANCA));
        EXPECT_EQ(janela.IsDlgButtonChecked(CDlgProrrogacaoVenc::IDC_LIMPAR_COBRANCA), 0u);
      })
      .Clica(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // The dialog still closes with IDOK, so the host has to look at the zeroed record to know that
  // nothing was built.
  EXPECT_TRUE(Zerado(dlg.GetOcorrencia()));
  EXPECT_EQ(AfxGetApp()->GetProfileInt("ProrrogacaoVenc", "Limpar dados cobrança", 0), 1u) << "not stored";
}

TEST_F(DlgProrrogacaoVencTest, TituloAPagarOuVinculadoMudaAsMarcas)
{
  // A payable title ('P') hides the clearing box. A receivable one shows it, and a reference other
  // than 0 locks the recording box.
  const struct {
    char tipo;
    LONG referencia;
    bool limparVisivel;
    bool gravarHabilitado;
  } casos[] = {{'P', 0, false, true}, {'R', 0, true, true}, {'R', 77, true, false}};
  for (const auto& caso : casos) {
    // Changed before SetDados, which passes the title to a fresh dialog in each round.
    titulo_.tipo = caso.tipo;
    titulo_.referencia266 = caso.referencia;
    CDlgProrrogacaoVenc dlg;
    Prorrogacoes nenhuma({});
    dlg.SetDados("EMPRESA", 7, 99, titulo_, &nenhuma.lista, D(15, 5), D(20, 5));
    usuario_.AoAbrir(CDlgProrrogacaoVenc::IDD)
        .Executa([&](CWnd& janela) {
          EXPECT_EQ(Visivel(janela, CDlgProrrogacaoVenc::IDC_LIMPAR_COBRANCA), caso.limparVisivel) << caso.tipo;
          EXPECT_EQ(Habilitado(janela, CDlgProrrogacaoVenc::IDC_GRAVAR), caso.gravarHabilitado) << caso.referencia;
          // The box is ticked in all three cases, so a locked one still records the extension, as
          // the check on 20/05 shows.
          EXPECT_EQ(janela.IsDlgButtonChecked(CDlgProrrogacaoVenc::IDC_GRAVAR), 1u);
        })
        .Clica(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    tagREG_OCORRENCIA_PS ocorrencia = dlg.GetOcorrencia();
    EXPECT_EQ(ocorrencia.novoVencimento, D(20, 5)) << "recorded";
    ocorrencia.descricao.Libera();
  }
}

// Five extensions, the second deleted: the live ones count, the deleted
// one is stepped over, "<" from a deleted first one goes on from the last.
TEST_F(DlgProrrogacaoVencTest, NavegacaoPulaAsExcluidas)
{
  // Index 1 is "Prorrogação 2". Positions count live records only, so "Prorrogação 3" shows as "2
  // de 4".
  Prorrogacoes cinco({D(12, 5), D(14, 5), D(16, 5), D(18, 5), D(20, 5)}, {1});
  CDlgProrrogacaoVenc dlg;
  dlg.SetDados("EMPRESA", 7, 99, titulo_, &cinco.lista, 0, 0);
  std::vector<std::string> vistos;
  // Joins position and description in one string, so a counter that disagrees with the record
  // shown fails the comparison.
  const auto anota = [&](CWnd& janela) {
    vistos.push_back(Texto(janela, CDlgProrrogacaoVenc::IDC_POSICAO) + " " +
                     Texto(janela, CDlgProrrogacaoVenc::IDC_DESCRICAO));
  };
  usuario_.AoAbrir(CDlgProrrogacaoVenc::IDD)
      .Executa([&](CWnd& janela) {
        // Browsing locks the entry fields. int{} gives the braced list a single element type, the
        // one Habilitado takes.
        for (const int id : {int{CDlgProrrogacaoVenc::IDC_GRAVAR}, int{CDlgProrrogacaoVenc::IDC_DATA_OCORRENCIA},
                             int{CDlgProrrogacaoVenc::IDC_DESCRICAO}, int{CDlgProrrogacaoVenc::IDC_NOVO_VENCIMENTO},
                             int{CDlgProrrogacaoVenc::IDC_JUROS_DESDE}, int{CDlgProrrogacaoVenc::IDC_MULTA_DESDE},
                             int{CDlgProrrogacaoVenc::IDC_LIMPAR_COBRANCA}})
          EXPECT_FALSE(Habilitado(janela, id)) << id;
        EXPECT_EQ(Texto(janela, CDlgProrrogacaoVenc::IDC_VENCIMENTO_ORIGINAL), "10/05/10");
        anota(janela);
        Retrato("prorrogacao_consulta", janela);
      })
      .Clica(CDlgProrrogacaoVenc::IDC_NV_PROXIMO).Executa(anota)
      .Clica(CDlgProrrogacaoVenc::IDC_NV_ANTERIOR).Executa(anota)
      .Clica(CDlgProrrogacaoVenc::IDC_NV_ULTIMO).Executa(anota)
      .Clica(CDlgProrrogacaoVenc::IDC_NV_PROXIMO).Executa(anota)
      .Clica(CDlgProrrogacaoVenc::IDC_NV_PRIMEIRO).Executa(anota)
      .Clica(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // Step by step: opening shows 1, next skips 2 and lands on 3, previous returns to 1, last goes
  // to 5, next at the end stays on 5, first goes back to 1.
  EXPECT_EQ(vistos, (std::vector<std::string>{"1 de 4 Prorrogação 1", "2 de 4 Prorrogação 3", "1 de 4 Prorrogação 1",
                                              "4 de 4 Prorrogação 5", "4 de 4 Prorrogação 5", "1 de 4 Prorrogação 1"}));
  EXPECT_TRUE(Zerado(dlg.GetOcorrencia())) << "browsing builds nothing";
}

TEST_F(DlgProrrogacaoVencTest, AnteriorDaPrimeiraExcluidaContinuaDaUltima)
{
  // Only "Prorrogação 1", at index 0, is deleted. Going back from it finds nothing earlier and
  // carries on from the end, so 3 is shown and not 2.
  Prorrogacoes tres({D(12, 5), D(14, 5), D(16, 5)}, {0});
  CDlgProrrogacaoVenc dlg;
  dlg.SetDados("EMPRESA", 7, 99, titulo_, &tres.lista, 0, 0);
  std::string visto;
  usuario_.AoAbrir(CDlgProrrogacaoVenc::IDD)
      .Clica(CDlgProrrogacaoVenc::IDC_NV_ANTERIOR)
      .Executa([&](CWnd& janela) { visto = Texto(janela, CDlgProrrogacaoVenc::IDC_DESCRICAO); })
      .Clica(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(visto, "Prorrogação 3");
}

TEST_F(DlgProrrogacaoVencTest, ExcluirMarcaNaListaDoHospedeiroSoComOK)
{
  Prorrogacoes duas({D(12, 5), D(14, 5)});
  CDlgProrrogacaoVenc dlg;
  dlg.SetDados("EMPRESA", 7, 99, titulo_, &duas.lista, 0, 0);
  // Replies are used in the order queued: the first deletion is turned down, the next two are
  // confirmed.
  usuario_.RespondeCaixa(IDCANCEL);
  usuario_.RespondeCaixa(IDOK);
  usuario_.RespondeCaixa(IDOK);
  std::vector<std::string> vistos;
  const auto anota = [&](CWnd& janela) {
    vistos.push_back(Texto(janela, CDlgProrrogacaoVenc::IDC_POSICAO) + " " +
                     Texto(janela, CDlgProrrogacaoVenc::IDC_DESCRICAO));
  };
  usuario_.AoAbrir(CDlgProrrogacaoVenc::IDD)
      .Clica(CDlgProrrogacaoVenc::IDC_EXCLUIR).Executa(anota)
      .Clica(CDlgProrrogacaoVenc::IDC_EXCLUIR).Executa(anota)
      .Clica(CDlgProrrogacaoVenc::IDC_EXCLUIR).Executa(anota)
      .Clica(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(usuario_.Perguntas().size(), 3u);
  EXPECT_EQ(usuario_.Perguntas()[0].texto, "Deseja excluir a prorrogação selecionada?");
  EXPECT_EQ(usuario_.Perguntas()[0].titulo, "Prorrogação de vencimento");
  // Cancelled, then the first deleted (the second shown), then the last one:
  // with none live the fields stay as they were.
  EXPECT_EQ(vistos, (std::vector<std::string>{"1 de 2 Prorrogação 1", "1 de 1 Prorrogação 2", "1 de 1 Prorrogação 2"}));
  // Deleting marks the records in the array handed over through `lista` and removes none, so both
  // can still be read here and have their strings freed by the destructor.
  EXPECT_EQ(duas[0].excluida, 'S');
  EXPECT_EQ(duas[1].excluida, 'S');
  EXPECT_TRUE(dlg.GetExcluiu());
}

}  // namespace
