// How the server records are shown: labels, a title's key text, the
// settlement's "Total Baixa" and the withheld-tax names.
#include "data/RotulosRegistros.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/Datas.h"

namespace {

// CY counts ten-thousandths, hence the factor of 10000.
CY Reais(LONGLONG reais)
{
  CY valor;
  valor.int64 = reais * 10000;
  return valor;
}

TEST(RotulosRegistros, TextoDoTituloTemMesAnoNumeroEUmBranco)
{
  // The number is padded with zeros to six digits, so 42 becomes 000042, but a seventh digit
  // widens the text instead of being cut. The year keeps its last two digits.
  const struct {
    WORD emissao;
    LONG numero;
    const char* esperado;
  } casos[] = {
      {MontaData(15, 3, 2009), 42, "03/09-000042 "},
      {MontaData(31, 12, 2026), 123456, "12/26-123456 "},
      {MontaData(1, 1, 1927), 1234567, "01/27-1234567 "},
  };
  for (const auto& caso : casos) {
    tagREG_RECPAGPS titulo{};
    titulo.emissao = caso.emissao;
    titulo.numero = caso.numero;
    EXPECT_STREQ(static_cast<const char*>(TextoTitulo(titulo)), caso.esperado) << caso.esperado;
  }
}

TEST(RotulosRegistros, TotalBaixaSomaEDeduzSoOsComponentesDoTotal)
{
  // Gives one amount to all four additions, one to all six deductions and one to the fields
  // outside the total, so the expected result is principal + 4 x addition - 6 x deduction. A
  // component that is skipped, or taken with the wrong sign, changes the sum.
  const auto baixaCom = [](LONGLONG principal, LONGLONG acrescimo, LONGLONG deducao, LONGLONG foraDoTotal) {
    const CY mais = Reais(acrescimo), menos = Reais(deducao), fora = Reais(foraDoTotal);
    tagREG_BAIXAPS baixa{};
    baixa.valorPrincipal = Reais(principal);
    baixa.juros = mais;
    baixa.multa = mais;
    baixa.variacaoMonetaria = mais;
    baixa.variacaoCambial = mais;
    baixa.desconto = menos;
    baixa.adiantamento = menos;
    baixa.abatimentos = menos;
    baixa.devolucoes = menos;
    baixa.comissao = menos;
    baixa.despesasCartoriais = menos;
    // Amounts of the net value that the total leaves out.
    baixa.valorBaseSubstituto = fora;
    baixa.despesaCobranca = fora;
    baixa.inadimplencia = fora;
    baixa.retencoes = fora;
    baixa.taxaAdministrativa = fora;
    baixa.valorOutros1 = fora;
    baixa.valorOutros2 = fora;
    return baixa;
  };
  // In the third case 10 + 4 - 6 gives 8, and the 500 placed in each outside field would be
  // obvious if one leaked in. The last case, 0 - 12, shows that a negative total is not raised to
  // zero.
  const struct {
    const char* caso;
    tagREG_BAIXAPS baixa;
    LONGLONG esperado;
  } casos[] = {
      {"quatro acréscimos de 1,00 sobre 10,00", baixaCom(10, 1, 0, 0), 14},
      {"seis deduções de 1,00 sobre 10,00", baixaCom(10, 0, 1, 0), 4},
      {"valores do líquido fora do total", baixaCom(10, 1, 1, 500), 8},
      {"total negativo", baixaCom(0, 0, 2, 0), -12},
  };
  for (const auto& caso : casos) {
    const CY total = TotalBaixa(caso.baixa);
    EXPECT_EQ(total.int64, Reais(caso.esperado).int64) << caso.caso;
  }
}

TEST(RotulosRegistros, NomeDoImpostoRetidoPeloTipo)
{
  // The type is compared as a whole value and not bit by bit: 3, which is 1 + 2, gives neither
  // IRRF nor ISS. Values without a name of their own, 0 and 128 among them, fall back to INSS.
  const struct {
    BYTE tipo;
    const char* nome;
  } casos[] = {
      {1, "IRRF"}, {2, "ISS"}, {8, "PIS/COFINS/CSLL"}, {16, "PIS"}, {32, "COFINS"}, {64, "CSLL"},
      {4, "INSS"}, {0, "INSS"}, {3, "INSS"}, {128, "INSS"},
  };
  // The cast makes a failure print the type as a number; a BYTE would be streamed as a character.
  for (const auto& caso : casos)
    EXPECT_STREQ(NomeTipoRetencao(caso.tipo), caso.nome) << int(caso.tipo);
}

// Returns null when no label has that exact offset, so callers must check before building a
// std::string from the result.
const char* RotuloEm(std::span<const RotuloCampo> rotulos, std::size_t deslocamento)
{
  for (const RotuloCampo& campo : rotulos)
    if (campo.deslocamento == deslocamento)
      return campo.rotulo;
  return nullptr;
}

TEST(RotulosRegistros, RotulosEmBytesCp1252NosDeslocamentosDosCampos)
{
  // Accented letters are spelled as Windows-1252 bytes, so the comparison does not depend on the
  // encoding of this source. Some literals are split because a hex escape takes in every hex digit
  // after it: "\xE7a" would be read as one oversized character. The offsets are byte positions in
  // the records, so moving a field breaks these cases.
  const struct {
    const char* registro;
    std::span<const RotuloCampo> rotulos;
    std::size_t deslocamento;
    const char* bytes;
  } casos[] = {
      {"título", RotulosTitulo(), 12, "Valor T\xEDtulo"},
      {"título", RotulosTitulo(), 28, "Valor Cobran\xE7" "a"},
      {"título", RotulosTitulo(), 328, "Emiss\xE3o"},
      {"título", RotulosTitulo(), 332, "In\xED" "cio Vig. Multa"},
      {"título", RotulosTitulo(), 394, "Nosso N\xFAmero"},
      {"título", RotulosTitulo(), 446, "Previs\xE3o"},
      {"baixa", RotulosBaixa(), 38, "Vlr. L\xEDquido"},
      {"baixa", RotulosBaixa(), 270, "N\xFAmero"},
      {"lançamento", RotulosLancamento(), 86, "Conta Sa\xED" "da"},
      {"lançamento", RotulosLancamento(), 88, "Data Lan\xE7" "amento"},
      {"lançamento", RotulosLancamento(), 124, "Transa\xE7\xE3o"},
  };
  for (const auto& caso : casos) {
    const char* rotulo = RotuloEm(caso.rotulos, caso.deslocamento);
    // An assertion and not an expectation, since the next line cannot build a string from null.
    ASSERT_NE(rotulo, nullptr) << caso.registro << " " << caso.deslocamento;
    EXPECT_EQ(std::string(rotulo), std::string(caso.bytes)) << caso.registro << " " << caso.deslocamento;
  }
}

TEST(RotulosRegistros, RotulosEmOrdemDeDeslocamentoDentroDoRegistro)
{
  const struct {
    const char* registro;
    std::span<const RotuloCampo> rotulos;
    std::size_t tamanho;
  } casos[] = {
      {"título", RotulosTitulo(), sizeof(tagREG_RECPAGPS)},
      {"baixa", RotulosBaixa(), sizeof(tagREG_BAIXAPS)},
      {"lançamento", RotulosLancamento(), sizeof(tagREG_TESOURARIAPS)},
  };
  for (const auto& caso : casos) {
    std::size_t anterior = 0;
    for (std::size_t i = 0; i < caso.rotulos.size(); ++i) {
      const RotuloCampo& campo = caso.rotulos[i];
      EXPECT_LT(campo.deslocamento, caso.tamanho) << caso.registro << " " << campo.rotulo;
      // The first label has no predecessor, and comparing it with the initial 0 would wrongly
      // reject a field at offset 0. From the second on, strict growth also rules out two labels
      // for one offset.
      if (i > 0) {
        EXPECT_GT(campo.deslocamento, anterior) << caso.registro << " " << campo.rotulo;
      }
      anterior = campo.deslocamento;
      EXPECT_GT(std::strlen(campo.rotulo), 0u) << caso.registro << " " << campo.deslocamento;
    }
  }
}

}  // namespace
