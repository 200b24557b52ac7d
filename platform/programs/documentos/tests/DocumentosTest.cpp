/*
 * Tests the parsing of layouts, the HTML page, the command loop and the choice of pipes. The
 * conversation tests play the parent in the same process and thread: they put all the bytes into
 * one pipe, run Conduz to its end and only then look at the replies and the transcript. What is
 * sent must therefore fit in the pipe's buffer, or the write would wait for a reader that has not
 * started.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "CanalPai.h"
#include "Conversa.h"
#include "Gabarito.h"
#include "PaginaDocumento.h"

namespace {

TEST(Gabarito, LinhasDeCampoEPosicao)
{
  // Mixes CRLF and LF endings, a comment and a blank line. Field 1 stands on two lines, so its
  // place 1 is the later one, with left 110.
  const std::optional<Gabarito> gabarito = Gabarito::DoTexto("# etiqueta\r\n1;10;20\r\n\n2;10.5;30\n1;110;20\n");
  ASSERT_TRUE(gabarito);
  EXPECT_EQ(gabarito->Quantidade(1), 2);
  EXPECT_EQ(gabarito->Quantidade(2), 1);
  EXPECT_EQ(gabarito->Quantidade(3), 0);
  ASSERT_TRUE(gabarito->Lugar(1, 1));
  EXPECT_EQ(gabarito->Lugar(1, 1)->esquerda, 110);
  EXPECT_EQ(gabarito->Lugar(2, 0)->esquerda, 10.5);
  EXPECT_FALSE(gabarito->Lugar(1, 2));
}

TEST(Gabarito, LinhaQueNaoSeLeRecusaOArquivo)
{
  // In turn: a missing number, a field that is not a number, a fourth value, a field above 65535
  // and the wrong separator.
  for (const char* texto : {"1;10\n", "x;1;2\n", "1;2;3;4\n", "70000;1;2\n", "1,2,3\n"})
    EXPECT_FALSE(Gabarito::DoTexto(texto)) << texto;
}

TEST(Gabarito, NomesComPastaNaoSaoAbertos)
{
  // The name check refuses these before any path is built, so the test needs no folder or files.
  for (const char* nome : {"", "..", "../x", "..\\x", "a/b", "C:x", ".oculto"})
    EXPECT_FALSE(Gabarito::Abre("Leiautes", nome)) << nome;
}

TEST(PaginaDocumento, TextosEscapadosEmUtf8)
{
  FolhaDocumento folha;
  // Byte E9 is é in Windows-1252 and must come out as the UTF-8 pair C3 A9, while the three marks
  // after it become entities.
  folha.campos.push_back({1, "Jos\xE9 <&>", Posicao{1, 10, 20}});
  folha.campos.push_back({2, "solto", std::nullopt});
  const std::string html = PaginaDocumento("T\xEDtulo", {{"Empresa", "A&B"}}, {folha});
  EXPECT_NE(html.find("<h1>T\xC3\xADtulo</h1>"), std::string::npos);
  EXPECT_NE(html.find("style=\"left:10.0mm;top:20.0mm\">Jos\xC3\xA9 &lt;&amp;&gt;</div>"), std::string::npos);
  EXPECT_NE(html.find("<li><b>campo 2</b>: solto</li>"), std::string::npos);
  EXPECT_NE(html.find("<dd>A&amp;B</dd>"), std::string::npos);
}

// The program's side of a conversation, run in this process over two pipes.
class ConversaTest : public ::testing::Test {
protected:
  // The descriptors already hold -1 from their initializers when this body runs, so the first
  // NovosPipes has nothing to close.
  ConversaTest() { NovosPipes(); }
  ~ConversaTest() override { FechaPontasDoPai(); }

  // The parent's ends; the program's are the channel's to close.
  void FechaPontasDoPai()
  {
    // exchange leaves -1 behind, so a second call, or an end the test closed itself, does not
    // close a descriptor number that may have been reused.
    for (int* descritor : {&paraFilho_[1], &doFilho_[0]})
      if (*descritor >= 0)
        ::close(std::exchange(*descritor, -1));
  }
  void NovosPipes()
  {
    // Only the parent's old ends are closed here. The program's ends are overwritten, so an
    // earlier channel must already have taken them and closed them.
    FechaPontasDoPai();
    EXPECT_EQ(::pipe2(paraFilho_, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(doFilho_, O_CLOEXEC), 0);
  }

  // Call it once for each pair of pipes: two channels over the same descriptors would both close
  // them.
  std::optional<CanalPai> Canal() const
  {
    char argumento[32];
    std::snprintf(argumento, sizeof argumento, "-pipe:%08X;%08X", static_cast<unsigned>(paraFilho_[0]),
                  static_cast<unsigned>(doFilho_[1]));
    return CanalPai::DosArgumentos({argumento});
  }

  void Envia(const std::string& bytes) const
  {
    ASSERT_EQ(::write(paraFilho_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Copies the integer in the machine's own byte order, which matches the channel's format only on
  // a little-endian machine.
  static std::string Inteiro(std::int32_t valor) { return std::string(reinterpret_cast<const char*>(&valor), 4); }
  static std::string Texto(const std::string& texto) { return Inteiro(static_cast<std::int32_t>(texto.size())) + texto; }

  int paraFilho_[2] = {-1, -1};
  int doFilho_[2] = {-1, -1};
};

// Covers each argument kind and replies of none, one and two integers.
constexpr DefinicaoComando kTabela[] = {
    {0, "Encerra", "", 0}, {3, "SetCampo", "CT", 1}, {22, "Dois", "", 2}, {26, "Varios", "CIS", 0}};

TEST_F(ConversaTest, ArgumentosPelaTabelaERespostasPelaContagem)
{
  std::optional<CanalPai> canal = Canal();
  ASSERT_TRUE(canal);
  // 65535 is the largest value a 'C' accepts. The text holds a quote, a backslash, a control byte
  // and a byte above 0x7F, one for each branch of the quoting.
  Envia(Inteiro(3) + Inteiro(65535) + Texto("a\"b\\c\x01\xE9") + Inteiro(22) + Inteiro(26) + Inteiro(14) +
        Inteiro(-15) + Inteiro(-16) + Inteiro(0));
  Conversa conversa;
  EXPECT_EQ(conversa.Conduz(*canal, kTabela, [](const ComandoRecebido& c) {
    // Command 3 answers two integers where the table has one, so the 8 is dropped; command 22
    // answers none and gets two zeros.
    return c.definicao->numero == 3 ? std::vector<std::int32_t>{7, 8} : std::vector<std::int32_t>{};
  }),
            Conversa::Fim::Encerrada);
  EXPECT_EQ(conversa.Transcricao(),
            "3 SetCampo(65535, \"a\\\"b\\\\c\\x01\xE9\") -> 7\n"
            "22 Dois() -> 0, 0\n"
            "26 Varios(14, -15, 4294967280)\n"
            "0 Encerra()\n");
  std::int32_t respostas[3] = {};
  // One read is enough: Conduz has returned, so the 12 bytes of the three replies are already in
  // the pipe.
  ASSERT_EQ(::read(doFilho_[0], respostas, sizeof respostas), static_cast<ssize_t>(sizeof respostas));
  EXPECT_EQ(respostas[0], 7);
  EXPECT_EQ(respostas[1], 0);
  EXPECT_EQ(respostas[2], 0);
}

TEST_F(ConversaTest, FinsQueNaoSaoOComandoZero)
{
  // The command that fails is not noted itself, so each transcript consists of the end line alone.
  // The third case sends a text length of -1, which is reported like a parent that has gone.
  const struct {
    std::string bytes;
    Conversa::Fim fim;
    const char* ultimaLinha;
  } casos[] = {
      {Inteiro(99), Conversa::Fim::ComandoDesconhecido, "# comando desconhecido 99\n"},
      {Inteiro(3) + Inteiro(0x10000), Conversa::Fim::ArgumentoInvalido, "# argumento invalido em SetCampo\n"},
      {Inteiro(3) + Inteiro(1) + Inteiro(-1), Conversa::Fim::PaiSumiu,
       "# o programa que pediu o documento terminou em SetCampo\n"},
  };
  for (const auto& caso : casos) {
    // The channel of the round before was destroyed at the end of its loop body, so the program's
    // ends are free to be replaced.
    NovosPipes();
    std::optional<CanalPai> canal = Canal();
    ASSERT_TRUE(canal);
    Envia(caso.bytes);
    ::close(std::exchange(paraFilho_[1], -1));
    Conversa conversa;
    EXPECT_EQ(conversa.Conduz(*canal, kTabela, [](const ComandoRecebido&) { return std::vector<std::int32_t>{}; }),
              caso.fim);
    EXPECT_EQ(conversa.Transcricao(), caso.ultimaLinha);
  }
}

TEST(CanalPai, SemPipesNaoHaCanal)
{
  int pipes[2];
  ASSERT_EQ(::pipe2(pipes, O_CLOEXEC), 0);
  char argumento[32];
  std::snprintf(argumento, sizeof argumento, "-pipe:%X;%X", static_cast<unsigned>(pipes[0]),
                static_cast<unsigned>(pipes[1]));
  // The refusals come first because they leave the pipes open; the last call takes them and its
  // temporary channel closes them. "-pipe:1;2" fails for naming standard streams, and FFF0 and
  // FFF1 are expected not to be open in the test process.
  EXPECT_FALSE(CanalPai::DosArgumentos({}));
  EXPECT_FALSE(CanalPai::DosArgumentos({"-NOATTACH", argumento}));
  EXPECT_FALSE(CanalPai::DosArgumentos({"-pipe:1;2"}));
  EXPECT_FALSE(CanalPai::DosArgumentos({"-pipe:0000FFF0;0000FFF1"}));
  EXPECT_TRUE(CanalPai::DosArgumentos({"Tesquel", argumento}));  // closes both
}

}  // namespace
