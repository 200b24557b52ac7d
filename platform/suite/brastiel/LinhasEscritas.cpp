#include "LinhasEscritas.h"

#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// The written lines are copied into the report's file a piece of this size at a time.
constexpr std::size_t PEDACO_COPIA = 1024 * 1024;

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
  {
    SaidaString saida(buffer_);
    escrita_->IndexaEm(&escritas_, arquivo_->Tamanho());
    for (Iterador linha = inicio; linha != fim; ++linha) escrita_->Escreve(*linha, saida);
    escrita_->IndexaEm(nullptr, 0);
  }
  if (!arquivo_->Acrescenta(buffer_)) {
    escrita_->VoltaTotais(totais);
    escritas_.Volta(marco);
    return false;
  }
  quantidade_ += static_cast<std::size_t>(fim - inicio);
  buffer_.clear();
  if (buffer_.capacity() > PEDACO_COPIA) buffer_.shrink_to_fit();
  return true;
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
