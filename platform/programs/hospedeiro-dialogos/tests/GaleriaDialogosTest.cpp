/*
 * Checks the HTML gallery of dialog pictures: escaping and encoding, order and numbering of steps,
 * picture paths, the files written and the calls refused. A gallery is used by opening a section
 * with AdicionaDialogo and then adding steps, which go to the latest section; Html gives the page
 * and Grava writes it. Tests that need just the markup read Html and pass made-up picture paths,
 * while the writing test uses a real window. All of it happens in a "dialogos" folder inside a
 * temporary one.
 */
#include "programs/hospedeiro-dialogos/GaleriaDialogos.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "mfc/CDialog.h"
#include "mfc/Recursos.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

namespace fs = std::filesystem;

// Every occurrence of `parte` in `texto`, by position.
std::vector<std::size_t> Posicoes(const std::string& texto, const std::string& parte)
{
  std::vector<std::size_t> posicoes;
  // The search resumes one character further on, so overlapping matches count too: "aa" is found
  // in "aaa" at 0 and 1.
  for (std::size_t p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1)) posicoes.push_back(p);
  return posicoes;
}

class GaleriaDialogosTest : public ::testing::Test {
protected:
  // One level below the temporary folder, which leaves room to test a picture outside the gallery
  // and to notice a removal that went too far.
  fs::path Pasta() const { return fs::path(pasta_.Caminho()) / "dialogos"; }

  PastaTemporaria pasta_;
};

// The system's texts (Windows-1252) reach the page as UTF-8, with the
// characters that would break the markup escaped.
TEST_F(GaleriaDialogosTest, PalavrasEscapadasEmUtf8)
{
  // A cedilla is the single byte E7 in Windows-1252 and the two bytes C3 A7 in UTF-8. One expected
  // literal is split after \xA7 because the letter a that follows is a hex digit and would be read
  // as part of the escape.
  const struct {
    const char* texto;
    const char* html;
  } casos[] = {
      {"Digita 1.000,00 no valor", "Digita 1.000,00 no valor"},
      {"Clica em <OK> & sai", "Clica em &lt;OK&gt; &amp; sai"},
      {"Digita \"Bragança's\"", "Digita &quot;Bragan\xC3\xA7" "a&#39;s&quot;"},
      {"Baixa por Compensação", "Baixa por Compensa\xC3\xA7\xC3\xA3o"},
  };
  for (const auto& caso : casos) EXPECT_EQ(EscapaHtml(caso.texto), caso.html) << caso.html;

  GaleriaDialogos galeria(Pasta(), "Diálogos");
  // The same escaping must hold in the page itself, for section titles and step captions alike.
  galeria.AdicionaDialogo("compensacao", "<script>alert(1)</script>");
  galeria.AdicionaPasso("compensacao/01.png", "Clica em <OK> & sai");
  const std::string html = galeria.Html();
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_NE(html.find("<h2>&lt;script&gt;alert(1)&lt;/script&gt;</h2>"), std::string::npos) << html;
  EXPECT_NE(html.find("<figcaption>1. Clica em &lt;OK&gt; &amp; sai</figcaption>"), std::string::npos) << html;
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(html.find("<h1>Di\xC3\xA1logos</h1>"), std::string::npos);
}

// Sections in the order the dialogs came, and in each its steps in the
// order they were added, numbered from 1.
TEST_F(GaleriaDialogosTest, SecoesEPassosNaOrdem)
{
  GaleriaDialogos galeria(Pasta(), "Galeria");
  galeria.AdicionaDialogo("compensacao", "Baixa por Compensação");
  galeria.AdicionaPasso("compensacao/01.png", "Abre o diálogo");
  galeria.AdicionaPasso("compensacao/02.png", "Digita Acordo no motivo");
  galeria.AdicionaDialogo("previa", "Prévia das Baixas Marcadas");
  galeria.AdicionaPasso("previa/01.png", "Escolhe Analítica");
  // An empty path makes a step in words only; it still takes the next number, 2.
  galeria.AdicionaPasso("", "Clica em OK");
  const std::string html = galeria.Html();
  // Some fragments stop just before an accented letter, so they match whatever its encoding.
  const std::vector<std::string> emOrdem{
      "<section id=\"compensacao\">", "1. Abre o di",  "compensacao/02.png", "2. Digita Acordo no motivo",
      "<section id=\"previa\">",      "previa/01.png", "1. Escolhe Anal",    "<p class=\"passo\">2. Clica em OK</p>",
  };
  std::size_t anterior = 0;
  for (const std::string& parte : emOrdem) {
    const std::vector<std::size_t> posicoes = Posicoes(html, parte);
    ASSERT_FALSE(posicoes.empty()) << parte << "\n" << html;
    // The last occurrence of each fragment counts, so an earlier mention of the same text
    // elsewhere in the page does not upset the order.
    EXPECT_GT(posicoes.back(), anterior) << parte;
    anterior = posicoes.back();
  }
  // Two pictures in the first section and one in the second.
  EXPECT_EQ(Posicoes(html, "<img ").size(), 3u) << "a step in words only has no picture";
}

