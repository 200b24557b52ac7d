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

struct Chamada {
  HWND janela;
  std::string arquivo;
  UINT comando;
  std::string topico;
};
std::vector<Chamada> g_chamadas;

HWND HtmlHelpGravador(HWND janela, LPCSTR arquivo, UINT comando, std::uintptr_t dados)
{
  g_chamadas.push_back({janela, arquivo, comando, reinterpret_cast<const char*>(dados)});
  return reinterpret_cast<HWND>(std::uintptr_t{0x1234});
}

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

class AjudaTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    g_chamadas.clear();
    EsqueceHtmlHelp();
    m_pasta.CriaArquivo("c/Ajuda/ZR.ContextHelp", kIndice);
    CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", "Ajuda", "C:\\Ajuda");
    RegistraHtmlHelp();
  }
  void TearDown() override
  {
    RemoveBiblioteca("hhctrl.ocx");
    EsqueceHtmlHelp();
  }
  static void RegistraHtmlHelp()
  {
    RegistraBiblioteca("hhctrl.ocx", {[] { return true; }, [](std::string_view entrada) {
                                        return entrada == "#14" ? ComoEntrada(&HtmlHelpGravador) : nullptr;
                                      }});
  }
  PastaTemporaria m_pasta;
  TemporaryRegistry m_registro;
};

TEST_F(AjudaTest, LeituraDoIndicePorControle)
{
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
  static const TabelaRecursos tabela{"C:\\Sarvo\\Calvimo.dll",
                                     {ModeloDialogo{1547, "Baixa por Compensação", 0, 0, 200, 60, WS_POPUP | WS_CAPTION, 0, "MS Shell Dlg", 8,
                                                    {{2340, "Edit", "", 5, 5, 100, 12, WS_VISIBLE | WS_TABSTOP},
                                                     {2339, "Edit", "", 5, 25, 100, 12, WS_VISIBLE | WS_TABSTOP}}}},
                                     {}, {}, {}};
  RecursosDoModulo recursos(tabela);
  RoteiroUsuario usuario;
  usuario.AoAbrir(1547).Tecla(VK_F1).Tecla(VK_TAB).Tecla(VK_F1).Tecla(VK_ESCAPE);
  CDlgComAjuda dlg;
  dlg.DoModal();
  ASSERT_EQ(g_chamadas.size(), 1u) << "the second control has no entry";
  EXPECT_EQ(g_chamadas[0].arquivo, "C:\\Ajuda\\zr.chm");
  EXPECT_EQ(g_chamadas[0].comando, HH_DISPLAY_TOPIC);
  EXPECT_EQ(g_chamadas[0].topico, "motivo.htm");
  EXPECT_NE(g_chamadas[0].janela, nullptr);
}

TEST_F(AjudaTest, ConteudoEAjudaGeralUsamOsAtributosDoFormulario)
{
  static const TabelaRecursos tabela{"Calvimo.dll", {}, {}, {}, {}};
  RecursosDoModulo recursos(tabela);
  EXPECT_NE(MostraConteudoModulo("ZR"), nullptr);
  EXPECT_NE(MostraAjudaSarvo("ZR"), nullptr);
  EXPECT_EQ(MostraConteudoAjuda("outro.exe", "ZR"), nullptr) << "a form without a contents link";
  ASSERT_EQ(g_chamadas.size(), 2u);
  EXPECT_EQ(g_chamadas[0].topico, "indice.htm");
  EXPECT_EQ(g_chamadas[1].topico, "sarvo.htm");
  EXPECT_EQ(g_chamadas[0].janela, nullptr);
}

TEST_F(AjudaTest, SemOControleDeAjudaUmaVezAsChamadasSeguintesRespondemNulo)
{
  RemoveBiblioteca("hhctrl.ocx");
  EXPECT_EQ(ChamaHtmlHelp(nullptr, "C:\\Ajuda\\zr.chm", HH_DISPLAY_TOPIC, "motivo.htm"), nullptr);
  RegistraHtmlHelp();
  EXPECT_EQ(ChamaHtmlHelp(nullptr, "C:\\Ajuda\\zr.chm", HH_DISPLAY_TOPIC, "motivo.htm"), nullptr);
  EXPECT_TRUE(g_chamadas.empty());
}

}  // namespace
