// The net total withheld now from an invoice, which the origin page
// subtracts from the invoice's gross value: the charges not accounted at
// settlement, the withholdings due now under the company's rules (path A
// for public bodies and suppliers marked to withhold, path B otherwise) and
// the block's amounts not accounted at settlement (never ICMS nor IPI).
//
// A withholding counts once at most, however many rules match it.
//
//   EntradaTotalRetido entrada{descontos, retencoes, bloco, regras, processo, publica, flag, valorTitulo};
//   TotalRetido total = CalculaTotalRetido(entrada);
//   if (total.avisaFlagRetencao) ...   // message 2260
#pragma once

#include <span>

#include "data/RegistrosNotaFiscal.h"
#include "ui/classification/RegrasEncargos.h"

struct EntradaTotalRetido {
  std::span<const REG_ZR_DESCONTO> descontos;
  std::span<const REG_ZR_RETENCAO> retencoes;
  const REG_ZR_ENCARGOS* bloco = nullptr;
  RegrasLancamentoConst regras;
  WORD processo = 0;
  bool empresaPublica = false;
  char flagRetencaoFornecedor = 0;   // 'S', another letter, or 0 when never set
  CY valorTitulo{};
};

struct TotalRetido {
  CY total{};
  bool avisaFlagRetencao = false;     // the supplier's flag is not set: message 2260
  bool avisaTituloSemValor = false;   // a dispensation was judged on a title of value 0: message 2026
};

TotalRetido CalculaTotalRetido(const EntradaTotalRetido& entrada);
// True when the withholdings follow path A.
bool SegueCaminhoA(bool empresaPublica, char flagRetencaoFornecedor, WORD processo);
