#include "servers/recpag/BaixasDaSelecao.h"

#include <algorithm>

#include "servers/store/ChaveMesAno.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"

void BaixasDaSelecao::Substitui(const SessaoServidor& sessao, const std::vector<REG_PONTEIRO_PS>& chaves)
{
  titulos_.clear();
  baixas_.clear();
  versao_.reset();
  selecionada_.reset();
  if (chaves.size() < SELECAO_MINIMA)
    return;
  selecionada_ = sessao.Versao();
  titulos_.reserve(chaves.size());
  primeiroMesAno_ = chaves.front().mesAno;
  ultimoMesAno_ = chaves.front().mesAno;
  for (const REG_PONTEIRO_PS chave : chaves) {
    titulos_.insert(NumeroDaChave(ChaveDe(chave)));
    primeiroMesAno_ = std::min(primeiroMesAno_, chave.mesAno);
    ultimoMesAno_ = std::max(ultimoMesAno_, chave.mesAno);
  }
}

void BaixasDaSelecao::Carrega(const SessaoServidor& sessao, const SessaoServidor::VersaoDados& versao)
{
  baixas_.clear();
  versao_ = versao;
  Consulta consulta(sessao.Db(),
                    "SELECT mesano, numero, imagem, textos FROM baixa WHERE empresa = ? AND mesano BETWEEN ? AND ?"
                    " ORDER BY mesano, numero, ordem",
                    sessao.Empresa(), primeiroMesAno_, ultimoMesAno_);
  while (consulta.Proxima()) {
    const std::uint64_t chave = NumeroDaChave(ChaveDaLinha(consulta));
    if (titulos_.count(chave) != 0)
      baixas_[chave].push_back(BaixaGuardada{consulta.Blob(2), consulta.Blob(3)});
  }
}

const std::vector<BaixasDaSelecao::BaixaGuardada>* BaixasDaSelecao::Guardadas(
    const SessaoServidor& sessao, const SessaoServidor::VersaoDados& versao, std::uint64_t chave)
{
  if (versao_ != versao)
    Carrega(sessao, versao);
  const auto achadas = baixas_.find(chave);
  return achadas != baixas_.end() ? &achadas->second : nullptr;
}

std::optional<std::vector<tagREG_BAIXAPS>> BaixasDaSelecao::Le(const SessaoServidor& sessao, REG_PONTEIRO_PS titulo)
{
  const std::uint64_t chave = NumeroDaChave(ChaveDe(titulo));
  if (titulos_.count(chave) == 0)
    return std::nullopt;
  std::vector<tagREG_BAIXAPS> lidas;
  if (const std::vector<BaixaGuardada>* guardadas = Guardadas(sessao, sessao.Versao(), chave))
    for (const BaixaGuardada& baixa : *guardadas)
      lidas.push_back(RegistroDe<tagREG_BAIXAPS>(baixa.imagem, baixa.textos));
  return lidas;
}

std::optional<std::size_t> BaixasDaSelecao::Quantidade(const SessaoServidor& sessao, REG_PONTEIRO_PS titulo)
{
  const std::uint64_t chave = NumeroDaChave(ChaveDe(titulo));
  if (titulos_.count(chave) == 0)
    return std::nullopt;
  const SessaoServidor::VersaoDados versao = sessao.Versao();
  if (versao != selecionada_)
    return std::nullopt;
  const std::vector<BaixaGuardada>* guardadas = Guardadas(sessao, versao, chave);
  return guardadas != nullptr ? guardadas->size() : 0;
}

bool BaixasDaSelecao::Selecionado(const SessaoServidor& sessao, REG_PONTEIRO_PS titulo) const
{
  return titulos_.count(NumeroDaChave(ChaveDe(titulo))) != 0 && sessao.Versao() == selecionada_;
}
