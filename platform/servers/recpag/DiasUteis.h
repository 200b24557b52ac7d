// The day a due date may be paid without delay: the due date itself, or the
// next working day when it falls on a Saturday, a Sunday or a holiday of
// the branch's calendar (a branch's calendar code below 1 counts as 1). The
// calendars are read from the store once per object.
//
//   DiasUteis dias(db, "DEMO");
//   WORD prazo = dias.Prazo(titulo.filial, titulo.vencimento);  // Monday for a Saturday
#pragma once

#include <map>
#include <set>
#include <string>

#include "win32/SqliteDb.h"
#include "win32/WinTypes.h"

// Whether a compact date falls on a Saturday or a Sunday.
bool FimDeSemana(WORD data);

class DiasUteis {
 public:
  DiasUteis(const SqliteDb& db, std::string empresa) : db_(db), empresa_(std::move(empresa)) {}

  // 0 stays 0.
  WORD Prazo(WORD filial, WORD vencimento);

 private:
  const std::set<WORD>& Feriados(WORD filial);

  const SqliteDb& db_;
  const std::string empresa_;
  std::map<WORD, LONG> calendarioDaFilial_;
  std::map<LONG, std::set<WORD>> feriados_;
};
