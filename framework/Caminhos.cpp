/*
 * Cuts and joins path texts by the position of backslashes, dots and colons. The splitting
 * functions view the caller's text without copying, find the cut and return the piece as a new
 * CString, so results do not depend on the argument's lifetime. Only the backslash separates
 * folders; a forward slash is ordinary text.
 */
#include "framework/Caminhos.h"

#include <string_view>

namespace {

constexpr char kBarra = '\\';

// A string_view must not be built from a null pointer, so null becomes an empty view here.
std::string_view Texto(const char* caminho) {
  return caminho == nullptr ? std::string_view{} : std::string_view{caminho};
}

CString Parte(std::string_view texto) { return CString(texto); }

// Position of the dot of the extension, or npos when there is none.
std::size_t PontoDaExtensao(std::string_view caminho) {
  const std::size_t ponto = caminho.rfind('.');
  if (ponto == std::string_view::npos) return ponto;
  const std::size_t barra = caminho.rfind(kBarra);
  // A dot before the last backslash belongs to a folder: "C:\v1.2\dados" has no extension.
  if (barra != std::string_view::npos && barra > ponto) return std::string_view::npos;
  return ponto;
}

}  // namespace

CString ConcatenaPath(const char* primeiro, const char* segundo) {
  if (primeiro == nullptr || *primeiro == '\0') return CString(segundo);
  if (segundo == nullptr) return CString(primeiro);
  const std::string_view a(primeiro);
  const std::string_view b(segundo);
  // back() needs a non-empty text, which the first test of the function ensures; the second part
  // may be empty and is checked.
  const bool aTermina = a.back() == kBarra;
  const bool bComeca = !b.empty() && b.front() == kBarra;
  CString resultado(a);
  if (aTermina && bComeca) {
    resultado += CString(b.substr(1));
  } else {
    if (!aTermina && !bComeca) resultado += kBarra;
    resultado += segundo;
  }
  return resultado;
}

CString NomePasta(const char* caminho) {
  const std::string_view texto = Texto(caminho);
  const std::size_t barra = texto.rfind(kBarra);
  // The backslash stays with the folder, so NomePasta followed by NomeArquivo gives the original
  // text.
  return barra == std::string_view::npos ? CString() : Parte(texto.substr(0, barra + 1));
}

CString NomeArquivo(const char* caminho) {
  const std::string_view texto = Texto(caminho);
  const std::size_t barra = texto.rfind(kBarra);
  return barra == std::string_view::npos ? Parte(texto) : Parte(texto.substr(barra + 1));
}

CString ExtensaoArquivo(const char* caminho) {
  const std::string_view texto = Texto(caminho);
  const std::size_t ponto = PontoDaExtensao(texto);
  return ponto == std::string_view::npos ? CString() : Parte(texto.substr(ponto + 1));
}

bool TemExtensao(const char* caminho) { return PontoDaExtensao(Texto(caminho)) != std::string_view::npos; }

CString NomeArquivoSemExtensao(const char* caminho) {
  const CString nome = NomeArquivo(caminho);
  // No backslash is left in the name, so its last dot is enough: "a.tar.gz" gives "a.tar".
  const int ponto = nome.ReverseFind('.');
  return ponto < 0 ? nome : nome.Left(ponto);
}

CString TrocaExtensao(const char* caminho, const char* extensao) {
  const std::string_view texto = Texto(caminho);
  if (texto.empty() || extensao == nullptr) return CString();
  if (texto.back() == kBarra) return Parte(texto);
  // Without an extension the position is npos and substr takes the whole text, so the new one is
  // simply added.
  CString resultado = Parte(texto.substr(0, PontoDaExtensao(texto)));
  if (*extensao != '.') resultado += '.';
  resultado += extensao;
  return resultado;
}

CString RaizPath(const char* caminho) {
  const std::string_view texto = Texto(caminho);
  if (texto.starts_with("\\\\")) {
    // Searching from 2 skips the opening pair: "\\srv\dados" gives "\\srv\".
    const std::size_t barra = texto.find(kBarra, 2);
    return barra == std::string_view::npos ? Parte(texto) : Parte(texto.substr(0, barra + 1));
  }
  const std::size_t doisPontos = texto.find(':');
  // A colon after a backslash names no drive, so "dir\a:b" has no root.
  if (doisPontos == std::string_view::npos || texto.substr(0, doisPontos).find(kBarra) != std::string_view::npos)
    return CString();
  // "C:\App" ends at 3, giving "C:\"; "C:App" ends at 2, giving "C:".
  const std::size_t fim = doisPontos + 1 < texto.size() && texto[doisPontos + 1] == kBarra ? doisPontos + 2
                                                                                           : doisPontos + 1;
  return Parte(texto.substr(0, fim));
}
