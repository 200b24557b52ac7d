/*
 * Keeps accounts, plan parameters, relationships and alternative names in SQLite tables, with
 * every query bound to the object's company. Accounts and parameters are stored as whole record
 * images, and the account columns beside the image exist for searching and ordering. The object
 * holds a reference to the database, so the database must outlive it. Nothing is cached here: each
 * read runs its own query and sees what the last write left.
 */
#include "servers/plano/ArmazemPlano.h"

#include <cstdint>

#include "servers/store/Consulta.h"
#include "servers/store/ExisteTabela.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/store/LeituraArmazem.h"

std::optional<_RegContaPS> ArmazemPlano::LeConta(LONG numero) const
{
  Consulta consulta(db_, "SELECT imagem FROM conta WHERE empresa = ? AND plano = ? AND numero = ?", empresa_, plano_,
                    numero);
  return LeRegistro<_RegContaPS>(consulta);
}

std::vector<std::pair<LONG, _RegContaPS>> ArmazemPlano::LeContasDesde(LONG numero, std::size_t limite) const
{
  // The range starts at numero itself, whether or not that account exists; with accounts 3, 7 and
  // 9, asking from 4 with a limit of 2 gives 7 and 9.
  Consulta linhas(db_,
                  "SELECT numero, imagem FROM conta WHERE empresa = ? AND plano = ? AND numero >= ?"
                  " ORDER BY numero LIMIT ?",
                  empresa_, plano_, numero, static_cast<std::int64_t>(limite));
  std::vector<std::pair<LONG, _RegContaPS>> contas;
  contas.reserve(limite);
  // The number comes from its column and not from the image, so each pair carries the value the
  // query filtered and ordered by.
  while (linhas.Proxima())
    contas.emplace_back(static_cast<LONG>(linhas.Inteiro(0)), RegistroDe<_RegContaPS>(linhas.Vista(1)));
  return contas;
}

std::optional<_RegContaPS> ArmazemPlano::LeContaPorClassificacao(std::string_view classificacao) const
{
  // The query allows for several accounts with one classification; ordering by number makes the
  // lowest one win each time.
  Consulta consulta(db_,
                    "SELECT imagem FROM conta WHERE empresa = ? AND plano = ? AND classificacao = ?"
                    " ORDER BY numero LIMIT 1",
                    empresa_, plano_, classificacao);
  return LeRegistro<_RegContaPS>(consulta);
}

std::optional<_RegContaPS> ArmazemPlano::LeContaPorTexto(std::string_view texto) const
{
  Consulta consulta(db_,
                    "SELECT imagem FROM conta WHERE empresa = ? AND plano = ? AND chave = ? ORDER BY numero LIMIT 1",
                    empresa_, plano_, texto);
  std::optional<_RegContaPS> conta = LeRegistro<_RegContaPS>(consulta);
  // The key text takes precedence: if "10" is the key of account 7 and the classification of
  // account 3, account 7 is returned. The second query runs only when no key matches.
  return conta ? conta : LeContaPorClassificacao(texto);
}

std::optional<_RegContaPS> ArmazemPlano::LeContaDoCadastro(LONG codigoCadastro) const
{
  Consulta consulta(db_,
                    "SELECT imagem FROM conta WHERE empresa = ? AND plano = ? AND cadastro = ? ORDER BY numero LIMIT 1",
                    empresa_, plano_, codigoCadastro);
  return LeRegistro<_RegContaPS>(consulta);
}

std::vector<_RegContaPS> ArmazemPlano::LeContas() const
{
  Consulta consulta(db_, "SELECT imagem FROM conta WHERE empresa = ? AND plano = ? ORDER BY numero", empresa_,
                    plano_);
  return LeRegistros<_RegContaPS>(consulta);
}

LONG ArmazemPlano::ProximoNumero() const
{
  // MAX over no rows is NULL, which COALESCE turns into 0, so an empty plan starts at 1. Gaps are
  // not reused: accounts 1, 2 and 9 give 10. The number is not reserved, so it stays the next one
  // until an account is written under it.
  Consulta consulta(db_, "SELECT COALESCE(MAX(numero), 0) + 1 FROM conta WHERE empresa = ? AND plano = ?", empresa_,
                    plano_);
  return consulta.Proxima() ? static_cast<LONG>(consulta.Inteiro(0)) : 1;
}

