/*
 * Holds the fixed product table and answers lookups in both directions: from a row to its fields,
 * and from a code or number to its row. Access goes through Linha, so a row outside the table
 * yields blank fields, and the -1 of a failed search can be passed straight to the getters.
 */
#include "framework/Produtos.h"

#include <array>
#include <strings.h>

namespace {

struct Produto {
  const char* codigo;
  const char* nome;
  LONG numero;
  LONG ano;
};

// Rows 8, 10-15 and 17-19 belong to products this system never uses.
constexpr std::array<Produto, QUANTIDADE_PRODUTOS> kProdutos{{
    {"PQ", "Sarvo Empresarial", 3, 1999},
    {"YH", "Sarvo Contábil", 4, 1999},
    {"KZ", "Sarvo Estoque", 15, 1999},
    {"ZR", "Sarvo Financeiro", 12, 1999},
    {"BQ", "Sarvo Comercial", 13, 1999},
    {"UO", "JX Fiscal", 6, 1999},
    {"ZW", "Sarvo Compras", 14, 2000},
    {"", "", 0, 0},
    {"YK", "Sarvo Gerenciador", 11, 2002},
    {"", "", 0, 0},
    {"", "", 0, 0},
    {"", "", 0, 0},
    {"", "", 0, 0},
    {"", "", 0, 0},
    {"", "", 0, 0},
    {"JW", "Sarvo Folha", 9, 2002},
    {"", "", 0, 0},
    {"", "", 0, 0},
    {"", "", 0, 0},
    {"QZ", "Sarvo Produção", 24, 2008},
    {"VT", "Sarvo GED", 25, 2008},
}};

constexpr Produto kNenhum{"", "", 0, 0};

const Produto& Linha(int linha) {
  if (linha < 1 || linha > QUANTIDADE_PRODUTOS) return kNenhum;
  // Rows count from 1 and the array from 0: row 4 reads index 3, "ZR".
  return kProdutos[static_cast<std::size_t>(linha - 1)];
}

}  // namespace

CString GetNomeProduto(int linha) { return CString(Linha(linha).nome); }

CString GetCodigoProduto(int linha) { return CString(Linha(linha).codigo); }

LONG GetNumeroProduto(int linha) { return Linha(linha).numero; }

LONG GetAnoProduto(int linha) { return Linha(linha).ano; }

int ProcuraProduto(const char* codigo) {
  if (codigo == nullptr) return -1;
  for (int linha = 1; linha <= QUANTIDADE_PRODUTOS; ++linha) {
    // The unused rows have an empty code, so an empty `codigo` gives 8, the first of them, and not
    // -1.
    if (strcasecmp(Linha(linha).codigo, codigo) == 0) return linha;
  }
  return -1;
}

int ProcuraNumeroProduto(LONG numero) {
  for (int linha = 1; linha <= QUANTIDADE_PRODUTOS; ++linha) {
    if (Linha(linha).numero == numero) return linha;
  }
  return -1;
}
