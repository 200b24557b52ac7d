// The built-in layouts: one per report code of module "ZR", listing every
// field the report defines, in the report's order. Most captions are plain
// ("Campo 101"); the register listing "PZR" names its fields. No default
// layout totals a column (the reports write their own totals).
//
//   std::optional<Leiaute> leiaute = LeiautePadrao("MRE");
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "Leiaute.h"

// Nothing for a code without a built-in layout. The code in capitals.
std::optional<Leiaute> LeiautePadrao(std::string_view codigo);

// A code's built-in layout given as ranges of field numbers, for the tables
// of the groups of reports.
struct FaixaCampos {
  WORD primeiro;
  WORD ultimo;
};

struct LeiautePorFaixas {
  const char* codigo;
  const char* titulo;
  bool periodo;
  bool filtros;
  FaixaCampos faixas[28];  // ends at the first {0, 0}
};

// A table entry from a shared list of ranges (reports of one family choose
// the same fields).
template <std::size_t N>
constexpr LeiautePorFaixas DefineLeiaute(const char* codigo, const char* titulo, const FaixaCampos (&faixas)[N]) {
  static_assert(N < 28);
  LeiautePorFaixas definicao{codigo, titulo, true, true, {}};
  for (std::size_t i = 0; i < N; ++i) definicao.faixas[i] = faixas[i];
  return definicao;
}

// The tables of the groups (one file each); null-terminated by codigo.
const LeiautePorFaixas* LeiautesRecPag();
const LeiautePorFaixas* LeiautesTesouraria();

// The register listing "PZR", with its captions.
Leiaute LeiauteCadastroCFRT();