// Pictures are referred to relative to the page's folder: a path inside
// the folder loses the folder, a relative one stays, and what a URL cannot
// hold as it is gets percent-encoded.
TEST_F(GaleriaDialogosTest, CaminhosRelativosAPagina)
{
  // The files need not exist, as the paths are worked on as text: "compensacao/../previa" shrinks
  // to "previa", and a picture beside the folder gets "../". In the last case the slash stays as a
  // separator, while the space becomes %20 and the cedilla %E7, its Windows-1252 byte.
  const struct {
    fs::path imagem;
    const char* src;
  } casos[] = {
      {Pasta() / "compensacao" / "01.png", "compensacao/01.png"},
      {Pasta() / "compensacao" / ".." / "previa" / "02.png", "previa/02.png"},
      {"compensacao/03.png", "compensacao/03.png"},
      {fs::path(pasta_.Caminho()) / "fora.png", "../fora.png"},
      {"com espaço/#1 \"a\"&b.png", "com%20espa%E7o/%231%20%22a%22%26b.png"},
  };
  // A new gallery for each path, so the match cannot come from another case's picture.
  for (const auto& caso : casos) {
    GaleriaDialogos galeria(Pasta(), "Galeria");
    galeria.AdicionaDialogo("compensacao", "Compensação");
    galeria.AdicionaPasso(caso.imagem, "Passo");
    EXPECT_NE(galeria.Html().find(std::string("<img src=\"") + caso.src + "\""), std::string::npos)
        << caso.imagem << "\n" << galeria.Html();
  }
}

TEST_F(GaleriaDialogosTest, GravaAPaginaEOsRetratosNaPastaDoDialogo)
{
  static const TabelaRecursos tabela{
      "galeria.dll",
      {ModeloDialogo{9201, "Retrato", 0, 0, 100, 40, WS_POPUP | WS_CAPTION, 0, "MS Shell Dlg", 8,
                     {{IDOK, "Button", "OK", 25, 13, 50, 14, WS_VISIBLE | BS_DEFPUSHBUTTON}}}},
      {},
      {},
      {}};
  const RecursosDoModulo recursos(tabela);
  CDialog dialogo;
  // Create opens the dialog without a modal loop, which gives a window to draw while the test goes
  // on.
  ASSERT_TRUE(dialogo.Create(9201));

  fs::create_directories(Pasta() / "compensacao");
  // The temporary stream is closed at the end of the statement, so the file is not held open when
  // the gallery comes to remove it.
  std::ofstream(Pasta() / "compensacao" / "99.png") << "de uma volta anterior";
  GaleriaDialogos galeria(Pasta(), "Galeria");
  galeria.AdicionaDialogo("compensacao", "Compensação");
  EXPECT_FALSE(fs::exists(Pasta() / "compensacao" / "99.png")) << "an earlier run's pictures go";
  // File names come from the step's number in the section, in two digits.
  EXPECT_EQ(galeria.AdicionaPasso(dialogo.m_hWnd, "Abre o diálogo"), Pasta() / "compensacao" / "01.png");
  EXPECT_EQ(galeria.AdicionaPasso(dialogo.m_hWnd, "Clica em OK"), Pasta() / "compensacao" / "02.png");
  std::ifstream png(Pasta() / "compensacao" / "02.png", std::ios::binary);
  // Zeroed beforehand, so a missing or short file fails the comparison instead of reading stray
  // bytes.
  char assinatura[4] = {};
  png.read(assinatura, 4);
  // A PNG file starts with one non-text byte, followed by the letters PNG.
  EXPECT_EQ(std::string(assinatura + 1, 3), "PNG");

  EXPECT_EQ(galeria.Grava(), Pasta() / "index.html");
  // Opened in binary so that line ends are compared as written.
  std::ifstream pagina(Pasta() / "index.html", std::ios::binary);
  std::ostringstream lida;
  lida << pagina.rdbuf();
  EXPECT_EQ(lida.str(), galeria.Html());
  // No temporary file may stay beside the finished page.
  EXPECT_FALSE(fs::exists(Pasta() / "index.html.tmp"));
}

TEST_F(GaleriaDialogosTest, PassoSemDialogoEPastaQueNaoESimplesSaoRecusados)
{
  GaleriaDialogos galeria(Pasta(), "Galeria");
  // No section is open yet, so the step has nowhere to go.
  EXPECT_THROW(galeria.AdicionaPasso("a.png", "Passo"), std::logic_error);
  // Opening a section clears its folder, so the name must be a single plain one: "" and "." would
  // mean the gallery itself and ".." the folder above it.
  for (const char* subpasta : {"", ".", "..", "../fora", "a/b"}) {
    EXPECT_THROW(galeria.AdicionaDialogo(subpasta, "Diálogo"), std::invalid_argument) << subpasta;
  }
  EXPECT_TRUE(fs::exists(pasta_.Caminho())) << "nothing outside the gallery was removed";
}

}  // namespace
