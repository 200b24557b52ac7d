// Text helpers of the treasury: the CPF/CNPJ display form, an amount that
// may be a percentage, the names of title occurrences, a wildcard match and
// the monthly codes of records dated at a fixed byte.
//
//   CString doc = FormataCPFCNPJ("11222333000181");    // "11.222.333/0001-81"
//   CY taxa = CalculaValorPercentual(menosDez, base);   // 10 % of base
//   if (ComparaMascara("*.txt", nome) == 0) ...
#pragma once

#include <span>

#include "com/OleAuto.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

// 11 characters (CPF): "ddd.ddd.ddd-dd"; 14 characters (CNPJ, whose base may
// hold upper-case letters and keeps them): "bb.bbb.bbb/bbbb-dd"; any other
// length unchanged.
CString FormataCPFCNPJ(const CString& digitos);

// A value of zero or more as it is; a negative value is a percentage of the
// base: |valor| * base / 100, in double precision and back to currency
// (half to even; 0 when the result does not fit).
CY CalculaValorPercentual(CY valor, CY base);

// "Prorrogação" ... "Retorno de Cobrança" for 1 to 13; empty otherwise.
CString GetNomeOcorrencia(BYTE tipo);

// 0 when the text matches the mask, -1 when not, ignoring case. "*" stands
// for any run of characters; a mask with a "*" also lets anything follow its
// last piece.
int ComparaMascara(const CString& mascara, const CString& texto);

// MontaCodigoMensal of the sequence number and the month/year of the 16-bit
// compact date at byte 324 (first) or 84 (second) of a record image; 0 when
// the image is too short to hold the date.
DWORD MontaCodigoMensalData324(DWORD numero, std::span<const BYTE> registro);
DWORD MontaCodigoMensalData84(DWORD numero, std::span<const BYTE> registro);
