#include "servers/tesouraria/ChequesGuardados.h"

#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/tesouraria/FiltroCheques.h"

void ChequesGuardados::Confere(const SessaoServidor& sessao)
{
  const SessaoServidor::VersaoDados versao = sessao.Versao();
  if (versao_ == versao)
    return;
  versao_.reset();
  cheques_.clear();
  doCliente_.clear();
  Consulta consulta(sessao.Db(), "SELECT imagem, textos FROM cheque_terceiro WHERE empresa = ? ORDER BY ordem",
                    sessao.Empresa());
  while (consulta.Proxima()) {
    Guardado guardado{RegistroSemTextos<tagREG_CHEQUE_3PS>(consulta.Vista(0)), consulta.Blob(1)};
    doCliente_[guardado.semTextos.cliente].push_back(cheques_.size());
    cheques_.push_back(std::move(guardado));
  }
  versao_ = versao;
}

std::vector<tagREG_CHEQUE_3PS> ChequesGuardados::Busca(const SessaoServidor& sessao, const REG_FILTRO_CHEQUES& filtro)
{
  Confere(sessao);
  std::vector<tagREG_CHEQUE_3PS> achados;
  const auto entrega = [&](const Guardado& guardado) {
    if (ChequeAtende(filtro, guardado.semTextos))
      achados.push_back(RegistroDe<tagREG_CHEQUE_3PS>(
          BytesDoRegistro(&guardado.semTextos, sizeof guardado.semTextos), guardado.textos));
  };
  if (filtro.cliente == 0) {
    for (const Guardado& guardado : cheques_)
      entrega(guardado);
  } else if (const auto doCliente = doCliente_.find(filtro.cliente); doCliente != doCliente_.end()) {
    for (const std::size_t indice : doCliente->second)
      entrega(cheques_[indice]);
  }
  return achados;
}
