#include "GravaRelatorio.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "AoMesmoTempo.h"
#include "Leiaute.h"
#include "com/AposResposta.h"
#include "win32/ArquivosGerados.h"
#include "win32/Caminhos.h"
#include "win32/ObjetoKernel.h"
#include "win32/Registry.h"

namespace {

class ChaveRegistro {
 public:
  ChaveRegistro(HKEY raiz, const char* subchave) {
    if (RegOpenKeyExA(raiz, subchave, 0, KEY_QUERY_VALUE, &chave_) != ERROR_SUCCESS) chave_ = nullptr;
  }
  ~ChaveRegistro() {
    if (chave_) RegCloseKey(chave_);
  }
  ChaveRegistro(const ChaveRegistro&) = delete;
  ChaveRegistro& operator=(const ChaveRegistro&) = delete;

  std::optional<std::string> LeTexto(const char* nome) const {
    if (!chave_) return std::nullopt;
    DWORD tipo = 0, tamanho = 0;
    if (RegQueryValueExA(chave_, nome, nullptr, &tipo, nullptr, &tamanho) != ERROR_SUCCESS) return std::nullopt;
    if (tipo != REG_SZ && tipo != REG_EXPAND_SZ) return std::nullopt;
    std::vector<BYTE> dados(tamanho + 1, 0);
    if (RegQueryValueExA(chave_, nome, nullptr, &tipo, dados.data(), &tamanho) != ERROR_SUCCESS) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(dados.data()));
  }

 private:
  HKEY chave_ = nullptr;
};

HRESULT ErroDoSistema(int erro) { return HRESULT_FROM_WIN32(ErroWin32DeErrno(erro)); }

// A temporary file's name: "." + LETRAS_NOME random characters + ".tmp".
constexpr char LETRAS[] = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::size_t LETRAS_NOME = 10;
constexpr std::string_view SUFIXO_PROVISORIO = ".tmp";

// A temporary file of the reports folder that becomes a report's file only
// through Substitui; removed when it goes out of scope before that.
class ArquivoProvisorio {
 public:
  ArquivoProvisorio() = default;
  ~ArquivoProvisorio() {
    if (mapa_ != nullptr) munmap(mapa_, tamanhoMapa_);
    if (descritor_ >= 0) close(descritor_);
    if (!caminho_.empty()) unlink(caminho_.c_str());
    if (trava_ >= 0) close(trava_);
  }
  ArquivoProvisorio(const ArquivoProvisorio&) = delete;
  ArquivoProvisorio& operator=(const ArquivoProvisorio&) = delete;

  // A new file ".<random>.tmp" in the folder, made exclusively and locked
  // until it is renamed or removed, so that RemoveProvisoriosAbandonados
  // leaves it alone.
  HRESULT Cria(const std::string& pasta) {
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
      const std::string caminho = pasta + "." + NomeAleatorio() + std::string(SUFIXO_PROVISORIO);
      descritor_ = open(caminho.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
      if (descritor_ < 0) {
        if (errno != EEXIST) return ErroDoSistema(errno);
        continue;
      }
      if (const HRESULT travado = Trava(); FAILED(travado)) {
        unlink(caminho.c_str());
        return travado;
      }
      struct stat estado {};
      if (fstat(descritor_, &estado) == 0 && estado.st_nlink > 0) {
        caminho_ = caminho;
        return S_OK;
      }
      // Taken away as abandoned between its making and its lock: another name.
      close(descritor_);
      close(trava_);
      descritor_ = trava_ = -1;
    }
    return ErroDoSistema(EEXIST);
  }

