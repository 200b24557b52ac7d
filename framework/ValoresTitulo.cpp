#include "framework/ValoresTitulo.h"

#include "framework/CurrencyOperadores.h"

namespace {

// Every amount a net value reads, whatever record holds it.
struct ParcelasLiquido {
  CY base;
  CY baseSubstituta;
  CY somadas[5];
  CY subtraidas[9];
  CY despesaCobranca;
};

// The records name their amounts alike; the value block lacks the last
// three, which count as 0 there. The packed amounts are read as copies.
template <class Registro>
ParcelasLiquido Parcelas(const Registro& r, CY base, CY baseSubstituta)
{
  CY taxaAdministrativa{};
  CY valorOutros1{};
  CY valorOutros2{};
  if constexpr (requires { r.taxaAdministrativa; }) {
    taxaAdministrativa = CY(r.taxaAdministrativa);
    valorOutros1 = CY(r.valorOutros1);
    valorOutros2 = CY(r.valorOutros2);
  }
  return ParcelasLiquido{
      base,
      baseSubstituta,
      {r.multa, r.juros, r.variacaoMonetaria, r.variacaoCambial, valorOutros1},
      {r.desconto, r.devolucoes, r.abatimentos, r.adiantamento, r.comissao, r.inadimplencia, r.retencoes,
       taxaAdministrativa, valorOutros2},
      r.despesaCobranca,
  };
}

CY ValorLiquido(const ParcelasLiquido& p, char tipo)
{
  CY liquido = p.baseSubstituta.int64 > 0 ? p.baseSubstituta : p.base;
  for (const CY& valor : p.somadas)
    liquido += valor;
  for (const CY& valor : p.subtraidas)
    liquido -= valor;
  if (tipo == 'P')
    liquido += p.despesaCobranca;
  else
    liquido -= p.despesaCobranca;
  return liquido;
}

}  // namespace

CY CalculaValorLiquidoBaixa(const tagREG_BAIXAPS& baixa, char tipo)
{
  return ValorLiquido(Parcelas(baixa, baixa.valorPrincipal, baixa.valorBaseSubstituto), tipo);
}

CY CalculaValorLiquidoValores(const PAR_BASE_BAIXA& base, const REG_VALORES_BAIXA& valores, char tipo)
{
  return ValorLiquido(Parcelas(valores, base.valorPrincipal, base.valorBaseSubstituto), tipo);
}

CY CalculaValorLiquidoTitulo(const tagREG_RECPAGPS& titulo)
{
  return ValorLiquido(Parcelas(titulo, titulo.valorBaixado, titulo.valorBaseSubstituto), titulo.tipo);
}

CY DiferencaValoresTitulo(const tagREG_RECPAGPS& titulo)
{
  // Copies: the record's amounts sit at 2-byte boundaries.
  const CY cobranca = titulo.valorCobranca;
  const CY valor = titulo.valorTitulo;
  return cobranca.int64 > 0 ? cobranca - valor : CY{};
}
