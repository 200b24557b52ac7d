#include "servers/store/ArmazemMapaCompartilhado.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <stop_token>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "win32/SqliteDb.h"

namespace {

constexpr const char* NOME_VFS = "travessol-mapa";
// The library's largest map (its SQLITE_MAX_MMAP_SIZE). A connection asked
// for it maps the whole file: the library fetches every page from the file
// whatever its offset, so pages past this size need not be read and copied.
constexpr sqlite3_int64 MAPA_MAXIMO = 2147418112;
constexpr sqlite3_int64 ARQUIVO_INTEIRO = std::numeric_limits<sqlite3_int64>::max();
// A file control of ours (PreencheMapa); the library hands on to the file
// the ones it does not know.
constexpr int CONTROLE_PREENCHE = 0x54524d50;

// The map is filled a piece at a time, by at most this many threads.
constexpr std::size_t PEDACO_PREENCHIDO = std::size_t{4} << 20;
constexpr unsigned LINHAS_PREENCHIMENTO = 4;
// How often a fill in pause looks whether it may go on.
constexpr auto ESPERA_PAUSA = std::chrono::milliseconds(5);

// What PreencheMapa hands the file: the most bytes to fill, until when,
// what stops it and what holds it; it answers the bytes filled.
struct PedidoPreenchimento {
  std::size_t maximo = 0;
  std::chrono::steady_clock::time_point prazo;
  std::stop_token parada;
  std::function<bool()> emPausa;
  std::size_t preenchidos = 0;

  // Waits while the fill is held; false once it is to end.
  bool Prossegue() const
  {
    for (;;) {
      if (parada.stop_requested() || std::chrono::steady_clock::now() >= prazo)
        return false;
      if (!emPausa || !emPausa())
        return true;
      std::this_thread::sleep_for(ESPERA_PAUSA);
    }
  }
};

// Maps in and reads once the runs among pages [inicio, fim) of a map of
// `tamanho` bytes at `base` that are in the system's file cache (`emCache`)
// or not; answers their bytes. A run not in the cache is read ahead whole
// from the file first.
std::size_t PreenchePaginas(const unsigned char* base, const std::vector<unsigned char>& residentes, bool emCache,
                            std::size_t inicio, std::size_t fim, std::size_t pagina, std::size_t tamanho,
                            unsigned& soma)
{
  const auto daVez = [&](std::size_t indice) { return ((residentes[indice] & 1) != 0) == emCache; };
  std::size_t preenchidos = 0;
  while (inicio < fim) {
    if (!daVez(inicio)) {
      ++inicio;
      continue;
    }
    std::size_t ate = inicio;
    while (ate < fim && daVez(ate))
      ++ate;
    const std::size_t bytes = std::min(ate * pagina, tamanho) - inicio * pagina;
    auto* const comeco = const_cast<unsigned char*>(base) + inicio * pagina;
    if (!emCache)
      ::madvise(comeco, bytes, MADV_WILLNEED);
    ::madvise(comeco, bytes, MADV_POPULATE_READ);
    for (std::size_t posicao = inicio * pagina; posicao < inicio * pagina + bytes; posicao += pagina)
      soma += base[posicao];
    preenchidos += bytes;
    inicio = ate;
  }
  return preenchidos;
}

// One read-only map of a file, of the size the file had when it was made.
class Mapa {
 public:
  Mapa(int descritor, std::size_t tamanho)
  {
    void* const base = ::mmap(nullptr, tamanho, PROT_READ, MAP_SHARED, descritor, 0);
    if (base != MAP_FAILED) {
      base_ = static_cast<unsigned char*>(base);
      tamanho_ = tamanho;
    }
  }
  ~Mapa()
  {
    if (base_ != nullptr)
      ::munmap(base_, tamanho_);
  }
  Mapa(const Mapa&) = delete;
  Mapa& operator=(const Mapa&) = delete;

  const unsigned char* Base() const { return base_; }
  std::size_t Tamanho() const { return tamanho_; }

