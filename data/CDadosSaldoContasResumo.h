// The treasury entries that lie before every date a balance computation
// asks, folded into one entry per set of the fields the distribution reads
// (the two accounts, the availability date, the date the period is placed
// by, the branch test, the forecast test and the two marker tests) with the
// amounts summed. Distributing a folded entry moves the rows exactly as its
// entries one by one would; folded entries never become movement lines.
//
//   ResumoLancamentosAnteriores anteriores;
//   anteriores.Acrescenta(lancamento, 'D');
//   for (tagREG_TESOURARIAPS& resumo : anteriores.Lancamentos()) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "servers/interfaces/RegistrosTesouraria.h"

class ResumoLancamentosAnteriores {
 public:
  void Limpa();
  // `tipoData`: the filter's date kind ('D', 'E' or 'V').
  void Acrescenta(const tagREG_TESOURARIAPS& lancamento, char tipoData);
  std::vector<tagREG_TESOURARIAPS>& Lancamentos() { return resumos_; }
  std::size_t Quantidade() const { return resumos_.size(); }

 private:
  struct Chave {
    std::uint64_t contasEDatas;
    std::uint64_t filiaisETestes;
    bool operator==(const Chave&) const = default;
  };
  struct Espalha {
    std::size_t operator()(const Chave& chave) const
    {
      return static_cast<std::size_t>(chave.contasEDatas * 0x9E3779B97F4A7C15ULL ^ chave.filiaisETestes);
    }
  };

  std::unordered_map<Chave, std::size_t, Espalha> posicoes_;
  std::vector<tagREG_TESOURARIAPS> resumos_;
};
