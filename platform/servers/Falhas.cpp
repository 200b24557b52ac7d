/*
 * Holds the failure rules, the call log and the log file under one mutex, and decides for each
 * call whether it goes on or fails. The methods that set or clear this state finish by recomputing
 * ativo_, which can be read without the lock. All rules share one map, keyed by the bare server
 * name for a whole server or by "server::method" for one method.
 */
#include "servers/Falhas.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::string ChaveMetodo(std::string_view servidor, std::string_view metodo)
{
  std::string chave(servidor);
  chave += "::";
  chave += metodo;
  return chave;
}

}  // namespace

Falhas& Falhas::DoProcesso()
{
  static Falhas falhas;
  // This second static makes the environment lookup run once, on the first call, even when several
  // threads arrive together.
  static const bool configuradas = [] {
    const char* const caminho = std::getenv("TRAVESSOL_REGISTRO_CHAMADAS");
    return caminho == nullptr || falhas.RegistraEmArquivo(caminho);
  }();
  (void)configuradas;
  return falhas;
}

bool Falhas::RegistraEmArquivo(const std::string& caminho)
{
  const std::lock_guard trava(mutex_);
  arquivo_.reset(caminho.empty() ? nullptr : std::fopen(caminho.c_str(), "a"));
  AtualizaAtivo();
  return caminho.empty() || arquivo_ != nullptr;
}

void Falhas::IndisponivelNasChamadas(std::string_view servidor, int vezes)
{
  const std::lock_guard trava(mutex_);
  chamadas_[std::string(servidor)] = Regra{RPC_E_SERVIDOR_INDISPONIVEL, vezes};
  AtualizaAtivo();
}

void Falhas::FalhaNaChamada(std::string_view servidor, std::string_view metodo, HRESULT resultado, int vezes)
{
  const std::lock_guard trava(mutex_);
  chamadas_[ChaveMetodo(servidor, metodo)] = Regra{resultado, vezes};
  AtualizaAtivo();
}

void Falhas::LigaRegistro(bool ligado)
{
  const std::lock_guard trava(mutex_);
  registrando_ = ligado;
  AtualizaAtivo();
}

std::vector<ChamadaServidor> Falhas::Chamadas() const
{
  const std::lock_guard trava(mutex_);
  return registro_;
}

int Falhas::ContaChamadas(std::string_view servidor, std::string_view metodo) const
{
  const std::lock_guard trava(mutex_);
  return static_cast<int>(std::count_if(registro_.begin(), registro_.end(), [&](const ChamadaServidor& chamada) {
    return chamada.servidor == servidor && chamada.metodo == metodo;
  }));
}

void Falhas::Limpa()
{
  const std::lock_guard trava(mutex_);
  // The log file is left open, so a process that writes one goes on doing so after a test scope
  // ends, and ativo_ then stays true.
  chamadas_.clear();
  registro_.clear();
  registrando_ = false;
  AtualizaAtivo();
}

HRESULT Falhas::Aplica(std::map<std::string, Regra, std::less<>>& regras, const std::string& chave)
{
  const auto regra = regras.find(chave);
  if (regra == regras.end() || regra->second.vezes == 0)
    return S_OK;
  // Only a positive count is spent, so SEMPRE (-1) never runs out. With vezes 2 the count goes 2,
  // 1, 0: two calls get the result and the third gets S_OK.
  if (regra->second.vezes > 0)
    --regra->second.vezes;
  return regra->second.resultado;
}

HRESULT Falhas::AntesDaChamada(std::string_view servidor, std::string_view metodo, std::string argumentos)
{
  const std::lock_guard trava(mutex_);
  if (arquivo_) {
    std::fprintf(arquivo_.get(), "%.*s %.*s %s\n", static_cast<int>(servidor.size()), servidor.data(),
                 static_cast<int>(metodo.size()), metodo.data(), argumentos.c_str());
    std::fflush(arquivo_.get());
  }
  // Logged before the rules are applied, so a call that is made to fail is counted too.
  if (registrando_)
    registro_.push_back(ChamadaServidor{std::string(servidor), std::string(metodo), std::move(argumentos)});
  // The server-wide rule is asked first. While it fails the calls, the method's own rule is not
  // consulted and loses none of its times.
  const HRESULT indisponivel = Aplica(chamadas_, std::string(servidor));
  return indisponivel != S_OK ? indisponivel : Aplica(chamadas_, ChaveMetodo(servidor, metodo));
}

EscopoFalhas::EscopoFalhas()
{
  Falhas::DoProcesso().Limpa();
  Falhas::DoProcesso().LigaRegistro(true);
}

EscopoFalhas::~EscopoFalhas() { Falhas::DoProcesso().Limpa(); }
