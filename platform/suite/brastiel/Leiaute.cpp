/*
 * Finds the layout of a report code, in a file of the configured folder or else in the built-in
 * table. CarregaLeiaute checks the names and tries the files in order; LeArquivoLeiaute brings a
 * file's bytes, and LeLeiaute cuts them into lines that LeLinha applies one by one to a single
 * Leiaute. Refusals travel as words, an empty text meaning success, and end in the event log. A
 * file that exists but is refused ends the search, so a broken layout is reported and not replaced
 * by a more general one.
 */
#include "Leiaute.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "LeiautesPadrao.h"
#include "win32/Caminhos.h"
#include "win32/EventLog.h"

namespace {

constexpr char FONTE_EVENTOS[] = "Brastiel";

// Gives one part more than there are separators, so empty parts are kept: "a||b" gives "a", "" and
// "b", and an empty text gives one empty part. The parts are views into `texto` and live no longer
// than its bytes.
std::vector<std::string_view> Divide(std::string_view texto, char separador) {
  std::vector<std::string_view> partes;
  std::size_t inicio = 0;
  while (true) {
    const std::size_t fim = texto.find(separador, inicio);
    partes.push_back(texto.substr(inicio, fim == std::string_view::npos ? std::string_view::npos : fim - inicio));
    if (fim == std::string_view::npos) return partes;
    inicio = fim + 1;
  }
}

std::optional<unsigned> LeNumero(std::string_view texto, unsigned maximo) {
  // Six digits at most keep `valor` under 1000000, so the sum cannot overflow before it is
  // compared with `maximo`. "65536" passes here but is refused against 0xFFFF; a seven-digit
  // "0000102" is refused for its length.
  if (texto.empty() || texto.size() > 6) return std::nullopt;
  unsigned valor = 0;
  for (const char c : texto) {
    if (c < '0' || c > '9') return std::nullopt;
    valor = valor * 10 + static_cast<unsigned>(c - '0');
  }
  if (valor > maximo) return std::nullopt;
  return valor;
}

std::optional<bool> LeSimNao(std::string_view texto) {
  if (texto == "0") return false;
  if (texto == "1") return true;
  return std::nullopt;
}

constexpr char FORMATO_CAMPO[] = "campo inválido: o formato é número|título|largura|E, C ou D, e |T para totalizar";

std::optional<CampoLeiaute> LeCampo(std::string_view texto) {
  // "201|Saldo|16|D|T" gives five parts: field 201, caption "Saldo", width 16, right-hand letter
  // D, totalled. A caption cannot hold a '|', which would shift the parts after it.
  const std::vector<std::string_view> partes = Divide(texto, '|');
  if (partes.size() != 4 && partes.size() != 5) return std::nullopt;
  const std::optional<unsigned> campo = LeNumero(partes[0], 0xFFFF);
  const std::optional<unsigned> largura = LeNumero(partes[2], 0xFFFF);
  // Field 0 is refused, while a width of 0 is accepted.
  if (!campo || *campo == 0 || !largura) return std::nullopt;
  if (partes[1].size() > TAMANHO_MAXIMO_TITULO) return std::nullopt;
  if (partes[3] != "E" && partes[3] != "C" && partes[3] != "D") return std::nullopt;
  if (partes.size() == 5 && partes[4] != "T") return std::nullopt;
  CampoLeiaute resultado;
  resultado.campo = static_cast<WORD>(*campo);
  resultado.titulo = std::string(partes[1]);
  resultado.largura = static_cast<WORD>(*largura);
  resultado.alinhamento = partes[3][0];
  // A fifth part was already checked to be "T", so the count alone tells.
  resultado.totaliza = partes.size() == 5;
  return resultado;
}

// Empty when the line was taken; the reason otherwise.
std::string LeLinha(std::string_view linha, Leiaute& leiaute) {
  // The first '=' divides the line, so later ones belong to the value: "titulo=A=B" sets "A=B".
  // Blanks are not trimmed, and "titulo =A" is an unknown key.
  const std::size_t igual = linha.find('=');
  if (igual == std::string_view::npos) return "falta o sinal de igual (chave=valor)";
  const std::string_view chave = linha.substr(0, igual);
  const std::string_view valor = linha.substr(igual + 1);
  if (chave == "titulo") {
    if (valor.find('|') != std::string_view::npos) return "o título não pode conter |";
    leiaute.titulo = std::string(valor);
    return {};
  }
  if (chave == "periodo" || chave == "filtros") {
    const std::optional<bool> sim = LeSimNao(valor);
    if (!sim) return std::string(chave) + " deve ser 0 ou 1";
    (chave == "periodo" ? leiaute.periodo : leiaute.filtros) = *sim;
    return {};
  }
  if (chave == "campo") {
    std::optional<CampoLeiaute> campo = LeCampo(valor);
    if (!campo) return FORMATO_CAMPO;
    // A repeated field is refused, unlike a repeated titulo, periodo or filtros, where the last
    // line holds.
    if (leiaute.Campo(campo->campo) != nullptr)
      return "o campo " + std::to_string(campo->campo) + " já foi escolhido";
    if (leiaute.campos.size() == MAXIMO_CAMPOS_LEIAUTE)
      return "mais de " + std::to_string(MAXIMO_CAMPOS_LEIAUTE) + " campos";
    leiaute.campos.push_back(std::move(*campo));
    return {};
  }
  return "chave desconhecida (titulo, periodo, filtros ou campo)";
}

std::string MotivoTamanhoExcedido() { return "tem mais de " + std::to_string(TAMANHO_MAXIMO_ARQUIVO_LEIAUTE) + " bytes"; }

std::string FalhaDoSistema(const char* acao, int erro) {
  return std::string(acao) + " (" + std::generic_category().message(erro) + ")";
}

// A layout file's bytes, or why it cannot be used; nothing at all when there
// is no file under the name.
struct ArquivoLeiaute {
  bool existe = false;
  std::string texto;
  std::string motivo;  // empty when the bytes were read
};

// `existe` separates a missing file, for which the caller tries the next name, from one that is
// there but cannot be used, for which `motivo` says why.
ArquivoLeiaute LeArquivoLeiaute(const std::string& caminho) {
  ArquivoLeiaute arquivo;
  // Without blocking, so a FIFO under the name cannot hold the request.
  const int descritor = ::open(caminho.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descritor < 0) {
    // Kept at once, because later calls may change errno.
    const int erro = errno;
    // A missing file or folder counts as absent; another failure, such as a denied permission,
    // means that something is there, and the layout is refused.
    arquivo.existe = erro != ENOENT && erro != ENOTDIR;
    arquivo.motivo = FalhaDoSistema("não pôde ser aberto", erro);
    return arquivo;
  }
  arquivo.existe = true;
  struct stat dados {};
  // Asks about the open descriptor and not the path, so the checks hold for the same file that is
  // read below.
  if (::fstat(descritor, &dados) != 0)
    arquivo.motivo = FalhaDoSistema("não pôde ser lido", errno);
  else if (S_ISDIR(dados.st_mode))
    arquivo.motivo = "é uma pasta, não um arquivo";
  else if (!S_ISREG(dados.st_mode))
    arquivo.motivo = "não é um arquivo comum";
  else if (static_cast<std::uintmax_t>(dados.st_size) > TAMANHO_MAXIMO_ARQUIVO_LEIAUTE)
    arquivo.motivo = MotivoTamanhoExcedido();
  else {
    // One byte beyond the limit tells a file that grew while read.
    std::string bytes(TAMANHO_MAXIMO_ARQUIVO_LEIAUTE + 1, '\0');
    std::size_t total = 0;
    // A read may bring fewer bytes than asked or be interrupted by a signal, so it is repeated
    // until the end of the file, an error or a full buffer.
    while (total < bytes.size()) {
      const ssize_t lidos = ::read(descritor, bytes.data() + total, bytes.size() - total);
      if (lidos < 0 && errno == EINTR) continue;
      if (lidos < 0) {
        arquivo.motivo = FalhaDoSistema("não pôde ser lido", errno);
        break;
      }
      if (lidos == 0) break;
      total += static_cast<std::size_t>(lidos);
    }
    if (arquivo.motivo.empty() && total > TAMANHO_MAXIMO_ARQUIVO_LEIAUTE)
      arquivo.motivo = MotivoTamanhoExcedido();
    // Drops the zeros left after the bytes read.
    bytes.resize(total);
    if (arquivo.motivo.empty()) arquivo.texto = std::move(bytes);
  }
  ::close(descritor);
  return arquivo;
}

// Writes the refusal of a layout file to the event log.
void RegistraLeiauteRecusado(const std::string& caminho, const FalhaLeiaute& falha) {
  std::string mensagem = "Leiaute recusado: " + caminho;
  if (falha.linha > 0) mensagem += ", linha " + std::to_string(falha.linha);
  mensagem += ": " + falha.motivo;
  const HANDLE fonte = RegisterEventSourceA(nullptr, FONTE_EVENTOS);
  // Without an event source the message is lost, but the caller still returns its error.
  if (fonte == nullptr) return;
  LPCSTR textos[] = {mensagem.c_str()};
  ReportEventA(fonte, EVENTLOG_ERROR_TYPE, 0, static_cast<DWORD>(ERRO_ARQUIVO_LEIAUTE), nullptr, 1, 0, textos,
               nullptr);
  DeregisterEventSource(fonte);
}

bool EhCodigoValido(std::string_view codigo) {
  // The code becomes part of a file name, so it is held to 1 to 8 ASCII letters and digits. An
  // empty code fails here; CarregaLeiaute handles that case before asking.
  if (codigo.empty() || codigo.size() > 8) return false;
  for (const char c : codigo)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// Changes ASCII letters alone, whatever the locale; other bytes stay as they are.
std::string Maiusculas(std::string_view texto) {
  std::string resultado(texto);
  for (char& c : resultado)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return resultado;
}

}  // namespace

// The pointer leads into `campos` and is valid until that vector changes.
const CampoLeiaute* Leiaute::Campo(WORD campo) const {
  for (const CampoLeiaute& escolhido : campos)
    if (escolhido.campo == campo) return &escolhido;
  return nullptr;
}

std::optional<Leiaute> LeLeiaute(std::string_view texto, FalhaLeiaute* falha) {
  const auto recusa = [&](int linha, std::string motivo) -> std::optional<Leiaute> {
    if (falha) *falha = FalhaLeiaute{linha, std::move(motivo)};
    return std::nullopt;
  };
  // Tested before the lines are cut, as the mark would otherwise become part of the first key and
  // give a misleading reason.
  if (texto.substr(0, 3) == "\xEF\xBB\xBF")
    return recusa(1, "o arquivo está em UTF-8 (começa pela marca EF BB BF); grave o leiaute em Windows-1252");
  if (texto.size() > TAMANHO_MAXIMO_ARQUIVO_LEIAUTE)
    return recusa(0, MotivoTamanhoExcedido());
  Leiaute leiaute;
  int numero = 0;
  for (std::string_view linha : Divide(texto, '\n')) {
    // Blank and comment lines are counted too, so the number matches the one an editor shows.
    ++numero;
    if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
    if (linha.empty() || linha.front() == '#') continue;
    std::string motivo = LeLinha(linha, leiaute);
    // The first bad line ends the reading, and nothing of the layout built so far is returned.
    if (!motivo.empty()) return recusa(numero, std::move(motivo));
  }
  return leiaute;
}

bool EhNomeSimples(std::string_view nome) {
  if (nome.empty() || nome.front() == '.') return false;
  if (nome.find("..") != std::string_view::npos) return false;
  for (const char c : nome) {
    // As a signed char, an accented byte such as 0xE7 would be negative and pass for a control
    // byte.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

HRESULT CarregaLeiaute(std::string_view modulo, std::string_view codigo, std::string_view modelo, Leiaute& leiaute) {
  if (!codigo.empty() && !EhCodigoValido(codigo)) return E_INVALIDARG;
  if (!modelo.empty() && !EhNomeSimples(modelo)) return E_INVALIDARG;
  if (Maiusculas(modulo) != "ZR") return E_FAIL;
  const std::string codigoMaiusculo = codigo.empty() ? std::string(NOME_LEIAUTE_SEM_CODIGO) : Maiusculas(codigo);

  if (const char* pasta = std::getenv("TRAVESSOL_LEIAUTES"); pasta != nullptr && *pasta != '\0') {
    std::vector<std::string> nomes;
    if (!modelo.empty()) nomes.push_back(codigoMaiusculo + "@" + std::string(modelo) + ".lay");
    nomes.push_back(codigoMaiusculo + ".lay");
    for (const std::string& nome : nomes) {
      const std::string caminho = NomeNaPastaLinux(pasta, nome);
      const ArquivoLeiaute arquivo = LeArquivoLeiaute(caminho);
      if (!arquivo.existe) continue;
      // Starts with the reading's reason, if there is one; only a file read whole goes on to
      // LeLeiaute, which fills in its own line and reason.
      FalhaLeiaute falha{0, arquivo.motivo};
      std::optional<Leiaute> lido;
      if (falha.motivo.empty()) lido = LeLeiaute(arquivo.texto, &falha);
      if (!lido) {
        RegistraLeiauteRecusado(caminho, falha);
        return ERRO_ARQUIVO_LEIAUTE;
      }
      // `leiaute` is written only on success, so the caller's value survives a refusal.
      leiaute = std::move(*lido);
      QualificaTitulosRepetidos(codigoMaiusculo, leiaute);
      return S_OK;
    }
  }
  if (codigo.empty()) return E_FAIL;
  std::optional<Leiaute> padrao = LeiautePadrao(codigoMaiusculo);
  if (!padrao) return E_FAIL;
  leiaute = std::move(*padrao);
  return S_OK;
}
