/*
 * Picks from the store the rows a bench opens its dialog with, and turns an account number into
 * the key a user types. Each call opens the store for itself and keeps nothing afterwards.
 */
#include "EscolhasArmazem.h"

#include <cstring>
#include <optional>
#include <stdexcept>

#include "servers/plano/ArmazemPlano.h"
#include "servers/store/Armazem.h"
#include "servers/store/Consulta.h"

namespace {

// The company binds to ?1 and the extra values follow from ?2. A query without rows throws, so
// callers may index the result up to colunas - 1.
template <class... Valores>
std::vector<LONG> PrimeiraLinha(const ContextoBench& contexto, const char* sql, int colunas, Valores... valores)
{
  const Armazem armazem(contexto.dados);
  if (!armazem.Aberto()) throw std::runtime_error("o armazém não abriu: " + contexto.dados);
  Consulta consulta(armazem.Db(), sql, contexto.empresa, valores...);
  if (!consulta.Proxima()) throw std::runtime_error(std::string("nada escolhido por: ") + sql);
  std::vector<LONG> linha;
  for (int coluna = 0; coluna < colunas; ++coluna) linha.push_back(static_cast<LONG>(consulta.Inteiro(coluna)));
  return linha;
}

}  // namespace

std::vector<LONG> LinhaDoArmazem(const ContextoBench& contexto, const char* sql, int colunas)
{
  return PrimeiraLinha(contexto, sql, colunas);
}

std::vector<LONG> LinhaDoArmazem(const ContextoBench& contexto, const char* sql, int colunas, LONG valor)
{
  return PrimeiraLinha(contexto, sql, colunas, valor);
}

std::string ChaveDaConta(const ContextoBench& contexto, LONG conta)
{
  const Armazem armazem(contexto.dados);
  const std::optional<_RegContaPS> lida = ArmazemPlano(armazem.Db(), contexto.empresa).LeConta(conta);
  if (!lida) throw std::runtime_error("conta sem registro no plano: " + std::to_string(conta));
  // The length is bounded by the array, so a key that fills it without a terminator is still read
  // correctly.
  return std::string(lida->chave, strnlen(lida->chave, sizeof lida->chave));
}
