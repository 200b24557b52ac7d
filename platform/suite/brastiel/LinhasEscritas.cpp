#include "LinhasEscritas.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <system_error>
#include <utility>
#include <vector>

#include "AoMesmoTempo.h"

namespace {

// The written lines are copied into the report's file a piece of this size at a time.
constexpr std::size_t PEDACO_COPIA = 1024 * 1024;

// A batch is formatted by this many threads at most, each taking this many
// lines at least, in this many pieces per thread.
constexpr std::size_t FORMATADORES = 4;
constexpr std::size_t LINHAS_POR_FORMATADOR = 128;
constexpr std::size_t PEDACOS_POR_FORMATADOR = 3;

std::size_t Formatadores(std::size_t linhas) {
  return std::max<std::size_t>(1, std::min(FORMATADORES, linhas / LINHAS_POR_FORMATADOR));
}

}  // namespace

std::unique_ptr<LinhasEscritas> LinhasEscritas::Cria(const ModeloRelatorio& modelo, const Leiaute& leiaute) {
  std::unique_ptr<ArquivoTemporario> arquivo = ArquivoTemporario::Cria();
  if (!arquivo) return nullptr;
  return std::unique_ptr<LinhasEscritas>(new LinhasEscritas(modelo, leiaute, std::move(arquivo)));
}

bool LinhasEscritas::ColunasConhecidas(Iterador inicio, Iterador fim) const {
  // Until a line declares its fields, the columns and the place of every
  // undeclared cell may still change.
  if (modelo_.DeclaracoesPrincipais().empty()) return false;
  const bool subordinadasDeclaradas = !modelo_.DeclaracoesSubordinadas().empty();
  for (Iterador linha = inicio; linha != fim; ++linha)
    for (const LinhaSubordinada& sub : linha->subordinadas)
      if (sub.detalhes.empty() && !subordinadasDeclaradas) return false;
  return true;
}

bool LinhasEscritas::Escreve(Iterador inicio, Iterador fim) {
  if (!ColunasConhecidas(inicio, fim)) return false;
  const std::vector<LONGLONG> totais = Escrita().Totais();
  const IndicePagina::Marco marco = escritas_.Marca();
  buffer_.clear();
  try {
    Formata(inicio, fim);
  } catch (...) {
    escrita_->VoltaTotais(totais);
    escritas_.Volta(marco);
    throw;
  }
  std::vector<std::string_view> pedacos{buffer_};
  for (std::size_t parte = 1; parte < partes_; ++parte) pedacos.push_back(pedacos_[parte - 1].buffer);
  if (!arquivo_->Acrescenta(pedacos)) {
    escrita_->VoltaTotais(totais);
    escritas_.Volta(marco);
    return false;
  }
  quantidade_ += static_cast<std::size_t>(fim - inicio);
  buffer_.clear();
  if (buffer_.capacity() > PEDACO_COPIA) buffer_.shrink_to_fit();
  for (Pedaco& pedaco : pedacos_) {
    pedaco.buffer.clear();
    if (pedaco.buffer.capacity() > PEDACO_COPIA) pedaco.buffer.shrink_to_fit();
  }
  return true;
}

