#include "Leiaute.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "LeiautesPadrao.h"
#include "win32/Caminhos.h"

namespace {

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

std::optional<CampoLeiaute> LeCampo(std::string_view texto) {
  const std::vector<std::string_view> partes = Divide(texto, '|');
  if (partes.size() != 4 && partes.size() != 5) return std::nullopt;
  const std::optional<unsigned> campo = LeNumero(partes[0], 0xFFFF);
  const std::optional<unsigned> largura = LeNumero(partes[2], 0xFFFF);
  if (!campo || *campo == 0 || !largura) return std::nullopt;
  if (partes[1].size() > TAMANHO_MAXIMO_TITULO) return std::nullopt;
  if (partes[3] != "E" && partes[3] != "C" && partes[3] != "D") return std::nullopt;
  if (partes.size() == 5 && partes[4] != "T") return std::nullopt;
  CampoLeiaute resultado;
  resultado.campo = static_cast<WORD>(*campo);
  resultado.titulo = std::string(partes[1]);
  resultado.largura = static_cast<WORD>(*largura);
  resultado.alinhamento = partes[3][0];
  resultado.totaliza = partes.size() == 5;
  return resultado;
}

bool LeLinha(std::string_view linha, Leiaute& leiaute) {
  const std::size_t igual = linha.find('=');
  if (igual == std::string_view::npos) return false;
  const std::string_view chave = linha.substr(0, igual);
  const std::string_view valor = linha.substr(igual + 1);
  if (chave == "titulo") {
    leiaute.titulo = std::string(valor);
    return valor.find('|') == std::string_view::npos;
  }
  if (chave == "periodo" || chave == "filtros") {
    const std::optional<bool> sim = LeSimNao(valor);
    if (!sim) return false;
    (chave == "periodo" ? leiaute.periodo : leiaute.filtros) = *sim;
    return true;
  }
  if (chave == "campo") {
    std::optional<CampoLeiaute> campo = LeCampo(valor);
    if (!campo || leiaute.Campo(campo->campo) != nullptr) return false;
    leiaute.campos.push_back(std::move(*campo));
    return true;
  }
  return false;
}

std::optional<std::string> LeArquivoTexto(const std::string& caminho) {
  std::ifstream arquivo(caminho, std::ios::binary);
  if (!arquivo) return std::nullopt;
  std::ostringstream conteudo;
  conteudo << arquivo.rdbuf();
  if (arquivo.bad()) return std::nullopt;
  return conteudo.str();
}

bool EhCodigoValido(std::string_view codigo) {
  if (codigo.empty() || codigo.size() > 8) return false;
  for (const char c : codigo)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

std::string Maiusculas(std::string_view texto) {
  std::string resultado(texto);
  for (char& c : resultado)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return resultado;
}

}  // namespace

const CampoLeiaute* Leiaute::Campo(WORD campo) const {
  for (const CampoLeiaute& escolhido : campos)
    if (escolhido.campo == campo) return &escolhido;
  return nullptr;
}

std::optional<Leiaute> LeLeiaute(std::string_view texto, int* linhaErrada) {
  Leiaute leiaute;
  int numero = 0;
  for (std::string_view linha : Divide(texto, '\n')) {
    ++numero;
    if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
    if (linha.empty() || linha.front() == '#') continue;
    if (!LeLinha(linha, leiaute)) {
      if (linhaErrada) *linhaErrada = numero;
      return std::nullopt;
    }
  }
  return leiaute;
}

bool EhNomeSimples(std::string_view nome) {
  if (nome.empty() || nome.front() == '.') return false;
  if (nome.find("..") != std::string_view::npos) return false;
  for (const char c : nome) {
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
      const std::optional<std::string> texto = LeArquivoTexto(NomeNaPastaLinux(pasta, nome));
      if (!texto) continue;
      std::optional<Leiaute> lido = LeLeiaute(*texto);
      if (!lido) return E_FAIL;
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
