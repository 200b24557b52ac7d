/*
 * Keeps a bank account as one row per company and number, with the record's image in one blob and
 * its branches in another as raw WORDs. Reading and writing both pass the record through
 * SemFiliais, so the branch count and slot are zero in the store and in what LeConta returns. The
 * branches travel only in the separate list.
 */
#include "servers/contasbancarias/ArmazemContasBancarias.h"

#include <cstring>
#include <string_view>

#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"

namespace {

// The record without its branch fields, as stored.
_REG_BANCO_ps SemFiliais(_REG_BANCO_ps registro)
{
  // The parameter is a copy, so the caller's record keeps its branches.
  registro.quantidadeFiliais = 0;
  std::memset(static_cast<void*>(&registro.filiais), 0, sizeof registro.filiais);
  return registro;
}

}  // namespace

std::optional<ContaBancariaGuardada> ArmazemContasBancarias::LeConta(WORD numero) const
{
  Consulta consulta(db_, "SELECT imagem, filiais FROM conta_bancaria WHERE empresa = ? AND numero = ?", empresa_,
                    numero);
  if (!consulta.Proxima())
    return std::nullopt;
  ContaBancariaGuardada conta;
  conta.registro = SemFiliais(RegistroDe<_REG_BANCO_ps>(consulta.Blob(0)));
  const std::string filiais = consulta.Blob(1);
  // The division drops an incomplete trailing WORD: a blob of 5 bytes gives 2 branches.
  conta.filiais.resize(filiais.size() / sizeof(WORD));
  if (!conta.filiais.empty())
    std::memcpy(conta.filiais.data(), filiais.data(), conta.filiais.size() * sizeof(WORD));
  return conta;
}

bool ArmazemContasBancarias::GravaConta(WORD numero, const _REG_BANCO_ps& registro, std::span<const WORD> filiais) const
{
  // A view of the caller's memory, not a copy; the statement runs before this function returns.
  const std::string_view bytesFiliais(reinterpret_cast<const char*>(filiais.data()), filiais.size_bytes());
  return Consulta(db_,
                  "INSERT OR REPLACE INTO conta_bancaria (empresa, numero, imagem, filiais) VALUES (?, ?, ?, ?)",
                  empresa_, numero, ImagemDe(SemFiliais(registro)).imagem, bytesFiliais)
      .Executa();
}
