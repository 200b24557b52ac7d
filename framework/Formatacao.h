// Amounts as text in the Brazilian form (thousands "." and decimals ","),
// the texts of an invoice's freight mode and payer, and the message number
// carried by a server's error result.
//
//   CString texto = FormataValor(valor);          // 1234567.5 -> "1.234.567,50"
//   CString dois = FormataValorDecimais(valor, 2); // 1234.5678 -> "1.234,56" (cut)
#pragma once

#include "com/OleAuto.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

// Two to four decimals: trailing zeros beyond the second are dropped.
CString FormataValor(CY valor);
// Exactly `casas` decimals (at most eight), cut, not rounded; no "," when
// casas <= 0.
CString FormataValorDecimais(CY valor, int casas);
// FormataValorDecimais into a buffer of `tamanho` bytes, cut to fit.
void FormataValorTexto(CY valor, int casas, char* destino, int tamanho);
// A 64-bit integer with eight implied decimals, shown with *casas decimals
// (cut); an empty text when either pointer is null.
CString FormataValorOitoCasas(const INT64* valor, const BYTE* casas);
// Regroups a number given as text: "1234567.89" -> "1.234.567,89".
CString FormataTextoNumero(CString texto);

// "Rodoviário" ... "Outras" for 0-6 (low byte); empty otherwise.
CString GetNomeModalidadeFrete(short modalidade);
// "Emitente", "Destinatário", "Terceiro", "Sem frete" for 0, 1, 2, 9 (low
// byte); empty otherwise.
CString GetNomeResponsavelFrete(short responsavel);

// The low 16 bits of hr. *generica (when not null) is 0 for one of the
// system's own numbered messages (interface facility, 10001 or more), else 1.
WORD GetNumeroMensagem(HRESULT hr, BYTE* generica);
