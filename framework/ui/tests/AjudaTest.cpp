// Context help through the index "<module>.ContextHelp" of the help folder,
// with a recorder in place of the HTML Help control.
#include <gtest/gtest.h>

#include "framework/CChaveRegistro.h"
#include "framework/ui/Ajuda.h"
#include "framework/ui/HtmlHelp.h"
#include "mfc/CDialog.h"
#include "mfc/RoteiroUsuario.h"
#include "win32/Bibliotecas.h"
#include "win32/Registry.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

// One call to the help control. The strings are copies, so the tests can look at them after the
// caller's buffers are gone.
struct Chamada {
  HWND janela;
  std::string arquivo;
  UINT comando;
  std::string topico;
};
std::vector<Chamada> g_chamadas;

HWND HtmlHelpGravador(HWND janela, LPCSTR arquivo, UINT comando, std::uintptr_t dados)
{
  // dados carries the topic pointer that ChamaHtmlHelp turned into an integer. It and arquivo must
  // not be null, since each becomes a std::string.
  g_chamadas.push_back({janela, arquivo, comando, reinterpret_cast<const char*>(dados)});
  // Any value but null will do: it tells the tests that the control was reached, and nothing here
  // uses it as a window.
  return reinterpret_cast<HWND>(std::uintptr_t{0x1234});
}

// The first form has two numeric ids and one that is not a number; the second form has no contents
// link. The tests below count on these gaps.
constexpr const char* kIndice = R"(<?xml version="1.0"?>
<ajuda>
  <form formName="calvimo.dll" helpFile="zr.chm" conteudoIndice="indice.htm" ajudaSarvo="sarvo.htm">
    <controle idHelp="2340" link="motivo.htm"/>
    <controle idHelp="abc" link="errado.htm"/>
    <controle idHelp="2341" link="grade.htm"/>
  </form>
  <form formName="outro.exe" helpFile="outro.chm"/>
</ajuda>
)";

// Gives each test an index file, a registry value that points to its folder, and the recorder
// registered as the help control.
class AjudaTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    g_chamadas.clear();
    // The binding is static and outlives a test, so one left from before must go before the
    // recorder is registered.
    EsqueceHtmlHelp();
    m_pasta.CriaArquivo("c/Ajuda/ZR.ContextHelp", kIndice);
    CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", "Ajuda", "C:\\Ajuda");
    RegistraHtmlHelp();
  }
  void TearDown() override
  {
    // Takes away the recorder and then the binding to it, so the next test starts with neither.
    RemoveBiblioteca("hhctrl.ocx");
    EsqueceHtmlHelp();
  }
  static void RegistraHtmlHelp()
  {
    RegistraBiblioteca("hhctrl.ocx", {[] { return true; }, [](std::string_view entrada) {
                                        // Answers just the name Liga asks for; another name gets
                                        // null, as from a library that lacks the entry.
                                        return entrada == "#14" ? ComoEntrada(&HtmlHelpGravador) : nullptr;
                                      }});
  }
  PastaTemporaria m_pasta;
  TemporaryRegistry m_registro;
};

TEST_F(AjudaTest, LeituraDoIndicePorControle)
{
  // A missing control still gives the form's help file with an empty link, while a missing form
  // leaves both empty.
  struct Caso {
    const char* programa;
    UINT id;
    const char* arquivo;
    const char* link;
  } casos[] = {
      {"calvimo.dll", 2340, "C:\\Ajuda\\zr.chm", "motivo.htm"},
      {"CALVIMO.DLL", 2341, "C:\\Ajuda\\zr.chm", "grade.htm"},  // the form name in any case
      {"calvimo.dll", 9999, "C:\\Ajuda\\zr.chm", ""},           // no entry for the control
      {"calvimo.dll", 0, "C:\\Ajuda\\zr.chm", "errado.htm"},    // an id that is not a number reads as 0
      {"nenhum.dll", 2340, "", ""},
  };
  for (const Caso& caso : casos) {
    const CEntradaAjuda entrada = LeAjudaControle(caso.programa, caso.id, "ZR");
    EXPECT_EQ(entrada.m_strArquivo, caso.arquivo) << caso.programa << " " << caso.id;
    EXPECT_EQ(entrada.m_strLink, caso.link) << caso.programa << " " << caso.id;
  }
  EXPECT_EQ(LeAjudaControle("calvimo.dll", 2340, "XX").m_strArquivo, "") << "no index for the module";
}

