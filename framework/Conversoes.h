// Conversions between the automation number types (BYTE, short, WORD, long,
// float, double, CY), CQVCurrency and CString, named after their target:
// ConverteParaXxx(origem, &destino).
//
// Each answers the HRESULT of the automation call it makes (S_OK where none
// is made). The automation calls round half to even; on failure
// (DISP_E_OVERFLOW) the destination is left as it was. A WORD source is read
// as a signed 16-bit value, except by ConverteParaString.
//
// Texts in the Brazilian form ("1.234,56", "-12,5") become CY through
// ConverteParaCY(const CString&, CY*); a CY becomes "1234,50" through
// ConverteParaString(CY, CString*).
//
//   CY valor;
//   if (ConverteParaCY(CString("1.234,56"), &valor) == S_OK) ...   // 1234.56
//   CString texto;  ConverteParaString(valor, &texto);             // "1234,56"
#pragma once

#include "com/OleAuto.h"
#include "framework/CQVCurrency.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

HRESULT ConverteParaByte(SHORT origem, BYTE* destino);
HRESULT ConverteParaByte(WORD origem, BYTE* destino);
HRESULT ConverteParaByte(LONG origem, BYTE* destino);
HRESULT ConverteParaByte(float origem, BYTE* destino);
HRESULT ConverteParaByte(double origem, BYTE* destino);
HRESULT ConverteParaByte(CY origem, BYTE* destino);
HRESULT ConverteParaByte(const CQVCurrency& origem, BYTE* destino);
HRESULT ConverteParaByte(const CString& origem, BYTE* destino);

HRESULT ConverteParaShort(BYTE origem, SHORT* destino);
HRESULT ConverteParaShort(LONG origem, SHORT* destino);
HRESULT ConverteParaShort(float origem, SHORT* destino);
HRESULT ConverteParaShort(double origem, SHORT* destino);
HRESULT ConverteParaShort(CY origem, SHORT* destino);
HRESULT ConverteParaShort(const CQVCurrency& origem, SHORT* destino);
HRESULT ConverteParaShort(const CString& origem, SHORT* destino);

HRESULT ConverteParaLong(BYTE origem, LONG* destino);
HRESULT ConverteParaLong(SHORT origem, LONG* destino);
HRESULT ConverteParaLong(WORD origem, LONG* destino);
HRESULT ConverteParaLong(float origem, LONG* destino);
HRESULT ConverteParaLong(double origem, LONG* destino);
HRESULT ConverteParaLong(CY origem, LONG* destino);
HRESULT ConverteParaLong(const CQVCurrency& origem, LONG* destino);
HRESULT ConverteParaLong(const CString& origem, LONG* destino);

HRESULT ConverteParaFloat(BYTE origem, float* destino);
HRESULT ConverteParaFloat(SHORT origem, float* destino);
HRESULT ConverteParaFloat(WORD origem, float* destino);
HRESULT ConverteParaFloat(LONG origem, float* destino);
HRESULT ConverteParaFloat(double origem, float* destino);
HRESULT ConverteParaFloat(CY origem, float* destino);
HRESULT ConverteParaFloat(const CQVCurrency& origem, float* destino);
HRESULT ConverteParaFloat(const CString& origem, float* destino);

HRESULT ConverteParaDouble(BYTE origem, double* destino);
HRESULT ConverteParaDouble(SHORT origem, double* destino);
HRESULT ConverteParaDouble(WORD origem, double* destino);
HRESULT ConverteParaDouble(LONG origem, double* destino);
HRESULT ConverteParaDouble(float origem, double* destino);
HRESULT ConverteParaDouble(CY origem, double* destino);
HRESULT ConverteParaDouble(const CQVCurrency& origem, double* destino);
HRESULT ConverteParaDouble(const CString& origem, double* destino);

HRESULT ConverteParaCY(BYTE origem, CY* destino);
HRESULT ConverteParaCY(SHORT origem, CY* destino);
HRESULT ConverteParaCY(WORD origem, CY* destino);
HRESULT ConverteParaCY(LONG origem, CY* destino);
HRESULT ConverteParaCY(float origem, CY* destino);
HRESULT ConverteParaCY(double origem, CY* destino);
HRESULT ConverteParaCY(const CQVCurrency& origem, CY* destino);
// Text in the Brazilian form: an optional '-' anywhere, at most 25
// characters, the last ',' (or else the first '.') as decimal separator,
// other characters ignored, decimals beyond the fourth cut (not rounded).
// S_OK; S_FALSE when the text holds no digit (the amount is 0);
// DISP_E_OVERFLOW, with the destination left as it was, when the digits do
// not fit in a CY.
HRESULT ConverteParaCY(const CString& origem, CY* destino);

// A BYTE and a long are stored as the raw count of ten-thousandths (the byte
// 5 is 0.0005; a long is read as unsigned 32-bit); the other sources convert
// their value (the short 5 is 5).
HRESULT ConverteParaCurrency(BYTE origem, CQVCurrency* destino);
HRESULT ConverteParaCurrency(SHORT origem, CQVCurrency* destino);
HRESULT ConverteParaCurrency(WORD origem, CQVCurrency* destino);
HRESULT ConverteParaCurrency(LONG origem, CQVCurrency* destino);
HRESULT ConverteParaCurrency(float origem, CQVCurrency* destino);
HRESULT ConverteParaCurrency(double origem, CQVCurrency* destino);
HRESULT ConverteParaCurrency(CY origem, CQVCurrency* destino);
HRESULT ConverteParaCurrency(const CString& origem, CQVCurrency* destino);

// Integers in decimal; float and double with 15 significant digits ("12.00"
// for a whole number); a CY as "1234,50": no thousands separators, two to
// four decimals.
HRESULT ConverteParaString(SHORT origem, CString* destino);
HRESULT ConverteParaString(WORD origem, CString* destino);
HRESULT ConverteParaString(LONG origem, CString* destino);
HRESULT ConverteParaString(float origem, CString* destino);
HRESULT ConverteParaString(double origem, CString* destino);
HRESULT ConverteParaString(CY origem, CString* destino);
HRESULT ConverteParaString(const CQVCurrency& origem, CString* destino);

HRESULT ConverteParaWord(BYTE origem, WORD* destino);
HRESULT ConverteParaWord(LONG origem, WORD* destino);
HRESULT ConverteParaWord(float origem, WORD* destino);
HRESULT ConverteParaWord(double origem, WORD* destino);
HRESULT ConverteParaWord(CY origem, WORD* destino);
HRESULT ConverteParaWord(const CQVCurrency& origem, WORD* destino);
