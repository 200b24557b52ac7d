#include "servers/store/ArmazensAbertos.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "win32/LeituraDoPedido.h"

namespace {

std::optional<DevolveArmazem::Arquivo> ArquivoDoCaminho(const std::string& caminho)
{
  struct stat dados {};
  if (::stat(caminho.c_str(), &dados) != 0)
    return std::nullopt;
  return DevolveArmazem::Arquivo{dados.st_dev, dados.st_ino};
}

// The store this thread handed back last within a request, with its read
// still open; it goes to its pool once another takes its place, once the
// thread asks for a store after the request, or with the thread.
class Estacionado;
// This thread's, while it lives: a pool that goes after it (the process's,
// at exit) finds none.
thread_local Estacionado* estacionadoVivo = nullptr;

class Estacionado {
 public:
  Estacionado() { estacionadoVivo = this; }
  Estacionado(const Estacionado&) = delete;
  Estacionado& operator=(const Estacionado&) = delete;
  ~Estacionado()
  {
    Recolhe();
    estacionadoVivo = nullptr;
  }

  void Estaciona(std::unique_ptr<Armazem> armazem, const DevolveArmazem& origem, std::uint64_t pedido)
  {
    Recolhe();
    armazem_ = std::move(armazem);
    origem_ = origem;
    pedido_ = pedido;
  }

  // The parked store when it is of that pool, path and mode and of the
  // request under way; one of an ended request goes to its pool.
  ArmazemAberto Retira(const ArmazensAbertos* dono, const std::string& caminho, ModoArmazem modo, std::uint64_t pedido)
  {
    if (armazem_ != nullptr && pedido_ != pedido)
      Recolhe();
    if (armazem_ == nullptr || pedido == 0 || origem_.dono != dono || origem_.caminho != caminho ||
        origem_.modo != modo)
      return ArmazemAberto(nullptr, DevolveArmazem{});
    return ArmazemAberto(armazem_.release(), std::move(origem_));
  }

  // Closes a store of a pool that goes away.
  void Esquece(const ArmazensAbertos* dono)
  {
    if (armazem_ != nullptr && origem_.dono == dono) {
      LeituraDoPedido::Solta(armazem_->Db());
      armazem_.reset();
    }
  }

 private:
  void Recolhe()
  {
    if (armazem_ != nullptr)
      origem_.Recolhe(std::move(armazem_));
  }

  std::unique_ptr<Armazem> armazem_;
  DevolveArmazem origem_;
  std::uint64_t pedido_ = 0;
};

thread_local Estacionado estacionado;

}  // namespace

void DevolveArmazem::operator()(Armazem* armazem) const
{
  std::unique_ptr<Armazem> devolvido(armazem);
  if (devolvido == nullptr)
    return;
  if (const std::uint64_t pedido = LeituraDoPedido::Numero(); pedido != 0 && dono != nullptr) {
    estacionado.Estaciona(std::move(devolvido), *this, pedido);
    return;
  }
  Recolhe(std::move(devolvido));
}

void DevolveArmazem::Recolhe(std::unique_ptr<Armazem> armazem) const
{
  // The next borrower, maybe on another thread, starts from no open read.
  LeituraDoPedido::Solta(armazem->Db());
  if (dono != nullptr)
    dono->Guarda(std::move(armazem), *this);
}

ArmazensAbertos::~ArmazensAbertos()
{
  if (estacionadoVivo != nullptr)
    estacionadoVivo->Esquece(this);
}

ArmazensAbertos& ArmazensAbertos::DoProcesso()
{
  static ArmazensAbertos armazens;
  return armazens;
}

ArmazemAberto ArmazensAbertos::Abre(const std::string& caminho, ModoArmazem modo)
{
  if (ArmazemAberto estacionada = estacionado.Retira(this, caminho, modo, LeituraDoPedido::Numero()))
    return estacionada;
  const auto arquivo = ArquivoDoCaminho(caminho);
  if (modo == ModoArmazem::Criacao || !arquivo)
    return ArmazemAberto(new Armazem(caminho, modo), DevolveArmazem{});
  DevolveArmazem origem{this, caminho, modo, *arquivo};
  std::unique_ptr<Armazem> vencido;  // closed outside the lock
  {
    const std::lock_guard trava(mutex_);
    const auto guardado = std::find_if(ociosos_.rbegin(), ociosos_.rend(), [&](const Ocioso& ocioso) {
      return ocioso.origem.caminho == caminho && ocioso.origem.modo == modo;
    });
    if (guardado != ociosos_.rend()) {
      std::unique_ptr<Armazem> armazem = std::move(guardado->armazem);
      const bool mesmoArquivo = guardado->origem.arquivo == *arquivo;
      ociosos_.erase(std::next(guardado).base());
      if (mesmoArquivo)
        return ArmazemAberto(armazem.release(), std::move(origem));
      vencido = std::move(armazem);
    }
  }
  auto novo = std::make_unique<Armazem>(caminho, modo);
  if (!novo->Aberto())
    return ArmazemAberto(novo.release(), DevolveArmazem{});
  return ArmazemAberto(novo.release(), std::move(origem));
}

void ArmazensAbertos::SoltaCaches()
{
  // Under the lock no one borrows them meanwhile.
  const std::lock_guard trava(mutex_);
  for (const Ocioso& ocioso : ociosos_)
    sqlite3_db_release_memory(ocioso.armazem->Db().Handle());
}

void ArmazensAbertos::Guarda(std::unique_ptr<Armazem> armazem, const DevolveArmazem& origem)
{
  // A store left inside a transaction is not handed to anyone else.
  if (sqlite3_get_autocommit(armazem->Db().Handle()) == 0)
    return;
  std::unique_ptr<Armazem> excedente;  // closed outside the lock
  const std::lock_guard trava(mutex_);
  if (ociosos_.size() >= GUARDADOS) {
    excedente = std::move(ociosos_.front().armazem);  // the longest idle goes
    ociosos_.erase(ociosos_.begin());
  }
  ociosos_.push_back(Ocioso{origem, std::move(armazem)});
}
