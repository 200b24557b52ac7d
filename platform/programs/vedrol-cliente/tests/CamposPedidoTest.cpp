/*
 * Exercises the field table and the conversions between command-line text and the record. Fields
 * are looked up by name, written with PoeCampo and read back with TextoDoCampo or ValoresDoPedido,
 * so parsing and printing are checked against each other; a few values are also compared with the
 * raw record. The remaining checks cover the reasons given for refused values and the list of
 * changes between two snapshots.
 */
#include "CamposPedido.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "servers/interfaces/CalendarioCompacto.h"

namespace {

// A record freed at scope end.
struct Pedido {
  // A failed ASSERT returns from the test at once, so the texts are freed here and not at the end
  // of each test.
  ~Pedido() { LiberaTextos(registro); }
  REG_VEDROLPS registro{};
};

TEST(CamposPedido, TabelaTemOsNomesEOffsetsDoRegistro)
{
  ASSERT_EQ(CamposPedido().size(), 65u);
  struct Caso {
    const char* nome;
    std::size_t offset;
  };
  // The samples cover all six field types, so a field added, removed or resized shows up in the
  // count or in a later offset. With bsEmpresa at 64 and iDataInicial at 68, a text has at most
  // four bytes in the record.
  const Caso casos[] = {
      {"vValorInicial", 0},   {"lPosicaoPlano", 16},     {"bsListaNiveis", 36},   {"bsEmpresa", 64},
      {"iDataInicial", 68},   {"iUsuario", 100},         {"cTipoData", 102},      {"cCodigoRelatorio", 130},
      {"cRelacionarContasFilial", 134},
  };
  for (const Caso& caso : casos) {
    const CampoPedido* campo = CampoPorNome(caso.nome);
    ASSERT_NE(campo, nullptr) << caso.nome;
    EXPECT_EQ(campo->offset, caso.offset) << caso.nome;
  }
  EXPECT_EQ(CampoPorNome("cCodigorelatorio"), nullptr);  // exact names only
  EXPECT_EQ(CampoPorNome("iInexistente"), nullptr);
}

// Command-line text is UTF-8: non-ASCII inputs are written as its bytes.
TEST(CamposPedido, ValoresAceitosVoltamNaFormaDaLinhaDeComando)
{
  struct Caso {
    const char* campo;
    const char* valor;
    const char* mostrado;
  };
  // The last column is the form printed back, which may differ from the one typed: 5/3/2026 gains
  // its zeros, and the two UTF-8 bytes of é become the single 1252 byte 0xE9, shown as 233. The
  // amount 922337203685477 is the largest whole one, since a 64-bit count of ten-thousandths ends
  // at 922337203685477,5807.
  const Caso casos[] = {
      {"vValorInicial", "123,45", "123,45"},
      {"vValorInicial", "-0,0001", "-0,0001"},
      {"vValorFinal", "922337203685477", "922337203685477"},
      {"lNumeroSessao", "4294967295", "4294967295"},
      {"iNumeroLivro", "65535", "65535"},
      {"iDataInicial", "01/03/2026", "01/03/2026"},
      {"iDataInicial", "5/3/2026", "05/03/2026"},
      {"iDataFinal", "0", "0"},
      {"iDataFinal", "65535", "65535"},  // a number past the window stays a number
      {"cTipoData", "V", "V"},
      {"cCodigoRelatorio", "22", "22"},
      {"cSepararFilial", "1", "1"},  // digits are the number, not the character '1'
      {"cTipoTitulo", "#", "#"},
      {"cTipoTitulo", "\xC3\xA9", "233"},  // UTF-8 of a 1252 letter
      {"bsEmpresa", "", "\"\""},
      {"bsRazaoSocial", "Raz\xC3\xA3o Social", "\"Raz\xC3\xA3o Social\""},
  };
  for (const Caso& caso : casos) {
    Pedido pedido;
    const CampoPedido* campo = CampoPorNome(caso.campo);
    ASSERT_NE(campo, nullptr);
    ASSERT_TRUE(PoeCampo(pedido.registro, *campo, caso.valor)) << caso.campo << "=" << caso.valor;
    EXPECT_EQ(TextoDoCampo(pedido.registro, *campo), caso.mostrado) << caso.campo << "=" << caso.valor;
  }
  Pedido pedido;
  ASSERT_TRUE(PoeCampo(pedido.registro, *CampoPorNome("vValorInicial"), "123,45"));
  // Currency is held in ten-thousandths: 123,45 times 10000 is 1234500.
  EXPECT_EQ(pedido.registro.vValorInicial.int64, 1234500);
  ASSERT_TRUE(PoeCampo(pedido.registro, *CampoPorNome("iDataInicial"), "01/03/2026"));
  EXPECT_EQ(pedido.registro.iDataInicial, DataCompacta(1, 3, 2026));
  // A text never set prints as null without quotes, which keeps it apart from the empty text,
  // printed as a pair of quotes.
  EXPECT_EQ(TextoDoCampo(pedido.registro, *CampoPorNome("bsArquivo")), "null");
}

TEST(CamposPedido, ValoresRecusadosDeixamORegistroIntacto)
{
  struct Caso {
    const char* campo;
    const char* valor;
  };
  // Several values sit one step past a limit: 4294967296 for 32 bits, 65536 for 16 bits, 256 for a
  // byte, 01/01/2027 for the date window. Others break the form: a point for the comma, five
  // decimals, a comma with no decimals after it, a year of two digits.
  const Caso casos[] = {
      {"vValorInicial", "123.45"},         {"vValorInicial", "1,23456"},  {"vValorInicial", "1,"},
      {"vValorInicial", ""},               {"vValorInicial", "922337203685478"},  // past the CY range
      {"lNumeroIni", "4294967296"},        {"lNumeroIni", "-1"},          {"lNumeroIni", "12a"},
      {"iPortador", "65536"},              {"iDataInicial", "31/02/2026"}, {"iDataInicial", "01/01/2027"},
      {"iDataInicial", "01/03/26"},        {"iDataInicial", "1/2"},       {"iDataInicial", "65536"},
      {"cTipoData", ""},                   {"cTipoData", "VS"},           {"cTipoData", "256"},
      {"cTipoData", "#x"},
  };
  for (const Caso& caso : casos) {
    Pedido pedido;
    const CampoPedido* campo = CampoPorNome(caso.campo);
    ASSERT_NE(campo, nullptr);
    // The record is new for each case, so this is the text of a zeroed field, and a value stored
    // in part would change it.
    const std::string antes = TextoDoCampo(pedido.registro, *campo);
    EXPECT_FALSE(PoeCampo(pedido.registro, *campo, caso.valor)) << caso.campo << "=" << caso.valor;
    EXPECT_EQ(TextoDoCampo(pedido.registro, *campo), antes) << caso.campo << "=" << caso.valor;
  }
}

// A day past 2026 was refused as "valor que o campo não aceita" without
// saying that the records end there.
TEST(CamposPedido, DataForaDaJanelaDizQualEADataLimite)
{
  struct Caso {
    const char* valor;
    const char* motivo;
  };
  // The limit is named only for a real day outside the window. 31/02/2026 has a valid year but no
  // such day, and 01/03/26 is refused for its form, not taken as a year before 1927.
  const Caso casos[] = {
      {"01/01/2027", "data posterior a 31/12/2026, a última que os registros guardam"},
      {"15/06/2030", "data posterior a 31/12/2026, a última que os registros guardam"},
      {"31/12/1926", "data anterior a 01/01/1927, a primeira que os registros guardam"},
      {"31/02/2026", "valor que o campo não aceita: uma data é dd/mm/aaaa, dia que existe"},
      {"01/03/26", "valor que o campo não aceita: uma data é dd/mm/aaaa, dia que existe"},
  };
  const CampoPedido* campo = CampoPorNome("iDataFinal");
  ASSERT_NE(campo, nullptr);
  for (const Caso& caso : casos) {
    Pedido pedido;
    EXPECT_FALSE(PoeCampo(pedido.registro, *campo, caso.valor)) << caso.valor;
    // The reason comes in the system's code page, as do this file's literals, so the two are
    // compared without conversion.
    EXPECT_EQ(MotivoDaRecusa(*campo, caso.valor), caso.motivo) << caso.valor;
  }
  // A field that is not a date gets the short sentence, without the hint about dd/mm/aaaa.
  EXPECT_EQ(MotivoDaRecusa(*CampoPorNome("lNumeroIni"), "12a"), "valor que o campo não aceita");
}

TEST(CamposPedido, AlteradosListaSoOQueMudou)
{
  Pedido pedido;
  PoeCampo(pedido.registro, *CampoPorNome("bsArquivo"), "rel.tmp");
  // The snapshot holds strings of its own, so the writes below cannot alter it.
  const std::vector<std::string> antes = ValoresDoPedido(pedido.registro);
  pedido.registro.iNumeroLivro = 7;
  PoeCampo(pedido.registro, *CampoPorNome("bsArquivo"), "relat\xC3\xB3rio.txt");
  pedido.registro.iDataInicial = DataCompacta(1, 3, 2026);
  // Changes come in record order, not in the order they were made: iNumeroLivro was written first
  // and is listed last.
  const std::vector<std::string> esperado = {
      "bsArquivo: \"rel.tmp\" -> \"relat\xC3\xB3rio.txt\"",  // UTF-8 for the terminal
      "iDataInicial: 0 -> 01/03/2026",
      "iNumeroLivro: 0 -> 7",
  };
  EXPECT_EQ(CamposAlterados(antes, ValoresDoPedido(pedido.registro)), esperado);
}

}  // namespace
