/*
 * Builds master-data records from plain texts and files them by code in one write transaction. The
 * Novo* functions touch no store: they return a zeroed record with the given fields set, which the
 * caller may complete before passing it to the matching method. Those methods go through mestres_
 * and throw on a refusal; the destructor commits unless a new exception is unwinding the scope.
 */
#include "servers/FixtureMestres.h"

#include <exception>
#include <stdexcept>

#include "servers/ExigeGravacao.h"
#include "servers/TextoCampo.h"

namespace {

// Cut so that the field stays zero-terminated.
template <std::size_t N>
void PoeTextoTerminado(char (&campo)[N], std::string_view texto)
{
  // With N = 4, a text of 5 characters is cut to 3, which leaves the last byte for the zero; a
  // shorter or empty text passes whole.
  PoeTexto(campo, texto.substr(0, N - 1));
}

}  // namespace

REG_PORTADOR NovoPortador(std::string_view sigla, std::string_view nome)
{
  REG_PORTADOR portador{};
  PoeTextoTerminado(portador.sigla, sigla);
  PoeTextoTerminado(portador.nome, nome);
  return portador;
}

_REG_DOCUMENTOPS NovoTipoCobranca(std::string_view nome, std::string_view textoCurto)
{
  _REG_DOCUMENTOPS tipo{};
  PoeTextoTerminado(tipo.nome, nome);
  PoeTextoTerminado(tipo.textoCurto, textoCurto);
  return tipo;
}

tagREG_CADDOCPS NovoDocumento(std::string_view nome, std::string_view textoCurto)
{
  tagREG_CADDOCPS documento{};
  PoeTextoTerminado(documento.nome, nome);
  PoeTextoTerminado(documento.textoCurto, textoCurto);
  return documento;
}

REG_HISTORICO NovoHistorico(std::string_view modelo, std::string_view textoCurto)
{
  REG_HISTORICO historico{};
  PoeTextoTerminado(historico.modelo, modelo);
  PoeTextoTerminado(historico.textoCurto, textoCurto);
  return historico;
}

tagREG_VENCIMENTOPS NovoVencimento(std::string_view nome)
{
  tagREG_VENCIMENTOPS condicao{};
  PoeTextoTerminado(condicao.nome, nome);
  return condicao;
}

REG_CARTEIRA_COBRANCA NovaCarteira(std::string_view sigla, std::string_view nome, WORD contaBancaria)
{
  REG_CARTEIRA_COBRANCA carteira{};
  PoeTextoTerminado(carteira.sigla, sigla);
  PoeTextoTerminado(carteira.nome, nome);
  carteira.contaBancaria = contaBancaria;
  return carteira;
}

REG_VEICULO NovoVeiculo(std::string_view identificacao, std::string_view texto13, std::string_view texto25)
{
  REG_VEICULO veiculo{};
  PoeTextoTerminado(veiculo.identificacao, identificacao);
  PoeTextoTerminado(veiculo.texto13, texto13);
  PoeTextoTerminado(veiculo.texto25, texto25);
  return veiculo;
}

REG_USUARIO NovoUsuario(std::string_view nome, std::string_view email)
{
  REG_USUARIO usuario{};
  PoeTextoTerminado(usuario.nome, nome);
  PoeTextoTerminado(usuario.email, email);
  return usuario;
}

FILIAIS_ATIVAS NovasFiliaisAtivas(std::span<const WORD> filiais)
{
  FILIAIS_ATIVAS ativas{};
  for (const WORD filial : filiais) {
    // The branch code is itself the index, so a code equal to the table size is already one past
    // the end. WORD is unsigned, so no lower check is needed.
    if (filial >= QUANTIDADE_FILIAIS_ATIVAS)
      throw std::invalid_argument("fixture: a branch outside the table of enabled branches");
    // Branches 1 and 2 set ativa[1] and ativa[2]; a repeated code sets the same byte again, and an
    // empty list leaves every branch disabled.
    ativas.ativa[filial] = 1;
  }
  return ativas;
}

FixtureMestres::FixtureMestres(const std::string& caminho, std::string empresa)
    : armazem_(caminho), mestres_(armazem_.Db(), std::move(empresa)),
      transacao_(armazem_.Db(), SqliteTransaction::Tipo::Escrita), excecoesAoCriar_(std::uncaught_exceptions())
{
  // The order of the tests matters: the tables are created only once the store is open and the
  // transaction has started, so their creation belongs to the same transaction as the records.
  ExigeFixture(armazem_.Aberto() && transacao_.Started() && ArmazemMestres::CriaTabelas(armazem_.Db()), "to open");
}

FixtureMestres::~FixtureMestres()
{
  // excecoesAoCriar_ holds the number of exceptions in flight at construction. A higher number now
  // means that the scope is being left by a throw, and the commit is skipped.
  if (transacao_.Started() && std::uncaught_exceptions() == excecoesAoCriar_)
    transacao_.Commit();
}

bool FixtureMestres::Conclui() { return transacao_.Commit(); }

void FixtureMestres::Portador(WORD codigo, const REG_PORTADOR& portador)
{
  ExigeFixture(mestres_.Grava(codigo, portador), "a portador");
}

void FixtureMestres::TipoCobranca(WORD codigo, std::string_view tipo, const _REG_DOCUMENTOPS& registro)
{
  // Checked before the store is touched, because both kinds use the same record type and only this
  // text tells them apart.
  if (tipo != TIPO_COBRANCA && tipo != TIPO_PAGAMENTO)
    throw std::invalid_argument("fixture: a collection or payment type of another kind");
  ExigeFixture(mestres_.Grava(codigo, registro, tipo), "a collection or payment type");
}

void FixtureMestres::Documento(DWORD codigo, const tagREG_CADDOCPS& documento)
{
  // The key is a signed LONG: codes up to 2147483647 keep their value, and larger ones become
  // negative with the same bits.
  ExigeFixture(mestres_.Grava(static_cast<LONG>(codigo), documento), "a document type");
}

void FixtureMestres::Historico(LONG codigo, const REG_HISTORICO& historico)
{
  ExigeFixture(mestres_.Grava(codigo, historico), "a history");
}

void FixtureMestres::Vencimento(WORD codigo, const tagREG_VENCIMENTOPS& condicao)
{
  ExigeFixture(mestres_.Grava(codigo, condicao), "a due-date condition");
}

void FixtureMestres::Carteira(WORD codigo, const REG_CARTEIRA_COBRANCA& carteira)
{
  // The abbreviation is taken from the record, not from a separate argument, so the search text
  // agrees with the stored field even when the builder has cut it.
  ExigeFixture(mestres_.Grava(codigo, carteira, TextoDoCampo(carteira.sigla)), "a collection portfolio");
}

void FixtureMestres::Veiculo(WORD codigo, const REG_VEICULO& veiculo)
{
  ExigeFixture(mestres_.Grava(codigo, veiculo), "a vehicle");
}

void FixtureMestres::Usuario(WORD codigo, const REG_USUARIO& usuario, const FILIAIS_ATIVAS& filiais)
{
  // Two records go under the same user code; if the first is refused, the second is not tried.
  ExigeFixture(mestres_.Grava(codigo, usuario) && mestres_.Grava(codigo, filiais), "a user");
}

void FixtureMestres::Permissao(WORD usuario, std::string_view modulo, LONG item, LONG resposta)
{
  ExigeFixture(mestres_.GravaPermissao(usuario, modulo, item, resposta), "a permission");
}