  // Maps in and reads once the file's pages, as the request says
  // (PedidoPreenchimento): first those the system's file cache holds, then
  // the others, read from the file; answers their bytes. Under a hypervisor
  // the first read of a page mapped in still costs what a fault does, so
  // both are done here, by a few threads at once, a piece at a time.
  std::size_t Preenche(const PedidoPreenchimento& pedido) const
  {
    const auto pagina = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t tamanho = std::min(tamanho_, pedido.maximo);
    const std::size_t paginas = (tamanho + pagina - 1) / pagina;
    std::vector<unsigned char> residentes(paginas);
    if (base_ == nullptr || paginas == 0 || ::mincore(base_, tamanho, residentes.data()) != 0)
      return 0;
    const std::size_t porPedaco = PEDACO_PREENCHIDO / pagina;
    std::atomic<std::size_t> preenchidos = 0;
    for (const bool emCache : {true, false}) {
      std::atomic<std::size_t> proximo = 0;
      const auto preenche = [&] {
        unsigned soma = 0;
        std::size_t bytes = 0;
        for (std::size_t inicio; (inicio = proximo.fetch_add(porPedaco)) < paginas;) {
          if (!pedido.Prossegue())
            break;
          bytes += PreenchePaginas(base_, residentes, emCache, inicio, std::min(inicio + porPedaco, paginas), pagina,
                                   tamanho, soma);
        }
        preenchidos += bytes;
        lidos_ += soma;
      };
      std::vector<std::jthread> linhas;
      const unsigned quantas = std::clamp(std::thread::hardware_concurrency() / 2, 1u, LINHAS_PREENCHIMENTO);
      for (unsigned linha = 1; linha < quantas; ++linha)
        linhas.emplace_back(preenche);
      preenche();
    }
    return preenchidos;
  }

 private:
  unsigned char* base_ = nullptr;
  std::size_t tamanho_ = 0;
  mutable std::atomic<unsigned> lidos_ = 0;  // keeps the reads
};

// A store file as the process's connections share it: its own descriptor
// and the map of its current size.
class ArquivoMapeado {
 public:
  explicit ArquivoMapeado(int descritor) : descritor_(descritor) {}
  ~ArquivoMapeado() { ::close(descritor_); }
  ArquivoMapeado(const ArquivoMapeado&) = delete;
  ArquivoMapeado& operator=(const ArquivoMapeado&) = delete;

  // The map of the file as it is now, up to `limite` bytes (none when empty).
  std::shared_ptr<const Mapa> Atual(sqlite3_int64 limite)
  {
    struct stat dados {};
    if (::fstat(descritor_, &dados) != 0)
      return nullptr;
    const auto tamanho = static_cast<std::size_t>(std::min<sqlite3_int64>(dados.st_size, limite));
    if (tamanho == 0)
      return nullptr;
    const std::lock_guard trava(mutex_);
    if (atual_ == nullptr || atual_->Tamanho() != tamanho) {
      auto novo = std::make_shared<const Mapa>(descritor_, tamanho);
      if (novo->Base() == nullptr)
        return nullptr;
      atual_ = std::move(novo);  // an older one goes with its last reader
    }
    return atual_;
  }

 private:
  const int descritor_;
  std::mutex mutex_;
  std::shared_ptr<const Mapa> atual_;
};

using IdArquivo = std::pair<dev_t, ino_t>;

std::optional<IdArquivo> IdDoCaminho(const char* caminho)
{
  struct stat dados {};
  if (::stat(caminho, &dados) != 0)
    return std::nullopt;
  return IdArquivo{dados.st_dev, dados.st_ino};
}

// The files some connection of the process has open.
class ArquivosMapeados {
 public:
  static ArquivosMapeados& DoProcesso()
  {
    static ArquivosMapeados arquivos;
    return arquivos;
  }

  // The shared file behind `descritor` (taken over or closed here).
  std::shared_ptr<ArquivoMapeado> Compartilha(int descritor, const IdArquivo& id)
  {
    const std::lock_guard trava(mutex_);
    std::erase_if(abertos_, [](const auto& aberto) { return aberto.second.expired(); });
    if (auto existente = abertos_[id].lock()) {
      ::close(descritor);
      return existente;
    }
    auto novo = std::make_shared<ArquivoMapeado>(descritor);
    abertos_[id] = novo;
    return novo;
  }

