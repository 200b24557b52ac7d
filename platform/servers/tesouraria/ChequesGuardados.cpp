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
  cheques_ = Le(sessao, std::nullopt);
  marca_.reset();  // a later read of the session may begin after a commit
  const auto quantos = static_cast<std::uint32_t>(cheques_.Quantos());

  doCliente_.resize(quantos);
  for (std::uint32_t lugar = 0; lugar < quantos; ++lugar)
    doCliente_[lugar] = ChaveDoCliente(cheques_.Registro(lugar).cliente) | lugar;
  std::sort(doCliente_.begin(), doCliente_.end());

  // Counted by situation, then each place put after its situation's earlier ones.
  std::array<std::uint32_t, 257> proximo{};
  for (std::uint32_t lugar = 0; lugar < quantos; ++lugar)
    ++proximo[cheques_.Registro(lugar).situacao + 1];
  std::partial_sum(proximo.begin(), proximo.end(), proximo.begin());
  inicioSituacao_ = proximo;
  daSituacao_.resize(quantos);
  for (std::uint32_t lugar = 0; lugar < quantos; ++lugar)
    daSituacao_[proximo[cheques_.Registro(lugar).situacao]++] = lugar;
  versao_ = versao;
}

ChequesLidos ChequesGuardados::Le(const SessaoServidor& sessao, std::optional<LONG> cliente)
{
  return LeComMarca(marca_.get(), sessao, LEITORES, [&](std::size_t leitores) {
    return LeChequesDaEmpresa(sessao.Db(), sessao.Empresa(), cliente, leitores);
  });
}

std::vector<std::uint32_t> ChequesGuardados::DasSituacoes(const REG_FILTRO_CHEQUES& filtro) const
{
  std::vector<std::uint32_t> lugares;
  const BYTE* const fim = std::find(filtro.situacoes, filtro.situacoes + sizeof filtro.situacoes, BYTE{0});
  for (const BYTE* situacao = filtro.situacoes; situacao != fim; ++situacao)
    if (std::find(filtro.situacoes, situacao, *situacao) == situacao)  // each situation once
      lugares.insert(lugares.end(), daSituacao_.begin() + inicioSituacao_[*situacao],
                     daSituacao_.begin() + inicioSituacao_[*situacao + 1]);
  std::sort(lugares.begin(), lugares.end());
  return lugares;
}

std::vector<tagREG_CHEQUE_3PS> ChequesGuardados::Busca(const SessaoServidor& sessao, const REG_FILTRO_CHEQUES& filtro)
{
  // With nothing kept, a read of the table follows: marked before the
  // session's read begins, it may be read on other connections too. A read
  // the session already holds began after the mark kept.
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
    for (const std::uint32_t lugar : DasSituacoes(filtro))
      entrega(cheques_, lugar);
  } else if (filtro.cliente == 0) {
    for (std::size_t lugar = 0; lugar < cheques_.Quantos(); ++lugar)
      entrega(cheques_, lugar);
  } else {
    const std::uint64_t chave = ChaveDoCliente(filtro.cliente);
    for (auto it = std::lower_bound(doCliente_.begin(), doCliente_.end(), chave);
         it != doCliente_.end() && (*it & ~std::uint64_t{0xFFFFFFFF}) == chave; ++it)
      entrega(cheques_, static_cast<std::uint32_t>(*it));
  }
  return achados;
}
