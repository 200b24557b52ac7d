#include "servers/demo/GeradorDemoBancos.h"

#include <array>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include "servers/contasbancarias/ArmazemContasBancarias.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/saldobancario/ArmazemSaldoExtrato.h"
#include "servers/store/Armazem.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/store/TextoCampo.h"
#include "servers/tesouraria/ArmazemTesouraria.h"

namespace {

constexpr std::uint64_t SEMENTE_BANCOS = 0xBA5CA0D1A2026ULL;
constexpr LONGLONG REAL = 10000;
constexpr WORD MATRIZ = 1;
constexpr BYTE TRANSFERENCIA = 1;
constexpr BYTE RECEBIMENTO = 4;
constexpr char EFETIVO = 'N';
// The bank has cleared what was entered up to this many days before today.
constexpr WORD DIAS_A_CONCILIAR = 5;

// What the demo's accounts are, and the least each keeps at a month's end.
struct PerfilConta {
  WORD numero;
  const char* tipo;
  LONGLONG limite;    // reais
  LONGLONG taxa;      // ten-thousandths of a percent
  LONGLONG piso;      // reais
  bool banco;         // reconciled against a bank statement
  const char* origem; // the document text of the money that comes in
};

constexpr WORD CAIXA = 11;
constexpr WORD MOVIMENTO = 12;
constexpr WORD APLICACAO = 13;
// In the order the month's money is seen to: the cash and the investment
// first, since both may draw on the movement account.
constexpr std::array<PerfilConta, 3> PERFIS{{
    {CAIXA, "Caixa", 0, 0, 8000, false, "VENDAS"},
    {APLICACAO, "Aplicação", 0, 0, 250000, true, "APLIC"},
    {MOVIMENTO, "Conta Corrente", 120000, 89000, 90000, true, "COBR"},
}};

struct ContaDemo {
  PerfilConta perfil;
  ContaBancariaGuardada guardada;
  std::map<WORD, LONGLONG> porDia;  // net of the effective entries, by availability date (CY units)
};

bool EhBanco(WORD conta) { return conta == MOVIMENTO || conta == APLICACAO; }

class Bancos {
 public:
  Bancos(const SqliteDb& db, std::string empresa, WORD primeiroAno, const CalendarioDemo& calendario)
      : db_(db), empresa_(std::move(empresa)), primeiroAno_(primeiroAno), calendario_(calendario),
        sorteio_(SEMENTE_BANCOS)
  {
  }

  LONG Gera()
  {
    if (!LeContas())
      return 0;
    LeLancamentos();
    for (WORD ano = primeiroAno_; ano <= 2026; ++ano)
      for (WORD mes = 1; mes <= (ano == 2026 ? 11 : 12); ++mes)
        FechaMes(ano, mes);
    Exige(MarcaConciliados(), "the reconciliation of the entries");
    GravaExtratos();
    GravaContas();
    return static_cast<LONG>(novos_);
  }

 private:
  static void Exige(bool feito, const char* oque)
  {
    if (!feito)
      throw std::runtime_error(std::string("demo: the store refused ") + oque);
  }

  bool LeContas()
  {
    const ArmazemContasBancarias armazem(db_, empresa_);
    for (const PerfilConta& perfil : PERFIS) {
      std::optional<ContaBancariaGuardada> guardada = armazem.LeConta(perfil.numero);
      if (!guardada)
        return false;
      contas_.emplace(perfil.numero, ContaDemo{perfil, std::move(*guardada), {}});
    }
    return true;
  }

  // The effective entries already written, each side on its account's days.
  void LeLancamentos()
  {
    Consulta consulta(db_, "SELECT imagem, numero FROM lancamento WHERE empresa = ?", empresa_);
    while (consulta.Proxima()) {
      const tagREG_TESOURARIAPS lancamento = RegistroSemTextos<tagREG_TESOURARIAPS>(consulta.Vista(0));
      proximoNumero_ = std::max<LONG>(proximoNumero_, static_cast<LONG>(consulta.Inteiro(1)) + 1);
      Soma(lancamento);
    }
  }

