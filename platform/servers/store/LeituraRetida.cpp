#include "servers/store/LeituraRetida.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "win32/LeituraDoPedido.h"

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

// Connections of holds that ended with their objects, kept for the next
// object's hold: a new connection reads the store's schema anew, which
// costs more than a dialog's whole query. Each is taken again only while
// its store is the same file, with the log index it had mapped (the index
// stays while the connection is open, and unmapping costs more than a
// dialog's whole check).
class ConexoesOciosas {
 public:
  static ConexoesOciosas& DoProcesso()
  {
    static ConexoesOciosas conexoes;
    return conexoes;
  }

  std::unique_ptr<SqliteDb> Toma(const std::string& caminho, MapaIndiceLog& mapa)
  {
    const std::optional<Identidade> agora = IdentidadeDe(caminho);
    const std::lock_guard trava(mutex_);
    for (auto ociosa = ociosas_.begin(); ociosa != ociosas_.end(); ++ociosa) {
      if (ociosa->caminho != caminho)
        continue;
      std::unique_ptr<SqliteDb> db;
      if (agora && ociosa->identidade == *agora) {
        db = std::move(ociosa->db);
        mapa = std::move(ociosa->mapa);
      }
      ociosas_.erase(ociosa);  // another file at that path: dropped
      return db;
    }
    return nullptr;
  }

  void Devolve(const std::string& caminho, std::unique_ptr<SqliteDb> db, MapaIndiceLog mapa)
  {
    const std::optional<Identidade> identidade = IdentidadeDe(caminho);
    if (!identidade)
      return;
    const std::lock_guard trava(mutex_);
    if (ociosas_.size() == MAXIMO)
      ociosas_.erase(ociosas_.begin());
    ociosas_.push_back(Ociosa{caminho, *identidade, std::move(db), std::move(mapa)});
  }

 private:
  static constexpr std::size_t MAXIMO = 8;
  using Identidade = std::pair<dev_t, ino_t>;
  struct Ociosa {
    std::string caminho;
    Identidade identidade;
    std::unique_ptr<SqliteDb> db;  // declared before its map: the map goes first
    MapaIndiceLog mapa;
  };

  static std::optional<Identidade> IdentidadeDe(const std::string& caminho)
  {
    struct stat estado {};
    if (::stat(caminho.c_str(), &estado) != 0)
      return std::nullopt;
    return Identidade{estado.st_dev, estado.st_ino};
  }

  std::mutex mutex_;
  std::vector<Ociosa> ociosas_;
};

}  // namespace

MapaIndiceLog::MapaIndiceLog(MapaIndiceLog&& outro) noexcept
    : arquivo_(std::move(outro.arquivo_)),
      endereco_(std::exchange(outro.endereco_, nullptr)),
      tamanho_(std::exchange(outro.tamanho_, 0))
{
}

MapaIndiceLog& MapaIndiceLog::operator=(MapaIndiceLog&& outro) noexcept
{
  if (this != &outro) {
    Desfaz();
    arquivo_ = std::move(outro.arquivo_);
    endereco_ = std::exchange(outro.endereco_, nullptr);
    tamanho_ = std::exchange(outro.tamanho_, 0);
  }
  return *this;
}

MapaIndiceLog::~MapaIndiceLog() { Desfaz(); }

const unsigned char* MapaIndiceLog::Mapeia(const std::string& arquivo)
{
  if (endereco_ != nullptr && arquivo_ == arquivo)
    return endereco_;
  Desfaz();
  const std::string indice = arquivo + "-shm";
  const int descritor = ::open(indice.c_str(), O_RDONLY | O_CLOEXEC);
  if (descritor < 0)
    return nullptr;
  struct stat estado {};
  if (::fstat(descritor, &estado) == 0 && estado.st_size >= static_cast<off_t>(2 * TAMANHO_CABECALHO)) {
    const std::size_t tamanho = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    void* const mapa = ::mmap(nullptr, tamanho, PROT_READ, MAP_SHARED, descritor, 0);
    if (mapa != MAP_FAILED) {
      endereco_ = static_cast<const unsigned char*>(mapa);
      tamanho_ = tamanho;
      arquivo_ = arquivo;
    }
  }
  ::close(descritor);
  return endereco_;
}

