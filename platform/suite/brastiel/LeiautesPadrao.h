// The built-in layouts: one per report code of module "ZR", listing every
// field the report defines, in the report's order. Codes of reports not
// built yet have plain captions ("Campo 101"); the others name their fields
// and total the money columns that add up where the report writes no totals
// of its own.
//
//   std::optional<Leiaute> leiaute = LeiautePadrao("MRE");
#pragma once

#include <cstddef>
#include <optional>
#include <span>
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

// One field of a built-in layout with its caption.
struct CampoPadrao {
  WORD campo;
  const char* titulo;
  WORD largura;
  char alinhamento;  // 'E' left, 'C' centre, 'D' right
  bool totaliza = false;
};

// The layout of a table of captioned fields.
Leiaute MontaLeiaute(const char* titulo, std::span<const CampoPadrao> campos, bool periodo = true,
                     bool filtros = false);

// The tables of the groups (one file each); null-terminated by codigo.
const LeiautePorFaixas* LeiautesRecPag();
const LeiautePorFaixas* LeiautesTesouraria();

// The register listing "PZR", with its captions.
Leiaute LeiauteCadastroCFRT();
// The general position: vertical "PRE", "PPA", "PRG" and horizontal "PHR",
// "PHP"; nothing for another code.
std::optional<Leiaute> LeiautePosicaoGeral(std::string_view codigo);
// The customer ranking "RCL" and the statement of settled invoices "DDQ".
Leiaute LeiauteRankingClientes();
Leiaute LeiauteDeclaracaoQuitacao();
// The substitutions "SBT", compensations "CPS" and customer credits "CCD";
// nothing for another code.
std::optional<Leiaute> LeiauteSubstituicoes(std::string_view codigo);
// The settlements "BRE", "BPA" and the advances "ADD", "ADS"; nothing for
// another code.
std::optional<Leiaute> LeiauteBaixasAdiantamentos(std::string_view codigo);
// The representatives' commissions "COM" and the commissions by invoice
// and settlement "RCO"; nothing for another code.
std::optional<Leiaute> LeiauteComissoes(std::string_view codigo);
// The travel advances "MAV" and travel expenses "PCV"; nothing for another
// code.
std::optional<Leiaute> LeiauteViagens(std::string_view codigo);
// The bank balances "SCB" and the balances and limits "RMB"; nothing for
// another code.
std::optional<Leiaute> LeiauteBancos(std::string_view codigo);
// The auxiliary journal "DAS", "DAD" and "DAC"; nothing for another code.
std::optional<Leiaute> LeiauteDiario(std::string_view codigo);
// The movement report "MRE" and "MPA", with its captions and totals;
// nothing for another code.
std::optional<Leiaute> LeiauteMovimento(std::string_view codigo);
// A movement layout's captions made unique: one given to several fields
// gets the field's group, "Código (Título)" and "Código (Cliente)". Other
// codes are left as they are.
void QualificaTitulosRepetidos(std::string_view codigo, Leiaute& leiaute);
