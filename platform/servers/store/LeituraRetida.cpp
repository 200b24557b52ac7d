#include "servers/store/LeituraRetida.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

namespace {

// The log index begins with two copies of its 48-byte header: a writer
// writes the second, then the first; a reader reads the first, then the
// second, and trusts them only when equal. Byte 12 is set once initialised.
constexpr std::size_t TAMANHO_CABECALHO = 48;
constexpr std::size_t INICIALIZADO = 12;

void CopiaCabecalho(const volatile unsigned char* origem, std::array<unsigned char, TAMANHO_CABECALHO>& destino)
{
  for (std::size_t i = 0; i < TAMANHO_CABECALHO; ++i)
    destino[i] = origem[i];
}

}  // namespace

LeituraRetida::~LeituraRetida()
{
  Solta();
  db_.reset();
}

void LeituraRetida::Retem()
{
  if (leitura_)
    return;
  const std::string caminho = Armazem::CaminhoConfigurado();
  if (caminho.empty())
    return;
  // A connection of its own, not one of the process's kept stores: those
  // keep their caches warm for the server objects. It stays open between
  // holds, holding nothing, for the next report.
  if (!db_ || caminho_ != caminho) {
    db_.reset();
    caminho_ = caminho;
    db_.emplace(caminho, SqliteDb::Abertura::Le);
    // The cache setting changes only this connection: it is no write, and it
    // leaves a report's kept reads open.
    if (!db_->IsOpen() || db_->ExecutaGuardado("PRAGMA cache_size = 16") != SQLITE_OK || !db_->EmWal()) {
      db_.reset();
      return;
    }
  }
  leitura_.emplace(*db_, SqliteTransaction::Tipo::Leitura);
  bool lida = false;
  {
    // A deferred transaction takes its lock at its first read.
    SqliteStatement inicio(*db_, "SELECT count(*) FROM sqlite_master");
    lida = leitura_->Started() && inicio.Step() == SQLITE_ROW;
  }
  if (!lida) {
    Solta();
    return;
  }
  const char* const arquivo = sqlite3_db_filename(db_->Handle(), "main");
  arquivo_ = arquivo != nullptr ? arquivo : "";
  Mapeia();
}

void LeituraRetida::Solta()
{
  confirmada_.reset();
  Desmapeia();
  arquivo_.clear();
  leitura_.reset();
}

// The index file stays while the read is held: SQLite removes it only when
// the last connection to the store closes.
void LeituraRetida::Mapeia()
{
  if (arquivo_.empty())
    return;
  const std::string indice = arquivo_ + "-shm";
  const int descritor = ::open(indice.c_str(), O_RDONLY | O_CLOEXEC);
  if (descritor < 0)
    return;
  struct stat estado {};
  if (::fstat(descritor, &estado) == 0 && estado.st_size >= static_cast<off_t>(2 * TAMANHO_CABECALHO)) {
    const std::size_t tamanho = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    void* const mapa = ::mmap(nullptr, tamanho, PROT_READ, MAP_SHARED, descritor, 0);
    if (mapa != MAP_FAILED) {
      indice_ = static_cast<const unsigned char*>(mapa);
      tamanhoMapa_ = tamanho;
    }
  }
  ::close(descritor);
}

void LeituraRetida::Desmapeia()
{
  if (indice_ != nullptr)
    ::munmap(const_cast<unsigned char*>(indice_), tamanhoMapa_);
  indice_ = nullptr;
  tamanhoMapa_ = 0;
}

std::optional<LeituraRetida::MarcaDados> LeituraRetida::Marca(const SessaoServidor& sessao) const
{
  if (indice_ == nullptr)
    return std::nullopt;
  const volatile unsigned char* const copias = indice_;
  MarcaDados marca;
  std::array<unsigned char, TAMANHO_CABECALHO> segunda{};
  CopiaCabecalho(copias, marca.cabecalho);
  std::atomic_thread_fence(std::memory_order_acquire);
  CopiaCabecalho(copias + TAMANHO_CABECALHO, segunda);
  if (marca.cabecalho != segunda || marca.cabecalho[INICIALIZADO] == 0)
    return std::nullopt;
  marca.conexao = sessao.Db().Handle();
  marca.alteracoes = sqlite3_total_changes64(sessao.Db().Handle());
  marca.empresa = sessao.Empresa();
  return marca;
}

void LeituraRetida::Confirma(const SessaoServidor& sessao, std::optional<MarcaDados> marca)
{
  confirmada_.reset();
  // A check inside a transaction (a request's kept read) saw that
  // transaction's snapshot, maybe older than the mark: it confirms nothing.
  if (!marca || marca->conexao != sessao.Db().Handle() || sqlite3_txn_state(sessao.Db().Handle(), "main") != SQLITE_TXN_NONE)
    return;
  // Only a session on the held store is watched by its index.
  const char* const arquivo = sqlite3_db_filename(sessao.Db().Handle(), "main");
  if (arquivo != nullptr && arquivo_ == arquivo)
    confirmada_ = std::move(marca);
}

bool LeituraRetida::Inalterada(const SessaoServidor& sessao) const
{
  return confirmada_ && Marca(sessao) == confirmada_;
}
