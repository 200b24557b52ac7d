// The settlements of a run of a selection's titles, read in one pass over
// the store in key order and kept while the store stays as when they were
// read. The run ends early, at a title's end, once about BYTES_MAXIMOS are
// kept, so what a window holds does not grow with the titles' settlements.
//
//   JanelaDeBaixas janela;
//   janela.Le(sessao, titulos, inicio, fim);   // titulos in key order
//   if (janela.Contem(sessao.Versao(), posicao)) ... janela.Baixas(posicao) ...
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "servers/SessaoServidor.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/store/ChaveMesAno.h"

class JanelaDeBaixas {
 public:
  static constexpr std::size_t BYTES_MAXIMOS = 256 * 1024;

  // Reads the settlements of titulos[inicio, fim) (fim > inicio), or of the
  // first of them when the bytes run out. Throws FalhaArmazem when the read
  // fails; the window is then empty.
  void Le(const SessaoServidor& sessao, std::span<const ChaveMesAno> titulos, std::size_t inicio, std::size_t fim);
  // Forgets what was read (keeping its memory for the next read).
  void Esvazia();

  // True when the title at that position was read and the store is as then.
  bool Contem(const SessaoServidor::VersaoDados& versao, std::size_t posicao) const;
  // The position after the last title read (0 when none was).
  std::size_t Fim() const { return fim_; }
  // The settlements of a title it holds, in their order (their texts new,
  // the caller's).
  std::vector<tagREG_BAIXAPS> Baixas(std::size_t posicao) const;

 private:
  // A settlement: its image and then its texts, at bytes_[inicio...].
  struct BaixaGuardada {
    std::size_t inicio = 0;
    std::size_t tamanhoImagem = 0;
    std::size_t tamanhoTextos = 0;
  };
  // A title's settlements: baixas_[inicio, inicio + quantidade).
  struct Faixa {
    std::size_t inicio = 0;
    std::size_t quantidade = 0;
  };

  std::size_t inicio_ = 0;
  std::size_t fim_ = 0;
  std::optional<SessaoServidor::VersaoDados> versao_;
  std::vector<Faixa> faixas_;  // of titles inicio_ to fim_
  std::vector<BaixaGuardada> baixas_;
  std::string bytes_;
};