  // Writes all the bytes at the file's end.
  HRESULT Escreve(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t escritos = write(descritor_, bytes.data(), bytes.size());
      if (escritos < 0) {
        if (errno == EINTR) continue;
        return ErroDoSistema(errno);
      }
      bytes.remove_prefix(static_cast<std::size_t>(escritos));
    }
    return S_OK;
  }

  // The bytes written so far, mapped for reading (the system's page cache,
  // not a copy), while the file lives; once only.
  HRESULT Mapeia(std::string_view& bytes) {
    bytes = {};
    struct stat estado {};
    if (fstat(descritor_, &estado) != 0) return ErroDoSistema(errno);
    if (estado.st_size == 0) return S_OK;
    const std::size_t tamanho = static_cast<std::size_t>(estado.st_size);
    void* const mapa = mmap(nullptr, tamanho, PROT_READ, MAP_SHARED, descritor_, 0);
    if (mapa == MAP_FAILED) return ErroDoSistema(errno);
    mapa_ = mapa;
    tamanhoMapa_ = tamanho;
    bytes = std::string_view(static_cast<const char*>(mapa), tamanho);
    return S_OK;
  }

  // Starts writing the bytes out; Conclui waits for them. What fails here
  // fails again there.
  void ComecaAGravar() const { sync_file_range(descritor_, 0, 0, SYNC_FILE_RANGE_WRITE); }

  // Makes the bytes durable and closes the file.
  HRESULT Conclui() {
    if (fdatasync(descritor_) != 0) return ErroDoSistema(errno);
    const int descritor = descritor_;
    descritor_ = -1;
    if (close(descritor) != 0) return ErroDoSistema(errno);
    return S_OK;
  }

  // Renames the file over `destino`; the file is no longer removed after.
  HRESULT Substitui(const std::string& destino) {
    if (rename(caminho_.c_str(), destino.c_str()) != 0) return ErroDoSistema(errno);
    caminho_.clear();
    return S_OK;
  }

 private:
  // The lock goes with a descriptor of its own, so it outlasts Conclui.
  HRESULT Trava() {
    while (flock(descritor_, LOCK_EX) != 0)
      if (errno != EINTR) return ErroDoSistema(errno);
    trava_ = fcntl(descritor_, F_DUPFD_CLOEXEC, 0);
    return trava_ >= 0 ? S_OK : ErroDoSistema(errno);
  }

  static std::string NomeAleatorio() {
    unsigned char sorteio[LETRAS_NOME] = {};
    if (getrandom(sorteio, sizeof sorteio, 0) != static_cast<ssize_t>(sizeof sorteio)) {
      // No entropy source: the pid and the address still make the retries differ.
      const unsigned long mistura = static_cast<unsigned long>(getpid()) ^ reinterpret_cast<std::uintptr_t>(sorteio);
      for (std::size_t i = 0; i < sizeof sorteio; ++i) sorteio[i] = static_cast<unsigned char>(mistura >> (i * 5));
    }
    std::string nome;
    for (const unsigned char c : sorteio) nome += LETRAS[c % (sizeof LETRAS - 1)];
    return nome;
  }

  int descritor_ = -1;
  int trava_ = -1;
  std::string caminho_;
  void* mapa_ = nullptr;
  std::size_t tamanhoMapa_ = 0;
};

// The bytes of a producer into a temporary file, a buffer at a time; the
// first failed write is kept and what comes after it is dropped.
class SaidaArquivo final : public SaidaTexto {
 public:
  explicit SaidaArquivo(ArquivoProvisorio& arquivo) : SaidaTexto(buffer_, LIMITE), arquivo_(arquivo) {
    buffer_.reserve(LIMITE);
  }

  HRESULT Conclui() {
    Descarrega();
    return resultado_;
  }

 private:
  static constexpr std::size_t LIMITE = 256 * 1024;

  void Entrega(std::string_view bytes) override {
    if (SUCCEEDED(resultado_)) resultado_ = arquivo_.Escreve(bytes);
  }

  std::string buffer_;
  ArquivoProvisorio& arquivo_;
  HRESULT resultado_ = S_OK;
};

// The files a call's renames replace, held open so that the renames only
// take their names: their space goes when they are closed, after the reply
// when the call is served (LiberaAposResposta).
class Substituidos {
 public:
  Substituidos() = default;
  ~Substituidos() {
    for (const int descritor : descritores_) close(descritor);
  }
  Substituidos(const Substituidos&) = delete;
  Substituidos& operator=(const Substituidos&) = delete;

  // Only a regular file is held; any other, or one that cannot be opened, is left to the rename.
  void Abre(const std::string& caminho) {
    struct stat estado {};
    if (lstat(caminho.c_str(), &estado) != 0 || !S_ISREG(estado.st_mode)) return;
    const int descritor = open(caminho.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descritor < 0) return;
    if (fstat(descritor, &estado) != 0 || !S_ISREG(estado.st_mode)) {
      close(descritor);
      return;
    }
    descritores_.push_back(descritor);
  }

 private:
  std::vector<int> descritores_;
};

std::size_t TamanhoMaximoNome(const std::string& pasta) {
  const long maximo = pathconf(pasta.c_str(), _PC_NAME_MAX);
  return maximo > 0 ? static_cast<std::size_t>(maximo) : NAME_MAX;
}

// What may not be replaced under a name: a symbolic link (its target is not
// ours to change) or a folder.
HRESULT VerificaDestino(const std::string& caminho) {
  struct stat estado {};
  if (lstat(caminho.c_str(), &estado) != 0) return errno == ENOENT ? S_OK : ErroDoSistema(errno);
  if (S_ISLNK(estado.st_mode) || S_ISDIR(estado.st_mode)) return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
  return S_OK;
}

}  // namespace

void IgnoraLimiteDeTamanho() { ::signal(SIGXFSZ, SIG_IGN); }

