// Runs of the label generator against the layout program stand-in: the
// registers in name order, page breaks and the first position, the layout
// whose labels differ, the reader's failure, and the name comparison.
#include "ui/treasury/CImprimeEtiquetas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "com/BstrPtr.h"
#include "servers/Falhas.h"
#include "servers/fixtures/Fixture.h"
#include "servers/cadastro/ServidorCadastro.h"
#include "AmbienteEtiquetas.h"

namespace {

class CImprimeEtiquetasTest : public AmbienteEtiquetas {
protected:
  LONG Imprime(const char* leiaute, const char* codigos, BYTE imprime = 1, WORD primeira = 0, LONG filial = 0,
               WORD copias = 0)
  {
    const BstrPtr bsLeiaute(CString(leiaute).AllocSysString());
    const BstrPtr bsCodigos(CString(codigos).AllocSysString());
    PARAMETROS_ETIQUETAS parametros{};
    parametros.lFilial = filial;
    parametros.iQuantidadeFilial = copias;
    parametros.iPrimeiraPosicao = primeira;
    parametros.cImprime = imprime;
    parametros.bsCodigos = bsCodigos.get();
    parametros.bsLeiaute = bsLeiaute.get();
    CImprimeEtiquetas etiquetas;
    EXPECT_EQ(etiquetas.Inicializa("EMPRESA", 7, 12), 0);
    return etiquetas.ImprimeEtiquetas(parametros);
  }

  // The transcript reduced to what places the labels: "P" for a new page,
  // the name of each label sent (field 18; "-" for an empty label),
  // then the output command.
  static std::string Sequencia(const std::string& transcricao)
  {
    std::string sequencia;
    std::istringstream linhas(transcricao);
    for (std::string linha; std::getline(linhas, linha);) {
      if (linha.rfind("12 NovaPagina", 0) == 0)
        sequencia += "P ";
      else if (linha.rfind("3 SetCampo(18, ", 0) == 0) {
        const std::string nome = linha.substr(16, linha.find('"', 16) - 16);
        sequencia += (nome.empty() ? "-" : nome) + " ";
      }
      else if (linha.rfind("4 Imprime", 0) == 0)
        sequencia += "Imprime";
      else if (linha.rfind("13 Visualiza", 0) == 0)
        sequencia += "Visualiza";
    }
    return sequencia;
  }
  static int Conta(const std::string& texto, const std::string& trecho)
  {
    int n = 0;
    for (std::size_t i = texto.find(trecho); i != std::string::npos; i = texto.find(trecho, i + 1))
      ++n;
    return n;
  }

