#include "framework/Atraso.h"

#include "framework/Datas.h"
#include "framework/Juros.h"
#include "framework/UnidadesValor.h"

namespace {

constexpr int kDomingo = 1;
constexpr int kSabado = 7;
constexpr int kCasasDecimais = 2;

// A rate of the title in percent (its integer counts ten-thousandths).
CY Percentual(LONG inteiro)
{
  CY taxa{};
  InteiroParaCurrency('N', inteiro, &taxa);
  return taxa;
}

// The fine or discount: a fixed amount for the kind 'S', else a percentage
// of "Valor Título".
CY ValorOuPercentual(const tagREG_RECPAGPS& titulo, char tipo, LONG inteiro)
{
  if (tipo == 'S') {
    CY fixo{};
    InteiroParaCurrency('S', inteiro, &fixo);
    return fixo;
  }
  return CalculaValorPercentual(titulo.valorTitulo, Percentual(inteiro), kCasasDecimais);
}

}  // namespace

SHORT CalculaDiasAtraso(WORD vencimento, WORD pagamento)
{
  const int atraso = pagamento - vencimento;
  const int diaSemana = GetDiaSemana(vencimento, FALSE);
  // Paid on the first business day after a weekend due date.
  const bool fimDeSemanaSeguinte =
      (diaSemana == kSabado && (atraso == 1 || atraso == 2)) || (diaSemana == kDomingo && atraso == 1);
  return static_cast<SHORT>(fimDeSemanaSeguinte ? 0 : atraso);
}

CY CalculaJurosTitulo(WORD pagamento, const tagREG_RECPAGPS& titulo, char tipoJuros)
{
  if (titulo.vencimento == 0 || pagamento <= titulo.vencimento)
    return CY{};
  const SHORT dias = CalculaDiasAtraso(titulo.vencimento, pagamento);
  return CalculaJuros(titulo.valorTitulo, tipoJuros, Percentual(titulo.percJuros), static_cast<WORD>(dias),
                      titulo.periodoJuros, kCasasDecimais);
}

CY CalculaMultaTitulo(WORD pagamento, const tagREG_RECPAGPS& titulo)
{
  if (titulo.vencimento == 0 || pagamento < titulo.inicioVigMulta)
    return CY{};
  return ValorOuPercentual(titulo, titulo.tipoMulta, titulo.percMulta);
}

CY CalculaDescontoTitulo(WORD pagamento, const tagREG_RECPAGPS& titulo)
{
  if (titulo.vencimento == 0 || pagamento > titulo.validadeDesconto)
    return CY{};
  return ValorOuPercentual(titulo, titulo.tipoDesconto, titulo.percDescCondicional);
}
