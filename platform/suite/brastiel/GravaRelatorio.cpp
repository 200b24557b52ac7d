#include "GravaRelatorio.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <vector>

#include "win32/ArquivosGerados.h"
#include "win32/Caminhos.h"
#include "win32/ObjetoKernel.h"
#include "win32/Registry.h"

namespace {

// A descriptor closed on every path out.
class DescritorArquivo {
 public:
  explicit DescritorArquivo(int numero) : numero_(numero) {}
  ~DescritorArquivo() {
    if (numero_ >= 0) close(numero_);
  }
  DescritorArquivo(const DescritorArquivo&) = delete;
  DescritorArquivo& operator=(const DescritorArquivo&) = delete;
  int Numero() const { return numero_; }
  // Closes now; false when the close reports an error (data not written).
  bool Fecha() {
    const int numero = numero_;
    numero_ = -1;
    return close(numero) == 0;
  }

 private:
  int numero_;
};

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

}  // namespace

std::string PastaRelatorios() {
  const std::optional<std::string> pasta = ChaveRegistro(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol").LeTexto("Relatorios");
  if (!pasta || pasta->empty()) return "";
  std::optional<std::string> linux = ParaCaminhoLinux(*pasta);
  if (!linux || linux->empty()) return "";
  if (linux->back() != '/') *linux += '/';
  return *linux;
}

HRESULT GravaArquivoRelatorio(const std::string& caminho, std::string_view bytes) {
  DescritorArquivo arquivo(open(caminho.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644));
  if (arquivo.Numero() < 0) return ErroDoSistema(errno);
  while (!bytes.empty()) {
    const ssize_t escritos = write(arquivo.Numero(), bytes.data(), bytes.size());
    if (escritos < 0) {
      if (errno == EINTR) continue;
      return ErroDoSistema(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(escritos));
  }
  if (!arquivo.Fecha()) return ErroDoSistema(errno);
  RegistraArquivoGerado(caminho);
  return S_OK;
}
