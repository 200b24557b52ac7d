#include "servers/recpag/UsosCreditoLidosAdiante.h"

#include <utility>

#include "servers/recpag/TabelasOperacoes.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"

const std::vector<REG_USO_CREDITO>* UsosCreditoLidosAdiante::Le(const SessaoServidor& sessao, LONG credito)
{
  if (const auto achado = usos_.find(credito); achado != usos_.end() && versao_ && retida_.Inalterada(sessao))
    return &achado->second;
  // Marked before the full check, so a commit between them is seen next time.
  std::optional<LeituraRetida::MarcaDados> marca = retida_.Marca(sessao);
  // The version before any read: a commit during the reads is seen at the next call.
  const SessaoServidor::VersaoDados agora = sessao.Versao();
  if (versao_ != agora) {
    retida_.Solta();
    conferidas_ = 0;
    versao_.reset();
    usos_.clear();
  } else {
    retida_.Confirma(sessao, std::move(marca));
    if (++conferidas_ == LeituraRetida::CONFERENCIAS_QUE_PAGAM)
      retida_.Retem();
  }
  if (const auto achado = usos_.find(credito); achado != usos_.end())
    return &achado->second;
  if (!TemTabelasOperacoes(sessao.Db()))
    return nullptr;
  Consulta dono(sessao.Db(), "SELECT pessoa FROM credito WHERE empresa = ? AND chave = ?", sessao.Empresa(), credito);
  if (!dono.Proxima())
    return nullptr;
  // Every credit of the customer, with no row of uses when it has none.
  Consulta linhas(sessao.Db(),
                  "SELECT c.chave, u.ordem IS NOT NULL, u.imagem FROM credito c LEFT JOIN uso_credito u"
                  " ON u.empresa = c.empresa AND u.chave = c.chave WHERE c.empresa = ?1 AND c.pessoa = ?2"
                  " ORDER BY +c.chave, u.ordem",  // through the customer's index, sorted after
                  sessao.Empresa(), dono.Inteiro(0));
  std::map<LONG, std::vector<REG_USO_CREDITO>> usos;
  while (linhas.Proxima()) {
    std::vector<REG_USO_CREDITO>& doCredito = usos[static_cast<LONG>(linhas.Inteiro(0))];
    if (linhas.Inteiro(1) != 0)
      doCredito.push_back(RegistroSemTextos<REG_USO_CREDITO>(linhas.Vista(2)));
  }
  usos_ = std::move(usos);
  versao_ = agora;
  const auto achado = usos_.find(credito);
  return achado != usos_.end() ? &achado->second : nullptr;
}
