// The rendered document of a document program: an HTML page (UTF-8) with a
// heading, a list of facts (company, kind, outputs asked) and one sheet per
// page or document, each field's text at its place in millimetres; fields
// without a place are listed under the sheet.
//
//   FolhaDocumento folha;
//   folha.campos.push_back({3, "Fulano", Posicao{3, 10, 20}});
//   std::string html = PaginaDocumento("Tesquel - Etiquetas", {{"Empresa", "EMP"}}, {folha});
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Gabarito.h"

struct CampoColocado {
  int campo = 0;
  std::string texto;  // Windows-1252
  std::optional<Posicao> lugar;
};

struct FolhaDocumento {
  std::vector<CampoColocado> campos;
};

// Texts in Windows-1252.
std::string PaginaDocumento(const std::string& titulo, const std::vector<std::pair<std::string, std::string>>& fatos,
                            const std::vector<FolhaDocumento>& folhas);

// Writes "<programa>-<process id>.txt" (the transcript) and ".html" (the
// page) into the reports folder, whole or not at all. False, with the
// reason on stderr, when there is no reports folder or the write fails.
bool GravaDocumento(const std::string& programa, const std::string& transcricao, const std::string& pagina);
