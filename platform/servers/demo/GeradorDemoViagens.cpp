/*
 * Fills the company's books with invented business trips. GeraViagensDemo stores the histories and
 * the accounts first, each in its own transaction, then has Viagens write the trips month by
 * month. For each trip Adiantamento writes the advance, its payment, any refuelling and the
 * expenses, and then an entry for the difference if there is one. Lancamento numbers and fills an
 * entry, and Grava stores it with its accounting lines. The random stream, trip key, entry number
 * and odometers run on from trip to trip, so the order of calls affects the values written.
 */
#include "servers/demo/GeradorDemoViagens.h"

#include <algorithm>
#include <array>
#include <random>
#include <stdexcept>
#include <vector>

#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/fixtures/FixtureMestres.h"
#include "servers/fixtures/FixtureViagens.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/RegistrosPlano.h"
#include "servers/store/TextoCampo.h"

namespace {

constexpr std::uint64_t SEMENTE_VIAGENS = 0x5A6E7C2026ULL;
constexpr WORD ULTIMO_ANO = 2026;
constexpr WORD ULTIMO_MES = 11;
constexpr LONGLONG CENTAVO = 100;  // CY units
// The counter starts here and is raised before use, so the first entry is 90000001.
constexpr LONG PRIMEIRO_LANCAMENTO = 90000000;  // above the demo's other entries

constexpr WORD CAIXA = 11;
constexpr WORD BANCO = 12;
constexpr BYTE DINHEIRO = 11;
constexpr BYTE TRANSFERENCIA = 12;
constexpr BYTE RECEBIMENTO = 4;
constexpr BYTE PAGAMENTO = 5;

// Account numbers that must match the rows of CONTAS.
enum ContaViagem : WORD { COMBUSTIVEL = 65, HOSPEDAGEM = 66, ALIMENTACAO = 67, PEDAGIO = 68 };
enum HistoricoViagem : WORD { ADIANTAMENTO = 21, DESPESAS = 22, DEVOLUCAO = 23, COMPLEMENTO = 24 };
enum TipoViagem : BYTE { PAGO = 1, COMPLEMENTAR = 2, GASTOS = 3, DEVOLVIDO = 4 };

struct ContaDemo {
  LONG numero;
  const char* classificacao;
  const char* nome;
  BYTE tipo;
};
// The travellers' accounts must keep consecutive numbers from PRIMEIRO_VIAJANTE, because
// Adiantamento picks one by adding 0 to 3.
constexpr std::array<ContaDemo, 10> CONTAS{{
    {70, "1.1.05", "Adiantamentos a Viajantes", CONTA_SINTETICA},
    {71, "1.1.05.01", "Rodrigo Almeida Souza", CONTA_ANALITICA},
    {72, "1.1.05.02", "Fernanda Costa Lima", CONTA_ANALITICA},
    {73, "1.1.05.03", "Marcelo Tavares Rocha", CONTA_ANALITICA},
    {74, "1.1.05.04", "Juliana Pires Moreira", CONTA_ANALITICA},
    {64, "4.5", "Despesas de Viagem", CONTA_SINTETICA},
    {COMBUSTIVEL, "4.5.01", "Combustível", CONTA_ANALITICA},
    {HOSPEDAGEM, "4.5.02", "Hospedagem", CONTA_ANALITICA},
    {ALIMENTACAO, "4.5.03", "Alimentação", CONTA_ANALITICA},
    {PEDAGIO, "4.5.04", "Pedágios e Estacionamento", CONTA_ANALITICA},
}};
constexpr LONG PRIMEIRO_VIAJANTE = 71;
constexpr LONG VIAJANTES = 4;
constexpr std::array<const char*, 5> POSTOS = {"Posto Estrela", "Posto Rodovia Sul", "Auto Posto Serrano",
                                              "Posto Bandeirante", "Posto Via Norte"};
constexpr std::array<const char*, 4> HOTEIS = {"Hotel Central", "Pousada do Vale", "Hotel Rodoviário",
                                              "Hotel Paulista"};

int AdiantamentosPorMes(TamanhoDemo tamanho)
{
  switch (tamanho) {
    case TamanhoDemo::Tiny: return 2;
    case TamanhoDemo::Demo: return 6;
    case TamanhoDemo::Large: return 40;
    case TamanhoDemo::CemMil: return 95;
    case TamanhoDemo::UmMilhao: return 950;
  }
  return 0;
}

class Viagens {
 public:
  explicit Viagens(FixtureViagens& fixture) : fixture_(fixture) {}

  LONG Lancamentos() const { return numero_ - PRIMEIRO_LANCAMENTO; }

  // Draws all the days first and sorts them, so that trips get their keys, and vehicles their
  // odometer readings, in order of departure. Leaving by day 22 and returning at most five days
  // later, a trip ends by day 27 and stays within its month, even in February.
  void Mes(WORD ano, WORD mes, int quantidade)
  {
    std::vector<WORD> dias;
    for (int i = 0; i < quantidade; ++i)
      dias.push_back(static_cast<WORD>(Entre(1, 22)));
    std::sort(dias.begin(), dias.end());
    for (const WORD dia : dias)
      Adiantamento(DataCompacta(dia, mes, ano));
  }

