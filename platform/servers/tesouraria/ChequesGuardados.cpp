#include "servers/tesouraria/ChequesGuardados.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/tesouraria/FiltroCheques.h"

namespace {

// The customer is kept only inside the record's image: the company's rows
// are read in the key's order and only that customer's are taken.
constexpr const char* CHEQUES_DA_EMPRESA = "SELECT imagem, textos FROM cheque_terceiro WHERE empresa = ? ORDER BY ordem";
constexpr std::size_t POSICAO_CLIENTE = offsetof(tagREG_CHEQUE_3PS, cliente);

bool DoCliente(std::string_view imagem, LONG cliente)
{
  LONG doCheque = 0;
  if (imagem.size() < POSICAO_CLIENTE + sizeof doCheque)
    return false;
  std::memcpy(&doCheque, imagem.data() + POSICAO_CLIENTE, sizeof doCheque);
  return doCheque == cliente;
}

}  // namespace

bool ChequesGuardados::RespondeGuardados(const SessaoServidor& sessao, LONG cliente)
{
  if (cliente != 0 && !perguntouCliente_ && versao_ != sessao.Versao()) {
    perguntouCliente_ = true;
    return false;
  }
  Confere(sessao);
  return true;
}

void ChequesGuardados::Confere(const SessaoServidor& sessao)
{
  const SessaoServidor::VersaoDados versao = sessao.Versao();
  if (versao_ == versao)
    return;
  versao_.reset();
  cheques_.clear();
  doCliente_.clear();
  daSituacao_.clear();
  Consulta consulta(sessao.Db(), CHEQUES_DA_EMPRESA, sessao.Empresa());
  while (consulta.Proxima()) {
    Guardado guardado{RegistroSemTextos<tagREG_CHEQUE_3PS>(consulta.Vista(0)), consulta.Blob(1)};
    doCliente_[guardado.semTextos.cliente].push_back(cheques_.size());
    daSituacao_[guardado.semTextos.situacao].push_back(cheques_.size());
    cheques_.push_back(std::move(guardado));
  }
  versao_ = versao;
}

std::vector<ChequesGuardados::Guardado> ChequesGuardados::LeDoCliente(const SessaoServidor& sessao, LONG cliente)
{
  Consulta consulta(sessao.Db(), CHEQUES_DA_EMPRESA, sessao.Empresa());
  std::vector<Guardado> lidos;
  while (consulta.Proxima())
    if (DoCliente(consulta.Vista(0), cliente))
      lidos.push_back(Guardado{RegistroSemTextos<tagREG_CHEQUE_3PS>(consulta.Vista(0)), consulta.Blob(1)});
  return lidos;
}

std::vector<tagREG_CHEQUE_3PS> ChequesGuardados::Busca(const SessaoServidor& sessao, const REG_FILTRO_CHEQUES& filtro)
{
  std::vector<tagREG_CHEQUE_3PS> achados;
  const auto entrega = [&](const Guardado& guardado) {
    if (ChequeAtende(filtro, guardado.semTextos))
      achados.push_back(RegistroDe<tagREG_CHEQUE_3PS>(
          BytesDoRegistro(&guardado.semTextos, sizeof guardado.semTextos), guardado.textos));
  };
  if (!RespondeGuardados(sessao, filtro.cliente)) {
    for (const Guardado& guardado : LeDoCliente(sessao, filtro.cliente))
      entrega(guardado);
  } else if (filtro.cliente == 0 && filtro.situacoes[0] != 0) {
    // The cheques of the listed situations, in the store's order.
    std::vector<std::size_t> indices;
    const BYTE* const fim = std::find(filtro.situacoes, filtro.situacoes + sizeof filtro.situacoes, BYTE{0});
    for (const BYTE* situacao = filtro.situacoes; situacao != fim; ++situacao)
      if (std::find(filtro.situacoes, situacao, *situacao) == situacao)  // each situation once
        if (const auto daSituacao = daSituacao_.find(*situacao); daSituacao != daSituacao_.end())
          indices.insert(indices.end(), daSituacao->second.begin(), daSituacao->second.end());
    std::sort(indices.begin(), indices.end());
    for (const std::size_t indice : indices)
      entrega(cheques_[indice]);
  } else if (filtro.cliente == 0) {
    for (const Guardado& guardado : cheques_)
      entrega(guardado);
  } else if (const auto doCliente = doCliente_.find(filtro.cliente); doCliente != doCliente_.end()) {
    for (const std::size_t indice : doCliente->second)
      entrega(cheques_[indice]);
  }
  return achados;
}
