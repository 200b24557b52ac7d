// The demo company's holiday calendars: the national one (code 1, also the
// calendar of branch key 0), the state's (2) and the capital's (3), each
// with the holidays of every year from `primeiroAno` to 2026, the movable
// ones (Carnaval, Good Friday, Corpus Christi) included, and the calendar
// of each stored branch (the head office the capital's, the others the
// state's). `CalendarioDemo` answers from the same holidays, so the
// generator keeps the company's business on working days.
//
//   GeraDemo(caminho, TamanhoDemo::Demo);      // calls it with the demo's first year
//   GeraFeriadosDemo(caminho, EMPRESA_DEMO, 2023);
//   CalendarioDemo calendario(2023);
//   WORD emissao = calendario.ProximoDiaUtil(filial, DataCompacta(4, 4, 2026));  // Monday 6 April
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "win32/WinTypes.h"

// The calendar code of a branch of the demo.
LONG CalendarioDaFilialDemo(WORD filial);

class CalendarioDemo {
 public:
  explicit CalendarioDemo(WORD primeiroAno);

  // Neither a Saturday, a Sunday nor a holiday of the branch's calendar.
  bool DiaUtil(WORD filial, WORD data) const;
  // The date itself when a working day of the branch, else the next one.
  WORD ProximoDiaUtil(WORD filial, WORD data) const;

 private:
  std::array<std::vector<bool>, 3> feriados_;  // by calendar code - 1, indexed by compact date
};

// Writes in one transaction; throws std::runtime_error, with nothing
// written, when the store refuses it.
void GeraFeriadosDemo(const std::string& caminho, std::string_view empresa, WORD primeiroAno);
