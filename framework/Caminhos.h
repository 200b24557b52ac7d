// Path texts in Windows form: joining, splitting into folder, name and
// extension, changing the extension and finding the root. Nothing here
// touches the disk. A null path reads as an empty one unless said otherwise.
//
//   CString arquivo = ConcatenaPath("C:\\App\\Rel", "saldo.txt");   // "C:\\App\\Rel\\saldo.txt"
//   CString nome = NomeArquivoSemExtensao(arquivo);                 // "saldo"
#pragma once

#include "mfc/CString.h"

// The two parts joined by exactly one backslash. A null part gives the other;
// an empty first part gives the second; an empty second part gives the first
// with a backslash after it.
CString ConcatenaPath(const char* primeiro, const char* segundo);

// Up to and including the last backslash; empty when there is none.
CString NomePasta(const char* caminho);
// After the last backslash; the whole text when there is none.
CString NomeArquivo(const char* caminho);
// After the last dot when no backslash follows it; else empty.
CString ExtensaoArquivo(const char* caminho);
bool TemExtensao(const char* caminho);
// NomeArquivo up to its last dot: empty when the name begins with its only
// dot, the whole name when it has none.
CString NomeArquivoSemExtensao(const char* caminho);
// The extension replaced or added, with a dot in front unless `extensao`
// begins with one. A path ending with a backslash comes back unchanged; a
// null or empty path or a null extension gives an empty text.
CString TrocaExtensao(const char* caminho, const char* extensao);
// "C:" or "C:\" for a drive path; "\\servidor\" for a network path (the
// whole text when no backslash follows the server); else empty.
CString RaizPath(const char* caminho);
