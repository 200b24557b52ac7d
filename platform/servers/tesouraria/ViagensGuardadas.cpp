/*
 * Keeps the entries, texts and refuelling of the last selected advances in memory and hands each
 * answer out once. Seleciona only notes the keys and the data version; the rows are loaded by
 * Confere at the first later call that finds that version unchanged. Lists are kept by advance
 * key, while single entries sit in lancamentos_ and are found through indice_. Each delivery
 * shrinks what is kept, and the held read is released once nothing is left. No value tells the
 * caller to read the store itself.
 */
#include "servers/tesouraria/ViagensGuardadas.h"

#include <algorithm>
#include <utility>

#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/ChaveMesAno.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"

void ViagensGuardadas::SoltaQuandoVazio()
{
  // An advance with an empty list still counts until it is asked for, so the held read may outlast
  // the last row.
  if (pendentes_ == 0 && doAdiantamento_.empty() && abastecimentos_.empty())
    retida_.Solta();
}

// Leaves the selected keys, their range and vista_ alone, so Confere can load the same selection
// again after a write.
void ViagensGuardadas::Esvazia()
{
  retida_.Solta();
  versao_.reset();
  lancamentos_.clear();
  indice_.clear();
  perguntada_ = 0;
  pendentes_ = 0;
  doAdiantamento_.clear();
  abastecimentos_.clear();
}

void ViagensGuardadas::Seleciona(const SessaoServidor& sessao, std::span<const REG_ADIANTAMENTO_VIAGEM> adiantamentos)
{
  Esvazia();
  selecionados_.clear();
  vista_.reset();
  if (adiantamentos.empty())
    return;
  // The lowest and highest keys bound the queries: keys 7, 3 and 9 give the range 3 to 9. Rows of
  // unselected keys in between, such as 5, are read too and must be skipped.
  primeira_ = adiantamentos.front().chave;
  ultima_ = primeira_;
  for (const REG_ADIANTAMENTO_VIAGEM& adiantamento : adiantamentos) {
    const LONG chave = adiantamento.chave;
    selecionados_.insert(chave);
    primeira_ = std::min(primeira_, chave);
    ultima_ = std::max(ultima_, chave);
  }
  vista_ = sessao.Versao();
}

bool ViagensGuardadas::Confere(const SessaoServidor& sessao)
{
  if (versao_ && retida_.Inalterada(sessao))
    return true;
  // Marked before the full check, so a commit between them is seen next time.
  std::optional<LeituraRetida::MarcaDados> marca = retida_.Marca(sessao);
  const SessaoServidor::VersaoDados versao = sessao.Versao();
  if (versao_ == versao) {
    retida_.Confirma(sessao, std::move(marca));
    return true;
  }
  Esvazia();
  // Read again only when nothing was written since the previous call.
  const bool quieto = vista_ == versao;
  // If the version goes from A to B, this call returns false and notes B; the next call loads the
  // rows if it still sees B.
  vista_ = versao;
  if (!quieto)
    return false;
  Carrega(sessao);
  // Set only after the load: if Carrega throws, the partly read rows carry no version and the next
  // check discards them.
  versao_ = versao;
  retida_.Retem();
  return true;
}

