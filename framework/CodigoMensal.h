// Monthly codes: a sequence number in the upper 20 bits and a month/year
// number in the low 12 bits, numbering treasury entries, credits and
// advances; their texts ("0324-000015") and their 6-byte origin form.
//
//   DWORD codigo = MontaCodigoMensal(MontaMesAno(3, 2024), 15);
//   CString texto = FormataCodigoMensal(codigo);              // "0324-000015"
//   DWORD lido = LeCodigoMensal(texto);                       // == codigo
#pragma once

#include "framework/ChaveOrigem.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

DWORD MontaCodigoMensal(WORD mesano, DWORD numero);
// The month/year of a mm/aa text.
DWORD MontaCodigoMensalTexto(const char* mesano, DWORD numero);

DWORD GetNumeroCodigoMensal(DWORD codigo);
WORD GetMesAnoCodigoMensal(DWORD codigo);
// Either pointer may be null.
void DesmontaCodigoMensal(DWORD codigo, WORD* mesano, DWORD* numero);

// The code's month/year as mm/aa into a buffer of TAMANHO_TEXTO_DATA bytes,
// and its sequence number when `numero` is not null.
int MesAnoCodigoMensalParaString(DWORD codigo, char* destino, DWORD* numero = nullptr);

// mmaa-nnnnnn; a sequence number above 999999 prints all its digits.
CString FormataCodigoMensal(DWORD codigo);
// The code of a mmaa-n text; 0 when the month/year is not valid or the
// number is 0.
DWORD LeCodigoMensal(const char* texto);

// -1, 0 or 1: by month/year first, then by the whole code.
int ComparaCodigoMensal(DWORD a, DWORD b);
int ComparaCodigoMensal(WORD mesanoA, DWORD numeroA, WORD mesanoB, DWORD numeroB);

// The code followed by a 16-bit value, in the 6 bytes of an origin reference.
void MontaOrigemCodigoMensal(REG_ORIGEM* destino, WORD mesano, DWORD numero, WORD valor);
// Any output pointer may be null.
void DesmontaOrigemCodigoMensal(DWORD origem, WORD valor, WORD* mesano, DWORD* numero, WORD* valorSaida);
