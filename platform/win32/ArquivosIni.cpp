/*
 * Answers each read by scanning the whole file again and each write by rebuilding all its lines,
 * so nothing is cached between calls. A file name first becomes a Linux path; the lines then pass
 * through the section and key recognisers, which reading and writing share, so both agree on what
 * matches. A write carries unrelated lines over in their order and hands the list to GravaInteiro,
 * which swaps the new file in by rename.
 */
#include "win32/ArquivosIni.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "win32/Caminhos.h"

namespace {

constexpr char PASTA_WINDOWS[] = "C:\\Windows\\";

std::optional<std::string> CaminhoDoArquivo(LPCSTR arquivo)
{
  if (arquivo == nullptr || *arquivo == '\0') return std::nullopt;
  const std::string nome(arquivo);
  // A name with no separator or colon goes to the Windows folder: "carvenel.ini" becomes
  // "C:\Windows\carvenel.ini" before the mapping.
  if (nome.find_first_of("\\/:") == std::string::npos) return ParaCaminhoLinux(PASTA_WINDOWS + nome);
  return ParaCaminhoLinux(nome);
}

std::string SemBrancos(std::string_view texto)
{
  const auto inicio = texto.find_first_not_of(" \t");
  // Text of blanks alone ends here; substr with npos as its start would throw.
  if (inicio == std::string_view::npos) return {};
  const auto fim = texto.find_last_not_of(" \t");
  return std::string(texto.substr(inicio, fim - inicio + 1));
}

bool MesmoNome(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// The file's lines without their line ends; empty when it cannot be read.
std::vector<std::string> LeLinhas(const std::string& caminho)
{
  std::ifstream entrada(caminho, std::ios::binary);
  std::vector<std::string> linhas;
  std::string linha;
  while (std::getline(entrada, linha)) {
    // getline takes only the LF, so the CR of a CR LF file is still on the line.
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    linhas.push_back(linha);
  }
  return linhas;
}

// The section's name when the line opens one.
std::optional<std::string> NomeSecao(const std::string& linha)
{
  const std::string limpa = SemBrancos(linha);
  if (limpa.size() < 2 || limpa.front() != '[') return std::nullopt;
  // Text after the first ']' is ignored: "[ Geral ] x" names "Geral".
  const auto fim = limpa.find(']');
  if (fim == std::string::npos) return std::nullopt;
  return SemBrancos(std::string_view(limpa).substr(1, fim - 1));
}

// The key of a "key=value" line.
std::optional<std::string> NomeChave(const std::string& linha)
{
  // The first '=' splits the line, so "a=b=c" has the key "a" and the value "b=c".
  const auto igual = linha.find('=');
  if (igual == std::string::npos) return std::nullopt;
  return SemBrancos(std::string_view(linha).substr(0, igual));
}

std::optional<std::string> LeValor(const std::string& caminho, const char* secao, const char* chave)
{
  bool naSecao = false;
  for (const std::string& linha : LeLinhas(caminho)) {
    if (const auto nome = NomeSecao(linha)) {
      // Set anew at each heading, so a section that occurs twice is searched in both places and
      // the first match wins.
      naSecao = MesmoNome(*nome, secao);
      continue;
    }
    if (!naSecao) continue;
    const auto nome = NomeChave(linha);
    if (nome && MesmoNome(*nome, chave)) return SemBrancos(std::string_view(linha).substr(linha.find('=') + 1));
  }
  return std::nullopt;
}

bool TemQuebra(const char* texto) { return texto != nullptr && std::strpbrk(texto, "\r\n") != nullptr; }

bool GravaInteiro(const std::string& caminho, const std::vector<std::string>& linhas)
{
  std::string conteudo;
  for (const std::string& linha : linhas) conteudo += linha + "\r\n";
  // Lies in the same folder as the target, since rename cannot cross file systems; the process
  // number keeps two processes apart.
  const std::string temporario = caminho + ".novo" + std::to_string(getpid());
  {
    // The inner scope closes the stream before the rename below.
    std::ofstream saida(temporario, std::ios::binary | std::ios::trunc);
    saida << conteudo;
    // Also catches a failed open, as the stream's error state stays set through the write.
    if (!saida.flush()) {
      std::remove(temporario.c_str());
      return false;
    }
  }
  if (std::rename(temporario.c_str(), caminho.c_str()) != 0) {
    std::remove(temporario.c_str());
    return false;
  }
  return true;
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR secao, LPCSTR chave, LPCSTR padrao, LPSTR destino, DWORD tamanho, LPCSTR arquivo)
{
  // Without the zero check, tamanho - 1 would wrap to the largest DWORD and no longer limit the
  // copy.
  if (destino == nullptr || tamanho == 0) return 0;
  std::optional<std::string> valor;
  const auto caminho = CaminhoDoArquivo(arquivo);
  if (caminho && secao != nullptr && chave != nullptr) valor = LeValor(*caminho, secao, chave);
  const std::string texto = valor ? *valor : std::string(padrao != nullptr ? padrao : "");
  // With tamanho 5, "abcdefg" is cut to "abcd" and 4 is returned.
  const std::size_t copiados = std::min<std::size_t>(texto.size(), tamanho - 1);
  std::memcpy(destino, texto.data(), copiados);
  destino[copiados] = '\0';
  return static_cast<DWORD>(copiados);
}

UINT GetPrivateProfileIntA(LPCSTR secao, LPCSTR chave, INT padrao, LPCSTR arquivo)
{
  const auto caminho = CaminhoDoArquivo(arquivo);
  if (!caminho || secao == nullptr || chave == nullptr) return static_cast<UINT>(padrao);
  const auto valor = LeValor(*caminho, secao, chave);
  if (!valor) return static_cast<UINT>(padrao);
  return static_cast<UINT>(std::strtol(valor->c_str(), nullptr, 10));
}

BOOL WritePrivateProfileStringA(LPCSTR secao, LPCSTR chave, LPCSTR valor, LPCSTR arquivo)
{
  const auto caminho = CaminhoDoArquivo(arquivo);
  if (!caminho || secao == nullptr || TemQuebra(secao) || TemQuebra(chave) || TemQuebra(valor)) return FALSE;
  std::vector<std::string> linhas = LeLinhas(*caminho);
  std::vector<std::string> novas;
  bool naSecao = false;
  bool achouSecao = false;
  bool gravou = false;
  // Called on reaching a heading and once after the last line, since the section may end with the
  // file. It adds the key only when no line of the section held it; gravou keeps a second section
  // of the same name from getting it too.
  const auto acrescentaNoFimDaSecao = [&] {
    if (naSecao && !gravou && chave != nullptr && valor != nullptr) {
      // Before the blank lines that end the section.
      auto posicao = novas.end();
      while (posicao != novas.begin() && SemBrancos(*(posicao - 1)).empty()) --posicao;
      novas.insert(posicao, std::string(chave) + "=" + valor);
      gravou = true;
    }
  };
  for (const std::string& linha : linhas) {
    if (const auto nome = NomeSecao(linha)) {
      acrescentaNoFimDaSecao();
      naSecao = MesmoNome(*nome, secao);
      achouSecao = achouSecao || naSecao;
      // A null key drops the heading here and the section's lines below, up to the next heading.
      if (naSecao && chave == nullptr) continue;
      novas.push_back(linha);
      continue;
    }
    if (naSecao) {
      if (chave == nullptr) continue;
      const auto nome = NomeChave(linha);
      if (nome && MesmoNome(*nome, chave)) {
        // The first match is replaced in place and later duplicates are dropped; with a null value
        // every match in the section goes.
        if (valor != nullptr && !gravou) novas.push_back(std::string(chave) + "=" + valor);
        gravou = true;
        continue;
      }
    }
    novas.push_back(linha);
  }
  acrescentaNoFimDaSecao();
  if (!achouSecao && chave != nullptr && valor != nullptr) {
    novas.push_back(std::string("[") + secao + "]");
    novas.push_back(std::string(chave) + "=" + valor);
  }
  return GravaInteiro(*caminho, novas) ? TRUE : FALSE;
}