 private:
  LONGLONG Entre(LONGLONG minimo, LONGLONG maximo)
  {
    // Both bounds are included: Entre(1, 3) is 1 plus a remainder of 0 to 2. Unlike
    // std::uniform_int_distribution, the formula gives the same value for the same engine output
    // in every standard library. minimo must not exceed maximo.
    return minimo + static_cast<LONGLONG>(sorteio_() % static_cast<std::uint64_t>(maximo - minimo + 1));
  }
  // Drawn in cents, so Reais(10, 90) gives any amount from 10.00 to 90.00.
  LONGLONG Reais(LONGLONG minimo, LONGLONG maximo) { return Entre(minimo * 100, maximo * 100) * CENTAVO; }

  tagREG_TESOURARIAPS Lancamento(WORD data, BYTE transacao, LONGLONG valor, TipoViagem tipo, WORD historico,
                                 WORD filial)
  {
    tagREG_TESOURARIAPS lancamento = NovoLancamento(++numero_, data, transacao, valor);
    lancamento.tipoViagem = tipo;
    lancamento.historico = historico;
    lancamento.filial = filial;
    lancamento.filialSaida = filial;
    const std::string documento = "VG " + std::to_string(numero_ - PRIMEIRO_LANCAMENTO);
    std::copy_n(documento.data(), std::min(documento.size(), sizeof lancamento.numeroDocumento - 1),
                lancamento.numeroDocumento);
    return lancamento;
  }

  void Grava(LONG chave, tagREG_TESOURARIAPS lancamento, std::string_view complemento,
             const std::vector<LinhaViagem>& linhas)
  {
    // The count and the flag are derived from the arguments, so they agree with the lines and the
    // text stored with them.
    lancamento.quantidadeContabeis = static_cast<WORD>(linhas.size());
    lancamento.complemento = complemento.empty() ? 0 : 1;
    fixture_.Lancamento(chave, lancamento, complemento, TextoClassificacaoViagem(lancamento, linhas));
  }

  // Refuels of the trip on `data`; the lines' total.
  LONGLONG Abastecimentos(LONG chave, WORD data, LONG saida, LONG chegada)
  {
    const LONGLONG vezes = Entre(1, 3);
    LONGLONG total = 0;
    for (LONGLONG i = 1; i <= vezes; ++i) {
      // Spreads the refuels evenly, the last one at the arrival reading: from 1000 to 1300 with
      // three refuels, 1100, 1200 and 1300.
      const LONG odometro = static_cast<LONG>(saida + (chegada - saida) * i / vezes);
      const LONGLONG litros = Entre(200, 600) * 1000;      // 20,0 to 60,0 litres
      const LONGLONG precoCentavos = Entre(550, 650);      // per litre
      // Litres are in ten-thousandths, so dividing by 10000 leaves cents, cut to whole ones before
      // the change to CY units: 20.5 litres at 5.99 is 205000 * 599 / 10000 = 12279 cents, or
      // 122.79.
      const LONGLONG valor = litros * precoCentavos / 10000 * CENTAVO;
      REG_ABASTECIMENTO abastecimento =
          NovoAbastecimento(std::to_string(Entre(10000, 99999)), POSTOS[static_cast<std::size_t>(Entre(0, 4))],
                            COMBUSTIVEL, odometro, litros, valor);
      abastecimento.data = data;
      fixture_.Abastecimento(chave, abastecimento);
      total += valor;
    }
    return total;
  }

