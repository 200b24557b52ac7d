// The table of the suite's products: 21 rows addressed by a 1-based row
// number, each with a two-letter code (prefix of file names and message
// files), the product name (its registry subkey), a product number and a year.
//
// A row outside 1 to 21 gives an empty text or 0.
//
//   int linha = ProcuraProduto("zr");            // 4
//   CString nome = GetNomeProduto(linha);         // "Sarvo Financeiro"
#pragma once

#include "mfc/CString.h"
#include "win32/WinTypes.h"

constexpr int QUANTIDADE_PRODUTOS = 21;

// Rows the system names.
constexpr int LINHA_PRODUTO_EMPRESARIAL = 1;  // PQ, the base product
constexpr int LINHA_PRODUTO_FINANCEIRO = 4;   // ZR, this module

CString GetNomeProduto(int linha);
CString GetCodigoProduto(int linha);
LONG GetNumeroProduto(int linha);
LONG GetAnoProduto(int linha);

// Row of the first product whose code equals `codigo` without regard to
// case; -1 when none does (or `codigo` is null).
int ProcuraProduto(const char* codigo);
// Row of the first product with that number; -1 when none has it.
int ProcuraNumeroProduto(LONG numero);
