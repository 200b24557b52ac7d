// The travel rows a treasury server object answers from after an advance
// query: the entries of the advances it answered (each with its history
// complement and classification text) and their refuelling, read from the
// store in one pass over the answered keys (the classification texts in
// another, at the first asked for) and kept while the store's data stays
// the same (SessaoServidor::Versao). A report that asks the entries,
// refuelling, entry and classification of each advance it listed then reads
// the tables once instead of once per call.
//
// Each kept answer is handed out once and then let go (the entries' places
// once all were), so what is kept shrinks as the report goes; an answer
// asked again, an advance outside the last query and an entry not linked
// to one of its advances are read from the store by the caller. After a
// write, the next call reads the store as well, and the rows are read again
// only once the data has stayed the same from one call to the next, so a
// store written all the time is never read whole per call. While rows are kept, a read of the store stays open on a
// connection of its own (LeituraRetida), which makes the check before each
// answer cheap.
//
//   ViagensGuardadas viagens;   // one per server object
//   viagens.Seleciona(sessao_, adiantamentos);   // in the advance query
//   if (auto lidos = viagens.Lancamentos(sessao_, chave)) ... else read the store
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "servers/SessaoServidor.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "servers/store/LeituraRetida.h"

class ViagensGuardadas {
 public:
  ViagensGuardadas() = default;
  ViagensGuardadas(const ViagensGuardadas&) = delete;
  ViagensGuardadas& operator=(const ViagensGuardadas&) = delete;

  // An entry as the store keeps it.
  struct LancamentoGuardado {
    tagREG_TESOURARIAPS lancamento;
    std::string complemento;
  };

  // The advances of the last advance query: what the next reads keep.
  // Throws FalhaArmazem.
  void Seleciona(const SessaoServidor& sessao, std::span<const REG_ADIANTAMENTO_VIAGEM> adiantamentos);

  // The entries of the advance in the order linked, the refuelling in the
  // order stored, the entry of that month/year and number with its
  // complement, its classification text (empty when none); nullopt when the
  // store must be read. Each throws FalhaArmazem.
  std::optional<std::vector<tagREG_TESOURARIAPS>> Lancamentos(const SessaoServidor& sessao, LONG chave);
  std::optional<std::vector<REG_ABASTECIMENTO>> Abastecimentos(const SessaoServidor& sessao, LONG chave);
  std::optional<LancamentoGuardado> Lancamento(const SessaoServidor& sessao, REG_PONTEIRO_PS chave);
  std::optional<std::string> Contas(const SessaoServidor& sessao, REG_PONTEIRO_PS chave);

 private:
  // An entry kept under its month/year-and-number key.
  struct Guardado {
    std::uint64_t chave = 0;
    std::optional<LancamentoGuardado> lancamento;
    std::optional<std::string> contas;
  };
  static constexpr std::size_t NENHUM = static_cast<std::size_t>(-1);

  // True when the kept rows answer for the store as it is now.
  bool Confere(const SessaoServidor& sessao);
  void Carrega(const SessaoServidor& sessao);
  void CarregaContas(const SessaoServidor& sessao);
  // Keeps each entry once, at its first place, and indexes the places by key.
  void Indexa();
  void Esvazia();
  // The place of the kept entry of that key; NENHUM when none is kept.
  std::size_t Guardada(const SessaoServidor& sessao, REG_PONTEIRO_PS chave);
  // The place of the key in lancamentos_, looked for first at `perto` and
  // the place after it (asks and rows come about in the order read);
  // NENHUM when absent.
  std::size_t Posicao(std::uint64_t chave, std::size_t perto) const;
  // Counts one kept answer handed out; the entries go once none is left.
  void Entregue();

  // Lets the held read go once every kept answer was handed out.
  void SoltaQuandoVazio();

  // Held while rows are kept: the check before each answer then reads no table.
  LeituraRetida retida_;
  std::unordered_set<LONG> selecionados_;
  LONG primeira_ = 0;
  LONG ultima_ = 0;
  std::optional<SessaoServidor::VersaoDados> versao_;  // of the rows kept
  std::optional<SessaoServidor::VersaoDados> vista_;   // at the last call
  // The kept entries in the order read: by advance key, then in the order
  // linked, about the order a report asks them in.
  std::vector<Guardado> lancamentos_;
  // Key and place of each kept entry, in key order.
  std::vector<std::pair<std::uint64_t, std::size_t>> indice_;
  std::size_t perguntada_ = 0;  // place of the entry asked last
  std::size_t pendentes_ = 0;   // kept answers not handed out yet
  bool contasLidas_ = false;    // into lancamentos_
  // Each selected advance, with no entries or refuelling when it has none.
  std::unordered_map<LONG, std::vector<tagREG_TESOURARIAPS>> doAdiantamento_;
  std::unordered_map<LONG, std::vector<REG_ABASTECIMENTO>> abastecimentos_;
};
