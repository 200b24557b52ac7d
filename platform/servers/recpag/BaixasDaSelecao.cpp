/*
 * Serves the settlements of a counted selection, guessing from the positions asked which titles
 * will come next. Substitui sorts the selection's keys and starts afresh; Le then turns a title
 * into a position, finds the walk it continues and answers from that walk's window, or reads the
 * title alone. Positions are the common currency of walks and windows, so they hold only until the
 * next Substitui.
 */
#include "servers/recpag/BaixasDaSelecao.h"

#include <algorithm>

#include "servers/recpag/ArmazemRecPag.h"

void BaixasDaSelecao::Substitui(const SessaoServidor& sessao, const std::vector<REG_PONTEIRO_PS>& chaves)
{
  titulos_.clear();
  // The windows' memory serves the next count's walks.
  for (Percurso& percurso : percursos_) {
    // Emptied before it is set aside, so that no rows of the old selection reach a new walk.
    percurso.janela.Esvazia();
    janelasLivres_.push_back(std::move(percurso.janela));
  }
  percursos_.clear();
  usos_ = 0;
  ultimaPosicao_ = 0;
  selecionada_.reset();
  // The list stays empty here, so Le and Selecionado find no title of a small selection.
  if (chaves.size() < SELECAO_MINIMA)
    return;
  selecionada_ = sessao.Versao();
  titulos_.reserve(chaves.size());
  for (const REG_PONTEIRO_PS chave : chaves)
    titulos_.push_back(ChaveDe(chave));
  if (!std::is_sorted(titulos_.begin(), titulos_.end()))
    std::sort(titulos_.begin(), titulos_.end());
  // Each title must have one position, and unique drops only neighbours, hence the sort before it.
  titulos_.erase(std::unique(titulos_.begin(), titulos_.end()), titulos_.end());
  // 640 distinct titles allow 10 walks, and 8192 or more allow 128. The lower bound of 1 matters
  // when repeated keys leave few titles, as NovoPercurso needs at least one walk to pick.
  percursosMaximos_ = std::clamp<std::size_t>(titulos_.size() / TITULOS_POR_PERCURSO, 1, PERCURSOS);
}

std::optional<std::size_t> BaixasDaSelecao::Posicao(ChaveMesAno chave, std::size_t depois) const
{
  auto inicio = titulos_.begin();
  auto fim = titulos_.end();
  // Galloping from `depois`: a walk's next title is a few places on.
  if (depois < titulos_.size() && titulos_[depois] < chave) {
    // From position 10 the probes fall on 12, 15, 20 and so on, each time leaving behind what is
    // below the key. If 20 is the first not below it, the binary search covers 16 to 20 only.
    std::size_t passo = 1;
    inicio += static_cast<std::ptrdiff_t>(depois) + 1;
    while (passo < static_cast<std::size_t>(fim - inicio) && inicio[static_cast<std::ptrdiff_t>(passo)] < chave) {
      inicio += static_cast<std::ptrdiff_t>(passo) + 1;
      passo *= 2;
    }
    // One more than the step, so that the probed title that stopped the loop is itself searched.
    fim = inicio + static_cast<std::ptrdiff_t>(std::min(passo + 1, static_cast<std::size_t>(fim - inicio)));
  }
  const auto achada = std::lower_bound(inicio, fim, chave);
  if (achada == titulos_.end() || *achada != chave)
    return std::nullopt;
  return static_cast<std::size_t>(achada - titulos_.begin());
}

BaixasDaSelecao::Percurso* BaixasDaSelecao::PercursoDe(const SessaoServidor::VersaoDados& versao,
                                                       std::size_t posicao)
{
  Percurso* atras = nullptr;
  for (Percurso& percurso : percursos_) {
    if (percurso.janela.Contem(versao, posicao))
      return &percurso;
    // Just ahead: past its last title and a short step past what it read.
    const std::size_t alcance = std::max(percurso.janela.Fim(), percurso.ultimo + 1) + SALTO;
    // With the last title at 40 and the window ending at 48, positions 41 to 63 count as just
    // ahead. Among several such walks the one furthest on wins.
    if (posicao > percurso.ultimo && posicao < alcance && (atras == nullptr || percurso.ultimo > atras->ultimo))
      atras = &percurso;
  }
  return atras;
}

BaixasDaSelecao::Percurso& BaixasDaSelecao::NovoPercurso(std::size_t posicao)
{
  if (percursos_.size() < percursosMaximos_) {
    percursos_.emplace_back();
    if (!janelasLivres_.empty()) {
      percursos_.back().janela = std::move(janelasLivres_.back());
      janelasLivres_.pop_back();
    }
  }
  // A walk just added has use 0 while the others have at least 1, so this picks it; when the list
  // is full it picks the least lately used.
  Percurso& percurso = *std::min_element(percursos_.begin(), percursos_.end(),
                                         [](const Percurso& a, const Percurso& b) { return a.uso < b.uso; });
  percurso.ultimo = posicao;
  percurso.passos = 0;
  percurso.proximaJanela = PRIMEIRA_JANELA;
  percurso.janela.Esvazia();
  return percurso;
}

std::optional<std::vector<tagREG_BAIXAPS>> BaixasDaSelecao::Le(const SessaoServidor& sessao, REG_PONTEIRO_PS titulo)
{
  const std::optional<std::size_t> posicao = Posicao(ChaveDe(titulo), ultimaPosicao_);
  if (!posicao)
    return std::nullopt;
  ultimaPosicao_ = *posicao;
  const SessaoServidor::VersaoDados versao = sessao.Versao();
  Percurso* percurso = PercursoDe(versao, *posicao);
  // A title no walk reaches starts one; its first step ahead is read alone too.
  if (percurso == nullptr || (percurso->passos == 0 && !percurso->janela.Contem(versao, *posicao))) {
    if (percurso == nullptr)
      percurso = &NovoPercurso(*posicao);
    else
      ++percurso->passos;
    percurso->ultimo = *posicao;
    percurso->uso = ++usos_;
    const ChaveMesAno chave = titulos_[*posicao];
    return ArmazemRecPag(sessao.Db(), sessao.Empresa()).LeBaixas(chave.first, chave.second);
  }
  // Also reached when the store has changed since the window was read, as Contem is given the
  // current version.
  if (!percurso->janela.Contem(versao, *posicao)) {
    const std::size_t fim = std::min(*posicao + percurso->proximaJanela, titulos_.size());
    percurso->janela.Le(sessao, titulos_, *posicao, fim);
    percurso->proximaJanela = std::min(2 * percurso->proximaJanela, POR_JANELA);
  }
  percurso->ultimo = *posicao;
  percurso->uso = ++usos_;
  return percurso->janela.Baixas(*posicao);
}

bool BaixasDaSelecao::Selecionado(const SessaoServidor& sessao, REG_PONTEIRO_PS titulo) const
{
  return Posicao(ChaveDe(titulo)) && sessao.Versao() == selecionada_;
}
