// Compact dates, month/year numbers, absolute dates and month counts: the
// integer forms in which records carry their dates, their texts and weekdays.
//
// Compact date: 16-bit day number, 1 = 1 January 1848, valid from 01/01/1927
// (28856) to 31/12/2026 (65380). Only the two-digit year is encoded: below 27
// it reads as 20yy, otherwise 19yy. Month/year number: (year - 1848) * 12 +
// month, valid 949 to 2148. Absolute date: day number from 1 January 1850 with
// four-digit years. Month count: (year - 1850) * 12 + month. Every year
// divisible by 4 is a leap year. 0 is the empty value of every form.
//
// The text functions write into buffers of TAMANHO_TEXTO_DATA bytes and never
// past them.
//
//   char texto[TAMANHO_TEXTO_DATA];
//   DataParaString(MontaData(15, 3, 2024), texto, TRUE);   // "15/03/2024"
//   WORD data = StringParaData("15/03/24");
#pragma once

#include <ctime>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CTime;

// Bytes of every date text buffer: dd/mm/aaaa and its terminator.
constexpr int TAMANHO_TEXTO_DATA = 11;

// Day, month and year to a compact date; `ano` may have two or four digits.
// A day beyond the month's end is clipped to its last day; a month above 12
// counts as January of the following year.
WORD MontaData(WORD dia, WORD mes, WORD ano);
// The parts of a compact date, four-digit year; any pointer may be null.
void DesmontaData(WORD data, WORD* dia, WORD* mes, WORD* ano);

WORD MontaMesAno(WORD mes, WORD ano);
void DesmontaMesAno(WORD mesano, WORD* mes, WORD* ano);
WORD DataParaMesAno(WORD data);
// Day `dia` of the month, clipped to the month's length (31 = its last day).
WORD MesAnoParaData(WORD dia, WORD mesano);

// Four-digit year; the day is not clipped.
WORD MontaDataAbsoluta(WORD dia, WORD mes, WORD ano);
WORD DataParaDataAbsoluta(WORD data);
WORD DataAbsolutaParaData(WORD absoluta);
WORD ConverteDataCompacta(WORD data);

bool EhMesAnoValido(WORD mesano);
bool EhDataValida(WORD data);
WORD GetMesAnoMinimo();
WORD GetMesAnoMaximo();
WORD GetDataMinima();
WORD GetDataMaxima();

// Midnight local time of the date, built as standard time (DST flag 0); the
// empty date gives CTime 0.
void DataParaCTime(CTime* destino, WORD data);
std::time_t DataParaTime(WORD data);
// The local date of a time_t; 0 gives the empty date.
WORD TimeParaData(std::time_t instante);

// dd/mm/aa or dd/mm/aaaa; the empty date prints 00/00/00 (00/00/0000).
int FormataData(WORD dia, WORD mes, WORD ano, char* destino, BOOL quatroDigitos);
int DataParaString(WORD data, char* destino, BOOL quatroDigitos);
// mm/aa or mm/aaaa; the empty value prints 00/00 (00/2000).
int FormataMesAno(WORD mes, WORD ano, char* destino, BOOL quatroDigitos);
int MesAnoParaString(WORD mesano, char* destino, BOOL quatroDigitos);

// Texts read from their digits (separators optional); a null text is empty.
void DesmontaStringData(const char* texto, WORD* dia, WORD* mes, WORD* ano);
WORD StringParaData(const char* texto);
// mm/aa read at fixed positions.
void DesmontaStringMesAno(const char* texto, WORD* mes, WORD* ano);
WORD StringParaMesAno(const char* texto);

// Whether a typed dd/mm/aa(aa) text is a date; without `exigeDia` a text of
// at most five digits is a month/year text and only its month is checked.
bool ValidaData(const char* texto, BOOL exigeDia);

WORD StringParaDataAbsoluta(const char* texto);
int DataAbsolutaParaString(WORD absoluta, char* destino);
WORD StringParaMesAnoAbsoluto(const char* texto);
int MesAnoAbsolutoParaString(WORD meses, char* destino);

// 1 (Sunday) to 7 (Saturday); 0 when the date is not valid.
int GetDiaSemana(WORD data, BOOL absoluta);
// "Domingo" ... "Sábado", cut to three characters when abreviado; empty for
// a date that is not valid.
CString GetNomeDiaSemana(WORD data, BOOL abreviado, BOOL absoluta);
