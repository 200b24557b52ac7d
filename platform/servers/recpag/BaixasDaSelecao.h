// The settlements of the titles of a server object's last count, as a
// report reads them: one title after the other (slot 12). When the
// selection is large, the first call reads the settlements of every title
// of it in one pass over the store and the calls after it answer from
// memory while the selection and the store's data stay the same
// (SessaoServidor::Versao: a write through this object or any other drops
// them). A title outside the selection, or one of a small selection, is
// left to the caller to read alone.
//
//   BaixasDaSelecao baixas;            // one per server object
//   baixas.Substitui(chaves);          // at each count
//   if (auto lidas = baixas.Le(sessao_, titulo)) ... else ... dados.LeBaixas(...)
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "servers/SessaoServidor.h"
#include "servers/interfaces/BlocosLista.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/recpag/BytesEmBlocos.h"
#include "servers/store/ChaveMesAno.h"

class BaixasDaSelecao {
 public:
  // Selections below this size are read title by title.
  static constexpr std::size_t SELECAO_MINIMA = 256;

  // The titles of a new count; what was read of the last one goes.
  void Substitui(const SessaoServidor& sessao, const std::vector<REG_PONTEIRO_PS>& chaves);

  // The title's settlements in their order (their texts new, the caller's);
  // nothing when the title is not one of a large selection. Throws
  // FalhaArmazem when the read fails.
  std::optional<std::vector<tagREG_BAIXAPS>> Le(const SessaoServidor& sessao, REG_PONTEIRO_PS titulo);
  // How many settlements the title has; nothing when it is not one of a
  // large selection or the store changed since the count (it may be gone).
  std::optional<std::size_t> Quantidade(const SessaoServidor& sessao, REG_PONTEIRO_PS titulo);
  // True when the title is one of a large selection and the store is as at
  // the count: it is still there.
  bool Selecionado(const SessaoServidor& sessao, REG_PONTEIRO_PS titulo) const;

 private:
  struct BaixaGuardada {
    std::string_view imagem;  // in bytes_
    std::string_view textos;
  };
  // A selected title's settlements: baixas_[inicio, inicio + quantidade).
  struct Faixa {
    std::size_t inicio = 0;
    std::size_t quantidade = 0;
  };

  void Carrega(const SessaoServidor& sessao, const SessaoServidor::VersaoDados& versao);
  // The position of the title in titulos_; nothing when it is not there.
  std::optional<std::size_t> Posicao(ChaveMesAno chave) const;
  // The title's kept settlements (at titulos_[posicao]), read first when
  // the store changed.
  Faixa Guardadas(const SessaoServidor& sessao, const SessaoServidor::VersaoDados& versao, std::size_t posicao);

  std::vector<ChaveMesAno> titulos_;  // the selection's, in key order
  WORD primeiroMesAno_ = 0;
  WORD ultimoMesAno_ = 0;
  std::optional<SessaoServidor::VersaoDados> selecionada_;  // at the count
  std::optional<SessaoServidor::VersaoDados> versao_;      // of what was read
  std::vector<Faixa> faixas_;                              // beside titulos_
  std::vector<BaixaGuardada> baixas_;                      // in key order
  BytesEmBlocos bytes_;
};
