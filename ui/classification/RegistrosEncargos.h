// What the origin page hands the charges dialog for one invoice and reads
// back: the invoice's values (REG_ZR_VALORES_NOTA: the natural person's
// income-tax amounts, the invoice, the block of other withholdings and the
// charge and withholding rows, whose arrays the record owns) and the
// context they are judged in (REG_ZR_DADOS_ENCARGOS: process kind, flags,
// gross value, supplier, title, labels of the two free amounts, company).
//
//   REG_ZR_VALORES_NOTA valores;
//   valores.nQuantidadeRetencoes = 1;
//   valores.retencoes = std::make_unique<REG_ZR_RETENCAO[]>(1);
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "data/RegistrosNotaFiscal.h"
#include "servers/interfaces/QVCFRT.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "ui/classification/RegrasEncargos.h"

// The seven amounts of a natural person's income-tax computation, in order:
// total paid in the month, INSS to deduct, dependants, alimony, other
// deductions, total income tax, income tax to withhold now.
constexpr int QUANTIDADE_VALORES_IR = 7;

struct REG_ZR_VALORES_NOTA {
  WORD nNota = 0;   // 0 while no charges were stored for the invoice
  WORD nQuantidadeDescontos = 0;
  WORD nQuantidadeRetencoes = 0;
  CY valoresIR[QUANTIDADE_VALORES_IR]{};
  REG_ZR_NOTA_FISCAL regNota{};
  REG_ZR_ENCARGOS regEncargos{};
  std::unique_ptr<REG_ZR_DESCONTO[]> descontos;
  std::unique_ptr<REG_ZR_RETENCAO[]> retencoes;
};

struct REG_ZR_DADOS_ENCARGOS {
  WORD nProcesso = 0;
  LONG bValorTitulo = 0;   // set by the dialog: the title carries an amount at 212
  LONG bDesbloqueado = 0;  // set by the dialog: the title is not locked
  LONG bContabiliza = 0;   // the origin page accounts at settlement
  LONG bEmpresaPublica = 0;
  CY cyValorBruto{};
  QVCFRT regCFRT{};
  tagREG_RECPAGPS regTitulo{};
  char szOutros1[12]{};    // labels of the two free amounts
  char szOutros2[12]{};
  char szEmpresa[24]{};    // context of error reports
};

// The two flags the dialog sets from the title.
bool TituloTemValor(const tagREG_RECPAGPS& titulo);
bool TituloDesbloqueado(const tagREG_RECPAGPS& titulo, WORD processo);

// The key of a new row: one above the highest key of the rows, 1 for none.
template <class Registro>
LONG ProximaChave(const std::vector<Registro>& linhas)
{
  LONG maior = 0;
  for (const Registro& linha : linhas) maior = std::max(maior, LONG{linha.nSequencia});
  return maior + 1;
}
