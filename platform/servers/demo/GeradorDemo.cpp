#include "servers/demo/GeradorDemo.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "servers/ArgumentosServidor.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/CamposRegistro.h"
#include "servers/store/Consulta.h"
#include "servers/fixtures/Fixture.h"
#include "servers/demo/GeradorCadastros.h"
#include "servers/demo/GeradorDemoAdiantamentos.h"
#include "servers/demo/GeradorDemoConsultaAdiantamento.h"
#include "servers/demo/GeradorDemoCategorias.h"
#include "servers/demo/GeradorDemoComissoes.h"
#include "servers/demo/GeradorDemoClassificacao.h"
#include "servers/demo/GeradorDemoContasBancarias.h"
#include "servers/demo/GeradorDemoCreditos.h"
#include "servers/demo/GeradorDemoFeriados.h"
#include "servers/demo/GeradorDemoBaixas.h"
#include "servers/demo/GeradorDemoBancos.h"
#include "servers/demo/GeradorDemoIndices.h"
#include "servers/demo/GeradorDemoLancamentosAutomaticos.h"
#include "servers/demo/GeradorDemoMestres.h"
#include "servers/demo/GeradorDemoLeiautes.h"
#include "servers/demo/GeradorDemoMovimento.h"
#include "servers/demo/GeradorDemoOcorrencias.h"
#include "servers/demo/GeradorDemoPrevia.h"
#include "servers/demo/GeradorDemoNotasRetencoes.h"
#include "servers/demo/GeradorDemoOperacoes.h"
#include "servers/demo/GeradorDemoRateio.h"
#include "servers/demo/GeradorDemoRetencaoBaixa.h"
#include "servers/demo/GeradorDemoRetencoes.h"
#include "servers/demo/GeradorDemoViagens.h"
#include "servers/demo/NumeracaoTitulosDemo.h"
#include "servers/demo/PessoasDemo.h"
#include "servers/store/IndiceBaixasPorData.h"

namespace {

// splitmix64: small, fast and the same on every machine.
class Sorteio {
 public:
  explicit Sorteio(std::uint64_t semente) : estado_(semente) {}