  void Soma(const tagREG_TESOURARIAPS& lancamento)
  {
    if (lancamento.previsao != EFETIVO)
      return;
    const auto lado = [&](WORD conta, LONGLONG valor) {
      const auto achada = contas_.find(conta);
      if (achada != contas_.end() && lancamento.dataDisponibilidade >= achada->second.guardada.registro.dataInicio)
        achada->second.porDia[lancamento.dataDisponibilidade] += valor;
    };
    lado(lancamento.contaEntrada, lancamento.valor.int64);
    lado(lancamento.contaSaida, -lancamento.valor.int64);
  }

  LONGLONG SaldoAte(const ContaDemo& conta, WORD data) const
  {
    LONGLONG saldo = conta.guardada.registro.saldo.int64;
    for (auto it = conta.porDia.begin(); it != conta.porDia.end() && it->first <= data; ++it)
      saldo += it->second;
    return saldo;
  }

  // The last working day of the month, not after today.
  WORD UltimoDiaUtil(WORD ano, WORD mes) const
  {
    WORD dia = static_cast<WORD>(DataCompacta(1, mes == 12 ? 1 : static_cast<WORD>(mes + 1),
                                              mes == 12 ? static_cast<WORD>(ano + 1) : ano) -
                                 1);
    if (dia > HojeDemo())
      dia = HojeDemo();
    while (!calendario_.DiaUtil(MATRIZ, dia))
      --dia;
    return dia;
  }

  // Each account below its floor at the month's end gets what it lacks and
  // a margin: cash sales deposited, the investment topped up from the
  // movement account, the bank's collection of receivables.
  void FechaMes(WORD ano, WORD mes)
  {
    const WORD dia = UltimoDiaUtil(ano, mes);
    for (const PerfilConta& perfil : PERFIS) {
      const ContaDemo& conta = contas_.at(perfil.numero);
      const LONGLONG saldo = SaldoAte(conta, dia);
      const LONGLONG piso = perfil.piso * REAL;
      if (saldo >= piso)
        continue;
      const LONGLONG margem = std::uniform_int_distribution<LONGLONG>(piso / 20, piso / 5)(sorteio_) / 100 * 100;
      const WORD origem = perfil.numero == APLICACAO ? MOVIMENTO : 0;
      Acrescenta(perfil, origem, dia, piso - saldo + margem);
    }
  }

  void Acrescenta(const PerfilConta& perfil, WORD saida, WORD dia, LONGLONG valor)
  {
    tagREG_TESOURARIAPS lancamento{};
    lancamento.numero = proximoNumero_++;
    lancamento.dataLancamento = dia;
    lancamento.dataVencimento = dia;
    lancamento.dataDisponibilidade = dia;
    lancamento.dataRegistro = dia;
    lancamento.transacao = saida != 0 ? TRANSFERENCIA : RECEBIMENTO;
    lancamento.valor.int64 = valor;
    lancamento.contaEntrada = perfil.numero;
    lancamento.contaSaida = saida;
    lancamento.filial = MATRIZ;
    lancamento.filialSaida = MATRIZ;
    lancamento.previsao = EFETIVO;
    PoeTexto(lancamento.numeroDocumento, std::string(perfil.origem) + " " + std::to_string(lancamento.numero));
    Exige(ArmazemTesouraria(db_, empresa_).GravaLancamento(lancamento, ""), "a bank entry");
    Soma(lancamento);
    ++novos_;
  }

