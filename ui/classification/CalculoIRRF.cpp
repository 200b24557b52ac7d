/*
 * Fills the fields in dependency order: amounts paid, deductions, taxable base, tax, then the
 * amount to withhold. The fields are input as well as output: alimony, other deductions and the
 * previous base are read from them before the new base is stored. The bracket is looked up twice,
 * first for the deduction per dependant and then, with the new base, for the tax.
 */
#include "ui/classification/CalculoIRRF.h"

#include "framework/Arredondamento.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Formatacao.h"

namespace {

CampoCalculado Mostrado(CY valor) { return {valor, FormataValor(valor)}; }

// The bracket's rate as a factor (27,5 % is 0,275).
CY FatorDaFaixa(const REG_FAIXA_IRRF& faixa)
{
  const CY aliquota = faixa.aliquota;
  // A CY keeps four decimals, so a rate with up to two decimals survives the division exactly.
  return aliquota / 100.0;
}

// The base times the bracket's rate, rounded to cents, less its amount to deduct.
CY ImpostoDaFaixa(const REG_FAIXA_IRRF& faixa, CY base)
{
  const CY parcela = faixa.parcelaDeduzir;
  // Rounding comes before the subtraction: 3000 at 15 with 370 to deduct gives 450 - 370 = 80.
  return ArredondaCurrency(base * FatorDaFaixa(faixa), 2) - parcela;
}

}  // namespace

void CalculaIRRF(const DadosIRRF& dados, REG_REGRA_RETENCAO& regraIR, CamposIRRF& campos)
{
  const CY zero{};
  campos.totalPago = Mostrado(dados.totalPagoMes);
  campos.servicoAtual = Mostrado(dados.servicoAtual);
  campos.inss = Mostrado(dados.inssDeduzir);

  const CY totalMes = dados.totalPagoMes + dados.servicoAtual;
  campos.totalCedente.valor = totalMes;
  campos.totalCedente.dica.Format("%s + %s", TextoValor(dados.totalPagoMes).c_str(), TextoValor(dados.servicoAtual).c_str());

  // This must run before the base is overwritten below. With no bracket found, regraIR keeps the
  // deduction it came with, and that one is used.
  if (const auto* faixa = BuscaFaixa(dados.tabela, campos.base.valor, dados.data))
    regraIR.deducaoDependente = faixa->deducaoDependente;
  const CY porDependente = regraIR.deducaoDependente;
  campos.dependentes.valor = porDependente * static_cast<double>(dados.dependentes);
  campos.dependentes.dica.Format("%s * %i", TextoValor(porDependente).c_str(), dados.dependentes);
  campos.numeroDependentes.Format("%i", dados.dependentes);

  campos.totalDeducoes.valor = dados.inssDeduzir + campos.dependentes.valor + campos.pensao + campos.outrasDeducoes;
  campos.totalDeducoes.dica.Format("%s + %s + %s + %s", TextoValor(dados.inssDeduzir).c_str(),
                                   TextoValor(campos.dependentes.valor).c_str(), TextoValor(campos.pensao).c_str(),
                                   TextoValor(campos.outrasDeducoes).c_str());

  const CY diferenca = totalMes - campos.totalDeducoes.valor;
  // Deductions equal to or above the month's total leave a base of zero, and the lookup below
  // still runs with it.
  campos.base = {CY{}, DICA_ZERO};
  if (diferenca > zero) {
    campos.base.valor = diferenca;
    campos.base.dica.Format("%s - %s", TextoValor(totalMes).c_str(), TextoValor(campos.totalDeducoes.valor).c_str());
  }
  const CY base = campos.base.valor;

  const REG_FAIXA_IRRF* const faixa = BuscaFaixa(dados.tabela, base, dados.data);
  if (faixa != nullptr) {
    const CY fator = FatorDaFaixa(*faixa);
    campos.totalIRRF.valor = ImpostoDaFaixa(*faixa, base);
    campos.totalIRRF.dica.Format("(%s * %s) - %s", TextoValor(base).c_str(), TextoValor(fator).c_str(),
                                 TextoValor(faixa->parcelaDeduzir).c_str());
  }

  campos.irrfRetido = {dados.irrfRetidoMes, CString()};
  campos.irrfRetido.dica.Format("%s", TextoValor(dados.irrfRetidoMes).c_str());

  if (faixa != nullptr) {
    const CY valor = ImpostoDaFaixa(*faixa, base) - dados.irrfRetidoMes;
    const CY minimo = regraIR.valorMinimo;
    // A result equal to the minimum is kept. Tax of 80 with 30 already withheld gives 50; with 75
    // withheld it gives 5, which a minimum of 10 turns into zero.
    if (valor >= minimo) {
      campos.valorReter.valor = valor;
      campos.valorReter.dica.Format("(%s * %s) - %s - %s", TextoValor(base).c_str(),
                                    TextoValor(FatorDaFaixa(*faixa)).c_str(),
                                    TextoValor(faixa->parcelaDeduzir).c_str(), TextoValor(dados.irrfRetidoMes).c_str());
    } else {
      campos.valorReter = {CY{}, DICA_ZERO};
    }
  }
}