  void Adiantamento(WORD saida)
  {
    const LONG chave = ++chave_;
    const WORD volta = static_cast<WORD>(saida + Entre(1, 5));
    const LONG viajante = static_cast<LONG>(PRIMEIRO_VIAJANTE + Entre(0, VIAJANTES - 1));
    // One trip in ten, on average, has no vehicle (0) and so no odometer, refuelling or toll; the
    // others use 1 or 2, the vehicles odometros_ has room for.
    const WORD veiculo = Entre(0, 9) == 0 ? 0 : static_cast<WORD>(Entre(1, 2));
    const WORD filial = 1;
    REG_ADIANTAMENTO_VIAGEM adiantamento = NovoAdiantamentoViagem(chave, volta, viajante, veiculo, Reais(600, 3000));
    adiantamento.dataSaida = saida;
    adiantamento.filial = filial;
    const std::string documento = "AV " + std::to_string(chave);
    std::copy_n(documento.data(), std::min(documento.size(), sizeof adiantamento.documento - 1),
                adiantamento.documento);
    if (veiculo != 0) {
      adiantamento.odometroSaida = odometros_[veiculo - 1];
      adiantamento.odometroChegada = static_cast<LONG>(adiantamento.odometroSaida + Entre(80, 900));
      // The vehicle's next trip departs with this reading.
      odometros_[veiculo - 1] = adiantamento.odometroChegada;
    }
    fixture_.Adiantamento(adiantamento);
    const LONGLONG valor = adiantamento.valor.int64;

    tagREG_TESOURARIAPS pago = Lancamento(saida, PAGAMENTO, valor, PAGO, ADIANTAMENTO, filial);
    pago.contaSaida = BANCO;
    pago.formaPagto = TRANSFERENCIA;
    Grava(chave, pago, "", {{static_cast<WORD>(viajante), valor, ADIANTAMENTO, ""}});

    std::vector<LinhaViagem> gastos;
    if (veiculo != 0)
      gastos.push_back({COMBUSTIVEL,
                        Abastecimentos(chave, volta, adiantamento.odometroSaida, adiantamento.odometroChegada),
                        DESPESAS, "combustível"});
    // Leaving on the 10th and returning on the 13th pays two nights here and three days of meals
    // below; a return on the next day pays no lodging.
    if (volta - saida > 1)
      gastos.push_back({HOSPEDAGEM, Reais(150, 300) * (volta - saida - 1), DESPESAS,
                        HOTEIS[static_cast<std::size_t>(Entre(0, 3))]});
    // Added for every trip, so the expense entry always has a line and a positive total.
    gastos.push_back({ALIMENTACAO, Reais(40, 120) * (volta - saida), 0, "Refeições da viagem"});
    if (veiculo != 0 && Entre(0, 1) == 1)
      gastos.push_back({PEDAGIO, Reais(10, 90), DESPESAS, "pedágios"});
    LONGLONG gasto = 0;
    for (const LinhaViagem& linha : gastos)
      gasto += linha.valor;
    // The entry's value is the sum of its lines; with transaction 0 it is given no cash or bank
    // account, unlike the payments.
    Grava(chave, Lancamento(volta, 0, gasto, GASTOS, DESPESAS, filial), "prestação de contas", gastos);

    // Settles the difference in cash: with an advance of 1000.00, spending 820.00 brings back
    // 180.00 and spending 1150.00 pays out 150.00 more. Equal amounts need no entry, so a trip has
    // two or three entries.
    if (gasto < valor) {
      tagREG_TESOURARIAPS devolvido = Lancamento(volta, RECEBIMENTO, valor - gasto, DEVOLVIDO, DEVOLUCAO, filial);
      devolvido.contaEntrada = CAIXA;
      devolvido.formaPagto = DINHEIRO;
      Grava(chave, devolvido, "", {{CAIXA, valor - gasto, DEVOLUCAO, ""}});
    } else if (gasto > valor) {
      tagREG_TESOURARIAPS complemento = Lancamento(volta, PAGAMENTO, gasto - valor, COMPLEMENTAR, COMPLEMENTO, filial);
      complemento.contaSaida = CAIXA;
      complemento.formaPagto = DINHEIRO;
      Grava(chave, complemento, "", {{static_cast<WORD>(viajante), gasto - valor, COMPLEMENTO, "reembolso"}});
    }
  }

  FixtureViagens& fixture_;
  std::mt19937_64 sorteio_{SEMENTE_VIAGENS};
  LONG chave_ = 0;
  LONG numero_ = PRIMEIRO_LANCAMENTO;
  // Starting readings; vehicle n uses index n - 1.
  std::array<LONG, 2> odometros_{45210, 128730};
};

}  // namespace

LONG GeraViagensDemo(const std::string& caminho, std::string_view empresa, TamanhoDemo tamanho, WORD primeiroAno)
{
  {
    // The braces end this fixture before the next one is made for the same store; once concluded,
    // its rows stay even if a later step is refused.
    FixtureMestres mestres(caminho, std::string(empresa));
    mestres.Historico(ADIANTAMENTO, NovoHistorico("Adiantamento de viagem *", "ADV"));
    mestres.Historico(DESPESAS, NovoHistorico("Despesas de viagem *", "DSV"));
    mestres.Historico(DEVOLUCAO, NovoHistorico("Devolução de adiantamento *", "DEV"));
    mestres.Historico(COMPLEMENTO, NovoHistorico("Complemento de viagem *", "CPV"));
    if (!mestres.Conclui())
      throw std::runtime_error("demo: the store refused the travel histories");
  }
  {
    FixtureCadastro plano(caminho, std::string(empresa));
    for (const ContaDemo& dados : CONTAS) {
      _RegContaPS conta = NovaConta(dados.numero, dados.classificacao, dados.nome, dados.tipo);
      PoeTexto(conta.chave, dados.classificacao);
      PoeTexto(conta.codigo, dados.classificacao);
      plano.Conta(PLANO_CONTABIL, conta);
    }
    if (!plano.Conclui())
      throw std::runtime_error("demo: the store refused the travel accounts");
  }
  FixtureViagens fixture(caminho, std::string(empresa));
  Viagens viagens(fixture);
  // Stops after November 2026; from 2023 that is 47 months, so 282 trips at the demo size. A first
  // year after 2026 gives none.
  for (WORD ano = primeiroAno; ano <= ULTIMO_ANO; ++ano)
    for (WORD mes = 1; mes <= 12 && !(ano == ULTIMO_ANO && mes > ULTIMO_MES); ++mes)
      viagens.Mes(ano, mes, AdiantamentosPorMes(tamanho));
  if (!fixture.Conclui())
    throw std::runtime_error("demo: the store refused the travel advances");
  return viagens.Lancamentos();
}
