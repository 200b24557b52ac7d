// The records of the holiday server (IQVFeriados): the day entry of a
// calendar (also kept in memory by the calendar's readers) and the entry of
// the list of calendars. 2-byte packing, the original sizes and offsets.
//
//   REG_DIA_FERIADO dia{};
//   dia.data = data;                                   // compact date
//   dia.indicadores = TipoDoDia(1);                    // kind 1: a holiday
//   const bool feriado = (dia.indicadores & MASCARA_TIPO_DIA) != 0;
#pragma once

#include <cstddef>
#include <type_traits>

#include "win32/WinTypes.h"

#pragma pack(push, 2)

// One day of a calendar (36 bytes).
struct REG_DIA_FERIADO {
  WORD data;             // 0 compact date
  WORD indicadores;      // 2 bits 1-3: kind (0 = working day); bit 4: marked
  char descricao[28];    // 4 zero-terminated
  LONG identificador;    // 32 the entry's number on the server
};

// One calendar of the list (36 bytes).
struct REG_CALENDARIO {
  WORD reservado0;       // 0
  char nome[30];         // 2
  LONG codigo;           // 32
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<REG_DIA_FERIADO>);
static_assert(sizeof(REG_DIA_FERIADO) == 36);
static_assert(offsetof(REG_DIA_FERIADO, indicadores) == 2);
static_assert(offsetof(REG_DIA_FERIADO, descricao) == 4);
static_assert(offsetof(REG_DIA_FERIADO, identificador) == 32);
static_assert(sizeof(REG_CALENDARIO) == 36);
static_assert(offsetof(REG_CALENDARIO, nome) == 2);
static_assert(offsetof(REG_CALENDARIO, codigo) == 32);

// The kind occupies bits 1 to 3 of `indicadores`; bit 4 marks the day.
inline constexpr WORD MASCARA_TIPO_DIA = 0x000E;
inline constexpr WORD INDICADOR_MARCADO = 0x0010;
inline constexpr int TIPO_DIA_MAXIMO = 5;

// The kind of a day's flags: 0 (working day) to 7.
constexpr int TipoDoDia(WORD indicadores) { return (indicadores & MASCARA_TIPO_DIA) >> 1; }
// The flag bits of a kind; 1 to 5 are kinds, any other value is no kind.
constexpr WORD BitsDoTipo(int tipo)
{
  return tipo >= 1 && tipo <= TIPO_DIA_MAXIMO ? static_cast<WORD>(tipo << 1) : WORD{0};
}
