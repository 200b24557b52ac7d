/*
 * Builds a report's lines call by call and keeps memory bounded by sending finished lines out in
 * batches. Opening, filling and closing calls work on the last line of linhas_, and whatever adds
 * a line first closes the open one, so "open" means "last". Each new line then offers the lines
 * before the last data line to the written file or, failing that, to the temporary one. Lines that
 * left are emptied and reused, and their first declarations are noted so that later lines still
 * find their fields. Reading by index brings the temporary file's lines back and ends the batching
 * for good.
 */
#include "ModeloRelatorio.h"

#include <algorithm>
#include <iterator>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include "LinhasEscritas.h"
#include "LinhasGuardadas.h"

// With `tamanho` 20, "ABCDEFGHIJ" and a NUL keep 10 bytes. "AB" and NULs keep 8, since the search
// starts only at byte 8. With `tamanho` 4 the search covers no bytes and all 4 are kept, zeros
// included.
std::size_t BytesGuardados(const char* bytes, WORD tamanho) {
  // The widest binary value a cell holds (currency).
  constexpr std::size_t MAIOR_BINARIO = 8;
  const std::size_t minimo = std::min<std::size_t>(tamanho, MAIOR_BINARIO);
  const void* nulo = std::memchr(bytes + minimo, '\0', tamanho - minimo);
  return nulo == nullptr ? tamanho : static_cast<std::size_t>(static_cast<const char*>(nulo) - bytes);
}

// Unchecked: `indice` must be below size(). With ends 3 and 8, cell 1 is the 5 bytes from 3 up to
// 8.
CelulaRelatorio CelulasRelatorio::operator[](std::size_t indice) const {
  const std::size_t inicio = Inicio(indice);
  return {std::string_view(bytes_).substr(inicio, Fim(indice) - inicio), (*tamanhos_)[indice]};
}

CelulaRelatorio CelulasRelatorio::at(std::size_t indice) const {
  if (indice >= size()) throw std::out_of_range("CelulasRelatorio::at");
  return (*this)[indice];
}

// The view points into the caller's memory, so the bytes must be copied before that memory
// changes. A null value gives no bytes whatever its `tamanho`, yet the cell still records that
// size.
std::string_view CelulasRelatorio::Guardados(const void* valor, WORD tamanho) {
  if (valor == nullptr) return {};
  const char* bytes = static_cast<const char*>(valor);
  return tamanho == 0 ? std::string_view(bytes) : std::string_view(bytes, BytesGuardados(bytes, tamanho));
}

// In the wide form an end of 70000 is stored as 4464 (low half) and 1 (high half): 4464 + 65536 =
// 70000.
std::size_t CelulasRelatorio::Fim(std::size_t indice) const {
  if (!largos_) return fins_[indice];
  return fins_[2 * indice] | (std::size_t{fins_[2 * indice + 1]} << 16);
}

// The slot must already exist, and in the short form `fim` must be at most 65535 or the cast would
// cut it. Callers widen first.
void CelulasRelatorio::PoeFim(std::size_t indice, std::size_t fim) {
  if (!largos_) {
    fins_[indice] = static_cast<std::uint16_t>(fim);
    return;
  }
  fins_[2 * indice] = static_cast<std::uint16_t>(fim & 0xFFFF);
  fins_[2 * indice + 1] = static_cast<std::uint16_t>(fim >> 16);
}

void CelulasRelatorio::AcrescentaFim(std::size_t fim) {
  // Widening comes before the new slot is added, so the list is never a mix of one-value and
  // two-value cells.
  if (!largos_ && fim > MAIOR_FIM_CURTO) Alarga();
  if (largos_) fins_.insert(fins_.end(), {0, 0});
  else
    fins_.push_back(0);
  // size() already counts the slot just added, so the new cell is the last one.
  PoeFim(size() - 1, fim);
}

// Ends {5, 9} become {5, 0, 9, 0}. The flag changes together with the list, because size() and Fim
// read the list according to it.
void CelulasRelatorio::Alarga() {
  std::vector<std::uint16_t> largos;
  largos.reserve(fins_.size() * 2);
  for (const std::uint16_t fim : fins_) largos.insert(largos.end(), {fim, 0});
  fins_ = std::move(largos);
  largos_ = true;
}

