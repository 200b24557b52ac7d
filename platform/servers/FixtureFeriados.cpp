/*
 * Writes calendars, their days and branches through two store objects that share one connection,
 * so a single write transaction covers both. The methods that add a record fill a zeroed one, hand
 * it over and throw when it is refused. The destructor commits unless a new exception is unwinding
 * the scope.
 */
#include "servers/FixtureFeriados.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "servers/ExigeGravacao.h"

namespace {

// Copies the text into a fixed field, cut so that it stays zero-terminated.
template <std::size_t N>
void CopiaCampo(char (&campo)[N], std::string_view texto)
{
  // No terminator is written here: it comes from the record, which callers must zero first. With N
  // = 4, "Nacional" copies the 3 bytes "Nac" and the last byte stays zero.
  std::memcpy(campo, texto.data(), std::min(texto.size(), N - 1));
}

}  // namespace

FixtureFeriados::FixtureFeriados(const std::string& caminho, std::string empresa)
    : armazem_(caminho), feriados_(armazem_.Db(), empresa), filiais_(armazem_.Db(), empresa),
      transacao_(armazem_.Db(), SqliteTransaction::Tipo::Escrita), excecoesAoCriar_(std::uncaught_exceptions())
{
  ExigeFixture(armazem_.Aberto() && transacao_.Started(), "to open");
}

FixtureFeriados::~FixtureFeriados()
{
  if (transacao_.Started() && std::uncaught_exceptions() == excecoesAoCriar_)
    transacao_.Commit();
}

bool FixtureFeriados::Conclui() { return transacao_.Commit(); }

void FixtureFeriados::Calendario(LONG codigo, std::string_view nome)
{
  REG_CALENDARIO calendario{};
  calendario.codigo = codigo;
  CopiaCampo(calendario.nome, nome);
  ExigeFixture(feriados_.GravaCalendario(calendario), "a calendar");
}

LONG FixtureFeriados::Feriado(LONG calendario, WORD data, int tipo, std::string_view descricao, bool marcado)
{
  REG_DIA_FERIADO dia{};
  dia.data = data;
  // The kind's bits and the mark share one word; the cast narrows the int that the OR yields.
  dia.indicadores = static_cast<WORD>(BitsDoTipo(tipo) | (marcado ? INDICADOR_MARCADO : 0));
  CopiaCampo(dia.descricao, descricao);
  const std::optional<LONG> numero = feriados_.GravaDia(calendario, dia);
  ExigeFixture(numero.has_value(), "a holiday");
  // A refused write has already thrown above, so the optional holds a number here.
  return *numero;
}

void FixtureFeriados::Filial(WORD codigo, std::string_view nome, signed char calendario)
{
  REG_FILIAL filial{};
  filial.codigo = codigo;
  CopiaCampo(filial.nome, nome);
  filial.calendario = calendario;
  ExigeFixture(filiais_.GravaFilial(filial), "a branch");
}

void FixtureFeriados::CalendarioDaFilial(WORD codigo, signed char calendario)
{
  ExigeFixture(filiais_.DefineCalendario(codigo, calendario), "a branch calendar");
}

// Reads over the connection that holds the transaction, so branches written by this fixture appear
// before the commit.
std::vector<WORD> FixtureFeriados::Filiais() const { return filiais_.Codigos(); }
