// The label dialog as a user runs it: the layouts of kind "ET" in the
// combo, the request for a layout, the layout whose labels differ, the
// reported failures and a run that prints through the layout program.
#include "ui/treasury/DlgLeiauteEtiquetas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AmbienteEtiquetas.h"
#include "com/FabricaClasses.h"
#include "pelmora/QVTrataErro.h"
#include "servers/Falhas.h"
#include "servers/cadastro/ServidorCadastro.h"
#include "servers/fixtures/FixtureLeiautes.h"
#include "servers/leiautes/ServidorLeiautesDocumento.h"

namespace {

constexpr char PEDE_LEIAUTE[] = "Selecione o Leiaute das Etiquetas.";
constexpr char CAMPOS_DIFERENTES[] = "Todas as etiquetas do leiaute devem conter os mesmos campos.";

// The base supplies the scripted user, the store, the failure switches and the recorded boxes. A
// test queues its clicks and box answers first and then calls Abre, because DoModal returns only
// once the dialog has closed.
class DlgLeiauteEtiquetasTest : public AmbienteEtiquetas {
protected:
  // Stores the names as layouts of module "ZR" and kind "ET", in the given order, then adds two
  // decoys: one of another kind and one of another module. A list that ignored either key would
  // show "GPS Padrao" or "Outro Modulo" in the combo.
  void Leiautes(std::initializer_list<const char*> nomes) const
  {
    FixtureLeiautes fixture = armazem_.NovaFixture<FixtureLeiautes>();
    for (const char* nome : nomes)
      fixture.Leiaute("ZR", "ET", nome);
    fixture.Leiaute("ZR", "GPS", "GPS Padrao").Leiaute("PQ", "ET", "Outro Modulo");
  }

  // Runs the dialog to its end and returns the DoModal result. The codes are a list in which a
  // line break follows every code, as in "21\n22\n23\n"; the default is an empty list.
  INT_PTR Abre(const char* codigos = "")
  {
    CDlgLeiauteEtiquetas dlg;
    // The same three values must come back in the Inicializa line of the transcript that the
    // printing test searches.
    dlg.Inicializa("EMPRESA", 7, 12);
    dlg.SetCodigos(codigos);
    return dlg.DoModal();
  }

  // Has to run inside an Executa step, while the dialog is open, because the combo has no window
  // before DoModal or after it.
  std::vector<std::string> Itens(CWnd& janela) const
  {
    std::vector<std::string> itens;
    CComboBox* combo = static_cast<CComboBox*>(janela.GetDlgItem(CDlgLeiauteEtiquetas::IDC_LEIAUTE));
    for (int i = 0; i < combo->GetCount(); ++i) {
      CString texto;
      combo->GetLBText(i, texto);
      itens.push_back(texto.Texto());
    }
    return itens;
  }