HRESULT PastaRelatorios(std::string& pasta) {
  pasta.clear();
  const std::optional<std::string> valor = ChaveRegistro(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol").LeTexto("Relatorios");
  if (!valor || valor->empty()) return E_RELATORIOS_SEM_PASTA;
  std::optional<std::string> linux = ParaCaminhoLinux(*valor);
  if (!linux || linux->empty()) return E_RELATORIOS_SEM_PASTA;
  if (linux->back() != '/') *linux += '/';
  pasta = *linux;
  return S_OK;
}

HRESULT GravaArquivosRelatorio(const std::string& pasta, const std::vector<SaidaRelatorio>& saidas) {
  std::vector<ArquivoProduzido> arquivos;
  arquivos.reserve(saidas.size());
  for (const SaidaRelatorio& saida : saidas)
    arquivos.push_back({saida.nome, [bytes = saida.bytes](SaidaTexto& destino) { destino.Escreve(bytes); }});
  return GravaArquivosProduzidos(pasta, arquivos);
}

namespace {

// The files of one call: each checked and written into its temporary file,
// then all made durable and renamed over their names.
class Gravacao {
 public:
  explicit Gravacao(const std::string& pasta)
      : pasta_(pasta), maximo_(TamanhoMaximoNome(pasta.empty() ? "." : pasta)) {
    IgnoraLimiteDeTamanho();
  }

  HRESULT VerificaNome(const std::string& nome) const {
    if (!EhNomeSimples(nome)) return E_INVALIDARG;
    if (nome.size() > maximo_) return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
    return S_OK;
  }

  // A file whose name was checked written into a temporary file of its
  // own, which Guarda then takes; touches nothing of the others.
  HRESULT Escreve(const ArquivoProduzido& arquivo, std::unique_ptr<ArquivoProvisorio>& provisorio) const {
    provisorio = std::make_unique<ArquivoProvisorio>();
    HRESULT resultado = provisorio->Cria(pasta_);
    if (SUCCEEDED(resultado)) {
      SaidaArquivo saida(*provisorio);
      arquivo.produz(saida);
      resultado = saida.Conclui();
    }
    if (FAILED(resultado)) return resultado;
    provisorio->ComecaAGravar();  // while the next one is made
    return S_OK;
  }

  void Guarda(const std::string& nome, std::unique_ptr<ArquivoProvisorio> provisorio) {
    nomes_.push_back(nome);
    provisorios_.push_back(std::move(provisorio));
  }

  // Writes a file whose name was checked; the last one written stays open for Mapeia.
  HRESULT Produz(const ArquivoProduzido& arquivo) {
    std::unique_ptr<ArquivoProvisorio> provisorio;
    if (const HRESULT resultado = Escreve(arquivo, provisorio); FAILED(resultado)) return resultado;
    Guarda(arquivo.nome, std::move(provisorio));
    return S_OK;
  }

  HRESULT MapeiaUltimo(std::string_view& bytes) { return provisorios_.back()->Mapeia(bytes); }

  HRESULT Substitui() {
    // Made durable only once all are written: the system flushes them together.
    for (const auto& provisorio : provisorios_)
      if (const HRESULT resultado = provisorio->Conclui(); FAILED(resultado)) return resultado;
    for (const std::string& nome : nomes_)
      if (const HRESULT resultado = VerificaDestino(pasta_ + nome); FAILED(resultado)) return resultado;
    auto substituidos = std::make_unique<Substituidos>();
    for (const std::string& nome : nomes_) substituidos->Abre(pasta_ + nome);
    HRESULT resultado = S_OK;
    for (std::size_t i = 0; i < nomes_.size() && SUCCEEDED(resultado); ++i) {
      const std::string destino = pasta_ + nomes_[i];
      resultado = provisorios_[i]->Substitui(destino);
      if (SUCCEEDED(resultado)) RegistraArquivoGerado(destino);
    }
    LiberaAposResposta(std::move(substituidos));
    return resultado;
  }

 private:
  const std::string& pasta_;
  const std::size_t maximo_;
  std::vector<std::string> nomes_;
  std::vector<std::unique_ptr<ArquivoProvisorio>> provisorios_;
};

HRESULT VerificaNomes(const Gravacao& gravacao, const std::vector<ArquivoProduzido>& arquivos) {
  for (const ArquivoProduzido& arquivo : arquivos)
    if (const HRESULT resultado = gravacao.VerificaNome(arquivo.nome); FAILED(resultado)) return resultado;
  return S_OK;
}

HRESULT ProduzTodos(Gravacao& gravacao, const std::vector<ArquivoProduzido>& arquivos) {
  for (const ArquivoProduzido& arquivo : arquivos)
    if (const HRESULT resultado = gravacao.Produz(arquivo); FAILED(resultado)) return resultado;
  return S_OK;
}

// The threads that write the files made from one file at once, at most.
constexpr std::size_t ESCRITORES_DERIVADOS = 4;

// As ProduzTodos, the files written at once by a few threads; then taken
// in their order, up to the first failure (a producer's exception is thrown
// again here), as if written one after another.
HRESULT ProduzAoMesmoTempo(Gravacao& gravacao, const std::vector<ArquivoProduzido>& arquivos) {
  struct Escrito {
    std::unique_ptr<ArquivoProvisorio> provisorio;
    HRESULT resultado = S_OK;
  };
  std::vector<Escrito> escritos(arquivos.size());
  const auto escreve = [&](std::size_t i) {
    escritos[i].resultado = gravacao.Escreve(arquivos[i], escritos[i].provisorio);
  };
  const std::vector<std::exception_ptr> excecoes = AoMesmoTempo(arquivos.size(), ESCRITORES_DERIVADOS, escreve);
  for (std::size_t i = 0; i < arquivos.size(); ++i) {
    if (excecoes[i]) std::rethrow_exception(excecoes[i]);
    if (FAILED(escritos[i].resultado)) return escritos[i].resultado;
    gravacao.Guarda(arquivos[i].nome, std::move(escritos[i].provisorio));
  }
  return S_OK;
}

}  // namespace

HRESULT GravaArquivosProduzidos(const std::string& pasta, const std::vector<ArquivoProduzido>& arquivos) {
  Gravacao gravacao(pasta);
  if (const HRESULT resultado = VerificaNomes(gravacao, arquivos); FAILED(resultado)) return resultado;
  if (const HRESULT resultado = ProduzTodos(gravacao, arquivos); FAILED(resultado)) return resultado;
  return gravacao.Substitui();
}

HRESULT GravaArquivoEDerivados(const std::string& pasta, const ArquivoProduzido& principal,
                               const std::function<std::vector<ArquivoProduzido>(std::string_view)>& derivados) {
  Gravacao gravacao(pasta);
  if (const HRESULT resultado = gravacao.VerificaNome(principal.nome); FAILED(resultado)) return resultado;
  if (const HRESULT resultado = gravacao.Produz(principal); FAILED(resultado)) return resultado;
  std::string_view bytes;
  if (const HRESULT resultado = gravacao.MapeiaUltimo(bytes); FAILED(resultado)) return resultado;
  const std::vector<ArquivoProduzido> outros = derivados(bytes);
  if (const HRESULT resultado = VerificaNomes(gravacao, outros); FAILED(resultado)) return resultado;
  if (const HRESULT resultado = ProduzAoMesmoTempo(gravacao, outros); FAILED(resultado)) return resultado;
  return gravacao.Substitui();
}

HRESULT GravaArquivoRelatorio(const std::string& caminho, std::string_view bytes) {
  const std::size_t barra = caminho.rfind('/');
  const std::string pasta = barra == std::string::npos ? std::string() : caminho.substr(0, barra + 1);
  const std::string nome = barra == std::string::npos ? caminho : caminho.substr(barra + 1);
  return GravaArquivosRelatorio(pasta, {{nome, bytes}});
}

bool EhNomeProvisorio(std::string_view nome) {
  if (nome.size() != 1 + LETRAS_NOME + SUFIXO_PROVISORIO.size() || nome.front() != '.' ||
      !nome.ends_with(SUFIXO_PROVISORIO))
    return false;
  const std::string_view letras(LETRAS, sizeof LETRAS - 1);
  return nome.substr(1, LETRAS_NOME).find_first_not_of(letras) == std::string_view::npos;
}

std::size_t RemoveProvisoriosAbandonados(const std::string& pasta) {
  DIR* const diretorio = opendir(pasta.empty() ? "." : pasta.c_str());
  if (diretorio == nullptr) return 0;
  const int fdPasta = dirfd(diretorio);
  std::size_t removidos = 0;
  while (const dirent* entrada = readdir(diretorio)) {
    if (!EhNomeProvisorio(entrada->d_name)) continue;
    const int descritor =
        openat(fdPasta, entrada->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descritor < 0) continue;
    struct stat aberto {};
    struct stat nomeado {};
    // Only a plain file no writer holds, still under its name.
    if (fstat(descritor, &aberto) == 0 && S_ISREG(aberto.st_mode) && flock(descritor, LOCK_EX | LOCK_NB) == 0 &&
        fstatat(fdPasta, entrada->d_name, &nomeado, AT_SYMLINK_NOFOLLOW) == 0 && nomeado.st_ino == aberto.st_ino &&
        nomeado.st_dev == aberto.st_dev && unlinkat(fdPasta, entrada->d_name, 0) == 0)
      ++removidos;
    close(descritor);
  }
  closedir(diretorio);
  return removidos;
}