void ViagensGuardadas::Carrega(const SessaoServidor& sessao)
{
  doAdiantamento_.reserve(selecionados_.size());
  abastecimentos_.reserve(selecionados_.size());
  for (const LONG chave : selecionados_) {
    // Creates an empty list, so an advance without rows answers an empty list instead of sending
    // the caller to the store.
    doAdiantamento_[chave];
    abastecimentos_[chave];
  }
  contasLidas_ = false;
  Consulta lancamentos(sessao.Db(),
                       "SELECT v.chave, l.mesano, l.numero, l.imagem, l.complemento"
                       " FROM lancamento_viagem v JOIN lancamento l"
                       " ON l.empresa = v.empresa AND l.mesano = v.mesano AND l.numero = v.numero"
                       " WHERE v.empresa = ?1 AND v.chave BETWEEN ?2 AND ?3 ORDER BY v.chave, v.ordem",
                       sessao.Empresa(), primeira_, ultima_);
  while (lancamentos.Proxima()) {
    const auto doAdiantamento = doAdiantamento_.find(static_cast<LONG>(lancamentos.Inteiro(0)));
    if (doAdiantamento == doAdiantamento_.end())
      continue;
    const tagREG_TESOURARIAPS lancamento = RegistroDe<tagREG_TESOURARIAPS>(lancamentos.Vista(3));
    // The record is kept twice, because the advance's list and the single entry are handed out
    // separately.
    doAdiantamento->second.push_back(lancamento);
    // An entry without a classification has an empty one.
    lancamentos_.push_back(Guardado{NumeroDaChave(ChaveDaLinha(lancamentos, 1)),
                                    LancamentoGuardado{lancamento, lancamentos.Blob(4)}, std::string()});
  }
  Indexa();
  Consulta abastecimentos(sessao.Db(),
                          "SELECT chave, imagem FROM abastecimento WHERE empresa = ?1 AND chave BETWEEN ?2 AND ?3"
                          " ORDER BY chave, ordem",
                          sessao.Empresa(), primeira_, ultima_);
  while (abastecimentos.Proxima()) {
    const auto doAdiantamento = abastecimentos_.find(static_cast<LONG>(abastecimentos.Inteiro(0)));
    if (doAdiantamento != abastecimentos_.end())
      doAdiantamento->second.push_back(RegistroDe<REG_ABASTECIMENTO>(abastecimentos.Vista(1)));
  }
}

void ViagensGuardadas::Indexa()
{
  indice_.reserve(lancamentos_.size());
  for (std::size_t lugar = 0; lugar < lancamentos_.size(); ++lugar)
    indice_.emplace_back(lancamentos_[lugar].chave, lugar);
  // Pairs sort by key and then by place, so the first of equal keys has the lowest place.
  std::sort(indice_.begin(), indice_.end());
  // An entry linked to two advances is kept at its first place only; the
  // other place keeps nothing and a key no entry has.
  constexpr std::uint64_t SEM_CHAVE = ~std::uint64_t{0};
  for (std::size_t i = 1; i < indice_.size(); ++i)
    if (indice_[i].first == indice_[i - 1].first)
      lancamentos_[indice_[i].second] = Guardado{SEM_CHAVE, std::nullopt, std::nullopt};
  const auto repetida = [](const auto& a, const auto& b) { return a.first == b.first; };
  indice_.erase(std::unique(indice_.begin(), indice_.end(), repetida), indice_.end());
  // Each entry owes two answers, itself and its text. Rows with keys K1, K2, K1 leave places 0 and
  // 1 in the index, so four answers are pending.
  pendentes_ = 2 * indice_.size();
}

std::size_t ViagensGuardadas::Posicao(std::uint64_t chave, std::size_t perto) const
{
  // With perto at 4, places 4 and 5 are tried before the binary search. This suits asking for an
  // entry, then its text, then the next entry.
  for (std::size_t lugar = perto; lugar < lancamentos_.size() && lugar <= perto + 1; ++lugar)
    if (lancamentos_[lugar].chave == chave)
      return lugar;
  // Place 0 is the lowest possible, so the search lands on the key's own pair if there is one.
  const auto achada = std::lower_bound(indice_.begin(), indice_.end(), std::pair{chave, std::size_t{0}});
  return achada != indice_.end() && achada->first == chave ? achada->second : NENHUM;
}