// Every change to the sizes must go through here. A finished line usually shares its list with its
// neighbours, and writing to it directly would change their cells too.
std::vector<WORD>& CelulasRelatorio::TamanhosProprios() {
  if (!tamanhos_)
    tamanhos_ = std::make_shared<std::vector<WORD>>();
  else if (tamanhos_.use_count() > 1)
    tamanhos_ = std::make_shared<std::vector<WORD>>(*tamanhos_);
  return *tamanhos_;
}

namespace {

// The end of a line's bytes must fit a cell's 32-bit end.
void VerificaTamanhoDaLinha(std::size_t bytes) {
  if (bytes > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("CelulasRelatorio: line too long");
}

}  // namespace

void CelulasRelatorio::Acrescenta(const void* valor, WORD tamanho) { AcrescentaGuardados(Guardados(valor, tamanho), tamanho); }

void CelulasRelatorio::AcrescentaGuardados(std::string_view guardados, WORD tamanho) {
  // Checked before anything changes, so a line that is too long throws with its cells as they
  // were.
  VerificaTamanhoDaLinha(bytes_.size() + guardados.size());
  std::vector<WORD>& tamanhos = TamanhosProprios();
  bytes_.append(guardados);
  tamanhos.push_back(tamanho);
  AcrescentaFim(bytes_.size());
}

// With ends 3, 8, 10, putting 2 bytes in place of cell 1 (5 bytes) leaves 7 bytes in all and ends
// 3, 5, 7. Ends before `indice` don't move.
void CelulasRelatorio::Substitui(std::size_t indice, const void* valor, WORD tamanho) {
  const std::string_view guardados = Guardados(valor, tamanho);
  const std::size_t inicio = Inicio(indice);
  const std::size_t antigo = Fim(indice) - inicio;
  const std::size_t total = bytes_.size() - antigo + guardados.size();
  VerificaTamanhoDaLinha(total);
  TamanhosProprios()[indice] = tamanho;
  // No end can pass the total, so this one test covers all the ends moved below. A line already
  // wide stays wide even if it shrinks.
  if (!largos_ && total > MAIOR_FIM_CURTO) Alarga();
  bytes_.replace(inicio, antigo, guardados);
  // Every end from `indice` on is at least `antigo`, so subtracting first can't go below zero.
  for (std::size_t i = indice; i < size(); ++i) PoeFim(i, Fim(i) - antigo + guardados.size());
}

void CelulasRelatorio::Reserva(std::size_t celulas, std::size_t bytes, std::shared_ptr<std::vector<WORD>> livre) {
  fins_.reserve(celulas);
  // A list another line still holds must not be cleared, so only one with a single owner is taken.
  // Otherwise the line gets a list of its own below.
  if (!tamanhos_ && livre && livre.use_count() == 1) {
    livre->clear();
    tamanhos_ = std::move(livre);
  }
  TamanhosProprios().reserve(celulas);
  bytes_.reserve(bytes);
}

void CelulasRelatorio::Esvazia() {
  fins_.clear();
  largos_ = false;
  // Let go rather than cleared, since other lines may be sharing this list.
  tamanhos_.reset();
  bytes_.clear();
}

void CelulasRelatorio::Compacta(std::shared_ptr<std::vector<WORD>>& anteriores, bool devolveSobra,
                                std::shared_ptr<std::vector<WORD>>* livre) {
  if (devolveSobra && fins_.capacity() > fins_.size()) fins_.shrink_to_fit();
  if (devolveSobra && bytes_.capacity() > bytes_.size()) bytes_.shrink_to_fit();
  // Nothing to do for a line without a list or already sharing the last one. `anteriores` then
  // stays for the next line.
  if (!tamanhos_ || tamanhos_ == anteriores) return;
  // Contents are compared, not pointers: lines with the same layout, say sizes 0, 8, 2, end up
  // holding one list between them.
  if (anteriores && *anteriores == *tamanhos_) {
    if (livre && !*livre) *livre = std::move(tamanhos_);
    tamanhos_ = anteriores;
    return;
  }
  if (devolveSobra && tamanhos_->capacity() > tamanhos_->size()) tamanhos_->shrink_to_fit();
  // The list now has two owners, so a later change to this line copies it first.
  anteriores = tamanhos_;
}

std::string_view CelulasRelatorio::ImagemFins() const {
  return {reinterpret_cast<const char*>(fins_.data()), fins_.size() * sizeof(std::uint16_t)};
}

std::string_view CelulasRelatorio::ImagemTamanhos() const {
  // A line with room reserved may have a list and no cells, or no list at all. Both give an empty
  // image.
  if (!tamanhos_ || empty()) return {};
  return {reinterpret_cast<const char*>(tamanhos_->data()), size() * sizeof(WORD)};
}

bool CelulasRelatorio::Restaura(std::size_t celulas, std::string_view bytes, std::string_view fins, bool largos,
                                std::string_view tamanhos, std::shared_ptr<std::vector<WORD>>& anteriores) {
  const std::size_t valoresPorCelula = largos ? 2 : 1;
  // Emptied before any check, so each failing return leaves a line without cells.
  fins_.clear();
  largos_ = false;
  bytes_.clear();
  tamanhos_.reset();
  // Three cells need 6 bytes of ends in the short form, 12 in the wide one, and 3 sizes. This must
  // hold before the copies below, which trust these lengths.
  if (fins.size() != celulas * valoresPorCelula * sizeof(std::uint16_t) || tamanhos.size() != celulas * sizeof(WORD))
    return false;
  if (celulas == 0) return bytes.empty();
  fins_.resize(celulas * valoresPorCelula);
  std::memcpy(fins_.data(), fins.data(), fins.size());
  largos_ = largos;
  // The last cell must end exactly where the bytes do. Fim can be asked only now that both the
  // ends and their form are in place.
  if (Fim(celulas - 1) != bytes.size()) {
    fins_.clear();
    largos_ = false;
    return false;
  }
  bytes_.assign(bytes);
  if (anteriores && anteriores->size() == celulas &&
      std::memcmp(anteriores->data(), tamanhos.data(), tamanhos.size()) == 0) {
    tamanhos_ = anteriores;
    return true;
  }
  auto proprios = std::make_shared<std::vector<WORD>>(celulas);
  std::memcpy(proprios->data(), tamanhos.data(), tamanhos.size());
  tamanhos_ = proprios;
  anteriores = std::move(proprios);
  return true;
}

namespace {

const std::vector<DetalheRelatorio>& PrimeiraDeclaracao(const std::deque<LinhaRelatorio>& linhas, bool subordinadas) {
  // Static, so the reference returned when nobody declared stays valid after the call.
  static const std::vector<DetalheRelatorio> nenhuma;
  for (const LinhaRelatorio& linha : linhas) {
    if (!subordinadas) {
      if (!linha.detalhes.empty()) return linha.detalhes;
      continue;
    }
    for (const LinhaSubordinada& sub : linha.subordinadas)
      if (!sub.detalhes.empty()) return sub.detalhes;
  }
  return nenhuma;
}

// One field per cell: the line's own declarations, else the report's, else
// the default order; cells beyond the list get 0.
void CamposPorCelula(std::size_t celulas, const std::vector<DetalheRelatorio>& proprias,
                     const std::vector<DetalheRelatorio>& doRelatorio, const std::vector<WORD>& padrao,
                     std::vector<WORD>& campos) {
  // The lists are never combined: 4 cells with own fields 10 and 20 give 10, 20, 0, 0, even if the
  // report declares four fields. The default order counts only when both lists are empty.
  campos.assign(celulas, 0);
  const std::vector<DetalheRelatorio>& declaracoes = proprias.empty() ? doRelatorio : proprias;
  if (!declaracoes.empty()) {
    for (std::size_t i = 0; i < celulas && i < declaracoes.size(); ++i) campos[i] = declaracoes[i].campo;
  } else {
    for (std::size_t i = 0; i < celulas && i < padrao.size(); ++i) campos[i] = padrao[i];
  }
}

// A line is done: the most bytes a line held grows to its own, and its
// spare room goes unless the line soon goes to the file (its own list of
// sizes, when it shares the line before's, then serves the next line).
void ConcluiCelulas(CelulasRelatorio& celulas, std::size_t& bytesPorLinha,
                    std::shared_ptr<std::vector<WORD>>& tamanhosAnteriores, bool vaiAoArquivo,
                    std::shared_ptr<std::vector<WORD>>& tamanhosLivres) {
  bytesPorLinha = std::max(bytesPorLinha, celulas.TamanhoDosBytes());
  celulas.Compacta(tamanhosAnteriores, !vaiAoArquivo, vaiAoArquivo ? &tamanhosLivres : nullptr);
}

}  // namespace

ModeloRelatorio::ModeloRelatorio() = default;

ModeloRelatorio::~ModeloRelatorio() = default;

// Must see lines in report order and before they leave, since the first declaration of each kind
// wins and is never replaced. It is copied because the line's own goes away with it.
void ModeloRelatorio::NotaDeclaracoes(const LinhaRelatorio& linha) {
  if (!declaracoesPrincipais_ && !linha.detalhes.empty()) declaracoesPrincipais_ = linha.detalhes;
  if (declaracoesSubordinadas_) return;
  for (const LinhaSubordinada& sub : linha.subordinadas) {
    if (!sub.detalhes.empty()) {
      declaracoesSubordinadas_ = sub.detalhes;
      return;
    }
  }
}

void ModeloRelatorio::GuardaLinhasAcabadas() {
  // The last data line may still take a subordinate line or a complementary text.
  const std::size_t acabadas = ultimaDados_.value_or(linhas_.size());
  if (naMemoria_ || acabadas < LOTE_GUARDADO) return;
  // Their declarations count for the lines written with them.
  for (std::size_t i = 0; i < acabadas; ++i) NotaDeclaracoes(linhas_[i]);
  const auto fim = linhas_.cbegin() + static_cast<std::ptrdiff_t>(acabadas);
  // Once a batch went to the other file, the next follow it there, in order.
  const bool escritas = escritas_ && !guardadas_ && escritas_->Escreve(linhas_.cbegin(), fim);
  if (!escritas) {
    if (!guardadas_) guardadas_ = LinhasGuardadas::Cria();
    if (!guardadas_ || !guardadas_->Guarda(linhas_.cbegin(), fim)) {
      naMemoria_ = true;  // no room for them there: they stay, and so do the next
      return;
    }
  }
  // The room is taken while the lines still exist, that is after they were stored and before they
  // are erased.
  for (std::size_t i = 0; i < acabadas; ++i) GuardaEspaco(linhas_[i]);
  linhas_.erase(linhas_.begin(), linhas_.begin() + static_cast<std::ptrdiff_t>(acabadas));
  if (ultimaDados_) *ultimaDados_ -= acabadas;
}

EspacoDeLinhas ModeloRelatorio::TiraEspaco() {
  return {std::exchange(linhasLivres_, {}), std::exchange(subordinadasLivres_, {})};
}

void ModeloRelatorio::DaEspaco(EspacoDeLinhas espaco) {
  const auto junta = [](auto& livres, auto& dadas, std::size_t maximo) {
    // Holding 1000 of at most 1024 and offered 50, it takes 24, and the rest is freed with
    // `espaco`. The inner min keeps the subtraction from wrapping when the limit is already
    // passed.
    const std::size_t tomadas = std::min(dadas.size(), maximo - std::min(maximo, livres.size()));
    livres.insert(livres.end(), std::make_move_iterator(dadas.begin()),
                  std::make_move_iterator(dadas.begin() + static_cast<std::ptrdiff_t>(tomadas)));
  };
  junta(linhasLivres_, espaco.linhas, LOTE_GUARDADO);
  junta(subordinadasLivres_, espaco.subordinadas, SUBORDINADAS_LIVRES);
}

// Subordinate cells are kept from a line of any type, but the line itself only when it is a data
// line. NovaLinha hands it out without resetting it, so everything a data line can hold must be
// emptied here.
void ModeloRelatorio::GuardaEspaco(LinhaRelatorio& linha) {
  for (LinhaSubordinada& subordinada : linha.subordinadas) {
    if (subordinadasLivres_.size() >= SUBORDINADAS_LIVRES) break;
    subordinada.celulas.Esvazia();
    subordinadasLivres_.push_back(std::move(subordinada.celulas));
  }
  if (linha.tipo != TipoLinha::Dados || linhasLivres_.size() >= LOTE_GUARDADO) return;
  linha.celulas.Esvazia();
  linha.detalhes.clear();
  linha.subordinadas.clear();
  linha.textoComplementar.clear();
  linha.texto.clear();
  linhasLivres_.push_back(std::move(linha));
}

LinhaRelatorio& ModeloRelatorio::NovaLinha() {
  if (linhasLivres_.empty()) return linhas_.emplace_back();
  linhas_.push_back(std::move(linhasLivres_.back()));
  linhasLivres_.pop_back();
  return linhas_.back();
}

LinhaSubordinada& ModeloRelatorio::NovaSubordinada(LinhaRelatorio& linha) {
  LinhaSubordinada& subordinada = linha.subordinadas.emplace_back();
  if (!subordinadasLivres_.empty()) {
    // Only the cells are reused. The declarations start empty with the new subordinate line.
    subordinada.celulas = std::move(subordinadasLivres_.back());
    subordinadasLivres_.pop_back();
  }
  return subordinada;
}

void ModeloRelatorio::TrazLinhasDeVolta() const {
  // Set even when no file exists: callers get a reference to linhas_ or an index into it, and a
  // later batch would take those lines away.
  naMemoria_ = true;
  if (!guardadas_) return;
  std::deque<LinhaRelatorio> lidas;
  // All lines are read before linhas_ is touched, so a failed read leaves both the model's lines
  // and the file in place.
  guardadas_->ParaCada([&lidas](LinhaRelatorio& linha) { lidas.push_back(std::move(linha)); });
  linhas_.insert(linhas_.begin(), std::make_move_iterator(lidas.begin()), std::make_move_iterator(lidas.end()));
  // The index counts within linhas_, so it moves by the number of lines put in front.
  if (ultimaDados_) *ultimaDados_ += lidas.size();
  guardadas_.reset();
}

const std::deque<LinhaRelatorio>& ModeloRelatorio::Linhas() const {
  TrazLinhasDeVolta();
  return linhas_;
}

// Counts the written lines too, so it can be larger than Linhas().size() and is no bound for an
// index.
std::size_t ModeloRelatorio::QuantidadeLinhas() const {
  return (escritas_ ? escritas_->Quantidade() : 0) + (guardadas_ ? guardadas_->Quantidade() : 0) + linhas_.size();
}

void ModeloRelatorio::EscreveLinhasAcabadasEm(std::unique_ptr<LinhasEscritas> escritas) {
  escritas_ = std::move(escritas);
}

// Follows report order, as lines in the file precede those in memory. It doesn't bring them back,
// so batching goes on afterwards.
void ModeloRelatorio::ParaCadaLinha(const std::function<void(const LinhaRelatorio&)>& faz) const {
  if (guardadas_) guardadas_->ParaCada([&faz](LinhaRelatorio& linha) { faz(linha); });
  for (const LinhaRelatorio& linha : linhas_) faz(linha);
}

LinhaRelatorio& ModeloRelatorio::LinhaAberta() {
  if (!linhaAberta_) InicializaLinha();
  return linhas_.back();
}

LinhaSubordinada& ModeloRelatorio::SubordinadaAberta() {
  if (!subordinadaAberta_) InicializaLinhaSubordinada();
  return linhas_.back().subordinadas.back();
}

// The order matters. Closing the last line updates the room to reserve and may free a list of
// sizes for this one. The last data line is set before the batch is sent, which keeps the new line
// here and lets the one before it go.
void ModeloRelatorio::InicializaLinha() {
  FinalizaLinha();
  NovaLinha().celulas.Reserva(celulasPorLinha_, bytesPorLinha_, std::move(tamanhosLivres_));
  ultimaDados_ = linhas_.size() - 1;
  linhaAberta_ = true;
  GuardaLinhasAcabadas();
}

void ModeloRelatorio::Adiciona(const void* valor, WORD tamanho) {
  CelulasRelatorio& celulas = LinhaAberta().celulas;
  celulas.Acrescenta(valor, tamanho);
  celulasPorLinha_ = std::max(celulasPorLinha_, celulas.size());
}

void ModeloRelatorio::AdicionaDetalhe(DetalheRelatorio detalhe) {
  LinhaAberta().detalhes.push_back(std::move(detalhe));
}

void ModeloRelatorio::FinalizaLinha() {
  // The subordinate line goes first, as it sits in the same last line. Both steps do nothing when
  // nothing is open, so calling this twice is harmless.
  FinalizaLinhaSubordinada();
  if (linhaAberta_)
    ConcluiCelulas(linhas_.back().celulas, bytesPorLinha_, tamanhosDaLinha_, !naMemoria_, tamanhosLivres_);
  linhaAberta_ = false;
}

void ModeloRelatorio::SetTextoComplementarDaLinha(std::string texto) {
  // Belongs to the open line, else to the last data line.
  if (!linhaAberta_) {
    // The last data line never leaves in a batch, so it is found here even with text lines after
    // it. Without any data line, one is opened for the text.
    for (auto it = linhas_.rbegin(); it != linhas_.rend(); ++it) {
      if (it->tipo == TipoLinha::Dados) {
        it->textoComplementar = std::move(texto);
        return;
      }
    }
  }
  LinhaAberta().textoComplementar = std::move(texto);
}

// Without an open line, only the very last line can take it: after a data line and then a text
// line, an empty data line is added behind the text. That line isn't marked open, so a later
// Adiciona starts another.
void ModeloRelatorio::InicializaLinhaSubordinada() {
  FinalizaLinhaSubordinada();
  // The open main line, else the last data line; a subordinate line with no
  // main line at all gets an empty one, so nothing is lost.
  if (!linhaAberta_ && (linhas_.empty() || linhas_.back().tipo != TipoLinha::Dados)) {
    linhas_.emplace_back();
    ultimaDados_ = linhas_.size() - 1;
    GuardaLinhasAcabadas();
  }
  NovaSubordinada(linhas_.back())
      .celulas.Reserva(celulasPorSubordinada_, bytesPorSubordinada_, std::move(tamanhosSubordinadaLivres_));
  subordinadaAberta_ = true;
}

void ModeloRelatorio::AdicionaSubordinada(const void* valor, WORD tamanho) {
  CelulasRelatorio& celulas = SubordinadaAberta().celulas;
  celulas.Acrescenta(valor, tamanho);
  celulasPorSubordinada_ = std::max(celulasPorSubordinada_, celulas.size());
}

void ModeloRelatorio::AdicionaDetalheSubordinada(DetalheRelatorio detalhe) {
  SubordinadaAberta().detalhes.push_back(std::move(detalhe));
}

void ModeloRelatorio::FinalizaLinhaSubordinada() {
  if (subordinadaAberta_)
    ConcluiCelulas(linhas_.back().subordinadas.back().celulas, bytesPorSubordinada_, tamanhosDaSubordinada_,
                   !naMemoria_, tamanhosSubordinadaLivres_);
  subordinadaAberta_ = false;
}

void ModeloRelatorio::AcrescentaLinhas(std::deque<LinhaRelatorio> linhas) {
  FinalizaLinha();
  bool declarouPrincipais = !DeclaracoesPrincipais().empty();
  bool declarouSubordinadas = !DeclaracoesSubordinadas().empty();
  for (LinhaRelatorio& linha : linhas) {
    if (declarouPrincipais) linha.detalhes.clear();
    declarouPrincipais |= !linha.detalhes.empty();
    for (LinhaSubordinada& subordinada : linha.subordinadas) {
      if (declarouSubordinadas) subordinada.detalhes.clear();
      declarouSubordinadas |= !subordinada.detalhes.empty();
    }
    const bool dados = linha.tipo == TipoLinha::Dados;
    linhas_.push_back(std::move(linha));
    if (dados) ultimaDados_ = linhas_.size() - 1;
  }
  // One call for all the lines, so this batch may be much larger than LOTE_GUARDADO.
  GuardaLinhasAcabadas();
}

// Lines already written by `escritas_` aren't among those returned. Noted declarations and the
// room figures stay with the model.
std::deque<LinhaRelatorio> ModeloRelatorio::TiraLinhas() {
  FinalizaLinha();
  // Lines of this model go soon: they keep their room, and stay in memory
  // unless many gathered.
  if (guardadas_) TrazLinhasDeVolta();
  ultimaDados_.reset();
  return std::exchange(linhas_, {});
}

// The last data line's index is left alone, so text after it stays in memory until another data
// line opens.
void ModeloRelatorio::AdicionaLinhaTexto(std::string texto) {
  FinalizaLinha();
  LinhaRelatorio linha;
  linha.tipo = TipoLinha::Texto;
  linha.texto = std::move(texto);
  linhas_.push_back(std::move(linha));
  GuardaLinhasAcabadas();
}

void ModeloRelatorio::AdicionaLinhaEspecial(BYTE codigo) {
  FinalizaLinha();
  LinhaRelatorio linha;
  linha.tipo = TipoLinha::Especial;
  linha.codigoEspecial = codigo;
  linhas_.push_back(std::move(linha));
  GuardaLinhasAcabadas();
}

void ModeloRelatorio::AdicionaLinhaPaginaFinal(std::string texto) {
  FinalizaLinha();
  LinhaRelatorio linha;
  linha.tipo = TipoLinha::PaginaFinal;
  linha.texto = std::move(texto);
  linhas_.push_back(std::move(linha));
  GuardaLinhasAcabadas();
}

// Kept apart from the lines, so an open line stays open.
void ModeloRelatorio::AdicionaLinhaResumoDeFiltro(std::string texto) { resumoDeFiltro_.push_back(std::move(texto)); }

// Lines that left came before those in memory, so their noted declaration comes first. Otherwise
// the reference points into a line of linhas_ and lasts only as long as that line's declarations.
const std::vector<DetalheRelatorio>& ModeloRelatorio::DeclaracoesPrincipais() const {
  return declaracoesPrincipais_ ? *declaracoesPrincipais_ : PrimeiraDeclaracao(linhas_, false);
}

const std::vector<DetalheRelatorio>& ModeloRelatorio::DeclaracoesSubordinadas() const {
  return declaracoesSubordinadas_ ? *declaracoesSubordinadas_ : PrimeiraDeclaracao(linhas_, true);
}

// Looks up the report's declarations on each call, which may scan the lines. For many lines, look
// them up once and use the overload that takes them.
std::vector<WORD> ModeloRelatorio::CamposDaLinha(const LinhaRelatorio& linha) const {
  std::vector<WORD> campos;
  CamposDaLinha(linha.celulas, linha.detalhes, DeclaracoesPrincipais(), campos);
  return campos;
}

std::vector<WORD> ModeloRelatorio::CamposDaLinha(const LinhaSubordinada& linha) const {
  std::vector<WORD> campos;
  CamposDaLinha(linha.celulas, linha.detalhes, DeclaracoesSubordinadas(), campos);
  return campos;
}

void ModeloRelatorio::CamposDaLinha(const CelulasRelatorio& celulas,
                                    const std::vector<DetalheRelatorio>& proprias,
                                    const std::vector<DetalheRelatorio>& doRelatorio, std::vector<WORD>& campos) const {
  CamposPorCelula(celulas.size(), proprias, doRelatorio, ordemPadrao_, campos);
}

std::optional<std::size_t> ModeloRelatorio::PosicaoDoCampo(std::size_t indice, WORD campo) const {
  // Linhas() brings the lines back, so callers can use the same index on linhas_ right after.
  // Field 0 is refused because it marks cells without a field. When a field appears twice, as in
  // 10, 20, 10, the first cell is meant.
  if (indice >= Linhas().size() || campo == 0) return std::nullopt;
  const std::vector<WORD> campos = CamposDaLinha(linhas_[indice]);
  const auto achado = std::find(campos.begin(), campos.end(), campo);
  if (achado == campos.end()) return std::nullopt;
  return static_cast<std::size_t>(achado - campos.begin());
}

std::optional<CelulaRelatorio> ModeloRelatorio::Celula(std::size_t indice, WORD campo) const {
  const std::optional<std::size_t> posicao = PosicaoDoCampo(indice, campo);
  if (!posicao) return std::nullopt;
  return linhas_[indice].celulas[*posicao];
}

// Fields depend on position, not content, so the cell keeps its field. A null `valor` empties the
// cell without removing it.
bool ModeloRelatorio::AlteraCelula(std::size_t indice, WORD campo, const void* valor, WORD tamanho) {
  const std::optional<std::size_t> posicao = PosicaoDoCampo(indice, campo);
  if (!posicao) return false;
  linhas_[indice].celulas.Substitui(*posicao, valor, tamanho);
  return true;
}
