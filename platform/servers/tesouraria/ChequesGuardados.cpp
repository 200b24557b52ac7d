#include "servers/tesouraria/ChequesGuardados.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "servers/store/ImagemRegistro.h"
#include "servers/tesouraria/FiltroCheques.h"

namespace {

// Readers of the company's cheques at once.
constexpr std::size_t LEITORES = 4;

std::uint64_t ChaveDoCliente(LONG cliente)
{
  return std::uint64_t{static_cast<std::uint32_t>(cliente)} << 32;
}

// The keys (customer, rank) of cheques in the store's order, sorted. They
// are made in that order and sorted by the customer a byte at a time from
// the lowest, each pass keeping the order of the keys of the same byte: so
// each customer's stay in the store's order.
std::vector<std::uint64_t> ChavesPorCliente(const ChequesLidos& cheques)
{
  const auto quantos = static_cast<std::uint32_t>(cheques.Quantos());
  std::vector<std::uint64_t> chaves(quantos);
  std::array<std::array<std::uint32_t, 256>, sizeof(LONG)> contagens{};
  for (std::uint32_t ordem = 0; ordem < quantos; ++ordem) {
    chaves[ordem] = ChaveDoCliente(cheques.Registro(ordem).cliente) | ordem;
    for (std::size_t byte = 0; byte < sizeof(LONG); ++byte)
      ++contagens[byte][(chaves[ordem] >> (32 + 8 * byte)) & 0xFF];
  }
  std::vector<std::uint64_t> ordenadas(quantos);
  for (std::size_t byte = 0; byte < sizeof(LONG); ++byte) {
    std::array<std::uint32_t, 256>& proximo = contagens[byte];
    if (std::find(proximo.begin(), proximo.end(), quantos) != proximo.end())
      continue;  // all of one value: nothing moves
    std::exclusive_scan(proximo.begin(), proximo.end(), proximo.begin(), std::uint32_t{0});
    for (const std::uint64_t chave : chaves)
      ordenadas[proximo[(chave >> (32 + 8 * byte)) & 0xFF]++] = chave;
    chaves.swap(ordenadas);
  }
  return chaves;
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
  doCliente_.reset();
  emOrdem_.clear();
  daSituacao_.reset();
  cheques_ = Le(sessao, std::nullopt);
  marca_.reset();  // a later read of the session may begin after a commit
  versao_ = versao;
}

// Counted by situation, then each rank put after its situation's earlier ones.
ChequesGuardados::PorSituacao ChequesGuardados::OrdensPorSituacao() const
{
  const auto quantos = static_cast<std::uint32_t>(cheques_.Quantos());
  const auto situacao = [this](std::uint32_t ordem) { return cheques_.Registro(Lugar(ordem)).situacao; };
  PorSituacao porSituacao;
  std::array<std::uint32_t, 257>& inicio = porSituacao.inicio;
  for (std::uint32_t ordem = 0; ordem < quantos; ++ordem)
    ++inicio[situacao(ordem) + 1];
  std::partial_sum(inicio.begin(), inicio.end(), inicio.begin());
  std::array<std::uint32_t, 257> proximo = inicio;
  porSituacao.ordens.resize(quantos);
  for (std::uint32_t ordem = 0; ordem < quantos; ++ordem)
    porSituacao.ordens[proximo[situacao(ordem)]++] = ordem;
  return porSituacao;
}

ChequesLidos ChequesGuardados::Le(const SessaoServidor& sessao, std::optional<LONG> cliente)
{
  return LeComMarca(marca_.get(), sessao, LEITORES, [&](std::size_t leitores) {
    return LeChequesDaEmpresa(sessao.Db(), sessao.Empresa(), cliente, leitores);
  });
}

void ChequesGuardados::AgrupaPorCliente()
{
  std::vector<std::uint64_t> chaves = ChavesPorCliente(cheques_);
  std::vector<std::size_t> ordens(chaves.size());
  emOrdem_.resize(chaves.size());
  for (std::size_t lugar = 0; lugar < chaves.size(); ++lugar) {
    ordens[lugar] = static_cast<std::uint32_t>(chaves[lugar]);
    emOrdem_[ordens[lugar]] = static_cast<std::uint32_t>(lugar);
  }
  cheques_ = cheques_.NaOrdem(ordens);
  doCliente_ = std::move(chaves);
}

std::pair<std::size_t, std::size_t> ChequesGuardados::DoCliente(LONG cliente)
{
  if (!doCliente_)
    AgrupaPorCliente();
  const std::uint64_t chave = ChaveDoCliente(cliente);
  const auto inicio = std::lower_bound(doCliente_->begin(), doCliente_->end(), chave);
  auto fim = inicio;  // a customer has a few: walked, not sought
  while (fim != doCliente_->end() && (*fim & ~std::uint64_t{0xFFFFFFFF}) == chave)
    ++fim;
  return {static_cast<std::size_t>(inicio - doCliente_->begin()), static_cast<std::size_t>(fim - doCliente_->begin())};
}

std::vector<std::uint32_t> ChequesGuardados::DasSituacoes(const REG_FILTRO_CHEQUES& filtro)
{
  if (!daSituacao_)
    daSituacao_ = OrdensPorSituacao();
  std::vector<std::uint32_t> ordens;
  const BYTE* const fim = std::find(filtro.situacoes, filtro.situacoes + sizeof filtro.situacoes, BYTE{0});
  for (const BYTE* situacao = filtro.situacoes; situacao != fim; ++situacao)
    if (std::find(filtro.situacoes, situacao, *situacao) == situacao)  // each situation once
      ordens.insert(ordens.end(), daSituacao_->ordens.begin() + daSituacao_->inicio[*situacao],
                    daSituacao_->ordens.begin() + daSituacao_->inicio[*situacao + 1]);
  std::sort(ordens.begin(), ordens.end());
  return ordens;
}

std::vector<tagREG_CHEQUE_3PS> ChequesGuardados::Busca(const SessaoServidor& sessao, const REG_FILTRO_CHEQUES& filtro)
{
  // With nothing kept, a read of the table follows: marked before the
  // session's read begins, it may be read on other connections too. While
  // nothing is kept a mark is taken at every call the session comes to with
  // no read, so a read it holds began after the mark kept, if any.
  if (!versao_ && sqlite3_txn_state(sessao.Db().Handle(), "main") == SQLITE_TXN_NONE)
    marca_ = MarcaDoArmazem::AntesDaLeitura(sessao);
  std::vector<tagREG_CHEQUE_3PS> achados;
  const auto entrega = [&](const ChequesLidos& lidos, std::size_t lugar) {
    const tagREG_CHEQUE_3PS& cheque = lidos.Registro(lugar);
    if (ChequeAtende(filtro, cheque))
      achados.push_back(RegistroDe<tagREG_CHEQUE_3PS>(BytesDoRegistro(&cheque, sizeof cheque), lidos.Textos(lugar)));
  };
  if (!RespondeGuardados(sessao, filtro.cliente)) {
    const ChequesLidos doCliente = Le(sessao, filtro.cliente);
    for (std::size_t lugar = 0; lugar < doCliente.Quantos(); ++lugar)
      entrega(doCliente, lugar);
  } else if (filtro.cliente == 0 && filtro.situacoes[0] != 0) {
    for (const std::uint32_t ordem : DasSituacoes(filtro))
      entrega(cheques_, Lugar(ordem));
  } else if (filtro.cliente == 0) {
    for (std::size_t ordem = 0; ordem < cheques_.Quantos(); ++ordem)
      entrega(cheques_, Lugar(ordem));
  } else {
    const auto [primeiro, fim] = DoCliente(filtro.cliente);
    for (std::size_t lugar = primeiro; lugar < fim; ++lugar)
      entrega(cheques_, lugar);
  }
  return achados;
}