// The classification texts of the kept entries, read at the first that is
// asked for: a report that asks none never reads them.
void ViagensGuardadas::CarregaContas(const SessaoServidor& sessao)
{
  contasLidas_ = true;
  Consulta contas(sessao.Db(),
                  "SELECT v.mesano, v.numero, c.texto FROM lancamento_viagem v JOIN contas c"
                  " ON c.empresa = v.empresa AND c.origem = ?4 AND c.mesano = v.mesano AND c.numero = v.numero"
                  " WHERE v.empresa = ?1 AND v.chave BETWEEN ?2 AND ?3 ORDER BY v.chave, v.ordem",
                  sessao.Empresa(), primeira_, ultima_, static_cast<LONG>(ORIGEM_LANCAMENTO));
  std::size_t seguinte = 0;
  while (contas.Proxima()) {
    const std::size_t lugar = Posicao(NumeroDaChave(ChaveDaLinha(contas)), seguinte);
    if (lugar == NENHUM)
      continue;
    seguinte = lugar + 1;
    if (lancamentos_[lugar].contas)
      lancamentos_[lugar].contas = contas.Blob(2);
  }
}

namespace {

// Hands out the list kept under the key and lets it go; nullopt when none is kept.
template <class Registro>
std::optional<std::vector<Registro>> Entrega(std::unordered_map<LONG, std::vector<Registro>>& guardados, LONG chave)
{
  // Taking the node out moves the list without copying it, and a second request for the key finds
  // nothing.
  auto no = guardados.extract(chave);
  if (no.empty())
    return std::nullopt;
  return std::move(no.mapped());
}

}  // namespace

std::optional<std::vector<tagREG_TESOURARIAPS>> ViagensGuardadas::Lancamentos(const SessaoServidor& sessao, LONG chave)
{
  // The selection is tested first, so a key outside it does not trigger a load.
  if (!selecionados_.contains(chave) || !Confere(sessao))
    return std::nullopt;
  auto entregues = Entrega(doAdiantamento_, chave);
  SoltaQuandoVazio();
  return entregues;
}

std::optional<std::vector<REG_ABASTECIMENTO>> ViagensGuardadas::Abastecimentos(const SessaoServidor& sessao, LONG chave)
{
  if (!selecionados_.contains(chave) || !Confere(sessao))
    return std::nullopt;
  auto entregues = Entrega(abastecimentos_, chave);
  SoltaQuandoVazio();
  return entregues;
}

std::size_t ViagensGuardadas::Guardada(const SessaoServidor& sessao, REG_PONTEIRO_PS chave)
{
  if (selecionados_.empty() || !Confere(sessao))
    return NENHUM;
  const std::size_t lugar = Posicao(NumeroDaChave(ChaveDe(chave)), perguntada_);
  // A failed search leaves the starting place where it was.
  if (lugar != NENHUM)
    perguntada_ = lugar;
  return lugar;
}

void ViagensGuardadas::Entregue()
{
  // Both callers first make sure that the place still holds the answer, so the count cannot go
  // below zero.
  if (--pendentes_ == 0) {
    lancamentos_.clear();
    indice_.clear();
    perguntada_ = 0;
  }
  SoltaQuandoVazio();
}

std::optional<ViagensGuardadas::LancamentoGuardado> ViagensGuardadas::Lancamento(const SessaoServidor& sessao,
                                                                                REG_PONTEIRO_PS chave)
{
  const std::size_t lugar = Guardada(sessao, chave);
  if (lugar == NENHUM || !lancamentos_[lugar].lancamento)
    return std::nullopt;
  // The answer must be moved out before Entregue, which may clear lancamentos_.
  std::optional<LancamentoGuardado> entregue = std::exchange(lancamentos_[lugar].lancamento, std::nullopt);
  Entregue();
  return entregue;
}

std::optional<std::string> ViagensGuardadas::Contas(const SessaoServidor& sessao, REG_PONTEIRO_PS chave)
{
  const std::size_t lugar = Guardada(sessao, chave);
  if (lugar == NENHUM)
    return std::nullopt;
  if (!contasLidas_)
    CarregaContas(sessao);  // fills the kept entries in place
  // The text was already handed out, so the caller must read it again; an entry without a
  // classification holds an empty string instead.
  if (!lancamentos_[lugar].contas)
    return std::nullopt;
  std::optional<std::string> entregue = std::exchange(lancamentos_[lugar].contas, std::nullopt);
  Entregue();
  return entregue;
}
