#include "servers/FixtureCadastro.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <stdexcept>

#include "servers/TextoCampo.h"

namespace {

void Exige(bool gravado, const char* oque)
{
  if (!gravado)
    throw std::runtime_error(std::string("fixture: the store refused ") + oque);
}

}  // namespace

_RegContaPS NovaConta(LONG numero, std::string_view classificacao, std::string_view nome, BYTE tipo)
{
  _RegContaPS conta{};
  conta.numero = numero;
  conta.numeroReferencia = numero;
  PoeTexto(conta.classificacao, classificacao);
  PoeTexto(conta.nome, nome);
  conta.tipo = tipo;
  std::fill(std::begin(conta.flags), std::end(conta.flags), 'N');
  return conta;
}

FixtureCadastro::FixtureCadastro(const std::string& caminho, std::string empresa)
    : armazem_(caminho), empresa_(std::move(empresa)), cadastro_(armazem_.Db(), empresa_),
      transacao_(armazem_.Db(), SqliteTransaction::Tipo::Escrita), excecoesAoCriar_(std::uncaught_exceptions())
{
  Exige(armazem_.Aberto() && transacao_.Started(), "to open");
}

FixtureCadastro::~FixtureCadastro()
{
  if (transacao_.Started() && std::uncaught_exceptions() == excecoesAoCriar_)
    transacao_.Commit();
}

bool FixtureCadastro::Conclui() { return transacao_.Commit(); }

void FixtureCadastro::Pessoa(LONG codigo, const PessoaCadastro& pessoa)
{
  Exige(cadastro_.GravaPessoa(codigo, pessoa), "a person of the register");
}

void FixtureCadastro::Conta(char plano, const _RegContaPS& conta)
{
  Exige(ArmazemPlano(armazem_.Db(), empresa_, plano).GravaConta(conta), "an account");
}

void FixtureCadastro::Parametros(char plano, const REG_PARAMETROS_PLANO& parametros)
{
  Exige(ArmazemPlano(armazem_.Db(), empresa_, plano).GravaParametros(parametros), "the plan's parameters");
}

void FixtureCadastro::Relacionamento(std::string_view classificacao, WORD chave, int fator)
{
  Exige(ArmazemPlano(armazem_.Db(), empresa_).GravaRelacionamento(classificacao, chave, fator), "a relationship");
}

void FixtureCadastro::Percentuais(WORD tabela, const REG_CFRT_PERCENTUAIS& percentuais)
{
  Exige(cadastro_.GravaPercentuais(tabela, percentuais), "a percentage table");
}

void FixtureCadastro::ItemLista(std::string_view chave, const REG_CFRT_ITEM_LISTA& item)
{
  Exige(cadastro_.AcrescentaItemLista(chave, item), "a list item");
}

void FixtureCadastro::Vendedor(WORD codigo, const REG_CFRT_VENDEDOR& vendedor)
{
  Exige(cadastro_.GravaVendedor(codigo, vendedor), "a salesman");
}
