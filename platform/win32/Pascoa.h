// Easter Sunday of a Gregorian year, by the computus the suite's calendars
// use; the movable holidays (Carnaval, Good Friday, Corpus Christi) are
// counted from it.
//
//   const DiaDePascoa pascoa = DomingoDePascoa(2026);   // {4, 5}: 5 April
#pragma once

struct DiaDePascoa {
  int mes;
  int dia;
};

DiaDePascoa DomingoDePascoa(int ano);
