/*
 * Files categories over one store connection in a single write transaction, and throws when the
 * store refuses to open or to write.
 */
#include "servers/FixtureCategoria.h"

#include <exception>
#include <stdexcept>

FixtureCategoria::FixtureCategoria(const std::string& caminho, std::string empresa)
    : armazem_(caminho), categorias_(armazem_.Db(), std::move(empresa)),
      transacao_(armazem_.Db(), SqliteTransaction::Tipo::Escrita), excecoesAoCriar_(std::uncaught_exceptions())
{
  if (!armazem_.Aberto() || !transacao_.Started())
    throw std::runtime_error("fixture: the store refused to open");
}

FixtureCategoria::~FixtureCategoria()
{
  // An exception caught inside the scope brings the count back to its starting value, so the
  // writes accepted before it are still committed.
  if (transacao_.Started() && std::uncaught_exceptions() == excecoesAoCriar_)
    transacao_.Commit();
}

bool FixtureCategoria::Conclui() { return transacao_.Commit(); }

void FixtureCategoria::Categoria(WORD codigo, std::string_view nome)
{
  if (!categorias_.GravaCategoria(LISTA_CATEGORIAS, NovaCategoria(codigo, nome)))
    throw std::runtime_error("fixture: the store refused a category");
}
