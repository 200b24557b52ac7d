/*
 * Maps paths between the Windows form and the Linux disk, where each drive is a folder named by
 * its letter below the root from RaizUnidades. Going to Linux, the text is first reduced to
 * components, with "." and ".." settled without touching the disk, and each component is then
 * matched against the real folder so that its letter case follows what exists. Going to Windows is
 * text work alone. Nothing is cached, so each call sees the current disk and environment.
 */
#include "win32/Caminhos.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

bool EhSeparador(char c) { return c == '\\' || c == '/'; }

// ASCII only, so bytes above 127 compare as they are and the locale plays no part.
char MinusculaAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char MaiusculaAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool EhLetraAscii(char c) { return MinusculaAscii(c) >= 'a' && MinusculaAscii(c) <= 'z'; }

bool IguaisSemCaixa(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (MinusculaAscii(a[i]) != MinusculaAscii(b[i])) return false;
  return true;
}

// `pasta` with a final slash, ready for a name.
std::string ComBarra(std::string pasta) {
  if (pasta.empty() || pasta.back() != '/') pasta += '/';
  return pasta;
}

// Stops at one character so that the root "/" survives.
std::string SemBarraFinal(std::string pasta) {
  while (pasta.size() > 1 && pasta.back() == '/') pasta.pop_back();
  return pasta;
}

// The components of a path with "." dropped and ".." taking away the one
// before it, as Windows reads a path before it looks at the disk; a rooted
// path never climbs above its root, a relative one keeps its leading "..".
std::vector<std::string_view> Componentes(std::string_view caminho, bool enraizado) {
  // The views point into the caller's text, which must outlive them.
  std::vector<std::string_view> componentes;
  std::size_t inicio = 0;
  while (inicio < caminho.size()) {
    std::size_t fim = inicio;
    while (fim < caminho.size() && !EhSeparador(caminho[fim])) ++fim;
    const std::string_view componente = caminho.substr(inicio, fim - inicio);
    inicio = fim + 1;
    // Doubled separators leave empty components, which are dropped like ".".
    if (componente.empty() || componente == ".") continue;
    // "a\..\..\b" gives "b" when rooted, and "..", "b" when relative.
    if (componente == "..") {
      if (!componentes.empty() && componentes.back() != "..")
        componentes.pop_back();
      else if (!enraizado)
        componentes.push_back(componente);
      continue;
    }
    componentes.push_back(componente);
  }
  return componentes;
}

// The name in `pasta` that equals `nome` without regard to case: the exact
// name when it exists, else the smallest (byte order) of those that match.
std::optional<std::string> ProcuraSemCaixa(const std::string& pasta, std::string_view nome) {
  const std::string exato = ComBarra(pasta) + std::string(nome);
  struct stat info {};
  // lstat does not follow links, so a link without a target counts as present.
  if (lstat(exato.c_str(), &info) == 0) return std::string(nome);
  // Only a missing name is worth a scan; on other errors, such as a folder that may not be
  // searched, the lookup gives up.
  if (errno != ENOENT) return std::nullopt;

  const std::unique_ptr<DIR, int (*)(DIR*)> diretorio(opendir(pasta.c_str()), closedir);
  if (!diretorio) return std::nullopt;
  std::optional<std::string> achado;
  while (const dirent* entrada = readdir(diretorio.get())) {
    const std::string_view candidato(entrada->d_name);
    // readdir promises no order; taking the smallest keeps the answer stable: with "Readme" and
    // "README" on disk, "readme" finds "README".
    if (IguaisSemCaixa(candidato, nome) && (!achado || candidato < *achado)) achado = std::string(candidato);
  }
  return achado;
}

}  // namespace

std::string RaizUnidades() {
  std::string raiz;
  // An empty variable counts as unset; with neither one set the result is empty, and drive paths
  // cannot be mapped.
  if (const char* configurada = std::getenv("TRAVESSOL_RAIZ"); configurada && *configurada)
    raiz = configurada;
  else if (const char* casa = std::getenv("HOME"); casa && *casa)
    raiz = SemBarraFinal(casa) + "/.travessol/unidades";
  return SemBarraFinal(std::move(raiz));
}

std::optional<std::string> ParaCaminhoLinux(std::string_view caminhoWindows) {
  if (caminhoWindows.empty()) return std::nullopt;

  std::string inicio;  // the Linux folder the components are looked up from
  std::string unidade;
  std::string_view resto = caminhoWindows;
  // "C:\Apps\x.txt" looks up "c", "Apps" and "x.txt" from the root. "C:x.txt" is read the same
  // way, from the top of the drive.
  if (caminhoWindows.size() >= 2 && EhLetraAscii(caminhoWindows[0]) && caminhoWindows[1] == ':') {
    inicio = RaizUnidades();
    if (inicio.empty()) return std::nullopt;
    unidade = std::string(1, MinusculaAscii(caminhoWindows[0]));
    resto = caminhoWindows.substr(2);
  } else if (EhSeparador(caminhoWindows[0])) {
    // Two leading separators begin a network path, which has no mapping here.
    if (caminhoWindows.size() >= 2 && EhSeparador(caminhoWindows[1])) return std::nullopt;
    inicio = "/";
  }

  std::vector<std::string_view> componentes = Componentes(resto, !inicio.empty());
  // Put in front only after ".." is settled, so "C:\..\x" stays inside the drive folder as "c/x".
  if (!unidade.empty()) componentes.insert(componentes.begin(), unidade);

  std::string resultado = inicio;
  bool procura = true;  // false once a component is missing: nothing below it exists
  for (const std::string_view componente : componentes) {
    std::string nome(componente);
    if (procura) {
      // A missing component ends the lookups but not the path: the rest is added as written, so a
      // file about to be created gets a path too.
      if (auto achado = ProcuraSemCaixa(resultado.empty() ? "." : resultado, componente))
        nome = std::move(*achado);
      else
        procura = false;
    }
    // A relative path starts empty and must not gain a leading slash: "Dados\x" becomes "Dados/x".
    if (!resultado.empty()) resultado = ComBarra(std::move(resultado));
    resultado += nome;
  }
  if (EhSeparador(caminhoWindows.back())) resultado = ComBarra(std::move(resultado));
  return resultado;
}

std::string NomeNaPastaLinux(const std::string& pasta, std::string_view nome) {
  // An unmatched name is appended as given, so the resulting path need not exist.
  const auto achado = ProcuraSemCaixa(pasta, nome);
  return ComBarra(pasta) + (achado ? *achado : std::string(nome));
}

std::string ParaCaminhoWindows(std::string_view caminhoLinux) {
  std::string windows;
  std::string_view resto = caminhoLinux;
  const std::string prefixo = ComBarra(RaizUnidades());
  // An empty root gives the prefix "/", with which every absolute path begins, so it is ruled out.
  if (prefixo != "/" && resto.substr(0, prefixo.size()) == prefixo) {
    const std::string_view abaixo = resto.substr(prefixo.size());
    if (!abaixo.empty() && EhLetraAscii(abaixo[0]) && (abaixo.size() == 1 || abaixo[1] == '/')) {
      windows = std::string(1, MaiusculaAscii(abaixo[0])) + ":\\";
      // Skips the letter and its slash; min covers the bare "c", where substr(2) would throw.
      resto = abaixo.substr(std::min<std::size_t>(abaixo.size(), 2));
    }
  }
  for (const char c : resto) windows += c == '/' ? '\\' : c;
  return windows;
}