void LinhasEscritas::Formata(Iterador inicio, Iterador fim) {
  const std::size_t linhas = static_cast<std::size_t>(fim - inicio);
  const std::size_t formatadores = Formatadores(linhas);
  // More pieces than threads: each thread takes the next piece left, this
  // one too, so a thread that starts late leaves its pieces to the others.
  const std::size_t partes = formatadores == 1 ? 1 : formatadores * PEDACOS_POR_FORMATADOR;
  partes_ = partes;
  // The first piece goes straight into buffer_ and escritas_, the others
  // into their own, each through an EscritaDeLinhas of its own: the model
  // and the lines are only read while the threads run.
  const auto limite = [&](std::size_t parte) { return inicio + static_cast<std::ptrdiff_t>(linhas * parte / partes); };
  while (pedacos_.size() + 1 < partes)
    pedacos_.push_back({std::make_unique<EscritaDeLinhas>(modelo_, escrita_->Colunas()), {}, {}});
  const auto formata = [&](std::size_t parte) {
    if (parte == 0) {
      SaidaString saida(buffer_);
      escrita_->IndexaEm(&escritas_, arquivo_->Tamanho());
      for (Iterador linha = limite(0); linha != limite(1); ++linha) escrita_->Escreve(*linha, saida);
      escrita_->IndexaEm(nullptr, 0);
      return;
    }
    Pedaco& pedaco = pedacos_[parte - 1];
    pedaco.buffer.clear();
    pedaco.indice = IndicePagina();
    pedaco.escrita->VoltaTotais(std::vector<LONGLONG>(escrita_->Colunas().size(), 0));
    SaidaString saida(pedaco.buffer);
    pedaco.escrita->IndexaEm(&pedaco.indice, 0);
    for (Iterador linha = limite(parte); linha != limite(parte + 1); ++linha) pedaco.escrita->Escreve(*linha, saida);
    pedaco.escrita->IndexaEm(nullptr, 0);
  };
  const std::vector<std::exception_ptr> excecoes = AoMesmoTempo(partes, formatadores, formata);
  for (const std::exception_ptr& excecao : excecoes)
    if (excecao) std::rethrow_exception(excecao);
  if (partes == 1) return;
  std::vector<LONGLONG> totais = escrita_->Totais();
  std::uint64_t posicao = arquivo_->Tamanho() + buffer_.size();
  for (std::size_t parte = 1; parte < partes; ++parte) {
    const Pedaco& pedaco = pedacos_[parte - 1];
    escritas_.AnotaLinhasDe(pedaco.indice, posicao);
    posicao += pedaco.buffer.size();
    const std::vector<LONGLONG>& doPedaco = pedaco.escrita->Totais();
    for (std::size_t i = 0; i < totais.size() && i < doPedaco.size(); ++i) totais[i] += doPedaco[i];
  }
  escrita_->VoltaTotais(std::move(totais));
}

bool LinhasEscritas::AindaValem() const {
  if (!escrita_) return true;
  const ConfiguracaoRelatorio& configuracao = modelo_.Configuracao();
  return configuracao.formatoData == formatoData_ && configuracao.listarDetalhesNoTotal == listarDetalhesNoTotal_ &&
         ColunasDoRelatorio(modelo_, leiaute_) == escrita_->Colunas();
}

void LinhasEscritas::EscreveArquivo(SaidaTexto& saida, IndicePagina* indice) {
  EscritaDeLinhas& escrita = Escrita();
  EscreveCabecalhoIndexado(modelo_, leiaute_, escrita.Colunas(), saida, indice);
  if (indice != nullptr) indice->AnotaLinhasDe(escritas_, saida.Escritos());
  std::string pedaco;
  for (std::size_t posicao = 0; posicao < arquivo_->Tamanho();) {
    pedaco.clear();
    const std::size_t lidos = arquivo_->Le(posicao, PEDACO_COPIA, pedaco);
    if (lidos == 0) throw std::system_error(EIO, std::generic_category(), "LinhasEscritas: cut file");
    saida.Escreve(pedaco);
    posicao += lidos;
  }
  // The lines still held count in the totals of this file only.
  const std::vector<LONGLONG> totais = escrita.Totais();
  escrita.IndexaEm(indice, 0);
  modelo_.ParaCadaLinha([&](const LinhaRelatorio& linha) { escrita.Escreve(linha, saida); });
  escrita.EscreveTotais(saida);
  escrita.IndexaEm(nullptr, 0);
  escrita.VoltaTotais(totais);
}

EscritaDeLinhas& LinhasEscritas::Escrita() {
  if (!escrita_) {
    const ConfiguracaoRelatorio& configuracao = modelo_.Configuracao();
    formatoData_ = configuracao.formatoData;
    listarDetalhesNoTotal_ = configuracao.listarDetalhesNoTotal;
    escrita_ = std::make_unique<EscritaDeLinhas>(modelo_, ColunasDoRelatorio(modelo_, leiaute_));
  }
  return *escrita_;
}
