#include "servers/recpag/BaixasDaSelecao.h"

#include <algorithm>

#include "servers/store/ChaveMesAno.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"

void BaixasDaSelecao::Substitui(const SessaoServidor& sessao, const std::vector<REG_PONTEIRO_PS>& chaves)
{
  titulos_.clear();
  faixas_.clear();
  baixas_.clear();
  bytes_.Esvazia();
  versao_.reset();
  selecionada_.reset();
  if (chaves.size() < SELECAO_MINIMA)
    return;
  selecionada_ = sessao.Versao();
  titulos_.reserve(chaves.size());
  for (const REG_PONTEIRO_PS chave : chaves)
    titulos_.push_back(ChaveDe(chave));
  std::sort(titulos_.begin(), titulos_.end());
  titulos_.erase(std::unique(titulos_.begin(), titulos_.end()), titulos_.end());
  primeiroMesAno_ = titulos_.front().first;
  ultimoMesAno_ = titulos_.back().first;
}

void BaixasDaSelecao::Carrega(const SessaoServidor& sessao, const SessaoServidor::VersaoDados& versao)
{
  faixas_.assign(titulos_.size(), Faixa{});
  baixas_.clear();
  bytes_.Esvazia();
  versao_ = versao;
  Consulta consulta(sessao.Db(),
                    "SELECT mesano, numero, imagem, textos FROM baixa WHERE empresa = ? AND mesano BETWEEN ? AND ?"
                    " ORDER BY mesano, numero, ordem",
                    sessao.Empresa(), primeiroMesAno_, ultimoMesAno_);
  // Rows and titles both in key order: each row's title is at or after the last one's.
  std::size_t posicao = 0;
  while (consulta.Proxima()) {
    const ChaveMesAno chave = ChaveDaLinha(consulta);
    while (posicao < titulos_.size() && titulos_[posicao] < chave)
      ++posicao;
    if (posicao == titulos_.size())
      break;
    if (titulos_[posicao] != chave)
      continue;
    Faixa& faixa = faixas_[posicao];
    if (faixa.quantidade == 0)
      faixa.inicio = baixas_.size();
    ++faixa.quantidade;
    const std::string_view imagem = bytes_.Guarda(consulta.Vista(2));
    baixas_.push_back(BaixaGuardada{imagem, bytes_.Guarda(consulta.Vista(3))});
  }
}

std::optional<std::size_t> BaixasDaSelecao::Posicao(ChaveMesAno chave) const
{
  const auto achada = std::lower_bound(titulos_.begin(), titulos_.end(), chave);
  if (achada == titulos_.end() || *achada != chave)
    return std::nullopt;
  return static_cast<std::size_t>(achada - titulos_.begin());
}

BaixasDaSelecao::Faixa BaixasDaSelecao::Guardadas(const SessaoServidor& sessao,
                                                  const SessaoServidor::VersaoDados& versao, std::size_t posicao)
{
  if (versao_ != versao)
    Carrega(sessao, versao);
  return faixas_[posicao];
}

std::optional<std::vector<tagREG_BAIXAPS>> BaixasDaSelecao::Le(const SessaoServidor& sessao, REG_PONTEIRO_PS titulo)
{
  const std::optional<std::size_t> posicao = Posicao(ChaveDe(titulo));
  if (!posicao)
    return std::nullopt;
  const Faixa faixa = Guardadas(sessao, sessao.Versao(), *posicao);
  std::vector<tagREG_BAIXAPS> lidas;
  lidas.reserve(faixa.quantidade);
  for (std::size_t i = faixa.inicio; i < faixa.inicio + faixa.quantidade; ++i)
    lidas.push_back(RegistroDe<tagREG_BAIXAPS>(baixas_[i].imagem, baixas_[i].textos));
  return lidas;
}

std::optional<std::size_t> BaixasDaSelecao::Quantidade(const SessaoServidor& sessao, REG_PONTEIRO_PS titulo)
{
  const std::optional<std::size_t> posicao = Posicao(ChaveDe(titulo));
  if (!posicao)
    return std::nullopt;
  const SessaoServidor::VersaoDados versao = sessao.Versao();
  if (versao != selecionada_)
    return std::nullopt;
  return Guardadas(sessao, versao, *posicao).quantidade;
}

bool BaixasDaSelecao::Selecionado(const SessaoServidor& sessao, REG_PONTEIRO_PS titulo) const
{
  return Posicao(ChaveDe(titulo)) && sessao.Versao() == selecionada_;
}
