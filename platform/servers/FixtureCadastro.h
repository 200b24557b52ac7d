// Typed building of the register and the plans of accounts in a store (a
// test's small one): persons with every record, accounts of either plan,
// the plan's parameters, account relationships, percentage tables,
// one-character lists and salesmen. All writes of one fixture form one
// transaction, committed by Conclui or at the end of the scope; a refused
// write throws, and a scope left by an exception commits nothing.
//
//   {
//     FixtureCadastro fixture(caminho, "EMPRESA");
//     fixture.Conta(PLANO_CONTABIL, NovaConta(12, "1.1.01", "Caixa", CONTA_ANALITICA));
//     fixture.Pessoa(15, pessoa);
//     fixture.Relacionamento("1.1.01", 1, 2);
//   }   // committed: the servers see it now
#pragma once

#include <string>
#include <string_view>

#include "servers/Armazem.h"
#include "servers/ArmazemCadastroCFRT.h"
#include "servers/ArmazemPlano.h"

// An account with its number (also at offset 4), classification, name and
// type set, every flag 'N'; every other field zero.
_RegContaPS NovaConta(LONG numero, std::string_view classificacao, std::string_view nome, BYTE tipo);

class FixtureCadastro {
 public:
  FixtureCadastro(const std::string& caminho, std::string empresa);
  ~FixtureCadastro();
  FixtureCadastro(const FixtureCadastro&) = delete;
  FixtureCadastro& operator=(const FixtureCadastro&) = delete;

  void Pessoa(LONG codigo, const PessoaCadastro& pessoa);
  void Conta(char plano, const _RegContaPS& conta);
  void Parametros(char plano, const REG_PARAMETROS_PLANO& parametros);
  void Relacionamento(std::string_view classificacao, WORD chave, int fator);
  void Percentuais(WORD tabela, const REG_CFRT_PERCENTUAIS& percentuais);
  void ItemLista(std::string_view chave, const REG_CFRT_ITEM_LISTA& item);
  void Vendedor(WORD codigo, const REG_CFRT_VENDEDOR& vendedor);

  // Commits; false when the store refused it.
  bool Conclui();

 private:
  Armazem armazem_;
  const std::string empresa_;
  ArmazemCadastroCFRT cadastro_;
  SqliteTransaction transacao_;
  const int excecoesAoCriar_;
};
