// A list text in a string slot of a filter, freed with the case.
//
//   const ListaNoFiltro contas(u"120\n210\n");   // its slot goes into the filter
#pragma once

#include "com/Handles.h"
#include "com/OleAuto.h"

struct ListaNoFiltro {
  explicit ListaNoFiltro(const char16_t* texto) { slot.Guarda(SysAllocString(texto)); }
  ~ListaNoFiltro() { slot.Libera(); }
  ListaNoFiltro(const ListaNoFiltro&) = delete;
  ListaNoFiltro& operator=(const ListaNoFiltro&) = delete;
  BstrSlot slot{};
};
