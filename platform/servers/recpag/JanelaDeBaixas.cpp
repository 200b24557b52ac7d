#include "servers/recpag/JanelaDeBaixas.h"

#include <string_view>

#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"

void JanelaDeBaixas::Esvazia()
{
  inicio_ = fim_ = 0;
  versao_.reset();
  faixas_.clear();
  baixas_.clear();
  bytes_.clear();
}

void JanelaDeBaixas::Le(const SessaoServidor& sessao, std::span<const ChaveMesAno> titulos, std::size_t inicio,
                        std::size_t fim)
{
  Esvazia();
  const SessaoServidor::VersaoDados versao = sessao.Versao();
  const ChaveMesAno primeiro = titulos[inicio];
  faixas_.resize(fim - inicio);
  // No upper bound: the walk stops at the first row past the last title,
  // and each row is then not compared with one.
  Consulta consulta(sessao.Db(),
                    "SELECT mesano, numero, imagem, textos FROM baixa WHERE empresa = ?"
                    " AND (mesano, numero) >= (?, ?) ORDER BY mesano, numero, ordem",
                    sessao.Empresa(), primeiro.first, primeiro.second);
  // Rows and titles both in key order: each row's title is at or after the last one's.
  std::size_t posicao = inicio;
  while (consulta.Proxima()) {
    const ChaveMesAno chave = ChaveDaLinha(consulta);
    const std::size_t anterior = posicao;
    while (posicao < fim && titulos[posicao] < chave)
      ++posicao;
    // Every title before this row's is whole: enough is kept once one ends.
    if (posicao > anterior && bytes_.size() >= BYTES_MAXIMOS)
      fim = posicao;
    if (posicao == fim)
      break;
    if (titulos[posicao] != chave)
      continue;
    Faixa& faixa = faixas_[posicao - inicio];
    if (faixa.quantidade == 0)
      faixa.inicio = baixas_.size();
    ++faixa.quantidade;
    const std::string_view imagem = consulta.Vista(2);
    const std::string_view textos = consulta.Vista(3);
    baixas_.push_back(BaixaGuardada{bytes_.size(), imagem.size(), textos.size()});
    bytes_.append(imagem).append(textos);
  }
  faixas_.resize(fim - inicio);
  inicio_ = inicio;
  fim_ = fim;
  versao_ = versao;
}

bool JanelaDeBaixas::Contem(const SessaoServidor::VersaoDados& versao, std::size_t posicao) const
{
  return versao_ == versao && posicao >= inicio_ && posicao < fim_;
}

std::vector<tagREG_BAIXAPS> JanelaDeBaixas::Baixas(std::size_t posicao) const
{
  const Faixa faixa = faixas_[posicao - inicio_];
  const std::string_view bytes(bytes_);
  std::vector<tagREG_BAIXAPS> lidas;
  lidas.reserve(faixa.quantidade);
  for (std::size_t i = faixa.inicio; i < faixa.inicio + faixa.quantidade; ++i) {
    const BaixaGuardada& baixa = baixas_[i];
    lidas.push_back(RegistroDe<tagREG_BAIXAPS>(bytes.substr(baixa.inicio, baixa.tamanhoImagem),
                                               bytes.substr(baixa.inicio + baixa.tamanhoImagem, baixa.tamanhoTextos)));
  }
  return lidas;
}