  // The sides on a bank of the effective entries made up to the cut get
  // reconciliation number 1; the others keep what they had.
  bool MarcaConciliados() const
  {
    const WORD corte = static_cast<WORD>(HojeDemo() - DIAS_A_CONCILIAR);
    return Consulta(db_,
                    "UPDATE lancamento SET imagem = CAST(substr(imagem, 1, 64)"
                    " || CASE WHEN conta_entrada IN (?3, ?4) THEN x'01000000' ELSE substr(imagem, 65, 4) END"
                    " || CASE WHEN conta_saida IN (?3, ?4) THEN x'01000000' ELSE substr(imagem, 69, 4) END"
                    " || substr(imagem, 73) AS BLOB)"
                    " WHERE empresa = ?1 AND data <= ?2 AND (conta_entrada IN (?3, ?4) OR conta_saida IN (?3, ?4))"
                    " AND substr(imagem, 133, 1) = x'4E'",
                    empresa_, corte, MOVIMENTO, APLICACAO)
        .Executa();
  }

  // A bank's balance at the end of each day the bank saw money move: its
  // opening balance and the reconciled entries.
  void GravaExtratos() const
  {
    std::map<WORD, std::map<WORD, LONGLONG>> conciliados;  // account → day → net
    Consulta consulta(db_, "SELECT imagem FROM lancamento WHERE empresa = ?", empresa_);
    while (consulta.Proxima()) {
      const tagREG_TESOURARIAPS lancamento = RegistroSemTextos<tagREG_TESOURARIAPS>(consulta.Vista(0));
      if (lancamento.previsao != EFETIVO)
        continue;
      if (EhBanco(lancamento.contaEntrada) && lancamento.conciliacaoEntrada >= 1)
        conciliados[lancamento.contaEntrada][lancamento.dataDisponibilidade] += lancamento.valor.int64;
      if (EhBanco(lancamento.contaSaida) && lancamento.conciliacaoSaida >= 1)
        conciliados[lancamento.contaSaida][lancamento.dataDisponibilidade] -= lancamento.valor.int64;
    }
    const ArmazemSaldoExtrato extratos(db_, empresa_);
    for (const auto& [numero, dias] : conciliados) {
      const _REG_BANCO_ps& banco = contas_.at(numero).guardada.registro;
      LONGLONG saldo = banco.saldo.int64;
      for (const auto& [dia, valor] : dias) {
        if (dia < banco.dataInicio)
          continue;
        saldo += valor;
        Exige(extratos.GravaSaldo(numero, dia, saldo), "a statement balance");
      }
    }
  }

  // The limit, its rate and due date, and the kind of each account.
  void GravaContas() const
  {
    const ArmazemContasBancarias armazem(db_, empresa_);
    for (const auto& [numero, conta] : contas_) {
      _REG_BANCO_ps banco = conta.guardada.registro;
      banco.valor8.int64 = conta.perfil.limite * REAL;
      banco.taxa.int64 = conta.perfil.taxa;
      banco.vencimentoLimite = conta.perfil.limite > 0 ? DataCompacta(31, 12, 2026) : WORD{0};
      PoeTexto(banco.tipo, conta.perfil.tipo);
      Exige(armazem.GravaConta(numero, banco, conta.guardada.filiais), "a bank account");
    }
  }

  const SqliteDb& db_;
  const std::string empresa_;
  const WORD primeiroAno_;
  const CalendarioDemo& calendario_;
  std::mt19937_64 sorteio_;
  std::map<WORD, ContaDemo> contas_;
  LONG proximoNumero_ = 1;
  std::size_t novos_ = 0;
};

}  // namespace

LONG GeraBancosDemo(const std::string& caminho, std::string_view empresa, WORD primeiroAno,
                    const CalendarioDemo& calendario)
{
  const Armazem armazem(caminho, ModoArmazem::Criacao);
  if (!armazem.Aberto())
    throw std::runtime_error("demo: the store cannot be opened");
  SqliteTransaction transacao(armazem.Db(), SqliteTransaction::Tipo::Escrita);
  if (!transacao.Started())
    throw std::runtime_error("demo: the store refused to write");
  const LONG novos = Bancos(armazem.Db(), std::string(empresa), primeiroAno, calendario).Gera();
  if (!transacao.Commit())
    throw std::runtime_error("demo: the store refused the bank entries");
  return novos;
}
