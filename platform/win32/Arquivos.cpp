/*
 * Carries out the Win32 file calls on Linux descriptors. A name is first mapped to a Linux path,
 * then the POSIX call runs, and a failure is turned into a Win32 last error. CreateFileA opens,
 * reserves the share mode, truncates if asked and registers an ArquivoAberto; the calls that take
 * a handle look that object up again and work on its descriptor. The file position lives in the
 * descriptor, so SetFilePointer decides where SetEndOfFile cuts.
 */
#include "win32/Arquivos.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "win32/Caminhos.h"

namespace {

// An open file: the descriptor may allow more than the handle was opened for
// (share records need a readable, and the guard a writable, description), so
// the handle's own access is checked here.
class ArquivoAberto : public ObjetoKernel {
public:
  ArquivoAberto(int descritor, bool leitura, bool escrita)
      : ObjetoKernel(descritor), m_leitura(leitura), m_escrita(escrita) {}

  bool Escreve() const { return m_escrita; }

  // Repeats the base read until the request is filled, because one read may return fewer bytes. A
  // read of 0 bytes is the end of the file and still a success, with the shorter count in `lidos`.
  // Counting goes on from the value `lidos` arrives with, so it must start at 0.
  BOOL Le(void* destino, DWORD quantos, DWORD& lidos) override {
    if (!m_leitura) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    auto* bytes = static_cast<char*>(destino);
    while (lidos < quantos) {
      DWORD parte = 0;
      if (!ObjetoKernel::Le(bytes + lidos, quantos - lidos, parte)) return FALSE;
      if (parte == 0) break;
      lidos += parte;
    }
    return TRUE;
  }

  BOOL Grava(const void* origem, DWORD quantos, DWORD& gravados) override {
    if (!m_escrita) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    return ObjetoKernel::Grava(origem, quantos, gravados);
  }

private:
  bool m_leitura;
  bool m_escrita;
};

// The descriptor, closed on the way out unless handed over.
class Descritor {
public:
  explicit Descritor(int numero = -1) : m_numero(numero) {}
  Descritor(const Descritor&) = delete;
  Descritor& operator=(const Descritor&) = delete;
  ~Descritor() {
    if (m_numero >= 0) close(m_numero);
  }
  int Numero() const { return m_numero; }
  // Leaves -1 behind, so the destructor no longer closes the number and the receiver must.
  int Entrega() { return std::exchange(m_numero, -1); }
  void Adota(int numero) {
    if (m_numero >= 0) close(m_numero);
    m_numero = numero;
  }

private:
  int m_numero;
};

// The FALSE also serves the functions that return UINT, where it is their failure value 0.
BOOL Falha(DWORD erro) {
  SetLastError(erro);
  return FALSE;
}

bool EhSeparador(char c) { return c == '\\' || c == '/'; }

// The Linux path of a name the caller gave, or the error to answer.
std::optional<std::string> CaminhoDe(LPCSTR nome) {
  if (!nome) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return std::nullopt;
  }
  auto caminho = ParaCaminhoLinux(nome);
  if (!caminho) SetLastError(ERROR_PATH_NOT_FOUND);
  return caminho;
}

