// The formatting of a person's document number (CPF or CNPJ), check digits,
// postal code and phone number, as the register client shows them. Each
// works in place on a caller's buffer of the given size and never writes
// past it: a result that would not fit leaves the text as it was.
//
//   char documento[20] = "11222333000181";
//   FormataDocumento(documento, sizeof documento, true);   // "11.222.333/0001-81"
//   char cep[18] = "1310100";
//   FormataCEP(cep, sizeof cep, 'S');                      // "01.310-100"
#pragma once

#include <cstddef>

// With `formata`: 11 characters get the CPF mask, 14 the CNPJ mask, any
// other length stays. Without: only the digits and the upper-case letters
// stay (a CNPJ's base may hold letters: "12.ABC.345/01DE-35"), cut to 11
// when the text had 14 characters (a masked CPF) and to 12 when it had 18 (a
// masked CNPJ without its check digits). Only the first 19 characters count.
void FormataDocumento(char* texto, std::size_t tamanho, bool formata);

// Appends the two check digits: of a CNPJ to a 12-character base (digits
// and upper-case letters), of a CPF to any other text.
void CompletaDigitos(char* texto, std::size_t tamanho);

// 7 characters get a leading "0"; then, for a national address (`nacional`
// 'S'), a text of more than 6 characters is masked "NN.NNN-NNN" on its last
// eight. 6 characters or fewer stay as they are.
void FormataCEP(char* texto, std::size_t tamanho, char nacional);

// Only for a national address: 5 to 8 characters "NNNN-NNNN"; 9 or 10
// "(NNN)NNN-NNNN"; 11 or 12 "(NNNN)NNNN-NNNN". Other lengths stay.
void FormataTelefone(char* texto, std::size_t tamanho, char nacional);
