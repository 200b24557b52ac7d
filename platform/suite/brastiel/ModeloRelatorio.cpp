#include "ModeloRelatorio.h"

#include <algorithm>
#include <cstring>

std::size_t BytesGuardados(const char* bytes, WORD tamanho) {
  // The widest binary value a cell holds (currency).
  constexpr std::size_t MAIOR_BINARIO = 8;
  const std::size_t minimo = std::min<std::size_t>(tamanho, MAIOR_BINARIO);
  const void* nulo = std::memchr(bytes + minimo, '\0', tamanho - minimo);
  return nulo == nullptr ? tamanho : static_cast<std::size_t>(static_cast<const char*>(nulo) - bytes);
}

namespace {

CelulaRelatorio CopiaCelula(const void* valor, WORD tamanho) {
  CelulaRelatorio celula;
  celula.tamanho = tamanho;
  if (valor == nullptr) return celula;
  const char* bytes = static_cast<const char*>(valor);
  if (tamanho == 0)
    celula.bytes.assign(bytes);
  else
    celula.bytes.assign(bytes, BytesGuardados(bytes, tamanho));
  return celula;
}

const std::vector<DetalheRelatorio>& PrimeiraDeclaracao(const std::vector<LinhaRelatorio>& linhas, bool subordinadas) {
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
  campos.assign(celulas, 0);
  const std::vector<DetalheRelatorio>& declaracoes = proprias.empty() ? doRelatorio : proprias;
  if (!declaracoes.empty()) {
    for (std::size_t i = 0; i < celulas && i < declaracoes.size(); ++i) campos[i] = declaracoes[i].campo;
  } else {
    for (std::size_t i = 0; i < celulas && i < padrao.size(); ++i) campos[i] = padrao[i];
  }
}

}  // namespace

LinhaRelatorio& ModeloRelatorio::LinhaAberta() {
  if (!linhaAberta_) InicializaLinha();
  return linhas_.back();
}

LinhaSubordinada& ModeloRelatorio::SubordinadaAberta() {
  if (!subordinadaAberta_) InicializaLinhaSubordinada();
  return linhas_.back().subordinadas.back();
}

void ModeloRelatorio::InicializaLinha() {
  FinalizaLinha();
  linhas_.emplace_back().celulas.reserve(celulasPorLinha_);
  linhaAberta_ = true;
}

void ModeloRelatorio::Adiciona(const void* valor, WORD tamanho) {
  std::vector<CelulaRelatorio>& celulas = LinhaAberta().celulas;
  celulas.push_back(CopiaCelula(valor, tamanho));
  celulasPorLinha_ = std::max(celulasPorLinha_, celulas.size());
}

void ModeloRelatorio::AdicionaDetalhe(DetalheRelatorio detalhe) {
  LinhaAberta().detalhes.push_back(std::move(detalhe));
}

void ModeloRelatorio::FinalizaLinha() {
  subordinadaAberta_ = false;
  linhaAberta_ = false;
}

void ModeloRelatorio::SetTextoComplementarDaLinha(std::string texto) {
  // Belongs to the open line, else to the last data line.
  if (!linhaAberta_) {
    for (auto it = linhas_.rbegin(); it != linhas_.rend(); ++it) {
      if (it->tipo == TipoLinha::Dados) {
        it->textoComplementar = std::move(texto);
        return;
      }
    }
  }
  LinhaAberta().textoComplementar = std::move(texto);
}

void ModeloRelatorio::InicializaLinhaSubordinada() {
  subordinadaAberta_ = false;
  // The open main line, else the last data line; a subordinate line with no
  // main line at all gets an empty one, so nothing is lost.
  if (!linhaAberta_ && (linhas_.empty() || linhas_.back().tipo != TipoLinha::Dados)) {
    linhas_.emplace_back();
  }
  linhas_.back().subordinadas.emplace_back().celulas.reserve(celulasPorSubordinada_);
  subordinadaAberta_ = true;
}

void ModeloRelatorio::AdicionaSubordinada(const void* valor, WORD tamanho) {
  std::vector<CelulaRelatorio>& celulas = SubordinadaAberta().celulas;
  celulas.push_back(CopiaCelula(valor, tamanho));
  celulasPorSubordinada_ = std::max(celulasPorSubordinada_, celulas.size());
}

void ModeloRelatorio::AdicionaDetalheSubordinada(DetalheRelatorio detalhe) {
  SubordinadaAberta().detalhes.push_back(std::move(detalhe));
}

void ModeloRelatorio::FinalizaLinhaSubordinada() { subordinadaAberta_ = false; }

void ModeloRelatorio::AdicionaLinhaTexto(std::string texto) {
  FinalizaLinha();
  LinhaRelatorio linha;
  linha.tipo = TipoLinha::Texto;
  linha.texto = std::move(texto);
  linhas_.push_back(std::move(linha));
}

void ModeloRelatorio::AdicionaLinhaEspecial(BYTE codigo) {
  FinalizaLinha();
  LinhaRelatorio linha;
  linha.tipo = TipoLinha::Especial;
  linha.codigoEspecial = codigo;
  linhas_.push_back(std::move(linha));
}

void ModeloRelatorio::AdicionaLinhaPaginaFinal(std::string texto) {
  FinalizaLinha();
  LinhaRelatorio linha;
  linha.tipo = TipoLinha::PaginaFinal;
  linha.texto = std::move(texto);
  linhas_.push_back(std::move(linha));
}

void ModeloRelatorio::AdicionaLinhaResumoDeFiltro(std::string texto) { resumoDeFiltro_.push_back(std::move(texto)); }

const std::vector<DetalheRelatorio>& ModeloRelatorio::DeclaracoesPrincipais() const {
  return PrimeiraDeclaracao(linhas_, false);
}

const std::vector<DetalheRelatorio>& ModeloRelatorio::DeclaracoesSubordinadas() const {
  return PrimeiraDeclaracao(linhas_, true);
}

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

void ModeloRelatorio::CamposDaLinha(const std::vector<CelulaRelatorio>& celulas,
                                    const std::vector<DetalheRelatorio>& proprias,
                                    const std::vector<DetalheRelatorio>& doRelatorio, std::vector<WORD>& campos) const {
  CamposPorCelula(celulas.size(), proprias, doRelatorio, ordemPadrao_, campos);
}

const CelulaRelatorio* ModeloRelatorio::Celula(std::size_t indice, WORD campo) const {
  if (indice >= linhas_.size()) return nullptr;
  const LinhaRelatorio& linha = linhas_[indice];
  const std::vector<WORD> campos = CamposDaLinha(linha);
  for (std::size_t i = 0; i < campos.size(); ++i)
    if (campos[i] == campo && campo != 0) return &linha.celulas[i];
  return nullptr;
}

CelulaRelatorio* ModeloRelatorio::Celula(std::size_t indice, WORD campo) {
  return const_cast<CelulaRelatorio*>(static_cast<const ModeloRelatorio&>(*this).Celula(indice, campo));
}