REG_PARAMETROS_PLANO ArmazemPlano::LeParametros() const
{
  Consulta consulta(db_, "SELECT imagem FROM plano_parametros WHERE empresa = ? AND plano = ?", empresa_, plano_);
  return LeRegistro<REG_PARAMETROS_PLANO>(consulta).value_or(REG_PARAMETROS_PLANO{});
}

std::vector<Relacionamento> ArmazemPlano::LeRelacionamentos() const
{
  // No plan is bound, so both plans of a company share these rows, and without an ORDER BY callers
  // cannot count on their order.
  Consulta consulta(db_, "SELECT classificacao, chave, fator FROM relacionamento WHERE empresa = ?", empresa_);
  std::vector<Relacionamento> relacionamentos;
  while (consulta.Proxima())
    relacionamentos.push_back(Relacionamento{consulta.Blob(0), static_cast<WORD>(consulta.Inteiro(1)),
                                             static_cast<int>(consulta.Inteiro(2))});
  return relacionamentos;
}

std::string ArmazemPlano::LeNomeAlternativo(LONG numero) const
{
  // A store made before the table has no alternative names.
  if (!ExisteTabela(db_, "nome_alternativo"))
    return std::string();
  Consulta consulta(db_, "SELECT nome FROM nome_alternativo WHERE empresa = ? AND plano = ? AND numero = ?", empresa_,
                    plano_, numero);
  return consulta.Proxima() ? consulta.Blob(0) : std::string();
}

bool ArmazemPlano::GravaNomeAlternativo(LONG numero, std::string_view nome) const
{
  // The table is created on the first write, which is why the read has to check for it. The &&
  // keeps the insert from running when the creation fails. The primary key makes a second name for
  // the same account replace the first.
  return db_.Execute("CREATE TABLE IF NOT EXISTS nome_alternativo (empresa BLOB NOT NULL, plano INTEGER NOT NULL, "
                     "numero INTEGER NOT NULL, nome BLOB NOT NULL, PRIMARY KEY (empresa, plano, numero))") ==
             SQLITE_OK &&
         Consulta(db_, "INSERT OR REPLACE INTO nome_alternativo (empresa, plano, numero, nome) VALUES (?, ?, ?, ?)",
                  empresa_, plano_, numero, nome)
             .Executa();
}

bool ArmazemPlano::GravaConta(const _RegContaPS& conta) const
{
  // The search columns and the image are taken from the same record in one statement, which keeps
  // them in step. Changing one without the other would let a search by classification or key
  // return an account that no longer carries it. Temporaries made for the arguments live until
  // this statement ends, so Executa has to stay chained to it.
  return Consulta(db_,
                  "INSERT OR REPLACE INTO conta (empresa, plano, numero, classificacao, chave, cadastro, imagem)"
                  " VALUES (?, ?, ?, ?, ?, ?, ?)",
                  empresa_, plano_, conta.numero, TextoDoCampo(conta.classificacao), TextoDoCampo(conta.chave),
                  conta.codigoCadastro, ImagemDe(conta).imagem)
      .Executa();
}

bool ArmazemPlano::GravaParametros(const REG_PARAMETROS_PLANO& parametros) const
{
  return Consulta(db_, "INSERT OR REPLACE INTO plano_parametros (empresa, plano, imagem) VALUES (?, ?, ?)", empresa_,
                  plano_, ImagemDe(parametros).imagem)
      .Executa();
}

bool ArmazemPlano::GravaRelacionamento(std::string_view classificacao, WORD chave, int fator) const
{
  return Consulta(db_,
                  "INSERT OR REPLACE INTO relacionamento (empresa, classificacao, chave, fator) VALUES (?, ?, ?, ?)",
                  empresa_, classificacao, chave, fator)
      .Executa();
}
