// The settlements of the titles of a server object's last count, as a
// report reads them: one title after the other (slot 12). A report walks
// the selection in key order, or several walks go side by side (the titles
// of each month by number, month after month). Each walk that goes on
// forward (a second step ahead in a row) gets a window of the titles ahead
// of it, read in one pass over the store (JanelaDeBaixas) and larger each
// time up to POR_JANELA titles; a title no walk reaches (asked backwards,
// or far ahead) is read alone, so titles asked in no order cost a read each.
// At most PERCURSOS walks are followed (fewer in a small selection), the
// least lately used giving way, so what is kept does not grow with the
// selection: about PERCURSOS windows of JanelaDeBaixas::BYTES_MAXIMOS. A window answers while
// the store's data stay as when it was read (SessaoServidor::Versao: a
// write through this object or any other drops it). A title outside the
// selection, or one of a small selection, is left to the caller to read.
//
//   BaixasDaSelecao baixas;            // one per server object
//   baixas.Substitui(sessao_, chaves); // at each count
//   if (auto lidas = baixas.Le(sessao_, titulo)) ... else ... dados.LeBaixas(...)
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "servers/SessaoServidor.h"
#include "servers/interfaces/BlocosLista.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/recpag/JanelaDeBaixas.h"
#include "servers/store/ChaveMesAno.h"

class BaixasDaSelecao {
 public:
  // Selections below this size are read title by title.
  static constexpr std::size_t SELECAO_MINIMA = 256;
  // Walks followed at once, and titles of the selection for each (so that
  // titles asked in no order seldom fall just ahead of one).
  static constexpr std::size_t PERCURSOS = 128;
  static constexpr std::size_t TITULOS_POR_PERCURSO = 64;
  // How far past the last title read a walk's next step may go.
  static constexpr std::size_t SALTO = 16;
  // Titles of a walk's first window, and of its largest.
  static constexpr std::size_t PRIMEIRA_JANELA = 8;
  static constexpr std::size_t POR_JANELA = 1024;

  // The titles of a new count; what was read of the last one goes.
  void Substitui(const SessaoServidor& sessao, const std::vector<REG_PONTEIRO_PS>& chaves);

  // The title's settlements in their order (their texts new, the caller's);
  // nothing when the title is not one of a large selection. Throws
  // FalhaArmazem when the read fails.
  std::optional<std::vector<tagREG_BAIXAPS>> Le(const SessaoServidor& sessao, REG_PONTEIRO_PS titulo);
  // True when the title is one of a large selection and the store is as at
  // the count: it is still there.
  bool Selecionado(const SessaoServidor& sessao, REG_PONTEIRO_PS titulo) const;

 private:
  // A walk: the last title it asked and the window ahead of it.
  struct Percurso {
    std::size_t ultimo = 0;  // position in titulos_
    std::size_t passos = 0;  // steps ahead read alone
    std::size_t proximaJanela = PRIMEIRA_JANELA;
    std::uint64_t uso = 0;  // when it last asked
    JanelaDeBaixas janela;
  };

  // The position of the title in titulos_; nothing when it is not there.
  // Searched from `depois` (a position the title is likely just after), and
  // in the whole list when it is not after it.
  std::optional<std::size_t> Posicao(ChaveMesAno chave, std::size_t depois = 0) const;
  // The walk whose window holds the title, or else the nearest walk the
  // title is just ahead of; nothing when none is.
  Percurso* PercursoDe(const SessaoServidor::VersaoDados& versao, std::size_t posicao);
  // A new walk from the title, in place of the least lately used.
  Percurso& NovoPercurso(std::size_t posicao);

  std::vector<ChaveMesAno> titulos_;  // the selection's, in key order
  std::optional<SessaoServidor::VersaoDados> selecionada_;  // at the count
  std::vector<Percurso> percursos_;
  std::vector<JanelaDeBaixas> janelasLivres_;  // emptied, their memory kept for new walks
  std::size_t percursosMaximos_ = 0;
  std::uint64_t usos_ = 0;
  std::size_t ultimaPosicao_ = 0;  // of the last title asked
};
