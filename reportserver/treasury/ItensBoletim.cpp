/*
 * Prepares the data of a treasury bulletin: it turns account movements into sorted items, tests
 * entries by reconciliation status and parses the text list of accounts. Items refer back to their
 * movements by position, so the movement list must keep its order while the items are in use.
 */
#include "reportserver/treasury/ItensBoletim.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>

std::vector<ItemBoletim> MontaItensBoletim(const std::vector<MovimentoConta>& movimentos, const std::set<WORD>& contas)
{
  std::vector<ItemBoletim> itens;
  for (std::size_t i = 0; i < movimentos.size(); ++i) {
    const MovimentoConta& movimento = movimentos[i];
    if (!contas.contains(movimento.conta))
      continue;
    const tagREG_TESOURARIAPS& lancamento = movimento.lancamento;
    const bool entrada = movimento.lado == LadoMovimento::Entrada;
    // The item holds the opposite account: a movement entering account 12 from account 5 is listed
    // under 12 with 5 beside it.
    itens.push_back(ItemBoletim{movimento.conta, lancamento.dataLancamento,
                                entrada ? lancamento.contaSaida : lancamento.contaEntrada,
                                entrada ? LADO_ENTRADA : LADO_SAIDA, static_cast<LONG>(i)});
  }
  std::ranges::sort(itens, [](const ItemBoletim& a, const ItemBoletim& b) {
    // The original position breaks ties, so movements of one account and day keep their incoming
    // order.
    return std::tie(a.conta, a.data, a.indice) < std::tie(b.conta, b.data, b.indice);
  });
  return itens;
}

bool LancamentoConciliado(const tagREG_TESOURARIAPS& lancamento)
{
  // A side counts only when it has an account, and one reconciled side is enough for a transfer.
  return (lancamento.contaEntrada != 0 && lancamento.conciliacaoEntrada >= 1) ||
         (lancamento.contaSaida != 0 && lancamento.conciliacaoSaida >= 1);
}

bool SituacaoAceita(const tagREG_TESOURARIAPS& lancamento, BYTE situacao)
{
  switch (situacao) {
    case 1: return LancamentoConciliado(lancamento);
    case 2: return !LancamentoConciliado(lancamento);
    default: return true;
  }
}

std::vector<LONG> ContasDaLista(const char* texto)
{
  std::vector<LONG> contas;
  if (texto == nullptr || *texto == '\n')
    return contas;
  std::string_view resto(texto);
  // A newline must close each number: "12\n5\n" gives 12 and 5. An empty line between numbers
  // gives 0.
  for (std::size_t fim = resto.find('\n'); fim != std::string_view::npos; fim = resto.find('\n')) {
    // The copy gives atol the terminator that a piece of a string_view lacks.
    contas.push_back(std::atol(std::string(resto.substr(0, fim)).c_str()));
    resto.remove_prefix(fim + 1);
  }
  return contas;
}