// An index whose form has one control (2340) and the given declarations
// and texts in place of the form name, the link and the control's content.
std::string IndiceCom(const std::string& declaracoes, const std::string& formName, const std::string& link,
                      const std::string& conteudo = "")
{
  // The declarations go into the DOCTYPE's internal subset, where Entidades looks for them. The
  // form name and the link land in attributes and conteudo in element text, so a case can put a
  // reference in either place.
  return "<?xml version=\"1.0\"?>\n<!DOCTYPE ajuda [" + declaracoes + "]>\n<ajuda><form formName=\"" + formName +
         "\" helpFile=\"zr.chm\"><controle idHelp=\"2340\" link=\"" + link + "\">" + conteudo +
         "</controle></form></ajuda>\n";
}

std::string Repete(const std::string& texto, std::size_t vezes)
{
  std::string repetido;
  // Repeating "&e;" 20,000 times takes 60,000 characters, reserved in one go.
  repetido.reserve(texto.size() * vezes);
  for (std::size_t i = 0; i < vezes; ++i) repetido += texto;
  return repetido;
}

// The least dialog that sends F1 to MostraAjuda. Its template, 1547, must be in a resource table
// set up before DoModal.
class CDlgComAjuda : public CDialog {
public:
  CDlgComAjuda() : CDialog(1547) {}

protected:
  BOOL OnHelpInfo(HELPINFO* ajuda)
  {
    MostraAjuda(ajuda, "ZR");
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDlgComAjuda, CDialog)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

TEST_F(AjudaTest, F1NumControleAbreOTopicoDeleNoArquivoDaPastaDeAjuda)
{
  // The order of the controls is the order of the Tab key: 2340, which has an entry in kIndice,
  // comes before 2339, which has none.
  static const TabelaRecursos tabela{"C:\\Sarvo\\Calvimo.dll",
                                     {ModeloDialogo{1547, "Baixa por Compensação", 0, 0, 200, 60, WS_POPUP | WS_CAPTION, 0, "MS Shell Dlg", 8,
                                                    {{2340, "Edit", "", 5, 5, 100, 12, WS_VISIBLE | WS_TABSTOP},
                                                     {2339, "Edit", "", 5, 25, 100, 12, WS_VISIBLE | WS_TABSTOP}}}},
                                     {}, {}, {}};
  RecursosDoModulo recursos(tabela);
  RoteiroUsuario usuario;
  // Prepared before DoModal, which does not return until the dialog closes; the final Escape
  // closes it.
  usuario.AoAbrir(1547).Tecla(VK_F1).Tecla(VK_TAB).Tecla(VK_F1).Tecla(VK_ESCAPE);
  CDlgComAjuda dlg;
  dlg.DoModal();
  // ASSERT rather than EXPECT, because the lines below read element 0.
  ASSERT_EQ(g_chamadas.size(), 1u) << "the second control has no entry";
  EXPECT_EQ(g_chamadas[0].arquivo, "C:\\Ajuda\\zr.chm");
  EXPECT_EQ(g_chamadas[0].comando, HH_DISPLAY_TOPIC);
  EXPECT_EQ(g_chamadas[0].topico, "motivo.htm");
  EXPECT_NE(g_chamadas[0].janela, nullptr);
}

TEST_F(AjudaTest, ConteudoEAjudaGeralUsamOsAtributosDoFormulario)
{
  // The module is named without a folder here and with one in the dialog tests; both lead to the
  // form "calvimo.dll".
  static const TabelaRecursos tabela{"Calvimo.dll", {}, {}, {}, {}};
  RecursosDoModulo recursos(tabela);
  EXPECT_NE(MostraConteudoModulo("ZR"), nullptr);
  EXPECT_NE(MostraAjudaSarvo("ZR"), nullptr);
  EXPECT_EQ(MostraConteudoAjuda("outro.exe", "ZR"), nullptr) << "a form without a contents link";
  // Three requests but two calls: the form without a contents link never reaches the control.
  ASSERT_EQ(g_chamadas.size(), 2u);
  EXPECT_EQ(g_chamadas[0].topico, "indice.htm");
  EXPECT_EQ(g_chamadas[1].topico, "sarvo.htm");
  EXPECT_EQ(g_chamadas[0].janela, nullptr);
}

TEST_F(AjudaTest, SemOControleDeAjudaUmaVezAsChamadasSeguintesRespondemNulo)
{
  // SetUp has cleared the binding, so the call below makes the first attempt and fails.
  RemoveBiblioteca("hhctrl.ocx");
  EXPECT_EQ(ChamaHtmlHelp(nullptr, "C:\\Ajuda\\zr.chm", HH_DISPLAY_TOPIC, "motivo.htm"), nullptr);
  // The control is available again, yet the second call must still answer null, since the failed
  // attempt is remembered. The empty record confirms that the recorder was not reached.
  RegistraHtmlHelp();
  EXPECT_EQ(ChamaHtmlHelp(nullptr, "C:\\Ajuda\\zr.chm", HH_DISPLAY_TOPIC, "motivo.htm"), nullptr);
  EXPECT_TRUE(g_chamadas.empty());
}

TEST_F(AjudaTest, EntidadesDoIndice)
{
  // Referenced 20,000 times, these 100,000 characters would grow to 2,000,000,000; the 10,000 of
  // the next one, referenced 1,100 times, to 11,000,000.
  const std::string grande = "<!ENTITY e \"" + std::string(100000, 'A') + "\">";
  const std::string media = "<!ENTITY e \"" + std::string(10000, 'A') + "\">";
  struct Caso {
    const char* nome;
    std::string indice;
    const char* link;  // empty: the index is refused and no help is shown
  } casos[] = {
      {"pequena declarada e usada", IndiceCom("<!ENTITY topico \"motivo.htm\">", "calvimo.dll", "&topico;"), "motivo.htm"},
      // Once expanded without limit when the attribute was read: an 11 MB
      // topic went to the help.
      {"ampliada num atributo alem do limite", IndiceCom(media, "calvimo.dll", Repete("&e;", 1100)), ""},
      // 100 KB referenced 20,000 times ran for minutes at hundreds of megabytes.
      {"enorme no nome do formulario", IndiceCom(grande, Repete("&e;", 20000), "motivo.htm"), ""},
      {"enorme no conteudo", IndiceCom(grande, "calvimo.dll", "motivo.htm", Repete("&e;", 20000)), ""},
      {"externa", IndiceCom("<!ENTITY s SYSTEM \"segredo.txt\">", "calvimo.dll", "motivo.htm", "&s;"), ""},
      {"externa declarada por uma entidade de parametro",
       IndiceCom("<!ENTITY % p \"<!ENTITY s SYSTEM 'segredo.txt'>\"> %p;", "calvimo.dll", "motivo.htm", "&s;"), ""},
  };
  // The file that the external entity names does exist, so a refusal comes from the declaration
  // and not from a failed open.
  m_pasta.CriaArquivo("c/Ajuda/segredo.txt", "segredo");
  static const TabelaRecursos tabela{"C:\\Sarvo\\Calvimo.dll",
                                     {ModeloDialogo{1547, "Baixa", 0, 0, 200, 60, WS_POPUP | WS_CAPTION, 0, "MS Shell Dlg", 8,
                                                    {{2340, "Edit", "", 5, 5, 100, 12, WS_VISIBLE | WS_TABSTOP}}}},
                                     {}, {}, {}};
  RecursosDoModulo recursos(tabela);
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // SetUp runs once for the whole test, not once per case, so the record is emptied here.
    g_chamadas.clear();
    // Replaces the index of the case before; the expectations hold only if each lookup reads the
    // file anew.
    m_pasta.CriaArquivo("c/Ajuda/ZR.ContextHelp", caso.indice);
    const CEntradaAjuda entrada = LeAjudaControle("calvimo.dll", 2340, "ZR");
    EXPECT_EQ(entrada.m_strLink, caso.link);
    // A refused index gives neither file nor link, unlike a missing control, which keeps the file.
    EXPECT_EQ(entrada.m_strArquivo, *caso.link != '\0' ? "C:\\Ajuda\\zr.chm" : "");

    // The same index again, this time by way of F1 in a dialog, where a refusal must mean no call
    // at all.
    RoteiroUsuario usuario;
    usuario.AoAbrir(1547).Tecla(VK_F1).Tecla(VK_ESCAPE);
    CDlgComAjuda dlg;
    dlg.DoModal();
    // A wrong count ends the whole test here, so the remaining cases do not run.
    ASSERT_EQ(g_chamadas.size(), *caso.link != '\0' ? 1u : 0u);
    if (!g_chamadas.empty()) {
      EXPECT_EQ(g_chamadas[0].topico, caso.link);
    }
  }
}

}  // namespace
