// The helpers of the movement report's title loop (CRecPagRelBase.h): a
// block of titles with what a helper made of it, and the helpers' threads.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "brastiel/ModeloRelatorio.h"
#include "reportserver/receivables/CRecPagRelBase.h"
#include "servers/store/MarcaDoArmazem.h"
#include "win32/LeituraDoPedido.h"

// The name field 524 shows, kept from a title to the next of the same code.
struct CRecPagRelBase::NomeDaPessoa {
  LONG codigo = 0;
  CString nome;
  bool operator==(const NomeDaPessoa&) const = default;
};

// A block of titles and what a helper made of them.
struct CRecPagRelBase::BlocoDeTitulos {
  std::size_t inicio = 0;  // the first title's place among the report's
  std::vector<tagREG_RECPAGPS> titulos;
  // The name of the block's first title that shows one, looked up afresh,
  // and the name kept at its end.
  std::optional<NomeDaPessoa> primeiroNome;
  std::optional<NomeDaPessoa> ultimoNome;
  EspacoDeLinhas espaco;  // room of lines written, for its lines
  bool pronto = false;
  HRESULT resultado = S_OK;
  std::exception_ptr excecao;
  bool algumListado = false;
  std::deque<LinhaRelatorio> linhas;
};

// The helpers' threads and the blocks handed out, in order: the report's
// thread hands out blocks (Entrega) and takes the oldest when done (Proximo).
class CRecPagRelBase::Ajudantes {
 public:
  Ajudantes(const CRecPagRelBase& principal, std::size_t quantos) : principal_(principal)
  {
    try {
      for (std::size_t i = 0; i < quantos; ++i)
        threads_.emplace_back([this] { Trabalha(); });
    } catch (const std::system_error&) {
      // Fewer helpers: those made do it all.
    }
  }
  // Lets the helpers go once the blocks they hold are done (their report
  // objects go with their threads), without waiting for them.
  void Encerra()
  {
    {
      const std::lock_guard trava(mutex_);
      parar_ = true;
    }
    haTrabalho_.notify_all();
  }
  // Waits for the helpers' threads to end.
  ~Ajudantes() { Encerra(); }
  Ajudantes(const Ajudantes&) = delete;
  Ajudantes& operator=(const Ajudantes&) = delete;

  std::size_t Quantos() const { return threads_.size(); }
  std::size_t Pendentes() const { return blocos_.size(); }

  void Entrega(std::unique_ptr<BlocoDeTitulos> bloco)
  {
    {
      const std::lock_guard trava(mutex_);
      blocos_.push_back(std::move(bloco));
    }
    haTrabalho_.notify_one();
  }

  // The oldest block, once its helper is done with it.
  std::unique_ptr<BlocoDeTitulos> Proximo()
  {
    std::unique_lock trava(mutex_);
    haPronto_.wait(trava, [this] { return blocos_.front()->pronto; });
    std::unique_ptr<BlocoDeTitulos> bloco = std::move(blocos_.front());
    blocos_.pop_front();
    --tomados_;
    return bloco;
  }

 private:
  void Trabalha()
  {
    // The helper's object outlives its reads' snapshot, as the report's own
    // object outlives its request's.
    auto ajudante = std::make_unique<CRecPagRelBase>();
    const LeituraDoPedido leitura;
    HRESULT preparado = S_OK;
    std::exception_ptr falha;
    try {
      ajudante->Inicializa(principal_.m_strEmpresa, principal_.m_wUsuario, principal_.m_lSessao);
      preparado = ajudante->PreparaAjudante(principal_);
      ajudante->m_pPessoasComuns = &pessoas_;
    } catch (...) {
      falha = std::current_exception();
    }
    for (BlocoDeTitulos* bloco = Toma(); bloco != nullptr; bloco = Toma()) {
      if (falha)
        bloco->excecao = falha;
      else if (preparado != S_OK)
        bloco->resultado = preparado;
      else
        try {
          bloco->resultado = ajudante->ProcessaBloco(*bloco);
        } catch (...) {
          bloco->excecao = std::current_exception();
        }
      {
        const std::lock_guard trava(mutex_);
        bloco->pronto = true;
      }
      haPronto_.notify_one();
    }
  }

  // The next block no helper took yet; null once the helpers are let go.
  BlocoDeTitulos* Toma()
  {
    std::unique_lock trava(mutex_);
    haTrabalho_.wait(trava, [this] { return parar_ || tomados_ < blocos_.size(); });
    return parar_ ? nullptr : blocos_[tomados_++].get();
  }

  const CRecPagRelBase& principal_;
  std::mutex mutex_;
  std::condition_variable haTrabalho_;
  std::condition_variable haPronto_;
  std::deque<std::unique_ptr<BlocoDeTitulos>> blocos_;  // handed out, not yet taken back
  std::size_t tomados_ = 0;                              // of blocos_, those a helper took
  bool parar_ = false;
  PessoasComuns pessoas_;
  std::vector<std::jthread> threads_;  // last: joined first
};

