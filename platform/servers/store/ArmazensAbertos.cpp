#include "servers/store/ArmazensAbertos.h"

#include <sys/stat.h>

#include <algorithm>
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

}  // namespace

void DevolveArmazem::operator()(Armazem* armazem) const
{
  std::unique_ptr<Armazem> devolvido(armazem);
  // The next borrower, maybe on another thread, starts from no open read.
  if (devolvido != nullptr)
    LeituraDoPedido::Solta(devolvido->Db());
  if (dono != nullptr)
    dono->Guarda(std::move(devolvido), *this);
}

ArmazensAbertos& ArmazensAbertos::DoProcesso()
{
  static ArmazensAbertos armazens;
  return armazens;
}

ArmazemAberto ArmazensAbertos::Abre(const std::string& caminho, ModoArmazem modo)
{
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
