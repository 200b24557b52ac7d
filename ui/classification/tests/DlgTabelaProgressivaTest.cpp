/*
 * Drives the progressive table editor from the stored table through the user's edits and back to
 * the store. The fixture writes the 2026 brackets into a temporary store, MostraTabela reads them,
 * shows the dialog and writes on OK, and Guardada then reads the store again. Server failures are
 * injected by method name before the call. MostraTabela answers 1 only when the table was saved;
 * Cancel, a failed read and a failed write all give 0, so the failure tests also look at the error
 * reports.
 */
#include "ui/classification/DlgTabelaProgressiva.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TabelasPublicadas.h"
#include "servers/Falhas.h"
#include "servers/fixtures/FixtureTabelaProgressiva.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/Armazem.h"
#include "suite/pelmora/QVTrataErro.h"
#include "ui/testes/AmbienteDialogo.h"

namespace {

using Linhas = std::vector<std::vector<std::string>>;
using Dlg = CDlgTabelaProgressiva;

// Takes the seven columns of each row as shown. The checks below use them by position: 2 and 3 are
// the value limits, 5 the amount to deduct and 6 the amount per dependent.
Linhas LeLista(CWnd& dialogo)
{
  auto* lista = static_cast<CListCtrl*>(dialogo.GetDlgItem(Dlg::IDC_LISTA));
  Linhas linhas;
  for (int i = 0; i < lista->GetItemCount(); ++i) {
    std::vector<std::string> linha;
    for (int c = 0; c < 7; ++c) linha.emplace_back(static_cast<const char*>(lista->GetItemText(i, c)));
    linhas.push_back(linha);
  }
  return linhas;
}

std::string Texto(CWnd& dialogo, UINT id)
{
  char texto[128] = {};
  dialogo.GetDlgItem(static_cast<int>(id))->GetWindowText(texto, sizeof texto);
  return texto;
}

bool Habilitado(CWnd& dialogo, UINT id) { return dialogo.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; }

// Sizes are compared first so that memcmp stays within both vectors. Every byte of a bracket
// counts, not only the fields shown in the list.
bool MesmosBytes(const std::vector<REG_FAIXA_IRRF>& a, const std::vector<REG_FAIXA_IRRF>& b)
{
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(REG_FAIXA_IRRF)) == 0;
}

// Turns brackets into the record form the store keeps; Guardada goes the opposite way with
// FaixaIRRF.
std::vector<tagREG_TABELA_PROGRESSIVAPS> Imagens(const std::vector<REG_FAIXA_IRRF>& faixas)
{
  std::vector<tagREG_TABELA_PROGRESSIVAPS> imagens;
  for (const REG_FAIXA_IRRF& faixa : faixas) imagens.push_back(RegistroFaixa(faixa));
  return imagens;
}

class DlgTabelaProgressivaTest : public AmbienteDialogo {
protected:
  DlgTabelaProgressivaTest() : AmbienteDialogo(OpcoesAmbiente().PastaRetratos(PASTA_GOLDEN))
  {
    // Recording is switched on before any dialog runs, since later tests count the calls made to
    // the write method.
    falhas_->LigaRegistro(true);
    armazem_.NovaFixture<FixtureTabelaProgressiva>().Faixas(Imagens(TabelaIRRF2026()));
  }

  // The company must be the same "EMPRESA" that Guardada reads, or the checks would look at
  // another company's table.
  REG_INICIALIZA_PS Sessao() const
  {
    REG_INICIALIZA_PS sessao{};
    std::strcpy(sessao.empresa, "EMPRESA");
    sessao.usuario = 7;
    sessao.sessao = 99;
    return sessao;
  }

  // Opens the store again for reading, so the result is what was really written and not what the
  // dialog holds in memory.
  std::vector<REG_FAIXA_IRRF> Guardada() const
  {
    Armazem armazem(armazem_.Caminho(), ModoArmazem::Leitura);
    std::vector<REG_FAIXA_IRRF> faixas;
    for (const auto& imagem : ArmazemRecPag(armazem.Db(), "EMPRESA").LeTabelaProgressiva())
      faixas.push_back(FaixaIRRF(imagem));
    return faixas;
  }

