// The commission entry of a receivable title, as the receivables/payables
// server delivers it in the title's 572-byte layout: the representative in
// the customer/supplier field, the commission value in the title value,
// the deduction in the settled amount, and among the unnamed bytes the
// stored percentage, a flag and the kind.
//
//   tagREG_RECPAGPS comissao{};
//   PoeCampo<char>(&comissao, COMISSAO_TIPO, COMISSAO_RECEBIMENTO);
#pragma once

#include <cstddef>

// Kinds of a commission entry: earned on invoicing, on receipt.
inline constexpr char COMISSAO_FATURAMENTO = 'F';
inline constexpr char COMISSAO_RECEBIMENTO = 'R';

inline constexpr std::size_t COMISSAO_PERCENTUAL = 278;  // LONG, ten-thousandths; 0 when none is stored
inline constexpr std::size_t COMISSAO_MARCA = 446;       // 'S' / 'N'
inline constexpr std::size_t COMISSAO_TIPO = 452;        // COMISSAO_FATURAMENTO / COMISSAO_RECEBIMENTO
