/*
 * Turns the data object's raw lines, where an entry between two accounts may come as two copies,
 * into movements that each stand for one account. A single pass looks one line ahead to join the
 * copies and give both their dates back. ValorNoLado and MovimentoNoPeriodo then rely on the side
 * and the cleared-date mark set by that pass.
 */
#include "reportserver/treasury/MovimentosPorLado.h"

#include "reportserver/treasury/FiltroLancamentosTesouraria.h"

namespace {

bool DoisLados(const tagREG_TESOURARIAPS& lancamento)
{
  return lancamento.contaEntrada != 0 && lancamento.contaSaida != 0;
}

// The two copies of one entry, side 1 first.
bool MesmoLancamento(const tagREG_TESOURARIAPS& lado1, const tagREG_TESOURARIAPS& lado2)
{
  const CY valor1 = lado1.valor, valor2 = lado2.valor;  // copies: fields of a packed record
  // Only a line whose entry date is cleared can be the second copy, so two dated lines with equal
  // accounts and value stay apart.
  return DoisLados(lado2) && lado2.dataLancamento == 0 && lado1.numero == lado2.numero &&
         lado1.contaEntrada == lado2.contaEntrada && lado1.contaSaida == lado2.contaSaida &&
         valor1.int64 == valor2.int64;
}

}  // namespace

std::vector<MovimentoConta> SeparaMovimentosPorLado(const std::vector<tagREG_TESOURARIAPS>& linhas)
{
  std::vector<MovimentoConta> movimentos;
  movimentos.reserve(linhas.size());
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    MovimentoConta movimento{linhas[i]};
    tagREG_TESOURARIAPS& lancamento = movimento.lancamento;
    // An entry with neither account ends up on the Saida side with account 0.
    if (!DoisLados(lancamento)) {
      movimento.lado = lancamento.contaEntrada != 0 ? LadoMovimento::Entrada : LadoMovimento::Saida;
      movimento.conta = lancamento.contaEntrada != 0 ? lancamento.contaEntrada : lancamento.contaSaida;
      movimentos.push_back(movimento);
      continue;
    }
    if (lancamento.dataLancamento == 0) {  // a debited side whose credited side is not listed
      movimento.lado = LadoMovimento::Saida;
      movimento.conta = lancamento.contaSaida;
      movimento.dataApagada = 'E';
      movimentos.push_back(movimento);
      continue;
    }
    movimento.lado = LadoMovimento::Entrada;
    movimento.conta = lancamento.contaEntrada;
    movimento.dataApagada = 'V';
    if (i + 1 < linhas.size() && MesmoLancamento(lancamento, linhas[i + 1])) {
      MovimentoConta saida{linhas[i + 1]};
      saida.lado = LadoMovimento::Saida;
      saida.conta = lancamento.contaSaida;
      saida.lancamento.dataLancamento = lancamento.dataLancamento;
      // lancamento refers into movimento, so this must come before the push_back that copies it.
      lancamento.dataVencimento = saida.lancamento.dataVencimento;
      movimento.dataApagada = 0;
      movimentos.push_back(movimento);
      movimentos.push_back(saida);
      // Steps over the copy just used, which would otherwise be listed again as a lone debited
      // side.
      ++i;
      continue;
    }
    movimentos.push_back(movimento);
  }
  return movimentos;
}

CY ValorNoLado(const MovimentoConta& movimento)
{
  const CY valor = movimento.lancamento.valor;
  return movimento.lado == LadoMovimento::Entrada ? valor : CY{.int64 = -valor.int64};
}

bool MovimentoNoPeriodo(const MovimentoConta& movimento, BYTE tipoPeriodo, WORD inicio, WORD fim)
{
  // The test against 0 keeps a tipoPeriodo of 0 from passing every line without a cleared date.
  if (movimento.dataApagada != 0 && movimento.dataApagada == tipoPeriodo)
    return true;
  return DentroDoPeriodo(movimento.lancamento, tipoPeriodo, inicio, fim);
}
