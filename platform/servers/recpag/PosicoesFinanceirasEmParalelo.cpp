#include "servers/recpag/PosicoesFinanceirasEmParalelo.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>

#include "servers/store/ArmazensAbertos.h"
#include "servers/store/Consulta.h"

namespace {

// A large page of the system's (transparent huge pages): a map aligned to
// it can be filled a large page at a time.
constexpr std::size_t PAGINA_GRANDE = std::size_t{2} << 20;

std::size_t PaginaDoSistema() { return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)); }

// The tasks handed out one at a time to the threads, and the first failure.
class Distribuidor {
 public:
  explicit Distribuidor(const std::vector<LeitoresEmParalelo::Tarefa>& tarefas) : tarefas_(tarefas) {}

  // Runs tasks on `db` until none is left or one failed.
  void Le(const SqliteDb& db)
  {
    Guarda([&] {
      for (std::size_t i = proxima_++; i < tarefas_.size() && !falhou_; i = proxima_++)
        tarefas_[i](db);
    });
  }

  // Whether a task is left to take (a thread that starts late may find none).
  bool Resta() const { return proxima_ < tarefas_.size() && !falhou_; }

  // Runs `funcao`, keeping its failure as a task's.
  void Guarda(const std::function<void()>& funcao)
  {
    try {
      funcao();
    } catch (...) {
      const std::lock_guard trava(mutex_);
      if (!falha_)
        falha_ = std::current_exception();
      falhou_ = true;
    }
  }

  void LancaFalha() const
  {
    if (falha_)
      std::rethrow_exception(falha_);
  }

 private:
  const std::vector<LeitoresEmParalelo::Tarefa>& tarefas_;
  std::atomic<std::size_t> proxima_ = 0;
  std::atomic<bool> falhou_ = false;
  std::mutex mutex_;
  std::exception_ptr falha_;
};

}  // namespace

MemoriaDasLinhas::MemoriaDasLinhas(std::size_t bytes)
{
  if (bytes == 0)
    return;
  tamanhoMapa_ = bytes + PAGINA_GRANDE;
  mapa_ = ::mmap(nullptr, tamanhoMapa_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (mapa_ == MAP_FAILED) {
    mapa_ = nullptr;
    throw std::bad_alloc();
  }
  const auto endereco = reinterpret_cast<std::uintptr_t>(mapa_);
  inicio_ = static_cast<std::byte*>(mapa_) + ((PAGINA_GRANDE - endereco % PAGINA_GRANDE) % PAGINA_GRANDE);
  tamanho_ = bytes;
  ::madvise(inicio_, tamanho_, MADV_HUGEPAGE);  // a request: without it, small pages
}

void MemoriaDasLinhas::DevolveApos(std::size_t bytes)
{
  const std::size_t pagina = PaginaDoSistema();
  const std::size_t desde = (bytes + pagina - 1) / pagina * pagina;
  if (inicio_ != nullptr && desde < tamanho_)
    ::madvise(inicio_ + desde, tamanho_ - desde, MADV_DONTNEED);
}

void MemoriaDasLinhas::Libera()
{
  if (mapa_ != nullptr)
    ::munmap(mapa_, tamanhoMapa_);
  mapa_ = nullptr;
  tamanhoMapa_ = 0;
  inicio_ = nullptr;
  tamanho_ = 0;
}

std::vector<FaixaDeLinhas> DivideTabela(const SqliteDb& db, const char* tabela, std::size_t partes)
{
  // Each alone, so that each is read at an end of the table.
  const std::string de = std::string(" FROM ") + tabela + "), ";
  const std::string sql = "SELECT coalesce((SELECT min(rowid)" + de + "1), coalesce((SELECT max(rowid)" + de + "0)";
  Consulta limites(db, sql.c_str());
  std::vector<FaixaDeLinhas> faixas;
  if (!limites.Proxima())
    return faixas;
  const std::int64_t primeira = limites.Inteiro(0);
  const std::int64_t ultima = limites.Inteiro(1);
  if (ultima < primeira)
    return faixas;
  const std::uint64_t linhas = static_cast<std::uint64_t>(ultima - primeira) + 1;
  const std::uint64_t quantas = std::clamp<std::uint64_t>(partes, 1, linhas);
  // The first linhas % quantas ranges hold one rowid more.
  std::int64_t inicio = primeira;
  for (std::uint64_t i = 0; i < quantas; ++i) {
    const std::uint64_t tamanho = linhas / quantas + (i < linhas % quantas ? 1 : 0);
    faixas.push_back(FaixaDeLinhas{inicio, inicio + static_cast<std::int64_t>(tamanho - 1)});
    inicio += static_cast<std::int64_t>(tamanho);
  }
  return faixas;
}

std::string ArquivoDe(const SqliteDb& db)
{
  const char* const arquivo = sqlite3_db_filename(db.Handle(), "main");
  return arquivo != nullptr ? arquivo : "";
}

ArmazemAberto OutraConexaoDoArquivo(const std::string& arquivo)
{
  const std::string caminho = Armazem::CaminhoConfigurado();
  if (caminho.empty() || arquivo.empty())
    return nullptr;
  ArmazemAberto armazem = ArmazensAbertos::DoProcesso().Abre(caminho, ModoArmazem::Leitura);
  if (!armazem->Aberto() || ArquivoDe(armazem->Db()) != arquivo)
    return nullptr;
  return armazem;
}

void LeitoresEmParalelo::Executa(const SqliteDb& db, const std::function<void()>& antes)
{
  Distribuidor distribuidor(tarefas_);
  const std::string arquivo = ArquivoDe(db);
  const std::size_t usados = std::min(leitores_, tarefas_.size());
  const std::size_t outros = Armazem::CaminhoConfigurado().empty() || arquivo.empty() || usados == 0 ? 0 : usados - 1;
  std::vector<std::jthread> linhas;
  linhas.reserve(outros);
  try {
    for (std::size_t i = 0; i < outros; ++i)
      linhas.emplace_back([&distribuidor, &arquivo] {
        if (!distribuidor.Resta())  // no connection taken nor read begun for nothing
          return;
        const ArmazemAberto armazem = OutraConexaoDoArquivo(arquivo);
        if (!armazem)
          return;
        const SqliteTransaction leitura(armazem->Db(), SqliteTransaction::Tipo::Leitura);
        distribuidor.Le(armazem->Db());
      });
  } catch (const std::system_error&) {  // no more threads now: those started read
  }
  if (antes)
    distribuidor.Guarda(antes);
  distribuidor.Le(db);
  linhas.clear();  // joined
  tarefas_.clear();
  distribuidor.LancaFalha();
}
