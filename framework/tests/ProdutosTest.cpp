/*
 * Checks the product table in both directions: from a row to its code, name, number and year, and
 * from a code or number back to the row. A search that finds nothing gives -1, while a row outside
 * the table gives empty texts and zeros.
 */
#include "framework/Produtos.h"

#include <gtest/gtest.h>

namespace {

// The row numbers have gaps, so a product's row is not its position in this list. Searching by
// each code and number must lead back to the same row, which a duplicate in an earlier row would
// break.
TEST(Produtos, LinhasDaTabelaComCodigoNomeNumeroEAno) {
  const struct {
    int linha;
    const char* codigo;
    const char* nome;
    LONG numero;
    LONG ano;
  } casos[] = {
      {1, "PQ", "Sarvo Empresarial", 3, 1999},  {2, "YH", "Sarvo Contábil", 4, 1999},
      {3, "KZ", "Sarvo Estoque", 15, 1999},     {4, "ZR", "Sarvo Financeiro", 12, 1999},
      {5, "BQ", "Sarvo Comercial", 13, 1999},   {6, "UO", "JX Fiscal", 6, 1999},
      {7, "ZW", "Sarvo Compras", 14, 2000},     {9, "YK", "Sarvo Gerenciador", 11, 2002},
      {16, "JW", "Sarvo Folha", 9, 2002},       {20, "QZ", "Sarvo Produção", 24, 2008},
      {21, "VT", "Sarvo GED", 25, 2008},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.linha);
    EXPECT_EQ(GetCodigoProduto(caso.linha), caso.codigo);
    EXPECT_EQ(GetNomeProduto(caso.linha), caso.nome);
    EXPECT_EQ(GetNumeroProduto(caso.linha), caso.numero);
    EXPECT_EQ(GetAnoProduto(caso.linha), caso.ano);
    EXPECT_EQ(ProcuraProduto(caso.codigo), caso.linha);
    EXPECT_EQ(ProcuraNumeroProduto(caso.numero), caso.linha);
  }
}

TEST(Produtos, NomeAcentuadoEmBytesWindows1252) {
  // "Sarvo Contábil": á is the single byte 0xE1.
  const CString nome = GetNomeProduto(2);
  // In UTF-8 the á would take two bytes and the length would be 15.
  ASSERT_EQ(nome.GetLength(), 14);
  EXPECT_EQ(static_cast<unsigned char>(nome[10]), 0xE1);
}

TEST(Produtos, ProcuraCodigoSemDistinguirCaixa) {
  // The whole code has to match: neither "Z" nor "ZRX" finds ZR. A null code is accepted and finds
  // nothing.
  const struct {
    const char* codigo;
    int linha;
  } casos[] = {
      {"zr", 4}, {"Zr", 4}, {"pq", 1}, {"vT", 21}, {"XX", -1}, {"ZRX", -1}, {"Z", -1}, {nullptr, -1},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.codigo ? caso.codigo : "(null)");
    EXPECT_EQ(ProcuraProduto(caso.codigo), caso.linha);
  }
  EXPECT_EQ(ProcuraNumeroProduto(999), -1);
}

TEST(Produtos, LinhaForaDaTabelaNaoLeAlemDela) {
  // Rows 0, 22 and negative ones would read outside the table.
  for (const int linha : {0, 22, -1, 1000}) {
    SCOPED_TRACE(linha);
    EXPECT_TRUE(GetNomeProduto(linha).IsEmpty());
    EXPECT_TRUE(GetCodigoProduto(linha).IsEmpty());
    EXPECT_EQ(GetNumeroProduto(linha), 0);
    EXPECT_EQ(GetAnoProduto(linha), 0);
  }
}

}  // namespace
