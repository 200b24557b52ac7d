#include "servers/demo/GeradorDemo.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "servers/ArgumentosServidor.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/CamposRegistro.h"
#include "servers/store/Consulta.h"
#include "servers/fixtures/Fixture.h"
#include "servers/demo/GeradorCadastros.h"
#include "servers/demo/GeradorDemoCategorias.h"
#include "servers/demo/GeradorDemoContasBancarias.h"
#include "servers/demo/GeradorDemoFeriados.h"
#include "servers/demo/GeradorDemoMestres.h"
#include "servers/demo/GeradorDemoRateio.h"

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
  }
  return {};
}

// A person's register code is also its account in the chart of accounts,
// above the general accounts.
constexpr LONG PRIMEIRO_CLIENTE = 1001;
constexpr LONG PRIMEIRO_FORNECEDOR = 5001;
constexpr WORD ULTIMO_MES = 11;  // the last month with movements: today's
constexpr LONGLONG CENTAVO = 100;  // in CY units

constexpr std::array<const char*, 6> FILIAIS = {"Matriz", "Filial Campinas", "Filial Santos",
                                                "Filial Ribeirão Preto", "Filial Sorocaba", "Filial Jundiaí"};
constexpr std::array<const char*, 10> RAMOS = {"Comercial", "Distribuidora", "Indústria", "Mercado", "Transportes",
                                               "Construtora", "Farmácia", "Padaria", "Oficina", "Papelaria"};
constexpr std::array<const char*, 12> SOBRENOMES = {"Andrade", "Barbosa", "Cardoso", "Duarte", "Esteves", "Ferraz",
                                                    "Gonçalves", "Holanda", "Izidoro", "Jardim", "Lacerda", "Moraes"};
constexpr std::array<const char*, 4> SUFIXOS = {"Ltda.", "S.A.", "ME", "EIRELI"};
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
constexpr BYTE LINHA_IRRF = 4;
constexpr BYTE LINHA_ADIANTAMENTO = 20;

