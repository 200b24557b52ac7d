/*
 * Encrypts a password into one line of Base64 text and turns it back. Both directions fetch the
 * user's key from a file, but only encoding may create it. The stored bytes are nonce, ciphertext
 * and tag in that order, and decoding splits them by the same fixed sizes. Failures along the way
 * give an empty string, with no reason reported.
 */
#include "framework/email/SenhaEmail.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Base64.h"

namespace {

constexpr std::size_t TAMANHO_CHAVE = 32;
constexpr std::size_t TAMANHO_NONCE = 12;
constexpr std::size_t TAMANHO_ETIQUETA = 16;

using Chave = std::array<unsigned char, TAMANHO_CHAVE>;

struct LiberaContexto {
  void operator()(EVP_CIPHER_CTX* contexto) const { EVP_CIPHER_CTX_free(contexto); }
};
using Contexto = std::unique_ptr<EVP_CIPHER_CTX, LiberaContexto>;

// Owns a file descriptor and closes it at the end of its scope; a negative one, from a failed
// open, is left alone. Copying is barred so that it is not closed twice.
class Descritor {
public:
  explicit Descritor(int fd) : m_fd(fd) {}
  ~Descritor()
  {
    if (m_fd >= 0) close(m_fd);
  }
  Descritor(const Descritor&) = delete;
  Descritor& operator=(const Descritor&) = delete;
  int Fd() const { return m_fd; }

private:
  int m_fd;
};

std::optional<std::string> PastaConfiguracoes()
{
  // A relative path is passed over, so the key's place does not depend on the current directory.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') return std::string(xdg) + "/travessol";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') return std::string(home) + "/.config/travessol";
  return std::nullopt;
}

bool LeTudo(int fd, unsigned char* destino, std::size_t tamanho)
{
  std::size_t lidos = 0;
  while (lidos < tamanho) {
    const ssize_t n = read(fd, destino + lidos, tamanho - lidos);
    // A read cut short by a signal is repeated; end of file before the full size counts as
    // failure.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    lidos += static_cast<std::size_t>(n);
  }
  return true;
}

// The key file must be ours, a regular file, and readable by no one else.
std::optional<Chave> LeChave(const std::string& caminho)
{
  const Descritor arquivo(open(caminho.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  struct stat dados {};
  // The checks use the open descriptor, so they describe the very file that is read, even if the
  // path is replaced meanwhile.
  if (arquivo.Fd() < 0 || fstat(arquivo.Fd(), &dados) != 0) return std::nullopt;
  // The mask 077 covers the group and other bits: mode 0600 gives 0 and passes, 0640 gives 040 and
  // is refused.
  if (!S_ISREG(dados.st_mode) || dados.st_uid != geteuid() || (dados.st_mode & 077) != 0 ||
      dados.st_size != static_cast<off_t>(TAMANHO_CHAVE))
    return std::nullopt;
  Chave chave{};
  if (!LeTudo(arquivo.Fd(), chave.data(), chave.size())) return std::nullopt;
  return chave;
}

std::optional<Chave> CriaChave(const std::string& caminho)
{
  Chave chave{};
  if (RAND_bytes(chave.data(), static_cast<int>(chave.size())) != 1) return std::nullopt;
  // The key is written under a temporary name first, so no reader can find a half-written file at
  // the final path.
  const std::string temporario = caminho + ".novo" + std::to_string(getpid());
  {
    const Descritor arquivo(open(temporario.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (arquivo.Fd() < 0) return std::nullopt;
    if (write(arquivo.Fd(), chave.data(), chave.size()) != static_cast<ssize_t>(chave.size()) || fsync(arquivo.Fd()) != 0) {
      unlink(temporario.c_str());
      return std::nullopt;
    }
  }
  // Another process may have made the key meanwhile: the first one stays.
  if (link(temporario.c_str(), caminho.c_str()) != 0) {
    unlink(temporario.c_str());
    return LeChave(caminho);
  }
  unlink(temporario.c_str());
  return chave;
}

std::optional<Chave> ChaveDoUsuario(bool criaSeFaltar)
{
  const auto pasta = PastaConfiguracoes();
  if (!pasta) return std::nullopt;
  const std::string caminho = *pasta + "/email.chave";
  if (auto chave = LeChave(caminho)) return chave;
  // A key file that exists but was refused is not replaced: passwords stored under it could not be
  // decrypted with a new key.
  if (!criaSeFaltar || access(caminho.c_str(), F_OK) == 0) return std::nullopt;
  const std::string pai = pasta->substr(0, pasta->rfind('/'));
  // The results are not checked: an existing folder makes mkdir fail harmlessly, and a folder
  // still absent makes CriaChave fail.
  mkdir(pai.c_str(), 0700);
  mkdir(pasta->c_str(), 0700);
  return CriaChave(caminho);
}

}  // namespace

CString CodificaSenha(const char* senha)
{
  if (senha == nullptr || *senha == '\0') return {};
  const auto chave = ChaveDoUsuario(true);
  if (!chave) return {};
  const std::size_t tamanho = std::strlen(senha);
  // One buffer holds all three pieces: a 5-character password takes 12 + 5 + 16 = 33 bytes.
  std::vector<unsigned char> guardada(TAMANHO_NONCE + tamanho + TAMANHO_ETIQUETA);
  unsigned char* nonce = guardada.data();
  unsigned char* cifrado = nonce + TAMANHO_NONCE;
  unsigned char* etiqueta = cifrado + tamanho;
  // GCM must not reuse a nonce under the same key, so each call draws a new one; the same password
  // therefore gives a different text each time.
  if (RAND_bytes(nonce, TAMANHO_NONCE) != 1) return {};
  const Contexto contexto(EVP_CIPHER_CTX_new());
  int escritos = 0;
  int finais = 0;
  if (!contexto || EVP_EncryptInit_ex(contexto.get(), EVP_aes_256_gcm(), nullptr, chave->data(), nonce) != 1 ||
      EVP_EncryptUpdate(contexto.get(), cifrado, &escritos, reinterpret_cast<const unsigned char*>(senha), static_cast<int>(tamanho)) != 1 ||
      EVP_EncryptFinal_ex(contexto.get(), cifrado + escritos, &finais) != 1 ||
      EVP_CIPHER_CTX_ctrl(contexto.get(), EVP_CTRL_GCM_GET_TAG, TAMANHO_ETIQUETA, etiqueta) != 1)
    return {};
  // The bytes may hold zeros: encoded from the buffer, not as a C string.
  std::vector<char> base64(TamanhoBase64(guardada.size()));
  CodificaBuffer(guardada.data(), guardada.size(), base64.data(), base64.size());
  CString texto(base64.data());
  texto.Remove('\r');
  texto.Remove('\n');
  return texto;
}

CString DecodificaSenha(const char* guardada)
{
  if (guardada == nullptr || *guardada == '\0') return {};
  std::vector<BYTE> bytes(TamanhoDecodificado(guardada) + 1);
  const std::size_t tamanho = DecodificaBuffer(guardada, bytes.data(), bytes.size());
  // The smallest value CodificaSenha makes has 29 bytes, as an empty password is not encrypted.
  if (tamanho <= TAMANHO_NONCE + TAMANHO_ETIQUETA) return {};
  // No key is made here, since a new one could not decrypt an existing value.
  const auto chave = ChaveDoUsuario(false);
  if (!chave) return {};
  const unsigned char* nonce = bytes.data();
  const unsigned char* cifrado = nonce + TAMANHO_NONCE;
  const std::size_t tamanhoCifrado = tamanho - TAMANHO_NONCE - TAMANHO_ETIQUETA;
  std::vector<unsigned char> etiqueta(cifrado + tamanhoCifrado, cifrado + tamanhoCifrado + TAMANHO_ETIQUETA);
  std::vector<unsigned char> claro(tamanhoCifrado + 16);
  const Contexto contexto(EVP_CIPHER_CTX_new());
  int escritos = 0;
  int finais = 0;
  // The tag must be set before the final step, which verifies it; until that succeeds the bytes in
  // claro are not accepted as the password.
  if (!contexto || EVP_DecryptInit_ex(contexto.get(), EVP_aes_256_gcm(), nullptr, chave->data(), nonce) != 1 ||
      EVP_DecryptUpdate(contexto.get(), claro.data(), &escritos, cifrado, static_cast<int>(tamanhoCifrado)) != 1 ||
      EVP_CIPHER_CTX_ctrl(contexto.get(), EVP_CTRL_GCM_SET_TAG, TAMANHO_ETIQUETA, etiqueta.data()) != 1 ||
      EVP_DecryptFinal_ex(contexto.get(), claro.data() + escritos, &finais) != 1)
    return {};
  return CString(reinterpret_cast<const char*>(claro.data()), escritos + finais);
}
