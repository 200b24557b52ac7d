// The movement layouts' captions: none given twice, whether the layout is
// the built-in one or a file; a repeated caption names its group of fields.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "brastiel/Leiaute.h"
#include "brastiel/LeiautesPadrao.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

// A set's insert reports false for a title already in it, so the second field to bear one fails,
// with its number and title in the message. EXPECT lets the loop go on and show every repeat.
void CadaTituloUmaVez(const Leiaute& leiaute)
{
  std::set<std::string> vistos;
  for (const CampoLeiaute& campo : leiaute.campos)
    EXPECT_TRUE(vistos.insert(campo.titulo).second) << campo.campo << " " << campo.titulo;
}

TEST(LeiauteMovimento, PadraoSemTitulosRepetidos)
{
  for (const char* codigo : {"MRE", "MPA"}) {
    SCOPED_TRACE(codigo);
    const std::optional<Leiaute> leiaute = LeiautePadrao(codigo);
    ASSERT_TRUE(leiaute);
    CadaTituloUmaVez(*leiaute);
  }
  // Field 526 is expected under "Cliente" in MRE and "Fornecedor" in MPA: the group's name depends
  // on the report code as well as the field number.
  EXPECT_EQ(LeiautePadrao("MRE")->Campo(101)->titulo, "Código (Título)");
  EXPECT_EQ(LeiautePadrao("MRE")->Campo(526)->titulo, "Código (Cliente)");
  EXPECT_EQ(LeiautePadrao("MPA")->Campo(526)->titulo, "Código (Fornecedor)");
  EXPECT_EQ(LeiautePadrao("MPA")->Campo(628)->titulo, "Multa (Baixa)");
  EXPECT_EQ(LeiautePadrao("MPA")->Campo(120)->titulo, "Valor");
}

TEST(LeiauteMovimento, ArquivoComTituloRepetidoGanhaOGrupo)
{
  PastaTemporaria pasta;
  const VariavelAmbiente leiautes("TRAVESSOL_LEIAUTES", (pasta.Raiz() + "/leiautes").c_str());
  // Valor repeats across two groups (120 and 620), Data repeats in 105 and 108, where the group
  // alone does not tell them apart and the number is added, and Nome appears once, so it stays
  // bare.
  const std::string campos =
      "campo=120|Valor|12|D\ncampo=620|Valor|12|D\ncampo=105|Data|10|C\ncampo=108|Data|10|C\n"
      "campo=524|Nome|20|E\n";
  pasta.CriaArquivo("leiautes/MPA@x.lay", campos);
  // The same text under another code, so a different result can come only from the report.
  pasta.CriaArquivo("leiautes/BRE@x.lay", campos);
  Leiaute leiaute;
  ASSERT_EQ(CarregaLeiaute("ZR", "MPA", "x", leiaute), S_OK);
  CadaTituloUmaVez(leiaute);
  EXPECT_EQ(leiaute.Campo(120)->titulo, "Valor (Título)");
  EXPECT_EQ(leiaute.Campo(620)->titulo, "Valor (Baixa)");
  EXPECT_EQ(leiaute.Campo(105)->titulo, "Data (Título) 105");
  EXPECT_EQ(leiaute.Campo(524)->titulo, "Nome");
  // Another report's layout is shown as written.
  ASSERT_EQ(CarregaLeiaute("ZR", "BRE", "x", leiaute), S_OK);
  EXPECT_EQ(leiaute.Campo(620)->titulo, "Valor");
}

// A caption at the longest a layout takes still fits with its group.
TEST(LeiauteMovimento, TituloLongoCortadoParaCaberOGrupo)
{
  Leiaute leiaute;
  for (const WORD campo : {120, 620}) {
    CampoLeiaute escolhido;
    escolhido.campo = campo;
    escolhido.titulo = std::string(TAMANHO_MAXIMO_TITULO, 'x');
    leiaute.campos.push_back(escolhido);
  }
  QualificaTitulosRepetidos("MRE", leiaute);
  // The caption was already full, so it gives up as many bytes as the added group takes.
  EXPECT_EQ(leiaute.campos[0].titulo.size(), TAMANHO_MAXIMO_TITULO);
  EXPECT_TRUE(leiaute.campos[1].titulo.ends_with(" (Baixa)"));
  CadaTituloUmaVez(leiaute);
}

}  // namespace
