/*
 * Collects dialog sections and their steps in memory, then turns them into one HTML page. The
 * order of calls matters: AdicionaDialogo opens a section, AdicionaPasso adds to the last one
 * opened, and Grava writes what Html builds from m_secoes. The window form of AdicionaPasso takes
 * the picture and ends in the path form; Passo wraps the window form for a script to run later.
 * Image paths are encoded when stored, while texts stay raw until the page is built.
 */
#include "GaleriaDialogos.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "mfc/Retrato.h"
#include "win32/CodePage.h"

namespace fs = std::filesystem;

namespace {

// The folder of a section: one plain name inside the gallery's folder.
bool NomeSimples(std::string_view nome)
{
  // AdicionaDialogo deletes the folder of this name with all it holds, so an empty name (the
  // gallery itself), ".." or a name with a slash must not get through.
  return !nome.empty() && nome != "." && nome != ".." && nome.find('/') == std::string_view::npos &&
         nome.find('\0') == std::string_view::npos;
}

std::string Numero(std::size_t numero)
{
  char texto[16];
  std::snprintf(texto, sizeof texto, "%02zu", numero);
  return texto;
}

constexpr char ESTILO[] =
    "body{font-family:sans-serif;margin:24px;background:#f4f4f4;color:#202020}"
    "nav a{margin-right:16px}"
    "section{margin:32px 0}"
    "figure{display:inline-block;vertical-align:top;margin:0 24px 24px 0;padding:8px;background:#fff;border:1px solid #ccc}"
    "figcaption{margin-top:6px;max-width:640px}"
    "p.passo{margin:0 0 24px 0}";

}  // namespace

std::string EscapaHtml(std::string_view texto)
{
  std::string escapado;
  // Converting first and escaping byte by byte works because the bytes of a multi-byte UTF-8
  // character are all 0x80 or above and never equal one of the five ASCII characters.
  for (const char c : Cp1252ParaUtf8(texto)) {
    switch (c) {
      case '&': escapado += "&amp;"; break;
      case '<': escapado += "&lt;"; break;
      case '>': escapado += "&gt;"; break;
      case '"': escapado += "&quot;"; break;
      case '\'': escapado += "&#39;"; break;
      default: escapado += c;
    }
  }
  return escapado;
}

std::string CaminhoUrl(const fs::path& relativo)
{
  static constexpr char HEXA[] = "0123456789ABCDEF";
  // An absolute path gets its leading slash here; the loop then skips the root part, and also the
  // empty part that a trailing slash yields.
  std::string url(relativo.has_root_directory() ? 1 : 0, '/');
  for (const fs::path& parte : relativo) {
    const std::string nome = parte.string();
    if (nome.empty() || nome == "/") continue;
    if (!url.empty() && url.back() != '/') url += '/';
    // The byte must be unsigned: as a negative char, c >> 4 would index outside HEXA. A space
    // (0x20) becomes %20, and the UTF-8 bytes C3 A7 become %C3%A7.
    for (const unsigned char c : nome) {
      const bool livre = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                         c == '.' || c == '_' || c == '~';
      if (livre) {
        url += static_cast<char>(c);
      } else {
        url += '%';
        url += HEXA[c >> 4];
        url += HEXA[c & 0x0F];
      }
    }
  }
  return url;
}

GaleriaDialogos::GaleriaDialogos(fs::path pasta, std::string titulo) : m_pasta(std::move(pasta)), m_titulo(std::move(titulo)) {}

void GaleriaDialogos::AdicionaDialogo(std::string_view subpasta, std::string_view nome)
{
  if (!NomeSimples(subpasta)) throw std::invalid_argument("a dialog's pictures folder must be one plain name: " + std::string(subpasta));
  const fs::path pasta = m_pasta / subpasta;
  std::error_code erro;
  // A failed removal is ignored, as when there is no earlier folder to empty; create_directories
  // below throws if the folder cannot be made.
  fs::remove_all(pasta, erro);
  fs::create_directories(pasta);
  m_secoes.push_back({fs::path(subpasta), std::string(nome), {}});
}

GaleriaDialogos::Secao& GaleriaDialogos::SecaoAtual()
{
  // The reference points into m_secoes and is good only until the next AdicionaDialogo, whose
  // push_back may move the sections.
  if (m_secoes.empty()) throw std::logic_error("a step of the gallery before any dialog");
  return m_secoes.back();
}

