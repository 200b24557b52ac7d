// Typed building of the master-data records in a store (a test's small one,
// the demo company): portadores, collection and payment types, document
// types, histories, due-date conditions, collection portfolios, vehicles,
// users with their enabled branches, and permissions. Each record is given
// by its code and its record (the Novo* builders fill the fields callers
// read); the fixture files it as the servers expect. All writes of one
// fixture form one transaction, committed by Conclui or at the end of the
// scope; a refused write throws, and a scope left by an exception commits
// nothing.
//
//   {
//     FixtureMestres fixture(caminho, "EMPRESA");
//     fixture.Portador(341, NovoPortador("341", "Banco Itaúna"));
//     fixture.TipoCobranca(2, TIPO_COBRANCA, NovoTipoCobranca("Boleto", "BOL"));
//     const WORD filiais[] = {1, 2};
//     fixture.Usuario(1, NovoUsuario("Administrador", "adm@empresa.com.br"), NovasFiliaisAtivas(filiais));
//   }   // committed: the servers see it now
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "servers/Armazem.h"
#include "servers/ArmazemMestres.h"

REG_PORTADOR NovoPortador(std::string_view sigla, std::string_view nome);
_REG_DOCUMENTOPS NovoTipoCobranca(std::string_view nome, std::string_view textoCurto);
tagREG_CADDOCPS NovoDocumento(std::string_view nome, std::string_view textoCurto);
REG_HISTORICO NovoHistorico(std::string_view modelo, std::string_view textoCurto);
tagREG_VENCIMENTOPS NovoVencimento(std::string_view nome);
REG_CARTEIRA_COBRANCA NovaCarteira(std::string_view sigla, std::string_view nome, WORD contaBancaria);
REG_VEICULO NovoVeiculo(std::string_view identificacao, std::string_view texto13, std::string_view texto25);
REG_USUARIO NovoUsuario(std::string_view nome, std::string_view email);
// The flag of each branch set to 1, every other byte zero. A branch outside
// the table throws std::invalid_argument.
FILIAIS_ATIVAS NovasFiliaisAtivas(std::span<const WORD> filiais);

class FixtureMestres {
 public:
  FixtureMestres(const std::string& caminho, std::string empresa);
  ~FixtureMestres();
  FixtureMestres(const FixtureMestres&) = delete;
  FixtureMestres& operator=(const FixtureMestres&) = delete;

  void Portador(WORD codigo, const REG_PORTADOR& portador);
  // `tipo`: TIPO_COBRANCA or TIPO_PAGAMENTO.
  void TipoCobranca(WORD codigo, std::string_view tipo, const _REG_DOCUMENTOPS& registro);
  void Documento(DWORD codigo, const tagREG_CADDOCPS& documento);
  void Historico(LONG codigo, const REG_HISTORICO& historico);
  void Vencimento(WORD codigo, const tagREG_VENCIMENTOPS& condicao);
  // Found by the abbreviation in the record.
  void Carteira(WORD codigo, const REG_CARTEIRA_COBRANCA& carteira);
  void Veiculo(WORD codigo, const REG_VEICULO& veiculo);
  void Usuario(WORD codigo, const REG_USUARIO& usuario, const FILIAIS_ATIVAS& filiais);
  void Permissao(WORD usuario, std::string_view modulo, LONG item, LONG resposta);

  // Commits; false when the store refused it.
  bool Conclui();

 private:
  Armazem armazem_;
  ArmazemMestres mestres_;
  SqliteTransaction transacao_;
  const int excecoesAoCriar_;
};
