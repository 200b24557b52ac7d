/*
 * Picks up to three suppliers that have an untouched payable and gives them advances, in three
 * steps over the same store. TitulosAbertos reads the titles through a read-only store that is
 * gone when it returns; a Fixture then writes the advances and payments, and a
 * FixtureAdiantamentos records how much of each free advance its payment used. Entry numbers and
 * random draws run on across the suppliers, so an extra one shifts those that follow.
 */
#include "servers/demo/GeradorDemoAdiantamentos.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>

#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureAdiantamentos.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/AdiantamentosAbertos.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/recpag/PosicaoFinanceira.h"
#include "servers/store/Armazem.h"
#include "servers/store/ExigeGravacao.h"

namespace {

constexpr std::uint64_t SEMENTE_ADIANTAMENTOS = 0xAD1A27;
constexpr std::size_t FORNECEDORES = 3;
constexpr BYTE PAGAMENTO = 5;
constexpr WORD CAIXA = 11;
constexpr LONGLONG CENTAVO = 100;

// An open payable of a supplier, the one the first advance is tied to.
struct TituloAberto {
  LONG fornecedor;
  REG_PONTEIRO_PS chave;
};

// Keeps the selection order and takes the first title of each supplier that has nothing settled
// and falls due today or later. A supplier enters the set only after its title passes those tests,
// so a settled title does not use up its turn.
std::vector<TituloAberto> TitulosAbertos(const std::string& caminho, std::string_view empresa)
{
  const Armazem armazem(caminho, ModoArmazem::Leitura);
  ExigeDemo(armazem.Aberto(), "to open");
  const ArmazemRecPag dados(armazem.Db(), std::string(empresa));
  CriteriosTitulos criterios;
  criterios.tipo = 'P';
  std::vector<TituloAberto> abertos;
  std::set<LONG> vistos;
  for (const REG_PONTEIRO_PS& chave : dados.SelecionaTitulos(criterios)) {
    const std::optional<tagREG_RECPAGPS> titulo = dados.LeTitulo(chave.mesAno, chave.numero);
    if (!titulo || titulo->valorBaixado.int64 != 0 || titulo->vencimento < HojeDemo())
      continue;
    const LONG fornecedor = titulo->clienteFornecedor;
    if (fornecedor == 0 || !vistos.insert(fornecedor).second)
      continue;
    abertos.push_back({fornecedor, chave});
    if (abertos.size() == FORNECEDORES)
      break;
  }
  return abertos;
}

class Sorteio {
 public:
  // Draws whole cents, both ends included, and scales them to the ten-thousandths that the int64
  // of a money field holds: 400 reais is 40000 cents, stored as 4000000.
  LONGLONG Valor(LONGLONG minimoReais, LONGLONG maximoReais)
  {
    return std::uniform_int_distribution<LONGLONG>(minimoReais * 100, maximoReais * 100)(gerador_) * CENTAVO;
  }
  WORD Dias(WORD minimo, WORD maximo) { return static_cast<WORD>(std::uniform_int_distribution<int>(minimo, maximo)(gerador_)); }

 private:
  std::mt19937_64 gerador_{SEMENTE_ADIANTAMENTOS};
};

tagREG_TESOURARIAPS Lancamento(LONG numero, WORD data, BYTE transacao, LONGLONG valor, LONG fornecedor, WORD filial)
{
  tagREG_TESOURARIAPS lancamento = NovoLancamento(numero, data, transacao, valor);
  lancamento.clienteFornecedor = fornecedor;
  lancamento.filial = filial;
  lancamento.filialSaida = filial;
  lancamento.contaSaida = CAIXA;
  lancamento.dataDisponibilidade = data;
  lancamento.previsao = 'N';
  std::snprintf(lancamento.numeroDocumento, sizeof lancamento.numeroDocumento, "ADT %06ld", static_cast<long>(numero));
  return lancamento;
}

}  // namespace

void GeraAdiantamentosDemo(const std::string& caminho, std::string_view empresa, TamanhoDemo tamanho, WORD filiais)
{
  if (tamanho != TamanhoDemo::Demo)
    return;
  const std::vector<TituloAberto> abertos = TitulosAbertos(caminho, empresa);
  Sorteio sorteio;
  LONG numero = PRIMEIRO_LANCAMENTO_ADIANTAMENTOS_DEMO;
  struct Uso {
    tagREG_TESOURARIAPS adiantamento;
    tagREG_TESOURARIAPS pagamento;
  };
  std::vector<Uso> usos;
  {
    // The block ends this fixture before the second one opens the store, and the advances and
    // payments are already concluded when their uses are recorded.
    Fixture fixture(caminho, std::string(empresa));
    for (const TituloAberto& aberto : abertos) {
      // Every date stays before today: at least 20 days back, plus at most 10 for the free advance
      // and 5 for its payment, leaves 5; the 15 days of the third branch end there too.
      const WORD dia = static_cast<WORD>(HojeDemo() - sorteio.Dias(20, 60));
      tagREG_TESOURARIAPS vinculado =
          Lancamento(numero++, dia, TRANSACAO_ADIANTAMENTO_TESOURARIA, sorteio.Valor(400, 1500), aberto.fornecedor, 1);
      vinculado.codigoMensalTitulo = CodigoMensalDe(aberto.chave.mesAno, aberto.chave.numero);
      fixture.Lancamento(vinculado, "Adiantamento do pedido de compra");
      // A company with a single branch gets its free advance there, as min(2, 1) is 1.
      const WORD filialLivre = std::min<WORD>(2, filiais);
      const tagREG_TESOURARIAPS livre = Lancamento(numero++, static_cast<WORD>(dia + sorteio.Dias(1, 10)),
                                                   TRANSACAO_ADIANTAMENTO_TESOURARIA, sorteio.Valor(300, 1200),
                                                   aberto.fornecedor, filialLivre);
      fixture.Lancamento(livre, "Adiantamento de frete");
      // Part of the free advance went into a payment to the supplier.
      const tagREG_TESOURARIAPS pagamento = Lancamento(numero++, static_cast<WORD>(livre.dataLancamento + sorteio.Dias(1, 5)),
                                                       PAGAMENTO, livre.valor.int64 / 2 / CENTAVO * CENTAVO,
                                                       aberto.fornecedor, filialLivre);
      fixture.Lancamento(pagamento, "Pagamento com parte do adiantamento");
      usos.push_back({livre, pagamento});
      if (filiais >= 3) {
        fixture.Lancamento(Lancamento(numero++, static_cast<WORD>(dia + sorteio.Dias(1, 15)),
                                      TRANSACAO_ADIANTAMENTO_TESOURARIA, sorteio.Valor(200, 900), aberto.fornecedor, 3),
                           "Adiantamento da filial");
      }
    }
    ExigeDemo(fixture.Conclui(), "the advances");
  }
  FixtureAdiantamentos adiantamentos(caminho, std::string(empresa));
  for (const Uso& uso : usos)
    adiantamentos.UsoAdiantamento(uso.adiantamento, uso.pagamento, uso.pagamento.valor.int64);
  ExigeDemo(adiantamentos.Conclui(), "the uses of the advances");
}