std::string NomeDaPessoa(LONG indice)
{
  const std::size_t i = static_cast<std::size_t>(indice);
  return std::string(RAMOS[i % RAMOS.size()]) + " " + SOBRENOMES[(i / RAMOS.size()) % SOBRENOMES.size()] + " " +
         SUFIXOS[(i / (RAMOS.size() * SOBRENOMES.size())) % SUFIXOS.size()];
}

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
  Gerador(Fixture& fixture, const Dimensoes& dimensoes, std::uint64_t semente)
      : fixture_(fixture), dimensoes_(dimensoes), sorteio_(semente)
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
  static WORD FimDaJanela() { return DataCompacta(31, 12, 2026); }

  WORD DiaDoMes(WORD ano, WORD mes) { return DataCompacta(static_cast<WORD>(sorteio_.Entre(1, 28)), mes, ano); }
  WORD Depois(WORD data, LONGLONG minimo, LONGLONG maximo, WORD limite)
  {
    return static_cast<WORD>(std::min<LONGLONG>(data + sorteio_.Entre(minimo, maximo), limite));
  }
  LONGLONG Valor(LONGLONG minimoReais, LONGLONG maximoReais)
  {
    return sorteio_.Entre(minimoReais * 100, maximoReais * 100) * CENTAVO;
  }
  WORD Filial() { return static_cast<WORD>(sorteio_.Entre(1, dimensoes_.filiais)); }
  LONG Cliente() { return PRIMEIRO_CLIENTE + static_cast<LONG>(sorteio_.Entre(0, dimensoes_.clientes - 1)); }
  LONG Fornecedor() { return PRIMEIRO_FORNECEDOR + static_cast<LONG>(sorteio_.Entre(0, dimensoes_.fornecedores - 1)); }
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
      fixture_.Pessoa(PRIMEIRO_CLIENTE + i, TipoPessoa::Cliente, NomeDaPessoa(i));
    for (LONG i = 0; i < dimensoes_.fornecedores; ++i)
      fixture_.Pessoa(PRIMEIRO_FORNECEDOR + i, TipoPessoa::Fornecedor, NomeDaPessoa(i + dimensoes_.clientes));
    resumo_.filiais = dimensoes_.filiais;
    resumo_.clientes = dimensoes_.clientes;
    resumo_.fornecedores = dimensoes_.fornecedores;
  }

  // How much of a title is settled: all, part or nothing (late when due).
  LONGLONG ParteBaixada(const tagREG_RECPAGPS& titulo)
  {
    const LONGLONG valor = titulo.valorTitulo.int64;
    const int sorteado = static_cast<int>(sorteio_.Entre(0, 99));
    const bool vencido = titulo.vencimento < HojeDemo();
    if (vencido && sorteado < 75)
      return valor;
    if ((vencido && sorteado < 88) || (!vencido && sorteado < 10))
      return valor * sorteio_.Entre(30, 70) / 100 / CENTAVO * CENTAVO;
    return 0;
  }

  void Titulo(WORD ano, WORD mes)
  {
    const char tipo = sorteio_.Chance(60) ? 'R' : 'P';
    tagREG_RECPAGPS titulo = NovoTitulo(++numeroTitulo_, tipo, DiaDoMes(ano, mes), Valor(100, 20000));
    titulo.vencimento = Depois(titulo.emissao, 10, 90, FimDaJanela());
    titulo.clienteFornecedor = tipo == 'R' ? Cliente() : Fornecedor();
    titulo.filial = Filial();
    titulo.portador = Um(BANCOS);
    titulo.previsao = 'N';
    CopiaTexto(titulo.numeroTitulo, (tipo == 'R' ? "NF " : "FAT ") + Digitos(titulo.numero, 6));
    if (tipo == 'P' && sorteio_.Chance(15))
      Retencao(titulo);
    const LONGLONG baixado = ParteBaixada(titulo);
    const int partes = baixado == titulo.valorTitulo.int64 && sorteio_.Chance(20) ? 2 : baixado > 0 ? 1 : 0;
    titulo.valorBaixado.int64 = baixado;
    titulo.quantidadeBaixas = static_cast<WORD>(partes);
    fixture_.Titulo(titulo);
    ++resumo_.titulos;
    LONGLONG restante = baixado;
    for (int parte = 0; parte < partes; ++parte) {
      const LONGLONG valor = parte + 1 == partes ? restante : restante / 2 / CENTAVO * CENTAVO;
      restante -= valor;
      Baixa(titulo, valor);
    }
    if (tipo == 'P')
      pagaveis_.push_back(ChaveDoTitulo(titulo));
  }

  void Retencao(tagREG_RECPAGPS& titulo)
  {
    tagREG_RECPAGPS imposto = NovoTitulo(++numeroTitulo_, 'P', titulo.emissao,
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

  void Baixa(const tagREG_RECPAGPS& titulo, LONGLONG valor)
  {
    tagREG_BAIXAPS baixa{};
    baixa.numeroBaixa = ++numeroBaixa_;
    baixa.clienteFornecedor = titulo.clienteFornecedor;
    baixa.dataBaixa = std::max(titulo.emissao, Depois(titulo.vencimento, -5, 10, HojeDemo()));
    baixa.disponibilidade = baixa.dataBaixa;
    baixa.valorPrincipal.int64 = valor;
    baixa.filial = titulo.filial;
    baixa.banco = Um(CONTAS_BANCARIAS);
    CopiaTexto(baixa.numero, titulo.numeroTitulo);
    if (titulo.tipo == 'R')
      baixa.numeroRecibo = Recibo(titulo, valor);
    fixture_.Baixa(titulo, baixa);
    ++resumo_.baixas;
  }

  LONG Recibo(const tagREG_RECPAGPS& titulo, LONGLONG valor)
  {
    const LONG numero = ++numeroRecibo_;
    tagREG_RECIBOPS recibo{};
    recibo.textos[0].Guarda(NovoBstr("Recebemos de " + NomeDaPessoa(titulo.clienteFornecedor - PRIMEIRO_CLIENTE)));
    recibo.textos[1].Guarda(NovoBstr("a importância de R$ " + TextoValor(valor)));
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
    tagREG_TESOURARIAPS lancamento = NovoLancamento(++numeroLancamento_, DiaDoMes(ano, mes), transacao, Valor(50, 15000));
    lancamento.dataDisponibilidade = Depois(lancamento.dataLancamento, 0, 2, HojeDemo());
    lancamento.filial = Filial();
    lancamento.filialSaida = lancamento.filial;
    lancamento.previsao = sorteio_.Chance(5) ? 'S' : 'N';
    lancamento.historico = static_cast<WORD>(sorteio_.Entre(1, 20));
    lancamento.quantidadeContabeis = 1;
    CopiaTexto(lancamento.numeroDocumento, "DOC " + Digitos(lancamento.numero, 7));
    const bool entra = transacao == RECEBIMENTO || transacao == TRANSFERENCIA;
    const bool sai = transacao != RECEBIMENTO;
    lancamento.contaEntrada = entra ? Um(CONTAS_BANCARIAS) : 0;
    lancamento.contaSaida = sai ? Um(CONTAS_BANCARIAS) : 0;
    lancamento.clienteFornecedor = transacao == RECEBIMENTO ? Cliente() : transacao == TRANSFERENCIA ? 0 : Fornecedor();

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
      BaixasDoAdiantamento(lancamento);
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
    tagREG_RECPAGPS imposto = NovoTitulo(++numeroTitulo_, 'P', lancamento.dataLancamento, valor);
    imposto.vencimento = Depois(lancamento.dataLancamento, 20, 20, FimDaJanela());
    imposto.retencao = 'S';
    imposto.tipoRetencao = RETENCAO_IRRF;
    imposto.filial = lancamento.filial;
    fixture_.Retencao(ORIGEM_LANCAMENTO, ChaveDoLancamento(lancamento), imposto);
    ++resumo_.retencoes;
  }

  // Part of the advance settles earlier payable titles.
  void BaixasDoAdiantamento(const tagREG_TESOURARIAPS& adiantamento)
  {
    const int linhas = pagaveis_.empty() ? 0 : static_cast<int>(sorteio_.Entre(0, 2));
    for (int i = 0; i < linhas; ++i) {
      const REG_PONTEIRO_PS titulo = Um(pagaveis_);
      tagREG_ADIANTAMENTO_TESPS linha{};
      linha.valor.int64 = adiantamento.valor.int64 / 4 / CENTAVO * CENTAVO;
      linha.numero = titulo.numero;
      linha.mesAno = titulo.mesAno;
      fixture_.BaixaAdiantamento(adiantamento, linha);
      ++resumo_.baixasAdiantamento;
    }
  }

  void Cheque(WORD ano, WORD mes)
  {
    const LONG cliente = Cliente();
    tagREG_CHEQUE_3PS cheque{};
    cheque.valor.int64 = Valor(50, 8000);
    const WORD emissao = DiaDoMes(ano, mes);
    cheque.vencimento = Depois(emissao, 0, 60, FimDaJanela());
    cheque.situacao = cheque.vencimento >= HojeDemo() ? DISPONIVEL : sorteio_.Chance(90) ? COMPENSADO : DEVOLVIDO;
    PoeCampo<DWORD>(&cheque, CampoCheque::SEQUENCIA, static_cast<DWORD>(++sequenciaCheque_));
    PoeCampo<WORD>(&cheque, CampoCheque::BANCO, Um(BANCOS));
    PoeCampo<WORD>(&cheque, CampoCheque::EMISSAO, emissao);
    PoeCampo<LONG>(&cheque, CampoCheque::CLIENTE, cliente);
    PoeTexto(&cheque, CampoCheque::CORRENTISTA, CampoCheque::TAMANHO_CORRENTISTA, NomeDaPessoa(cliente - PRIMEIRO_CLIENTE));
    PoeTexto(&cheque, CampoCheque::CPF_CNPJ, CampoCheque::TAMANHO_CPF_CNPJ, Digitos(sorteio_.Entre(0, 99999999999LL), 11));
    PoeTexto(&cheque, CampoCheque::NUMERO, CampoCheque::TAMANHO_NUMERO, Digitos(sorteio_.Entre(1, 999999), 6));
    PoeTexto(&cheque, CampoCheque::CONTA, CampoCheque::TAMANHO_CONTA, Digitos(sorteio_.Entre(1, 99999), 5));
    if (cheque.vencimento > Depois(emissao, 30, 30, FimDaJanela()) || sorteio_.Chance(10))
      cheque.observacoes.Guarda(NovoBstr("Pré-datado"));
    fixture_.ChequeTerceiro(cheque);
    cheque.observacoes.Libera();
    ++resumo_.cheques;
  }

  Fixture& fixture_;
  const Dimensoes dimensoes_;
  Sorteio sorteio_;
  ResumoDemo resumo_;
  LONG numeroTitulo_ = 0;
  LONG numeroBaixa_ = 0;
  LONG numeroRecibo_ = 0;
  LONG numeroLancamento_ = 0;
  LONG sequenciaCheque_ = 0;
  std::vector<REG_PONTEIRO_PS> pagaveis_;
};

bool TemEmpresa(const std::string& caminho)
{
  const Armazem armazem(caminho);
  if (!armazem.Aberto())
    throw std::runtime_error("demo: the store cannot be opened");
  return Consulta(armazem.Db(),
                  "SELECT 1 FROM titulo WHERE empresa = ?1 UNION ALL SELECT 1 FROM lancamento WHERE empresa = ?1"
                  " UNION ALL SELECT 1 FROM pessoa WHERE empresa = ?1 LIMIT 1",
                  EMPRESA_DEMO)
      .Proxima();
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
  return std::nullopt;
}

WORD HojeDemo() { return DataCompacta(30, 11, 2026); }

ResumoDemo GeraDemo(const std::string& caminho, TamanhoDemo tamanho, std::uint64_t semente)
{
  if (TemEmpresa(caminho))
    throw std::runtime_error("demo: the store already holds the demo company");
  Fixture fixture(caminho, std::string(EMPRESA_DEMO));
  const ResumoDemo resumo = Gerador(fixture, DimensoesDe(tamanho), semente).Gera();
  if (!fixture.Conclui())
    throw std::runtime_error("demo: the store refused the demo company");
  GeraFeriadosDemo(caminho, EMPRESA_DEMO, DimensoesDe(tamanho).primeiroAno);
  GeraCategoriasDemo(caminho, EMPRESA_DEMO);
  GeraCadastros(caminho, EMPRESA_DEMO);
  GeraRateiosDemo(caminho, EMPRESA_DEMO);
  GeraContasBancariasDemo(caminho, EMPRESA_DEMO, DimensoesDe(tamanho).primeiroAno);
  GeraMestresDemo(caminho, EMPRESA_DEMO, DimensoesDe(tamanho).filiais);
  return resumo;
}