void MapaIndiceLog::Desfaz()
{
  if (endereco_ != nullptr)
    ::munmap(const_cast<unsigned char*>(endereco_), tamanho_);
  endereco_ = nullptr;
  tamanho_ = 0;
  arquivo_.clear();
}

LeituraRetida::~LeituraRetida()
{
  Solta();
  if (!db_)
    return;
  // A hold inside a request may have left the request's kept read on the
  // connection: it ends here, on the request's thread, before another
  // thread may take the connection, or close it while the request lists it.
  LeituraDoPedido::Solta(*db_);
  ConexoesOciosas::DoProcesso().Devolve(caminho_, std::move(db_), std::move(mapa_));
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
    mapa_ = MapaIndiceLog();
    caminho_ = caminho;
    db_ = ConexoesOciosas::DoProcesso().Toma(caminho, mapa_);
    if (db_)
      return Inicia();
    db_ = std::make_unique<SqliteDb>(caminho, SqliteDb::Abertura::Le);
    // The cache setting changes only this connection: it is no write, and it
    // leaves a report's kept reads open.
    if (!db_->IsOpen() || db_->ExecutaGuardado("PRAGMA cache_size = 16") != SQLITE_OK || !db_->EmWal()) {
      db_.reset();
      return;
    }
  }
  Inicia();
}

void LeituraRetida::Inicia()
{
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

// The index file stays while the connection is open: SQLite removes it only
// when the last connection to the store closes. So the map is kept with the
// connection; only a held read looks at it.
void LeituraRetida::Mapeia()
{
  if (!arquivo_.empty())
    indice_ = mapa_.Mapeia(arquivo_);
}

void LeituraRetida::Desmapeia() { indice_ = nullptr; }

std::optional<std::array<unsigned char, 48>> LeituraRetida::Cabecalho() const
{
  if (indice_ == nullptr)
    return std::nullopt;
  const volatile unsigned char* const copias = indice_;
  std::array<unsigned char, TAMANHO_CABECALHO> primeira{};
  std::array<unsigned char, TAMANHO_CABECALHO> segunda{};
  CopiaCabecalho(copias, primeira);
  std::atomic_thread_fence(std::memory_order_acquire);
  CopiaCabecalho(copias + TAMANHO_CABECALHO, segunda);
  if (primeira != segunda || primeira[INICIALIZADO] == 0)
    return std::nullopt;
  return primeira;
}

std::optional<LeituraRetida::MarcaDados> LeituraRetida::Marca(const SessaoServidor& sessao) const
{
  const std::optional<std::array<unsigned char, TAMANHO_CABECALHO>> cabecalho = Cabecalho();
  if (!cabecalho)
    return std::nullopt;
  MarcaDados marca;
  marca.cabecalho = *cabecalho;
  marca.conexao = sessao.Db().Handle();
  marca.alteracoes = sqlite3_total_changes64(sessao.Db().Handle());
  marca.empresa = sessao.Empresa();
  marca.jaLia = sqlite3_txn_state(sessao.Db().Handle(), "main") != SQLITE_TXN_NONE;
  return marca;
}

void LeituraRetida::Confirma(const SessaoServidor& sessao, std::optional<MarcaDados> marca)
{
  confirmada_.reset();
  // A check inside a transaction that had read before the mark (a
  // request's kept read) saw that snapshot, maybe older than the mark: it
  // confirms nothing. A call's own transaction that first read for the
  // check saw the store at least as new as the mark.
  if (!marca || marca->conexao != sessao.Db().Handle() || marca->jaLia)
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

bool LeituraRetida::Atual(const SessaoServidor& sessao, const std::optional<SessaoServidor::VersaoDados>& versao)
{
  if (Inalterada(sessao))
    return true;
  // Inside a transaction that has read (a request's kept read) a check
  // confirms nothing (Confirma): no mark is taken for it.
  if (sqlite3_txn_state(sessao.Db().Handle(), "main") != SQLITE_TXN_NONE)
    return sessao.Versao() == versao;
  // Marked before the full check, so a commit between them is seen next time.
  std::optional<MarcaDados> marca = Marca(sessao);
  if (sessao.Versao() != versao)
    return false;
  Confirma(sessao, std::move(marca));
  return true;
}