 private:
  std::mutex mutex_;
  std::map<IdArquivo, std::weak_ptr<ArquivoMapeado>> abertos_;
};

// A connection's file: the system's, read through the shared map. Without
// a shared file (not the main database, or not sure of its identity) every
// call goes to the system's file as it is.
struct ArquivoConexao {
  sqlite3_file base;  // first: the library sees this
  sqlite3_file* sistema = nullptr;
  std::shared_ptr<ArquivoMapeado> arquivo;
  std::shared_ptr<const Mapa> mapa;
  bool mapaPedido = false;     // since the last change of the file
  sqlite3_int64 limite = 0;    // the connection's map size (mmap_size)
  sqlite3_int64 legiveis = 0;  // bytes of the map it reads (fewer once it cuts the file)
  int emUso = 0;               // pages fetched and not yet given back
};

constexpr int TAMANHO_PROPRIO = (sizeof(ArquivoConexao) + 15) / 16 * 16;

ArquivoConexao* Conexao(sqlite3_file* arquivo) { return reinterpret_cast<ArquivoConexao*>(arquivo); }
sqlite3_file* Sistema(sqlite3_file* arquivo) { return Conexao(arquivo)->sistema; }
sqlite3_vfs* VfsSistema(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

int Fecha(sqlite3_file* arquivo)
{
  ArquivoConexao* const conexao = Conexao(arquivo);
  const int resultado = conexao->sistema->pMethods->xClose(conexao->sistema);
  conexao->~ArquivoConexao();
  return resultado;
}

void LargaMapa(ArquivoConexao& conexao)
{
  conexao.mapa.reset();
  conexao.mapaPedido = false;
  conexao.legiveis = 0;
}

int Corta(sqlite3_file* arquivo, sqlite3_int64 tamanho)
{
  ArquivoConexao* const conexao = Conexao(arquivo);
  const int resultado = conexao->sistema->pMethods->xTruncate(conexao->sistema, tamanho);
  if (resultado == SQLITE_OK)
    conexao->legiveis = std::min(conexao->legiveis, tamanho);
  return resultado;
}

int Busca(sqlite3_file* arquivo, sqlite3_int64 posicao, int quantos, void** pagina)
{
  ArquivoConexao* const conexao = Conexao(arquivo);
  if (conexao->arquivo == nullptr)
    return conexao->sistema->pMethods->xFetch(conexao->sistema, posicao, quantos, pagina);
  *pagina = nullptr;
  if (conexao->limite <= 0)
    return SQLITE_OK;
  if (!conexao->mapaPedido) {
    conexao->mapaPedido = true;
    conexao->mapa = conexao->arquivo->Atual(conexao->limite);
    conexao->legiveis = conexao->mapa == nullptr ? 0 : static_cast<sqlite3_int64>(conexao->mapa->Tamanho());
  }
  if (conexao->mapa != nullptr && posicao + quantos <= conexao->legiveis) {
    *pagina = const_cast<unsigned char*>(conexao->mapa->Base() + posicao);
    ++conexao->emUso;
  }
  return SQLITE_OK;
}

int Devolve(sqlite3_file* arquivo, sqlite3_int64 posicao, void* pagina)
{
  ArquivoConexao* const conexao = Conexao(arquivo);
  if (conexao->arquivo == nullptr)
    return conexao->sistema->pMethods->xUnfetch(conexao->sistema, posicao, pagina);
  if (pagina != nullptr)
    --conexao->emUso;
  else
    LargaMapa(*conexao);  // the file changed: the next read takes its map anew
  return SQLITE_OK;
}

// What PreencheMapa hands the file (PedidoPreenchimento).
int Controla(sqlite3_file* arquivo, int operacao, void* argumento)
{
  ArquivoConexao* const conexao = Conexao(arquivo);
  if (conexao->arquivo == nullptr)
    return operacao == CONTROLE_PREENCHE
               ? SQLITE_NOTFOUND
               : conexao->sistema->pMethods->xFileControl(conexao->sistema, operacao, argumento);
  if (operacao == SQLITE_FCNTL_MMAP_SIZE) {
    auto* const limite = static_cast<sqlite3_int64*>(argumento);
    const sqlite3_int64 novo = *limite >= MAPA_MAXIMO ? ARQUIVO_INTEIRO : *limite;
    *limite = std::min(conexao->limite, MAPA_MAXIMO);
    if (novo >= 0 && novo != conexao->limite && conexao->emUso == 0) {
      conexao->limite = novo;
      LargaMapa(*conexao);
    }
    return SQLITE_OK;
  }
  if (operacao == CONTROLE_PREENCHE) {
    void* pagina = nullptr;
    Busca(arquivo, 0, 0, &pagina);
    if (pagina != nullptr)
      Devolve(arquivo, 0, pagina);
    auto* const pedido = static_cast<PedidoPreenchimento*>(argumento);
    pedido->preenchidos = conexao->mapa == nullptr ? 0 : conexao->mapa->Preenche(*pedido);
    return SQLITE_OK;
  }
  return conexao->sistema->pMethods->xFileControl(conexao->sistema, operacao, argumento);
}

// The rest is the system file's own.
const sqlite3_io_methods METODOS = {
    3,
    Fecha,
    [](sqlite3_file* a, void* b, int n, sqlite3_int64 p) { return Sistema(a)->pMethods->xRead(Sistema(a), b, n, p); },
    [](sqlite3_file* a, const void* b, int n, sqlite3_int64 p) {
      return Sistema(a)->pMethods->xWrite(Sistema(a), b, n, p);
    },
    Corta,
    [](sqlite3_file* a, int f) { return Sistema(a)->pMethods->xSync(Sistema(a), f); },
    [](sqlite3_file* a, sqlite3_int64* t) { return Sistema(a)->pMethods->xFileSize(Sistema(a), t); },
    [](sqlite3_file* a, int t) { return Sistema(a)->pMethods->xLock(Sistema(a), t); },
    [](sqlite3_file* a, int t) { return Sistema(a)->pMethods->xUnlock(Sistema(a), t); },
    [](sqlite3_file* a, int* r) { return Sistema(a)->pMethods->xCheckReservedLock(Sistema(a), r); },
    Controla,
    [](sqlite3_file* a) { return Sistema(a)->pMethods->xSectorSize(Sistema(a)); },
    [](sqlite3_file* a) { return Sistema(a)->pMethods->xDeviceCharacteristics(Sistema(a)); },
    [](sqlite3_file* a, int r, int t, int e, void volatile** p) {
      return Sistema(a)->pMethods->xShmMap(Sistema(a), r, t, e, p);
    },
    [](sqlite3_file* a, int o, int n, int f) { return Sistema(a)->pMethods->xShmLock(Sistema(a), o, n, f); },
    [](sqlite3_file* a) { Sistema(a)->pMethods->xShmBarrier(Sistema(a)); },
    [](sqlite3_file* a, int d) { return Sistema(a)->pMethods->xShmUnmap(Sistema(a), d); },
    Busca,
    Devolve,
};

// Opened before the system's file and found again under the name after it:
// then both are the same file.
std::shared_ptr<ArquivoMapeado> MesmoArquivo(int descritor, const char* nome)
{
  struct stat dados {};
  const std::optional<IdArquivo> agora = IdDoCaminho(nome);
  if (::fstat(descritor, &dados) != 0 || !agora || *agora != IdArquivo{dados.st_dev, dados.st_ino}) {
    ::close(descritor);
    return nullptr;
  }
  return ArquivosMapeados::DoProcesso().Compartilha(descritor, *agora);
}

int Abre(sqlite3_vfs* vfs, sqlite3_filename nome, sqlite3_file* arquivo, int modo, int* modoAberto)
{
  auto* const conexao = new (arquivo) ArquivoConexao{};
  conexao->sistema = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(arquivo) + TAMANHO_PROPRIO);
  const bool principal = (modo & SQLITE_OPEN_MAIN_DB) != 0 && nome != nullptr;
  const int descritor = principal ? ::open(nome, O_RDONLY | O_CLOEXEC) : -1;
  const int resultado = VfsSistema(vfs)->xOpen(VfsSistema(vfs), nome, conexao->sistema, modo, modoAberto);
  if (conexao->sistema->pMethods == nullptr) {
    if (descritor >= 0)
      ::close(descritor);
    conexao->~ArquivoConexao();
    arquivo->pMethods = nullptr;
    return resultado;
  }
  if (descritor >= 0) {
    if (resultado == SQLITE_OK)
      conexao->arquivo = MesmoArquivo(descritor, nome);
    else
      ::close(descritor);
  }
  arquivo->pMethods = &METODOS;
  return resultado;
}

sqlite3_vfs VfsCompartilhado(sqlite3_vfs* sistema)
{
  sqlite3_vfs vfs = *sistema;
  vfs.szOsFile = TAMANHO_PROPRIO + sistema->szOsFile;
  vfs.pNext = nullptr;
  vfs.zName = NOME_VFS;
  vfs.pAppData = sistema;
  vfs.xOpen = Abre;
  vfs.xDelete = [](sqlite3_vfs* v, const char* n, int s) { return VfsSistema(v)->xDelete(VfsSistema(v), n, s); };
  vfs.xAccess = [](sqlite3_vfs* v, const char* n, int f, int* r) {
    return VfsSistema(v)->xAccess(VfsSistema(v), n, f, r);
  };
  vfs.xFullPathname = [](sqlite3_vfs* v, const char* n, int t, char* s) {
    return VfsSistema(v)->xFullPathname(VfsSistema(v), n, t, s);
  };
  vfs.xDlOpen = [](sqlite3_vfs* v, const char* n) { return VfsSistema(v)->xDlOpen(VfsSistema(v), n); };
  vfs.xDlError = [](sqlite3_vfs* v, int t, char* s) { VfsSistema(v)->xDlError(VfsSistema(v), t, s); };
  vfs.xDlSym = [](sqlite3_vfs* v, void* h, const char* s) { return VfsSistema(v)->xDlSym(VfsSistema(v), h, s); };
  vfs.xDlClose = [](sqlite3_vfs* v, void* h) { VfsSistema(v)->xDlClose(VfsSistema(v), h); };
  vfs.xRandomness = [](sqlite3_vfs* v, int n, char* s) { return VfsSistema(v)->xRandomness(VfsSistema(v), n, s); };
  vfs.xSleep = [](sqlite3_vfs* v, int us) { return VfsSistema(v)->xSleep(VfsSistema(v), us); };
  vfs.xCurrentTime = [](sqlite3_vfs* v, double* t) { return VfsSistema(v)->xCurrentTime(VfsSistema(v), t); };
  vfs.xGetLastError = [](sqlite3_vfs* v, int n, char* s) {
    return VfsSistema(v)->xGetLastError(VfsSistema(v), n, s);
  };
  vfs.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* t) {
    return VfsSistema(v)->xCurrentTimeInt64(VfsSistema(v), t);
  };
  vfs.xSetSystemCall = nullptr;  // the system's calls are not ours to swap
  vfs.xGetSystemCall = nullptr;
  vfs.xNextSystemCall = nullptr;
  return vfs;
}

}  // namespace

void RegistraMapaCompartilhado()
{
  static std::once_flag registrado;
  std::call_once(registrado, [] {
    sqlite3_initialize();
    sqlite3_vfs* const sistema = sqlite3_vfs_find(nullptr);
    // Files of an older kind have no maps to share.
    if (sistema == nullptr || sistema->iVersion < 3 || std::string_view(sistema->zName) != "unix")
      return;
    static sqlite3_vfs compartilhado = VfsCompartilhado(sistema);
    sqlite3_vfs_register(&compartilhado, 1);
  });
}

std::size_t PreencheMapa(const SqliteDb& db, std::size_t maximo, std::chrono::steady_clock::time_point prazo,
                         std::stop_token parada, std::function<bool()> emPausa)
{
  PedidoPreenchimento pedido{maximo, prazo, std::move(parada), std::move(emPausa)};
  if (!db.IsOpen() || sqlite3_file_control(db.Handle(), "main", CONTROLE_PREENCHE, &pedido) != SQLITE_OK)
    return 0;
  return pedido.preenchidos;
}
