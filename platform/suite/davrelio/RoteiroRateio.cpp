/*
 * Computes apportionment lines and keeps the scripts that stand for a connection. A RoteiroRateio
 * owns its EstadoRoteiro and enters it in a process-wide registry under connection name and
 * company; Procura hands the same state to others. Two kinds of lock are used: one mutex for the
 * registry, and one inside each state for its scripts, statuses and call logs. Readers of a state
 * get copies, so they work on them without the lock.
 */
#include "davrelio/RoteiroRateio.h"

#include <string>
#include <utility>

namespace {

// numerador ÷ denominador (denominador > 0), halves away from zero.
LONGLONG DivideMeioParaCima(__int128 numerador, __int128 denominador)
{
  // Integer division truncates toward zero, so half the divisor is added with the numerator's
  // sign: 25 over 10 gives 30 / 10 = 3, and -25 gives -3.
  const __int128 metade = denominador / 2;
  const __int128 quociente = numerador >= 0 ? (numerador + metade) / denominador : (numerador - metade) / denominador;
  return static_cast<LONGLONG>(quociente);
}

constexpr __int128 kUnidade = 10000;  // ten-thousandths in one unit
constexpr __int128 kCem = 100;

using Chave = std::pair<std::string, WORD>;

std::mutex& MutexRegistro()
{
  static std::mutex mutex;
  return mutex;
}

// The scripts registered by connection.
std::map<Chave, std::weak_ptr<EstadoRoteiro>>& Registro()
{
  static std::map<Chave, std::weak_ptr<EstadoRoteiro>> registro;
  return registro;
}

Chave ChaveDe(const CString& conexao, WORD empresa) { return {std::string(static_cast<const char*>(conexao)), empresa}; }

}  // namespace

ParcelaRateio ParcelaRateio::Valor(WORD contaGerencial, CY valor)
{
  ParcelaRateio parcela;
  parcela.contaGerencial = contaGerencial;
  parcela.valor = valor;
  return parcela;
}

ParcelaRateio ParcelaRateio::Percentual(WORD contaGerencial, CY percentual)
{
  ParcelaRateio parcela;
  parcela.contaGerencial = contaGerencial;
  parcela.percentual = percentual;
  parcela.porPercentual = true;
  return parcela;
}

tagRegGerencial_ps ParcelaRateio::Linha(WORD conta, CY base) const
{
  tagRegGerencial_ps linha{};
  linha.iConta = conta;
  linha.iContaGerencial = contaGerencial;
  if (porPercentual) {
    // Both factors are in ten-thousandths, so the product can pass 64 bits. For a base of 100.00
    // (1000000) and 60 % (600000) it is 6 × 10^11; divided by 10^8 that is 6000 cents, stored as
    // 600000.
    const __int128 produto = static_cast<__int128>(base.int64) * percentual.int64;
    const LONGLONG centavos = DivideMeioParaCima(produto, kCem * kUnidade * kCem);
    linha.vValor = CyDe(centavos * 100);
    linha.vPercentual = percentual;
  } else {
    linha.vValor = valor;
    // A zero base has no meaningful share: the percentage stays 0 and the division is avoided.
    if (base.int64 != 0) {
      // DivideMeioParaCima needs a positive divisor, so a negative base flips both signs: -30.00
      // of -100.00 gives 300000, which is 30 %.
      const __int128 escala = base.int64 < 0 ? -1 : 1;
      linha.vPercentual =
          CyDe(DivideMeioParaCima(escala * valor.int64 * kCem * kUnidade, escala * base.int64));
    }
  }
  return linha;
}

void EstadoRoteiro::DefineConta(WORD conta, const RoteiroConta& roteiro)
{
  const std::lock_guard trava(mutex_);
  contas_[conta] = roteiro;
}

RoteiroConta EstadoRoteiro::Conta(WORD conta) const
{
  const std::lock_guard trava(mutex_);
  const auto encontrada = contas_.find(conta);
  return encontrada == contas_.end() ? RoteiroConta{} : encontrada->second;
}

void EstadoRoteiro::SetStatusInicializa(HRESULT status)
{
  const std::lock_guard trava(mutex_);
  statusInicializa_ = status;
}

HRESULT EstadoRoteiro::GetStatusInicializa() const
{
  const std::lock_guard trava(mutex_);
  return statusInicializa_;
}

void EstadoRoteiro::SetStatusConsulta(HRESULT status)
{
  const std::lock_guard trava(mutex_);
  statusConsulta_ = status;
}

HRESULT EstadoRoteiro::GetStatusConsulta() const
{
  const std::lock_guard trava(mutex_);
  return statusConsulta_;
}

void EstadoRoteiro::Registra(const ChamadaInicializa& chamada)
{
  const std::lock_guard trava(mutex_);
  inicializacoes_.push_back(chamada);
}

void EstadoRoteiro::Registra(const ChamadaSetConta& chamada)
{
  const std::lock_guard trava(mutex_);
  chamadasSetConta_.push_back(chamada);
}

void EstadoRoteiro::Registra(const ChamadaConsulta& chamada)
{
  const std::lock_guard trava(mutex_);
  consultas_.push_back(chamada);
}

std::vector<ChamadaInicializa> EstadoRoteiro::Inicializacoes() const
{
  const std::lock_guard trava(mutex_);
  return inicializacoes_;
}

std::vector<ChamadaSetConta> EstadoRoteiro::ChamadasSetConta() const
{
  const std::lock_guard trava(mutex_);
  return chamadasSetConta_;
}

std::vector<ChamadaConsulta> EstadoRoteiro::Consultas() const
{
  const std::lock_guard trava(mutex_);
  return consultas_;
}

RoteiroRateio::RoteiroRateio(const CString& conexao, WORD empresa)
    : conexao_(conexao), empresa_(empresa), estado_(std::make_shared<EstadoRoteiro>())
{
  const std::lock_guard trava(MutexRegistro());
  // The registry holds only a weak reference, so it does not keep a state alive; an earlier entry
  // for the same key is overwritten.
  Registro()[ChaveDe(conexao_, empresa_)] = estado_;
}

RoteiroRateio::~RoteiroRateio()
{
  const std::lock_guard trava(MutexRegistro());
  auto& registro = Registro();
  const auto encontrado = registro.find(ChaveDe(conexao_, empresa_));
  // Removes the entry only if it is still this object's own; a later script for the same
  // connection must stay registered.
  if (encontrado != registro.end() && encontrado->second.lock() == estado_)
    registro.erase(encontrado);
}

std::shared_ptr<EstadoRoteiro> RoteiroRateio::Procura(const CString& conexao, WORD empresa)
{
  const std::lock_guard trava(MutexRegistro());
  const auto& registro = Registro();
  const auto encontrado = registro.find(ChaveDe(conexao, empresa));
  // The returned pointer shares ownership, so the state outlives its RoteiroRateio while a caller
  // holds it.
  return encontrado == registro.end() ? nullptr : encontrado->second.lock();
}