  // Types the bracket's fields, each edit clicked first.
  Roteiro& Preenche(Roteiro& roteiro, const char* inicio, const char* de, const char* ate, const char* aliquota)
  {
    // Neither the amount to deduct nor the amount per dependent is typed here; a caller that needs
    // them adds the steps to the returned script.
    return roteiro.Clica(Dlg::IDC_INICIO).Digita(inicio).Clica(Dlg::IDC_VALOR_DE).Digita(de)
        .Clica(Dlg::IDC_VALOR_ATE).Digita(ate).Clica(Dlg::IDC_ALIQUOTA).Digita(aliquota);
  }
};

// One script covers the whole session, built piece by piece; its steps run only inside
// MostraTabela, in the order they were added. Two additions are refused on the way, and the table
// saved at the end differs from the original in a single amount.
TEST_F(DlgTabelaProgressivaTest, UsuarioAlteraRemoveEAdicionaFaixasEConfirma)
{
  GravadorErros erros;
  Dlg dlg;
  Roteiro& roteiro = usuario_.AoAbrir(Dlg::IDD);
  roteiro.Executa([&](CWnd& janela) {
    const Linhas esperadas{
        {"01/01/26", "00/00/00", "0,00", "2.428,80", "0,00", "0,00", "189,59"},
        {"01/01/26", "00/00/00", "2.428,81", "2.826,65", "7,50", "182,16", "189,59"},
        {"01/01/26", "00/00/00", "2.826,66", "3.751,05", "15,00", "394,16", "189,59"},
        {"01/01/26", "00/00/00", "3.751,06", "4.664,68", "22,50", "675,49", "189,59"},
        {"01/01/26", "00/00/00", "4.664,69", "99.999.999,99", "27,50", "908,73", "189,59"},
    };
    EXPECT_EQ(LeLista(janela), esperadas);
    EXPECT_FALSE(Habilitado(janela, Dlg::IDC_ALTERAR));
    EXPECT_FALSE(Habilitado(janela, Dlg::IDC_REMOVER));
    Retrato("tabela_progressiva_inicial", janela);
  });
  // The last bracket's amount to deduct changes.
  roteiro.Escolhe(Dlg::IDC_LISTA, 4).Executa([&](CWnd& janela) {
    EXPECT_TRUE(Habilitado(janela, Dlg::IDC_ALTERAR));
    EXPECT_EQ(Texto(janela, Dlg::IDC_ALIQUOTA), "27,50");
    EXPECT_EQ(Texto(janela, Dlg::IDC_INICIO), "01/01/26");
  });
  roteiro.Clica(Dlg::IDC_PARCELA).Digita("900").Clica(Dlg::IDC_ALTERAR).Executa([&](CWnd& janela) {
    EXPECT_EQ(LeLista(janela)[4][5], "900,00");
    EXPECT_FALSE(Habilitado(janela, Dlg::IDC_ALTERAR)) << "the list is rebuilt with no selection";
  });
  // A bracket inside another's values and period, then a rate over 100 %.
  Preenche(roteiro, "01/06/26", "2000", "2500", "5").Clica(Dlg::IDC_ADICIONAR).Executa([&](CWnd& janela) {
    // From 2.000,00 to 2.500,00 crosses the first two brackets, which meet at 2.428,80, so the
    // addition is refused and the list stays at five rows.
    EXPECT_EQ(LeLista(janela).size(), 5u);
    Retrato("tabela_progressiva_sobreposta", janela);
  });
  // Only the rate is retyped, so the limits still overlap. The second box carries a different code
  // from the first, which shows that the rate is checked before the overlap.
  roteiro.Clica(Dlg::IDC_ALIQUOTA).Digita("100,01").Clica(Dlg::IDC_ADICIONAR);
  // The first bracket goes, then comes back as typed.
  roteiro.Escolhe(Dlg::IDC_LISTA, 0).Clica(Dlg::IDC_REMOVER).Executa([&](CWnd& janela) {
    EXPECT_EQ(LeLista(janela).size(), 4u);
    EXPECT_EQ(LeLista(janela)[0][2], "2.428,81");
  });
  // The bracket returns to row 0, so the list is kept in order and new rows are not just appended.
  // Its amount to deduct must be zero for the byte comparison at the end to hold.
  Preenche(roteiro, "01/01/26", "0", "2428,80", "0").Clica(Dlg::IDC_DEPENDENTE).Digita("189,59").Clica(Dlg::IDC_ADICIONAR);
  roteiro.Executa([&](CWnd& janela) { EXPECT_EQ(LeLista(janela)[0][3], "2.428,80"); }).Clica(IDOK);
  // One answer for each refused addition, queued before the dialog runs.
  usuario_.RespondeCaixa(IDOK);
  usuario_.RespondeCaixa(IDOK);

  EXPECT_EQ(dlg.MostraTabela(Sessao()), 1);
  EXPECT_TRUE(usuario_.Falhas().empty());
  const auto caixas = mensagens_.Mostradas();
  ASSERT_EQ(caixas.size(), 2u);
  EXPECT_NE(caixas[0].texto.find("(ZR 2264)"), std::string::npos) << caixas[0].texto;
  EXPECT_NE(caixas[1].texto.find("(ZR 2263)"), std::string::npos) << caixas[1].texto;
  // Refused input is told to the user but is not reported as an error.
  EXPECT_TRUE(erros.Relatos().empty());

  auto esperada = TabelaIRRF2026();
  // A CY counts ten-thousandths, so 900,00 is 9000000.
  esperada[4].parcelaDeduzir.int64 = 900 * 10000;
  EXPECT_TRUE(MesmosBytes(Guardada(), esperada));
}

