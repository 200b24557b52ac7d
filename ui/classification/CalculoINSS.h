// The INSS withheld from a payment to a natural person within the monthly
// ceiling of the contribution salary, step by step, each step with the
// formula shown in its field's tooltip.
//
// All amounts are CY. The salary already paid in the month is the INSS
// withheld divided by the rate, rounded to cents; the value to withhold is
// the lesser of the balance under the ceiling and the gross value times the
// rate, rounded to cents (ArredondaCurrency).
//
//   DadosINSS dados{teto, outrasEmpresas, retidoNoMes, percentual, bruto};
//   CalculoINSS calculo = CalculaINSS(dados, CY{});
//   calculo.valorReter.valor   // 88,00
//   calculo.saldo.dica         // "3.000,00 - (1.000,00 + 1.000,00)"
#pragma once

#include <string>

#include "com/OleAuto.h"
#include "mfc/CString.h"

// An amount shown in a field and the formula of its tooltip.
struct CampoCalculado {
  CY valor{};
  CString dica;
};

struct DadosINSS {
  CY teto;             // "Limite Máximo do Salário de Contribuição"
  CY outrasEmpresas;   // "Salário de Contribuição pago por outras Empresas"
  CY retidoNoMes;      // INSS already withheld from the payee in the month
  CY percentual;       // "Percentual de Retenção"
  CY valorBruto;       // gross value of the invoice
};

struct CalculoINSS {
  CampoCalculado teto;
  CampoCalculado pagoNoMes;   // "Salário de Contribuição pago no Mês"
  CampoCalculado saldo;       // "Saldo Salário de Contribuição para Retenção no Mês"
  CampoCalculado valorReter;  // "Valor INSS a reter neste Pagamento"
};

// `pagoNoMes` is what the field shows before (kept when nothing was
// withheld in the month or the rate is 0).
CalculoINSS CalculaINSS(const DadosINSS& dados, CY pagoNoMes);

// An amount as the fields and tooltips show it ("1.234,50").
std::string TextoValor(CY valor);

// The tooltip of an amount that is zero by rule.
inline const char* const DICA_ZERO = "0,00";
