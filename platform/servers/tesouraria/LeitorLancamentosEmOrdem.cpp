#include "servers/tesouraria/LeitorLancamentosEmOrdem.h"

#include <tuple>

#include "servers/store/ImagemRegistro.h"

namespace {

// Rows stepped over before a key is sought anew instead.
constexpr int PASSOS_ANTES_DE_BUSCAR = 16;

auto Ordem(REG_PONTEIRO_PS chave) { return std::make_tuple(WORD{chave.mesAno}, LONG{chave.numero}); }

}  // namespace

LeitorLancamentosEmOrdem::LeitorLancamentosEmOrdem(const SqliteDb& db, std::string empresa)
    : db_(db), empresa_(std::move(empresa))
{
}

void LeitorLancamentosEmOrdem::Busca(REG_PONTEIRO_PS chave)
{
  cursor_.reset();  // its statement goes back before the next is taken
  // Copies: emplace forwards references, and these are fields of a packed record.
  const WORD mesAno = chave.mesAno;
  const LONG numero = chave.numero;
  cursor_.emplace(db_,
                  "SELECT mesano, numero, imagem FROM lancamento WHERE empresa = ?1"
                  " AND (mesano > ?2 OR (mesano = ?2 AND numero >= ?3)) ORDER BY mesano, numero",
                  empresa_, mesAno, numero);
  Avanca();
}

bool LeitorLancamentosEmOrdem::Avanca()
{
  naLinha_ = cursor_->Proxima();
  if (naLinha_)
    linha_ = REG_PONTEIRO_PS{static_cast<WORD>(cursor_->Inteiro(0)), static_cast<LONG>(cursor_->Inteiro(1))};
  return naLinha_;
}

std::optional<tagREG_TESOURARIAPS> LeitorLancamentosEmOrdem::operator()(REG_PONTEIRO_PS chave)
{
  if (ultima_ && Ordem(chave) < Ordem(*ultima_))
    return ArmazemTesouraria(db_, empresa_).LeLancamento(chave);
  ultima_ = chave;
  if (!cursor_)
    Busca(chave);
  for (int passos = 0; naLinha_ && Ordem(linha_) < Ordem(chave); ++passos) {
    if (passos == PASSOS_ANTES_DE_BUSCAR) {
      Busca(chave);
      break;
    }
    Avanca();
  }
  if (!naLinha_ || Ordem(linha_) != Ordem(chave))
    return std::nullopt;
  return RegistroDe<tagREG_TESOURARIAPS>(cursor_->Vista(2));
}