void GaleriaDialogos::AdicionaPasso(const fs::path& imagem, std::string_view palavras)
{
  Secao& secao = SecaoAtual();
  std::string relativa;
  if (!imagem.empty()) {
    fs::path caminho = imagem.lexically_normal();
    if (caminho.is_absolute()) {
      // Both sides are made absolute and normal first, so a gallery given as a relative folder
      // still matches. The result is empty when no relative path exists, and the absolute path is
      // then kept.
      const fs::path dentro = caminho.lexically_relative(fs::absolute(m_pasta).lexically_normal());
      if (!dentro.empty()) caminho = dentro;
    }
    relativa = CaminhoUrl(caminho);
  }
  secao.passos.push_back({std::move(relativa), std::string(palavras)});
}

fs::path GaleriaDialogos::AdicionaPasso(HWND janela, std::string_view palavras)
{
  Secao& secao = SecaoAtual();
  // The number counts the steps with words only too, so the file name agrees with the number Html
  // prints: if step 2 has no picture, step 3 is still 03.png.
  const fs::path relativa = secao.subpasta / (Numero(secao.passos.size() + 1) + ".png");
  const fs::path arquivo = m_pasta / relativa;
  if (!GravaRetratoPng(janela, arquivo.string())) throw std::runtime_error("the picture " + arquivo.string() + " could not be written");
  // The step is added only after the picture is on disk, so a throw above leaves the section as it
  // was and Passo can add the words alone.
  AdicionaPasso(relativa, palavras);
  return arquivo;
}

std::function<void(CWnd&)> GaleriaDialogos::Passo(std::string palavras)
{
  // The action keeps a pointer to the gallery, which must outlive the script. The step lands in
  // the section that is current when the action runs, not when it was made.
  return [this, palavras = std::move(palavras)](CWnd& dialogo) {
    try {
      AdicionaPasso(dialogo.m_hWnd, palavras);
    } catch (const std::runtime_error& erro) {
      std::fprintf(stderr, "%s\n", erro.what());
      AdicionaPasso(fs::path(), palavras);
    }
  };
}

std::string GaleriaDialogos::Html() const
{
  const std::string titulo = EscapaHtml(m_titulo);
  std::string html = "<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + titulo +
                     "</title>\n<style>" + ESTILO + "</style>\n</head>\n<body>\n<h1>" + titulo + "</h1>\n<nav>";
  for (const Secao& secao : m_secoes)
    html += "<a href=\"#" + CaminhoUrl(secao.subpasta) + "\">" + EscapaHtml(secao.nome) + "</a>";
  html += "</nav>\n";
  for (const Secao& secao : m_secoes) {
    html += "<section id=\"" + CaminhoUrl(secao.subpasta) + "\">\n<h2>" + EscapaHtml(secao.nome) + "</h2>\n";
    std::size_t numero = 0;
    for (const Etapa& passo : secao.passos) {
      const std::string palavras = std::to_string(++numero) + ". " + EscapaHtml(passo.palavras);
      if (passo.imagem.empty()) {
        html += "<p class=\"passo\">" + palavras + "</p>\n";
        continue;
      }
      // The image path goes in without EscapaHtml: CaminhoUrl leaves only letters, digits, -._~,
      // slashes and percent signs in it.
      html += "<figure><img src=\"" + passo.imagem + "\" alt=\"" + palavras + "\"><figcaption>" + palavras +
              "</figcaption></figure>\n";
    }
    html += "</section>\n";
  }
  html += "</body>\n</html>\n";
  return html;
}

fs::path GaleriaDialogos::Grava() const
{
  fs::create_directories(m_pasta);
  const fs::path pagina = m_pasta / "index.html";
  const fs::path temporaria = m_pasta / "index.html.tmp";
  {
    std::ofstream saida(temporaria, std::ios::binary | std::ios::trunc);
    saida << Html();
    // Closing before the test flushes the buffer, so a full disk shows up in the stream's state
    // here and not unnoticed in the destructor.
    saida.close();
    if (!saida) {
      std::error_code erro;
      fs::remove(temporaria, erro);
      throw std::runtime_error("the gallery " + pagina.string() + " could not be written");
    }
  }
  // The temporary file is in the same folder, so the rename replaces the old page in one step and
  // a failed write never touches it.
  fs::rename(temporaria, pagina);
  return pagina;
}
