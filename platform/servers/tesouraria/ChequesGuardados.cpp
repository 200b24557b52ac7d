#include "servers/tesouraria/ChequesGuardados.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string_view>
#include <utility>

#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/tesouraria/FiltroCheques.h"

namespace {

// The customer is kept only inside the record's image: the company's rows
// are read in the file's order (a read through the key's index would seek
// every row apart) and put in the key's order.
constexpr const char* CHEQUES_DA_EMPRESA = "SELECT ordem, imagem, textos FROM cheque_terceiro WHERE +empresa = ?";
constexpr std::size_t POSICAO_CLIENTE = offsetof(tagREG_CHEQUE_3PS, cliente);

bool DoCliente(std::string_view imagem, LONG cliente)
{
  LONG doCheque = 0;
  if (imagem.size() < POSICAO_CLIENTE + sizeof doCheque)
    return false;
  std::memcpy(&doCheque, imagem.data() + POSICAO_CLIENTE, sizeof doCheque);
  return doCheque == cliente;
}

// The cheques taken from `de` in the order of `ordem` (places in `de`).
std::vector<ChequesGuardados::Guardado> NaOrdem(std::vector<ChequesGuardados::Guardado>& de,
                                                const std::vector<std::size_t>& ordem)
{
  std::vector<ChequesGuardados::Guardado> emOrdem;
  emOrdem.reserve(ordem.size());
  for (const std::size_t i : ordem)
    emOrdem.push_back(std::move(de[i]));
  return emOrdem;
}

// The company's cheques (those `aceita` takes by their image) in the
// key's order.
template <class Aceita>
std::vector<ChequesGuardados::Guardado> LeCheques(const SessaoServidor& sessao, Aceita aceita)
{
  std::vector<ChequesGuardados::Guardado> lidos;
  std::vector<std::int64_t> chaves;  // of each
  Consulta consulta(sessao.Db(), CHEQUES_DA_EMPRESA, sessao.Empresa());
  while (consulta.Proxima())
    if (aceita(consulta.Vista(1))) {
      lidos.push_back({RegistroSemTextos<tagREG_CHEQUE_3PS>(consulta.Vista(1)), consulta.Blob(2)});
      chaves.push_back(consulta.Inteiro(0));
    }
  if (std::is_sorted(chaves.begin(), chaves.end()))
    return lidos;
  std::vector<std::size_t> ordem(lidos.size());
  std::iota(ordem.begin(), ordem.end(), std::size_t{0});
  std::sort(ordem.begin(), ordem.end(), [&chaves](std::size_t a, std::size_t b) { return chaves[a] < chaves[b]; });
  return NaOrdem(lidos, ordem);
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
  doCliente_.clear();
  daSituacao_.clear();
  std::vector<Guardado> lidos = LeCheques(sessao, [](std::string_view) { return true; });
  const std::size_t quantos = lidos.size();
  // Each customer's cheques side by side, in the store's order.
  std::vector<std::size_t> deOnde(quantos);  // the store's place of the cheque that goes to each place
  std::iota(deOnde.begin(), deOnde.end(), std::size_t{0});
  std::stable_sort(deOnde.begin(), deOnde.end(), [&lidos](std::size_t a, std::size_t b) {
    return lidos[a].semTextos.cliente < lidos[b].semTextos.cliente;
  });
  emOrdem_.assign(quantos, 0);
  for (std::size_t lugar = 0; lugar < quantos; ++lugar)
    emOrdem_[deOnde[lugar]] = lugar;
  cheques_ = NaOrdem(lidos, deOnde);
  for (std::size_t lugar = 0; lugar < quantos; ++lugar) {
    auto& faixa = doCliente_.try_emplace(cheques_[lugar].semTextos.cliente, lugar, lugar).first->second;
    faixa.second = lugar + 1;
  }
  for (std::size_t ordem = 0; ordem < quantos; ++ordem)
    daSituacao_[cheques_[emOrdem_[ordem]].semTextos.situacao].push_back(ordem);
  versao_ = versao;
}

std::vector<ChequesGuardados::Guardado> ChequesGuardados::LeDoCliente(const SessaoServidor& sessao, LONG cliente)
{
  return LeCheques(sessao, [cliente](std::string_view imagem) { return DoCliente(imagem, cliente); });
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
      entrega(cheques_[emOrdem_[indice]]);
  } else if (filtro.cliente == 0) {
    for (const std::size_t lugar : emOrdem_)
      entrega(cheques_[lugar]);
  } else if (const auto doCliente = doCliente_.find(filtro.cliente); doCliente != doCliente_.end()) {
    for (std::size_t lugar = doCliente->second.first; lugar < doCliente->second.second; ++lugar)
      entrega(cheques_[lugar]);
  }
  return achados;
}
