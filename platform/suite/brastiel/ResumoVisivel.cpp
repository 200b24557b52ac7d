/*
 * Decides whether a line of a filter summary holds something worth showing. Classifica sorts a
 * text as empty, heading, unset or set, testing in that order, and Linha in the header acts on the
 * answer. Values are compared whole, case included.
 */
#include "ResumoVisivel.h"

#include <algorithm>
#include <array>

namespace {

// The value of a filter left unset: every item, none, an option off.
bool NaoInformado(std::string_view valor) {
  static constexpr std::array<std::string_view, 4> VALORES = {"", "Todos", "Branco", "Inativo"};
  return std::find(VALORES.begin(), VALORES.end(), valor) != VALORES.end();
}

// The text after `marca` up to `ate` (or the end).
std::string_view Depois(std::string_view texto, std::string_view marca, std::string_view ate = {}) {
  const std::size_t inicio = texto.find(marca);
  if (inicio == std::string_view::npos) return {};
  texto.remove_prefix(inicio + marca.size());
  return ate.empty() ? texto : texto.substr(0, texto.find(ate));
}

}  // namespace

ResumoVisivel::Conteudo ResumoVisivel::Classifica(std::string_view texto) {
  if (texto.empty()) return Conteudo::Vazio;
  if (NaoInformado(texto)) return Conteudo::NaoInformado;  // an empty list: "Branco"
  constexpr std::string_view INICIAL = "Inicial: ", FINAL = " - Final: ";
  // A date range counts as set with either end given: "Inicial:  - Final: " leaves two empty
  // pieces and is unset.
  if (texto.find(INICIAL) != std::string_view::npos && texto.find(FINAL) != std::string_view::npos) {
    const bool algumaData = !Depois(texto, INICIAL, FINAL).empty() || !Depois(texto, FINAL).empty();
    return algumaData ? Conteudo::Informado : Conteudo::NaoInformado;
  }
  const std::size_t doisPontos = texto.find(": ");
  const std::size_t traco = texto.find(" - ");
  if (doisPontos == std::string_view::npos && traco == std::string_view::npos) return Conteudo::Titulo;
  const std::string_view valor =
      doisPontos < traco ? texto.substr(doisPontos + 2) : texto.substr(traco + 3);
  return NaoInformado(valor) ? Conteudo::NaoInformado : Conteudo::Informado;
}
