/*
 * Takes a snapshot of the store's index header, with a session also its connection's handle and
 * running change count, and later takes a fresh one to compare. A header that cannot be had gives
 * an empty state, which never counts as unchanged.
 */
#include "servers/store/MarcaDoArmazem.h"

#include <utility>

// retida_ is declared before inicial_, so it is already built when Agora uses it here.
MarcaDoArmazem::MarcaDoArmazem() : inicial_(Agora(nullptr)) {}

MarcaDoArmazem::MarcaDoArmazem(const SessaoServidor& sessao) : inicial_(Agora(&sessao)) {}

std::unique_ptr<MarcaDoArmazem> MarcaDoArmazem::AntesDaLeitura(const SessaoServidor& sessao)
{
  if (sqlite3_txn_state(sessao.Db().Handle(), "main") != SQLITE_TXN_NONE)
    return nullptr;
  auto marca = std::make_unique<MarcaDoArmazem>(sessao);
  return marca->Marcada() ? std::move(marca) : nullptr;
}

bool MarcaDoArmazem::Inalterada() { return inicial_ && Agora(nullptr) == inicial_; }

bool MarcaDoArmazem::Inalterada(const SessaoServidor& sessao) { return inicial_ && Agora(&sessao) == inicial_; }

std::optional<MarcaDoArmazem::Estado> MarcaDoArmazem::Agora(const SessaoServidor* sessao)
{
  retida_.Retem();
  const std::optional<std::array<unsigned char, 48>> cabecalho = retida_.Cabecalho();
  retida_.Solta();
  if (!cabecalho)
    return std::nullopt;
  Estado estado{*cabecalho};
  if (sessao != nullptr) {
    estado.conexao = sessao->Db().Handle();
    estado.alteracoes = sqlite3_total_changes64(sessao->Db().Handle());
  }
  return estado;
}
