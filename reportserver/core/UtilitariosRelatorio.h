// Small routines the report classes share.
//
//   CString nome = RemoveAcentos("Conceição");          // "Conceicao"
//   char codigo[13];
//   AcrescentaDigitoVerificador(123, codigo);           // "1235"
//   CY desconto = CalculaDesconto(data, titulo);
//   CY valor = ArredondaDuasCasas(multa);               // as ArredondaCurrency(multa, 2)
#pragma once

#include "com/OleAuto.h"
#include "mfc/CString.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/WinTypes.h"

// A copy of the text with accented letters replaced by plain ones.
CString RemoveAcentos(const char* texto);

// The number in decimal followed by its modulo-11 check digit; 0 gives
// "00000". `destino` holds the number's text plus two characters (13 suffice).
void AcrescentaDigitoVerificador(LONG numero, char* destino);

// The discount of a title at a date, on the whole title value: an amount for
// kind 'S', a rate of the value otherwise; 0 after the last discount date or
// for a title without a due date.
CY CalculaDesconto(WORD data, tagREG_RECPAGPS titulo);

// ArredondaCurrency(valor, 2) without its text round trip wherever the
// nearest cent is plain (any amount but a tie between two cents).
CY ArredondaDuasCasas(CY valor);
