/*
 * Works through the month's INSS in order: the salary already paid, the balance left under the
 * ceiling, then the amount to withhold. Each of these steps reads the result of the one before it,
 * so they can't be reordered, and each sets its tooltip together with its amount.
 */
#include "ui/classification/CalculoINSS.h"

#include <algorithm>

#include "framework/Arredondamento.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Formatacao.h"

namespace {

CampoCalculado Zero() { return {CY{}, DICA_ZERO}; }

}  // namespace

CalculoINSS CalculaINSS(const DadosINSS& dados, CY pagoNoMes)
{
  const CY zero{};
  CalculoINSS calculo;
  calculo.teto = {dados.teto, FormataValor(dados.teto)};

  calculo.pagoNoMes.valor = pagoNoMes;
  calculo.pagoNoMes.dica = FormataValor(pagoNoMes);
  // Both must be above zero, which also keeps a zero rate out of the division; 110 withheld at 11
  // gives 110 / 0.11 = 1000.
  if (dados.retidoNoMes > zero && dados.percentual > zero) {
    calculo.pagoNoMes.valor = ArredondaCurrency(dados.retidoNoMes / (dados.percentual / 100.0), 2);
    calculo.pagoNoMes.dica.Format("%s / (%s / 100)", TextoValor(dados.retidoNoMes).c_str(),
                                  TextoValor(dados.percentual).c_str());
  }
  // Can be zero or negative. With a ceiling of 3000 and 2500 paid elsewhere, 1000 is cut to 500;
  // with 3200 paid elsewhere it becomes zero.
  const CY livre = dados.teto - dados.outrasEmpresas;
  if (calculo.pagoNoMes.valor > livre) {
    if (livre > zero) {
      calculo.pagoNoMes.valor = livre;
      calculo.pagoNoMes.dica.Format("%s - %s", TextoValor(dados.teto).c_str(),
                                    TextoValor(dados.outrasEmpresas).c_str());
    } else {
      calculo.pagoNoMes = Zero();
    }
  }

  const CY saldo = dados.teto - (dados.outrasEmpresas + calculo.pagoNoMes.valor);
  calculo.saldo = Zero();
  if (saldo > zero) {
    calculo.saldo.valor = saldo;
    calculo.saldo.dica.Format("%s - (%s + %s)", TextoValor(dados.teto).c_str(),
                              TextoValor(dados.outrasEmpresas).c_str(),
                              TextoValor(calculo.pagoNoMes.valor).c_str());
  }

  calculo.valorReter = Zero();
  if (calculo.saldo.valor > zero) {
    // A balance of 1000 and a gross value of 800 at 11 give 88.
    const CY menor = std::min(calculo.saldo.valor, dados.valorBruto);
    calculo.valorReter.valor = ArredondaCurrency(menor * (dados.percentual / 100.0), 2);
    calculo.valorReter.dica.Format("%s * %s", TextoValor(menor).c_str(), TextoValor(dados.percentual).c_str());
  }
  return calculo;
}

std::string TextoValor(CY valor) { return static_cast<const char*>(FormataValor(valor)); }