// The removal lives only in the dialog until OK. Besides the unchanged table, the count of zero
// shows that no write was even tried.
TEST_F(DlgTabelaProgressivaTest, CancelarNaoGravaNada)
{
  Dlg dlg;
  usuario_.AoAbrir(Dlg::IDD).Escolhe(Dlg::IDC_LISTA, 1).Clica(Dlg::IDC_REMOVER).Clica(IDCANCEL);
  EXPECT_EQ(dlg.MostraTabela(Sessao()), 0);
  EXPECT_TRUE(MesmosBytes(Guardada(), TabelaIRRF2026()));
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_RECPAG, "GravaTabelaProgressiva"), 0);
}

// Mended: a failed read opened an empty editor whose OK erased the stored table.
TEST_F(DlgTabelaProgressivaTest, LeituraQueFalhaNaoAbreOEditorNemGrava)
{
  GravadorErros erros;
  falhas_->FalhaNaChamada(SERVIDOR_RECPAG, "BuscaTabelaProgressiva", E_FAIL);
  usuario_.RespondeCaixa(IDOK);
  Dlg dlg;
  EXPECT_EQ(dlg.MostraTabela(Sessao()), 0);
  // No dialog may open after a failed read, because an OK there would save a table that was never
  // loaded.
  EXPECT_TRUE(usuario_.DialogosAbertos().empty());
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_RECPAG, "GravaTabelaProgressiva"), 0);
  EXPECT_TRUE(MesmosBytes(Guardada(), TabelaIRRF2026()));
  const auto relatos = erros.Relatos();
  ASSERT_EQ(relatos.size(), 1u);
  EXPECT_EQ(relatos[0].numeroErro, Dlg::ERRO_LEITURA);
  EXPECT_EQ(relatos[0].fonte, "DlgTabelaProgressiva");
  // The report carries the session's company as its context.
  EXPECT_EQ(relatos[0].contexto, "EMPRESA");
}

// Mended: a failed write was reported and still answered 1.
TEST_F(DlgTabelaProgressivaTest, GravacaoQueFalhaDevolveZero)
{
  GravadorErros erros;
  falhas_->FalhaNaChamada(SERVIDOR_RECPAG, "GravaTabelaProgressiva", E_FAIL);
  usuario_.AoAbrir(Dlg::IDD).Clica(IDOK);
  Dlg dlg;
  // The answer is the same 0 as for Cancel; only the error report tells the two apart.
  EXPECT_EQ(dlg.MostraTabela(Sessao()), 0);
  const auto relatos = erros.Relatos();
  ASSERT_EQ(relatos.size(), 1u);
  EXPECT_EQ(relatos[0].numeroErro, Dlg::ERRO_GRAVACAO);
  // The reported line is compared with a literal, so a change to that number in the dialog has to
  // be made here too.
  EXPECT_EQ(relatos[0].linha, 285);
}

}  // namespace
