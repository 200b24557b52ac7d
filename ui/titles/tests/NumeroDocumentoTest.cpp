/*
 * Checks the document numbers given to copies of a duplicated title and to substitute titles. Two
 * tables feed parameterised tests with an input record and the expected text, and small builders
 * fill the records so that a row shows just what it varies. Two direct tests cover the companies
 * with six-digit numbers and the length check for the copy suffix.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/titles/NumeroDocumentoDuplicacao.h"
#include "ui/titles/NumeroDocumentoSubstituicao.h"

namespace {

// --- Copies of a duplicated title -------------------------------------------

struct CasoCopia {
  const char* nome;
  CopiaDocumento copia;
  const char* esperado;
};

class NumeroDocumentoCopiaTest : public ::testing::TestWithParam<CasoCopia> {};

TEST_P(NumeroDocumentoCopiaTest, Numera)
{
  EXPECT_EQ(NumeroDocumentoCopia(GetParam().copia), GetParam().esperado);
}

// j counts the copies from 1 and the original is the first of the series: "1234" with j 1 and
// vezes 3 gives 1234-2/4.
CopiaDocumento Copia(const char* documento, DWORD j, DWORD vezes, bool vencimentoMuda = true)
{
  return CopiaDocumento{.documento = documento, .repeticao = j, .vezes = vezes, .vencimentoMuda = vencimentoMuda};
}

// A copy for another code: posicao counts from 0 and the leading number rises by posicao + 1, so
// "100-1/2" gives 101 at posicao 0 and 102 at posicao 1, both with 2/2.
CopiaDocumento DeOutroCodigo(const char* documento, DWORD j, DWORD posicao, DWORD vezes)
{
  CopiaDocumento copia = Copia(documento, j, vezes);
  copia.posicao = posicao;
  copia.proprioCodigo = false;
  copia.variosCodigos = true;
  return copia;
}

CopiaDocumento SeisDigitos(const char* documento, DWORD j, DWORD vezes)
{
  CopiaDocumento copia = Copia(documento, j, vezes);
  copia.seisDigitos = true;
  return copia;
}

// The total grows when the copies need it: from 1/3, two copies end at 3/3 and three at 4/4. A
// plain number gets no suffix if that would bring it to 21 characters, as 17 letters plus -2/2 do.
// In the six-digit form 123003 becomes 124125 for the first of two copies: 123 + 1, then 123 + 2.
const CasoCopia CASOS_COPIA[] = {
    {"SemSeparadores1", Copia("1234", 1, 3), "1234-2/4"},
    {"SemSeparadores2", Copia("1234", 2, 3), "1234-3/4"},
    {"SemSeparadores3", Copia("1234", 3, 3), "1234-4/4"},
    {"ParcelaETotal1", Copia("NF10-1/3", 1, 2), "NF10-2/3"},
    {"ParcelaETotal2", Copia("NF10-1/3", 2, 2), "NF10-3/3"},
    {"TotalCresceComAsCopias1", Copia("NF10-1/3", 1, 3), "NF10-2/4"},
    {"TotalCresceComAsCopias3", Copia("NF10-1/3", 3, 3), "NF10-4/4"},
    {"Letra1", Copia("55-A", 1, 2), "55-B"},
    {"Letra2", Copia("55-A", 2, 2), "55-C"},
    {"LetraSemMudarVencimento", Copia("55-A", 2, 2, false), "55-A"},
    {"ParcelaSemTotal", Copia("77-4", 2, 2), "77-6"},
    {"HifenNoFimNaoGuardaLetra", Copia("77-", 1, 1), "77-2"},
    {"DoisCodigosPrimeiro", DeOutroCodigo("100-1/2", 1, 0, 1), "101-2/2"},
    {"DoisCodigosSegundo", DeOutroCodigo("100-1/2", 1, 1, 1), "102-2/2"},
    {"OutroCodigoSemSeparadores", DeOutroCodigo("500", 1, 1, 2), "502-2/3"},
    {"OutroCodigoSemNumeroComecaDoZero", DeOutroCodigo("NF", 1, 0, 1), "1-2/2"},
    {"SufixoSimplesSoCabeAbaixoDe21", Copia("ABCDEFGHIJKLMNOPQ", 1, 1), "ABCDEFGHIJKLMNOPQ"},
    {"NumeradoCortadoEm13", Copia("ABCDEFGHIJKL-1/2", 1, 1), "ABCDEFGHIJKL-"},
    // Six-digit numbers: installment and total in the last six digits.
    {"SeisDigitos1", SeisDigitos("4321123003", 1, 2), "4321124125"},
    {"SeisDigitos2", SeisDigitos("4321123003", 2, 2), "4321125125"},
    {"SeisDigitosSoDeEmpresaDaLista", Copia("4321123003", 1, 2), "4321123003-2/3"},
    {"SeisDigitosPedeMaisDeSeisCaracteres", SeisDigitos("123003", 1, 2), "123003-2/3"},
};

INSTANTIATE_TEST_SUITE_P(Tabela, NumeroDocumentoCopiaTest, ::testing::ValuesIn(CASOS_COPIA),
                         [](const auto& info) { return std::string(info.param.nome); });

// The start of the name is compared, full stop included: text after it doesn't matter, but the
// first name without its full stop is refused.
TEST(EmpresaNumeroSeisDigitos, SoAsTresEmpresasPeloComecoDoNome)
{
  EXPECT_TRUE(EmpresaNumeroSeisDigitos("GRANVELA CONSTRUCOES E OBRAS. - MATRIZ"));
  EXPECT_TRUE(EmpresaNumeroSeisDigitos("BRISTANOVA INCORPORACOES S/A"));
  EXPECT_TRUE(EmpresaNumeroSeisDigitos("R & T TERRENOS S/A"));
  EXPECT_FALSE(EmpresaNumeroSeisDigitos("GRANVELA CONSTRUCOES E OBRAS"));
  EXPECT_FALSE(EmpresaNumeroSeisDigitos("Comercial Andrade Ltda"));
  EXPECT_FALSE(EmpresaNumeroSeisDigitos(""));
}

// The part before the separator is added to the suffix of the last copy, and 12 characters still
// fit. NF10-1/3 with 99 copies needs 4 + 8 = 12; 12345678 with 9 copies needs 8 + 6 = 14.
TEST(CabeSufixoDuplicacao, PrefixoEMaiorSufixoAteDozeCaracteres)
{
  struct Caso {
    const char* documento;
    DWORD vezes;
    bool cabe;
  } const casos[] = {
      {"1234", 3, true},          // 1234 + -4/4
      {"ABCDEF", 9, true},        // ABCDEF + -10/10: 12
      {"ABCDEFG", 9, false},      // 13
      {"12345678", 1, true},      // 12345678 + -2/2
      {"12345678", 9, false},
      {"NF10-1/3", 99, true},     // NF10 + -100/100
      {"ABCDEFGH/2", 9, false},   // ABCDEFGH + /10-10
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(CabeSufixoDuplicacao(caso.documento, caso.vezes), caso.cabe) << caso.documento << " x" << caso.vezes;
}

// --- Substitute titles ------------------------------------------------------

struct CasoSubstituto {
  const char* nome;
  ParcelaDocumento parcela;
  const char* esperado;
};

class NumeroDocumentoSubstitutoTest : public ::testing::TestWithParam<CasoSubstituto> {};

TEST_P(NumeroDocumentoSubstitutoTest, Numera)
{
  EXPECT_EQ(NumeroDocumentoSubstituto(GetParam().parcela), GetParam().esperado);
}

// Unlike j of the copies, i counts from 0: "1500" with i 1 and n 3 gives 1501-2/3.
ParcelaDocumento Parcela(const char* documento, DWORD i, DWORD n, bool numero, bool diferenciador)
{
  return ParcelaDocumento{documento, i, n, numero, diferenciador};
}

// `numero` raises the leading digits by i and `diferenciador` writes the suffix, so either can act
// alone; a number starting with letters, such as NF7, is not raised. The limits are tighter than
// for copies: 123456789 plus -2/3 would be 13 characters and gets no suffix, and ABCDEFGHIJ-1/2 is
// cut to 11.
const CasoSubstituto CASOS_SUBSTITUTO[] = {
    {"Uma", Parcela("1500", 0, 1, true, true), "1500"},
    {"AmbasMarcas1", Parcela("1500", 0, 3, true, true), "1500-1/3"},
    {"AmbasMarcas2", Parcela("1500", 1, 3, true, true), "1501-2/3"},
    {"AmbasMarcas3", Parcela("1500", 2, 3, true, true), "1502-3/3"},
    {"SoDiferenciador", Parcela("1500", 2, 3, false, true), "1500-3/3"},
    {"SoNumero", Parcela("1500", 2, 3, true, false), "1502"},
    {"SufixoSoAbaixoDe12", Parcela("123456789", 1, 3, false, true), "123456789"},
    {"ComSeparadores1", Parcela("0012A-1/3", 0, 2, true, true), "0012A-1/2"},
    {"ComSeparadores2", Parcela("0012A-1/3", 1, 2, true, true), "0013A-2/2"},
    {"SeparadoresNaOrdemDoNumero", Parcela("77/1", 1, 2, true, true), "78/1/2-2"},
    {"SemDiferenciadorMantemOFinal", Parcela("NF7-1/3", 1, 2, true, false), "NF7-1/3"},
    {"SemNumeroNoInicio", Parcela("NF7-1/3", 1, 2, true, true), "NF7-2/2"},
    {"LongoCortadoEm11", Parcela("ABCDEFGHIJ-1/3", 0, 2, true, true), "ABCDEFGHIJ-"},
    // Mended: the whole number read as one integer lost letters and zeros.
    {"ZerosAEsquerdaMantidos", Parcela("0012", 1, 3, true, true), "0013-2/3"},
    {"TextoNaoNumericoMantido", Parcela("NF", 1, 3, true, true), "NF-2/3"},
    {"LetrasAposONumeroMantidas", Parcela("12AB", 2, 3, true, false), "14AB"},
};

INSTANTIATE_TEST_SUITE_P(Tabela, NumeroDocumentoSubstitutoTest, ::testing::ValuesIn(CASOS_SUBSTITUTO),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
