// ResumoVisivel: the filter summary ("*F|" lines) as the page and the viewer
// show it. The report-line file keeps every line the report handed over,
// the filters left unset included ("Natureza - Todos", "Carteira: Branco",
// "Detalhar baixas parciais - Inativo", a range of dates with neither end
// given); shown are the filters that were set, and a heading ("Principal",
// "Sacado/Cedente") only above a line shown. Empty lines are spacing in the
// file and show nothing.
//
//   ResumoVisivel resumo;
//   resumo.Linha(texto, [&](std::string_view mostrada) { ... });   // for each "*F|" line, in order
#pragma once

#include <optional>
#include <string_view>

class ResumoVisivel {
 public:
  // Hands `mostra` what of the line is shown: nothing, or the line, after
  // the heading it stands under when that was not shown yet. The texts are
  // the lines given.
  template <class Mostra>
  void Linha(std::string_view texto, Mostra&& mostra) {
    switch (Classifica(texto)) {
      case Conteudo::Titulo:
        titulo_ = texto;
        return;
      case Conteudo::Vazio:
        titulo_.reset();
        return;
      case Conteudo::NaoInformado:
        return;
      case Conteudo::Informado:
        break;
    }
    if (titulo_) mostra(*titulo_);
    titulo_.reset();
    mostra(texto);
  }

 private:
  enum class Conteudo { Vazio, Titulo, NaoInformado, Informado };
  static Conteudo Classifica(std::string_view texto);

  std::optional<std::string_view> titulo_;  // a heading not shown yet
};
