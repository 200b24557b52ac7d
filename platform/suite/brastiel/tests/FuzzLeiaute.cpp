/*
 * Feeds arbitrary bytes to the layout reader and aborts when the outcome is inconsistent. A
 * refusal is checked for its reason and line number; an accepted layout is checked for its limits,
 * separators, field numbers and alignment.
 */
#include "brastiel/tests/FuzzLeiaute.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>

#include "brastiel/Leiaute.h"

namespace {

void Falha(const char* motivo) {
  std::fprintf(stderr, "fuzz: %s\n", motivo);
  std::abort();
}

}  // namespace

void ExercitaLeiaute(std::string_view bytes) {
  FalhaLeiaute falha;
  const std::optional<Leiaute> leiaute = LeLeiaute(bytes, &falha);
  if (!leiaute) {
    const auto linhas = std::count(bytes.begin(), bytes.end(), '\n') + 1;
    if (falha.motivo.empty()) Falha("a refusal without a reason");
    if (falha.linha < 0 || falha.linha > linhas) Falha("a refusal naming a line the text does not have");
    return;
  }
  if (leiaute->campos.size() > MAXIMO_CAMPOS_LEIAUTE) Falha("more fields than the limit");
  if (leiaute->titulo.find_first_of("|\n") != std::string::npos) Falha("a title with a separator");
  std::set<WORD> vistos;
  for (const CampoLeiaute& campo : leiaute->campos) {
    if (campo.campo == 0 || !vistos.insert(campo.campo).second) Falha("a field unnumbered or chosen twice");
    if (campo.titulo.size() > TAMANHO_MAXIMO_TITULO) Falha("a caption longer than the display record");
    if (campo.titulo.find_first_of("|\n") != std::string::npos) Falha("a caption with a separator");
    if (campo.alinhamento != 'E' && campo.alinhamento != 'C' && campo.alinhamento != 'D') Falha("an alignment");
    // Compares addresses, so the lookup must return this very element, not an equal one.
    if (leiaute->Campo(campo.campo) != &campo) Falha("a field its layout does not find");
  }
}
