/*
 * Writes register and account-plan records over one store connection, inside a write transaction
 * that the constructor opens. Each method hands its record to a store object and turns a refusal
 * into an exception through ExigeFixture. The destructor commits unless a new exception is
 * unwinding the scope.
 */
#include "servers/FixtureCadastro.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <stdexcept>

#include "servers/ExigeGravacao.h"
#include "servers/TextoCampo.h"

namespace {

}  // namespace

_RegContaPS NovaConta(LONG numero, std::string_view classificacao, std::string_view nome, BYTE tipo)
{
  _RegContaPS conta{};
  conta.numero = numero;
  conta.numeroReferencia = numero;
  PoeTexto(conta.classificacao, classificacao);
  PoeTexto(conta.nome, nome);
  conta.tipo = tipo;
  // The zeroed record would otherwise leave zero bytes here, not the letter 'N'.
  std::fill(std::begin(conta.flags), std::end(conta.flags), 'N');
  return conta;
}

// Members are built in declaration order: the store first, since the others take its Db(), and
// empresa_ before cadastro_, which receives it.
FixtureCadastro::FixtureCadastro(const std::string& caminho, std::string empresa)
    : armazem_(caminho), empresa_(std::move(empresa)), cadastro_(armazem_.Db(), empresa_),
      transacao_(armazem_.Db(), SqliteTransaction::Tipo::Escrita), excecoesAoCriar_(std::uncaught_exceptions())
{
  ExigeFixture(armazem_.Aberto() && transacao_.Started(), "to open");
}

FixtureCadastro::~FixtureCadastro()
{
  // Counts are compared, not tested for zero: built at 0 and left by a throw, 1 differs from 0 and
  // nothing is committed; built during another unwinding, 1 equals 1 and the commit goes ahead.
  if (transacao_.Started() && std::uncaught_exceptions() == excecoesAoCriar_)
    transacao_.Commit();
}

bool FixtureCadastro::Conclui() { return transacao_.Commit(); }

void FixtureCadastro::Pessoa(LONG codigo, const PessoaCadastro& pessoa)
{
  ExigeFixture(cadastro_.GravaPessoa(codigo, pessoa), "a person of the register");
}

void FixtureCadastro::Conta(char plano, const _RegContaPS& conta)
{
  // The plan may differ from call to call, so its store object is made here; it shares Db(), which
  // keeps the write in the open transaction.
  ExigeFixture(ArmazemPlano(armazem_.Db(), empresa_, plano).GravaConta(conta), "an account");
}

void FixtureCadastro::Parametros(char plano, const REG_PARAMETROS_PLANO& parametros)
{
  ExigeFixture(ArmazemPlano(armazem_.Db(), empresa_, plano).GravaParametros(parametros), "the plan's parameters");
}

void FixtureCadastro::Relacionamento(std::string_view classificacao, WORD chave, int fator)
{
  ExigeFixture(ArmazemPlano(armazem_.Db(), empresa_).GravaRelacionamento(classificacao, chave, fator), "a relationship");
}

void FixtureCadastro::Percentuais(WORD tabela, const REG_CFRT_PERCENTUAIS& percentuais)
{
  ExigeFixture(cadastro_.GravaPercentuais(tabela, percentuais), "a percentage table");
}

void FixtureCadastro::ItemLista(std::string_view chave, const REG_CFRT_ITEM_LISTA& item)
{
  ExigeFixture(cadastro_.AcrescentaItemLista(chave, item), "a list item");
}

void FixtureCadastro::Vendedor(WORD codigo, const REG_CFRT_VENDEDOR& vendedor)
{
  ExigeFixture(cadastro_.GravaVendedor(codigo, vendedor), "a salesman");
}
