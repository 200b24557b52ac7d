#include "servers/tesouraria/LeitorLancamentosEmOrdem.h"

#include <tuple>

#include "servers/store/ImagemRegistro.h"

namespace {

// Rows stepped over before a key is sought anew instead: fewer while the
// keys asked lie far apart (the last one had to be sought).
constexpr int PASSOS_ANTES_DE_BUSCAR = 16;
constexpr int PASSOS_ENTRE_DISTANTES = 1;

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
                  // A row value, so the key's index is entered at the key itself and
                  // not at the start of its month.
                  "SELECT mesano, numero, imagem FROM lancamento WHERE empresa = ?1"
                  " AND (mesano, numero) >= (?2, ?3) ORDER BY mesano, numero",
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
  const int limite = distantes_ ? PASSOS_ENTRE_DISTANTES : PASSOS_ANTES_DE_BUSCAR;
  distantes_ = false;
  for (int passos = 0; naLinha_ && Ordem(linha_) < Ordem(chave); ++passos) {
    if (passos == limite) {
      Busca(chave);
      distantes_ = true;
      break;
    }
    Avanca();
  }
  if (!naLinha_ || Ordem(linha_) != Ordem(chave))
    return std::nullopt;
  return RegistroDe<tagREG_TESOURARIAPS>(cursor_->Vista(2));
}
