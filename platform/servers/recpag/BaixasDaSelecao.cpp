#include "servers/recpag/BaixasDaSelecao.h"

#include <algorithm>

#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"

std::uint64_t BaixasDaSelecao::Chave(REG_PONTEIRO_PS titulo)
{
  return (std::uint64_t{titulo.mesAno} << 32) | static_cast<std::uint32_t>(titulo.numero);
}

void BaixasDaSelecao::Substitui(const std::vector<REG_PONTEIRO_PS>& chaves)
{
  titulos_.clear();
  baixas_.clear();
  versao_.reset();
  if (chaves.size() < SELECAO_MINIMA)
    return;
  titulos_.reserve(chaves.size());
  primeiroMesAno_ = chaves.front().mesAno;
  ultimoMesAno_ = chaves.front().mesAno;
  for (const REG_PONTEIRO_PS chave : chaves) {
    titulos_.insert(Chave(chave));
    primeiroMesAno_ = std::min(primeiroMesAno_, chave.mesAno);
    ultimoMesAno_ = std::max(ultimoMesAno_, chave.mesAno);
  }
}

void BaixasDaSelecao::Carrega(const SessaoServidor& sessao)
{
  baixas_.clear();
  versao_ = sessao.Versao();
  Consulta consulta(sessao.Db(),
                    "SELECT mesano, numero, imagem, textos FROM baixa WHERE empresa = ? AND mesano BETWEEN ? AND ?"
                    " ORDER BY mesano, numero, ordem",
                    sessao.Empresa(), primeiroMesAno_, ultimoMesAno_);
  while (consulta.Proxima()) {
    const std::uint64_t chave = Chave(
        REG_PONTEIRO_PS{static_cast<WORD>(consulta.Inteiro(0)), static_cast<LONG>(consulta.Inteiro(1))});
    if (titulos_.count(chave) != 0)
      baixas_[chave].push_back(BaixaGuardada{consulta.Blob(2), consulta.Blob(3)});
  }
}

std::optional<std::vector<tagREG_BAIXAPS>> BaixasDaSelecao::Le(const SessaoServidor& sessao, REG_PONTEIRO_PS titulo)
{
  const std::uint64_t chave = Chave(titulo);
  if (titulos_.count(chave) == 0)
    return std::nullopt;
  if (!versao_ || !(*versao_ == sessao.Versao()))
    Carrega(sessao);
  std::vector<tagREG_BAIXAPS> lidas;
  if (const auto achadas = baixas_.find(chave); achadas != baixas_.end())
    for (const BaixaGuardada& baixa : achadas->second)
      lidas.push_back(RegistroDe<tagREG_BAIXAPS>(baixa.imagem, baixa.textos));
  return lidas;
}
