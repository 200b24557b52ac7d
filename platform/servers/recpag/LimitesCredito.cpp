/*
 * Holds two sorted lists read once from the database, one from account code to the person it names
 * and one from person to credit limit, so that many lookups cost no further reads. Le fills both
 * in whatever order the rows come and then sorts them. Limite goes through the first list to the
 * second by binary search, which is right only while both stay in ascending order of code.
 */
#include "servers/recpag/LimitesCredito.h"

#include <algorithm>

#include "servers/cadastro/ArmazemCadastroCFRT.h"
#include "servers/interfaces/RegistrosCadastro.h"
#include "servers/interfaces/RegistrosPlano.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"

namespace {

// The value of `codigo` among pairs in ascending order of their codes.
template <class Valor>
const Valor* Busca(const std::vector<std::pair<LONG, Valor>>& pares, LONG codigo)
{
  const auto achado = std::lower_bound(pares.begin(), pares.end(), codigo,
                                       [](const std::pair<LONG, Valor>& par, LONG chave) { return par.first < chave; });
  return achado != pares.end() && achado->first == codigo ? &achado->second : nullptr;
}

template <class Valor>
void PoeEmOrdem(std::vector<std::pair<LONG, Valor>>& pares)
{
  const auto menor = [](const auto& a, const auto& b) { return a.first < b.first; };
  // Rows already in order cost a single pass here and no sort.
  if (!std::is_sorted(pares.begin(), pares.end(), menor))
    std::sort(pares.begin(), pares.end(), menor);
}

}  // namespace

LimitesCredito LimitesCredito::Le(const SqliteDb& db, const std::string& empresa)
{
  // Both tables in the file's order (through their keys' indexes each row
  // would be sought apart), put in order here.
  LimitesCredito limites;
  Consulta contas(db, "SELECT numero, imagem FROM conta WHERE +empresa = ? AND +plano = ?", empresa,
                  static_cast<int>(PLANO_CONTABIL));
  while (contas.Proxima()) {
    const LONG pessoa = RegistroSemTextos<_RegContaPS>(contas.Vista(1)).codigoCadastro;
    // Accounts naming no person are left out, so Limite falls back to the code itself for them.
    if (pessoa != 0)
      limites.pessoas_.emplace_back(static_cast<LONG>(contas.Inteiro(0)), pessoa);
  }
  Consulta pessoas(db, "SELECT codigo, principal FROM cfrt WHERE +empresa = ?", empresa);
  while (pessoas.Proxima()) {
    const LONGLONG limite = LimiteCredito(RegistroSemTextos<REG_CFRT_PRINCIPAL>(pessoas.Vista(1))).int64;
    if (limite != 0)
      limites.limites_.emplace_back(static_cast<LONG>(pessoas.Inteiro(0)), limite);
  }
  PoeEmOrdem(limites.pessoas_);
  PoeEmOrdem(limites.limites_);
  return limites;
}

LONGLONG LimitesCredito::Limite(LONG codigo) const
{
  const LONG* const daConta = Busca(pessoas_, codigo);
  // If account 500 names person 12, the limit is that of 12, and 0 when 12 has none; person 500 is
  // not tried then.
  const LONGLONG* const limite = Busca(limites_, daConta != nullptr ? *daConta : codigo);
  return limite != nullptr ? *limite : 0;
}