  // Joins title and text, so that one comparison covers the wording, the order and the number of
  // boxes shown.
  std::vector<std::string> Caixas() const
  {
    std::vector<std::string> textos;
    for (const MensagemMostrada& caixa : mensagens_.Mostradas())
      textos.push_back(caixa.titulo + ": " + caixa.texto);
    return textos;
  }
};

// The combo lists the module's "ET" layouts in the server's order; without
// a choice both buttons ask for a layout and the dialog stays open.
TEST_F(DlgLeiauteEtiquetasTest, SemLeiauteEscolhidoPedeOLeiaute)
{
  Leiautes({"Etiquetas 3x8", "Mala Direta"});
  std::vector<std::string> itens;
  // One answer is queued for each of the two buttons pressed below, since both open a box.
  usuario_.RespondeCaixa(IDOK);
  usuario_.RespondeCaixa(IDOK);
  usuario_.AoAbrir(CDlgLeiauteEtiquetas::IDD)
      .Executa([&](CWnd& janela) { itens = Itens(janela); })
      .Clica(CDlgLeiauteEtiquetas::IDC_VISUALIZAR)
      .Clica(CDlgLeiauteEtiquetas::IDC_IMPRIMIR)
      .Executa([&](CWnd& janela) {
        // Checked after the second box: the focus is back on the combo, where the user has to
        // choose.
        EXPECT_EQ(CWnd::GetFocus(), janela.GetDlgItem(CDlgLeiauteEtiquetas::IDC_LEIAUTE));
      })
      .Clica(IDCANCEL);
  EXPECT_EQ(Abre("21\n"), IDCANCEL);
  // Neither decoy appears, so the list was narrowed by module as well as by kind.
  EXPECT_EQ(itens, (std::vector<std::string>{"Etiquetas 3x8", "Mala Direta"}));
  const std::string pede = std::string("Financeiro: ") + PEDE_LEIAUTE;
  EXPECT_EQ(Caixas(), (std::vector<std::string>{pede, pede}));
  EXPECT_TRUE(SemTranscricao());
  EXPECT_TRUE(usuario_.Falhas().empty());
}

// An empty list leaves the combo empty: pressing a button asks for a layout.
TEST_F(DlgLeiauteEtiquetasTest, ListaVaziaDeixaOComboVazio)
{
  // The "?" is a marker: the list can end empty only if the script really ran and replaced it.
  std::vector<std::string> itens{"?"};
  usuario_.RespondeCaixa(IDOK);
  usuario_.AoAbrir(CDlgLeiauteEtiquetas::IDD)
      .Executa([&](CWnd& janela) { itens = Itens(janela); })
      .Clica(CDlgLeiauteEtiquetas::IDC_IMPRIMIR)
      .Clica(IDCANCEL);
  EXPECT_EQ(Abre(), IDCANCEL);
  EXPECT_TRUE(itens.empty());
  EXPECT_EQ(Caixas(), (std::vector<std::string>{std::string("Financeiro: ") + PEDE_LEIAUTE}));
}

// Each failing step of the list is reported with its number; the combo
// stays empty and the dialog still opens.
TEST_F(DlgLeiauteEtiquetasTest, FalhasDaListaSaoRelatadas)
{
  Leiautes({"Etiquetas 3x8"});
  struct Caso {
    const char* nome;
    // The optional lets a case decide whether creation is scripted at all. Only the first case
    // fills it; the other two leave it empty and make a server call fail instead.
    std::function<void(std::optional<RoteiroCriacao>&)> prepara;
    HRESULT resultado;
    DWORD erro;
  };
  const Caso casos[] = {
      {"criação",
       [](std::optional<RoteiroCriacao>& criacao) {
         // Built in place inside the loop's optional, so the creation script ends with its own
         // iteration and cannot reach the next case.
         criacao.emplace(CLSID_QVLeiautesDocumento);
         criacao->Indisponivel(100000);
       },
       RPC_E_SERVIDOR_INDISPONIVEL, CDlgLeiauteEtiquetas::ERRO_CRIACAO},
      {"inicialização",
       [this](std::optional<RoteiroCriacao>&) {
         falhas_->FalhaNaChamada(SERVIDOR_LEIAUTES_DOCUMENTO, "Inicializa", E_ACCESSDENIED);
       },
       E_ACCESSDENIED, CDlgLeiauteEtiquetas::ERRO_INICIALIZACAO},
      {"lista",
       [this](std::optional<RoteiroCriacao>&) {
         falhas_->FalhaNaChamada(SERVIDOR_LEIAUTES_DOCUMENTO, "BuscaLeiautes", E_FAIL);
       },
       E_FAIL, CDlgLeiauteEtiquetas::ERRO_LISTA},
  };
  for (const Caso& caso : casos) {
    // The cases fail at successive steps, so an earlier failure must be dropped first: with
    // "Inicializa" still failing, the last case would stop there and never reach "BuscaLeiautes".
    falhas_->Limpa();
    std::optional<RoteiroCriacao> criacao;
    caso.prepara(criacao);
    // A recorder per iteration keeps the count below at one report for the current case.
    const GravadorErros gravador;
    std::vector<std::string> itens{"?"};
    usuario_.AoAbrir(CDlgLeiauteEtiquetas::IDD).Executa([&](CWnd& janela) { itens = Itens(janela); }).Clica(IDCANCEL);
    EXPECT_EQ(Abre(), IDCANCEL) << caso.nome;
    EXPECT_TRUE(itens.empty()) << caso.nome;
    const std::vector<RelatoErro> relatos = gravador.Relatos();
    // ASSERT rather than EXPECT, because the next lines read relatos[0], which does not exist in
    // an empty vector.
    ASSERT_EQ(relatos.size(), 1u) << caso.nome;
    EXPECT_EQ(relatos[0].resultado, caso.resultado) << caso.nome;
    EXPECT_EQ(relatos[0].numeroErro, caso.erro) << caso.nome;
    EXPECT_EQ(relatos[0].numeroClasse, 30u) << caso.nome;
    EXPECT_EQ(relatos[0].contexto, "EMPRESA") << caso.nome;
    EXPECT_EQ(relatos[0].fonte, CDlgLeiauteEtiquetas::FONTE) << caso.nome;
  }
}

// A layout whose labels differ: the warning, then the dialog closes, and
// the host learns that nothing was printed.
TEST_F(DlgLeiauteEtiquetasTest, EtiquetasDiferentesAvisaEFecha)
{
  Leiautes({"Torta"});
  // The third argument is what sets this layout apart from the one the printing tests build with
  // the same count of 2.
  Leiaute("Torta", 2, true);
  Pessoa(21, "Ana Alimentos", "Rua A", 1, "Centro");
  usuario_.RespondeCaixa(IDOK);
  // The script presses no Cancel: after the warning the dialog must close by itself, and Abre must
  // still return IDCANCEL.
  usuario_.AoAbrir(CDlgLeiauteEtiquetas::IDD).Escolhe(CDlgLeiauteEtiquetas::IDC_LEIAUTE, 0).Clica(
      CDlgLeiauteEtiquetas::IDC_IMPRIMIR);
  EXPECT_EQ(Abre("21\n"), IDCANCEL);
  EXPECT_EQ(Caixas(), (std::vector<std::string>{std::string("Financeiro: ") + CAMPOS_DIFERENTES}));
  // No field was filled, so the difference was noticed before any label was written.
  EXPECT_EQ(Transcricao().find("SetCampo"), std::string::npos);
}

// A run the register reader fails is reported with its number; the dialog
// closes with IDCANCEL and nothing is printed.
TEST_F(DlgLeiauteEtiquetasTest, FalhaDaImpressaoERelatadaENaoEhOK)
{
  Leiautes({"Etiquetas 2"});
  Leiaute("Etiquetas 2", 2);
  Pessoa(21, "Ana Alimentos", "Rua A", 1, "Centro");
  // The layout and the person both exist, so this failing read is the one thing that can stop the
  // run.
  falhas_->FalhaNaChamada(SERVIDOR_CADASTRO, "LePrincipal", E_FAIL);
  const GravadorErros gravador;
  usuario_.AoAbrir(CDlgLeiauteEtiquetas::IDD).Escolhe(CDlgLeiauteEtiquetas::IDC_LEIAUTE, 0).Clica(
      CDlgLeiauteEtiquetas::IDC_VISUALIZAR);
  EXPECT_EQ(Abre("21\n"), IDCANCEL);
  const std::vector<RelatoErro> relatos = gravador.Relatos();
  ASSERT_EQ(relatos.size(), 1u);
  EXPECT_EQ(relatos[0].resultado, E_FAIL);
  EXPECT_EQ(relatos[0].numeroErro, CDlgLeiauteEtiquetas::ERRO_IMPRESSAO);
  // A failed run is reported under class number 203, whereas the failures of the list above carry
  // 30; the source text is the same for both.
  EXPECT_EQ(relatos[0].numeroClasse, 203u);
  EXPECT_EQ(relatos[0].fonte, CDlgLeiauteEtiquetas::FONTE);
  const std::string transcricao = Transcricao();
  EXPECT_EQ(transcricao.find("Visualiza"), std::string::npos);
  EXPECT_EQ(transcricao.find("Imprime"), std::string::npos);
}

// Printing and previewing: the chosen layout opened for module "ZR" and
// kind "ET", the host's registers in name order, the output the button asks.
TEST_F(DlgLeiauteEtiquetasTest, ImprimeAsEtiquetasDosCodigos)
{
  // The wanted layout is second on purpose: choosing index 1 shows that the selected entry is
  // opened and not simply the first.
  Leiautes({"Mala Direta", "Etiquetas 2"});
  Leiaute("Etiquetas 2", 2);
  // The codes run against the alphabet: 21, 22, 23 are Caio, Ana, Bruno, while name order gives
  // 22, 23, 21. Output in code order would therefore fail the comparisons below.
  Pessoa(21, "Caio Calçados", "Rua C", 3, "Leste");
  // House number 0 stands for an address without a number and must come out as "Rua A, S/N".
  Pessoa(22, "Ana Alimentos", "Rua A", 0, "");
  Pessoa(23, "Bruno Comércio", "Rua B", 2, "Norte");
  struct Caso {
    UINT botao;
    const char* saida;
  };
  for (const Caso& caso : {Caso{CDlgLeiauteEtiquetas::IDC_IMPRIMIR, "4 Imprime() -> 1"},
                           Caso{CDlgLeiauteEtiquetas::IDC_VISUALIZAR, "13 Visualiza(0)"}}) {
    // The folder is emptied before each button, so output left by the print run cannot satisfy the
    // checks of the preview run.
    std::filesystem::remove_all(PastaRelatorios());
    std::filesystem::create_directories(PastaRelatorios());
    usuario_.AoAbrir(CDlgLeiauteEtiquetas::IDD).Escolhe(CDlgLeiauteEtiquetas::IDC_LEIAUTE, 1).Clica(caso.botao);
    EXPECT_EQ(Abre("21\n22\n23\n"), IDOK);
    const std::string transcricao = Transcricao();
    EXPECT_NE(transcricao.find("6 Inicializa(\"EMPRESA\", 7, 12, \"ZR\", \"ET\")"), std::string::npos);
    EXPECT_NE(transcricao.find("2 AbreLeiaute(\"Etiquetas 2\") -> 1"), std::string::npos);
    const std::size_t ana = transcricao.find("3 SetCampo(18, \"Ana Alimentos\")");
    const std::size_t bruno = transcricao.find("3 SetCampo(18, \"Bruno Comércio\")");
    const std::size_t pagina = transcricao.find("12 NovaPagina()");
    const std::size_t caio = transcricao.find("3 SetCampo(18, \"Caio Calçados\")");
    // One check covers all four searches. npos is the largest size_t, so once caio is a real
    // position, pagina < caio proves that pagina was found, and likewise bruno and ana. The page
    // break falls after two people, matching the layout's two labels.
    ASSERT_NE(caio, std::string::npos);
    EXPECT_LT(ana, bruno);
    EXPECT_LT(bruno, pagina);
    EXPECT_LT(pagina, caio);
    EXPECT_NE(transcricao.find("3 SetCampo(9, \"Rua A, S/N\")"), std::string::npos);
    EXPECT_NE(transcricao.find(caso.saida), std::string::npos);
  }
  EXPECT_TRUE(mensagens_.Mostradas().empty());
  EXPECT_TRUE(usuario_.Falhas().empty());
}

}  // namespace