  std::uint64_t Proximo()
  {
    std::uint64_t z = (estado_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A whole number of [minimo, maximo].
  LONGLONG Entre(LONGLONG minimo, LONGLONG maximo)
  {
    return minimo + static_cast<LONGLONG>(Proximo() % static_cast<std::uint64_t>(maximo - minimo + 1));
  }
  bool Chance(int porCento) { return Entre(0, 99) < porCento; }

 private:
  std::uint64_t estado_;
};

struct Dimensoes {
  WORD filiais;
  LONG clientes;
  LONG fornecedores;
  WORD primeiroAno;
  int titulosPorMes;
  int lancamentosPorMes;
  int chequesPorMes;
};

Dimensoes DimensoesDe(TamanhoDemo tamanho)
{
  switch (tamanho) {
    case TamanhoDemo::Tiny:
      return {2, 6, 4, 2026, 4, 5, 1};
    case TamanhoDemo::Demo:
      return {3, 60, 30, 2023, 40, 60, 8};
    case TamanhoDemo::Large:
      return {6, 600, 250, 2021, 600, 900, 80};
    case TamanhoDemo::CemMil:
      return {6, 1400, 600, 2021, 1400, 2100, 190};
    case TamanhoDemo::UmMilhao:
      return {6, 14000, 6000, 2021, 14000, 21000, 1900};
  }
  return {};
}

constexpr WORD ULTIMO_MES = 11;  // the last month with movements: today's
constexpr LONGLONG CENTAVO = 100;  // in CY units

constexpr std::array<const char*, 6> FILIAIS = {"Matriz", "Filial Campinas", "Filial Santos",
                                                "Filial Ribeirão Preto", "Filial Sorocaba", "Filial Jundiaí"};
constexpr std::array<WORD, 3> CONTAS_BANCARIAS = {11, 12, 13};  // cash and two bank accounts
constexpr std::array<WORD, 5> BANCOS = {1, 33, 104, 237, 341};

enum Transacao : BYTE {
  TRANSFERENCIA = 1,
  PAGAMENTO_TITULOS = 2,
  RECEBIMENTO = 4,
  PAGAMENTO = 5,
  ADIANTAMENTO = 22,
};
enum SituacaoCheque : BYTE { DISPONIVEL = 1, DEVOLVIDO = 6, COMPENSADO = 11 };
// The branch whose calendar the bank days follow.
constexpr WORD MATRIZ = 1;
constexpr BYTE LINHA_IRRF = 4;
constexpr BYTE LINHA_ADIANTAMENTO = 20;

// A receivable's charges, in ten-thousandths of a percent: interest of 1 %
// a month from the day after the due date and a fine of 2 % when paid late;
// for half, a discount of 2 % when paid two days or more before the due
// date.
constexpr LONGLONG CEM_POR_CENTO = 1000000;
constexpr LONG JUROS_AO_MES = 10000;
constexpr LONG MULTA = 20000;
constexpr LONG DESCONTO = 20000;
constexpr WORD DIAS_DESCONTO = 2;
constexpr LONGLONG DIAS_DO_MES = 30;
constexpr WORD DIAS_VENCIDO_HA_MUITO = 60;
// A receivable still open a year after its due date is written off or
// handed to the collection agency.
constexpr WORD DIAS_PERDIDO = 365;
constexpr WORD PORTADOR_COBRANCA = PORTADOR_COBRANCA_DEMO;

// The due-date rule of a title (its byte 457): 0 and 1 a plain due date
// (only 1 counts days late), from 2 on a due-date condition of the
// register, which takes no charges.
constexpr BYTE REGRA_SEM_ATRASO = 0;
constexpr BYTE REGRA_VENCIMENTO = 1;
constexpr BYTE PRIMEIRA_CONDICAO = 2;
constexpr BYTE ULTIMA_CONDICAO = 4;
constexpr WORD DIAS_DA_CONDICAO = 30;

// `taxa` (ten-thousandths of a percent) of an amount, in whole cents.
LONGLONG Porcentagem(LONGLONG valor, LONGLONG taxa) { return valor * taxa / CEM_POR_CENTO / CENTAVO * CENTAVO; }

// A number in decimal, left-padded with zeros to `largura` digits.
std::string Digitos(LONGLONG numero, std::size_t largura)
{
  std::string texto = std::to_string(numero);
  return std::string(largura > texto.size() ? largura - texto.size() : 0, '0') + texto;
}

// An amount in CY units (whole cents) as the classification text writes it.
std::string TextoValor(LONGLONG valor)
{
  const LONGLONG centavos = valor / CENTAVO;
  const std::string sinal = centavos < 0 ? "-" : "";
  const LONGLONG absoluto = centavos < 0 ? -centavos : centavos;
  return sinal + std::to_string(absoluto / 100) + "," + Digitos(absoluto % 100, 2);
}

template <std::size_t N>
void CopiaTexto(char (&destino)[N], std::string_view texto)
{
  std::copy_n(texto.data(), std::min(texto.size(), N - 1), destino);
}

void PoeTexto(void* registro, std::size_t posicao, std::size_t tamanho, std::string_view texto)
{
  std::copy_n(texto.data(), std::min(texto.size(), tamanho - 1), static_cast<char*>(registro) + posicao);
}

class Gerador {
 public:
  Gerador(Fixture& fixture, const Dimensoes& dimensoes, std::uint64_t semente, NumeracaoTitulosDemo& numeracao,
          const CalendarioDemo& calendario)
      : fixture_(fixture), dimensoes_(dimensoes), sorteio_(semente), numeracao_(numeracao), calendario_(calendario)
  {
  }

  ResumoDemo Gera()
  {
    Cadastros();
    for (WORD ano = dimensoes_.primeiroAno; ano <= 2026; ++ano)
      for (WORD mes = 1; mes <= 12 && !(ano == 2026 && mes > ULTIMO_MES); ++mes) {
        for (int i = 0; i < dimensoes_.titulosPorMes; ++i)
          Titulo(ano, mes);
        for (int i = 0; i < dimensoes_.lancamentosPorMes; ++i)
          Lancamento(ano, mes);
        for (int i = 0; i < dimensoes_.chequesPorMes; ++i)
          Cheque(ano, mes);
      }
    return resumo_;
  }

 private:
  // An advance paid to a supplier and what of it is still to be used.
  struct AdiantamentoAberto {
    tagREG_TESOURARIAPS lancamento;
    LONGLONG saldo;
  };

  static WORD FimDaJanela() { return DataCompacta(31, 12, 2026); }

  WORD DiaDoMes(WORD ano, WORD mes) { return DataCompacta(static_cast<WORD>(sorteio_.Entre(1, 28)), mes, ano); }
  // A day `minimo` to `maximo` days after `data`, drawn among those up to
  // `limite` (`limite` itself when none is).
  WORD Depois(WORD data, LONGLONG minimo, LONGLONG maximo, WORD limite)
  {
    const LONGLONG ate = std::min<LONGLONG>(maximo, limite - data);
    return ate < minimo ? limite : static_cast<WORD>(data + sorteio_.Entre(minimo, ate));
  }
  // A working day of the branch in the month.
  WORD DiaUtilDoMes(WORD filial, WORD ano, WORD mes) { return calendario_.ProximoDiaUtil(filial, DiaDoMes(ano, mes)); }
  LONGLONG Valor(LONGLONG minimoReais, LONGLONG maximoReais)
  {
    return sorteio_.Entre(minimoReais * 100, maximoReais * 100) * CENTAVO;
  }
  WORD Filial() { return static_cast<WORD>(sorteio_.Entre(1, dimensoes_.filiais)); }
  // A person of the register on that day: one drawn, or the next one that is.
  LONG PessoaAtiva(LONG (*codigoDe)(LONG), LONG quantidade, WORD data)
  {
    const LONG sorteado = static_cast<LONG>(sorteio_.Entre(0, quantidade - 1));
    for (LONG passo = 0; passo < quantidade; ++passo) {
      const LONG codigo = codigoDe((sorteado + passo) % quantidade);
      if (AtivaDemo(codigo, data))
        return codigo;
    }
    throw std::runtime_error("demo: nobody of the register is active on a day of movements");
  }
  LONG Cliente(WORD data) { return PessoaAtiva(CodigoClienteDemo, dimensoes_.clientes, data); }
  LONG Fornecedor(WORD data) { return PessoaAtiva(CodigoFornecedorDemo, dimensoes_.fornecedores, data); }
  template <class Lista>
  auto Um(const Lista& lista)
  {
    return lista[static_cast<std::size_t>(sorteio_.Entre(0, static_cast<LONGLONG>(lista.size()) - 1))];
  }

  void Cadastros()
  {
    for (WORD filial = 1; filial <= dimensoes_.filiais; ++filial)
      fixture_.Filial(filial, FILIAIS[(filial - 1) % FILIAIS.size()]);
    for (LONG i = 0; i < dimensoes_.clientes; ++i)
      fixture_.Pessoa(CodigoClienteDemo(i), TipoPessoa::Cliente, NomePessoaDemo(CodigoClienteDemo(i)));
    for (LONG i = 0; i < dimensoes_.fornecedores; ++i)
      fixture_.Pessoa(CodigoFornecedorDemo(i), TipoPessoa::Fornecedor, NomePessoaDemo(CodigoFornecedorDemo(i)));
    resumo_.filiais = dimensoes_.filiais;
    resumo_.clientes = dimensoes_.clientes;
    resumo_.fornecedores = dimensoes_.fornecedores;
  }

  // How much of `aberto` is settled: all, part or nothing. Titles due long
  // ago stay open only with the few bad payers (the company pays its own
  // bills); the recently due are late more often.
  LONGLONG ParteBaixada(const tagREG_RECPAGPS& titulo, LONGLONG aberto)
  {
    const int sorteado = static_cast<int>(sorteio_.Entre(0, 99));
    const bool vencido = titulo.vencimento < HojeDemo();
    const bool haMuito = titulo.vencimento + DIAS_VENCIDO_HA_MUITO < HojeDemo();
    const bool maPagador = titulo.tipo == 'R' && titulo.clienteFornecedor % 5 == 3;
    const int pagos = !haMuito ? 75 : maPagador ? 60 : 100;
    const int emParte = !haMuito ? 88 : maPagador ? 80 : 100;
    if (vencido && sorteado < pagos)
      return aberto;
    if ((vencido && sorteado < emParte) || (!vencido && sorteado < 10))
      return aberto * sorteio_.Entre(30, 70) / 100 / CENTAVO * CENTAVO;
    return 0;
  }

  // A title of a plain due date charges interest and a fine when paid
  // after the day it may be paid without delay (the due date, or the next
  // working day when it falls on a weekend or holiday); some give a
  // discount for paying early.
  void Encargos(tagREG_RECPAGPS& titulo)
  {
    titulo.percJuros = JUROS_AO_MES;
    titulo.periodoJuros = 'M';
    titulo.percMulta = MULTA;
    titulo.tipoMulta = 'N';
    titulo.inicioVigMulta = static_cast<WORD>(calendario_.ProximoDiaUtil(titulo.filial, titulo.vencimento) + 1);
    titulo.dataInicioJuros = static_cast<WORD>(titulo.vencimento + 1);
    if (sorteio_.Chance(50) && titulo.vencimento >= titulo.emissao + DIAS_DESCONTO) {
      titulo.percDescCondicional = DESCONTO;
      titulo.tipoDesconto = 'N';
      titulo.validadeDesconto = static_cast<WORD>(titulo.vencimento - DIAS_DESCONTO);
    }
  }

  // The interest, fine and discount of paying `baixa` of the title on its
  // date; the title gathers them.
  static void CalculaEncargos(tagREG_RECPAGPS& titulo, tagREG_BAIXAPS& baixa)
  {
    const LONGLONG principal = baixa.valorPrincipal.int64;
    if (titulo.percJuros != 0 && baixa.dataBaixa >= titulo.inicioVigMulta)
      baixa.juros.int64 = Porcentagem(principal * (baixa.dataBaixa - titulo.vencimento), titulo.percJuros) / DIAS_DO_MES /
                          CENTAVO * CENTAVO;
    if (titulo.percMulta != 0 && baixa.dataBaixa >= titulo.inicioVigMulta)
      baixa.multa.int64 = Porcentagem(principal, titulo.percMulta);
    if (titulo.percDescCondicional != 0 && baixa.dataBaixa <= titulo.validadeDesconto)
      baixa.desconto.int64 = Porcentagem(principal, titulo.percDescCondicional);
    titulo.juros.int64 += baixa.juros.int64;
    titulo.multa.int64 += baixa.multa.int64;
    titulo.desconto.int64 += baixa.desconto.int64;
  }

  // Most titles have a plain due date that counts days late; some a plain
  // one that does not; some a due-date condition of the register.
  BYTE RegraVencimento()
  {
    const int sorteado = static_cast<int>(sorteio_.Entre(0, 99));
    return sorteado < 75   ? REGRA_VENCIMENTO
           : sorteado < 87 ? REGRA_SEM_ATRASO
                           : static_cast<BYTE>(sorteio_.Entre(PRIMEIRA_CONDICAO, ULTIMA_CONDICAO));
  }

  // What a person buys at once: a natural person within its credit limit.
  LONGLONG ValorDaCompra(LONG pessoa)
  {
    if (!PessoaFisicaDemo(pessoa))
      return Valor(100, 20000);
    const LONGLONG limite = LimiteCreditoPessoaFisicaDemo(pessoa);
    return Valor(limite / 10, limite * 6 / 10);
  }

  void Titulo(WORD ano, WORD mes)
  {
    const char tipo = sorteio_.Chance(60) ? 'R' : 'P';
    const WORD filial = Filial();
    const WORD emissao = DiaUtilDoMes(filial, ano, mes);
    const LONG pessoa = tipo == 'R' ? Cliente(emissao) : Fornecedor(emissao);
    tagREG_RECPAGPS titulo = NovoTitulo(numeracao_.Proximo(emissao), tipo, emissao, ValorDaCompra(pessoa));
    titulo.clienteFornecedor = pessoa;
    titulo.filial = filial;
    titulo.estadoCalculo = RegraVencimento();
    titulo.vencimento = titulo.estadoCalculo >= PRIMEIRA_CONDICAO
                            ? Depois(emissao, DIAS_DA_CONDICAO, DIAS_DA_CONDICAO, FimDaJanela())
                            : Depois(emissao, 10, 90, FimDaJanela());
    titulo.portador = Um(BANCOS);
    titulo.previsao = 'N';
    CopiaTexto(titulo.numeroTitulo, (tipo == 'R' ? "NF " : "FAT ") + Digitos(++numeroDocumento_, 6));
    if (titulo.estadoCalculo < PRIMEIRA_CONDICAO)
      Encargos(titulo);
    if (tipo == 'P' && sorteio_.Chance(15))
      Retencao(titulo);

    std::vector<tagREG_BAIXAPS> baixas;
    AdiantamentoAberto* const adiantamento = tipo == 'P' ? AdiantamentoDisponivel(titulo) : nullptr;
    if (adiantamento != nullptr)
      baixas.push_back(BaixaPorAdiantamento(titulo, adiantamento->saldo));
    const LONGLONG porAdiantamento = baixas.empty() ? 0 : baixas.front().valorPrincipal.int64;
    const LONGLONG baixado = ParteBaixada(titulo, titulo.valorTitulo.int64 - porAdiantamento);
    // Nothing left after the advance takes no settlement.
    const int partes = baixado <= 0                                                                 ? 0
                       : baixado == titulo.valorTitulo.int64 - porAdiantamento && sorteio_.Chance(20) ? 2
                                                                                                      : 1;
    LONGLONG restante = baixado;
    for (int parte = 0; parte < partes; ++parte) {
      const LONGLONG valor = parte + 1 == partes ? restante : restante / 2 / CENTAVO * CENTAVO;
      restante -= valor;
      baixas.push_back(Baixa(titulo, valor));
    }
    for (tagREG_BAIXAPS& baixa : baixas)
      CalculaEncargos(titulo, baixa);
    titulo.valorBaixado.int64 = porAdiantamento + baixado;
    if (const LONGLONG aberto = titulo.valorTitulo.int64 - titulo.valorBaixado.int64;
        tipo == 'R' && aberto > 0 && titulo.vencimento + DIAS_PERDIDO < HojeDemo())
      Inadimplente(titulo, aberto, baixas);
    titulo.quantidadeBaixas = static_cast<WORD>(baixas.size());
    fixture_.Titulo(titulo);
    ++resumo_.titulos;
    if (adiantamento != nullptr)
      UsaAdiantamento(*adiantamento, titulo, baixas.front().numeroBaixa, porAdiantamento);
    for (tagREG_BAIXAPS& baixa : baixas) {
      if (titulo.tipo == 'R' && baixa.abatimentos.int64 == 0)
        baixa.numeroRecibo = Recibo(titulo, baixa);
      fixture_.Baixa(titulo, baixa);
      ++resumo_.baixas;
    }
  }

  // Most receivables a year overdue are written off as a loss: a settlement
  // of the open balance that brings nothing in, its whole amount a rebate.
  // The others go to the collection agency and stay open.
  void Inadimplente(tagREG_RECPAGPS& titulo, LONGLONG aberto, std::vector<tagREG_BAIXAPS>& baixas)
  {
    if (!sorteio_.Chance(85)) {
      titulo.portador = PORTADOR_COBRANCA;
      return;
    }
    tagREG_BAIXAPS perda = Baixa(titulo, aberto);
    perda.dataBaixa = calendario_.ProximoDiaUtil(titulo.filial, Depois(titulo.vencimento, DIAS_PERDIDO, DIAS_PERDIDO + 30,
                                                                       HojeDemo()));
    perda.disponibilidade = perda.dataBaixa;
    perda.abatimentos.int64 = aberto;
    perda.banco = 0;
    titulo.abatimentos.int64 += aberto;
    titulo.valorBaixado.int64 += aberto;
    baixas.push_back(perda);
  }

  void Retencao(tagREG_RECPAGPS& titulo)
  {
    tagREG_RECPAGPS imposto = NovoTitulo(numeracao_.Proximo(titulo.emissao), 'P', titulo.emissao,
                                         titulo.valorTitulo.int64 * 15 / 1000 / CENTAVO * CENTAVO);
    imposto.vencimento = Depois(titulo.emissao, 20, 20, FimDaJanela());
    imposto.retencao = 'S';
    imposto.tipoRetencao = RETENCAO_IRRF;
    imposto.filial = titulo.filial;
    titulo.retencoes.int64 = imposto.valorTitulo.int64;
    titulo.tipoRetencao = RETENCAO_IRRF;
    titulo.retencao = 'S';
    fixture_.Retencao(ORIGEM_PAGAR, ChaveDoTitulo(titulo), imposto);
    ++resumo_.retencoes;
  }

  // A payment of `valor` of the title, a few days around its due date.
  tagREG_BAIXAPS Baixa(const tagREG_RECPAGPS& titulo, LONGLONG valor)
  {
    tagREG_BAIXAPS baixa{};
    baixa.numeroBaixa = ++numeroBaixa_;
    baixa.clienteFornecedor = titulo.clienteFornecedor;
    baixa.dataBaixa = DataDaBaixa(titulo);
    baixa.disponibilidade = baixa.dataBaixa;
    baixa.valorPrincipal.int64 = valor;
    baixa.filial = titulo.filial;
    baixa.banco = Um(CONTAS_BANCARIAS);
    CopiaTexto(baixa.numero, titulo.numeroTitulo);
    return baixa;
  }

  // A few days around the due date, or before it for a title not yet due;
  // always a working day of the title's branch, by today.
  WORD DataDaBaixa(const tagREG_RECPAGPS& titulo)
  {
    const WORD data = titulo.vencimento <= HojeDemo()
                          ? std::max(titulo.emissao, Depois(titulo.vencimento, -5, 10, HojeDemo()))
                          : Depois(titulo.emissao, 0, HojeDemo() - titulo.emissao, HojeDemo());
    return calendario_.ProximoDiaUtil(titulo.filial, data);
  }

  // The supplier's oldest advance paid by the title's issue and not used
  // up, most times; none otherwise.
  AdiantamentoAberto* AdiantamentoDisponivel(const tagREG_RECPAGPS& titulo)
  {
    const LONG fornecedor = titulo.clienteFornecedor;  // not a reference into the packed record
    const auto abertos = adiantamentos_.find(fornecedor);
    if (abertos == adiantamentos_.end() || !sorteio_.Chance(80))
      return nullptr;
    for (AdiantamentoAberto& aberto : abertos->second)
      if (aberto.saldo > 0 && aberto.lancamento.dataLancamento <= titulo.emissao)
        return &aberto;
    return nullptr;
  }

  // The part of the title the advance pays, on the title's issue: no money
  // moves, the advance's amount settles it.
  tagREG_BAIXAPS BaixaPorAdiantamento(const tagREG_RECPAGPS& titulo, LONGLONG saldo)
  {
    tagREG_BAIXAPS baixa{};
    baixa.numeroBaixa = ++numeroBaixa_;
    baixa.clienteFornecedor = titulo.clienteFornecedor;
    baixa.dataBaixa = titulo.emissao;
    baixa.disponibilidade = titulo.emissao;
    baixa.valorPrincipal.int64 = std::min<LONGLONG>(saldo, LONGLONG{titulo.valorTitulo.int64});
    baixa.adiantamento.int64 = baixa.valorPrincipal.int64;
    baixa.filial = titulo.filial;
    CopiaTexto(baixa.numero, titulo.numeroTitulo);
    return baixa;
  }

  // The advance's line names the settlement made with it (the title's
  // month/year and the settlement's number).
  void UsaAdiantamento(AdiantamentoAberto& adiantamento, const tagREG_RECPAGPS& titulo, LONG numeroBaixa,
                       LONGLONG valor)
  {
    const REG_PONTEIRO_PS chave = ChaveDoTitulo(titulo);
    tagREG_ADIANTAMENTO_TESPS linha{};
    linha.valor.int64 = valor;
    linha.numero = numeroBaixa;
    linha.mesAno = chave.mesAno;
    fixture_.BaixaAdiantamento(adiantamento.lancamento, linha);
    adiantamento.saldo -= valor;
    ++resumo_.baixasAdiantamento;
  }

  LONG Recibo(const tagREG_RECPAGPS& titulo, const tagREG_BAIXAPS& baixa)
  {
    const LONG numero = ++numeroRecibo_;
    const LONGLONG recebido =
        baixa.valorPrincipal.int64 + baixa.juros.int64 + baixa.multa.int64 - baixa.desconto.int64;
    tagREG_RECIBOPS recibo{};
    recibo.textos[0].Guarda(NovoBstr("Recebemos de " + NomePessoaDemo(titulo.clienteFornecedor)));
    recibo.textos[1].Guarda(NovoBstr("a importância de R$ " + TextoValor(recebido)));
    recibo.textos[2].Guarda(NovoBstr(std::string("referente ao título ") + titulo.numeroTitulo));
    const REG_ITEM_RECIBO item{titulo.numero, ChaveDoTitulo(titulo).mesAno, 'T', 0};
    fixture_.Recibo(numero, recibo, std::span(&item, 1));
    for (BstrSlot& texto : recibo.textos)
      texto.Libera();
    ++resumo_.recibos;
    return numero;
  }

  void Lancamento(WORD ano, WORD mes)
  {
    static constexpr std::array<BYTE, 8> TRANSACOES = {RECEBIMENTO, RECEBIMENTO, PAGAMENTO,       PAGAMENTO,
                                                       PAGAMENTO,   TRANSFERENCIA, PAGAMENTO_TITULOS, ADIANTAMENTO};
    const BYTE transacao = Um(TRANSACOES);
    const WORD filial = Filial();
    tagREG_TESOURARIAPS lancamento =
        NovoLancamento(++numeroLancamento_, DiaUtilDoMes(filial, ano, mes), transacao, Valor(50, 15000));
    lancamento.dataDisponibilidade = Depois(lancamento.dataLancamento, 0, 2, HojeDemo());
    lancamento.filial = filial;
    lancamento.filialSaida = lancamento.filial;
    lancamento.previsao = sorteio_.Chance(5) ? 'S' : 'N';
    lancamento.historico = static_cast<WORD>(sorteio_.Entre(1, 20));
    lancamento.quantidadeContabeis = 1;
    CopiaTexto(lancamento.numeroDocumento, "DOC " + Digitos(lancamento.numero, 7));
    const bool entra = transacao == RECEBIMENTO || transacao == TRANSFERENCIA;
    const bool sai = transacao != RECEBIMENTO;
    lancamento.contaEntrada = entra ? Um(CONTAS_BANCARIAS) : 0;
    lancamento.contaSaida = sai ? Um(CONTAS_BANCARIAS) : 0;
    const WORD data = lancamento.dataLancamento;
    lancamento.clienteFornecedor = transacao == RECEBIMENTO ? Cliente(data) : transacao == TRANSFERENCIA ? 0 : Fornecedor(data);

    std::vector<tagREG_VALORES_RECPAGPS> linhas;
    if (transacao == ADIANTAMENTO)
      linhas.push_back(LinhaValor(LINHA_ADIANTAMENTO, lancamento.valor.int64, lancamento.dataLancamento));
    if (transacao == PAGAMENTO && sorteio_.Chance(20)) {
      linhas.push_back(LinhaValor(LINHA_IRRF, lancamento.valor.int64 * 15 / 1000 / CENTAVO * CENTAVO,
                                  lancamento.dataLancamento));
      CopiaTexto(linhas.back().codigoImposto, "1708");
      linhas.back().base.int64 = lancamento.valor.int64;
      linhas.back().aliquota.int64 = 15000;  // 1.5 %
      lancamento.retencao = 'S';
      lancamento.tipoRetencao = RETENCAO_IRRF;
    }
    fixture_.Lancamento(lancamento, "", Classificacao(lancamento), linhas,
                        linhas.empty() ? std::string() : "Nota " + Digitos(lancamento.numero, 6) + "\n");
    ++resumo_.lancamentos;
    resumo_.linhasValor += static_cast<LONG>(linhas.size());
    if (lancamento.retencao == 'S')
      RetencaoDoLancamento(lancamento, linhas.back().valor.int64);
    if (transacao == ADIANTAMENTO)
      adiantamentos_[LONG{lancamento.clienteFornecedor}].push_back({lancamento, lancamento.valor.int64});
  }

  static tagREG_VALORES_RECPAGPS LinhaValor(BYTE tipo, LONGLONG valor, WORD data)
  {
    tagREG_VALORES_RECPAGPS linha{};
    linha.tipo = tipo;
    linha.valor.int64 = valor;
    linha.data = data;
    return linha;
  }

  // One accounting line in the classification text form.
  static std::string Classificacao(const tagREG_TESOURARIAPS& lancamento)
  {
    const REG_PONTEIRO_PS chave = ChaveDoLancamento(lancamento);
    const LONG codigoMensal = static_cast<LONG>((static_cast<DWORD>(chave.numero) << 12) | chave.mesAno);
    const WORD conta = lancamento.contaEntrada != 0 ? lancamento.contaEntrada : lancamento.contaSaida;
    return std::to_string(lancamento.contaEntrada != 0 ? 1 : 2) + "\n" + TextoValor(lancamento.valor.int64) +
           "\n0,00\n" + std::to_string(codigoMensal) + "\n" + std::to_string(conta) + "\n" +
           std::to_string(lancamento.historico) + "\n" + std::to_string(lancamento.filial) + "\n0\n78\r";
  }

  void RetencaoDoLancamento(const tagREG_TESOURARIAPS& lancamento, LONGLONG valor)
  {
    tagREG_RECPAGPS imposto = NovoTitulo(numeracao_.Proximo(lancamento.dataLancamento), 'P', lancamento.dataLancamento, valor);
    imposto.vencimento = Depois(lancamento.dataLancamento, 20, 20, FimDaJanela());
    imposto.retencao = 'S';
    imposto.tipoRetencao = RETENCAO_IRRF;
    imposto.filial = lancamento.filial;
    fixture_.Retencao(ORIGEM_LANCAMENTO, ChaveDoLancamento(lancamento), imposto);
    ++resumo_.retencoes;
  }

  // A cheque of a customer, with the customer's name and document.
  void Cheque(WORD ano, WORD mes)
  {
    tagREG_CHEQUE_3PS cheque{};
    cheque.valor.int64 = Valor(50, 8000);
    const WORD emissao = DiaDoMes(ano, mes);
    const LONG cliente = Cliente(emissao);
    cheque.vencimento = Depois(emissao, 0, 60, FimDaJanela());
    cheque.situacao = DISPONIVEL;
    // Cleared or returned after its day; held while it is to come.
    const bool aVencer = cheque.vencimento >= HojeDemo();
    const BYTE desfecho = aVencer ? DISPONIVEL : (sorteio_.Chance(90) ? COMPENSADO : DEVOLVIDO);
    PoeCampo<DWORD>(&cheque, CampoCheque::SEQUENCIA, static_cast<DWORD>(++sequenciaCheque_));
    PoeCampo<WORD>(&cheque, CampoCheque::BANCO, Um(BANCOS));
    PoeCampo<WORD>(&cheque, CampoCheque::EMISSAO, emissao);
    PoeCampo<LONG>(&cheque, CampoCheque::CLIENTE, cliente);
    PoeTexto(&cheque, CampoCheque::CORRENTISTA, CampoCheque::TAMANHO_CORRENTISTA, NomePessoaDemo(cliente));
    PoeTexto(&cheque, CampoCheque::CPF_CNPJ, CampoCheque::TAMANHO_CPF_CNPJ, DocumentoPessoaDemo(cliente));
    cheque.tipoPessoa = PessoaFisicaDemo(cliente) ? 0 : 1;
    PoeTexto(&cheque, CampoCheque::NUMERO, CampoCheque::TAMANHO_NUMERO, Digitos(sorteio_.Entre(1, 999999), 6));
    PoeTexto(&cheque, CampoCheque::CONTA, CampoCheque::TAMANHO_CONTA, Digitos(sorteio_.Entre(1, 99999), 5));
    if (cheque.vencimento > Depois(emissao, 30, 30, FimDaJanela()) || sorteio_.Chance(10))
      cheque.observacoes.Guarda(NovoBstr("Pré-datado"));
    const LONG numero = fixture_.ChequeTerceiro(cheque);
    cheque.observacoes.Libera();
    ++resumo_.cheques;
    // Deposited on its day (or the next working day), its outcome known the
    // working day after.
    if (!aVencer) {
      const WORD deposito = calendario_.ProximoDiaUtil(MATRIZ, cheque.vencimento);
      const WORD dia = calendario_.ProximoDiaUtil(MATRIZ, static_cast<WORD>(deposito + 1));
      fixture_.SituacaoCheque(numero, std::min(dia, HojeDemo()), desfecho);
    }
  }

  Fixture& fixture_;
  const Dimensoes dimensoes_;
  Sorteio sorteio_;
  NumeracaoTitulosDemo& numeracao_;
  const CalendarioDemo& calendario_;
  ResumoDemo resumo_;
  LONG numeroDocumento_ = 0;
  LONG numeroBaixa_ = 0;
  LONG numeroRecibo_ = 0;
  LONG numeroLancamento_ = 0;
  LONG sequenciaCheque_ = 0;
  // By supplier, oldest first.
  std::map<LONG, std::vector<AdiantamentoAberto>> adiantamentos_;
};

bool TemEmpresa(const std::string& caminho)
{
  const Armazem armazem(caminho, ModoArmazem::Criacao);
  if (!armazem.Aberto())
    throw std::runtime_error("demo: the store cannot be opened");
  return Consulta(armazem.Db(),
                  "SELECT 1 FROM titulo WHERE empresa = ?1 UNION ALL SELECT 1 FROM lancamento WHERE empresa = ?1"
                  " UNION ALL SELECT 1 FROM pessoa WHERE empresa = ?1 LIMIT 1",
                  EMPRESA_DEMO)
      .Proxima();
}

// A new file of the benchmark sizes gets pages of 16 KiB: their tables are
// read whole, and a larger page holds more rows per read and keeps the
// trees shallow. An existing file keeps its pages.
void CriaComPaginasGrandes(const std::string& caminho)
{
  std::error_code erro;
  if (std::filesystem::exists(caminho, erro))
    return;
  const SqliteDb nova(caminho);
  if (!nova.IsOpen() || nova.Execute("PRAGMA page_size = 16384; VACUUM") != SQLITE_OK)
    throw std::runtime_error("demo: the store cannot be made");
}

void RemoveIndices(const std::string& caminho)
{
  const Armazem armazem(caminho, ModoArmazem::Criacao);
  if (!armazem.Aberto() ||
      armazem.Db().Execute("DROP INDEX IF EXISTS titulo_pessoa; DROP INDEX IF EXISTS lancamento_data;"
                             " DROP INDEX IF EXISTS lancamento_pessoa; DROP INDEX IF EXISTS " INDICE_BAIXAS_POR_DATA) != SQLITE_OK)
    throw std::runtime_error("demo: the store cannot be opened");
}

}  // namespace

std::optional<TamanhoDemo> TamanhoDoNome(std::string_view nome)
{
  if (nome == "tiny")
    return TamanhoDemo::Tiny;
  if (nome == "demo")
    return TamanhoDemo::Demo;
  if (nome == "large")
    return TamanhoDemo::Large;
  if (nome == "100k")
    return TamanhoDemo::CemMil;
  if (nome == "1m")
    return TamanhoDemo::UmMilhao;
  return std::nullopt;
}

WORD HojeDemo() { return DataCompacta(30, 11, 2026); }

ResumoDemo GeraDemo(const std::string& caminho, TamanhoDemo tamanho, std::uint64_t semente)
{
  const bool semIndices = tamanho == TamanhoDemo::CemMil || tamanho == TamanhoDemo::UmMilhao;
  if (semIndices)
    CriaComPaginasGrandes(caminho);
  if (TemEmpresa(caminho))
    throw std::runtime_error("demo: the store already holds the demo company");
  // The benchmark sizes write their rows without the person and date
  // indexes, which are then built once, in order.
  if (semIndices)
    RemoveIndices(caminho);
  const WORD primeiroAno = DimensoesDe(tamanho).primeiroAno;
  const CalendarioDemo calendario(primeiroAno);
  NumeracaoTitulosDemo numeracao;
  Fixture fixture(caminho, std::string(EMPRESA_DEMO));
  ResumoDemo resumo = Gerador(fixture, DimensoesDe(tamanho), semente, numeracao, calendario).Gera();
  if (!fixture.Conclui())
    throw std::runtime_error("demo: the store refused the demo company");
  if (semIndices && !Armazem(caminho, ModoArmazem::Criacao).Aberto())  // made again with the tables
    throw std::runtime_error("demo: the store's indexes could not be made");
  GeraComissoesDemo(caminho, EMPRESA_DEMO);
  GeraFeriadosDemo(caminho, EMPRESA_DEMO, DimensoesDe(tamanho).primeiroAno);
  GeraCategoriasDemo(caminho, EMPRESA_DEMO);
  GeraCadastros(caminho, EMPRESA_DEMO);
  GeraRateiosDemo(caminho, EMPRESA_DEMO);
  GeraContasBancariasDemo(caminho, EMPRESA_DEMO, DimensoesDe(tamanho).primeiroAno);
  GeraMestresDemo(caminho, EMPRESA_DEMO, DimensoesDe(tamanho).filiais);
  GeraIndicesDemo(caminho, DimensoesDe(tamanho).primeiroAno);
  GeraMestreRecPagDemo(caminho, EMPRESA_DEMO);
  resumo.lancamentos += GeraViagensDemo(caminho, EMPRESA_DEMO, tamanho, DimensoesDe(tamanho).primeiroAno);
  GeraOperacoesDemo(caminho, EMPRESA_DEMO, tamanho, primeiroAno, resumo, numeracao, calendario);
  GeraPreviaDemo(caminho, EMPRESA_DEMO, tamanho, numeracao, calendario);
  GeraMovimentoDemo(caminho, EMPRESA_DEMO, tamanho);
  GeraAdiantamentosDemo(caminho, EMPRESA_DEMO, tamanho, DimensoesDe(tamanho).filiais);
  GeraCreditosDemo(caminho, EMPRESA_DEMO, tamanho);
  GeraOcorrenciasDemo(caminho, EMPRESA_DEMO, tamanho);
  GeraRetencoesDemo(caminho, EMPRESA_DEMO);
  GeraRetencaoBaixaDemo(caminho, EMPRESA_DEMO);
  GeraLancamentosAutomaticosDemo(caminho, EMPRESA_DEMO);
  resumo.lancamentos += GeraBancosDemo(caminho, EMPRESA_DEMO, primeiroAno, calendario);
  GeraClassificacaoDemo(caminho, EMPRESA_DEMO);
  GeraConsultaAdiantamentoDemo(caminho, EMPRESA_DEMO, tamanho);
  GeraLeiautesDemo(caminho);
  GeraNotasRetencoesDemo(caminho, EMPRESA_DEMO);
  return resumo;
}
