// Typed building of holiday calendars and branch records in a store, as
// Fixture does for the other records: all writes of one object form one
// transaction, committed by Conclui or at the end of the scope; a refused
// write throws, and a scope left by an exception commits nothing.
//
//   {
//     FixtureFeriados fixture(caminho, "EMPRESA");
//     fixture.Calendario(1, "Nacional");
//     fixture.Feriado(1, DataCompacta(21, 4, 2026), 1, "Tiradentes");
//     fixture.Filial(2, "Filial Santos", 1);
//   }   // committed: the servers see it now
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "servers/Armazem.h"
#include "servers/ArmazemFeriados.h"
#include "servers/ArmazemFilial.h"

class FixtureFeriados {
 public:
  FixtureFeriados(const std::string& caminho, std::string empresa);
  ~FixtureFeriados();
  FixtureFeriados(const FixtureFeriados&) = delete;
  FixtureFeriados& operator=(const FixtureFeriados&) = delete;

  void Calendario(LONG codigo, std::string_view nome);
  // A day of the calendar: kind 0 is a working day, 1 to 5 kinds of
  // holiday; `marcado` sets bit 4. Answers the day's number.
  LONG Feriado(LONG calendario, WORD data, int tipo, std::string_view descricao, bool marcado = false);
  // A branch record with its code, name and calendar byte.
  void Filial(WORD codigo, std::string_view nome, signed char calendario);
  // The calendar byte of a branch already stored.
  void CalendarioDaFilial(WORD codigo, signed char calendario);
  // The codes of the stored branches, in order.
  std::vector<WORD> Filiais() const;

  // Commits; false when the store refused it.
  bool Conclui();

 private:
  Armazem armazem_;
  ArmazemFeriados feriados_;
  ArmazemFilial filiais_;
  SqliteTransaction transacao_;
  const int excecoesAoCriar_;
};