  void CincoPessoas() const
  {
    Pessoa(21, "Eva Transportes", "Rua E", 5, "Sul");
    Pessoa(22, "Bruno Comércio", "Rua B", 2, "Norte");
    Pessoa(23, "Ana Alimentos", "Rua A", 1, "Centro");
    Pessoa(24, "Dora Distribuidora", "Rua D", 0, "");
    Pessoa(25, "Caio Calçados", "Rua C", 3, "Leste");
  }
};

// Three labels a page, first position 3, five registers: two empty labels
// and one register on page 1, three on page 2, one on page 3; in name order.
TEST_F(CImprimeEtiquetasTest, PaginasEPrimeiraPosicao)
{
  Leiaute("Etiquetas 3", 3);
  CincoPessoas();
  EXPECT_EQ(Imprime("Etiquetas 3", "21\n22\n23\n24\n25\n", 1, 3), 0);
  const std::string transcricao = Transcricao();
  EXPECT_EQ(Sequencia(transcricao),
            "- - Ana Alimentos P Bruno Comércio Caio Calçados Dora Distribuidora P Eva Transportes Imprime");
  EXPECT_EQ(Conta(transcricao, "3 SetCampo(18, \"\")"), 2);  // the two empty labels
  EXPECT_NE(transcricao.find("6 Inicializa(\"EMPRESA\", 7, 12, \"ZR\", \"ET\")"), std::string::npos);
  EXPECT_NE(transcricao.find("3 SetCampo(9, \"Rua D, S/N\")"), std::string::npos);
  EXPECT_NE(transcricao.find("3 SetCampo(16, \"S/N\")"), std::string::npos);
  EXPECT_NE(transcricao.find("3 SetCampo(9, \"Rua A, 1 - Centro\")"), std::string::npos);
  EXPECT_NE(transcricao.find("3 SetCampo(28, \"\")"), std::string::npos);
  EXPECT_NE(transcricao.find("10 FechaLeiaute()"), std::string::npos);
}

// First position 0 and 1 both start at the first place; a code listed twice
// gives two labels; a last line without a line feed is not read; preview.
TEST_F(CImprimeEtiquetasTest, ListaDeCodigosEPrevia)
{
  Leiaute("Etiquetas 2", 2);
  CincoPessoas();
  for (const WORD primeira : {0, 1}) {
    std::filesystem::remove_all(PastaRelatorios());
    std::filesystem::create_directories(PastaRelatorios());
    EXPECT_EQ(Imprime("Etiquetas 2", "25\n23\n25\n22", 0, primeira), 0);
    EXPECT_EQ(Sequencia(Transcricao()), "Ana Alimentos Caio Calçados P Caio Calçados Visualiza") << primeira;
  }
}

// An empty list prints nothing but still opens, outputs and closes; a
// layout without label fields asks for a page before the first label only.
TEST_F(CImprimeEtiquetasTest, ListaVaziaELeiauteSemCampos)
{
  Leiaute("Etiquetas 2", 2);
  EXPECT_EQ(Imprime("Etiquetas 2", ""), 0);
  std::string transcricao = Transcricao();
  EXPECT_EQ(Sequencia(transcricao), "Imprime");
  EXPECT_NE(transcricao.find("2 AbreLeiaute(\"Etiquetas 2\") -> 1"), std::string::npos);

  std::filesystem::remove_all(PastaRelatorios());
  std::filesystem::create_directories(PastaRelatorios());
  CincoPessoas();
  Leiaute("Vazio", 0);
  EXPECT_EQ(Imprime("Vazio", "21\n22\n23\n"), 0);
  EXPECT_EQ(Sequencia(Transcricao()), "P Ana Alimentos Bruno Comércio Eva Transportes Imprime");
}

// Labels that do not all carry the same fields: 1 before any label; a
// register that cannot be read: the reader's result, nothing output; the
// client closed in both cases.
TEST_F(CImprimeEtiquetasTest, FalhasNaoImprimem)
{
  Leiaute("Torta", 2, true);
  CincoPessoas();
  EXPECT_EQ(Imprime("Torta", "21\n"), CImprimeEtiquetas::ETIQUETAS_DIFERENTES);
  std::string transcricao = Transcricao();
  EXPECT_EQ(transcricao.find("SetCampo"), std::string::npos);
  EXPECT_EQ(Sequencia(transcricao), "");
  EXPECT_NE(transcricao.find("0 Encerra()"), std::string::npos);

  struct Caso {
    const char* codigos;
    std::function<void()> prepara;
    LONG esperado;
  };
  Leiaute("Etiquetas 2", 2);
  const Caso casos[] = {
      {"21\n99\n", [] {}, CFRT_CHAVE_DESCONHECIDA},
      {"21\n", [this] { falhas_->FalhaNaChamada(SERVIDOR_CADASTRO, "LePrincipal", E_FAIL); }, E_FAIL},
      {"21\n", [this] { falhas_->FalhaNaChamada(SERVIDOR_CADASTRO, "BuscaComplemento", E_ACCESSDENIED); }, E_ACCESSDENIED},
  };
  for (const Caso& caso : casos) {
    std::filesystem::remove_all(PastaRelatorios());
    std::filesystem::create_directories(PastaRelatorios());
    falhas_->Limpa();
    caso.prepara();
    EXPECT_EQ(Imprime("Etiquetas 2", caso.codigos), caso.esperado) << caso.codigos;
    transcricao = Transcricao();
    EXPECT_EQ(transcricao.find("Imprime"), std::string::npos) << caso.codigos;
    EXPECT_NE(transcricao.find("0 Encerra()"), std::string::npos) << caso.codigos;
  }
}

// Copies of a branch's address; a branch that cannot be read still gives
// its labels, empty.
TEST_F(CImprimeEtiquetasTest, EtiquetasDaFilial)
{
  armazem_.NovaFixture<Fixture>().Filial(2, "Filial Sul");
  Leiaute("Etiquetas 2", 2);
  EXPECT_EQ(Imprime("Etiquetas 2", "21\n", 1, 0, 2, 3), 0);
  EXPECT_EQ(Sequencia(Transcricao()), "Filial Sul Filial Sul P Filial Sul Imprime");

  std::filesystem::remove_all(PastaRelatorios());
  std::filesystem::create_directories(PastaRelatorios());
  EXPECT_EQ(Imprime("Etiquetas 2", "", 0, 0, 9, 1), 0);
  EXPECT_EQ(Sequencia(Transcricao()), "- Visualiza");
}

TEST(ComparaEtiquetaPorNomeTest, BytesSemSinal)
{
  struct Caso {
    const char* a;
    const char* b;
    int sinal;
  };
  const Caso casos[] = {
      {"Ana", "Bruno", -1}, {"Bruno", "Ana", 1}, {"Ana", "Ana", 0},
      {"Zé", "Érica", -1},  // 'Z' 0x5A before 'É' 0xC9 as unsigned bytes
      {"Ana", "Ana Maria", -1},
  };
  for (const Caso& caso : casos) {
    CHAVE_ETIQUETA a{};
    CHAVE_ETIQUETA b{};
    std::strncpy(a.szNome, caso.a, sizeof a.szNome - 1);
    std::strncpy(b.szNome, caso.b, sizeof b.szNome - 1);
    const int resultado = ComparaEtiquetaPorNome(&a, &b);
    EXPECT_EQ((resultado > 0) - (resultado < 0), caso.sinal) << caso.a << " / " << caso.b;
  }
}

}  // namespace
