// The catalogue of the record files created in a folder: "QVCTLARQ.DAT" in
// that folder, records of 32 bytes; record 0 is zeros, every further record
// one file name, upper-cased, cut to 30 characters and padded with NUL bytes.
// Names are appended in the order of creation and never removed.
//
//   if (RegistraNoCatalogo("C:\\Dados\\titulos.dat") == ERRO_ARQ_NAO_ENCONTRADO) ...  // already listed
//   RegistroCatalogo registro = RegistroDoNome("C:\\Dados\\titulos.dat");               // "TITULOS.DAT\0..."
#pragma once

#include <array>

#include "win32/WinTypes.h"

inline constexpr char NOME_CATALOGO[] = "QVCTLARQ.DAT";
constexpr int TAMANHO_REGISTRO_CATALOGO = 32;
constexpr int MAIOR_NOME_CATALOGO = 30;

using RegistroCatalogo = std::array<BYTE, TAMANHO_REGISTRO_CATALOGO>;

// The record of the file-name part of `caminho`.
RegistroCatalogo RegistroDoNome(const char* caminho);

// Adds the file name of `caminho` to the catalogue of its folder, creating
// the catalogue when missing. 0; ERRO_ARQ_NAO_ENCONTRADO when the name is
// already listed (compared with the stored names upper-cased); or the error
// code of the catalogue's opening, reading or writing.
int RegistraNoCatalogo(const char* caminho);
