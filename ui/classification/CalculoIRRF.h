// The income tax (IRRF) withheld from a payment to a natural person in the
// month, from the progressive table, after the deductions for INSS,
// dependants, alimony and others; each step with its formula for the
// field's tooltip.
//
// The fields are updated in place, as the dialog shows them: where no
// bracket applies, "Total IRRF" and the value to withhold keep what they
// showed. The tax of a bracket is the base times rate / 100 rounded to
// cents (ArredondaCurrency) less the amount to deduct; the value to
// withhold is that less the IRRF already withheld in the month, shown only
// when it reaches the rule's minimum (else 0).
//
//   CamposIRRF campos;
//   campos.pensao = ...;
//   CalculaIRRF(dados, regraIR, campos);   // twice gives the same fields
//   campos.valorReter.valor
#pragma once

#include "mfc/CString.h"
#include "servers/interfaces/RegistrosRetencoes.h"
#include "ui/classification/CalculoINSS.h"
#include "ui/classification/FaixasIRRF.h"

struct DadosIRRF {
  CY totalPagoMes;       // paid to the payee by the company in the month
  CY servicoAtual;       // gross value of the invoice
  CY inssDeduzir;
  CY irrfRetidoMes;      // IRRF already withheld from the payee in the month
  int dependentes = 0;
  WORD data = 0;         // governing date of the income-tax rule's event
  TabelaIRRF tabela;
};

struct CamposIRRF {
  CampoCalculado totalPago;       // "Total pago pela empresa no mês"
  CampoCalculado servicoAtual;    // "Serviço atual"
  CampoCalculado totalCedente;    // "Total do cedente no mês"
  CampoCalculado inss;            // "INSS a deduzir"
  CampoCalculado dependentes;     // "Dependentes"
  CString numeroDependentes;      // the text beside it
  CY pensao{};                    // "Pensão alimentícia" (typed)
  CY outrasDeducoes{};            // "Outras deduções" (typed)
  CampoCalculado totalDeducoes;   // "Total Deduções"
  CampoCalculado base;            // "Base de cálculo IRRF"
  CampoCalculado totalIRRF;       // "Total IRRF"
  CampoCalculado irrfRetido;      // "IRRF retido pela empresa no mês"
  CampoCalculado valorReter;      // "Valor IR a reter neste pagamento"
};

// One computation. The per-dependant deduction of the bracket found with
// the base the fields showed before is written into `regraIR`.
void CalculaIRRF(const DadosIRRF& dados, REG_REGRA_RETENCAO& regraIR, CamposIRRF& campos);