// Follows links, so a link to a folder counts as a folder.
bool EhPasta(const std::string& caminho) {
  struct stat info {};
  return stat(caminho.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Trailing slashes are dropped first: "/tmp/a/" gives "/tmp". A name without a slash gives ".",
// and "/x" gives "/".
std::string PastaAcima(std::string caminho) {
  while (caminho.size() > 1 && caminho.back() == '/') caminho.pop_back();
  const auto barra = caminho.rfind('/');
  if (barra == std::string::npos) return ".";
  return barra == 0 ? "/" : caminho.substr(0, barra);
}

// The Win32 error of a failed call on `caminho`: a missing name whose folder
// is missing too is a missing path.
DWORD ErroDoCaminho(int erro, const std::string& caminho) {
  // `erro` is the caller's saved errno, since the stat made by EhPasta may overwrite the real one.
  if (erro == ENOENT && !EhPasta(PastaAcima(caminho))) return ERROR_PATH_NOT_FOUND;
  return ErroWin32DeErrno(erro);
}

// Retries when a signal interrupts the open. O_CLOEXEC keeps the descriptor out of programs
// started later, and O_NOCTTY stops a terminal from becoming the controlling one. The umask still
// reduces the 0666.
int Abre(const std::string& caminho, int flags) {
  int descritor;
  do {
    descritor = open(caminho.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666);
  } while (descritor < 0 && errno == EINTR);
  return descritor;
}

// Opens read-write when the file allows it, whatever the handle's access (the
// share records need it); read-only otherwise, when no writing was asked.
int AbreParaHandle(const std::string& caminho, int flagsCriacao, bool escrita) {
  const int descritor = Abre(caminho, O_RDWR | flagsCriacao);
  // Only refusals that a read-only open may get past lead to the second try. EISDIR is among them
  // so that a folder opens and CreateFileA can recognise it with fstat. A caller that asked to
  // write gets the first failure.
  if (descritor >= 0 || escrita || (errno != EACCES && errno != EROFS && errno != ETXTBSY && errno != EISDIR))
    return descritor;
  return Abre(caminho, O_RDONLY | flagsCriacao);
}

// `existia` tells a file that was found from one just created, which decides on truncation and on
// ERROR_ALREADY_EXISTS.
struct Abertura {
  Descritor descritor;
  bool existia = false;
};

// Opens or creates the file as the disposition says, never truncating.
// Answers the error, ERROR_SUCCESS when opened.
DWORD AbreConformeDisposicao(const std::string& caminho, DWORD disposicao, bool escrita, Abertura& abertura) {
  if (disposicao == CREATE_NEW) {
    const int numero = AbreParaHandle(caminho, O_CREAT | O_EXCL, escrita);
    if (numero < 0) return ErroDoCaminho(errno, caminho);
    abertura.descritor.Adota(numero);
    return ERROR_SUCCESS;
  }
  const bool cria = disposicao == CREATE_ALWAYS || disposicao == OPEN_ALWAYS;
  // Another process may create or delete the name between the two opens.
  for (int tentativa = 0; tentativa < 100; ++tentativa) {
    int numero = AbreParaHandle(caminho, 0, escrita);
    if (numero >= 0) {
      abertura.existia = true;
    } else if (errno == ENOENT && cria) {
      // O_EXCL makes sure that this call is the creator. If another process created the name since
      // the first open, EEXIST sends the loop back to open that file as an existing one.
      numero = AbreParaHandle(caminho, O_CREAT | O_EXCL, escrita);
      if (numero < 0 && errno == EEXIST) continue;
    }
    if (numero < 0) return ErroDoCaminho(errno, caminho);
    abertura.descritor.Adota(numero);
    return ERROR_SUCCESS;
  }
  return ERROR_SHARING_VIOLATION;  // the name keeps changing under us: busy
}

HANDLE FalhaHandle(DWORD erro) {
  SetLastError(erro);
  return INVALID_HANDLE_VALUE;
}

// An interrupted call is repeated. Zero is a possible result, which the temporary-name loop skips.
WORD SorteiaNumero() {
  WORD numero = 0;
  while (getrandom(&numero, sizeof numero, 0) < 0 && errno == EINTR) {
  }
  return numero;
}

// Builds the digits from the lowest up, without padding: 179 gives 3, then B, so "B3". The do loop
// makes 0 come out as "0".
std::string Hexadecimal(WORD numero) {
  static constexpr char digitos[] = "0123456789ABCDEF";
  std::string texto;
  do {
    texto.insert(texto.begin(), digitos[numero % 16]);
    numero /= 16;
  } while (numero != 0);
  return texto;
}

}  // namespace

// Until the descriptor is handed over, `abertura` owns it, so each early return closes it. Only
// the GENERIC_READ and GENERIC_WRITE bits of the access are looked at.
HANDLE CreateFileA(LPCSTR nome, DWORD acesso, DWORD compartilhamento, LPSECURITY_ATTRIBUTES, DWORD disposicao,
                   DWORD, HANDLE) {
  if (disposicao < CREATE_NEW || disposicao > TRUNCATE_EXISTING) return FalhaHandle(ERROR_INVALID_PARAMETER);
  const auto caminho = CaminhoDe(nome);
  if (!caminho) return INVALID_HANDLE_VALUE;
  const bool leitura = (acesso & GENERIC_READ) != 0;
  const bool escrita = (acesso & GENERIC_WRITE) != 0;

  Abertura abertura;
  if (const DWORD erro = AbreConformeDisposicao(*caminho, disposicao, escrita, abertura); erro != ERROR_SUCCESS)
    return FalhaHandle(erro);
  const int numero = abertura.descritor.Numero();

  struct stat info {};
  if (fstat(numero, &info) < 0) return FalhaHandle(ErroWin32DeErrno(errno));
  if (S_ISDIR(info.st_mode)) return FalhaHandle(ERROR_ACCESS_DENIED);

  if (const DWORD erro = ReservaCompartilhamento(numero, leitura, escrita, compartilhamento);
      erro != ERROR_SUCCESS)
    return FalhaHandle(erro);

  // An existing file that is already empty needs no cut under CREATE_ALWAYS, and a newly created
  // one has nothing to lose.
  const bool trunca =
      disposicao == TRUNCATE_EXISTING || (disposicao == CREATE_ALWAYS && abertura.existia && info.st_size > 0);
  if (trunca && ftruncate(numero, 0) < 0) return FalhaHandle(ErroWin32DeErrno(errno));

  const HANDLE handle =
      RegistraObjetoKernel(std::make_shared<ArquivoAberto>(abertura.descritor.Entrega(), leitura, escrita));
  if (handle == INVALID_HANDLE_VALUE) return handle;
  // OPEN_EXISTING and TRUNCATE_EXISTING leave 0 as last error, because finding the file is what
  // they expect.
  const bool avisaExistente = abertura.existia && (disposicao == CREATE_ALWAYS || disposicao == OPEN_ALWAYS);
  SetLastError(avisaExistente ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

DWORD SetFilePointer(HANDLE handle, LONG distancia, LONG* distanciaAlta, DWORD origem) {
  const auto arquivo = ObjetoKernelDe<ArquivoAberto>(handle);
  if (!arquivo) return INVALID_SET_FILE_POINTER;
  const int numero = arquivo->Descritor();

  // With a high half, the low half is taken as unsigned and the sign comes from the high half
  // alone. High -1 and low -10 join to 0xFFFFFFFFFFFFFFF6, which is -10; high 0 and low -1 mean
  // 4294967295 bytes forward.
  const std::int64_t deslocamento =
      distanciaAlta ? static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<DWORD>(*distanciaAlta)) << 32) |
                                                static_cast<DWORD>(distancia))
                    : distancia;
  off_t base = 0;
  if (origem == FILE_CURRENT) {
    base = lseek(numero, 0, SEEK_CUR);
  } else if (origem == FILE_END) {
    struct stat info {};
    base = fstat(numero, &info) < 0 ? -1 : info.st_size;
  } else if (origem != FILE_BEGIN) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  // Either lseek or fstat may have left -1 here, with errno still describing the failure.
  if (base < 0) {
    SetLastError(ErroWin32DeErrno(errno));
    return INVALID_SET_FILE_POINTER;
  }
  std::int64_t nova = 0;
  // The position is worked out and checked before the lseek, so a refused move leaves the pointer
  // where it was. From 100, a distance of -101 gives -1 and is refused.
  if (__builtin_add_overflow(static_cast<std::int64_t>(base), deslocamento, &nova) || nova < 0) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  if (!distanciaAlta && nova > 0xFFFFFFFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (lseek(numero, nova, SEEK_SET) < 0) {
    SetLastError(ErroWin32DeErrno(errno));
    return INVALID_SET_FILE_POINTER;
  }
  if (distanciaAlta) *distanciaAlta = static_cast<LONG>(static_cast<std::uint64_t>(nova) >> 32);
  // A valid low half can equal INVALID_SET_FILE_POINTER, so callers need this 0 to tell success
  // from failure.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(nova);
}

// A size of 5 GiB is 0x140000000: 1 goes to the high half and 0x40000000 is returned. Without
// `tamanhoAlto` the high half is lost.
DWORD GetFileSize(HANDLE handle, LPDWORD tamanhoAlto) {
  const auto arquivo = ObjetoKernelDe<ArquivoAberto>(handle);
  if (!arquivo) return INVALID_FILE_SIZE;
  struct stat info {};
  if (fstat(arquivo->Descritor(), &info) < 0) {
    SetLastError(ErroWin32DeErrno(errno));
    return INVALID_FILE_SIZE;
  }
  const auto tamanho = static_cast<std::uint64_t>(info.st_size);
  if (tamanhoAlto) *tamanhoAlto = static_cast<DWORD>(tamanho >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(tamanho);
}

BOOL SetEndOfFile(HANDLE handle) {
  const auto arquivo = ObjetoKernelDe<ArquivoAberto>(handle);
  if (!arquivo) return FALSE;
  // The descriptor may be writable even when the handle was opened only for reading, so the system
  // would not refuse the cut by itself.
  if (!arquivo->Escreve()) return Falha(ERROR_ACCESS_DENIED);
  const off_t posicao = lseek(arquivo->Descritor(), 0, SEEK_CUR);
  if (posicao < 0 || ftruncate(arquivo->Descritor(), posicao) < 0) return Falha(ErroWin32DeErrno(errno));
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE handle) {
  const auto arquivo = ObjetoKernelDe<ArquivoAberto>(handle);
  if (!arquivo) return FALSE;
  if (!arquivo->Escreve()) return Falha(ERROR_ACCESS_DENIED);
  if (fsync(arquivo->Descritor()) < 0) return Falha(ErroWin32DeErrno(errno));
  return TRUE;
}

BOOL DeleteFileA(LPCSTR nome) {
  const auto caminho = CaminhoDe(nome);
  if (!caminho) return FALSE;
  struct stat info {};
  // lstat looks at the link itself, so a link to a folder passes the folder check and unlink
  // removes the link, not its target.
  if (lstat(caminho->c_str(), &info) < 0) return Falha(ErroDoCaminho(errno, *caminho));
  if (S_ISDIR(info.st_mode)) return Falha(ERROR_ACCESS_DENIED);
  if (unlink(caminho->c_str()) < 0) return Falha(ErroDoCaminho(errno, *caminho));
  return TRUE;
}

DWORD GetFileAttributesA(LPCSTR nome) {
  const auto caminho = CaminhoDe(nome);
  if (!caminho) return INVALID_FILE_ATTRIBUTES;
  struct stat info {};
  // Unlike DeleteFileA, this follows links: a link whose target is missing counts as a missing
  // name.
  if (stat(caminho->c_str(), &info) < 0) {
    SetLastError(ErroDoCaminho(errno, *caminho));
    return INVALID_FILE_ATTRIBUTES;
  }
  return S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

BOOL CreateDirectoryA(LPCSTR nome, LPSECURITY_ATTRIBUTES) {
  const auto caminho = CaminhoDe(nome);
  if (!caminho) return FALSE;
  if (mkdir(caminho->c_str(), 0777) < 0)
    return Falha(errno == EEXIST ? ERROR_ALREADY_EXISTS : errno == ENOENT ? ERROR_PATH_NOT_FOUND
                                                                           : ErroWin32DeErrno(errno));
  return TRUE;
}

BOOL MakeSureDirectoryPathExists(LPCSTR caminho) {
  if (!caminho) return Falha(ERROR_INVALID_PARAMETER);
  const std::string_view texto(caminho);
  const auto ultimaBarra = texto.find_last_of("\\/");
  if (ultimaBarra == std::string_view::npos) return TRUE;
  // The last slash is kept in the text passed on, so a path directly under a root still names that
  // root.
  const auto pasta = ParaCaminhoLinux(texto.substr(0, ultimaBarra + 1));
  if (!pasta) return Falha(ERROR_PATH_NOT_FOUND);

  // Every prefix that ends at a slash, then the whole folder.
  for (std::size_t barra = pasta->find('/', 1); barra != std::string::npos; barra = pasta->find('/', barra + 1)) {
    const std::string parte = pasta->substr(0, barra);
    // EEXIST is the usual case for the upper folders. For "/a/b/c" the loop makes "/a" and "/a/b",
    // and the call after it makes the last one. The search starts at 1 to skip the root slash.
    if (mkdir(parte.c_str(), 0777) < 0 && errno != EEXIST) return Falha(ErroDoCaminho(errno, parte));
  }
  if (mkdir(pasta->c_str(), 0777) < 0 && errno != EEXIST) return Falha(ErroDoCaminho(errno, *pasta));
  // EEXIST also comes back when a plain file holds the name, so the result is confirmed to be a
  // folder.
  if (!EhPasta(*pasta)) return Falha(ERROR_PATH_NOT_FOUND);
  return TRUE;
}

DWORD GetTempPathA(DWORD tamanho, LPSTR destino) {
  std::string pasta = "/tmp";
  for (const char* variavel : {"TRAVESSOL_TEMP", "TMPDIR"}) {
    // A variable that is set but empty counts as unset, and the next one is tried.
    if (const char* valor = std::getenv(variavel); valor && *valor) {
      pasta = valor;
      break;
    }
  }
  std::string windows = ParaCaminhoWindows(pasta);
  if (windows.empty() || !EhSeparador(windows.back())) windows += '\\';
  // Counts the terminator. A folder text of 5 characters needs a buffer of 6: with 6 it is copied
  // and 5 is returned, with 5 nothing is copied and 6 is returned.
  const auto necessario = static_cast<DWORD>(windows.size() + 1);
  if (!destino || tamanho < necessario) return necessario;
  std::memcpy(destino, windows.c_str(), necessario);
  return necessario - 1;
}

UINT GetTempFileNameA(LPCSTR pasta, LPCSTR prefixo, UINT unico, LPSTR destino) {
  if (unico != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return CriaArquivoTemporarioExclusivo(pasta, prefixo, SorteiaNumero, destino);
}

UINT CriaArquivoTemporarioExclusivo(LPCSTR pasta, LPCSTR prefixo, const std::function<WORD()>& sorteia,
                                    LPSTR destino) {
  if (!pasta || !destino) return Falha(ERROR_INVALID_PARAMETER);
  std::string inicio(pasta);
  if (!inicio.empty() && !EhSeparador(inicio.back())) inicio += '\\';
  // An empty folder means the current one, and the name given back then has no folder part.
  const auto pastaLinux = ParaCaminhoLinux(inicio.empty() ? "." : inicio);
  if (!pastaLinux || !EhPasta(*pastaLinux)) return Falha(ERROR_PATH_NOT_FOUND);
  const std::string prefixoArquivo = std::string(prefixo ? prefixo : "").substr(0, 3);

  for (DWORD tentativa = 0; tentativa < 0xFFFF; ++tentativa) {
    const WORD numero = sorteia();
    // A zero still uses up one of the tries, so a source that gives nothing else cannot loop
    // forever.
    if (numero == 0) continue;
    // Prefix "ABCD" and number 0x1F give "ABC1F.TMP".
    const std::string arquivo = prefixoArquivo + Hexadecimal(numero) + ".TMP";
    const std::string nome = inicio + arquivo;
    // The name must leave room for its terminator within MAX_PATH, so 259 characters is the
    // longest accepted.
    if (nome.size() >= MAX_PATH) return Falha(ERROR_FILENAME_EXCED_RANGE);
    const std::string caminho = NomeNaPastaLinux(*pastaLinux, arquivo);
    // Creation and the check for an existing name are one step, so two processes cannot both get
    // the same file. The descriptor is closed when the pass ends, and the empty file stays to hold
    // the name.
    const Descritor criado(Abre(caminho, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW));
    if (criado.Numero() < 0) {
      if (errno == EEXIST) continue;
      return Falha(ErroDoCaminho(errno, caminho));
    }
    // `destino` is written only after the file exists, so a failure leaves the caller's buffer
    // untouched.
    std::memcpy(destino, nome.c_str(), nome.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return numero;
  }
  return Falha(ERROR_FILE_EXISTS);
}
