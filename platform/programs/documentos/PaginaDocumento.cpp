/*
 * Builds the HTML page of a document and stores it with the transcript. PaginaDocumento writes the
 * title and the facts, then calls Folha for each sheet; texts from the caller pass through Escapa
 * on the way. GravaDocumento takes the finished page as a string and does not depend on how it was
 * built.
 */
#include "PaginaDocumento.h"

#include <unistd.h>

#include <cstdio>

#include "brastiel/GravaRelatorio.h"
#include "win32/CodePage.h"

namespace {

std::string Escapa(const std::string& cp1252)
{
  std::string resultado;
  // Conversion comes first and the escaping then works byte by byte. This is sound because the
  // bytes of a multi-byte UTF-8 character are all above 0x7F and cannot match one of the four
  // marks.
  for (const char c : Cp1252ParaUtf8(cp1252)) {
    switch (c) {
      case '&':
        resultado += "&amp;";
        break;
      case '<':
        resultado += "&lt;";
        break;
      case '>':
        resultado += "&gt;";
        break;
      case '"':
        resultado += "&quot;";
        break;
      default:
        resultado += c;
    }
  }
  return resultado;
}

std::string Milimetros(double valor)
{
  char texto[32];
  // CSS needs a point as the decimal mark, which %f writes while the numeric locale is "C"; 10
  // becomes "10.0mm".
  std::snprintf(texto, sizeof texto, "%.1fmm", valor);
  return texto;
}

std::string Folha(const FolhaDocumento& folha, std::size_t numero)
{
  std::string html = "<section class=\"folha\" id=\"folha-" + std::to_string(numero) + "\">\n";
  // Fields without a place are gathered apart and written after the section closes, so they do not
  // mix with the absolutely positioned ones. The order within each group is that of folha.campos.
  std::string soltos;
  for (const CampoColocado& campo : folha.campos) {
    const std::string rotulo = "campo " + std::to_string(campo.campo);
    if (campo.lugar)
      html += "<div class=\"campo\" title=\"" + rotulo + "\" style=\"left:" + Milimetros(campo.lugar->esquerda) +
              ";top:" + Milimetros(campo.lugar->topo) + "\">" + Escapa(campo.texto) + "</div>\n";
    else
      soltos += "<li><b>" + rotulo + "</b>: " + Escapa(campo.texto) + "</li>\n";
  }
  html += "</section>\n";
  if (!soltos.empty())
    html += "<ul class=\"soltos\">\n" + soltos + "</ul>\n";
  return html;
}

}  // namespace

std::string PaginaDocumento(const std::string& titulo, const std::vector<std::pair<std::string, std::string>>& fatos,
                            const std::vector<FolhaDocumento>& folhas)
{
  // The relative position of .folha makes it the origin for the left and top of its fields;
  // white-space:pre keeps runs of spaces in a text.
  std::string html =
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + Escapa(titulo) +
      "</title>\n<style>.folha{position:relative;width:210mm;height:297mm;border:1px solid #888;margin:8px 0}"
      ".campo{position:absolute;white-space:pre;font:10pt monospace}</style></head><body>\n<h1>" +
      Escapa(titulo) + "</h1>\n<dl>\n";
  for (const auto& [nome, valor] : fatos)
    html += "<dt>" + Escapa(nome) + "</dt><dd>" + Escapa(valor) + "</dd>\n";
  html += "</dl>\n";
  // Sheet ids count from 1, so the first is "folha-1".
  for (std::size_t i = 0; i < folhas.size(); ++i)
    html += Folha(folhas[i], i + 1);
  return html + "</body></html>\n";
}

bool GravaDocumento(const std::string& programa, const std::string& transcricao, const std::string& pagina)
{
  std::string pasta;
  if (FAILED(PastaRelatorios(pasta))) {
    std::fprintf(stderr, "%s: pasta de relatorios nao registrada\n", programa.c_str());
    return false;
  }
  // The process id keeps programs running at the same time from writing to the same names. Both
  // files go in a single call, so that they are stored together.
  const std::string base = programa + "-" + std::to_string(::getpid());
  if (FAILED(GravaArquivosRelatorio(pasta, {{base + ".txt", transcricao}, {base + ".html", pagina}}))) {
    std::fprintf(stderr, "%s: falha ao gravar em %s\n", programa.c_str(), pasta.c_str());
    return false;
  }
  return true;
}
