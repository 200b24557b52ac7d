/*
 * Picks up to two customers with settled receivables and builds for each an advance, its use on
 * two settlements and a partial reversal. The store is first read and closed again, then one
 * fixture writes the entries and uses, and a second one records the reversals once the first has
 * concluded. The Movimento list carries the entries from the first fixture to the second.
 */
#include "servers/demo/GeradorDemoConsultaAdiantamento.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

#include "servers/demo/BaixasClientesDemo.h"
#include "servers/demo/PessoasDemo.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureAdiantamentos.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/RegistrosPlano.h"
#include "servers/plano/ArmazemPlano.h"
#include "servers/store/Armazem.h"
#include "servers/store/ExigeGravacao.h"

namespace {

constexpr std::uint64_t SEMENTE_CONSULTA_ADIANTAMENTO = 0xAD7C0A5ULL;
constexpr std::size_t CLIENTES = 2;
// The number under which the demo's bank accounts file the cash account; both sides of the
// advances move it.
constexpr WORD CAIXA = 11;
constexpr LONGLONG CENTAVO = 100;  // in CY units
// The settlements an advance pays part of: between these days before today.
constexpr WORD DIAS_ANTES_MAIS_ANTIGA = 200;
constexpr WORD DIAS_ANTES_MAIS_RECENTE = 20;

// The customers' receivables settled in the window, by customer, in the
// store's order; only customers whose account the query's field takes.
std::map<LONG, std::vector<BaixaDoCliente>> BaixasDosClientes(const Armazem& armazem, const std::string& empresa)
{
  const ArmazemPlano plano(armazem.Db(), empresa);
  std::map<LONG, std::vector<BaixaDoCliente>> baixas =
      BaixasClientesDemo(armazem, empresa, DIAS_ANTES_MAIS_ANTIGA, DIAS_ANTES_MAIS_RECENTE);
  // Drops customers with fewer than two settlements, since the generator reads the first two
  // without checking, and those whose account is missing or lacks the customer flag.
  std::erase_if(baixas, [&](const auto& item) {
    const std::optional<_RegContaPS> conta = plano.LeConta(item.first);
    return item.second.size() < 2 || !conta || conta->flags[FLAG_CONTA_CLIENTE] != 'S';
  });
  return baixas;
}

// Builds both the advance and its reversal: the two differ in the cash side that is filled,
// contaEntrada when money comes in and contaSaida when it goes back.
tagREG_TESOURARIAPS Lancamento(LONG numero, WORD data, LONGLONG valor, LONG cliente, bool entrada)
{
  tagREG_TESOURARIAPS lancamento = NovoLancamento(numero, data, TRANSACAO_ADIANTAMENTO_CLIENTE, valor);
  lancamento.clienteFornecedor = cliente;
  lancamento.filial = 1;
  lancamento.filialSaida = 1;
  (entrada ? lancamento.contaEntrada : lancamento.contaSaida) = CAIXA;
  lancamento.dataDisponibilidade = data;
  lancamento.previsao = 'N';
  std::snprintf(lancamento.numeroDocumento, sizeof lancamento.numeroDocumento, "ADC %06ld", static_cast<long>(numero));
  return lancamento;
}

}  // namespace

void GeraConsultaAdiantamentoDemo(const std::string& caminho, std::string_view empresa, TamanhoDemo tamanho)
{
  if (tamanho != TamanhoDemo::Demo)
    return;
  // Filled inside the block below so that the reading store is closed before the fixtures open the
  // same path.
  std::map<LONG, std::vector<BaixaDoCliente>> baixas;
  {
    const Armazem armazem(caminho, ModoArmazem::Leitura);
    ExigeDemo(armazem.Aberto(), "to open");
    baixas = BaixasDosClientes(armazem, std::string(empresa));
  }
  std::vector<LONG> clientes;
  for (const auto& [cliente, lista] : baixas)
    clientes.push_back(cliente);
  std::mt19937_64 sorteio{SEMENTE_CONSULTA_ADIANTAMENTO};
  // The map yields the customers in ascending order, so the shuffle starts from the same list for
  // the same data. Sorting again after the cut makes the entry numbers follow the customer codes.
  std::shuffle(clientes.begin(), clientes.end(), sorteio);
  clientes.resize(std::min(clientes.size(), CLIENTES));
  std::sort(clientes.begin(), clientes.end());

  struct Movimento {
    tagREG_TESOURARIAPS adiantamento;
    std::vector<tagREG_ADIANTAMENTO_TESPS> usos;
    tagREG_TESOURARIAPS estorno;
  };
  std::vector<Movimento> movimentos;
  LONG numero = PRIMEIRO_LANCAMENTO_CONSULTA_ADIANTAMENTO_DEMO;
  {
    Fixture fixture(caminho, std::string(empresa));
    for (const LONG cliente : clientes) {
      const std::vector<BaixaDoCliente>& lista = baixas.at(cliente);
      Movimento movimento;
      LONGLONG usado = 0;
      // The advance pays 40% of the customer's first two settlements.
      for (std::size_t i = 0; i < 2; ++i) {
        tagREG_ADIANTAMENTO_TESPS uso{};
        // Dividing and multiplying by CENTAVO cuts the fraction of a cent: 40 % of 1,234.56 is
        // 4938240 CY units, kept as 4938200, or 493.82.
        uso.valor.int64 = lista[i].valor * 40 / 100 / CENTAVO * CENTAVO;
        uso.numero = lista[i].numeroBaixa;
        uso.mesAno = lista[i].mesAno;
        usado += uso.valor.int64;
        movimento.usos.push_back(uso);
      }
      const LONGLONG estornado = usado / 4 / CENTAVO * CENTAVO;
      // The advance exceeds uses plus reversal by a quarter, which leaves a fifth of it as
      // balance. With 1,000.00 used, 250.00 is given back, the advance is 1,562.50 and 312.50
      // remains.
      const LONGLONG valor = (usado + estornado) * 5 / 4 / CENTAVO * CENTAVO;
      // Fifteen days before the earlier settlement; the reversal ten days later still falls five
      // days before it.
      const WORD data = static_cast<WORD>(std::min(lista[0].data, lista[1].data) - 15);
      // Numbers run in pairs, advance then reversal: 920001 and 920002 for the first customer,
      // 920003 and 920004 for the second.
      movimento.adiantamento = Lancamento(numero++, data, valor, cliente, true);
      fixture.Lancamento(movimento.adiantamento, "Adiantamento do pedido de venda");
      movimento.estorno = Lancamento(numero++, static_cast<WORD>(data + 10), estornado, cliente, false);
      fixture.Lancamento(movimento.estorno, "Devolução de parte do adiantamento");
      for (const tagREG_ADIANTAMENTO_TESPS& uso : movimento.usos)
        fixture.BaixaAdiantamento(movimento.adiantamento, uso);
      movimentos.push_back(movimento);
    }
    ExigeDemo(fixture.Conclui(), "the customers' advances");
  }
  // Opened only after the first fixture has concluded and gone out of scope, because the reversals
  // refer to entries it wrote.
  FixtureAdiantamentos adiantamentos(caminho, std::string(empresa));
  for (const Movimento& movimento : movimentos)
    adiantamentos.EstornoAdiantamento(movimento.adiantamento, movimento.estorno, movimento.estorno.valor.int64);
  ExigeDemo(adiantamentos.Conclui(), "the reversals of the customers' advances");
}
